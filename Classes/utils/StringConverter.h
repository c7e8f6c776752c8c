#pragma once
// Conversions between numbers and text, and trimming. Conversions never fail
// loudly: text without a leading number gives 0.
#include <cstdint>
#include <string>

class StringConverter {
public:
    // atoi: the leading decimal number, 0 when there is none.
    static int toInt32(const std::string& text);
    static int toInt(const std::string& text);
    // Read by an input string stream from the start (leading white space
    // skipped); 0 when no number can be read.
    static long long toInt64(const std::string& text);
    static float toFloat(const std::string& text);
    static double toDouble(const std::string& text);

    // Written by an output string stream with default formatting (six
    // significant digits for floating point).
    static std::string toString(int value);
    static std::string toString(long long value);
    static std::string toString(long value);
    static std::string toString(float value);
    static std::string toString(double value);

    // In place, and answered: white space (isspace) removed at the end, at
    // the start, or both.
    static std::string& rtrim(std::string& text);
    static std::string& ltrim(std::string& text);
    static std::string& trim(std::string& text);
};
