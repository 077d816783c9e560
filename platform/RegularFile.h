#pragma once
// Every file the game reads (the player's files, pictures, sounds, music, cursors) is opened
// through these routines, so that no file can stall or swamp the game: the file is opened
// without waiting (a named pipe would otherwise block until someone writes to it), only a
// regular file is accepted (not a pipe, a device such as /dev/zero, or a folder), and one
// larger than the cap for its kind is refused as if it were damaged.
#include <cstddef>
#include <optional>
#include <string>

namespace bastiron::platform {

// Caps, far above what the game ships or writes: the board and settings files hold a few
// hundred bytes, the largest music track a few megabytes.
inline constexpr std::size_t kPlayerFileCap = std::size_t{1} << 20;    // config.txt, settings.txt
inline constexpr std::size_t kCursorFileCap = std::size_t{4} << 20;    // .cur and .ani files
inline constexpr std::size_t kPictureFileCap = std::size_t{32} << 20;  // .gif, .jpg, .png
inline constexpr std::size_t kSoundFileCap = std::size_t{64} << 20;    // effects and music tracks

// Opens `path` for reading when it is a regular file of at most `maxBytes` bytes (after
// following links). Returns the descriptor, which the caller closes, or -1.
int OpenRegularFile(const std::string& path, std::size_t maxBytes);

// The whole contents of such a file; nullopt when it cannot be opened, is no regular file,
// is larger than `maxBytes` (also when it grew past that while being read) or a read fails.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Whether `path` is such a file right now, for libraries that open files by name themselves.
bool IsRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace bastiron::platform
