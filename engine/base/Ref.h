#pragma once
// Intrusive reference counting. Objects start with one reference owned by
// their creator; create() helpers hand that reference to the autorelease pool,
// which drops it at the end of the frame unless someone retained the object.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Ref {
public:
    virtual ~Ref();

    void retain();
    void release();
    // Queues one release for the end of the current frame.
    Ref* autorelease();
    uint32_t getReferenceCount() const { return _referenceCount; }

    // Number of live Ref objects; tests use it to find leaks.
    static int64_t liveCount();

protected:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    uint32_t _referenceCount = 1;
};

// The pool drained by the director after each frame.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every queued object once. Objects autoreleased while draining
    // are kept for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    bool _clearing = false;
};

// Allocates T with (args...), runs init(args...) and autoreleases it; a failed
// init deletes the object and answers nullptr.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    T* obj = new T();
    if (obj->init(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace eng
