/*
 * Writes pictures and raw bytes beneath one of two root directories and hands each path to Record
 * after the write call returns. Pictures for the builtin root are named without an ending, and
 * ".png" is added here; everything else brings its own ending, so "graphics/missions/1.jpg" is
 * joined to the data root as it stands.
 */
#include "assets/art/Art.h"
#include "assets/art/Encode.h"

namespace bastiron::art {

void Outputs::Builtin(const std::string& name, const Canvas& picture) {
  std::string path = builtin_ + "/" + name + ".png";
  WritePngRgb(picture, path);
  Record(path);
}

void Outputs::BuiltinRgba(const std::string& name, const Canvas& picture) {
  std::string path = builtin_ + "/" + name + ".png";
  WritePngRgba(picture, path);
  Record(path);
}

// Unlike the two picture methods above, this adds no ending, so the name must carry one.
void Outputs::BuiltinBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  std::string path = builtin_ + "/" + file;
  WriteBytes(path, bytes);
  Record(path);
}

void Outputs::Jpeg(const std::string& relPath, const Canvas& picture, int quality) {
  std::string path = data_ + "/" + relPath;
  WriteJpeg(picture, path, quality);
  Record(path);
}

void Outputs::Gif(const std::string& relPath, const Canvas& picture, bool transparent, Rgb key) {
  std::string path = data_ + "/" + relPath;
  WriteGif(picture, path, transparent, key);
  Record(path);
}

void Outputs::DataBytes(const std::string& relPath, const std::vector<std::uint8_t>& bytes) {
  std::string path = data_ + "/" + relPath;
  WriteBytes(path, bytes);
  Record(path);
}

}  // namespace bastiron::art
