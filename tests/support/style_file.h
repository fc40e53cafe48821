// A desktop style file read as plain JSON, without the program's parser: the values a test
// expects the parsed style to carry.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/text.h"

struct StyleFile {
  std::string Name;
  std::vector<platform::UnicodeString> Families;
  double Size = 0;
  std::string Weight;  // as written: "Regular", "Bold"
  std::string Color;   // as written: "#AARRGGBB"
  // Every number of the "check_mark" and "list" groups, keyed "group.entry".
  std::map<std::string, double> Metrics;
  std::string Error;  // empty when the file was read
};

StyleFile ReadStyleFile(const std::string& path);
