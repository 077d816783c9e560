#pragma once
// How a game controller's stick and d-pad move the aim, the same for every back end: a dead zone
// round the stick's centre (a stick at rest drifts a little), the travel past it squared (fine aim
// near the centre, speed at the edge), and a speed that builds up while the direction is held, so
// far moves stay quick and short ones precise. The back ends read their controllers and move the
// cursor by the pixels this hands out.
#include <cstdint>

namespace bastiron::platform {

class PadAim {
 public:
  static constexpr std::uint32_t kStepMs = 10;  // the cursor moves this often while a direction is held

  // One stick axis as the controller reports it (-1..1) after the dead zone and the curve.
  static double StickAxis(double raw);

  // How far the aim moves for the time since the last call, given the held direction (each axis
  // -1..1, the sum of every controller's stick and d-pad, clamped here): whole pixels in dx, dy,
  // the rest kept for the next call. False, and the build-up forgotten, when nothing is held.
  bool Step(std::uint32_t now, double x, double y, int& dx, int& dy);

  // Milliseconds until the aim should next move: kStepMs while a direction is held.
  static std::uint32_t MsToNextStep(double x, double y) { return x != 0 || y != 0 ? kStepMs : 1000; }

 private:
  std::uint32_t last_ = 0;
  std::uint32_t heldSince_ = 0;
  bool held_ = false;
  double restX_ = 0, restY_ = 0;  // fractions of a pixel still to move
};

}  // namespace bastiron::platform
