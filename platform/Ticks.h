#pragma once
// Millisecond tick counts wrap after 49.7 days; compared this way they stay in order across
// the wrap as long as the two lie within 24.8 days of each other.
#include <cstdint>

namespace bastiron::platform {

// Whether the tick count `now` has reached `due`.
constexpr bool TickReached(std::uint32_t now, std::uint32_t due) { return static_cast<std::int32_t>(now - due) >= 0; }

}  // namespace bastiron::platform
