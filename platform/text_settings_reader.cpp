#include "platform/text_settings_reader.h"

#include "platform/argb_color.h"
#include "platform/control.h"

namespace platform {

void ReadTextSettings(LayoutReader& reader, const std::string& where, const Json& v,
                      TControl& control) {
  if (!v.IsObject()) return reader.Fail(where, "expected an object");
  TTextSettings& ts = control.TextSettings();
  auto align = [&](const std::string& w, const Json& value, TextAlign& out) {
    if (auto s = reader.String(w, value)) {
      if (*s == "Leading")
        out = TextAlign::Leading;
      else if (*s == "Center")
        out = TextAlign::Center;
      else if (*s == "Trailing")
        out = TextAlign::Trailing;
      else
        reader.Fail(w, "expected Leading, Center or Trailing");
    }
  };
  for (const auto& m : v.GetObject()) {
    const std::string key = m.name.GetString();
    const std::string w = where + "." + key;
    if (key == "StyledSettings") {
      if (!m.value.IsArray()) return reader.Fail(w, "expected an array");
      std::uint8_t set = 0;
      for (const auto& item : m.value.GetArray()) {
        const auto s = reader.String(w, item);
        if (!s) return;
        if (*s == "Family")
          set |= kStyledFamily;
        else if (*s == "Size")
          set |= kStyledSize;
        else if (*s == "Style")
          set |= kStyledStyle;
        else if (*s == "FontColor")
          set |= kStyledFontColor;
        else if (*s == "Other")
          set |= kStyledOther;
        else
          return reader.Fail(w, "unknown styled setting '" + *s + "'");
      }
      ts.StyledSettings = set;
    } else if (key == "FontSize") {
      if (auto d = reader.Number(w, m.value); d && *d > 0 && *d < 1000)
        ts.FontSize = *d;
      else if (d)
        reader.Fail(w, "out of range");
    } else if (key == "FontWeight") {
      if (auto s = reader.String(w, m.value)) {
        if (*s == "Bold")
          ts.Weight = FontWeight::Bold;
        else if (*s == "Regular")
          ts.Weight = FontWeight::Regular;
        else
          reader.Fail(w, "expected Bold or Regular");
      }
    } else if (key == "FontSlant") {
      if (auto s = reader.String(w, m.value)) {
        if (*s == "Italic")
          ts.Italic = true;
        else if (*s == "Regular")
          ts.Italic = false;
        else
          reader.Fail(w, "expected Italic or Regular");
      }
    } else if (key == "FontStretch") {
      if (auto s = reader.String(w, m.value); s && *s != "Regular")
        reader.Fail(w, "only Regular is supported");
    } else if (key == "FontColor") {
      const auto s = reader.String(w, m.value);
      if (!s) return;
      const auto argb = ParseArgb(*s);
      if (!argb) return reader.Fail(w, "expected #AARRGGBB");
      ts.FontColor = *argb;
    } else if (key == "HorzAlign") {
      align(w, m.value, ts.HorzAlign);
    } else if (key == "VertAlign") {
      align(w, m.value, ts.VertAlign);
    } else if (key == "WordWrap") {
      if (auto b = reader.Boolean(w, m.value)) ts.WordWrap = *b;
    } else if (key == "Trimming") {
      if (auto s = reader.String(w, m.value)) {
        if (*s == "None")
          ts.Trimming = TextTrimming::None;
        else if (*s == "Character")
          ts.Trimming = TextTrimming::Character;
        else if (*s == "Word")
          ts.Trimming = TextTrimming::Word;
        else
          reader.Fail(w, "expected None, Character or Word");
      }
    } else {
      reader.Fail(w, "unknown text setting");
    }
  }
}

}  // namespace platform
