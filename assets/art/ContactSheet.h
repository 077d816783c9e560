#pragma once
#include <string>

namespace bastiron::art {

// A montage of every file listed in the manifest (pictures and cursors), each with its name,
// for reviewing the artwork at a glance. Only files whose path contains `filter` when given.
bool WriteContactSheet(const std::string& manifest, const std::string& outPng, const std::string& filter);

}  // namespace bastiron::art
