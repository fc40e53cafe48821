// Reads typed values out of JSON data (a layout, a desktop style) and keeps the first error, so
// that a reader can go straight through the data and still report what went wrong first. Once
// an error is recorded, every read gives nothing.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

using Json = rapidjson::Value;

// A word the data may hold and the value it stands for.
template <class T>
struct NamedValue {
  std::string_view name;
  T value;
};

// The value `name` stands for in `table`, or nothing.
template <class T>
std::optional<T> ValueNamed(std::string_view name, std::span<const NamedValue<T>> table) {
  for (const auto& entry : table) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

class JsonReader {
 public:
  // Errors read "<subject>: <where>: <what>".
  explicit JsonReader(std::string subject) : subject_(std::move(subject)) {}

  const std::string& Error() const { return error_; }
  bool Failed() const { return !error_.empty(); }
  // Records the error unless one was recorded before.
  void Fail(const std::string& where, const std::string& what);

  // Parses `text` (UTF-8, checked) into `document`; false, with the error at its offset, if it
  // is not JSON.
  bool Parse(rapidjson::Document& document, std::string_view text);

  // Each records an error (and returns nothing) when the value has the wrong type.
  std::optional<double> Number(const std::string& where, const Json& v);  // finite
  std::optional<int> Integer(const std::string& where, const Json& v);
  std::optional<bool> Boolean(const std::string& where, const Json& v);
  std::optional<std::string> String(const std::string& where, const Json& v);
  std::optional<std::pair<double, double>> Pair(const std::string& where, const Json& v);
  // A string naming one value of `table`; anything else is "expected A, B or C", in the table's
  // order.
  template <class T>
  std::optional<T> OneOf(const std::string& where, const Json& v,
                         std::span<const NamedValue<T>> table);

 private:
  // What `convert` makes of `v`; when it makes nothing, records "expected <expected>".
  template <class Convert>
  auto Take(const std::string& where, const Json& v, const char* expected, Convert convert)
      -> decltype(convert(v));
  // "A, B or C".
  template <class T>
  static std::string Alternatives(std::span<const NamedValue<T>> table);

  std::string subject_;
  std::string error_;
};

template <class T>
std::optional<T> JsonReader::OneOf(const std::string& where, const Json& v,
                                   std::span<const NamedValue<T>> table) {
  const auto name = String(where, v);
  if (!name) return std::nullopt;
  const auto value = ValueNamed(*name, table);
  if (!value) Fail(where, "expected " + Alternatives(table));
  return value;
}

template <class T>
std::string JsonReader::Alternatives(std::span<const NamedValue<T>> table) {
  std::string list;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (i > 0) list += i + 1 == table.size() ? " or " : ", ";
    list += table[i].name;
  }
  return list;
}

}  // namespace platform
