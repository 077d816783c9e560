#pragma once
// Every file and folder the game reads from its data folders, by what it is in the game.
// Each name is a path relative to the data folder (or, for the player's own files, to the
// player's folder), built with std::filesystem; the window system joins it to the folder and
// finds each part on disk whatever its case. The numbered families take the number that ends
// the file's name; their ranges are the constants beside them.
#include <filesystem>
#include <string>
#include <vector>

namespace bastiron::datafiles {

using Path = std::filesystem::path;

// ---- folders
Path SoundFolder();
Path MusicFolder();
Path GraphicsFolder();
Path MiscFolder();

// ---- sound effects (under SoundFolder())
constexpr int kExplosionSounds = 4;  // Explosion(1..4): one picked at random per explosion
Path Explosion(int number);          // an explosion starts
Path AircraftDownExplosion();        // an aircraft is shot down
Path StructureExplosion();           // a city or a launcher is hit
constexpr int kShotSounds = 2;       // Shot(1..2) and EmptyLauncher(1..2)
Path Shot(int number);               // a player missile leaves its launcher
Path EmptyLauncher(int number);      // the launcher asked to fire has no missiles left
Path FastShot();                     // a missile of the instant weapon leaves
Path BomberFires();                  // an aircraft fires a missile
Path BomberBombs();                  // an aircraft drops a bomb
Path BomberSiren();                  // an aircraft is announced
Path CrateAppears();                 // a crate falls
Path TallyPanelOpens();              // the tally's panel slides in
Path TallyPanelCloses();             // and out again
Path TallyFigures();                 // the tally's figures come up
Path TallyItemCounted();             // a remaining city or missile is counted
Path BonusCity();                    // the score has earned a city
Path BriefingPanelOpens();           // the briefing's panel slides in
Path BriefingPanelCloses();          // and out again
Path BriefingLetter();               // a letter of the briefing is typed
Path DialogOpens();                  // a dialog or the board opens
Path MenuOpens();                    // a menu drops down
Path PanelDown();                    // the status panel comes down (a level starts)
Path PanelUp();                      // the status panel goes up (a level ends)
Path RedAlert();                     // the countdown of the missions from the fourth on
Path Establishing();                 // the game starts up
Path GoingOffline();                 // the game ends
Path SoundSwitchedOff();             // the Sound command turns the effects off (never heard)
Path SoundSwitchedOn();              // the Sound command turns them on

// ---- music (under MusicFolder())
constexpr int kTitleTracks = 4;  // TitleTrack(1..4): played while no game is under way
Path TitleTrack(int number);
constexpr int kMissions = 21;  // MissionTrack(1..21) and Backdrop(1..21)
Path MissionTrack(int mission);
Path VictoryTrack();  // a level won
Path DefeatTrack();   // a level lost
Path ClosingTrack();  // the game's end

// ---- pictures (under GraphicsFolder() and MiscFolder())
constexpr int kCityPictures = 24;  // CityPicture(1..24): a city's picture, by its frame
Path CityPicture(int number);
constexpr int kMissionPictures = 10;  // MissionPicture(1..10): the briefing's picture of missions 1 to 10
Path MissionPicture(int mission);
Path SpaceMissionPicture();  // the briefing's picture of the missions after the tenth
Path Backdrop(int mission);  // the play field's sky of a mission
Path MissileIcon();          // a missile of the launchers' and the panel's counts
Path InstantWeaponPicture();
Path DoubleWeaponPicture();
Path TripleWeaponPicture();
Path StatusPanelPicture();  // the status panel at the bottom of the screen
Path DefeatPanelPicture();  // the status panel after a level lost
Path StrangerPicture();     // the About dialog's stranger
// The About dialog's mascot: AnimationFrame(stem, n) names frame n of an animation.
constexpr int kMascotCalmFrames = 2;
constexpr int kMascotAngryFrames = 4;
Path MascotCalm();
Path MascotAngry();
Path AnimationFrame(const Path& stem, int frame);

// ---- cursors (under GraphicsFolder())
Path DefaultCursor();  // the arrow away from play
Path NormalCursor();   // the crosshair of the first missions
Path AttackCursor();   // missions 4 to 9
Path Attack2Cursor();  // missions 10 on
// The new look's crosshair in place of one of the three above (drawn bolder, outlined in
// black); any other cursor is returned as it is.
Path OutlinedCursor(const Path& crosshair);

// ---- the player's files (under MiscFolder(); the game ships a first config file)
Path ConfigFile();    // the keys, the board's callsigns and scores
Path SettingsFile();  // the new game dialog's last choices
Path LookFile();      // the look the player chose (classic, colour-blind friendly)

// A path the game was given as text, its parts separated by backslashes or slashes (the
// player's own arrow cursor, as the desktop names it): relative unless it starts with a slash.
Path FromText(const std::string& text);

// Every file the data folders ship: each entry above, each numbered family over its range.
std::vector<Path> ShippedFiles();

}  // namespace bastiron::datafiles
