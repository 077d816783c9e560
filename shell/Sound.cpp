// First stand-in: sound effects are being written.
#include "shell/Sound.h"

namespace bastiron {
void PlayEffect(Game&, const std::string&) {}
void MnuSound1_Click(Game&) {}
}  // namespace bastiron
