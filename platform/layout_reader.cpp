/*
 * Checks the JSON type of each value before calling its getter, since RapidJSON's getters assume
 * the right type and assert otherwise. A mismatch goes through Fail and comes back as an empty
 * optional, so callers must test the result before using it.
 */
#include "platform/layout_reader.h"

#include <cmath>

namespace platform {

void LayoutReader::Fail(const std::string& where, const std::string& what) {
  if (error_.empty()) error_ = "layout " + std::string(source_) + ": " + where + ": " + what;
}

std::optional<double> LayoutReader::Number(const std::string& where, const Json& v) {
  if (!v.IsNumber() || !std::isfinite(v.GetDouble())) {
    Fail(where, "expected a number");
    return std::nullopt;
  }
  return v.GetDouble();
}

std::optional<int> LayoutReader::Integer(const std::string& where, const Json& v) {
  // True only for numbers that fit a 32-bit int, so 3000000000 is refused, and so is 3.0, which
  // RapidJSON parses as a double.
  if (!v.IsInt()) {
    Fail(where, "expected an integer");
    return std::nullopt;
  }
  return v.GetInt();
}

std::optional<bool> LayoutReader::Boolean(const std::string& where, const Json& v) {
  if (!v.IsBool()) {
    Fail(where, "expected true or false");
    return std::nullopt;
  }
  return v.GetBool();
}

std::optional<std::string> LayoutReader::String(const std::string& where, const Json& v) {
  if (!v.IsString()) {
    Fail(where, "expected a string");
    return std::nullopt;
  }
  return std::string(v.GetString(), v.GetStringLength());
}

std::optional<std::pair<double, double>> LayoutReader::Pair(const std::string& where,
                                                            const Json& v) {
  if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) {
    Fail(where, "expected two numbers");
    return std::nullopt;
  }
  return std::pair(v[0].GetDouble(), v[1].GetDouble());
}

}  // namespace platform
