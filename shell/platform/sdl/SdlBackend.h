#pragma once
// The SDL2 back end: one window showing the 1024 x 768 screen scaled to the display.
#include <memory>

#include "shell/platform/Backend.h"

namespace bastiron::platform {

struct SdlOptions {
  bool fullScreen = true;
};

// Opens the game's window; nullptr (with a message on standard error) when no display can be opened.
std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& options, std::string& error);

}  // namespace bastiron::platform
