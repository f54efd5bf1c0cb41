// Conversions between the system's own 16-bit strings and the UTF-8 texts
// exchanged with the host.
#pragma once
#include <string>

namespace kp {

std::string Utf16ToUtf8(const std::u16string& s);
// Invalid sequences become U+FFFD; a null pointer gives an empty string.
std::u16string Utf8ToUtf16(const char* s);
std::u16string Utf8ToUtf16(const std::string& s);
// ASCII literal to a 16-bit string.
std::u16string U16(const char* ascii);

// Copies s into dst (capacity bytes) with a terminating NUL, cutting it at a
// character boundary when it does not fit.
void CopyUtf8Truncated(const std::string& s, char* dst, size_t capacity);

}  // namespace kp
