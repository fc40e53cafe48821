#include "platform/layout_loader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "platform/application.h"
#include "platform/argb_color.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/list_box.h"
#include "platform/radio_button.h"
#include "platform/timer.h"

namespace platform {
namespace {

using Json = rapidjson::Value;

// Collects the first error; later checks become no-ops so the loader can stay linear.
class Loader {
 public:
  Loader(TForm& form, std::string_view source) : form_(form), source_(source) {}

  const std::string& Error() const { return error_; }
  bool Failed() const { return !error_.empty(); }
  void Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = "layout " + std::string(source_) + ": " + where + ": " + what;
  }

  void LoadMaster(const Json& root);
  void LoadView(const Json& root);

 private:
  void ApplyFormProperties(const Json& properties);
  void BindFormEvents(const Json& events);
  std::unique_ptr<TComponent> CreateControl(const std::string& cls, const std::string& name);
  void ApplyProperties(TComponent& component, const Json& properties);
  void ApplyTextSettings(TControl& control, const std::string& where, const Json& settings);
  void BindEvents(TComponent& component, const Json& events);
  TNotifyEvent Handler(const std::string& where, const Json& name);

  // Typed readers: record an error (and return nothing) when the value has the wrong type.
  std::optional<double> Number(const std::string& where, const Json& v);
  std::optional<int> Integer(const std::string& where, const Json& v);
  std::optional<bool> Boolean(const std::string& where, const Json& v);
  std::optional<std::string> String(const std::string& where, const Json& v);
  std::optional<std::pair<double, double>> Pair(const std::string& where, const Json& v);

  TForm& form_;
  std::string_view source_;
  std::string error_;
};

std::optional<double> Loader::Number(const std::string& where, const Json& v) {
  if (!v.IsNumber() || !std::isfinite(v.GetDouble())) {
    Fail(where, "expected a number");
    return std::nullopt;
  }
  return v.GetDouble();
}

std::optional<int> Loader::Integer(const std::string& where, const Json& v) {
  if (!v.IsInt()) {
    Fail(where, "expected an integer");
    return std::nullopt;
  }
  return v.GetInt();
}

std::optional<bool> Loader::Boolean(const std::string& where, const Json& v) {
  if (!v.IsBool()) {
    Fail(where, "expected true or false");
    return std::nullopt;
  }
  return v.GetBool();
}

std::optional<std::string> Loader::String(const std::string& where, const Json& v) {
  if (!v.IsString()) {
    Fail(where, "expected a string");
    return std::nullopt;
  }
  return std::string(v.GetString(), v.GetStringLength());
}

std::optional<std::pair<double, double>> Loader::Pair(const std::string& where, const Json& v) {
  if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) {
    Fail(where, "expected two numbers");
    return std::nullopt;
  }
  return std::pair(v[0].GetDouble(), v[1].GetDouble());
}

void Loader::LoadMaster(const Json& root) {
  if (!root.IsObject()) return Fail("top level", "expected an object");
  for (const auto& m : root.GetObject()) {
    const std::string key = m.name.GetString();
    if (key == "class" || key == "name") {
      String(key, m.value);
    } else if (key == "properties") {
      ApplyFormProperties(m.value);
    } else if (key == "controls") {
      if (!m.value.IsArray()) return Fail("controls", "expected an array");
      for (const auto& c : m.value.GetArray()) {
        if (Failed()) return;
        if (!c.IsObject() || !c.HasMember("class") || !c.HasMember("name")) {
          return Fail("controls", "each control needs a class and a name");
        }
        const auto cls = String("class", c["class"]);
        const auto name = String("name", c["name"]);
        if (!cls || !name) return;
        if (name->empty() || form_.FindComponent(*name)) {
          return Fail(*name, "control names must be unique and not empty");
        }
        auto component = CreateControl(*cls, *name);
        if (!component) return Fail(*name, "unknown control class '" + *cls + "'");
        for (const auto& cm : c.GetObject()) {
          const std::string ckey = cm.name.GetString();
          if (ckey == "properties") {
            ApplyProperties(*component, cm.value);
          } else if (ckey != "class" && ckey != "name" && ckey != "events") {
            Fail(*name, "unknown entry '" + ckey + "'");
          }
        }
        // Events are bound after the settings, so that no handler runs while loading.
        if (c.HasMember("events")) BindEvents(*component, c["events"]);
        if (Failed()) return;
        form_.AddComponent(std::move(component));
      }
    } else if (key != "events") {
      Fail("top level", "unknown entry '" + key + "'");
    }
  }
  if (!Failed() && root.HasMember("events")) BindFormEvents(root["events"]);
}

void Loader::LoadView(const Json& root) {
  if (!root.IsObject()) return Fail("top level", "expected an object");
  for (const auto& m : root.GetObject()) {
    const std::string key = m.name.GetString();
    if (key == "class" || key == "name" || key == "inherits") {
      String(key, m.value);
    } else if (key == "properties") {
      ApplyFormProperties(m.value);
    } else if (key == "controls") {
      if (!m.value.IsArray()) return Fail("controls", "expected an array");
      for (const auto& c : m.value.GetArray()) {
        if (Failed()) return;
        if (!c.IsObject() || !c.HasMember("name")) {
          return Fail("controls", "each control needs a name");
        }
        const auto name = String("name", c["name"]);
        if (!name) return;
        TComponent* target = form_.FindComponent(*name);
        if (!target) return Fail(*name, "the view names a control the form does not have");
        for (const auto& cm : c.GetObject()) {
          const std::string ckey = cm.name.GetString();
          if (ckey == "properties") {
            ApplyProperties(*target, cm.value);
          } else if (ckey != "name") {
            Fail(*name, "a view may only override properties, not '" + ckey + "'");
          }
        }
      }
    } else {
      Fail("top level", "unknown entry '" + key + "'");
    }
  }
}

void Loader::ApplyFormProperties(const Json& properties) {
  if (!properties.IsObject()) return Fail("form properties", "expected an object");
  int width = form_.ClientWidth(), height = form_.ClientHeight();
  for (const auto& m : properties.GetObject()) {
    const std::string key = m.name.GetString();
    const std::string where = form_.Name() + "." + key;
    if (key == "Caption") {
      if (auto s = String(where, m.value)) form_.SetCaption(Utf8ToUtf16(*s));
    } else if (key == "ClientWidth" || key == "ClientHeight") {
      const auto v = Integer(where, m.value);
      if (v && (*v < 1 || *v > 10000)) Fail(where, "out of range");
      if (v) (key == "ClientWidth" ? width : height) = *v;
    } else if (key == "Left" || key == "Top") {
      Integer(where, m.value);  // The system places the window; kept for the record only.
    } else {
      Fail(where, "unknown property");
    }
  }
  form_.SetClientSize(width, height);
}

void Loader::BindFormEvents(const Json& events) {
  if (!events.IsObject()) return Fail("form events", "expected an object");
  for (const auto& m : events.GetObject()) {
    const std::string key = m.name.GetString();
    const std::string where = form_.Name() + "." + key;
    if (key != "OnCreate") return Fail(where, "unknown event");
    form_.OnCreate = Handler(where, m.value);
  }
}

std::unique_ptr<TComponent> Loader::CreateControl(const std::string& cls, const std::string& name) {
  if (cls == "TLabel") return std::make_unique<TLabel>(name);
  if (cls == "TButton") return std::make_unique<TButton>(name);
  if (cls == "TRadioButton") return std::make_unique<TRadioButton>(name);
  if (cls == "TCheckBox") return std::make_unique<TCheckBox>(name);
  if (cls == "TListBox") return std::make_unique<TListBox>(name);
  if (cls == "TTimer") {
    return std::make_unique<TTimer>(name, form_.Application().GetBackend().EventScheduler());
  }
  return nullptr;
}

void Loader::ApplyProperties(TComponent& component, const Json& properties) {
  const std::string& name = component.Name();
  if (!properties.IsObject()) return Fail(name, "properties: expected an object");
  auto* control = dynamic_cast<TControl*>(&component);
  auto* texted = dynamic_cast<TTextControl*>(&component);
  auto* radio = dynamic_cast<TRadioButton*>(&component);
  auto* check = dynamic_cast<TCheckBox*>(&component);
  auto* list = dynamic_cast<TListBox*>(&component);
  auto* label = dynamic_cast<TLabel*>(&component);
  auto* timer = dynamic_cast<TTimer*>(&component);
  std::optional<double> viewport_width;

  for (const auto& m : properties.GetObject()) {
    if (Failed()) return;
    const std::string key = m.name.GetString();
    const std::string where = name + "." + key;
    const Json& v = m.value;
    if (control && key == "Position") {
      if (auto p = Pair(where, v)) {
        TBounds b = control->Bounds();
        b.X = p->first;
        b.Y = p->second;
        control->SetBounds(b);
      }
    } else if (control && key == "Size") {
      if (auto p = Pair(where, v)) {
        if (p->first < 0 || p->second < 0) return Fail(where, "must not be negative");
        TBounds b = control->Bounds();
        b.Width = p->first;
        b.Height = p->second;
        control->SetBounds(b);
      }
    } else if (control && key == "Scale") {
      if (auto p = Pair(where, v)) {
        if (p->first <= 0 || p->second <= 0) return Fail(where, "must be positive");
        control->SetScale(p->first, p->second);
      }
    } else if (control && key == "TabOrder") {
      if (auto i = Integer(where, v)) control->SetTabOrder(*i);
    } else if (control && key == "TextSettings") {
      ApplyTextSettings(*control, where, v);
    } else if (control && key == "AccessibleName") {
      if (auto s = String(where, v)) control->SetAccessibleName(Utf8ToUtf16(*s));
    } else if (label && key == "LiveRegion") {
      if (auto s = String(where, v)) label->SetLiveRegion(*s);
    } else if (label && key == "LiveRelevant") {
      if (auto s = String(where, v)) {
        if (*s == "Text")
          label->SetRelevant(LiveRelevant::Text);
        else if (*s == "Additions")
          label->SetRelevant(LiveRelevant::Additions);
        else
          Fail(where, "expected Text or Additions");
      }
    } else if (texted && key == "Text") {
      if (auto s = String(where, v)) texted->SetText(Utf8ToUtf16(*s));
    } else if (key == "IsChecked" && (radio || check)) {
      if (auto b = Boolean(where, v)) {
        if (radio) radio->SetIsChecked(*b);
        if (check) check->SetIsChecked(*b);
      }
    } else if (key == "GroupName" && radio) {
      if (auto s = String(where, v)) radio->SetGroupName(*s);
    } else if (key == "Items" && list) {
      if (!v.IsArray()) return Fail(where, "expected an array of strings");
      std::vector<UnicodeString> items;
      for (const auto& item : v.GetArray()) {
        if (auto s = String(where, item)) items.push_back(Utf8ToUtf16(*s));
      }
      list->SetItems(std::move(items));
    } else if (key == "ItemIndex" && list) {
      if (auto i = Integer(where, v)) {
        if (*i < -1 || *i >= static_cast<int>(list->Items().size())) {
          return Fail(where, "no such item");
        }
        list->SetItemIndex(*i);
      }
    } else if (key == "ItemHeight" && list) {
      if (auto d = Number(where, v); d && *d > 0)
        list->SetItemHeight(*d);
      else if (d)
        Fail(where, "must be positive");
    } else if (key == "ViewportSize" && list) {
      if (auto p = Pair(where, v)) viewport_width = p->first;
    } else if (key == "DisableFocusEffect" && list) {
      if (auto b = Boolean(where, v)) list->SetDisableFocusEffect(*b);
    } else if (key == "Interval" && timer) {
      if (auto i = Integer(where, v); i && *i >= 0)
        timer->SetInterval(static_cast<unsigned>(*i));
      else if (i)
        Fail(where, "must not be negative");
    } else if (key == "Enabled" && timer) {
      if (auto b = Boolean(where, v)) timer->SetEnabled(*b);
    } else {
      Fail(where, "unknown property");
    }
  }
  // The viewing area lies centred in the frame.
  if (list && viewport_width) {
    const double inset = (list->Bounds().Width - *viewport_width) / 2;
    if (inset < 0) return Fail(name + ".ViewportSize", "larger than the list");
    list->SetFrameInset(inset);
  }
}

void Loader::ApplyTextSettings(TControl& control, const std::string& where, const Json& v) {
  if (!v.IsObject()) return Fail(where, "expected an object");
  TTextSettings& ts = control.TextSettings();
  auto align = [&](const std::string& w, const Json& value, TextAlign& out) {
    if (auto s = String(w, value)) {
      if (*s == "Leading")
        out = TextAlign::Leading;
      else if (*s == "Center")
        out = TextAlign::Center;
      else if (*s == "Trailing")
        out = TextAlign::Trailing;
      else
        Fail(w, "expected Leading, Center or Trailing");
    }
  };
  for (const auto& m : v.GetObject()) {
    const std::string key = m.name.GetString();
    const std::string w = where + "." + key;
    if (key == "StyledSettings") {
      if (!m.value.IsArray()) return Fail(w, "expected an array");
      std::uint8_t set = 0;
      for (const auto& item : m.value.GetArray()) {
        const auto s = String(w, item);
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
          return Fail(w, "unknown styled setting '" + *s + "'");
      }
      ts.StyledSettings = set;
    } else if (key == "FontSize") {
      if (auto d = Number(w, m.value); d && *d > 0 && *d < 1000)
        ts.FontSize = *d;
      else if (d)
        Fail(w, "out of range");
    } else if (key == "FontWeight") {
      if (auto s = String(w, m.value)) {
        if (*s == "Bold")
          ts.Weight = FontWeight::Bold;
        else if (*s == "Regular")
          ts.Weight = FontWeight::Regular;
        else
          Fail(w, "expected Bold or Regular");
      }
    } else if (key == "FontSlant") {
      if (auto s = String(w, m.value)) {
        if (*s == "Italic")
          ts.Italic = true;
        else if (*s == "Regular")
          ts.Italic = false;
        else
          Fail(w, "expected Italic or Regular");
      }
    } else if (key == "FontStretch") {
      if (auto s = String(w, m.value); s && *s != "Regular") Fail(w, "only Regular is supported");
    } else if (key == "FontColor") {
      const auto s = String(w, m.value);
      if (!s) return;
      const auto argb = ParseArgb(*s);
      if (!argb) return Fail(w, "expected #AARRGGBB");
      ts.FontColor = *argb;
    } else if (key == "HorzAlign") {
      align(w, m.value, ts.HorzAlign);
    } else if (key == "VertAlign") {
      align(w, m.value, ts.VertAlign);
    } else if (key == "WordWrap") {
      if (auto b = Boolean(w, m.value)) ts.WordWrap = *b;
    } else if (key == "Trimming") {
      if (auto s = String(w, m.value)) {
        if (*s == "None")
          ts.Trimming = TextTrimming::None;
        else if (*s == "Character")
          ts.Trimming = TextTrimming::Character;
        else if (*s == "Word")
          ts.Trimming = TextTrimming::Word;
        else
          Fail(w, "expected None, Character or Word");
      }
    } else {
      Fail(w, "unknown text setting");
    }
  }
}

TNotifyEvent Loader::Handler(const std::string& where, const Json& name) {
  const auto handler_name = String(where, name);
  if (!handler_name) return {};
  TNotifyEvent handler = form_.MethodAddress(*handler_name);
  if (!handler) Fail(where, "the form has no handler '" + *handler_name + "'");
  return handler;
}

void Loader::BindEvents(TComponent& component, const Json& events) {
  const std::string& name = component.Name();
  if (!events.IsObject()) return Fail(name, "events: expected an object");
  for (const auto& m : events.GetObject()) {
    const std::string key = m.name.GetString();
    const std::string where = name + "." + key;
    TNotifyEvent* slot = nullptr;
    if (key == "OnClick") {
      if (auto* b = dynamic_cast<TButton*>(&component)) slot = &b->OnClick;
    } else if (key == "OnChange") {
      if (auto* r = dynamic_cast<TRadioButton*>(&component)) slot = &r->OnChange;
      if (auto* c = dynamic_cast<TCheckBox*>(&component)) slot = &c->OnChange;
      if (auto* l = dynamic_cast<TListBox*>(&component)) slot = &l->OnChange;
    } else if (key == "OnTimer") {
      if (auto* t = dynamic_cast<TTimer*>(&component)) slot = &t->OnTimer;
    }
    if (!slot) return Fail(where, "unknown event");
    *slot = Handler(where, m.value);
  }
}

}  // namespace

std::string LoadLayout(TForm& form, std::string_view json, LayoutKind kind,
                       std::string_view source) {
  Loader loader(form, source);
  rapidjson::Document document;
  document.Parse<rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
  if (document.HasParseError()) {
    loader.Fail("offset " + std::to_string(document.GetErrorOffset()),
                rapidjson::GetParseError_En(document.GetParseError()));
    return loader.Error();
  }
  if (kind == LayoutKind::kMaster) {
    loader.LoadMaster(document);
  } else {
    loader.LoadView(document);
  }
  return loader.Error();
}

}  // namespace platform
