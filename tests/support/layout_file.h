// The layout files read as plain JSON, without the program's loader: what a test compares the
// loaded form against, so that a layout change needs no test change.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"

struct LayoutFileControl {
  std::string Name;
  std::string Class;
  double X = 0, Y = 0, Width = 0, Height = 0;
  double ScaleX = 1, ScaleY = 1;
  std::optional<int> TabOrder;
  std::optional<platform::UnicodeString> Text;
  std::vector<platform::UnicodeString> Items;
};

struct LayoutFile {
  platform::UnicodeString Caption;
  int ClientWidth = 0;
  int ClientHeight = 0;
  std::vector<LayoutFileControl> Controls;  // the components with a place, in file order
  std::string Error;                        // empty when both files were read
};

// The master layout with the view's properties laid over it, property by property.
LayoutFile ReadLayoutFiles(const std::string& master_path, const std::string& view_path);
