#pragma once
// The art generator's picture groups and where their files go.
#include <cstdint>
#include <string>
#include <vector>

#include "assets/art/Canvas.h"

namespace bastiron::art {

// Where the generated files are written. Built-in pictures become PNG files (or raw bytes) in the
// built-in folder, which the build compiles into the program; data files go into the data
// folders beside the game. Every file written is listed in a manifest for the contact sheet.
class Outputs {
 public:
  Outputs(std::string dataDir, std::string builtinDir) : data_(std::move(dataDir)), builtin_(std::move(builtinDir)) {}

  void Builtin(const std::string& name, const Canvas& picture);      // name.png, opaque RGB
  void BuiltinRgba(const std::string& name, const Canvas& picture);  // name.png with alpha
  void BuiltinBytes(const std::string& file, const std::vector<std::uint8_t>& bytes);
  void Jpeg(const std::string& relPath, const Canvas& picture, int quality = 92);
  void Gif(const std::string& relPath, const Canvas& picture, bool transparent = false, Rgb key = {});
  void DataBytes(const std::string& relPath, const std::vector<std::uint8_t>& bytes);

  // Every file written, in order.
  const std::vector<std::string>& Written() const { return written_; }

 private:
  void Record(const std::string& path) { written_.push_back(path); }
  std::string data_, builtin_;
  std::vector<std::string> written_;
};

// The ground band along the bottom of the play field (y 464 to 504): the terrain that cities and
// launcher sites stand on. Rows from 472 down are the same in every level, so that the city
// pictures, drawn opaque, fit into every background.
Rgb GroundColor(int fieldY);

// One function per group of pictures.
void MakeMissileSprites(Outputs& out);    // Sprite0, Sprite2, Target
void MakeExplosionSprites(Outputs& out);  // Sprite3, 4, 5, 11, 12, 13, 14, 15
void MakeCrates(Outputs& out);            // Sprite6 (and the new look's Sprite6Look), the weapon pictures
void MakeCities(Outputs& out);            // Sprite8 and the city pictures
void MakeAircraft(Outputs& out);          // BomberS0 .. BomberS25 and the new look's BomberLook0 .. 25
void MakeSites(Outputs& out);             // launcher sites and the missile icon
void MakeBackgrounds(Outputs& out);       // the 21 level backgrounds
void MakeMissionPictures(Outputs& out);   // briefing pictures
void MakePanels(Outputs& out);            // main window pictures, status panel, splash, icon
void MakeAboutPictures(Outputs& out);     // the About dialog's pictures
void MakeCursors(Outputs& out);           // cursor files and the main window's pointer

// Draws a city skyline picture (33 by 33, opaque) for city number `index` (0 to 23).
Canvas DrawCity(int index);

// Draws aircraft `type` seen from the side flying right, nose tip at (w, cy), in pixels of its
// picture (scale the context to draw it larger).
void DrawAircraftSide(cairo_t* cr, int type, double w, double cy);
// Picture size of aircraft `type` (width, and the visible height: half the picture's height).
int AircraftWidth(int type);
int AircraftHeight(int type);

// Draws the player's missile (nose at the origin pointing along -y, length and width in pixels).
void DrawMissileBody(cairo_t* cr, double length, double width, Rgb body, Rgb fins);

}  // namespace bastiron::art
