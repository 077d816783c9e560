#pragma once
// The Windows-1252 code page, in which the game's files and texts are kept, and UTF-8, the
// text inside the program and on the desktop. The five codes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same number, as
// the desktop's own conversion has them, so that every byte reads back as it was written.
#include <cstddef>
#include <string>
#include <string_view>

namespace bastiron::platform {

// The Unicode character of a code.
char32_t Cp1252ToUnicode(unsigned char code);
// The code of a Unicode character; -1 when the code page cannot hold it.
int UnicodeToCp1252(char32_t character);

// Decodes the UTF-8 sequence at `i` and moves `i` past it. False for a malformed sequence:
// `i` then moves past its first byte and the continuation bytes that follow it.
bool NextUtf8(std::string_view utf8, std::size_t& i, char32_t& character);
void AppendUtf8(std::string& out, char32_t character);

// Whole texts. Characters that Windows-1252 cannot hold become '?', and so do malformed
// UTF-8 sequences.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view cp1252);

}  // namespace bastiron::platform
