/*
 * Counts references, deletes an object when its last one goes, and keeps a queue of releases to be
 * made later by AutoreleasePool::clear().
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/base/Log.h"

namespace eng {

namespace {
std::atomic<int64_t> g_live{0};
}

Ref::Ref() { ++g_live; }

Ref::~Ref() { --g_live; }

int64_t Ref::liveCount() { return g_live.load(); }

void Ref::retain() {
    // The count is a plain integer, so threads must not change one object's count at the same
    // time.
    assert(_referenceCount > 0 && "retain of a released object");
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release of a released object");
    if (_referenceCount == 0) {
        log("Ref::release on an object with no references");
        return;
    }
    if (--_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    // Never destroyed: objects still queued at exit stay reachable, and no
    // release runs after other singletons are gone.
    static AutoreleasePool* pool = new AutoreleasePool();
    return pool;
}

// Takes no reference of its own: an object queued twice is released twice.
void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear() {
    if (_clearing) return;
    _clearing = true;
    std::vector<Ref*> releasing;
    // Releasing may run destructors that queue more objects, so the loop walks a separate list.
    // The flag turns a nested clear() into a no-op.
    releasing.swap(_objects);
    for (Ref* obj : releasing) obj->release();
    _clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace eng
