#pragma once
// Where a libcurl write callback puts a reply's bytes (a text or an open
// file) and how many it may take. Shared by the HTTP clients of the online
// services.
#include <cstddef>
#include <cstdio>
#include <string>

struct WriteSink {
    std::string* text = nullptr;
    FILE* file = nullptr;
    std::size_t cap = 0;
    std::size_t taken = 0;

    // The write callback, with the sink as its user data. Answering fewer
    // bytes than offered makes libcurl abort with CURLE_WRITE_ERROR: past
    // the cap, or when the file refuses them.
    static size_t write(char* data, size_t size, size_t count, void* sink);
};
