#pragma once
// Everything that moves, flies, burns or explodes on the play field is one fixed
// record in fixed tables that live for the whole run; nothing is allocated in play.
#include <array>
#include <cstdint>

namespace bastiron {

constexpr int kMaxFrames = 41;

struct Entity {
  int Frame = 0;        // animation frame; aircraft: salvo size; city: picture number, -1 destroyed
  int X = 0;            // left edge; enemy missile: x of its launch point
  int Y = 0;            // top edge; enemy missile: y of its launch point
  int W = 0;            // drawn width; enemy missile: x of its head (HeadX)
  int H = 0;            // drawn height; enemy missile: y of its head (HeadY)
  int TargetX = 0;      // player missile: aim x; enemy missile: ground target x
  int TargetY = 0;      // player missile: aim y
  float Angle = 0;      // missiles: angle of the flight path from the vertical, radians
  float Distance = 0;   // player missile: still to fly; enemy missile: flown
  int Heading = 0;      // missiles: 0 right, 1 straight, 2 left; movers: 0 right, 1 left
  float Speed = 0;      // pixels per frame
  int LastFrame = 0;    // last animation frame index
  bool Active = false;  // in use
  std::array<int, kMaxFrames> PicX{};
  std::array<int, kMaxFrames> PicY{};
  std::array<int, kMaxFrames> MaskX{};
  std::array<int, kMaxFrames> MaskY{};
  std::int32_t Ticks = 0;  // frames since the last frame step; aircraft and crates: age
  int FrameDelay = 0;      // the frame steps on when Ticks exceeds this
  int OffsetX = 0;         // player missile: picture x correction
  bool Animated = false;   // the renderer advances Frame

  // An enemy missile's head, the point of its trail that strikes, kept in the fields of the
  // drawn size (the replay's checksum reads them there).
  int& HeadX() { return W; }
  int& HeadY() { return H; }
  int HeadX() const { return W; }
  int HeadY() const { return H; }
};

// Kinds of the entity table.
constexpr int KindSam = 0;
constexpr int KindAircraft = 1;
constexpr int KindBomb = 2;
constexpr int KindSamBlast = 3;
constexpr int KindWreckA = 4;
constexpr int KindWreckB = 5;
constexpr int KindCrate = 6;
constexpr int KindIcbm = 7;
constexpr int KindCityFire = 11;
constexpr int KindSiteBlast = 12;
constexpr int KindWreckC = 13;
constexpr int KindBombBlast = 14;
constexpr int KindCrateBlast = 15;

constexpr int kKinds = 16;
constexpr int kSlots = 30;
constexpr int kCities = 8;

// Slots of each kind that are ever used (and scanned by the renderer).
constexpr std::array<int, kKinds> kSlotCount = {20, 13, 20, 30, 1, 1, 10, 30, 0, 0, 0, 8, 3, 1, 20, 1};

using EntityTable = std::array<std::array<Entity, kSlots>, kKinds>;
using CityTable = std::array<Entity, kCities>;
using SiteTable = std::array<Entity, 2>;  // one record per picture style

}  // namespace bastiron
