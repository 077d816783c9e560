#pragma once
// The play field's geometry, in the field's own pixels.
namespace bastiron {

// The picture the frames are drawn into (the main window's PicMain).
inline constexpr int kFieldWidth = 969;
inline constexpr int kFieldHeight = 505;
// The ground line: the launchers stand on it, and enemy missiles and bombs below it strike.
inline constexpr int kGroundY = 464;
// The field's top-left pixel on the screen.
inline constexpr int kFieldLeft = 24;
inline constexpr int kFieldTop = 125;

// A point of the field a shot is aimed at.
struct AimPoint {
  int x = 0, y = 0;
};

}  // namespace bastiron
