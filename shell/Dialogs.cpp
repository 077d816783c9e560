// First stand-in: the dialogs are being written.
#include "shell/Dialogs.h"

namespace bastiron {
void BuildDialogs(Game&) {}
}  // namespace bastiron
