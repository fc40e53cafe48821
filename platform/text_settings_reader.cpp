/*
 * Reads a JSON object of text settings into a control, member by member in the order given. Names
 * are looked up in the tables below, and other values go through the reader or ParseArgb. Each
 * value is stored as soon as it is accepted, so members read before an error stay applied, and
 * settings the object leaves out keep their present values. A bad StyledSettings or FontColor ends
 * the read; after other bad members the loop goes on.
 */
#include "platform/text_settings_reader.h"

#include "platform/argb_color.h"
#include "platform/control.h"

namespace platform {
namespace {

constexpr NamedValue<std::uint8_t> kStyledSettings[] = {
    {"Family", kStyledFamily},
    {"Size", kStyledSize},
    {"Style", kStyledStyle},
    {"FontColor", kStyledFontColor},
    // The style's other settings: it supplies none of ours, but a layout may name them.
    {"Other", 0},
};
constexpr NamedValue<FontWeight> kWeights[] = {{"Bold", FontWeight::Bold},
                                               {"Regular", FontWeight::Regular}};
// Slant is kept as a bool, so the names map to whether the font is italic.
constexpr NamedValue<bool> kSlants[] = {{"Italic", true}, {"Regular", false}};
constexpr NamedValue<TextAlign> kAligns[] = {{"Leading", TextAlign::Leading},
                                             {"Center", TextAlign::Center},
                                             {"Trailing", TextAlign::Trailing}};
constexpr NamedValue<TextTrimming> kTrimmings[] = {{"None", TextTrimming::None},
                                                   {"Character", TextTrimming::Character},
                                                   {"Word", TextTrimming::Word}};

// Stores the value `v` names in `table` into `out`; leaves `out` alone on an error.
template <class T>
void ReadOneOf(JsonReader& reader, const std::string& where, const Json& v,
               std::span<const NamedValue<T>> table, T& out) {
  if (const auto value = reader.OneOf(where, v, table)) out = *value;
}

}  // namespace

void ReadTextSettings(JsonReader& reader, const std::string& where, const Json& v,
                      TControl& control) {
  if (!v.IsObject()) return reader.Fail(where, "expected an object");
  TTextSettings& ts = control.TextSettings();
  for (const auto& m : v.GetObject()) {
    const std::string key = m.name.GetString();
    // Extends the path with the member's name, as in TextSettings.FontSize, so that an error
    // points at the member at fault.
    const std::string w = where + "." + key;
    if (key == "StyledSettings") {
      if (!m.value.IsArray()) return reader.Fail(w, "expected an array");
      // Collected aside and stored only after the whole array is read, so a bad item leaves the
      // old set in place. "Size" and "Style" give 2 | 4 = 6, which makes family and colour the
      // control's own; an empty array gives 0, and repeated names change nothing.
      std::uint8_t set = 0;
      for (const auto& item : m.value.GetArray()) {
        const auto s = reader.String(w, item);
        if (!s) return;
        const auto setting = ValueNamed<std::uint8_t>(*s, kStyledSettings);
        if (!setting) return reader.Fail(w, "unknown styled setting '" + *s + "'");
        set |= *setting;
      }
      ts.StyledSettings = set;
    } else if (key == "FontSize") {
      // Both bounds are excluded, so 0 and 1000 are refused. An empty `d` means no number was
      // read, and the range message would not fit.
      if (auto d = reader.Number(w, m.value); d && *d > 0 && *d < 1000)
        ts.FontSize = *d;
      else if (d)
        reader.Fail(w, "out of range");
    } else if (key == "FontWeight") {
      // The type is spelled out because it cannot be deduced through the array's conversion to a
      // span.
      ReadOneOf<FontWeight>(reader, w, m.value, kWeights, ts.Weight);
    } else if (key == "FontSlant") {
      ReadOneOf<bool>(reader, w, m.value, kSlants, ts.Italic);
    } else if (key == "FontStretch") {
      // TTextSettings has no field for stretch, so the one accepted value is checked and not
      // stored.
      if (auto s = reader.String(w, m.value); s && *s != "Regular")
        reader.Fail(w, "only Regular is supported");
    } else if (key == "FontColor") {
      const auto s = reader.String(w, m.value);
      if (!s) return;
      const auto argb = ParseArgb(*s);
      if (!argb) return reader.Fail(w, "expected #AARRGGBB");
      ts.FontColor = *argb;
    } else if (key == "HorzAlign") {
      ReadOneOf<TextAlign>(reader, w, m.value, kAligns, ts.HorzAlign);
    } else if (key == "VertAlign") {
      ReadOneOf<TextAlign>(reader, w, m.value, kAligns, ts.VertAlign);
    } else if (key == "WordWrap") {
      if (auto b = reader.Boolean(w, m.value)) ts.WordWrap = *b;
    } else if (key == "Trimming") {
      ReadOneOf<TextTrimming>(reader, w, m.value, kTrimmings, ts.Trimming);
    } else {
      // A misspelt setting is reported instead of being silently ignored.
      reader.Fail(w, "unknown text setting");
    }
  }
}

}  // namespace platform
