#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegularFile.h"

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

}  // namespace bastiron::platform
