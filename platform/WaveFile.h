#pragma once
// Reads the length of a RIFF WAVE file from its header, without decoding it.
// Used by every back end's media (the sound log's lengths) and by the SDL back end (silent runs).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/RegularFile.h"

namespace bastiron::platform {

// Playing time of a WAVE file in milliseconds; 0 when the file is missing or not a usable WAVE.
inline int WaveLengthMs(const std::string& path) {
  const int fd = OpenRegularFile(path, kSoundFileCap);
  if (fd < 0) return 0;
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return 0;
  }
  auto le32 = [](const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  };
  int result = 0;
  unsigned char head[12];
  std::uint32_t byteRate = 0;
  if (std::fread(head, 1, 12, file) == 12 && std::string(reinterpret_cast<char*>(head), 4) == "RIFF" &&
      std::string(reinterpret_cast<char*>(head) + 8, 4) == "WAVE") {
    unsigned char chunk[8];
    while (std::fread(chunk, 1, 8, file) == 8) {
      const std::string id(reinterpret_cast<char*>(chunk), 4);
      const std::uint32_t size = le32(chunk + 4);
      if (id == "fmt ") {
        unsigned char fmt[16];
        if (size < 16 || std::fread(fmt, 1, 16, file) != 16) break;
        byteRate = le32(fmt + 8);
        if (std::fseek(file, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR) != 0) break;
      } else if (id == "data") {
        if (byteRate == 0) break;
        // A header may claim more data than the file holds (streams written without a final size).
        const long start = std::ftell(file);
        std::uint32_t available = size;
        if (start >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
          const long end = std::ftell(file);
          if (end >= start && static_cast<std::uint64_t>(end - start) < available)
            available = static_cast<std::uint32_t>(end - start);
        }
        // A header with a tiny byte rate can claim more time than an int holds.
        const std::uint64_t ms = static_cast<std::uint64_t>(available) * 1000 / byteRate;
        result = static_cast<int>(std::min<std::uint64_t>(ms, std::numeric_limits<int>::max()));
        break;
      } else if (std::fseek(file, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
        break;
      }
    }
  }
  std::fclose(file);
  return result;
}

}  // namespace bastiron::platform
