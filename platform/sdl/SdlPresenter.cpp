#include "platform/sdl/SdlPresenter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace bastiron::platform::sdl {

Scaling ScalingFromName(const std::string& name) {
  if (name == "whole") return Scaling::Whole;
  if (name == "smooth") return Scaling::Smooth;
  return Scaling::Sharp;
}

SDL_Rect PictureRect(int ow, int oh, int sw, int sh, Scaling scaling) {
  if (ow <= 0 || oh <= 0 || sw <= 0 || sh <= 0) return {0, 0, std::max(ow, 0), std::max(oh, 0)};
  int w = 0, h = 0;
  // Sharp pictures take whole multiples from twice the screen up (2x with bars on a 4K
  // display: every pixel an even square); below that they fill what fits.
  const int whole = std::min(ow / sw, oh / sh);
  if ((scaling == Scaling::Whole && whole >= 1) || (scaling == Scaling::Sharp && whole >= 2)) {
    w = sw * whole;
    h = sh * whole;
  } else if (static_cast<long long>(ow) * sh <= static_cast<long long>(oh) * sw) {
    w = ow;  // the width decides
    h = static_cast<int>((static_cast<long long>(ow) * sh + sw / 2) / sw);
  } else {
    h = oh;
    w = static_cast<int>((static_cast<long long>(oh) * sw + sh / 2) / sh);
  }
  return {(ow - w) / 2, (oh - h) / 2, w, h};
}

namespace {

// The source pixels that make up each window pixel of one axis when the picture is smaller
// than the screen: the stretch of [i * source / picture, (i + 1) * source / picture), each
// source pixel weighed by how much of it lies inside (in 1/256ths of the window pixel).
struct Footprint {
  int first = 0;
  std::vector<int> weights;
};
std::vector<Footprint> Footprints(int from, int to, int pic, int source) {
  std::vector<Footprint> out;
  for (int i = from; i < to; ++i) {
    // In 1/pic-ths of a source pixel: the window pixel covers [i * source, (i + 1) * source).
    const long long a = static_cast<long long>(i) * source, b = a + source;
    Footprint f;
    f.first = static_cast<int>(a / pic);
    int total = 0;
    for (long long s = f.first; s * pic < b && s < source; ++s) {
      const long long lo = std::max(a, s * pic), hi = std::min(b, (s + 1) * pic);
      const int w = static_cast<int>((hi - lo) * 256 / source);
      f.weights.push_back(w);
      total += w;
    }
    if (!f.weights.empty()) f.weights.back() += 256 - total;  // the rounding's remainder
    out.push_back(std::move(f));
  }
  return out;
}

// Below the screen's size every window pixel is the average of the screen pixels under it,
// so thin strokes of letters fade a little instead of dropping out.
void AverageInto(const Surface& src, std::uint32_t* dst, int dstPitchPixels, const SDL_Rect& picture, int x0, int x1,
                 int y0, int y1) {
  const auto columns = Footprints(x0 - picture.x, x1 - picture.x, picture.w, src.Width());
  const auto rows = Footprints(y0 - picture.y, y1 - picture.y, picture.h, src.Height());
  for (int y = y0; y < y1; ++y) {
    const Footprint& row = rows[static_cast<std::size_t>(y - y0)];
    std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * dstPitchPixels;
    for (int x = x0; x < x1; ++x) {
      const Footprint& column = columns[static_cast<std::size_t>(x - x0)];
      std::uint32_t r = 0, g = 0, b = 0;
      for (std::size_t j = 0; j < row.weights.size(); ++j) {
        const std::uint32_t* in = src.Row(row.first + static_cast<int>(j)) + column.first;
        std::uint32_t rr = 0, gg = 0, bb = 0;
        for (std::size_t i = 0; i < column.weights.size(); ++i) {
          const std::uint32_t p = in[i], w = static_cast<std::uint32_t>(column.weights[i]);
          rr += ((p >> 16) & 0xff) * w;
          gg += ((p >> 8) & 0xff) * w;
          bb += (p & 0xff) * w;
        }
        const auto w = static_cast<std::uint32_t>(row.weights[j]);
        r += rr * w;
        g += gg * w;
        b += bb * w;
      }
      constexpr std::uint32_t kHalf = 1u << 15;
      out[x] = 0xff000000u | (((r + kHalf) >> 16) << 16) | (((g + kHalf) >> 16) << 8) | ((b + kHalf) >> 16);
    }
  }
}

}  // namespace

SDL_Rect ScaleInto(const Surface& src, const Rect& area, std::uint32_t* dst, int dstPitchPixels, int dstW, int dstH,
                   const SDL_Rect& picture) {
  const int sw = src.Width(), sh = src.Height();
  if (sw <= 0 || sh <= 0 || picture.w <= 0 || picture.h <= 0) return {0, 0, 0, 0};
  if (picture.w < sw || picture.h < sh) {
    // Every window pixel whose footprint touches the area.
    const auto first = [](long long from, long long pic, long long s) { return static_cast<int>(from * pic / s); };
    const auto past = [](long long to, long long pic, long long s) { return static_cast<int>((to * pic + s - 1) / s); };
    const int x0 = std::max(picture.x + first(std::clamp(area.left, 0, sw), picture.w, sw), 0);
    const int x1 = std::min(picture.x + past(std::clamp(area.right, 0, sw), picture.w, sw), dstW);
    const int y0 = std::max(picture.y + first(std::clamp(area.top, 0, sh), picture.h, sh), 0);
    const int y1 = std::min(picture.y + past(std::clamp(area.bottom, 0, sh), picture.h, sh), dstH);
    if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
    AverageInto(src, dst, dstPitchPixels, picture, x0, x1, y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // The window pixels whose centre falls on a source pixel of [from, to): those from the first
  // at or after from * picture / source, rounded up, to the same for `to`.
  auto first = [](long long from, long long pic, long long s) { return static_cast<int>((from * pic + s - 1) / s); };
  int x0 = picture.x + first(std::clamp(area.left, 0, sw), picture.w, sw);
  int x1 = picture.x + first(std::clamp(area.right, 0, sw), picture.w, sw);
  int y0 = picture.y + first(std::clamp(area.top, 0, sh), picture.h, sh);
  int y1 = picture.y + first(std::clamp(area.bottom, 0, sh), picture.h, sh);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, dstW);
  y1 = std::min(y1, dstH);
  if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
  const int w = x1 - x0;
  if (picture.w == sw && picture.h == sh) {  // one to one: plain row copies
    for (int y = y0; y < y1; ++y)
      std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstPitchPixels + x0, src.Row(y - picture.y) + (x0 - picture.x),
                  static_cast<std::size_t>(w) * 4);
    return {x0, y0, w, y1 - y0};
  }
  // The source column of each window column, then each row: a row that shows the same source
  // row as the one above it is a copy of it.
  std::vector<int> column(static_cast<std::size_t>(w));
  for (int x = x0; x < x1; ++x)
    column[static_cast<std::size_t>(x - x0)] =
        static_cast<int>((static_cast<long long>(x - picture.x) * sw) / picture.w);
  int lastRow = -1;
  for (int y = y0; y < y1; ++y) {
    const int sy = static_cast<int>((static_cast<long long>(y - picture.y) * sh) / picture.h);
    std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * dstPitchPixels + x0;
    if (sy == lastRow) {
      std::memcpy(out, out - dstPitchPixels, static_cast<std::size_t>(w) * 4);
      continue;
    }
    const std::uint32_t* in = src.Row(sy);
    for (int i = 0; i < w; ++i) out[i] = in[column[static_cast<std::size_t>(i)]];
    lastRow = sy;
  }
  return {x0, y0, w, y1 - y0};
}

namespace {

// Refers to the latest screen (the window system keeps it, and changes it only just before
// it presents it again) and keeps the parts of it not yet sent to the display. No copy of
// the screen is made until the window system lets it go.
class ScreenCopy {
 public:
  void Take(const Surface& screen, const std::vector<Rect>& changed) {
    if (!screen_ || screen_->Width() != screen.Width() || screen_->Height() != screen.Height()) all_ = true;
    screen_ = &screen;
    if (!all_) pending_.insert(pending_.end(), changed.begin(), changed.end());
  }
  void Release() {
    if (!screen_ || screen_ == &own_) return;
    own_ = *screen_;
    screen_ = &own_;
  }
  const Surface& Screen() const { return *screen_; }
  bool Empty() const { return !screen_ || screen_->Empty(); }
  // The parts to send: everything when `all` or when the screen was new.
  bool TakeAll(bool all) {
    all = all || all_;
    all_ = false;
    if (all) pending_.clear();
    return all;
  }
  std::vector<Rect> TakePending() { return std::exchange(pending_, {}); }
  void LoseAll() { all_ = true; }

 private:
  const Surface* screen_ = nullptr;
  Surface own_;
  std::vector<Rect> pending_;
  bool all_ = true;
};

// The processor scales the changed parts into the window's own surface.
class SurfacePresenter final : public Presenter {
 public:
  SurfacePresenter(SDL_Window* window, Scaling scaling) : window_(window), scaling_(scaling) {}

  void Update(const Surface& screen, const std::vector<Rect>& changed) override { screen_.Take(screen, changed); }
  void Release() override { screen_.Release(); }

  void Show(bool all) override {
    if (screen_.Empty()) return;
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out) return;
    if (out != last_ || out->w != lastW_ || out->h != lastH_) all = true;  // a new surface: its contents are not ours
    last_ = out;
    lastW_ = out->w;
    lastH_ = out->h;
    const Surface& src = screen_.Screen();
    const SDL_Rect picture = PictureRect(out->w, out->h, src.Width(), src.Height(), scaling_);
    const bool direct = out->format->BytesPerPixel == 4 && (out->format->format == SDL_PIXELFORMAT_RGB888 ||
                                                            out->format->format == SDL_PIXELFORMAT_ARGB8888);
    if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
    if (screen_.TakeAll(all) || !direct) {
      SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
      if (direct) {
        ScaleInto(src, {0, 0, src.Width(), src.Height()}, static_cast<std::uint32_t*>(out->pixels), out->pitch / 4,
                  out->w, out->h, picture);
      } else {
        SDL_Surface* in =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(src.Row(0)), src.Width(), src.Height(), 32,
                                               src.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
        if (in) {
          SDL_Rect to = picture;
          SDL_BlitScaled(in, nullptr, out, &to);
          SDL_FreeSurface(in);
        }
      }
      screen_.TakePending();
      if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
      SDL_UpdateWindowSurface(window_);
      return;
    }
    std::vector<SDL_Rect> sent;
    for (const Rect& r : screen_.TakePending()) {
      const SDL_Rect d =
          ScaleInto(src, r, static_cast<std::uint32_t*>(out->pixels), out->pitch / 4, out->w, out->h, picture);
      if (d.w > 0 && d.h > 0) sent.push_back(d);
    }
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    if (!sent.empty()) SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
  }

  SDL_Rect PictureInWindow() override {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return PictureRect(w, h, kScreenWidth, kScreenHeight, scaling_);
  }
  const char* Name() const override { return "window surface"; }

 private:
  SDL_Window* window_;
  Scaling scaling_;
  ScreenCopy screen_;
  SDL_Surface* last_ = nullptr;
  int lastW_ = 0, lastH_ = 0;
};

// The graphics chip scales a texture that holds the screen.
class RendererPresenter final : public Presenter {
 public:
  RendererPresenter(SDL_Window* window, SDL_Renderer* renderer, Scaling scaling)
      : window_(window), renderer_(renderer), scaling_(scaling) {}
  ~RendererPresenter() override {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  void Update(const Surface& screen, const std::vector<Rect>& changed) override { screen_.Take(screen, changed); }
  void Release() override { screen_.Release(); }

  void Show(bool all) override {
    if (screen_.Empty()) return;
    const Surface& src = screen_.Screen();
    if (!texture_ || texW_ != src.Width() || texH_ != src.Height()) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, src.Width(),
                                   src.Height());
      if (!texture_) return;
      SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
      texW_ = src.Width();
      texH_ = src.Height();
      all = true;
    }
    if (screen_.TakeAll(all)) {
      SDL_UpdateTexture(texture_, nullptr, src.Row(0), src.Width() * 4);
    } else {
      for (const Rect& r : screen_.TakePending()) {
        const SDL_Rect area{r.left, r.top, r.Width(), r.Height()};
        SDL_UpdateTexture(texture_, &area, src.Row(r.top) + r.left, src.Width() * 4);
      }
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const SDL_Rect picture = PictureRect(ow, oh, texW_, texH_, scaling_);
    // Whole multiples stay sharp whatever was chosen; below the screen's size the picture is
    // always filtered, or thin strokes of letters drop out.
    const bool blended = (scaling_ == Scaling::Smooth && picture.w % texW_ != 0) || picture.w < texW_;
    SDL_SetTextureScaleMode(texture_, blended ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
    SDL_RenderPresent(renderer_);
  }

  SDL_Rect PictureInWindow() override {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    const SDL_Rect p = PictureRect(ow, oh, kScreenWidth, kScreenHeight, scaling_);
    if (ow <= 0 || oh <= 0) return p;
    // A high-density display has more output pixels than window units.
    return {p.x * ww / ow, p.y * wh / oh, p.w * ww / ow, p.h * wh / oh};
  }
  void Lost() override {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    screen_.LoseAll();
  }
  const char* Name() const override { return "renderer"; }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Scaling scaling_;
  ScreenCopy screen_;
  SDL_Texture* texture_ = nullptr;
  int texW_ = 0, texH_ = 0;
};

// Whether the machine has a graphics chip a renderer could use (a DRM device).
bool HasGraphicsDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
}

// The name of the OpenGL implementation behind a renderer, "" when it is not OpenGL.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareRasteriser(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) ||
      (info.name && std::strcmp(info.name, "software") == 0))
    return true;
  const std::string gl = GlRendererName(renderer);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (gl.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<Presenter> Presenter::Create(SDL_Window* window, Scaling scaling, std::string& error) {
  const char* asked = std::getenv("BASTIRON_RENDERER");
  const std::string choice = asked ? asked : "";
  if (choice != "software" && (choice == "gpu" || HasGraphicsDevice())) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
      if (choice == "gpu" || !IsSoftwareRasteriser(renderer))
        return std::make_unique<RendererPresenter>(window, renderer, scaling);
      SDL_DestroyRenderer(renderer);
    }
  }
  if (SDL_GetWindowSurface(window)) return std::make_unique<SurfacePresenter>(window, scaling);
  // A desktop with no surface of its own for a window (Wayland): a renderer draws, the
  // graphics chip's or SDL's software one.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = std::string("cannot draw in the game's window: ") + SDL_GetError();
    return nullptr;
  }
  return std::make_unique<RendererPresenter>(window, renderer, scaling);
}

}  // namespace bastiron::platform::sdl
