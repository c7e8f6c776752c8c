/*
 * Works out an edit box's next text from what it holds and what comes in, cutting the input first
 * at a line break, then at the length limit.
 */
#include "engine/ui/TextInput.h"

namespace eng {

TextInputResult applyTextInput(const std::string& current, const std::string& input, int maxLength,
                               bool singleLine) {
    TextInputResult r;
    std::string accepted = input;
    if (singleLine) {
        size_t br = accepted.find_first_of("\r\n");
        if (br != std::string::npos) {
            accepted.resize(br);
            r.returnPressed = true;
        }
    }
    std::string text = current + accepted;
    if (maxLength >= 0 && utf8Length(text) > size_t(maxLength)) {
        // Never cut what was already there, even if it is over the limit.
        size_t room = utf8Length(current) >= size_t(maxLength) ? 0 : size_t(maxLength) - utf8Length(current);
        // With maxLength 5, "abc" and input "defg", room is 2 and the text becomes "abcde".
        text = current + utf8Truncate(accepted, room);
        r.truncated = true;
    }
    r.changed = text != current;
    r.text = std::move(text);
    return r;
}

}  // namespace eng
