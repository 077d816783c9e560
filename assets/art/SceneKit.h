#pragma once
// Building blocks of the painted scenes (level backgrounds, briefing pictures, panels): skies,
// stars, clouds, planets, mountains, mushroom clouds and the like. All work on opaque canvases.
#include <vector>

#include "assets/art/Canvas.h"

namespace bastiron::art {

struct GradientStop {
  double at;  // 0 top .. 1 bottom of the span
  Rgb colour;
};

// Vertical sky gradient from y0 to y1 (rows outside get the end colours), with a trace of noise
// so that compression does not band it.
void SkyGradient(Canvas& c, const std::vector<GradientStop>& stops, int y0, int y1, std::uint32_t seed);

// Stars: `count` points down to maxY, brighter ones with a small glow.
void Stars(Canvas& c, std::uint32_t seed, int count, int maxY, double brightness = 1.0, Rgb tint = {1, 1, 1});

// Soft noise clouds between y0 and y1: `coverage` 0..1, `lit` colour on top, `shade` underneath.
struct CloudLayer {
  int y0 = 0, y1 = 200;
  double coverage = 0.4, alpha = 0.8, scale = 160, stretch = 3.0;
  Rgb lit = {0.5, 0.5, 0.6}, shade = {0.15, 0.15, 0.2};
  std::uint32_t seed = 1;
  double swirl = 0;  // strange weather: the clouds twist
};
void Clouds(Canvas& c, const CloudLayer& layer);

// A lit sphere: day side colour bands, night side dark, optional ring.
struct Planet {
  double cx = 0, cy = 0, r = 50;
  Rgb day = {0.8, 0.7, 0.5}, band = {0.6, 0.45, 0.3}, night = {0.02, 0.02, 0.04};
  double lightX = -0.6, lightY = -0.5;  // direction the light falls in (from the lit side to the dark)
  double bands = 6;                     // stripes across (gas giant); 0 for a rocky body
  double ringTilt = 0;                  // 0: no ring
  Rgb ring = {0.8, 0.75, 0.6};
  double atmosphere = 0.3;
  std::uint32_t seed = 7;
  double terminator = 0;  // 0 soft day-night edge; up to 1 sharp (an airless body in hard light)
};
void DrawPlanet(Canvas& c, const Planet& p);

// Mountain silhouette along the horizon: a ridge around baseY - height, filled down to baseY.
void Mountains(Canvas& c, std::uint32_t seed, int baseY, double height, double roughness, Rgb colour, Rgb rim,
               double rimAlpha = 0.6);

// The ground band of a level (rows 464 to 504 of the play field), shared by every background:
// terrain rim, a road with lights between the city and launcher places, and the plain rows the
// opaque city pictures fit into.
void GroundBand(Canvas& c, std::uint32_t seed, Rgb rimTint);

// A mushroom cloud at (cx, baseY) of the given height, glowing at its foot.
void MushroomCloud(Canvas& c, double cx, double baseY, double height, double glow, std::uint32_t seed);

// A jagged lightning bolt from (x, y) downwards.
void Lightning(Canvas& c, double x, double y, double length, std::uint32_t seed, Rgb colour);

// Aurora curtains across the upper sky.
void Aurora(Canvas& c, int y0, int y1, Rgb a, Rgb b, double strength, std::uint32_t seed);

// An additive glow by pixel (for suns, flashes, galaxy cores), centre colour times strength.
void AddGlow(Canvas& c, double cx, double cy, double radius, Rgb colour, double strength, double falloff = 2.0);

// Fills the region below y with a darkening veil (so text written over a picture stays readable).
void Veil(Canvas& c, int y0, int y1, Rgb colour, double maxAlpha);

// Draws a missile trail line from (x0, y0) to (x1, y1) with a red head, as the game shows them.
void TrailLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb colour, double width = 1.2);

}  // namespace bastiron::art
