#pragma once
// Writing the generated pictures: PNG (libpng), JPEG (libjpeg) and GIF (giflib with its quantizer).
#include <cstdint>
#include <string>
#include <vector>

#include "assets/art/Canvas.h"

namespace bastiron::art {

// Fully opaque RGB PNG (alpha dropped, colours as if composed on black).
void WritePngRgb(const Canvas& c, const std::string& path);
// RGBA PNG, alpha kept.
void WritePngRgba(const Canvas& c, const std::string& path);
// Baseline JPEG of the picture composed on black.
void WriteJpeg(const Canvas& c, const std::string& path, int quality = 92);
// GIF with a quantized palette; with `transparent`, pixels of alpha under one half become the
// transparent colour (shown as `keyColor` by readers that ignore transparency).
void WriteGif(const Canvas& c, const std::string& path, bool transparent = false, Rgb keyColor = {});

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Creates the folders of a path's parent.
void MakeParentDirs(const std::string& path);

}  // namespace bastiron::art
