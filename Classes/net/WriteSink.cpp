/*
 * Moves each block into the file if one is set, otherwise into the text.
 */
#include "net/WriteSink.h"

size_t WriteSink::write(char* data, size_t size, size_t count, void* userdata) {
    WriteSink* sink = static_cast<WriteSink*>(userdata);
    const size_t bytes = size * count;
    // Subtracting avoids an overflowing sum: with cap 100 and taken 90, 10 bytes pass and 11 are
    // refused whole.
    if (bytes > sink->cap - sink->taken) return 0;
    if (sink->file) {
        if (std::fwrite(data, 1, bytes, sink->file) != bytes) return 0;
    } else {
        sink->text->append(data, bytes);
    }
    sink->taken += bytes;
    return bytes;
}
