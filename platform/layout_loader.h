// Builds a form from its layout, kept as JSON: the master layout creates the form's settings
// and every control with its settings and event bindings; a view then overrides settings of
// the form and of controls it finds by name. Handlers are bound by name through the form's
// MethodAddress; nothing is bound in code.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class TForm;

enum class LayoutKind { kMaster, kView };

// Returns an error text naming `source` and what is wrong, or an empty string. Never throws;
// on error the form may hold the controls created so far and must not be shown.
std::string LoadLayout(TForm& form, std::string_view json, LayoutKind kind,
                       std::string_view source);

}  // namespace platform
