/*
 * Answers every picture lookup with an empty span, whatever the name.
 */
#include "assets/BuiltinArt.h"

namespace bastiron::assets {
std::span<const unsigned char> BuiltinPicture(std::string_view) { return {}; }
}  // namespace bastiron::assets
