#pragma once
// The web back end: the game's screen on the page's canvas, input from the page, the game's
// own cursor drawn over the canvas, effects and music on Web Audio (page.js does the browser's
// part). The page calls the program's loop turn by turn (shell/WebMain.cpp) and waits between
// them itself, so the browser draws, plays and takes input at every wait.
#include <cstdint>
#include <memory>

#include "platform/Backend.h"

namespace bastiron::platform {

struct WebOptions {
  bool singleVoice = false;  // one sound effect at a time, as the original game played them
};

class WebBackend : public Backend {
 public:
  // A turn's wait for input until the tick `deadline`: how long the page may sleep before the
  // loop looks again (a held stick moves the cursor meanwhile, step by step); 0 once input has
  // come or the deadline is reached.
  virtual std::uint32_t WaitLeft(std::uint32_t deadline) = 0;
};

std::unique_ptr<WebBackend> CreateWebBackend(const WebOptions& options);

}  // namespace bastiron::platform
