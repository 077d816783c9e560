#pragma once
// Text between the game's Windows-1252 code page and the UTF-8 of the desktop, on the
// window-system layer's code page tables.
#include <string>
#include <string_view>
#include <vector>

namespace bastiron::platform::sdl {

// Windows-1252 codes of the characters of UTF-8 text; what the code page cannot hold is
// left out, and so are malformed bytes.
std::vector<int> Utf8ToCp1252(std::string_view utf8);

// The text as UTF-8: kept when it already is valid UTF-8, otherwise read as Windows-1252.
std::string ToUtf8(std::string_view text);

}  // namespace bastiron::platform::sdl
