// The SDL2 back end's window on the display: where the screen stands in it, presenting frames,
// full screen and windowed (Alt+Enter), the window fitted to the usable desktop, the display mode.
#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlBackendImpl.h"
#include "platform/sdl/SdlX11Window.h"

namespace bastiron::platform::sdl {

// ---------------------------------------------------------------- screen

SdlBackend::Placement SdlBackend::WindowPlacement() const {
  Placement p;
  const SDL_Rect picture = presenter_->PictureInWindow();
  if (picture.w <= 0 || picture.h <= 0) return p;
  p.scale = static_cast<double>(picture.w) / screenW_;
  p.offX = picture.x;
  p.offY = picture.y;
  p.pixels.picture = {picture.x, picture.y, picture.w, picture.h};
  p.pixels.scale = p.scale;
  p.pixels.nearest = true;
  return p;
}

bool SdlBackend::InPicture(int wx, int wy) const {
  const Placement p = WindowPlacement();
  return wx >= p.offX && wy >= p.offY && wx < p.offX + screenW_ * p.scale && wy < p.offY + screenH_ * p.scale;
}

void SdlBackend::WindowToScreen(double wx, double wy, int& x, int& y) const {
  const Placement p = WindowPlacement();
  // A window pixel belongs to the screen pixel under its centre.
  x = std::clamp(static_cast<int>(std::floor((wx + 0.5 - p.offX) / p.scale)), 0, screenW_ - 1);
  y = std::clamp(static_cast<int>(std::floor((wy + 0.5 - p.offY) / p.scale)), 0, screenH_ - 1);
}

void SdlBackend::Show(bool all) {
  presenter_->Show(all);
  // The window appears with the first frame in it (the splash), never as an empty black window.
  if (!shown_) {
    shown_ = true;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    presenter_->Show(true);  // showing may have given the window a new size or surface
  }
  lastRedraw_ = SDL_GetTicks();
  redrawPending_ = false;
}

void SdlBackend::LogFrames() {
  ++frames_;
  if (!frameLog_) return;
  const std::uint32_t now = SDL_GetTicks();
  if (!TickReached(now, frameLogDue_)) return;
  frameLogDue_ = now + 1000;
  std::fprintf(frameLog_, "%u %ld\n", now, frames_);
  std::fflush(frameLog_);
}

void SdlBackend::RedrawIfDue() {
  if (redrawPending_ && SDL_GetTicks() - lastRedraw_ >= kMinRedrawGapMs) Show(false);
}

std::uint32_t SdlBackend::MsToRedraw() const {
  if (!redrawPending_) return 0xFFFFFFFFu;
  const std::uint32_t since = SDL_GetTicks() - lastRedraw_;
  return since >= kMinRedrawGapMs ? 1 : kMinRedrawGapMs - since;
}

void SdlBackend::Present(const Surface& screen, const std::vector<Rect>& changed) {
  if (screen.Empty()) return;
  const bool resized = screen.Width() != screenW_ || screen.Height() != screenH_;
  screenW_ = screen.Width();
  screenH_ = screen.Height();
  presenter_->Update(screen, changed);
  LogFrames();
  if (resized) WindowSizeChanged();
  if (SDL_GetTicks() - lastRedraw_ < kMinRedrawGapMs && shown_) {
    redrawPending_ = true;
  } else {
    Show(false);
  }
  AnimateCursor();
}

void SdlBackend::CloseWindow() {
  SDL_SetWindowMouseRect(window_, nullptr);
  clip_.reset();
  SDL_HideWindow(window_);
}

// Full screen as the window really is: a window manager may have made the window full screen,
// or taken it away, behind the game's back, and its word counts; elsewhere SDL's does.
bool SdlBackend::IsFullScreen() const {
  switch (sdl::X11FullScreen(window_)) {
    case sdl::ManagedFullScreen::Yes: return true;
    case sdl::ManagedFullScreen::No: return false;
    default: return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  }
}

void SdlBackend::ToggleFullScreen() {
  fullScreen_ = !IsFullScreen();
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  const SDL_Rect place = fullScreen_ ? DisplayBounds(display) : WindowedBounds(display);
  // SDL's own note of the state may be behind the window manager's; it is brought level first,
  // so that the change asked for reaches the manager.
  const bool sdlFull = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (fullScreen_) {
    if (sdlFull) SDL_SetWindowFullscreen(window_, 0);
    // A window manager keeps the window's place for its return; without one, the window is
    // placed over the display by hand.
    if (sdl::X11FullScreen(window_) == sdl::ManagedFullScreen::NoManager) {
      SDL_SetWindowPosition(window_, place.x, place.y);
      SDL_SetWindowSize(window_, place.w, place.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    if (!sdlFull) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, place.w, place.h);
    SDL_SetWindowPosition(window_, place.x, place.y);
  }
  WindowSizeChanged();
}

SDL_Rect SdlBackend::DisplayBounds(int display) {
  SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
  SDL_GetDisplayBounds(display, &bounds);
  return bounds;
}

// A window of whole multiples of the screen, as large as fits the usable desktop (without its
// panels), in its middle; on a desktop smaller than the screen, the screen scaled down to fit.
SDL_Rect SdlBackend::WindowedBounds(int display) {
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = DisplayBounds(display);
  const sdl::Area fit = sdl::FitWindow({usable.x, usable.y, usable.w, usable.h}, kScreenWidth, kScreenHeight);
  return {fit.x, fit.y, fit.w, fit.h};
}

// A window that is not full screen is never larger than the usable desktop: when a window manager takes
// full screen away, the window would otherwise keep the display's size and hide the panel.
void SdlBackend::FitToDesktop() {
  if (!shown_ || IsFullScreen() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) return;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  // Only the size counts: where the player moves the window is the player's business (and the
  // position SDL reports may lag behind a move just made).
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= usable.w && h <= usable.h) return;
  const SDL_Rect place = WindowedBounds(display);
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
  fullScreen_ = false;
  SDL_SetWindowSize(window_, place.w, place.h);
  SDL_SetWindowPosition(window_, place.x, place.y);
}

void SdlBackend::WindowSizeChanged() {
  FitToDesktop();
  ApplyClip();
  BuildCursors();
  if (shown_) Show(true);
}

DisplayMode SdlBackend::CurrentDisplayMode() {
  SDL_DisplayMode mode{};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return {kScreenWidth, kScreenHeight, 32};
  return {mode.w, mode.h, static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8};
}

}  // namespace bastiron::platform::sdl
