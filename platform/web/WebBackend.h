#pragma once
// The web back end: the game's screen on the page's canvas, input from the page, the game's
// own cursor drawn over the canvas, effects and music on Web Audio (page.js does the browser's
// part). The nested loops of dialogs and levels give the browser its turn at every wait and
// sleep (ASYNCIFY), so the page answers at every frame.
#include <memory>

#include "platform/Backend.h"

namespace bastiron::platform {

struct WebOptions {
  bool singleVoice = false;  // one sound effect at a time, as the original game played them
};

std::unique_ptr<Backend> CreateWebBackend(const WebOptions& options);

// Waits for the player's first click or key on the page's start screen (browsers start sound
// only then) and for the effects to be decoded.
void WaitForWebStart();

}  // namespace bastiron::platform
