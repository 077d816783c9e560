/*
 * Checks the text file helpers against exact bytes: conversion between Windows-1252 and UTF-8,
 * reading and replacing files of lines, and printing and parsing numbers. The file tests share a
 * fixture that gives each test an empty folder, and they put raw bytes in and take raw bytes out
 * around the helpers, so an error in the reader cannot hide one in the writer. The conversion and
 * number tests run tables of cases without touching the disk, and each pair of opposite functions
 * is also run as a round trip.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/TextFile.h"
#include "tests/support/RemoveTree.h"

namespace bastiron::platform {
namespace {

namespace fs = std::filesystem;

// The folder's name holds the process id and the test's name, so tests running at the same moment
// in several processes do not share files.
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bastiron-textfile-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run may have left a folder under a reused process id; its files would upset the
    // directory count in the write test.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { bastiron::testing::RemoveTree(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the caller goes on. Binary mode keeps Windows from changing the line ends.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir_;
};

TEST(Cp1252, ConvertsBothWaysAndReplacesWhatItCannotHold) {
  struct Case {
    std::string cp1252;
    std::string utf8;
  };
  // E9 is U+00E9 and becomes C3 A9, but 80 to 9F mostly map elsewhere: 80 is U+20AC, three bytes.
  // The five undefined codes become the control characters of the same number, so 81 gives C2 81.
  const Case cases[] = {
      {"Corvane", "Corvane"},
      {"\x80", "\xE2\x82\xAC"},    // euro sign
      {"\x92", "\xE2\x80\x99"},    // right single quote
      {"\x9F", "\xC5\xB8"},        // Y with diaeresis
      {"caf\xE9", "caf\xC3\xA9"},  // Latin-1 range
      {"\xFF", "\xC3\xBF"},
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined codes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
  }
  // Every byte survives a round trip.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);

  // A well-formed character outside the code page costs one question mark, however many bytes it
  // has. A broken sequence must not swallow the letter after it, so the b survives. That literal
  // is split because b would otherwise be read as part of the hex escape.
  const std::pair<std::string, std::string> lossy[] = {
      {"\xE6\x97\xA5", "?"},      // CJK
      {"\xF0\x9F\x98\x80", "?"},  // emoji
      {"a\xC3"
       "b",
       "a?b"},                // truncated sequence
      {"\xFF\xFE", "??"},     // not UTF-8 at all
      {"\xC0\xAF", "?"},      // overlong encoding
      {"\xED\xA0\x80", "?"},  // surrogate
  };
  for (const auto& [in, out] : lossy) EXPECT_EQ(Utf8ToCp1252(in), out);
}

TEST_F(TextFileTest, ReadsEveryKindOfLineEnd) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // A line end closes a line and does not open another, so a final one adds no empty line, while a
  // last line without one still counts. CR LF is one end, a lone CR is one too, and blanks are
  // kept.
  const Case cases[] = {
      {"", {}},
      {"A\r\nS\r\nD\r\n", {"A", "S", "D"}},
      {"A\nS\nD\n", {"A", "S", "D"}},
      {"A\r\nS\nD", {"A", "S", "D"}},
      {"A\rS\r\n", {"A", "S"}},
      {"\r\n\r\n", {"", ""}},
      {" 300 \r\n-5 \r\n", {" 300 ", "-5 "}},
      {"Ren\xE9\r\n", {"Ren\xC3\xA9"}},
  };
  for (const auto& c : cases) {
    WriteBytes(Path("f.txt"), c.bytes);
    const auto lines = ReadTextLines(Path("f.txt"));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, c.lines) << c.bytes;
  }
  EXPECT_FALSE(ReadTextLines(Path("missing.txt")).has_value());
  // On POSIX systems opening a folder for reading can succeed, with only the read failing.
  EXPECT_FALSE(ReadTextLines(dir_.string()).has_value());
}

TEST_F(TextFileTest, WritesCp1252WithCrLfAndReadsItBack) {
  const std::vector<std::string> lines = {"DO NOT MODIFY THIS FILE", "A", "", "Ren\xC3\xA9 \xE2\x82\xAC",
                                          "\xE6\x97\xA5"};
  ASSERT_TRUE(WriteTextLinesAtomic(Path("config.txt"), lines));
  EXPECT_EQ(ReadBytes(Path("config.txt")), "DO NOT MODIFY THIS FILE\r\nA\r\n\r\nRen\xE9 \x80\r\n?\r\n");
  auto back = ReadTextLines(Path("config.txt"));
  ASSERT_TRUE(back.has_value());
  auto expected = lines;
  expected.back() = "?";
  EXPECT_EQ(*back, expected);

  // Replacing keeps no temporary files behind.
  ASSERT_TRUE(WriteTextLinesAtomic(Path("config.txt"), {"x"}));
  EXPECT_EQ(ReadBytes(Path("config.txt")), "x\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(TextFileTest, FailedWriteLeavesTheOldFileIntact) {
  const std::string old = "old\r\ncontents\r\n";
  // A read-only file.
  WriteBytes(Path("ro.txt"), old);
  // Renaming over a file needs write permission on the folder, not on the file, so the file's own
  // mode has to be respected separately.
  fs::permissions(Path("ro.txt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(WriteTextLinesAtomic(Path("ro.txt"), {"new"}));
  EXPECT_EQ(ReadBytes(Path("ro.txt")), old);
  // A folder that does not exist, and a path that is a folder.
  EXPECT_FALSE(WriteTextLinesAtomic(Path("nowhere/x.txt"), {"new"}));
  fs::create_directories(Path("sub"));
  EXPECT_FALSE(WriteTextLinesAtomic(Path("sub"), {"new"}));
  EXPECT_TRUE(fs::is_directory(Path("sub")));
#ifndef _WIN32
  // A read-only folder, even for a privileged user whom no access check would stop. (Windows
  // has no such folder: a folder's read-only mark does not stop writes there, its access
  // rights do, and only a file's own mark is the player's say.)
  fs::create_directories(Path("locked"));
  WriteBytes(Path("locked/f.txt"), old);
  // The execute bit stays so that the file inside can still be reached and read back below.
  fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(WriteTextLinesAtomic(Path("locked/f.txt"), {"new"}));
  EXPECT_EQ(ReadBytes(Path("locked/f.txt")), old);
  // The mode of a replaced file is kept.
  WriteBytes(Path("mode.txt"), old);
  // Under the usual umask of 022 a new file would get 0644, so 0640 shows that the mode was
  // carried over.
  fs::permissions(Path("mode.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteTextLinesAtomic(Path("mode.txt"), {"new"}));
  EXPECT_EQ(fs::status(Path("mode.txt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
}

TEST(NumberPrintForm, WritesSignDigitsAndOneBlank) {
  // A value that a single holds exactly gets 7 digits, others 15: the table stores doubles, so
  // only the value itself can tell. Thus 12345678 is rounded to 1.234568E+07, while
  // 123456789012345 is written in full. No zero stands before the point, and negative zero prints
  // as plain zero.
  const std::pair<double, const char*> cases[] = {
      {300, " 300 "},
      {-5, "-5 "},
      {0, " 0 "},
      {-0.0, " 0 "},
      {10000, " 10000 "},
      {32767, " 32767 "},
      {-32768, "-32768 "},
      {0.5, " .5 "},
      {-0.25, "-.25 "},
      {2.5, " 2.5 "},
      {static_cast<float>(1.0 / 3.0), " .3333333 "},  // a single: 7 digits
      {1.0 / 3.0, " .333333333333333 "},              // a double: 15 digits
      {0.1, " .1 "},
      {static_cast<float>(0.1), " .1 "},
      {1234567, " 1234567 "},
      {12345678, " 1.234568E+07 "},  // exact as a single, so 7 digits
      {static_cast<float>(123456789), " 1.234568E+08 "},
      {1e15, " 1E+15 "},
      {123456789012345.0, " 123456789012345 "},
      {0.001, " .001 "},
      {0.0001, " .0001 "},
      {0.00002, " 2E-05 "},
      {1.5e-8, " 1.5E-08 "},
      {-2.5e20, "-2.5E+20 "},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberPrintForm(value), text) << value;
}

TEST(ParseNumberField, ReadsNumbersAsInputDoes) {
  const std::pair<const char*, double> good[] = {
      {"10000", 10000},  {" 300 ", 300}, {"-5 ", -5}, {"\t42\t", 42},     {"+7", 7},
      {"0", 0},          {".5", 0.5},    {"5.", 5},   {"-.25", -0.25},    {"1E3", 1000},
      {"1.5e-2", 0.015}, {"2D+2", 200},  {"007", 7},  {" 32767 ", 32767}, {"-32768", -32768},
  };
  for (const auto& [text, value] : good) {
    // No case expects -1, so a result left unset would show.
    double v = -1;
    EXPECT_TRUE(ParseNumberField(text, v)) << text;
    EXPECT_DOUBLE_EQ(v, value) << text;
  }
  // The whole field must be one number: an exponent needs digits, and the hexadecimal form that
  // strtod accepts is refused.
  const char* bad[] = {"", "   ", "abc", "12a", "1 2", "--5", "+", ".", "1e", "1e+", "1.2.3", "5-", "0x10", "1,5"};
  for (const char* text : bad) {
    // On failure the caller's value must stay as it was.
    double v = 99;
    EXPECT_FALSE(ParseNumberField(text, v)) << text;
    EXPECT_EQ(v, 99) << text;
  }
}

TEST(NumberPrintForm, ReadsBackWhatItWrites) {
  // These values need no more digits than the printed form keeps. 12345678 would not do here, as
  // it would come back as 12345680.
  for (double v : {0.0, 1.0, -1.0, 300.0, -32768.0, 1000000.0, 0.5, -1234.5, 3.0e12, 7.25e-5}) {
    double back = 0;
    ASSERT_TRUE(ParseNumberField(NumberPrintForm(v), back)) << v;
    EXPECT_DOUBLE_EQ(back, v);
  }
}

}  // namespace
}  // namespace bastiron::platform
