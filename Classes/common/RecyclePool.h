#pragma once
// The pools behind RecycleManager: lists of reference-counted objects kept
// for reuse, last in first out. A pool holds one reference to each member;
// taking a member hands that reference to the caller, so the object's count
// does not change on the way out.
#include <map>
#include <memory>

#include "engine/base/RefContainers.h"

template <class T>
class RecyclePool {
public:
    // The last member given back, or nullptr when empty.
    T* take() {
        if (_items.empty()) return nullptr;
        T* obj = _items.back();
        obj->retain();  // the pool's reference becomes the caller's
        _items.popBack();
        return obj;
    }
    // The pool takes a reference; the object stays where it is in the tree.
    void giveBack(T* obj) {
        if (obj) _items.pushBack(obj);
    }
    void clear() { _items.clear(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

private:
    eng::RefVector<T*> _items;
};

template <class T>
class KeyedRecyclePool {
public:
    // nullptr when the key has no list or its list is empty; asking never
    // creates a list.
    T* take(int key) {
        auto it = _lists.find(key);
        return it == _lists.end() ? nullptr : it->second->take();
    }
    // The list of a new key is made here.
    void giveBack(int key, T* obj) {
        if (!obj) return;
        auto& list = _lists[key];
        if (!list) list = std::make_unique<RecyclePool<T>>();
        list->giveBack(obj);
    }
    // Releases every member and forgets every list.
    void clear() { _lists.clear(); }
    bool hasList(int key) const { return _lists.count(key) != 0; }
    size_t size(int key) const {
        auto it = _lists.find(key);
        return it == _lists.end() ? 0 : it->second->size();
    }
    size_t listCount() const { return _lists.size(); }

private:
    std::map<int, std::unique_ptr<RecyclePool<T>>> _lists;
};
