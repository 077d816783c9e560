#pragma once
// Pictures built into the program (sprite sheets and the main window's pictures).
// They are generated at build time by the art generator and compiled in as PNG data.
#include <cstddef>
#include <span>
#include <string_view>

namespace bastiron::assets {

// PNG bytes of the built-in picture with this name ("Sprite0", "BomberS7", "GifTop", ...),
// or an empty span when there is no such picture.
std::span<const unsigned char> BuiltinPicture(std::string_view name);

}  // namespace bastiron::assets
