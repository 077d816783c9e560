/*
 * Converts text between Windows-1252 and UTF-8, one character at a time, by way of its Unicode
 * number. One direction looks each byte up and appends its UTF-8 form; the other decodes a
 * sequence and searches for its code, writing '?' when either step fails. Both directions share
 * one table for the codes 0x80 to 0x9F.
 */
#include "platform/Cp1252.h"

#include <array>

namespace bastiron::platform {

namespace {

// Unicode characters of the codes 0x80..0x9F (the rest equal their code).
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t Cp1252ToUnicode(unsigned char code) { return (code >= 0x80 && code < 0xA0) ? kHigh[code - 0x80] : code; }

// U+0080 itself has no code, since code 0x80 is the euro sign, so it gives -1.
int UnicodeToCp1252(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<int>(character);
  for (std::size_t k = 0; k < kHigh.size(); ++k)
    if (kHigh[k] == character) return static_cast<int>(0x80 + k);
  return -1;
}

// Needs i < s.size(), as the first byte is read unchecked. On failure `character` keeps its old
// value.
bool NextUtf8(std::string_view s, std::size_t& i, char32_t& character) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) {
    character = b0;
    return true;
  }
  int extra = 0;
  char32_t cp = 0, min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
    min = 0x10000;
  } else
    return false;
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it starts the next character: E2 82 41 becomes "?A".
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  // Refuses overlong forms such as C0 80, which would decode to 0, as well as surrogates and
  // numbers beyond Unicode.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  character = cp;
  return true;
}

// Does not check its input: the caller must pass a valid Unicode character.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (const char c : cp1252) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  char32_t character = 0;
  // NextUtf8 takes at least one byte even when it fails, so the loop always ends.
  for (std::size_t i = 0; i < utf8.size();) {
    const int code = NextUtf8(utf8, i, character) ? UnicodeToCp1252(character) : -1;
    out += code >= 0 ? static_cast<char>(code) : '?';
  }
  return out;
}

}  // namespace bastiron::platform
