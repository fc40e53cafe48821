// The layout resources compiled into the program, for systems whose program files carry no
// resources of their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// "TFORM1" (the master layout) or "TFORM1_WINDOWS" (the desktop view); nullopt otherwise.
std::optional<std::string> EmbeddedLayout(std::string_view resource);
