#pragma once
// The game's two small text files (keys, control mode and high scores; the last
// new-game choices) are kept in the Windows-1252 code page with CR LF line ends,
// so that they read the same as the files of the original game. Inside the
// program all text is UTF-8; these routines convert at the file's edge.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Cp1252.h"

namespace bastiron::platform {

// Reads a whole text file as lines (converted to UTF-8). A line ends at CR LF, LF or
// a lone CR; a final line without an end is kept, an empty end after the last line
// end is not. nullopt when the file cannot be opened or read, or is no regular file of at
// most a megabyte (a pipe, a device, a huge file): the game's text files are far smaller.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// Writes the lines (UTF-8, converted to Windows-1252) each followed by CR LF. The text goes
// to a temporary file beside the old one, is flushed to disk and then renamed over it, so a
// failure at any step (a read-only file or folder, a full disk) leaves the old file as it was.
// A file or folder without write permission counts as read-only even for a privileged user.
// Something that is no regular file (a pipe, a link to a device) is replaced; a folder is not.
bool WriteTextLinesAtomic(const std::string& path, const std::vector<std::string>& lines);
// The same for any bytes, written as they are.
bool WriteFileAtomic(const std::string& path, std::string_view data);

// Removes the temporary files that writes of `fileName` in `folder` left when they were cut
// off (the game killed or the machine stopped mid-save). Only safe while no write of that
// file can be under way: the caller holds the folder's lock (FolderLock.h).
void RemoveInterruptedWrites(const std::string& folder, const std::string& fileName);

// Whether files can be made in `folder`: it exists, carries a write permission bit, and a
// file made there really appears. The permission bits are checked on their own because a
// privileged user could otherwise write into a folder that is marked read-only.
bool FolderWritable(const std::string& folder);

// The start of the name of the temporary file a write of `fileName` makes beside it; six
// random letters follow.
std::string TemporaryFilePrefix(const std::string& fileName);

// The form in which classic BASIC's "Print #" writes a number: a blank for a number that is
// not negative or "-" for a negative one, the shortest digits (integers without a decimal
// point, no leading zero before the point, at most 7 significant digits for a value that is
// a single-precision number and 15 otherwise; an exponent such as "1.5E+12" or "2E-05" for
// numbers of more integer digits than that or below 0.0001), then one blank:
// 300 -> " 300 ", -5 -> "-5 ", 0.5 -> " .5 ".
std::string NumberPrintForm(double value);

// Reads a number field as classic BASIC's "Input #" does: blanks and tabs around it are
// skipped; then an optional sign, digits with at most one decimal point (at least one
// digit), and an optional exponent (E or D, optional sign, digits). False when the field
// holds anything else or nothing; `out` is left unchanged then.
bool ParseNumberField(std::string_view field, double& out);

}  // namespace bastiron::platform
