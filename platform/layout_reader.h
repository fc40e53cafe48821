// Reads typed values out of a layout's JSON and keeps the first error, so that the loader can
// read straight through and still report what went wrong first. Used by the layout loader and
// the registrations of the control classes only.
#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

using Json = rapidjson::Value;

class LayoutReader {
 public:
  explicit LayoutReader(std::string_view source) : source_(source) {}

  const std::string& Error() const { return error_; }
  bool Failed() const { return !error_.empty(); }
  // Records "layout <source>: <where>: <what>" unless an error was recorded before.
  void Fail(const std::string& where, const std::string& what);

  // Each records an error (and returns nothing) when the value has the wrong type.
  std::optional<double> Number(const std::string& where, const Json& v);
  std::optional<int> Integer(const std::string& where, const Json& v);
  std::optional<bool> Boolean(const std::string& where, const Json& v);
  std::optional<std::string> String(const std::string& where, const Json& v);
  std::optional<std::pair<double, double>> Pair(const std::string& where, const Json& v);

 private:
  std::string_view source_;
  std::string error_;
};

}  // namespace platform
