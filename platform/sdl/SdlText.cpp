/*
 * Decodes UTF-8 one character at a time; malformed bytes are dropped in one direction and decide
 * the whole text's encoding in the other.
 */
#include "platform/sdl/SdlText.h"

#include "platform/Cp1252.h"

namespace bastiron::platform::sdl {

std::vector<int> Utf8ToCp1252(std::string_view utf8) {
  std::vector<int> out;
  char32_t character = 0;
  // No increment here: NextUtf8 must move i forward even when it fails.
  for (std::size_t i = 0; i < utf8.size();) {
    if (!NextUtf8(utf8, i, character)) continue;
    const int code = UnicodeToCp1252(character);
    if (code >= 0) out.push_back(code);
  }
  return out;
}

std::string ToUtf8(std::string_view text) {
  char32_t character = 0;
  // One malformed sequence, such as a lone E9 byte, has the whole text reread from its start.
  for (std::size_t i = 0; i < text.size();)
    if (!NextUtf8(text, i, character)) return Cp1252ToUtf8(text);
  return std::string(text);
}

}  // namespace bastiron::platform::sdl
