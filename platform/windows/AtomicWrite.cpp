// Saving the player's files on Windows. As on POSIX systems the bytes go to a temporary file
// beside the old one, are flushed to the disk and then take the old file's place in one step
// (MoveFileExW: rename() there refuses to replace a file), so a failure at any step leaves the
// old file as it was. A file marked read-only is never replaced.
#include <algorithm>

#include "platform/TextFile.h"
#include "platform/windows/Wide.h"

namespace bastiron::platform {

namespace {

constexpr DWORD kMissing = INVALID_FILE_ATTRIBUTES;

std::wstring FolderOf(const std::wstring& path) {
  const auto cut = path.find_last_of(L"\\/");
  if (cut == std::wstring::npos) return L".";
  if (cut == 0 || (cut == 2 && path[1] == L':')) return path.substr(0, cut + 1);  // "\" or "C:\"
  return path.substr(0, cut);
}

std::wstring NameOf(const std::wstring& path) {
  const auto cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

bool IsFolder(DWORD attributes) { return attributes != kMissing && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// Makes a new file of a name no other file has, beginning with `stem`; its name is left in `made`.
HANDLE CreateUniqueFile(const std::wstring& stem, DWORD flags, std::wstring& made) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = stem + windows::RandomLetters();
    const HANDLE file = ::CreateFileW(made.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, flags, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view data) {
  while (!data.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, data.data(), chunk, &written, nullptr) || written == 0) return false;
    data.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view data) {
  const std::wstring target = windows::Wide(path);
  const DWORD old = ::GetFileAttributesW(target.c_str());
  if (IsFolder(old)) return false;
  if (old != kMissing && (old & FILE_ATTRIBUTE_READONLY) != 0) return false;
  const std::wstring folder = FolderOf(target);
  if (!IsFolder(::GetFileAttributesW(folder.c_str()))) return false;

  std::wstring folderSlash = folder;
  if (folderSlash.back() != L'\\' && folderSlash.back() != L'/') folderSlash += L'\\';
  std::wstring temp;
  const HANDLE file = CreateUniqueFile(folderSlash + windows::Wide(TemporaryFilePrefix(windows::Utf8(NameOf(target)))),
                                       FILE_ATTRIBUTE_NORMAL, temp);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteAll(file, data) && ::FlushFileBuffers(file);
  ok = ::CloseHandle(file) && ok;
  if (ok) ok = ::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) {
    ::DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

bool FolderWritable(const std::string& folder) {
  std::wstring wide = windows::Wide(folder);
  if (wide.empty() || !IsFolder(::GetFileAttributesW(wide.c_str()))) return false;
  // A folder's read-only mark means nothing on Windows (Explorer sets it on folders it
  // customises): only a file really made there tells. Program Files refuses one to a player.
  if (wide.back() != L'\\' && wide.back() != L'/') wide += L'\\';
  std::wstring probe;
  const HANDLE file = CreateUniqueFile(
      wide + L".bastiron-probe.", FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, probe);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

}  // namespace bastiron::platform
