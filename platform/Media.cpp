/*
 * Reads a picture file whole, up to the cap, and hands its bytes to the derived class's in-memory
 * LoadPicture; sound lengths come from WaveLengthMs.
 */
#include "platform/Media.h"

#include "platform/RegularFile.h"
#include "platform/WaveFile.h"

namespace bastiron::platform {

std::shared_ptr<Surface> Media::LoadPicture(const std::string& path) {
  const auto bytes = ReadRegularFile(path, kPictureFileCap);
  if (!bytes) return nullptr;
  return LoadPicture(std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()));
}

int Media::SoundLengthMs(const std::string& path) { return WaveLengthMs(path); }

}  // namespace bastiron::platform
