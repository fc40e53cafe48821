/*
 * Holds the tables that turn the names in a layout into component classes, property setters and
 * event slots. A property is a closure that reads a JSON value through the JsonReader, casts the
 * component to the class it was registered for and calls a setter; a wrong type or a refusal
 * becomes the reader's error. Property lists grow along the class hierarchy, each level extending
 * a copy of the one below. FindLayoutClass looks up by name, to create a control, and
 * LayoutClassOf by the object's type, to set it up. The tables are built on first use and last
 * until the program ends, so pointers into them stay valid.
 */
#include "platform/layout_classes.h"

#include <optional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/list_box.h"
#include "platform/radio_button.h"
#include "platform/text_settings_reader.h"
#include "platform/timer.h"

namespace platform {
namespace {

// What a setter says of a value it was given: nullptr when it took it, else why not.
using Refusal = const char*;

// A property whose value is read as one type and handed to a setter of class `C` (the
// registration guarantees the component is one). A setter that returns a Refusal may turn the
// value down.
template <class C, class T, class Setter>
LayoutProperty Typed(std::string_view name,
                     std::optional<T> (JsonReader::*read)(const std::string&, const Json&),
                     Setter set) {
  // The closure outlives this call, so it copies both pointers. The name is a view and must refer
  // to text that lasts as long as the table, such as a string literal.
  return {name, [read, set](JsonReader& r, TComponent& c, const std::string& where, const Json& v,
                            DeferredSettings&) {
            const std::optional<T> value = (r.*read)(where, v);
            if (!value) return;
            auto give = [&] {
              if constexpr (std::is_same_v<T, std::pair<double, double>>) {
                return set(static_cast<C&>(c), value->first, value->second);
              } else {
                return set(static_cast<C&>(c), *value);
              }
            };
            // Setters that return void cannot refuse. The test is made at compile time because a
            // void result could not be assigned to a Refusal.
            if constexpr (std::is_void_v<decltype(give())>) {
              give();
            } else if (Refusal why = give()) {
              r.Fail(where, why);
            }
          }};
}

// One maker per type of value a layout holds.
template <class C>
LayoutProperty Integer(std::string_view name, Refusal (*set)(C&, int)) {
  // Callers have to name C: it cannot be deduced from a lambda. Once it is given, the lambda
  // converts to the function pointer, provided it captures nothing.
  return Typed<C>(name, &JsonReader::Integer, set);
}
template <class C>
LayoutProperty Number(std::string_view name, Refusal (*set)(C&, double)) {
  return Typed<C>(name, &JsonReader::Number, set);
}
template <class C>
LayoutProperty Boolean(std::string_view name, void (*set)(C&, bool)) {
  return Typed<C>(name, &JsonReader::Boolean, set);
}
template <class C>
LayoutProperty String(std::string_view name, void (*set)(C&, const std::string&)) {
  return Typed<C>(name, &JsonReader::String, set);
}
template <class C>
LayoutProperty Pair(std::string_view name, Refusal (*set)(C&, double, double)) {
  return Typed<C>(name, &JsonReader::Pair, set);
}

template <class C>
std::unique_ptr<TComponent> Create(TForm& /*form*/, const std::string& name) {
  // The form is unused here, but create has one signature for all classes and the timer's maker
  // needs it. The new component belongs to the caller until it is added to the form.
  return std::make_unique<C>(name);
}

template <class C>
bool IsInstance(const TComponent& component) {
  // Matches the exact class only; an object of a class derived from C is not an instance here.
  return typeid(component) == typeid(C);
}

template <class C>
TNotifyEvent* OnChange(TComponent& c) {
  // The slot lies inside the component, so the pointer is good only as long as the component
  // lives.
  return &static_cast<C&>(c).OnChange;
}

// Properties by the level of the class hierarchy that has them.

std::vector<LayoutProperty> ControlProperties() {
  return {
      Pair<TControl>("Position",
                     [](TControl& c, double x, double y) -> Refusal {
                       // Position and Size each change their half of the bounds and keep the
                       // other, so they may come in either order: Position 10, 20 and Size 100, 30
                       // end as 10, 20, 100, 30 both ways.
                       TBounds b = c.Bounds();
                       b.X = x;
                       b.Y = y;
                       c.SetBounds(b);
                       return nullptr;
                     }),
      Pair<TControl>("Size",
                     [](TControl& c, double w, double h) -> Refusal {
                       // Zero is allowed for a size, but not for a scale below.
                       if (w < 0 || h < 0) return "must not be negative";
                       TBounds b = c.Bounds();
                       b.Width = w;
                       b.Height = h;
                       c.SetBounds(b);
                       return nullptr;
                     }),
      Pair<TControl>("Scale",
                     [](TControl& c, double x, double y) -> Refusal {
                       if (x <= 0 || y <= 0) return "must be positive";
                       c.SetScale(x, y);
                       return nullptr;
                     }),
      Integer<TControl>("TabOrder",
                        [](TControl& c, int order) -> Refusal {
                          c.SetTabOrder(order);
                          return nullptr;
                        }),
      {"TextSettings",
       [](JsonReader& r, TComponent& c, const std::string& where, const Json& v,
          DeferredSettings&) { ReadTextSettings(r, where, v, static_cast<TControl&>(c)); }},
      String<TControl>(
          "AccessibleName",
          [](TControl& c, const std::string& name) { c.SetAccessibleName(Utf8ToUtf16(name)); }),
  };
}

std::vector<LayoutProperty> TextControlProperties() {
  auto properties = ControlProperties();
  properties.push_back(String<TTextControl>(
      "Text", [](TTextControl& c, const std::string& text) { c.SetText(Utf8ToUtf16(text)); }));
  return properties;
}

constexpr NamedValue<LiveRelevant> kLiveRelevants[] = {{"Text", LiveRelevant::Text},
                                                       {"Additions", LiveRelevant::Additions}};

// A label may be a live region: what assistive technology hears when its text changes.
std::vector<LayoutProperty> LabelProperties() {
  auto properties = TextControlProperties();
  properties.push_back(String<TLabel>(
      "LiveRegion", [](TLabel& c, const std::string& region) { c.SetLiveRegion(region); }));
  properties.push_back({"LiveRelevant", [](JsonReader& r, TComponent& c, const std::string& where,
                                           const Json& v, DeferredSettings&) {
                          // The type is spelled out because an array does not deduce to a span. A
                          // word outside the table, say "None", records "expected Text or
                          // Additions" and leaves the label's setting alone.
                          const auto relevant = r.OneOf<LiveRelevant>(where, v, kLiveRelevants);
                          if (relevant) static_cast<TLabel&>(c).SetRelevant(*relevant);
                        }});
  return properties;
}

template <class C>
std::vector<LayoutProperty> CheckableProperties() {
  auto properties = TextControlProperties();
  properties.push_back(
      Boolean<C>("IsChecked", [](C& c, bool checked) { c.SetIsChecked(checked); }));
  return properties;
}

std::vector<LayoutProperty> RadioButtonProperties() {
  auto properties = CheckableProperties<TRadioButton>();
  properties.push_back(String<TRadioButton>(
      "GroupName", [](TRadioButton& c, const std::string& group) { c.SetGroupName(group); }));
  return properties;
}

std::vector<LayoutProperty> ListBoxProperties() {
  auto properties = ControlProperties();
  properties.push_back({"Items", [](JsonReader& r, TComponent& c, const std::string& where,
                                    const Json& v, DeferredSettings&) {
                          if (!v.IsArray()) return r.Fail(where, "expected an array of strings");
                          std::vector<UnicodeString> items;
                          // After an item that is no string, the reader gives nothing for the
                          // rest: "A", 3, "B" leaves just "A". That short list is still set, but
                          // the error is recorded and ends the load.
                          for (const auto& item : v.GetArray()) {
                            if (auto s = r.String(where, item)) items.push_back(Utf8ToUtf16(*s));
                          }
                          static_cast<TListBox&>(c).SetItems(std::move(items));
                        }});
  properties.push_back(Integer<TListBox>("ItemIndex", [](TListBox& c, int index) -> Refusal {
    // The index is checked against the items the list has now, so Items must come before ItemIndex
    // in the layout. With three items, -1 to 2 pass. The size is cast to int because -1 compared
    // as unsigned would be huge.
    if (index < -1 || index >= static_cast<int>(c.Items().size())) return "no such item";
    c.SetItemIndex(index);
    return nullptr;
  }));
  properties.push_back(Number<TListBox>("ItemHeight", [](TListBox& c, double h) -> Refusal {
    if (h <= 0) return "must be positive";
    c.SetItemHeight(h);
    return nullptr;
  }));
  // The viewing area lies centred in the frame, so its width gives the frame's inset; the
  // list's own width may come later in the same object.
  properties.push_back({"ViewportSize", [](JsonReader& r, TComponent& c, const std::string& where,
                                           const Json& v, DeferredSettings& deferred) {
                          const auto size = r.Pair(where, v);
                          if (!size) return;
                          auto& list = static_cast<TListBox&>(c);
                          // Runs at the end of ApplyProperties, when the reader and the list still
                          // exist, so references to them will do. The location text is copied
                          // because it belongs to one turn of the caller's loop.
                          deferred.push_back([&r, &list, where, width = size->first] {
                            // A list 200 wide with a viewport 190 wide gets an inset of 5; a
                            // viewport of 210 would give -5 and is refused. The viewport's height
                            // must be a number but is not used.
                            const double inset = (list.Bounds().Width - width) / 2;
                            if (inset < 0) return r.Fail(where, "larger than the list");
                            list.SetFrameInset(inset);
                          });
                        }});
  properties.push_back(Boolean<TListBox>(
      "DisableFocusEffect", [](TListBox& c, bool disable) { c.SetDisableFocusEffect(disable); }));
  return properties;
}

std::vector<LayoutProperty> TimerProperties() {
  return {
      Integer<TTimer>("Interval",
                      [](TTimer& t, int ms) -> Refusal {
                        // Checked before the cast, which would turn -1 into a huge unsigned
                        // interval.
                        if (ms < 0) return "must not be negative";
                        t.SetInterval(static_cast<unsigned>(ms));
                        return nullptr;
                      }),
      Boolean<TTimer>("Enabled", [](TTimer& t, bool enabled) { t.SetEnabled(enabled); }),
  };
}

std::vector<LayoutProperty> FormProperties() {
  return {
      String<TForm>(
          "Caption",
          [](TForm& f, const std::string& caption) { f.SetCaption(Utf8ToUtf16(caption)); }),
      Integer<TForm>("ClientWidth",
                     [](TForm& f, int width) -> Refusal {
                       if (width < 1 || width > 10000) return "out of range";
                       // Each of the two dimensions passes the other one on unchanged, so the
                       // layout may list them in either order.
                       f.SetClientSize(width, f.ClientHeight());
                       return nullptr;
                     }),
      Integer<TForm>("ClientHeight",
                     [](TForm& f, int height) -> Refusal {
                       if (height < 1 || height > 10000) return "out of range";
                       f.SetClientSize(f.ClientWidth(), height);
                       return nullptr;
                     }),
      // The system places the window; kept for the record only.
      Integer<TForm>("Left", [](TForm&, int) -> Refusal { return nullptr; }),
      Integer<TForm>("Top", [](TForm&, int) -> Refusal { return nullptr; }),
  };
}

const std::vector<LayoutClass>& ControlClasses() {
  static const std::vector<LayoutClass> classes = {
      {"TLabel", &Create<TLabel>, &IsInstance<TLabel>, LabelProperties(), {}},
      {"TButton",
       &Create<TButton>,
       &IsInstance<TButton>,
       TextControlProperties(),
       {{"OnClick", [](TComponent& c) { return &static_cast<TButton&>(c).OnClick; }}}},
      {"TRadioButton",
       &Create<TRadioButton>,
       &IsInstance<TRadioButton>,
       RadioButtonProperties(),
       {{"OnChange", &OnChange<TRadioButton>}}},
      {"TCheckBox",
       &Create<TCheckBox>,
       &IsInstance<TCheckBox>,
       CheckableProperties<TCheckBox>(),
       {{"OnChange", &OnChange<TCheckBox>}}},
      {"TListBox",
       &Create<TListBox>,
       &IsInstance<TListBox>,
       ListBoxProperties(),
       {{"OnChange", &OnChange<TListBox>}}},
      {"TTimer",
       [](TForm& form, const std::string& name) -> std::unique_ptr<TComponent> {
         // A timer is built with the backend's scheduler, which is reached through the form's
         // application, so the plain Create does not fit.
         return std::make_unique<TTimer>(name, form.Application().GetBackend().EventScheduler());
       },
       &IsInstance<TTimer>,
       TimerProperties(),
       {{"OnTimer", [](TComponent& c) { return &static_cast<TTimer&>(c).OnTimer; }}}},
  };
  return classes;
}

// A form exists before its layout is read, hence no create function. Its test is a dynamic_cast,
// unlike the exact match for controls, because the forms being loaded may be classes derived from
// TForm.
const LayoutClass& FormClass() {
  static const LayoutClass form = {
      "TForm",
      nullptr,
      [](const TComponent& c) { return dynamic_cast<const TForm*>(&c) != nullptr; },
      FormProperties(),
      {{"OnCreate", [](TComponent& c) { return &static_cast<TForm&>(c).OnCreate; }}}};
  return form;
}

}  // namespace

// Names must match exactly, including case. The result points into this object's own list.
const LayoutProperty* LayoutClass::Property(std::string_view property) const {
  for (const auto& p : properties) {
    if (p.name == property) return &p;
  }
  return nullptr;
}

const LayoutEvent* LayoutClass::Event(std::string_view event) const {
  for (const auto& e : events) {
    if (e.name == event) return &e;
  }
  return nullptr;
}

// Searches the control classes only, so an entry of class "TForm" is unknown and its null create
// is never reached from here.
const LayoutClass* FindLayoutClass(std::string_view name) {
  for (const auto& c : ControlClasses()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

const LayoutClass* LayoutClassOf(const TComponent& component) {
  // Null is possible: a component of an unregistered class matches nothing, and callers must allow
  // for it.
  if (FormClass().is_instance(component)) return &FormClass();
  for (const auto& c : ControlClasses()) {
    if (c.is_instance(component)) return &c;
  }
  return nullptr;
}

}  // namespace platform
