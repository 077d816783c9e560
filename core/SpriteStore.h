#pragma once
// The hidden sprite store `FrmSprites`: every sprite sheet built into the program and
// the two play-field buffers, `CleanScreen` (the level's background) and `WorkScr`
// (where each frame is composed).
#include <array>
#include <memory>

#include "platform/Surface.h"

namespace bastiron {
namespace platform {
class Media;
}

struct SpriteStore {
  using Surface = platform::Surface;

  std::array<Surface, 16> Sprite;  // Sprite(kind); unused indexes stay empty
  Surface Target;                  // aim marker
  Surface FriendlyTargets;         // colour-blind friendly aim markers, one cell each of friendly::kMarkers
  std::array<Surface, 2> GifLMBank, GifMMBank, GifRMBank;  // launcher sites by style
  std::array<Surface, 26> BomberS;                         // aircraft: 2j flying right, 2j + 1 flying left
  // The new look's own pictures of the aircraft and the crates: the same cells and silhouettes
  // as BomberS and Sprite(Crate), painted anew.
  std::array<Surface, 26> BomberLook;
  Surface CrateLook;
  Surface CleanScreen;
  Surface WorkScr;

  // Loads every built-in sheet. Missing sheets are made as plain placeholders of the right
  // sizes (a coloured shape in each cell with its mask below), so the game still draws.
  void Load(platform::Media& media);
};

}  // namespace bastiron
