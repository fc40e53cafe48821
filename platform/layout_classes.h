// The classes a layout may name, one registration each: how the class is created, the
// properties it takes with the type of each, and its events. Adding a class, a property or an
// event touches layout_classes.cpp only; the loader walks the layout and asks here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/json_reader.h"

namespace platform {

class TForm;

// Settings that depend on others (the list's viewing area on its size) run once the whole
// properties object has been read, whatever order it lists them in.
using DeferredSettings = std::vector<std::function<void()>>;

struct LayoutProperty {
  using Apply =
      std::function<void(JsonReader& reader, TComponent& component, const std::string& where,
                         const Json& value, DeferredSettings& deferred)>;
  std::string_view name;
  // Reads `value` into the component; a value of the wrong type or range records an error.
  Apply apply;
};

struct LayoutEvent {
  std::string_view name;
  TNotifyEvent* (*slot)(TComponent& component);
};

struct LayoutClass {
  std::string_view name;
  // Creates a component named `name` for `form`; null for the form's own class.
  std::unique_ptr<TComponent> (*create)(TForm& form, const std::string& name);
  bool (*is_instance)(const TComponent& component);
  std::vector<LayoutProperty> properties;
  std::vector<LayoutEvent> events;

  const LayoutProperty* Property(std::string_view property) const;
  const LayoutEvent* Event(std::string_view event) const;
};

// The control class a master layout names, or null if there is none by that name.
const LayoutClass* FindLayoutClass(std::string_view name);
// The registration of a component already created (a control, or the form itself).
const LayoutClass* LayoutClassOf(const TComponent& component);

}  // namespace platform
