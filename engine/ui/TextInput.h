#pragma once
// The text rules of an edit box, apart from any node: lengths are counted in
// characters (UTF-8 code points), not bytes, so a limit never cuts a
// character in half; a single-line box takes a line break as the return key.
// Characters are those of engine/base/Utf8.h.
#include <cstddef>
#include <string>

#include "engine/base/Utf8.h"

namespace eng {

struct TextInputResult {
    std::string text;        // the box's text after the input
    bool changed = false;    // differs from before
    bool returnPressed = false;  // a line break ended the input (single line)
    bool truncated = false;  // part of the input did not fit
};

// Appends `input` to `current`. maxLength < 0 means no limit; characters
// beyond the limit are dropped. In single-line mode the first line break
// ("\n" or "\r") ends the input there and counts as the return key.
TextInputResult applyTextInput(const std::string& current, const std::string& input, int maxLength,
                               bool singleLine);

}  // namespace eng
