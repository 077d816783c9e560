#pragma once
// How the player fires, as the configuration file's fifth line names it: "km" keys and mouse,
// "ko" keys only (the mouse only aims), "mo" mouse only (the letter keys fire nothing, Space still
// pauses). A line of any other text (a file edited by hand) is kept as it is and written back
// unchanged: in play such a mode fires by the keys alone, and the control dialog selects none of
// its options for it.
#include <string>
#include <utility>

namespace bastiron {

class ControlMode {
 public:
  enum class Option { KeysAndMouse, KeysOnly, MouseOnly, Unnamed };

  ControlMode() = default;  // keys and mouse
  // One of the three named modes.
  ControlMode(Option option) : option_(option) {}
  // The mode a stored line names.
  static ControlMode FromStoredText(std::string text) {
    for (Option o : {Option::KeysAndMouse, Option::KeysOnly, Option::MouseOnly})
      if (text == NameOf(o)) return o;
    ControlMode unnamed(Option::Unnamed);
    unnamed.unnamedText_ = std::move(text);
    return unnamed;
  }

  Option Chosen() const { return option_; }
  // The text the configuration file keeps for it.
  std::string StoredText() const { return option_ == Option::Unnamed ? unnamedText_ : NameOf(option_); }

  // Whether a launcher's letter key fires, and whether a click on the play field does.
  bool KeysFire() const { return option_ != Option::MouseOnly; }
  bool ClicksFire() const { return option_ == Option::KeysAndMouse || option_ == Option::MouseOnly; }

  bool operator==(const ControlMode&) const = default;

 private:
  static const char* NameOf(Option o) { return o == Option::KeysOnly ? "ko" : (o == Option::MouseOnly ? "mo" : "km"); }
  Option option_ = Option::KeysAndMouse;
  std::string unnamedText_;  // only for Option::Unnamed
};

}  // namespace bastiron
