#pragma once
// Everything that moves, flies, burns or explodes on the play field is one fixed
// record in fixed tables that live for the whole run; nothing is allocated in play.
#include <array>
#include <cstdint>

namespace bastiron {

constexpr int kMaxFrames = 41;

// A missile's course, kept in Entity::Heading: the way its head moves as it flies down.
enum class Course { Right = 0, Straight = 1, Left = 2 };
// The way an aircraft or a wreck crosses the field, kept in Entity::Heading. An aircraft type
// has two pictures, facing right and then left.
enum class Facing { Right = 0, Left = 1 };
// The side a falling bomb last jittered to, kept in Entity::Heading.
enum class Jitter { Left = 0, Right = 1 };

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
  int Heading = 0;      // the number of a Course, Facing or Jitter; read it through their accessors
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

  // A city keeps its picture number in Frame, -1 once it is destroyed; an aircraft its salvo
  // size (how many missiles or bombs it releases at a time).
  int CityPicture() const { return Frame; }
  void SetCityPicture(int picture) { Frame = picture; }
  bool Ruined() const { return Frame == -1; }
  void Ruin() { Frame = -1; }
  int SalvoSize() const { return Frame; }
  void SetSalvoSize(int size) { Frame = size; }

  Course MissileCourse() const { return static_cast<Course>(Heading); }
  void SetCourse(Course c) { Heading = static_cast<int>(c); }
  Facing MoverFacing() const { return static_cast<Facing>(Heading); }
  void SetFacing(Facing f) { Heading = static_cast<int>(f); }
  Jitter BombJitter() const { return static_cast<Jitter>(Heading); }
  void SetJitter(Jitter j) { Heading = static_cast<int>(j); }

  // An enemy missile's head, the point of its trail that strikes, kept in the fields of the
  // drawn size (the replay's checksum reads them there).
  int& HeadX() { return W; }
  int& HeadY() { return H; }
  int HeadX() const { return W; }
  int HeadY() const { return H; }
};

// Kinds of the entity table; the number of a kind is its row in the table, the index of its
// sprite sheet and what the replay's checksum and the soak's reports show. Rows 8 to 10 belong
// to no kind and stay empty.
enum class EntityKind {
  Sam = 0,       // the player's missile
  Aircraft = 1,  // slot = aircraft type
  Bomb = 2,
  SamBlast = 3,  // the burst of a player's missile
  WreckA = 4,    // falling wrecks of shot-down aircraft, by the aircraft's look
  WreckB = 5,
  Crate = 6,       // slot = crate type
  Icbm = 7,        // enemy missile
  CityFire = 11,   // a burning city, slot = city
  SiteBlast = 12,  // a destroyed launcher site, slot = launcher
  WreckC = 13,
  BombBlast = 14,
  CrateBlast = 15,
};

constexpr int kKinds = 16;
constexpr int kSlots = 30;
constexpr int kCities = 8;

// A kind's row in the entity table (and its number).
constexpr int Index(EntityKind kind) { return static_cast<int>(kind); }

// Every kind, in the order of the table's rows.
inline constexpr std::array<EntityKind, 13> kEntityKinds = {
    EntityKind::Sam,    EntityKind::Aircraft,  EntityKind::Bomb,      EntityKind::SamBlast, EntityKind::WreckA,
    EntityKind::WreckB, EntityKind::Crate,     EntityKind::Icbm,      EntityKind::CityFire, EntityKind::SiteBlast,
    EntityKind::WreckC, EntityKind::BombBlast, EntityKind::CrateBlast};

// Slots of each row that are ever used (and scanned by the renderer).
constexpr std::array<int, kKinds> kSlotCount = {20, 13, 20, 30, 1, 1, 10, 30, 0, 0, 0, 8, 3, 1, 20, 1};
constexpr int SlotCount(EntityKind kind) { return kSlotCount[Index(kind)]; }

using EntityRow = std::array<Entity, kSlots>;

// The entity table: one row of slots for each kind number, addressed by kind. Iterating it
// visits every row in number order, the empty rows too.
struct EntityTable {
  std::array<EntityRow, kKinds> rows{};

  EntityRow& operator[](EntityKind kind) { return rows[Index(kind)]; }
  const EntityRow& operator[](EntityKind kind) const { return rows[Index(kind)]; }
  auto begin() { return rows.begin(); }
  auto end() { return rows.end(); }
  auto begin() const { return rows.begin(); }
  auto end() const { return rows.end(); }
};

using CityTable = std::array<Entity, kCities>;
using SiteTable = std::array<Entity, 2>;  // one record per picture style

}  // namespace bastiron
