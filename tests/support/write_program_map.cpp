// Writes the map of the program that the tests and benchmarks of the real program read
// (tests/support/program_map.py): what they click, find and compare against, taken from the
// models themselves rather than worked out a second time. The form is built as at start-up, from
// the layout resources the program carries, on the headless backend: once with the desktop view
// laid over the master layout (what both programs show) and once from the master alone.
//
// The map holds the caption and client area; for each control its class, its place in the layout,
// its Windows child-window id, its rectangle (ControlRect, unmeasured: the layout's) in both
// forms, the right edge its text may widen it up to, its text, accessible name and Tab order,
// and a list's items with each item's rectangle (ItemRect); for each radio button the size of
// the set it chooses (BuildProblemSet). Rectangles are [x, y, width, height] in logical units.
//
// Usage: write_program_map OUT.json
#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/prettywriter.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/drill_state.h"
#include "platform/application.h"
#include "platform/control_geometry.h"
#include "platform/layout_classes.h"
#include "platform/list_box.h"
#include "platform/radio_button.h"
#include "platform/testing/headless_backend.h"
#include "platform/text.h"
#include "platform/text_control.h"
#include "platform/win32/win32_control_id.h"
#include "ui/embedded_layout.h"
#include "ui/unit1.h"

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::OStreamWrapper>;

void WriteText(Writer& out, const platform::UnicodeString& text) {
  const std::string utf8 = platform::Utf16ToUtf8(text);
  out.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
}

void WriteRect(Writer& out, const platform::TBounds& r) {
  out.StartArray();
  for (const double v : {r.X, r.Y, r.Width, r.Height}) out.Double(v);
  out.EndArray();
}

// The program's form, built and created as at start-up on a backend with no window.
class BuiltForm {
 public:
  explicit BuiltForm(platform::LayoutReader reader) : backend_(std::move(reader)), app_(backend_) {
    app_.Initialize();
    app_.CreateForm(Form1);
    error_ = app_.BuildMainForm();
    form_ = Form1;
  }
  const std::string& Error() const { return error_; }
  TForm1& Form() { return *form_; }

 private:
  platform::HeadlessBackend backend_;
  platform::TApplication app_;
  std::string error_;
  TForm1* form_ = nullptr;  // Form1 points at the form built last, whose handlers run
};

// The rectangle of the control named `name` in a form built from the master layout alone.
std::optional<platform::TBounds> MasterRect(const platform::TForm& master,
                                            const std::string& name) {
  const auto* control = master.Find<platform::TControl>(name);
  if (!control) return std::nullopt;
  return platform::ControlRect(master, *control);
}

// The size of the set each radio button chooses, by name: each clicked in turn, as a child
// would, on a form of its own, and the set the drill then built counted.
std::map<std::string, int> SetSizes(TForm1& form) {
  std::map<std::string, int> sizes;
  for (const auto& component : form.Components()) {
    if (auto* radio = dynamic_cast<platform::TRadioButton*>(component.get())) {
      radio->UserClick();
      sizes[radio->Name()] = ProblemCount;
    }
  }
  return sizes;
}

void WriteControl(Writer& out, TForm1& form, const platform::TForm& master,
                  const std::map<std::string, int>& set_sizes,
                  const platform::TComponent& component, int index) {
  out.Key(component.Name().c_str());
  out.StartObject();
  const platform::LayoutClass* cls = platform::LayoutClassOf(component);
  const std::string class_name(cls ? cls->name : std::string_view("?"));
  out.Key("class");
  out.String(class_name.c_str());
  out.Key("index");
  out.Int(index);
  out.Key("id");
  out.Int(platform::win32::kFirstControlId + index);
  const auto* control = dynamic_cast<const platform::TControl*>(&component);
  if (control) {
    out.Key("rect");
    WriteRect(out, platform::ControlRect(form, *control));
    if (const auto rect = MasterRect(master, component.Name())) {
      out.Key("master_rect");
      WriteRect(out, *rect);
    }
    out.Key("tab_order");
    out.Int(control->TabOrder());
    if (!control->AccessibleName().empty()) {
      out.Key("accessible_name");
      WriteText(out, control->AccessibleName());
    }
    out.Key("widening_limit");
    const auto* text = dynamic_cast<const platform::TTextControl*>(control);
    if (text && text->WidensForText()) {
      out.Double(platform::WideningLimit(form, *control));
    } else {
      out.Null();
    }
    if (text) {
      out.Key("text");
      WriteText(out, text->Text());
    }
  }
  if (const auto* list = dynamic_cast<const platform::TListBox*>(&component)) {
    out.Key("items");
    out.StartArray();
    for (const auto& item : list->Items()) WriteText(out, item);
    out.EndArray();
    out.Key("item_rects");
    out.StartArray();
    for (int i = 0; i < static_cast<int>(list->Items().size()); ++i)
      WriteRect(out, list->ItemRect(i));
    out.EndArray();
  }
  if (const auto size = set_sizes.find(component.Name()); size != set_sizes.end()) {
    out.Key("set_size");
    out.Int(size->second);
  }
  out.EndObject();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_program_map OUT.json\n");
    return 2;
  }
  BuiltForm sets(EmbeddedLayout);
  if (!sets.Error().empty()) {
    std::fprintf(stderr, "the layout: %s\n", sets.Error().c_str());
    return 1;
  }
  const std::map<std::string, int> set_sizes = SetSizes(sets.Form());
  BuiltForm master([](std::string_view name) -> std::optional<std::string> {
    return name == "TFORM1" ? EmbeddedLayout(name) : std::nullopt;
  });
  if (!master.Error().empty()) {
    std::fprintf(stderr, "the master layout: %s\n", master.Error().c_str());
    return 1;
  }
  // As at start-up: nothing clicked.
  BuiltForm program(EmbeddedLayout);
  if (!program.Error().empty()) {
    std::fprintf(stderr, "the layout: %s\n", program.Error().c_str());
    return 1;
  }
  std::ofstream file(argv[1]);
  rapidjson::OStreamWrapper stream(file);
  Writer out(stream);
  out.SetIndent(' ', 1);
  TForm1& form = program.Form();
  out.StartObject();
  out.Key("caption");
  WriteText(out, form.Caption());
  out.Key("client");
  out.StartArray();
  out.Int(form.ClientWidth());
  out.Int(form.ClientHeight());
  out.EndArray();
  out.Key("master_client");
  out.StartArray();
  out.Int(master.Form().ClientWidth());
  out.Int(master.Form().ClientHeight());
  out.EndArray();
  out.Key("controls");
  out.StartObject();
  int index = 0;
  for (const auto& component : form.Components()) {
    WriteControl(out, form, master.Form(), set_sizes, *component, index++);
  }
  out.EndObject();
  out.EndObject();
  file << '\n';
  file.close();
  if (!file) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
