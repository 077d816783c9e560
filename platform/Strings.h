#pragma once
// Small text helpers shared by the window-system layer and the game.
#include <string>
#include <string_view>

namespace bastiron::platform {

// The text with its ASCII letters in lower case (other bytes as they are).
inline std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The text without the blanks and tabs at its ends.
inline std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace bastiron::platform
