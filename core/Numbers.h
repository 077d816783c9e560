#pragma once
// The game's number rules: every real-to-integer conversion rounds half to even, Int() is
// the floor; Flag() is a flag as the game's stored numbers write it, -1 (true) or 0 (false).
#include <cmath>

namespace bastiron {

inline int Round(double v) { return static_cast<int>(std::nearbyint(v)); }  // default rounding mode: half to even
inline int Int(double v) { return static_cast<int>(std::floor(v)); }
constexpr int Flag(bool b) { return b ? -1 : 0; }

}  // namespace bastiron

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bastiron {

// A number as the game writes it into a text: plain decimal digits, no leading blank.
inline std::string NumText(double v) {
  char buf[64];
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.7g", v);
  }
  std::string s = buf;
  if (s == "-0") s = "0";
  return s;
}

// The number at the start of a text, as the game reads a label back (0 when there is none).
inline double Val(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace bastiron
