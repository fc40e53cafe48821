// A control's TextSettings as a layout gives them: a JSON object of font and alignment settings.
#pragma once

#include <string>

#include "platform/json_reader.h"

namespace platform {

class TControl;

// Reads `value` into the control's text settings; records the first error in `reader`.
void ReadTextSettings(JsonReader& reader, const std::string& where, const Json& value,
                      TControl& control);

}  // namespace platform
