// Opening a file the game reads, on Windows: by its UTF-16 name, in binary mode, and only when
// it is a regular file (not a device such as NUL or CON) within its size cap.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "platform/RegularFile.h"
#include "platform/windows/Wide.h"

namespace bastiron::platform {

int OpenRegularFile(const std::string& path, std::size_t maxBytes) {
  const int fd = ::_wopen(windows::Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return -1;
  struct _stat64 info {};
  if (::_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG || info.st_size < 0 ||
      static_cast<unsigned long long>(info.st_size) > maxBytes) {
    ::_close(fd);
    return -1;
  }
  return fd;
}

}  // namespace bastiron::platform
