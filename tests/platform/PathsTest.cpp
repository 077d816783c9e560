// Paths are UTF-8 text everywhere in the game: a folder named in any script works for reading,
// saving, locking and finding data, also where the system's own narrow code page is another
// (Windows).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/FolderLock.h"
#include "platform/Media.h"
#include "platform/Paths.h"
#include "platform/System.h"
#include "platform/TextFile.h"
#include "platform/WindowSystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/NullMedia.h"
#include "tests/support/RemoveTree.h"

namespace bastiron::platform {
namespace {

namespace fs = std::filesystem;

TEST(Paths, FoldersNamedInAnyScriptWorkThroughout) {
  const std::string scratch = MakeScratchFolder("bastiron-paths-");
  ASSERT_FALSE(scratch.empty());
  for (const std::string name : {"Spiele f\u00fcr J\u00f6rg", "\u0418\u0433\u0440\u044b", "\u904a\u6232 \u2603"}) {
    const std::string folder = TextOf(PathOf(scratch) / PathOf(name));
    EXPECT_EQ(TextOf(PathOf(folder)), folder) << name;
    fs::create_directories(PathOf(folder) / "Misc");
    EXPECT_TRUE(FolderWritable(folder)) << name;

    // Saved, read back, saved over, and the temporaries of a cut-off save removed.
    const std::string file = TextOf(PathOf(folder) / "Misc" / "config.txt");
    ASSERT_TRUE(WriteTextLinesAtomic(file, {"caf\u00e9", "1"})) << name;
    ASSERT_TRUE(WriteTextLinesAtomic(file, {"caf\u00e9", "2"})) << name;
    EXPECT_EQ(ReadTextLines(file), (std::vector<std::string>{"caf\u00e9", "2"})) << name;
    std::ofstream(PathOf(folder) / "Misc" / (TemporaryFilePrefix("config.txt") + "abcdef")) << "cut";
    RemoveInterruptedWrites(TextOf(PathOf(folder) / "Misc"), "config.txt");
    EXPECT_EQ(std::distance(fs::directory_iterator(PathOf(folder) / "Misc"), fs::directory_iterator()), 1) << name;
    {
      FolderLock lock(TextOf(PathOf(folder) / "Misc"));
      EXPECT_TRUE(lock.Held()) << name;
    }

    // The game's data found in that folder whatever the case it is asked in.
    HeadlessBackend backend;
    WindowSystem ws(backend, CreateNullMedia(), folder);
    EXPECT_EQ(ReadTextLines(ws.DataPath("misc/CONFIG.TXT")), (std::vector<std::string>{"caf\u00e9", "2"})) << name;
    EXPECT_TRUE(fs::exists(PathOf(ws.UserDataPath("misc/config.txt")))) << name;
  }
  bastiron::testing::RemoveTree(PathOf(scratch));
}

}  // namespace
}  // namespace bastiron::platform
