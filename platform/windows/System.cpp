/*
 * Tells the game where its program file lies and where the player's files may go, and makes
 * folders for temporary use. Each function asks Windows in UTF-16 and answers in UTF-8. Failure
 * comes back as an empty string or list, which callers must check.
 */
#include "platform/System.h"

#include <shlobj.h>

#include "platform/windows/Wide.h"

namespace bastiron::platform {

std::string ExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    // A result as long as the buffer means a cut-off name, so 260 characters grow to 520, 1040 and
    // so on.
    if (n < buffer.size()) return windows::Utf8(std::wstring_view(buffer.data(), n));
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);  // a long path: the name was cut off
  }
}

std::vector<std::string> PlayerFolderCandidates() {
  std::vector<std::string> candidates;
  PWSTR roaming = nullptr;
  if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming) == S_OK && roaming)
    candidates.push_back(windows::Utf8(roaming) + "\\Bastiron");
  ::CoTaskMemFree(roaming);
  if (candidates.empty()) {
    if (const wchar_t* appData = ::_wgetenv(L"APPDATA"); appData && *appData)
      candidates.push_back(windows::Utf8(appData) + "\\Bastiron");
  }
  return candidates;
}

std::string MakeScratchFolder(std::string_view prefix) {
  std::wstring temp(MAX_PATH + 1, L'\0');
  const DWORD n = ::GetTempPathW(static_cast<DWORD>(temp.size()), temp.data());
  // A number above the buffer's size is the length needed, not a path.
  if (n == 0 || n > temp.size()) return {};
  temp.resize(n);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring folder = temp + windows::Wide(prefix) + windows::RandomLetters();
    if (::CreateDirectoryW(folder.c_str(), nullptr)) return windows::Utf8(folder);
    if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return {};
}

}  // namespace bastiron::platform
