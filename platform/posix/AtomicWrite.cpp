// Saving the player's files on POSIX systems (and in the browser, whose C library is one).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/TextFile.h"

namespace bastiron::platform {

namespace {

bool WriteAll(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes what was written to a file or a folder durable. In the browser the player's files live
// in memory and reach the browser's storage in one write-back when the folder's lock is given up
// (platform/web/WebFolderLock.cpp): a sync per file there would write the whole folder back each
// time, and fail a save the write-back itself would report (a full quota) as a damaged file.
bool MakeDurable(int fd) {
#ifdef __EMSCRIPTEN__
  (void)fd;
  return true;
#else
  return ::fsync(fd) == 0;
#endif
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view data) {
  namespace fs = std::filesystem;
  struct stat old {};
  // Only a regular file has contents and permissions worth keeping. Anything else under the
  // name (a pipe, a link to a device) is no file the game could read and is replaced like a
  // damaged one; a folder cannot be replaced at all.
  const bool found = ::stat(path.c_str(), &old) == 0;
  if (found && S_ISDIR(old.st_mode)) return false;
  const bool exists = found && S_ISREG(old.st_mode);
  if (exists) {
    // A file marked read-only stays as it is, as on the game's home system.
    if ((old.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0) return false;
  }

  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  struct stat dirInfo {};
  if (::stat(folder.c_str(), &dirInfo) != 0 || (dirInfo.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  std::string temp = (folder / TemporaryFilePrefix(target.filename().string())).string() + "XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;

  mode_t mode;
  if (exists) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = WriteAll(fd, data) && ::fchmod(fd, mode) == 0 && MakeDurable(fd);
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable; a failure here no longer endangers the old contents.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    MakeDurable(dir);
    ::close(dir);
  }
  return true;
}

bool FolderWritable(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(folder.c_str(), W_OK) != 0) return false;
  std::string probe = (std::filesystem::path(folder) / ".bastiron-probe.XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace bastiron::platform
