/*
 * Merges two JSON files into one LayoutFile, a value in the view taking precedence over the
 * master's. The master decides which controls exist and in what order; the view only changes
 * properties of controls with the same name. The helpers return pointers into the parsed
 * documents, so both must outlive the whole read. A failure sets Error and returns at once,
 * perhaps with some controls already filled in, so a caller checks Error first.
 */
#include "support/layout_file.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

namespace {

bool ReadJson(const std::string& path, rapidjson::Document& doc, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  // A file that did not open is caught first, then bad JSON, and only a parsed document is asked
  // for its type. Callers rely on the object check, because FindMember needs an object.
  if (!file || doc.Parse(text.str().c_str()).HasParseError() || !doc.IsObject()) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

// An object's "properties", or nullptr.
const rapidjson::Value* Properties(const rapidjson::Value& node) {
  const auto it = node.FindMember("properties");
  return it != node.MemberEnd() && it->value.IsObject() ? &it->value : nullptr;
}

// A property from the view when it sets it, else from the master.
const rapidjson::Value* Property(const rapidjson::Value* view, const rapidjson::Value* master,
                                 const char* name) {
  // The first member found wins whatever its type: a null Caption in the view hides the master's,
  // and the caller's type check then keeps the default.
  for (const rapidjson::Value* props : {view, master}) {
    if (!props) continue;
    const auto it = props->FindMember(name);
    if (it != props->MemberEnd()) return &it->value;
  }
  return nullptr;
}

const rapidjson::Value* ViewControl(const rapidjson::Document& view, const std::string& name) {
  const auto controls = view.FindMember("controls");
  if (controls == view.MemberEnd() || !controls->value.IsArray()) return nullptr;
  for (const auto& c : controls->value.GetArray()) {
    if (c.IsObject() && c.HasMember("name") && c["name"].IsString() &&
        name == c["name"].GetString())
      return &c;
  }
  return nullptr;
}

bool Pair(const rapidjson::Value* v, double& a, double& b) {
  // Nothing is written unless both numbers are there, so a caller's defaults survive a failure:
  // [2, 1.5] gives a = 2 and b = 1.5, while [2] changes neither.
  if (!v || !v->IsArray() || v->Size() != 2 || !(*v)[0].IsNumber() || !(*v)[1].IsNumber())
    return false;
  a = (*v)[0].GetDouble();
  b = (*v)[1].GetDouble();
  return true;
}

}  // namespace

LayoutFile ReadLayoutFiles(const std::string& master_path, const std::string& view_path) {
  LayoutFile layout;
  rapidjson::Document master, view;
  if (!ReadJson(master_path, master, layout.Error) || !ReadJson(view_path, view, layout.Error))
    return layout;
  const rapidjson::Value* form_master = Properties(master);
  const rapidjson::Value* form_view = Properties(view);
  if (const auto* v = Property(form_view, form_master, "Caption"); v && v->IsString())
    layout.Caption = platform::Utf8ToUtf16(v->GetString());
  // Only a JSON integer counts: 480 is taken, but 480.0 parses as a double and leaves the width at
  // 0.
  if (const auto* v = Property(form_view, form_master, "ClientWidth"); v && v->IsInt())
    layout.ClientWidth = v->GetInt();
  if (const auto* v = Property(form_view, form_master, "ClientHeight"); v && v->IsInt())
    layout.ClientHeight = v->GetInt();
  // Const iterators: RapidJSON's mutable ones compare ambiguously in C++20.
  const rapidjson::Value& master_root = master;
  const auto controls = master_root.FindMember("controls");
  if (controls == master_root.MemberEnd() || !controls->value.IsArray()) {
    layout.Error = master_path + ": no controls";
    return layout;
  }
  for (const auto& node : controls->value.GetArray()) {
    LayoutFileControl c;
    if (!node.IsObject() || !node.HasMember("name") || !node["name"].IsString() ||
        !node.HasMember("class") || !node["class"].IsString()) {
      layout.Error = master_path + ": a control without a name or class";
      return layout;
    }
    c.Name = node["name"].GetString();
    c.Class = node["class"].GetString();
    const rapidjson::Value* props = Properties(node);
    // A control the view does not mention gets null view properties, and Property then looks in
    // the master alone.
    const rapidjson::Value* view_node = ViewControl(view, c.Name);
    const rapidjson::Value* view_props = view_node ? Properties(*view_node) : nullptr;
    // A component without a place, such as the timer, is no control.
    if (!Pair(Property(view_props, props, "Position"), c.X, c.Y)) continue;
    if (!Pair(Property(view_props, props, "Size"), c.Width, c.Height)) {
      layout.Error = c.Name + ": a Position without a Size";
      return layout;
    }
    // Scale is optional, so the result is ignored and a missing one stays 1 by 1.
    Pair(Property(view_props, props, "Scale"), c.ScaleX, c.ScaleY);
    if (const auto* v = Property(view_props, props, "TabOrder"); v && v->IsInt())
      c.TabOrder = v->GetInt();
    if (const auto* v = Property(view_props, props, "Text"); v && v->IsString())
      c.Text = platform::Utf8ToUtf16(v->GetString());
    // A list in the view replaces the master's entirely, without merging. Entries that are not
    // strings are left out, and later ones move up.
    if (const auto* v = Property(view_props, props, "Items"); v && v->IsArray()) {
      for (const auto& item : v->GetArray()) {
        if (item.IsString()) c.Items.push_back(platform::Utf8ToUtf16(item.GetString()));
      }
    }
    layout.Controls.push_back(std::move(c));
  }
  return layout;
}
