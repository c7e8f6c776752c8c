/*
 * Converts between numbers and text and trims white space in place. The int readers use atoi,
 * while the wider and floating-point readers and all writers go through string streams.
 */
#include "utils/StringConverter.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {
template <class T>
T readNumber(const std::string& text) {
    // A new stream takes the global C++ locale, so the decimal point and digit grouping follow it,
    // here and in writeNumber.
    std::istringstream in(text);
    T value{};
    // Without a number the stream stores 0; out of range it stores the
    // nearest limit.
    in >> value;
    return value;
}

template <class T>
std::string writeNumber(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

// Reading stops at the first character that does not fit: "12abc" gives 12. The number must be
// within the range of int.
int StringConverter::toInt32(const std::string& text) { return std::atoi(text.c_str()); }
int StringConverter::toInt(const std::string& text) { return std::atoi(text.c_str()); }
long long StringConverter::toInt64(const std::string& text) { return readNumber<long long>(text); }
float StringConverter::toFloat(const std::string& text) { return readNumber<float>(text); }
double StringConverter::toDouble(const std::string& text) { return readNumber<double>(text); }

std::string StringConverter::toString(int value) { return writeNumber(value); }
std::string StringConverter::toString(long long value) { return writeNumber(value); }
std::string StringConverter::toString(long value) { return writeNumber(value); }
// Six digits can lose precision: 1234567 as a float is written "1.23457e+06".
std::string StringConverter::toString(float value) { return writeNumber(value); }
std::string StringConverter::toString(double value) { return writeNumber(value); }

std::string& StringConverter::rtrim(std::string& text) {
    // Ends one past the last character to keep; text of white space alone brings it to 0 and is
    // emptied.
    size_t end = text.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    text.erase(end);
    return text;
}

std::string& StringConverter::ltrim(std::string& text) {
    size_t begin = 0;
    while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    text.erase(0, begin);
    return text;
}

// Trimming the end first leaves ltrim fewer characters to move; the result is the same reference.
std::string& StringConverter::trim(std::string& text) { return ltrim(rtrim(text)); }
