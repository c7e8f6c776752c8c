#pragma once
// A thread-safe first-in-first-out queue of pointers, shared by one producer
// thread and one consumer thread. It never deletes what it holds.
//
// close() is the stop path: it wakes every pop() that waits, and from then on
// pop() answers a value-initialised T (nullptr) once the queue is empty, so a
// worker blocked on an empty queue can be told to end and be joined.
// reopen() makes a closed queue block again.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

template <class T>
class BlockingQueue {
public:
    BlockingQueue() = default;
    BlockingQueue(const BlockingQueue&) = delete;
    BlockingQueue& operator=(const BlockingQueue&) = delete;

    void push(const T& value) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _items.push_back(value);
        }
        _cond.notify_one();
    }

    // Waits while the queue is empty and open; T() when closed and empty.
    T pop() {
        std::unique_lock<std::mutex> lock(_mutex);
        _cond.wait(lock, [this] { return !_items.empty() || _closed; });
        if (_items.empty()) return T();
        T value = _items.front();
        _items.pop_front();
        return value;
    }

    // Copies the front element without removing it; false when empty.
    bool tryFront(T& out) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_items.empty()) return false;
        out = _items.front();
        return true;
    }

    // Takes the front element at once; false when empty (never waits).
    bool tryPop(T& out) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_items.empty()) return false;
        out = _items.front();
        _items.pop_front();
        return true;
    }

    std::size_t size() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _items.size();
    }

    void close() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _closed = true;
        }
        _cond.notify_all();
    }

    void reopen() {
        std::lock_guard<std::mutex> lock(_mutex);
        _closed = false;
    }

    bool isClosed() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _closed;
    }

private:
    std::deque<T> _items;
    std::mutex _mutex;
    std::condition_variable _cond;
    bool _closed = false;
};
