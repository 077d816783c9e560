#pragma once
// How the game looks: the player's choice of picture, never read by a rule. The new look
// draws the effects of play with soft edges, glow and outlines; the classic look draws the
// field exactly as the game first did (one-pixel trails, the sprite sheets alone, nothing
// left where a city stood). Colour-blind friendly gives every red/green cue a second cue and
// takes colours that stay apart for a player who tells red from green poorly.
#include <string>

#include "platform/Surface.h"

namespace bastiron {

class Game;

struct Look {
  bool classic = false;
  bool colourBlind = false;
  bool operator==(const Look&) const = default;
};

// The colour a text of the design's colour `design` is drawn in when colour-blind friendly: a red
// becomes a colour that stays apart from the game's greens without red or green cones (darker
// than they are, in the new look, which edges it in white; lighter in the classic look, which
// draws no edges); every other colour stays.
platform::Color FriendlyTextColour(platform::Color design, bool classicLook);

// The file that keeps the choice between sessions, in the player's data folder.
std::string LookFilePath(Game& g);
// Reads the file: lines "classic-look=0|1" and "colour-blind=0|1", in any order; a missing
// file, line or unreadable value leaves that choice at its default.
Look ReadLookFile(const std::string& path);
// False when the file cannot be written. The game holds the lock of the file's folder meanwhile
// (platform/FolderLock.h).
bool WriteLookFile(const std::string& path, const Look& look);

}  // namespace bastiron
