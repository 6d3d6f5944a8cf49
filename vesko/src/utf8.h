#pragma once

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vesko::utf8 {

bool isValid(const char* data, std::size_t size);
inline bool isValid(std::string_view s) {
  return isValid(s.data(), s.size());
}

// Throws FormatError when the bytes are not valid UTF-8.
void requireValid(const char* data, std::size_t size);

// The number of code points of valid UTF-8.
std::size_t codePointCount(std::string_view s);

// Decodes one code point of valid UTF-8 at s[i] and advances i.
char32_t decodeAt(std::string_view s, std::size_t& i);

// Appends the UTF-8 form of a code point.
void append(std::string& out, char32_t cp);

}  // namespace vesko::utf8
