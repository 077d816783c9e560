/*
 * Looks up the name's bytes and hands them to media for decoding; an unknown name never gets that
 * far.
 */
#include "core/BuiltinPictures.h"

#include "assets/BuiltinArt.h"
#include "platform/Media.h"

namespace bastiron {

std::shared_ptr<platform::Surface> LoadBuiltinPicture(platform::Media& media, std::string_view name) {
  const auto bytes = assets::BuiltinPicture(name);
  if (bytes.empty()) return nullptr;
  return media.LoadPicture(bytes);
}

}  // namespace bastiron
