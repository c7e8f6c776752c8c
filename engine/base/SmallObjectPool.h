#pragma once
// Storage for the objects a frame walks one after the other (nodes, actions,
// the action manager's entries). Blocks come in sizes of 16-byte steps up to
// MAX_SIZE, carved in order of allocation from large chunks, so that what is
// created together (a scene's sprites; a node's repeated sequence of moves)
// lies together and a frame's pass reads a few dense pages instead of a
// stretch of the general heap shared with everything else. A freed block goes
// back to the list of its size and serves the next allocation of that size;
// the chunks stay with the pool until it is destroyed (its size is the peak of
// live blocks).
//
// Thread-safe. Under AddressSanitizer every block is a plain heap allocation,
// so that a use after free is still caught.
#include <cstddef>
#include <mutex>
#include <vector>

namespace eng {

class SmallObjectPool {
public:
    static constexpr size_t MAX_SIZE = 1024;
    static constexpr size_t ALIGNMENT = 16;

    SmallObjectPool() = default;
    SmallObjectPool(const SmallObjectPool&) = delete;
    SmallObjectPool& operator=(const SmallObjectPool&) = delete;
    // Frees the chunks: every block must have been given back.
    ~SmallObjectPool();

    // A block of at least `size` bytes, aligned to ALIGNMENT; a size above
    // MAX_SIZE (or 0) goes to the general heap. Throws std::bad_alloc as new
    // does.
    void* allocate(size_t size);
    // `size` is the one given to allocate().
    void deallocate(void* block, size_t size) noexcept;

    // The pool of Owner's objects (one per Owner), never destroyed: objects
    // released during static destruction still give their blocks back.
    template <class Owner>
    static SmallObjectPool& of() {
        static SmallObjectPool* pool = new SmallObjectPool();
        return *pool;
    }

private:
    static constexpr size_t CLASSES = MAX_SIZE / ALIGNMENT;
    struct FreeBlock {
        FreeBlock* next;
    };

    std::mutex _mutex;
    FreeBlock* _free[CLASSES] = {};
    char* _bump = nullptr;  // next unused byte of the newest chunk
    char* _limit = nullptr;
    std::vector<void*> _chunks;
};

}  // namespace eng
