/*
 * Fills a form from a JSON layout, or lays a view's overrides over the controls it already has.
 * LoadLayout parses the text and hands the root to a Walker, which applies properties and creates
 * controls in document order and binds the form's events last, looking each name up in the
 * registrations. All steps share one JsonReader, so the first error ends the work and is what the
 * caller gets. Nothing is rolled back: whatever was applied before the error stays.
 */
#include "platform/layout_loader.h"

#include <rapidjson/document.h>

#include <memory>

#include "platform/form.h"
#include "platform/json_reader.h"
#include "platform/layout_classes.h"

namespace platform {
namespace {

// One walk over a layout, master or view. The two differ only in what they may hold: the
// master creates controls and binds events, the view overrides properties of what exists.
class Walker {
 public:
  Walker(TForm& form, LayoutKind kind, std::string_view source)
      : form_(form),
        master_(kind == LayoutKind::kMaster),
        reader_("layout " + std::string(source)) {}

  JsonReader& Reader() { return reader_; }
  void Walk(const Json& root);

 private:
  // False when the walk must stop.
  bool WalkControls(const Json& controls);
  bool WalkControl(const Json& control);
  // `where` and `what` name the entry in the error for a value that is no object.
  void ApplyProperties(TComponent& component, const Json& properties, const std::string& where,
                       const std::string& what);
  void BindEvents(TComponent& component, const Json& events, const std::string& where,
                  const std::string& what);

  TForm& form_;
  const bool master_;
  JsonReader reader_;
};

void Walker::Walk(const Json& root) {
  if (!root.IsObject()) return reader_.Fail("top level", "expected an object");
  for (const auto& m : root.GetObject()) {
    const std::string key = m.name.GetString();
    // These are checked to be strings and otherwise ignored. In a master, "inherits" falls through
    // to the unknown entries, as "events" does in a view.
    if (key == "class" || key == "name" || (!master_ && key == "inherits")) {
      reader_.String(key, m.value);
    } else if (key == "properties") {
      ApplyProperties(form_, m.value, "form properties", "expected an object");
    } else if (key == "controls") {
      if (!WalkControls(m.value)) return;
    } else if (!(master_ && key == "events")) {
      // The loop goes on, but with an error recorded, later properties and controls are not
      // applied.
      reader_.Fail("top level", "unknown entry '" + key + "'");
    }
  }
  // The form's own events last, once every control exists.
  if (master_ && !reader_.Failed() && root.HasMember("events")) {
    BindEvents(form_, root["events"], "form events", "expected an object");
  }
}

bool Walker::WalkControls(const Json& controls) {
  if (!controls.IsArray()) {
    reader_.Fail("controls", "expected an array");
    return false;
  }
  for (const auto& c : controls.GetArray()) {
    // The reader is asked before each control because WalkControl returns true for a view even
    // when a property failed.
    if (reader_.Failed() || !WalkControl(c)) return false;
  }
  return true;
}

bool Walker::WalkControl(const Json& c) {
  // Presence is tested first because RapidJSON's operator[] asserts on a missing member.
  if (!c.IsObject() || !c.HasMember("name") || (master_ && !c.HasMember("class"))) {
    reader_.Fail("controls",
                 master_ ? "each control needs a class and a name" : "each control needs a name");
    return false;
  }
  const auto cls = master_ ? reader_.String("class", c["class"]) : std::nullopt;
  const auto name = reader_.String("name", c["name"]);
  if (!name || (master_ && !cls)) return false;

  std::unique_ptr<TComponent> created;
  TComponent* target = nullptr;
  if (master_) {
    // The control being read is not in the form yet, so a hit means an earlier one has the name.
    if (name->empty() || form_.FindComponent(*name)) {
      reader_.Fail(*name, "control names must be unique and not empty");
      return false;
    }
    const LayoutClass* registration = FindLayoutClass(*cls);
    if (!registration) {
      reader_.Fail(*name, "unknown control class '" + *cls + "'");
      return false;
    }
    // Owned here until the end: every early return below destroys the half-built control, and the
    // form never sees it.
    created = registration->create(form_, *name);
    target = created.get();
  } else {
    target = form_.FindComponent(*name);
    if (!target) {
      reader_.Fail(*name, "the view names a control the form does not have");
      return false;
    }
  }

  for (const auto& m : c.GetObject()) {
    const std::string key = m.name.GetString();
    if (key == "properties") {
      ApplyProperties(*target, m.value, *name, "properties: expected an object");
    } else if (key == "name" || (master_ && (key == "class" || key == "events"))) {
      // read above, or bound below
    } else if (master_) {
      reader_.Fail(*name, "unknown entry '" + key + "'");
    } else {
      reader_.Fail(*name, "a view may only override properties, not '" + key + "'");
    }
  }
  // A view's target already belongs to the form, so there is nothing to bind or add.
  if (!master_) return true;
  // Events are bound after the settings, so that no handler runs while loading.
  if (c.HasMember("events")) BindEvents(*target, c["events"], *name, "events: expected an object");
  if (reader_.Failed()) return false;
  // Added last, with its properties set, so that a radio button has its GroupName by the time the
  // form takes it in.
  form_.AddComponent(std::move(created));
  return true;
}

void Walker::ApplyProperties(TComponent& component, const Json& properties,
                             const std::string& where, const std::string& what) {
  if (!properties.IsObject()) return reader_.Fail(where, what);
  // Null for a class without a registration; every property is then reported as unknown.
  const LayoutClass* registration = LayoutClassOf(component);
  DeferredSettings deferred;
  for (const auto& m : properties.GetObject()) {
    if (reader_.Failed()) return;
    const std::string key = m.name.GetString();
    const std::string at = component.Name() + "." + key;
    const LayoutProperty* property = registration ? registration->Property(key) : nullptr;
    if (!property) {
      reader_.Fail(at, "unknown property");
    } else {
      property->apply(reader_, component, at, m.value, deferred);
    }
  }
  // Deferred settings rely on the complete object, so they are skipped if any property failed. If
  // several of them fail, the first error is kept.
  if (reader_.Failed()) return;
  for (const auto& setting : deferred) setting();
}

void Walker::BindEvents(TComponent& component, const Json& events, const std::string& where,
                        const std::string& what) {
  if (!events.IsObject()) return reader_.Fail(where, what);
  const LayoutClass* registration = LayoutClassOf(component);
  for (const auto& m : events.GetObject()) {
    const std::string key = m.name.GetString();
    const std::string at = component.Name() + "." + key;
    const LayoutEvent* event = registration ? registration->Event(key) : nullptr;
    if (!event) return reader_.Fail(at, "unknown event");
    const auto handler_name = reader_.String(at, m.value);
    if (!handler_name) return;
    // MethodAddress is virtual, so the walk must not run before the constructor of the class that
    // overrides it has begun; until then the call would reach a base class's version.
    TNotifyEvent handler = form_.MethodAddress(*handler_name);
    if (!handler) return reader_.Fail(at, "the form has no handler '" + *handler_name + "'");
    *event->slot(component) = std::move(handler);
  }
}

}  // namespace

std::string LoadLayout(TForm& form, std::string_view json, LayoutKind kind,
                       std::string_view source) {
  Walker walker(form, kind, source);
  rapidjson::Document document;
  // Text that is not valid JSON leaves the form untouched.
  if (walker.Reader().Parse(document, json)) walker.Walk(document);
  // The error is copied into the result before the walker that holds it is destroyed.
  return walker.Reader().Error();
}

}  // namespace platform
