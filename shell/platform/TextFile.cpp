/*
 * Converts text between Windows-1252 files and UTF-8 strings in memory, replaces files in one
 * step, and turns numbers into printed text and back. Reading splits the raw bytes into lines and
 * then converts each one; writing converts the lines, ends them with CRLF and passes the whole
 * buffer to WriteFileAtomic, which fills a temporary file beside the target and renames it over.
 * The number functions work on strings alone. Nothing is kept between calls, and failures come
 * back as false or an empty optional.
 */
#include "shell/platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace bastiron::platform {

namespace {

// Unicode code points of the Windows-1252 bytes 0x80..0x9F (the rest equal their code).
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The size of the code point picks the sequence length: U+00E9 becomes C3 A9, and U+20AC becomes
// E2 82 AC. Surrogates are not checked for; the caller here passes values from kHigh or plain byte
// values.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `i` (advancing it); returns U+FFFD for a malformed one.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  // Needs `i` inside the string. At least one byte is consumed even on failure, which is what lets
  // the loop in Utf8ToCp1252 end.
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0, min = 0;
  // `min` is the smallest code point that needs this many bytes, so that overlong forms can be
  // refused below: C0 80 decodes to 0, which is under 0x80.
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; min = 0x10000; }
  else return 0xFFFD;
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is left unread, so decoding resumes with it: C3 41 gives
    // U+FFFD and then 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

// A character without a Windows-1252 byte becomes '?', and so does the U+FFFD of malformed input.
// Bytes such as 0x81 stand for themselves in kHigh, so they survive a round trip.
char ToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t k = 0; k < kHigh.size(); ++k)
    if (kHigh[k] == cp) return static_cast<char>(0x80 + k);
  return '?';
}

bool WriteAll(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    // write() may take less than it was offered, so the loop continues from the bytes already
    // done.
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      // Interrupted by a signal before anything was written: the same piece is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (const char c : cp1252) {
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(out, (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : static_cast<char32_t>(b));
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // The loop has no step of its own because DecodeUtf8 advances `i`.
  for (std::size_t i = 0; i < utf8.size();) out += ToCp1252(DecodeUtf8(utf8, i));
  return out;
}

// An unreadable file gives nullopt, an empty one an empty list, so callers can tell them apart.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string bytes;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  // The error flag has to be read before fclose, after which the stream no longer exists.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;

  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.push_back(Cp1252ToUtf8(std::string_view(bytes).substr(start, i - start)));
    // CR, LF and CRLF each end one line; without this skip the LF of a CRLF would add an empty
    // line.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text after the last line end still counts as a line, but a final line end adds none: "a\r\n"
  // gives one line, "a\r\n\r\n" two.
  if (start < bytes.size()) lines.push_back(Cp1252ToUtf8(std::string_view(bytes).substr(start)));
  return lines;
}

bool WriteTextLinesAtomic(const std::string& path, const std::vector<std::string>& lines) {
  std::string data;
  for (const auto& line : lines) {
    data += Utf8ToCp1252(line);
    data += "\r\n";
  }
  return WriteFileAtomic(path, data);
}

bool WriteFileAtomic(const std::string& path, std::string_view data) {
  namespace fs = std::filesystem;
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists) {
    // A file marked read-only stays as it is, as on the game's home system.
    if (!S_ISREG(old.st_mode) || (old.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0) return false;
  }

  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  struct stat dirInfo {};
  // A folder without any write bit is refused here even if the process has rights that bypass
  // permission checks.
  if (::stat(folder.c_str(), &dirInfo) != 0 || (dirInfo.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  // The temporary file sits in the target's own folder because rename cannot cross file systems.
  // mkstemp writes the real name over the X's, so `temp` names the file from then on.
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;

  mode_t mode;
  if (exists) {
    // mkstemp creates files for the owner alone, so the old file's permissions have to be carried
    // over.
    mode = old.st_mode & 07777;
  } else {
    // umask can only be read by setting it, hence the second call that puts it back. With a mask
    // of 022 a new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  // Contents and mode are flushed before the rename; otherwise a crash could leave the new name on
  // unfinished data.
  bool ok = WriteAll(fd, data) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  // close stands first so that it runs even when an earlier step failed.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable; a failure here no longer endangers the old contents.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// Mode bits and access() cannot foresee every refusal, such as a used-up quota, so a probe file is
// really created and then removed.
bool FolderWritable(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(folder.c_str(), W_OK) != 0) return false;
  std::string probe = (std::filesystem::path(folder) / ".bastiron-probe.XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

std::string NumberPrintForm(double value) {
  if (std::isnan(value)) return " NaN ";
  if (std::isinf(value)) return value < 0 ? "-Inf " : " Inf ";
  if (value == 0) return " 0 ";

  // The shortest scientific digits that give the value back, capped at the precision of its type.
  const bool single = static_cast<double>(static_cast<float>(value)) == value;
  // A value that survives the trip through float counts as single precision: 0.5 does, 0.1 does
  // not.
  const int maxDigits = single ? 7 : 15;
  char buf[64];
  auto res = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(std::fabs(value)),
                                    std::chars_format::scientific)
                    : std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  // Splits "1.25e+01" into the digits "125" and the exponent 1.
  auto digitsOf = [](const std::string& s, std::string& digits, int& exponent) {
    const auto e = s.find('e');
    digits.clear();
    for (std::size_t i = 0; i < e; ++i)
      if (s[i] != '.') digits += s[i];
    exponent = std::atoi(s.c_str() + e + 1);
  };
  std::string digits;
  int exponent = 0;
  digitsOf(sci, digits, exponent);
  // The shortest form can exceed the cap, so it is rounded again: 0.1 + 0.2 has 17 digits and ends
  // as " .3 ". Rounding may carry into the exponent, so both parts are read anew.
  if (static_cast<int>(digits.size()) > maxDigits) {
    res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, maxDigits - 1);
    digitsOf(std::string(buf, res.ptr), digits, exponent);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());

  std::string text;
  // 1500 has digits "15" and exponent 3, so two zeros are added; 12.5 has "125" and exponent 1, so
  // the point follows the second digit. A single-precision 1E+07 is already past this range.
  if (exponent >= 0 && exponent < maxDigits) {
    // Fixed: integer part, then the fraction if any.
    if (n <= exponent + 1) {
      text = digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
      text = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
             digits.substr(static_cast<std::size_t>(exponent + 1));
    }
  } else if (exponent < 0 && exponent >= -4) {
    // A fraction below one: no zero before the point.
    text = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    text = digits.substr(0, 1);
    if (n > 1) text += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    text += exp;
  }
  return (value < 0 ? "-" : " ") + text + " ";
}

// Builds a normalised copy for from_chars, which takes neither a leading plus nor a D exponent:
// "+1.5D+3" is read as "1.5e+3", or 1500. `out` is left alone on failure.
bool ParseNumberField(std::string_view field, double& out) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!field.empty() && blank(field.front())) field.remove_prefix(1);
  while (!field.empty() && blank(field.back())) field.remove_suffix(1);

  std::string norm;
  std::size_t i = 0;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    if (field[i] == '-') norm += '-';
    ++i;
  }
  int mantissaDigits = 0;
  bool point = false;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c >= '0' && c <= '9') {
      ++mantissaDigits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    norm += c;
  }
  // Refuses an empty field, a lone sign and a lone point.
  if (mantissaDigits == 0) return false;
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E' || field[i] == 'd' || field[i] == 'D')) {
    norm += 'e';
    ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) norm += field[i++];
    int expDigits = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i, ++expDigits) norm += field[i];
    if (expDigits == 0) return false;
  }
  // The whole field has to be a number, so "12 abc" fails instead of giving 12.
  if (i != field.size()) return false;

  double v = 0;
  const auto res = std::from_chars(norm.data(), norm.data() + norm.size(), v);
  if (res.ptr != norm.data() + norm.size()) return false;
  if (res.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: infinity or zero with the field's sign.
    const bool tiny = norm.find("e-") != std::string::npos;
    v = tiny ? 0.0 : HUGE_VAL;
    if (norm[0] == '-') v = -v;
  } else if (res.ec != std::errc()) {
    return false;
  }
  out = v;
  return true;
}

}  // namespace bastiron::platform
