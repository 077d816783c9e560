/*
 * Maps the program's sounds, music, pictures, cursors and text files to relative paths. Nothing
 * here touches the disk: a caller joins the result with a base folder, as the tally does through
 * DataPath. The small helpers put the folder in front and the number into the name, and
 * ShippedFiles calls the same functions, so its list follows when a name changes. FromText works
 * the other way and turns written text into a path. No state is kept, so the calls may come in any
 * order.
 */
#include "core/DataFiles.h"

namespace bastiron::datafiles {

namespace {
Path Sound(const Path& relative) { return SoundFolder() / relative; }
Path Picture(const Path& relative) { return GraphicsFolder() / relative; }
// "explode" and 3 make "explode3.wav": a numbered family's file name.
std::string Numbered(const char* prefix, int number, const char* extension) {
  // The number is not padded, so 10 gives "explode10.wav" and 3 gives "explode3.wav".
  return prefix + std::to_string(number) + extension;
}
}  // namespace

// The paths below are built on these four folder functions, so renaming a folder here moves every
// path that starts from it.
Path SoundFolder() { return "sound"; }
Path MusicFolder() { return "music"; }
Path GraphicsFolder() { return "graphics"; }
Path MiscFolder() { return "misc"; }

Path Explosion(int number) { return Sound(Path("explode") / Numbered("explode", number, ".wav")); }
Path AircraftDownExplosion() { return Sound(Path("explode") / "explodespecial.wav"); }
Path StructureExplosion() { return Sound(Path("explode") / "explodestructure.wav"); }
Path Shot(int number) { return Sound(Path("firing") / Numbered("shoot", number, ".wav")); }
Path EmptyLauncher(int number) { return Sound(Path("firing") / Numbered("empty", number, ".wav")); }
Path FastShot() { return Sound(Path("firing") / "speed.wav"); }
// Some folder and file names here carry capitals, such as "Bomber" and "RSliderC.wav". Keep the
// case as it is on disk, since a case-sensitive file system tells the spellings apart.
Path BomberFires() { return Sound(Path("Bomber") / "jetdrop.wav"); }
Path BomberBombs() { return Sound(Path("Bomber") / "bombdrop.wav"); }
Path BomberSiren() { return Sound(Path("Bomber") / "siren.wav"); }
Path CrateAppears() { return Sound(Path("other") / "bonus.wav"); }
Path TallyPanelOpens() { return Sound(Path("other") / "rslidero.wav"); }
Path TallyPanelCloses() { return Sound(Path("other") / "RSliderC.wav"); }
Path TallyFigures() { return Sound(Path("other") / "score.wav"); }
Path TallyItemCounted() { return Sound(Path("other") / "over.wav"); }
Path BonusCity() { return Sound(Path("other") / "city.wav"); }
Path BriefingPanelOpens() { return Sound(Path("other") / "Lslidero.wav"); }
Path BriefingPanelCloses() { return Sound(Path("other") / "Lsliderc.wav"); }
Path BriefingLetter() { return Sound(Path("other") / "letters.wav"); }
Path DialogOpens() { return Sound("open.wav"); }
Path MenuOpens() { return Sound("popup.wav"); }
Path PanelDown() { return Sound("restoredown.wav"); }
Path PanelUp() { return Sound("restoreup.wav"); }
Path RedAlert() { return Sound("warning.wav"); }
Path Establishing() { return Sound("establish.wav"); }
Path GoingOffline() { return Sound("offline.wav"); }
Path SoundSwitchedOff() { return Sound("sndopen.wav"); }
Path SoundSwitchedOn() { return Sound("sndclose.wav"); }

Path TitleTrack(int number) { return MusicFolder() / Numbered("", number, ".wav"); }
Path MissionTrack(int mission) { return MusicFolder() / Numbered("m", mission, ".wav"); }
Path VictoryTrack() { return MusicFolder() / "victory.wav"; }
Path DefeatTrack() { return MusicFolder() / "defeat.wav"; }
Path ClosingTrack() { return MusicFolder() / "closing.wav"; }

// City numbers start at 1 in the shipped list, which is why the tally adds 1 to a city's own
// picture index before it calls this.
Path CityPicture(int number) { return Picture(Path("cities") / Numbered("city", number, ".gif")); }
Path MissionPicture(int mission) { return Picture(Path("missions") / Numbered("", mission, ".jpg")); }
Path SpaceMissionPicture() { return Picture(Path("missions") / "space.jpg"); }
Path Backdrop(int mission) { return Picture(Path("backgrounds") / Numbered("", mission, ".jpg")); }
Path MissileIcon() { return Picture(Path("missile") / "missile.gif"); }
Path InstantWeaponPicture() { return Picture(Path("special") / "instant.gif"); }
Path DoubleWeaponPicture() { return Picture(Path("special") / "2split.gif"); }
Path TripleWeaponPicture() { return Picture(Path("special") / "3split.gif"); }
Path StatusPanelPicture() { return Picture(Path("desktop") / "bottom.jpg"); }
Path DefeatPanelPicture() { return Picture(Path("desktop") / "bottomblue.jpg"); }
Path StrangerPicture() { return MiscFolder() / "stranger.gif"; }
// This and MascotAngry return a stem, not a file that can be opened. AnimationFrame completes it.
Path MascotCalm() { return MiscFolder() / "atovel"; }
Path MascotAngry() { return MiscFolder() / "tovel3d"; }
Path AnimationFrame(const Path& stem, int frame) {
  Path file = stem;
  // += extends the last name without a separator, whereas /= would make the frame a file inside a
  // folder named after the stem.
  file += Numbered("", frame, ".gif");
  return file;
}

Path DefaultCursor() { return Picture(Path("cursor") / "default.cur"); }
Path NormalCursor() { return Picture(Path("cursor") / "normal.ani"); }
Path AttackCursor() { return Picture(Path("cursor") / "attack.ani"); }
Path Attack2Cursor() { return Picture(Path("cursor") / "attack2.ani"); }
// Swaps one of the three classic crosshairs for the file of the same name in the "outlined"
// folder: "graphics/cursor/attack.ani" becomes "graphics/cursor/outlined/attack.ani". The whole
// relative path must match, so a path already joined to a base folder is not recognised.
Path OutlinedCursor(const Path& crosshair) {
  for (const Path& classic : {NormalCursor(), AttackCursor(), Attack2Cursor()})
    if (crosshair == classic) return Picture(Path("cursor") / "outlined" / classic.filename());
  // Any other cursor, DefaultCursor included, comes back unchanged.
  return crosshair;
}

Path ConfigFile() { return MiscFolder() / "config.txt"; }
Path SettingsFile() { return MiscFolder() / "settings.txt"; }
Path LookFile() { return MiscFolder() / "look.txt"; }

// Reads a path written with either kind of slash and joins its parts one by one, so the result
// does not depend on the platform's own separator. "\misc\config.txt" gives the relative path
// misc/config.txt. Empty text gives an empty path.
Path FromText(const std::string& text) {
  // Only a leading forward slash makes the path absolute. A leading backslash merely ends an empty
  // part and is dropped.
  Path path = !text.empty() && text[0] == '/' ? Path("/") : Path();
  std::string part;
  for (char c : text) {
    if (c == '\\' || c == '/') {
      // A drive ("c:") stands at the root: on Windows "c:" joined with "windows" would name a
      // folder relative to that drive's current one.
      const bool drive = path.empty() && part.size() == 2 && part[1] == ':';
      // With "c:\windows", the first backslash finds part "c:" and an empty path, so the path
      // becomes "c:/" and "windows" is joined to it later. Assigning loses nothing, because a
      // drive is recognised only while the path is still empty.
      if (drive)
        path = Path(part + "/");
      else if (!part.empty())
        path /= part;
      // Cleared even when nothing was joined. Empty parts are skipped, so doubled separators count
      // as one.
      part.clear();
    } else {
      part += c;
    }
  }
  // The last part has no separator after it and is joined here. Text that ends in a separator
  // leaves nothing to add.
  if (!part.empty()) path /= part;
  return path;
}

// Lists fixed names first, then the numbered families. The list is kept by hand: a new path
// function is not included until it is added here. SettingsFile and LookFile are absent, while
// ConfigFile is present.
std::vector<Path> ShippedFiles() {
  std::vector<Path> files = {AircraftDownExplosion(),
                             StructureExplosion(),
                             FastShot(),
                             BomberFires(),
                             BomberBombs(),
                             BomberSiren(),
                             CrateAppears(),
                             TallyPanelOpens(),
                             TallyPanelCloses(),
                             TallyFigures(),
                             TallyItemCounted(),
                             BonusCity(),
                             BriefingPanelOpens(),
                             BriefingPanelCloses(),
                             BriefingLetter(),
                             DialogOpens(),
                             MenuOpens(),
                             PanelDown(),
                             PanelUp(),
                             RedAlert(),
                             Establishing(),
                             GoingOffline(),
                             SoundSwitchedOff(),
                             SoundSwitchedOn(),
                             VictoryTrack(),
                             DefeatTrack(),
                             ClosingTrack(),
                             SpaceMissionPicture(),
                             MissileIcon(),
                             InstantWeaponPicture(),
                             DoubleWeaponPicture(),
                             TripleWeaponPicture(),
                             StatusPanelPicture(),
                             DefeatPanelPicture(),
                             StrangerPicture(),
                             DefaultCursor(),
                             NormalCursor(),
                             AttackCursor(),
                             Attack2Cursor(),
                             OutlinedCursor(NormalCursor()),
                             OutlinedCursor(AttackCursor()),
                             OutlinedCursor(Attack2Cursor()),
                             ConfigFile()};
  for (int n = 1; n <= kExplosionSounds; ++n) files.push_back(Explosion(n));
  // One count serves both families, so every "shoot" number needs an "empty" file with the same
  // number.
  for (int n = 1; n <= kShotSounds; ++n) {
    files.push_back(Shot(n));
    files.push_back(EmptyLauncher(n));
  }
  for (int n = 1; n <= kTitleTracks; ++n) files.push_back(TitleTrack(n));
  // Music and backdrops share the mission count. The mission pictures have a count of their own
  // below, so raising one does not extend the other.
  for (int n = 1; n <= kMissions; ++n) {
    files.push_back(MissionTrack(n));
    files.push_back(Backdrop(n));
  }
  for (int n = 1; n <= kCityPictures; ++n) files.push_back(CityPicture(n));
  for (int n = 1; n <= kMissionPictures; ++n) files.push_back(MissionPicture(n));
  // Animation frames count from 0, unlike the families above, which count from 1. The last calm
  // frame is therefore kMascotCalmFrames - 1.
  for (int n = 0; n < kMascotCalmFrames; ++n) files.push_back(AnimationFrame(MascotCalm(), n));
  for (int n = 0; n < kMascotAngryFrames; ++n) files.push_back(AnimationFrame(MascotAngry(), n));
  return files;
}

}  // namespace bastiron::datafiles
