// In the test suite a stale screen, found by any test that drives the game, fails that test.
#include <gtest/gtest.h>

#include "tests/support/TestGame.h"

namespace {
const bool kInstalled = [] {
  bastiron::testing::StaleScreenSink() = [](const std::string& report) { ADD_FAILURE() << "stale screen: " << report; };
  return true;
}();
}  // namespace
