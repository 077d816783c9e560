// The art generator: draws every picture of the game and writes the data folders and the
// built-in pictures. Same pictures, byte for byte, on every run.
//   bastiron_artgen <data folder> <built-in folder>
//   bastiron_artgen --contact-sheet <manifest> <out.png> [name filter [zoom]]
//   bastiron_artgen --zoom <picture> <out.png> <x> <y> <w> <h> <zoom>   (a close-up for review)
//   bastiron_artgen --preview <data folder> <built-in folder> <level> <trail RRGGBB> <out.png>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "assets/art/Art.h"
#include "assets/art/ContactSheet.h"

using namespace bastiron::art;

namespace {

int Generate(const std::string& dataDir, const std::string& builtinDir) {
  const auto start = std::chrono::steady_clock::now();
  // Heaviest groups first, so the two workers finish together.
  const std::vector<std::function<void(Outputs&)>> groups = {
      MakeBackgrounds,    MakeMissionPictures, MakeExplosionSprites, MakePanels, MakeAircraft, MakeCities, MakeCrates,
      MakeMissileSprites, MakeSites,           MakeAboutPictures,    MakeCursors};
  std::vector<Outputs> outputs;
  for (size_t i = 0; i < groups.size(); ++i) outputs.emplace_back(dataDir, builtinDir);
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto worker = [&] {
    for (size_t i; (i = next++) < groups.size();) {
      try {
        groups[i](outputs[i]);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "art generator: %s\n", e.what());
        failed = true;
      }
    }
  };
  std::vector<std::thread> threads;
  unsigned n = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  if (failed) return 1;
  std::ofstream manifest(builtinDir + "/manifest.txt");
  size_t files = 0;
  for (const auto& o : outputs)
    for (const auto& p : o.Written()) manifest << p << "\n", ++files;
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("art generator: %zu files in %.1f s\n", files, secs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--contact-sheet")
    return WriteContactSheet(argv[2], argv[3], argc >= 5 ? argv[4] : "", argc >= 6 ? std::atoi(argv[5]) : 0) ? 0 : 1;
  if (argc == 9 && std::string(argv[1]) == "--zoom")
    return WriteCloseUp(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                        std::atoi(argv[7]), std::atoi(argv[8]))
               ? 0
               : 1;
  if (argc == 7 && std::string(argv[1]) == "--preview")
    return WriteLevelPreview(argv[2], argv[3], std::atoi(argv[4]),
                             static_cast<std::uint32_t>(std::strtoul(argv[5], nullptr, 16)), argv[6])
               ? 0
               : 1;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <data folder> <built-in folder>\n", argv[0]);
    return 2;
  }
  return Generate(argv[1], argv[2]);
}
