#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace bastiron::platform {

int OpenRegularFile(const std::string& path, std::size_t maxBytes) {
  // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; O_NOCTTY keeps a
  // terminal device from becoming the game's controlling terminal.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<unsigned long long>(info.st_size) > maxBytes) {
    ::close(fd);
    return -1;
  }
  // A regular file never blocks; reads of it go on as usual.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  const int fd = OpenRegularFile(path, maxBytes);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buf[16384];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    if (bytes.size() > maxBytes) {
      ok = false;  // the file grew beyond the cap after it was opened
      break;
    }
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

bool IsRegularFile(const std::string& path, std::size_t maxBytes) {
  const int fd = OpenRegularFile(path, maxBytes);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace bastiron::platform
