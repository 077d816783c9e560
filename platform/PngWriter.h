#pragma once
// Saves a surface as a PNG file (screenshots, contact sheets, test captures).
#include <string>

#include "platform/Surface.h"

namespace bastiron::platform {

bool SavePng(const Surface& surface, const std::string& path);

}  // namespace bastiron::platform
