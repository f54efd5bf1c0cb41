/*
 * Both converters go one code point at a time, reading one or two 16-bit units or one to four
 * bytes and writing the other encoding. Malformed input does not stop them: U+FFFD takes its place
 * and reading goes on. CopyUtf8Truncated works on bytes that are already UTF-8.
 */
#include "base/Utf8.h"

#include <cstring>

namespace kp {

std::string Utf16ToUtf8(const std::u16string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // lone surrogate
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(const std::string& s) {
  std::u16string out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  size_t i = 0;
  static const uint32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
  while (i < n) {
    uint32_t c = p[i];
    // The lead byte's top bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    bool ok = extra >= 0 && i + extra < n;
    if (ok && extra > 0) {
      uint32_t v = c & (0x3F >> extra);
      for (int k = 1; k <= extra && ok; ++k) {
        ok = (p[i + k] & 0xC0) == 0x80;
        v = (v << 6) | (p[i + k] & 0x3F);
      }
      // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80.
      ok = ok && v >= minimum[extra] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF);
      c = v;
    }
    if (!ok) {
      out += u'\xFFFD';
      // Skipping a single byte keeps what follows a broken sequence: E2 41 gives U+FFFD, then "A".
      ++i;
      continue;
    }
    i += extra + 1;
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(const char* s) { return s ? Utf8ToUtf16(std::string(s)) : std::u16string(); }

std::u16string U16(const char* ascii) {
  std::u16string out;
  // Going through unsigned char prevents sign extension: byte E9 becomes 00E9, not FFE9.
  for (; ascii && *ascii; ++ascii) out += static_cast<char16_t>(static_cast<unsigned char>(*ascii));
  return out;
}

void CopyUtf8Truncated(const std::string& s, char* dst, size_t capacity) {
  if (!dst || capacity == 0) return;
  size_t n = s.size();
  if (n > capacity - 1) {
    // s[n] is the first byte left out. For 61 C3 A9 and capacity 3, n goes from 2 to 1, leaving
    // "a".
    n = capacity - 1;
    // Do not cut a multi-byte character in half.
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(dst, s.data(), n);
  dst[n] = 0;
}

}  // namespace kp
