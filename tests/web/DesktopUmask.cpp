// The tests under node start, as a desktop session does, with the usual file mask: Emscripten's
// C library starts with one that takes every permission away from new files (the page sets the
// same mask in shell/WebMain.cpp).
#include <sys/stat.h>

namespace {
const bool kDesktopUmask = (::umask(022), true);
}
