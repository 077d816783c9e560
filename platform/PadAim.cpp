#include "platform/PadAim.h"

#include <algorithm>
#include <cmath>

namespace bastiron::platform {

namespace {
constexpr double kDeadZone = 0.2;    // of the stick's travel
constexpr double kStartSpeed = 250;  // pixels a second at full tilt when a move begins
constexpr double kTopSpeed = 1100;   // ... once held for kRampMs
constexpr double kRampMs = 700;
}  // namespace

double PadAim::StickAxis(double raw) {
  if (!(std::fabs(raw) >= kDeadZone)) return 0;  // also a NaN from a confused driver
  const double t = (std::fabs(raw) - kDeadZone) / (1 - kDeadZone);
  return std::copysign(std::min(1.0, t * t), raw);
}

bool PadAim::Step(std::uint32_t now, double x, double y, int& dx, int& dy) {
  dx = dy = 0;
  x = std::clamp(x, -1.0, 1.0);
  y = std::clamp(y, -1.0, 1.0);
  if (x == 0 && y == 0) {
    held_ = false;
    restX_ = restY_ = 0;
    return false;
  }
  if (!held_) {  // a move begins: the first step is one step's worth, then the speed builds up
    held_ = true;
    heldSince_ = last_ = now - kStepMs;
  }
  const double ramp = std::min(1.0, (now - heldSince_) / kRampMs);
  const double speed = kStartSpeed + (kTopSpeed - kStartSpeed) * ramp;
  const double seconds = std::min<std::uint32_t>(now - last_, 100) / 1000.0;
  last_ = now;
  restX_ += x * speed * seconds;
  restY_ += y * speed * seconds;
  dx = static_cast<int>(std::trunc(restX_));
  dy = static_cast<int>(std::trunc(restY_));
  restX_ -= dx;
  restY_ -= dy;
  return true;
}

}  // namespace bastiron::platform
