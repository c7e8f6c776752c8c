/*
 * Wrap a standard vector and map of pointers to reference-counted objects, retaining on the way in
 * and releasing on the way out. Changes follow one order: a new element is retained before an old
 * one is released, and an element leaves the container before its release. A release can delete
 * the object and run a destructor that reaches back into the container, which must then be
 * consistent. Lookups return plain pointers without adding a reference, so a caller that keeps one
 * past its removal must retain it.
 */
#pragma once
// Containers that hold one reference on every element they store.
#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& other) : _data(other._data) { retainAll(); }
    // The references travel with the pointers, so no count changes; the source is left empty and
    // releases nothing.
    RefVector(RefVector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The copy retains the new elements first, and the old ones are released when it goes
            // out of scope. An element in both lists never drops to zero in between.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
            other._data.clear();
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void swap(RefVector& other) noexcept { _data.swap(other._data); }

    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    // Throws std::out_of_range for a bad index, whereas front() and back() need a non-empty
    // vector.
    T at(size_t i) const { return _data.at(i); }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }
    bool contains(T obj) const { return std::find(_data.begin(), _data.end(), obj) != _data.end(); }
    // Linear search by pointer identity; -1 means not found.
    long getIndex(T obj) const {
        auto it = std::find(_data.begin(), _data.end(), obj);
        return it == _data.end() ? -1 : long(it - _data.begin());
    }

    void pushBack(T obj) {
        obj->retain();
        _data.push_back(obj);
    }
    void insert(size_t index, T obj) {
        obj->retain();
        _data.insert(_data.begin() + long(index), obj);
    }
    void popBack() {
        // The vector must not be empty. The pointer is saved because the slot is gone before the
        // release.
        T last = _data.back();
        _data.pop_back();
        last->release();
    }
    // Removes the first occurrence; answers whether one was found.
    bool eraseObject(T obj) {
        auto it = std::find(_data.begin(), _data.end(), obj);
        if (it == _data.end()) return false;
        _data.erase(it);
        obj->release();
        return true;
    }
    void erase(size_t index) {
        T obj = _data.at(index);
        _data.erase(_data.begin() + long(index));
        obj->release();
    }
    void replace(size_t index, T obj) {
        // Retaining first matters when `obj` already sits in this slot: a count of 1 goes to 2 and
        // back to 1 instead of reaching 0.
        obj->retain();
        T old = _data.at(index);
        _data[index] = obj;
        old->release();
    }
    void clear() {
        std::vector<T> old;
        // Detaches the whole list first, so destructors triggered by the loop see an empty vector.
        old.swap(_data);
        for (T obj : old) obj->release();
    }

    auto begin() const { return _data.begin(); }
    auto end() const { return _data.end(); }
    const std::vector<T>& data() const { return _data; }

private:
    void retainAll() {
        for (T obj : _data) obj->retain();
    }
    std::vector<T> _data;
};

template <class K, class V>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap& other) : _data(other._data) {
        for (auto& kv : _data) kv.second->retain();
    }
    RefMap& operator=(const RefMap& other) {
        if (this != &other) {
            RefMap copy(other);
            _data.swap(copy._data);
        }
        return *this;
    }
    ~RefMap() { clear(); }

    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    // Answers nullptr when the key is absent.
    V at(const K& key) const {
        auto it = _data.find(key);
        return it == _data.end() ? nullptr : it->second;
    }
    bool contains(const K& key) const { return _data.count(key) != 0; }
    void insert(const K& key, V obj) {
        obj->retain();
        auto it = _data.find(key);
        if (it != _data.end()) {
            // The key exists: its value is swapped in place and the old one released last, which
            // also covers inserting the same object again.
            V old = it->second;
            it->second = obj;
            old->release();
        } else {
            _data.emplace(key, obj);
        }
    }
    bool erase(const K& key) {
        auto it = _data.find(key);
        if (it == _data.end()) return false;
        V old = it->second;
        _data.erase(it);
        old->release();
        return true;
    }
    void clear() {
        std::map<K, V> old;
        old.swap(_data);
        for (auto& kv : old) kv.second->release();
    }
    // A separate list in ascending key order, so a caller can erase from the map while walking it.
    std::vector<K> keys() const {
        std::vector<K> out;
        for (auto& kv : _data) out.push_back(kv.first);
        return out;
    }
    auto begin() const { return _data.begin(); }
    auto end() const { return _data.end(); }

private:
    std::map<K, V> _data;  // ordered: iteration must be deterministic
};

}  // namespace eng
