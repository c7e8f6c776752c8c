/*
 * Serves small blocks from per-size free lists, then from the unused end of the newest chunk, and
 * passes other sizes to the general heap. Freed blocks return to their list, and chunks are freed
 * only by the destructor.
 */
#include "engine/base/SmallObjectPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENG_POOL_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_POOL_PLAIN_HEAP 1
#endif
#endif

namespace eng {

namespace {

constexpr size_t CHUNK_SIZE = 64 * 1024;
static_assert(SmallObjectPool::ALIGNMENT <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "chunks come from plain new");

// Blocks of sizes up to MAX_SIZE in the pool; 0 would not be a block.
bool pooled(size_t size) {
#ifdef ENG_POOL_PLAIN_HEAP
    (void)size;
    return false;
#else
    return size > 0 && size <= SmallObjectPool::MAX_SIZE;
#endif
}

}  // namespace

SmallObjectPool::~SmallObjectPool() {
    for (void* chunk : _chunks) ::operator delete(chunk);
}

void* SmallObjectPool::allocate(size_t size) {
    if (!pooled(size)) return ::operator new(size);
    // Rounds up to a 16-byte step: sizes 1 to 16 give class 0, 17 gives 1 and 1024 gives 63.
    const size_t c = (size - 1) / ALIGNMENT;
    std::lock_guard<std::mutex> lock(_mutex);
    if (FreeBlock* block = _free[c]) {
        _free[c] = block->next;
        return block;
    }
    const size_t bytes = (c + 1) * ALIGNMENT;
    // Both pointers start null, so the first request sees 0 bytes left and gets a chunk.
    if (size_t(_limit - _bump) < bytes) {
        // What is left of the old chunk stays unused: no block spans two.
        _chunks.reserve(_chunks.size() + 1);
        _bump = static_cast<char*>(::operator new(CHUNK_SIZE));
        _limit = _bump + CHUNK_SIZE;
        // Cannot throw, as room was reserved before the chunk was allocated; the chunk cannot be
        // lost.
        _chunks.push_back(_bump);
    }
    void* block = _bump;
    _bump += bytes;
    return block;
}

void SmallObjectPool::deallocate(void* block, size_t size) noexcept {
    if (!block) return;
    if (!pooled(size)) {
        ::operator delete(block);
        return;
    }
    // The link is stored inside the free block itself.
    auto* freed = static_cast<FreeBlock*>(block);
    const size_t c = (size - 1) / ALIGNMENT;
    std::lock_guard<std::mutex> lock(_mutex);
    freed->next = _free[c];
    _free[c] = freed;
}

}  // namespace eng
