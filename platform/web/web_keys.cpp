/*
 * Translates the key names and modifier flags of browser keyboard events into the form model's
 * own. ToModelKey searches one of two fixed tables, by the key's meaning or by its physical
 * position, and ToModelModifiers joins four booleans into one set. Neither keeps any state.
 */
#include "platform/web/web_keys.h"

#include <cstddef>

namespace platform::web {

namespace {

struct Name {
  std::string_view text;
  Key key;
};

template <std::size_t N>
Key Find(const Name (&names)[N], std::string_view text) {
  for (const Name& name : names) {
    if (name.text == text) return name.key;
  }
  // Names must match exactly, so letters, digits and unlisted keys end here.
  return Key::Other;
}

}  // namespace

Key ToModelKey(std::string_view key, std::string_view code) {
  // Some keys appear twice because older browsers say "Up" or "Spacebar" for "ArrowUp" or " ".
  static constexpr Name kKeys[] = {
      {"Enter", Key::Enter},      {" ", Key::Space},        {"Spacebar", Key::Space},
      {"ArrowUp", Key::Up},       {"Up", Key::Up},          {"ArrowDown", Key::Down},
      {"Down", Key::Down},        {"ArrowLeft", Key::Left}, {"Left", Key::Left},
      {"ArrowRight", Key::Right}, {"Right", Key::Right},    {"Home", Key::Home},
      {"End", Key::End},          {"PageUp", Key::PageUp},  {"PageDown", Key::PageDown},
      {"Tab", Key::Tab},
  };
  // The physical keys, for a browser that cannot name the key: WebKitGTK reports Shift+Tab
  // (X's ISO_Left_Tab) as "Unidentified".
  static constexpr Name kCodes[] = {
      {"Enter", Key::Enter},      {"NumpadEnter", Key::Enter}, {"Space", Key::Space},
      {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down},    {"ArrowLeft", Key::Left},
      {"ArrowRight", Key::Right}, {"Home", Key::Home},         {"End", Key::End},
      {"PageUp", Key::PageUp},    {"PageDown", Key::PageDown}, {"Tab", Key::Tab},
  };
  // Key "Unidentified" with code "Tab" gives Key::Tab; a named but unlisted key stays Key::Other,
  // whatever its code.
  if (key == "Unidentified") return Find(kCodes, code);
  return Find(kKeys, key);
}

Modifiers ToModelModifiers(bool shift, bool ctrl, bool alt, bool meta) {
  Modifiers mods = kNoModifier;
  if (shift) mods |= kShift;
  if (ctrl) mods |= kControl;
  if (alt) mods |= kAlt;
  if (meta) mods |= kMeta;
  return mods;
}

}  // namespace platform::web
