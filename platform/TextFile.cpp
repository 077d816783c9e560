/*
 * Moves lines of text and numbers between memory and the files that hold them. Lines are UTF-8 in
 * memory and code page 1252 on disk, converted on the way in and out, and files are read whole and
 * written whole. Numbers are printed and parsed through small helpers that exist in two forms,
 * chosen by what the standard library offers, so the two public number functions need not know
 * which is in use.
 */
#include "platform/TextFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace bastiron::platform {

// "save.txt" gives ".save.txt."; RemoveInterruptedWrites looks for this beginning.
std::string TemporaryFilePrefix(const std::string& fileName) { return "." + fileName + "."; }

// A failed read gives nullopt, while an empty file gives an empty list, so callers can tell the
// two apart.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  const auto read = ReadRegularFile(path, kPlayerFileCap);
  if (!read) return std::nullopt;
  const std::string& bytes = *read;

  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.push_back(Cp1252ToUtf8(std::string_view(bytes).substr(start, i - start)));
    // A CR LF pair is one break, but two LFs are two: "a\r\n\nb" reads as "a", "" and "b".
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text after the last break is a line of its own; a file that ends in a break gets no extra
  // empty line.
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

// A leftover is a regular file with the prefix and exactly six more characters: 16 in all for
// "save.txt". The paths are gathered first because removing entries while the folder is being
// walked may disturb the walk.
void RemoveInterruptedWrites(const std::string& folder, const std::string& fileName) {
  const std::string prefix = TemporaryFilePrefix(fileName);
  std::error_code ec;
  std::vector<std::filesystem::path> stale;
  for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder), ec)) {
    const std::string name = TextOf(entry.path().filename());
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 && entry.is_regular_file(ec))
      stale.push_back(entry.path());
  }
  for (const auto& path : stale) std::filesystem::remove(path, ec);
}

// Floating-point numbers to and from text without the locale. Where the standard library
// lacks the floating-point <charconv> (libc++ 13, the browser's build), the C library does the
// same: the shortest digits that read back to the same value, and a strict read of a number.
namespace {
#if defined(__cpp_lib_to_chars)
// The float overload matters: 0.1f widened to double needs many digits to read back, but as a
// float just "1e-01".
std::string ShortestScientific(double value, bool single) {
  char buf[64];
  const auto res = single
                       ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::scientific)
                       : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return std::string(buf, res.ptr);
}

std::string Scientific(double value, int precision) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
  return std::string(buf, res.ptr);
}

bool ReadDouble(const std::string& text, double& out, bool& outOfRange) {
  const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  // The number must use up the whole text; a valid beginning is not enough.
  if (res.ptr != text.data() + text.size()) return false;
  outOfRange = res.ec == std::errc::result_out_of_range;
  return outOfRange || res.ec == std::errc();
}
#else
std::string Scientific(double value, int precision) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", precision, value);
  return buf;
}

std::string ShortestScientific(double value, bool single) {
  // Tries ever more digits until the text reads back: 0.25 fails with one digit and returns as
  // "2.5e-01".
  for (int precision = 0; precision < 17; ++precision) {
    const std::string text = Scientific(value, precision);
    const double back = std::strtod(text.c_str(), nullptr);
    if (single ? static_cast<float>(back) == static_cast<float>(value) : back == value) return text;
  }
  return Scientific(value, 17);
}

bool ReadDouble(const std::string& text, double& out, bool& outOfRange) {
  // strtod sets errno on a range error but does not clear it on success, so an old value must go
  // first.
  errno = 0;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return false;
  // ERANGE may also come with a tiny but usable nonzero result, which is kept as an ordinary
  // number.
  outOfRange = errno == ERANGE && (std::fabs(out) == HUGE_VAL || out == 0);
  return true;
}
#endif
}  // namespace

// A number takes a space or a minus in front and a space behind; negative zero prints as " 0 ".
std::string NumberPrintForm(double value) {
  if (std::isnan(value)) return " NaN ";
  if (std::isinf(value)) return value < 0 ? "-Inf " : " Inf ";
  if (value == 0) return " 0 ";

  // The shortest scientific digits that give the value back, capped at the precision of its type.
  const bool single = static_cast<double>(static_cast<float>(value)) == value;
  // A value that survives the trip through float gets at most 7 digits, others 15.
  const int maxDigits = single ? 7 : 15;
  std::string sci = ShortestScientific(std::fabs(value), single);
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
  // 0.1 + 0.2 needs 17 digits to read back; rounded to 15 and with its zeros dropped it leaves
  // "3", printed as " .3 ".
  if (static_cast<int>(digits.size()) > maxDigits)
    digitsOf(Scientific(std::fabs(value), maxDigits - 1), digits, exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());

  std::string text;
  if (exponent >= 0 && exponent < maxDigits) {
    // Fixed: integer part, then the fraction if any.
    if (n <= exponent + 1) {
      // Digits "15" with exponent 3 lack two places, giving "1500".
      text = digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
      text = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
             digits.substr(static_cast<std::size_t>(exponent + 1));
    }
  } else if (exponent < 0 && exponent >= -4) {
    // A fraction below one: no zero before the point.
    text = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    // Exponents past the digit limit or below -4 end here: 10000000 has exponent 7 and prints as "
    // 1E+07 ", 0.00001 as " 1E-05 ".
    text = digits.substr(0, 1);
    if (n > 1) text += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    text += exp;
  }
  return (value < 0 ? "-" : " ") + text + " ";
}

// Rebuilds the field in `norm` in a form both ReadDouble versions accept, so words such as "inf"
// and hexadecimal never reach them. On failure `out` keeps its old value.
bool ParseNumberField(std::string_view field, double& out) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!field.empty() && blank(field.front())) field.remove_prefix(1);
  while (!field.empty() && blank(field.back())) field.remove_suffix(1);

  std::string norm;
  std::size_t i = 0;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    // A leading plus is dropped because from_chars does not take one.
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
    // D counts as an exponent letter too: "1.5D+3" becomes "1.5e+3", which is 1500.
    norm += 'e';
    ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) norm += field[i++];
    int expDigits = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i, ++expDigits) norm += field[i];
    if (expDigits == 0) return false;
  }
  // Anything left over refuses the field, such as the second point of "1.2.3".
  if (i != field.size()) return false;

  double v = 0;
  bool outOfRange = false;
  if (!ReadDouble(norm, v, outOfRange)) return false;
  if (outOfRange) {
    // Too large or too small for a double: infinity or zero with the field's sign.
    const bool tiny = norm.find("e-") != std::string::npos;
    // Set here because from_chars leaves its output untouched when out of range: "1e-400" gives 0
    // and "-1e400" negative infinity.
    v = tiny ? 0.0 : HUGE_VAL;
    if (norm[0] == '-') v = -v;
  }
  out = v;
  return true;
}

}  // namespace bastiron::platform
