/*
 * Copies a style file's values into a StyleFile. Unreadable JSON, a missing style name or a
 * missing font object is an error; other values are optional and keep their defaults when absent
 * or of the wrong type.
 */
#include "support/style_file.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

StyleFile ReadStyleFile(const std::string& path) {
  StyleFile style;
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  rapidjson::Document doc;
  // Each test guards the next, since RapidJSON asserts when an absent member is indexed.
  if (!file || doc.Parse(text.str().c_str()).HasParseError() || !doc.IsObject() ||
      !doc.HasMember("style") || !doc["style"].IsString() || !doc.HasMember("font") ||
      !doc["font"].IsObject()) {
    style.Error = "cannot read " + path;
    return style;
  }
  style.Name = doc["style"].GetString();
  const auto& font = doc["font"];
  if (font.HasMember("families") && font["families"].IsArray()) {
    for (const auto& face : font["families"].GetArray()) {
      if (face.IsString()) style.Families.push_back(platform::Utf8ToUtf16(face.GetString()));
    }
  }
  if (font.HasMember("size") && font["size"].IsNumber()) style.Size = font["size"].GetDouble();
  if (font.HasMember("weight") && font["weight"].IsString())
    style.Weight = font["weight"].GetString();
  if (font.HasMember("color") && font["color"].IsString()) style.Color = font["color"].GetString();
  for (const char* group : {"check_mark", "list"}) {
    if (!doc.HasMember(group) || !doc[group].IsObject()) continue;
    // A const object: RapidJSON's mutable member iterators compare ambiguously in C++20.
    const rapidjson::Value& members = doc[group];
    for (const auto& entry : members.GetObject()) {
      // An entry "width" of 12 in the "list" group becomes Metrics["list.width"] = 12; entries
      // that are not numbers are dropped.
      if (entry.value.IsNumber())
        style.Metrics[std::string(group) + "." + entry.name.GetString()] = entry.value.GetDouble();
    }
  }
  return style;
}
