#pragma once
// The game keeps every path as UTF-8; Windows takes its file names as UTF-16.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>

namespace bastiron::platform::windows {

inline std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

inline std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// Six letters for the name of a file or folder made for this run alone: different in every
// process and on every call.
inline std::wstring RandomLetters() {
  static unsigned state = ::GetCurrentProcessId() * 2654435761u ^ ::GetTickCount();
  std::wstring out;
  for (int i = 0; i < 6; ++i) {
    state = state * 1103515245u + 12345u;
    out.push_back(static_cast<wchar_t>(L'a' + (state >> 16) % 26));
  }
  return out;
}

}  // namespace bastiron::platform::windows
