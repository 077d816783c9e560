#pragma once
// The SDL2 back end: one window showing the 1024 x 768 screen scaled to the display.
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace bastiron::platform {

struct SdlOptions {
  bool fullScreen = true;
  // How the picture is enlarged on a larger window or display: "sharp" (as large as fits,
  // crisp pixels), "whole" (whole multiples only, with black bars) or "smooth" (blended,
  // where a graphics chip scales).
  std::string scaling = "sharp";
  bool singleVoice = false;  // one sound effect at a time, as the original game played them
};

// Opens the game's window, full screen unless asked otherwise (Alt+Enter switches between the
// two). nullptr when no display can be opened, with the reason in `error` for the caller to print.
std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& options, std::string& error);

}  // namespace bastiron::platform
