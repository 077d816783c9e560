#pragma once
// Saves a surface as a PNG file (screenshots, contact sheets, test captures).
#include <string>

#include "shell/platform/Surface.h"

namespace bastiron::platform {

bool SavePng(const Surface& surface, const std::string& path);

}  // namespace bastiron::platform
