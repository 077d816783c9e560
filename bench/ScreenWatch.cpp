// Starts a program and tells how long it takes until its picture is on the X screen: it
// prints "pid N" at once, then "drawn MS" (milliseconds since the start) as soon as every
// given point of the screen is no longer black, then leaves the program running. Used by
// scripts/measure.sh to time the launch by the pixels the player sees, not by the caption.
//   bastiron_screenwatch [--timeout S] X,Y [X,Y ...] -- program [args]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
  double timeout = 20;
  std::vector<std::pair<int, int>> points;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
      timeout = std::atof(argv[++i]);
      continue;
    }
    int x = 0, y = 0;
    if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2) {
      std::fprintf(stderr, "bad point '%s'\n", argv[i]);
      return 2;
    }
    points.emplace_back(x, y);
  }
  if (i + 1 >= argc || points.empty()) {
    std::fprintf(stderr, "usage: %s [--timeout S] X,Y [X,Y ...] -- program [args]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[i + 1], argv + i + 1);
    std::perror("exec");
    _exit(127);
  }
  std::printf("pid %d\n", static_cast<int>(pid));
  std::fflush(stdout);
  for (;;) {
    bool drawn = true;
    for (const auto& [x, y] : points) {
      XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
      const unsigned long pixel = image ? XGetPixel(image, 0, 0) : 0;
      if (image) XDestroyImage(image);
      if ((pixel & 0xFFFFFF) == 0) {
        drawn = false;
        break;
      }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (drawn) {
      std::printf("drawn %.0f\n", ms);
      return 0;
    }
    if (ms > timeout * 1000) {
      std::printf("timeout\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
