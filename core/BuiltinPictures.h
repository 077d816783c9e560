#pragma once
// Decoded pictures built into the program.
#include <memory>
#include <string_view>

#include "platform/Surface.h"

namespace bastiron {
namespace platform {
class Media;
}

// The built-in picture with this name, decoded; nullptr if the program has none by that name.
std::shared_ptr<platform::Surface> LoadBuiltinPicture(platform::Media& media, std::string_view name);

}  // namespace bastiron
