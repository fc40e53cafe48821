#include "platform/web/web_keys.h"

namespace platform::web {

Key ToModelKey(std::string_view key) {
  struct Name {
    std::string_view text;
    Key key;
  };
  static constexpr Name kNames[] = {
      {"Enter", Key::Enter},      {" ", Key::Space},        {"Spacebar", Key::Space},
      {"ArrowUp", Key::Up},       {"Up", Key::Up},          {"ArrowDown", Key::Down},
      {"Down", Key::Down},        {"ArrowLeft", Key::Left}, {"Left", Key::Left},
      {"ArrowRight", Key::Right}, {"Right", Key::Right},    {"Home", Key::Home},
      {"End", Key::End},          {"PageUp", Key::PageUp},  {"PageDown", Key::PageDown},
      {"Tab", Key::Tab},
  };
  for (const Name& name : kNames) {
    if (name.text == key) return name.key;
  }
  return Key::Other;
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
