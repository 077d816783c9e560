/*
 * Converts text between UTF-8 and Windows-1252. Utf8ToCp1252 decodes one code point at a time and
 * maps each to its byte value, while ToUtf8 uses the same decoder only to test whether text is
 * already UTF-8 and otherwise re-encodes it byte by byte. Both rely on the decoder moving its
 * index forward even on bad input, which is what ends their loops.
 */
#include "shell/platform/sdl/SdlText.h"

#include <array>
#include <cstdint>

namespace bastiron::platform::sdl {
namespace {

// Unicode code points of Windows-1252 bytes 0x80 to 0x9F (0 where the code page has no character).
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int Cp1252Of(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  for (std::size_t i = 0; i < kCp1252High.size(); ++i)
    if (kCp1252High[i] == code && code != 0) return static_cast<int>(0x80 + i);
  return -1;
}

// Decodes one UTF-8 sequence at `i`; false on a malformed one (i then steps over one byte).
bool NextCodePoint(std::string_view s, std::size_t& i, char32_t& code) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  if (b0 < 0x80) {
    code = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    code = b0 & 0x1F, extra = 1;
  } else if ((b0 & 0xF0) == 0xE0) {
    code = b0 & 0x0F, extra = 2;
  } else if ((b0 & 0xF8) == 0xF0) {
    code = b0 & 0x07, extra = 3;
  } else {
    ++i;
    return false;
  }
  // The last continuation byte sits at i + extra, so that index must lie inside the text before
  // the loop below reads it.
  if (extra > 0 && i + extra >= s.size()) {
    ++i;
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    code = (code << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and values past the Unicode range: C0 AF decodes to 0x2F,
  // below the two-byte minimum of 0x80.
  if (code < kMin[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += 1 + extra;
  return true;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

std::vector<int> Utf8ToCp1252(std::string_view utf8) {
  std::vector<int> out;
  std::size_t i = 0;
  char32_t code = 0;
  while (i < utf8.size()) {
    if (!NextCodePoint(utf8, i, code)) continue;
    const int c = Cp1252Of(code);
    if (c >= 0) out.push_back(c);
  }
  return out;
}

// One malformed sequence makes the whole text count as Windows-1252: a lone E9 becomes C3 A9.
// Bytes without a character, such as 0x81, are dropped.
std::string ToUtf8(std::string_view text) {
  std::size_t i = 0;
  char32_t code = 0;
  bool valid = true;
  while (i < text.size() && valid) valid = NextCodePoint(text, i, code);
  if (valid) return std::string(text);
  std::string out;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    const char32_t cp = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : b;
    if (cp) AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace bastiron::platform::sdl
