// Replays every file of the fuzz corpora (hand-made seeds, and every input that once broke
// a reader) through the same entries as the fuzz targets, so the normal suite keeps them
// fixed without clang or libFuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/FuzzEntries.h"

namespace bastiron {
namespace {

namespace fs = std::filesystem;

TEST(CorpusReplay, EveryCorpusFileIsHandled) {
  const fs::path corpus = fs::path(BASTIRON_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
  for (const auto& target : fuzz::kTargets) {
    const fs::path dir = corpus / target.name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
      EXPECT_EQ(target.run(bytes), "") << entry.path();
      ++files;
    }
    EXPECT_GT(files, 0) << "empty corpus " << dir;
  }
}

}  // namespace
}  // namespace bastiron
