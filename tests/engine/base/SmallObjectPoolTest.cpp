#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <thread>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/SmallObjectPool.h"
#include "engine/scene/Node.h"

using namespace eng;

namespace {

// gcc says AddressSanitizer with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPlainHeap = true;  // the pool hands every block to the heap
#elif defined(__has_feature)
constexpr bool kPlainHeap = __has_feature(address_sanitizer);
#else
constexpr bool kPlainHeap = false;
#endif

struct Block {
    unsigned char* p;
    size_t size;
    unsigned char fill;
};

Block take(SmallObjectPool& pool, size_t size, unsigned char fill) {
    auto* p = static_cast<unsigned char*>(pool.allocate(size));
    std::memset(p, fill, size);
    return Block{p, size, fill};
}

bool intact(const Block& b) {
    return std::all_of(b.p, b.p + b.size, [&](unsigned char c) { return c == b.fill; });
}

}  // namespace

// Every size from 1 past MAX_SIZE, over several chunks: aligned blocks that
// never overlap, survivors untouched while others are freed and taken again.
TEST(SmallObjectPool, BlocksOfEverySizeAreAlignedAndKeepTheirContents) {
    SmallObjectPool pool;
    std::vector<Block> blocks;
    for (int round = 0; round < 20; ++round) {
        for (size_t size = 1; size <= SmallObjectPool::MAX_SIZE + 40; size += 7) {
            blocks.push_back(take(pool, size, static_cast<unsigned char>(blocks.size() * 31 + 1)));
        }
    }
    for (const Block& b : blocks) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b.p) % SmallObjectPool::ALIGNMENT, 0u) << b.size;
        ASSERT_TRUE(intact(b)) << b.size;
    }
    // Taken again at the top of their 16-byte step: a block sized by the
    // request instead of its step would overlap its neighbour.
    for (size_t i = 0; i < blocks.size(); i += 2) pool.deallocate(blocks[i].p, blocks[i].size);
    for (size_t i = 0; i < blocks.size(); i += 2) {
        size_t size = blocks[i].size;
        if (size <= SmallObjectPool::MAX_SIZE) size = (size + 15) / 16 * 16;
        blocks[i] = take(pool, size, static_cast<unsigned char>(~blocks[i].fill));
    }
    for (const Block& b : blocks) ASSERT_TRUE(intact(b)) << b.size;
    for (const Block& b : blocks) pool.deallocate(b.p, b.size);
}

// What is freed serves the next allocations of the same size class (16-byte
// steps): a steady state of creating and releasing does not grow the pool.
TEST(SmallObjectPool, FreedBlocksServeTheNextOfTheirSize) {
    if (kPlainHeap) GTEST_SKIP() << "plain heap under AddressSanitizer";
    SmallObjectPool pool;
    std::vector<void*> first;
    for (int i = 0; i < 1000; ++i) first.push_back(pool.allocate(100));
    for (void* p : first) pool.deallocate(p, 100);
    std::vector<std::pair<void*, size_t>> again;
    std::set<void*> places;
    for (int i = 0; i < 1000; ++i) {
        const size_t size = 97 + size_t(i % 16);  // 97..112: one step
        again.emplace_back(pool.allocate(size), size);
        places.insert(again.back().first);
    }
    EXPECT_EQ(places, std::set<void*>(first.begin(), first.end()));
    for (auto [p, size] : again) pool.deallocate(p, size);
    // The next step up does not take them.
    void* other = pool.allocate(113);
    EXPECT_EQ(places.count(other), 0u);
    pool.deallocate(other, 113);
}

TEST(SmallObjectPool, ThreadsAllocateAndFreeTogether) {
    SmallObjectPool pool;
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&pool, &failures, t] {
            std::vector<Block> mine;
            for (int i = 0; i < 2000; ++i) {
                mine.push_back(take(pool, size_t(16 + (i * 13) % 200), static_cast<unsigned char>(t * 50 + i % 50)));
                if (i % 3 == 2) {
                    if (!intact(mine.front())) ++failures[size_t(t)];
                    pool.deallocate(mine.front().p, mine.front().size);
                    mine.erase(mine.begin());
                }
            }
            for (const Block& b : mine) {
                if (!intact(b)) ++failures[size_t(t)];
                pool.deallocate(b.p, b.size);
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

// Nodes and actions take their blocks from pools: one wider than a block
// goes to the heap, and an over-aligned one gets its alignment.
TEST(SmallObjectPool, NodesAndActionsOfAnySizeOrAlignment) {
    struct alignas(64) AlignedNode : Node {};
    struct WideNode : Node {
        char payload[2 * SmallObjectPool::MAX_SIZE] = {};
    };
    struct alignas(64) AlignedAction : DelayTime {};
    Node::create();  // brings up the director's singletons first
    AutoreleasePool::getInstance()->clear();
    const int64_t live = Ref::liveCount();
    for (int i = 0; i < 50; ++i) {
        auto* aligned = new AlignedNode();
        EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0u);
        auto* wide = new WideNode();
        wide->payload[sizeof(wide->payload) - 1] = 1;
        Node* plain = Node::create();  // autoreleased
        auto* action = new AlignedAction();
        EXPECT_EQ(reinterpret_cast<uintptr_t>(action) % 64, 0u);
        aligned->release();
        wide->release();
        EXPECT_NE(plain, nullptr);
        action->release();
    }
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Ref::liveCount(), live);
}
