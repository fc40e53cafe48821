/*
 * Turns JSON values into C++ values of a checked type and holds the first error met on the way.
 * The typed reads share Take, which runs a small converter and records what was expected when that
 * gives nothing. Failure is sticky: nothing here clears it, so a caller needs a fresh reader for
 * each document.
 */
#include "platform/json_reader.h"

#include <rapidjson/error/en.h>

#include <cmath>

namespace platform {

void JsonReader::Fail(const std::string& where, const std::string& what) {
  if (error_.empty()) error_ = subject_ + ": " + where + ": " + what;
}

bool JsonReader::Parse(rapidjson::Document& document, std::string_view text) {
  // Without the flag RapidJSON would let malformed UTF-8 inside strings through. The length is
  // passed because a string_view need not end in a null.
  document.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  if (!document.HasParseError()) return true;
  Fail("offset " + std::to_string(document.GetErrorOffset()),
       rapidjson::GetParseError_En(document.GetParseError()));
  return false;
}

template <class Convert>
auto JsonReader::Take(const std::string& where, const Json& v, const char* expected,
                      Convert convert) -> decltype(convert(v)) {
  if (Failed()) return std::nullopt;
  auto value = convert(v);
  if (!value) Fail(where, std::string("expected ") + expected);
  return value;
}

std::optional<double> JsonReader::Number(const std::string& where, const Json& v) {
  return Take(where, v, "a number", [](const Json& j) {
    // GetDouble also serves integers, so 5 reads as 5.0.
    return j.IsNumber() && std::isfinite(j.GetDouble()) ? std::optional(j.GetDouble())
                                                        : std::nullopt;
  });
}

std::optional<int> JsonReader::Integer(const std::string& where, const Json& v) {
  // A number written 3.0 is held as a double and refused, as is 2147483648, which does not fit an
  // int.
  return Take(where, v, "an integer",
              [](const Json& j) { return j.IsInt() ? std::optional(j.GetInt()) : std::nullopt; });
}

std::optional<bool> JsonReader::Boolean(const std::string& where, const Json& v) {
  return Take(where, v, "true or false",
              [](const Json& j) { return j.IsBool() ? std::optional(j.GetBool()) : std::nullopt; });
}

std::optional<std::string> JsonReader::String(const std::string& where, const Json& v) {
  return Take(where, v, "a string", [](const Json& j) {
    // The explicit length keeps text after an embedded null character.
    return j.IsString() ? std::optional(std::string(j.GetString(), j.GetStringLength()))
                        : std::nullopt;
  });
}

std::optional<std::pair<double, double>> JsonReader::Pair(const std::string& where, const Json& v) {
  return Take(where, v, "two numbers", [](const Json& j) {
    return j.IsArray() && j.Size() == 2 && j[0].IsNumber() && j[1].IsNumber()
               ? std::optional(std::pair(j[0].GetDouble(), j[1].GetDouble()))
               : std::nullopt;
  });
}

}  // namespace platform
