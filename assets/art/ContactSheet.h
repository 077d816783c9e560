#pragma once
#include <cstdint>
#include <string>

namespace bastiron::art {

// A montage of every file listed in the manifest (pictures and cursors), each with its name,
// for reviewing the artwork at a glance. Only files whose path contains `filter` when given;
// `zoom` enlarges every picture (0: only the small ones, three times).
bool WriteContactSheet(const std::string& manifest, const std::string& outPng, const std::string& filter, int zoom = 0);

// A part of one picture file (x, y, w, h), enlarged `zoom` times.
bool WriteCloseUp(const std::string& picture, const std::string& outPng, int x, int y, int w, int h, int zoom);

// A mock-up of level `level` (1 to 21) in play, composed from the generated files the way the game
// draws (masks with AND, pictures with OR): background, trails in `trail` colour, sprites, launcher
// sites and cities. For judging how the pieces fit together.
bool WriteLevelPreview(const std::string& dataDir, const std::string& builtinDir, int level, std::uint32_t trail,
                       const std::string& outPng);

}  // namespace bastiron::art
