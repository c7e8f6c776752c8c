#pragma once
#include <string>

// The MD5 digest (RFC 1321) of the bytes of `text` as 32 lower-case hex
// characters; the empty text when the digest cannot be computed (logged).
std::string md5(const std::string& text);
