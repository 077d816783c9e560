#include "platform/RegularFile.h"

// read() and close() of a descriptor: POSIX, and the C library of Windows under the same names.
#include <unistd.h>

#include <cerrno>

namespace bastiron::platform {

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
