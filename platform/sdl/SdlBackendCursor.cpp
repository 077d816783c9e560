// The SDL2 back end's cursor: where the pointer is on the screen, moving and clipping it (a
// game controller's aim too), the window's own caption and border for dragging, and the game's
// animated cursors built at the window's scale.
#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlBackendImpl.h"
#include "platform/sdl/SdlX11Window.h"

namespace bastiron::platform::sdl {

// ---------------------------------------------------------------- cursor

void SdlBackend::WindowMouse(int& wx, int& wy) const {
  SDL_PumpEvents();  // brings in the latest motion; the events stay queued for PollInput
  if (SDL_GetMouseFocus() == window_) {
    // SDL keeps this position inside the window's mouse rectangle, as a clipped cursor is.
    SDL_GetMouseState(&wx, &wy);
    return;
  }
  int gx = 0, gy = 0, winX = 0, winY = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(window_, &winX, &winY);
  wx = gx - winX;
  wy = gy - winY;
}

// A held stick or d-pad moves the cursor as the mouse would, kept inside the same clip.
void SdlBackend::MovePadAim() {
  int dx = 0, dy = 0;
  if (!pads_ || !pads_->Aim(SDL_GetTicks(), dx, dy) || (dx == 0 && dy == 0)) return;
  int x = 0, y = 0;
  GetCursorPos(x, y);
  SetCursorPos(x + dx, y + dy);
}

void SdlBackend::GetCursorPos(int& x, int& y) {
  int wx = 0, wy = 0;
  WindowMouse(wx, wy);
  WindowToScreen(wx, wy, x, y);
}

void SdlBackend::SetCursorPos(int x, int y) {
  if (clip_) {  // the cursor cannot be put outside its clip rectangle
    x = std::clamp(x, clip_->left, std::max(clip_->left, clip_->right - 1));
    y = std::clamp(y, clip_->top, std::max(clip_->top, clip_->bottom - 1));
  }
  x = std::clamp(x, 0, screenW_ - 1);
  y = std::clamp(y, 0, screenH_ - 1);
  const Placement p = WindowPlacement();
  // SDL does not move a pointer held by a window's mouse rectangle: lift it for the move.
  if (clip_) SDL_SetWindowMouseRect(window_, nullptr);
  SDL_WarpMouseInWindow(window_, static_cast<int>(std::floor(p.offX + (x + 0.5) * p.scale)),
                        static_cast<int>(std::floor(p.offY + (y + 0.5) * p.scale)));
  if (clip_) ApplyClip();
}

void SdlBackend::ClipCursor(const std::optional<Rect>& rect) {
  std::optional<Rect> clip = rect;
  if (clip && clip->left <= 0 && clip->top <= 0 && clip->right >= screenW_ && clip->bottom >= screenH_)
    clip.reset();  // the whole screen: the cursor is free (and may leave a window)
  // The briefing and the sequences pin the cursor on every pass of their loops: the same
  // rectangle again, with the cursor inside it, leaves the window system alone. The position
  // is the last one SDL saw in the window, so the check asks the display server nothing.
  if (clip == clip_) {
    if (!clip_) return;
    int wx = 0, wy = 0, x = -1, y = -1;
    if (SDL_GetMouseFocus() == window_) {
      SDL_GetMouseState(&wx, &wy);
      WindowToScreen(wx, wy, x, y);
    }
    if (x >= clip_->left && x < std::max(clip_->left + 1, clip_->right) && y >= clip_->top &&
        y < std::max(clip_->top + 1, clip_->bottom))
      return;
  }
  clip_ = clip;
  if (clip_) {
    // As on the desktop, a cursor outside the new rectangle moves to its nearest point inside.
    SDL_SetWindowMouseRect(window_, nullptr);
    int x = 0, y = 0;
    GetCursorPos(x, y);
    const int cx = std::clamp(x, clip_->left, std::max(clip_->left, clip_->right - 1));
    const int cy = std::clamp(y, clip_->top, std::max(clip_->top, clip_->bottom - 1));
    if (cx != x || cy != y) SetCursorPos(cx, cy);
  }
  ApplyClip();
}

// The window points whose screen pixel lies inside the clip rectangle (right and bottom exclusive).
sdl::Area SdlBackend::ClipArea() const {
  const Placement p = WindowPlacement();
  auto edge = [](double off, int screen, double scale) {
    return static_cast<int>(std::ceil(off + screen * scale - 0.5 - 1e-9));
  };
  sdl::Area area;
  area.x = edge(p.offX, clip_->left, p.scale);
  area.y = edge(p.offY, clip_->top, p.scale);
  area.w = std::max(1, edge(p.offX, clip_->right, p.scale) - area.x);
  area.h = std::max(1, edge(p.offY, clip_->bottom, p.scale) - area.y);
  return area;
}

void SdlBackend::ApplyClip() {
  if (!clip_) {
    SDL_SetWindowMouseRect(window_, nullptr);
    return;
  }
  const sdl::Area area = ClipArea();
  const SDL_Rect rect{area.x, area.y, area.w, area.h};
  SDL_SetWindowMouseRect(window_, &rect);
}

// SDL holds a clipped pointer with barriers at the rectangle's edges, which a move that starts
// in a corner, on two barriers at once, passes. So the pointer is also checked where it really
// is as it moves or leaves the window, and put back on the nearest point inside: it never rests
// outside the firing range, where a click would take the focus away from the game.
void SdlBackend::HoldPointer() {
  if (!clip_ || !HasFocus()) return;
  int wx = 0, wy = 0;
  if (!sdl::X11PointerInWindow(window_, wx, wy)) return;  // elsewhere the desktop confines it itself
  int hx = wx, hy = wy;
  sdl::HoldInside(ClipArea(), hx, hy);
  if (hx == wx && hy == wy) return;
  SDL_SetWindowMouseRect(window_, nullptr);  // SDL does not move a pointer held by its rectangle
  SDL_WarpMouseInWindow(window_, hx, hy);
  ApplyClip();
}

// The window has no frame from the desktop: the game's drawn caption moves it and a thin
// border resizes it, as a title bar and frame would. Full screen, it is all the game's.
SDL_HitTestResult SdlBackend::HitTest(SDL_Window* window, const SDL_Point* point, void* self) {
  auto& backend = *static_cast<SdlBackend*>(self);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  const Placement p = backend.WindowPlacement();
  sdl::ScreenPlacement inWindow;
  inWindow.picture = {static_cast<int>(p.offX), static_cast<int>(p.offY), static_cast<int>(backend.screenW_ * p.scale),
                      static_cast<int>(backend.screenH_ * p.scale)};
  inWindow.scale = p.scale;
  const sdl::WindowHit hit = sdl::HitAt(inWindow, ww, wh, point->x, point->y, Form::kCaptionBarHeight);
  // Asked on every move of the pointer: the window's state is looked up only on the caption and border.
  if (hit == sdl::WindowHit::Normal || (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) || backend.IsFullScreen())
    return SDL_HITTEST_NORMAL;
  switch (hit) {
    case sdl::WindowHit::Drag: return SDL_HITTEST_DRAGGABLE;
    case sdl::WindowHit::ResizeTopLeft: return SDL_HITTEST_RESIZE_TOPLEFT;
    case sdl::WindowHit::ResizeTop: return SDL_HITTEST_RESIZE_TOP;
    case sdl::WindowHit::ResizeTopRight: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case sdl::WindowHit::ResizeRight: return SDL_HITTEST_RESIZE_RIGHT;
    case sdl::WindowHit::ResizeBottomRight: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    case sdl::WindowHit::ResizeBottom: return SDL_HITTEST_RESIZE_BOTTOM;
    case sdl::WindowHit::ResizeBottomLeft: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case sdl::WindowHit::ResizeLeft: return SDL_HITTEST_RESIZE_LEFT;
    case sdl::WindowHit::Normal: break;
  }
  return SDL_HITTEST_NORMAL;
}

void SdlBackend::FreeCursors() {
  if (!cursors_.empty()) SDL_SetCursor(SDL_GetDefaultCursor());
  for (SDL_Cursor* c : cursors_)
    if (c) SDL_FreeCursor(c);
  cursors_.clear();
}

void SdlBackend::SetCursor(const CursorAnimation* cursor) {
  if (cursor && !cursor->frames.empty()) {
    cursor_ = *cursor;
    if (cursor_->sequence.empty())
      for (std::size_t i = 0; i < cursor_->frames.size(); ++i) cursor_->sequence.push_back(static_cast<int>(i));
  } else {
    cursor_.reset();
  }
  cursorScale_ = 0;
  BuildCursors();
}

// Makes one colour cursor per frame, enlarged by the whole part of the screen's scale so the
// pointer keeps its size against the picture. Cursors belong to this window only.
void SdlBackend::BuildCursors() {
  if (!cursor_) {
    FreeCursors();
    cursorScale_ = 0;
    return;
  }
  const int scale = std::max(1, static_cast<int>(std::lround(WindowPlacement().scale)));
  if (scale == cursorScale_ && !cursors_.empty()) return;
  std::vector<SDL_Cursor*> built;
  for (const CursorFrame& frame : cursor_->frames) {
    SDL_Cursor* made = nullptr;
    if (frame.width > 0 && frame.height > 0 &&
        frame.argb.size() >= static_cast<std::size_t>(frame.width) * frame.height) {
      const int w = frame.width * scale, h = frame.height * scale;
      std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          pixels[static_cast<std::size_t>(y) * w + x] =
              frame.argb[static_cast<std::size_t>(y / scale) * frame.width + x / scale];
      SDL_Surface* surface =
          SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
      if (surface) {
        made = SDL_CreateColorCursor(surface, std::clamp(frame.hotX * scale + scale / 2, 0, w - 1),
                                     std::clamp(frame.hotY * scale + scale / 2, 0, h - 1));
        SDL_FreeSurface(surface);
      }
    }
    built.push_back(made);
  }
  FreeCursors();
  cursors_ = std::move(built);
  cursorScale_ = scale;
  cursorStep_ = 0;
  cursorStepDue_ = SDL_GetTicks() + std::max(10, cursor_->delaysMs.empty() ? 100 : cursor_->delaysMs[0]);
  const int first = cursor_->sequence[0];
  if (first >= 0 && static_cast<std::size_t>(first) < cursors_.size() && cursors_[first]) {
    SDL_SetCursor(cursors_[first]);
  } else {
    SDL_SetCursor(SDL_GetDefaultCursor());
  }
}

std::uint32_t SdlBackend::MsToNextCursorStep() const {
  if (!cursor_ || cursor_->sequence.size() < 2 || cursors_.empty()) return 0xFFFFFFFFu;
  const std::uint32_t now = SDL_GetTicks();
  return TickReached(now, cursorStepDue_) ? 1 : cursorStepDue_ - now;
}

void SdlBackend::AnimateCursor() {
  if (!cursor_ || cursor_->sequence.size() < 2 || cursors_.empty()) return;
  const std::uint32_t now = SDL_GetTicks();
  if (!TickReached(now, cursorStepDue_)) return;
  const auto& seq = cursor_->sequence;
  const auto& delays = cursor_->delaysMs;
  auto delayOf = [&](std::size_t step) {
    const int d = step < delays.size() ? delays[step] : (delays.empty() ? 100 : delays.back());
    return static_cast<std::uint32_t>(std::max(10, d));
  };
  // Catch up on steps missed while the game was busy, without showing each one.
  for (int guard = 0; TickReached(now, cursorStepDue_) && guard < 1000; ++guard) {
    cursorStep_ = (cursorStep_ + 1) % seq.size();
    cursorStepDue_ += delayOf(cursorStep_);
  }
  if (TickReached(now, cursorStepDue_)) cursorStepDue_ = now + delayOf(cursorStep_);
  const int frame = seq[cursorStep_];
  if (frame >= 0 && static_cast<std::size_t>(frame) < cursors_.size() && cursors_[frame])
    SDL_SetCursor(cursors_[frame]);
}

}  // namespace bastiron::platform::sdl
