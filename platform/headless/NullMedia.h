#pragma once
// A media layer that reads nothing: no pictures, text measured in fixed cells and drawn as
// nothing, sounds of no length. The headless back end runs on it where no media library is
// built, so the game and its tests link without SDL.
#include <memory>

#include "platform/Media.h"

namespace bastiron::platform {

std::unique_ptr<Media> CreateNullMedia();

}  // namespace bastiron::platform
