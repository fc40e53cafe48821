#include "platform/web/web_form_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/device_scale.h"
#include "platform/reading_order.h"
#include "platform/web/web_control_view.h"
#include "platform/web/web_keys.h"

namespace platform::web {

using emscripten::val;

namespace {

val Document() {
  return val::global("document");
}

std::string Px(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%gpx", value);
  return text;
}

bool SystemHighContrast() {
  const val media = val::global("window").call<val>("matchMedia", val("(forced-colors: active)"));
  return media["matches"].as<bool>();
}

}  // namespace

WebFormWindow::WebFormWindow(TForm& form, const DesktopStyle& style, val parent)
    : form_(form),
      style_(style),
      parent_(std::move(parent)),
      root_(Document().call<val>("createElement", val("div"))),
      announcer_(Document().call<val>("createElement", val("div"))),
      high_contrast_(SystemHighContrast()) {
  root_.set("id", val(form.Name()));
  root_.set("className", val("form"));
  root_["style"].call<void>("setProperty", val("width"), val(Px(form.ClientWidth())));
  root_["style"].call<void>("setProperty", val("height"), val(Px(form.ClientHeight())));
  root_["style"].call<void>("setProperty", val("font-family"), val(CssFamilies(style)));
  // Where the screen reader hears what each half-step shows.
  announcer_.set("id", val("announcer"));
  announcer_.set("className", val("announcer"));
  announcer_.call<void>("setAttribute", val("aria-live"), val("polite"));
  announcer_.call<void>("setAttribute", val("role"), val("status"));
  CreateViews();
  root_.call<void>("appendChild", announcer_);
  // A picture of this form that the page showed until the program ran (an element of the same
  // id) gives way to it in this same task, so that no frame shows neither or both.
  const val picture = Document().call<val>("getElementById", val(form.Name()));
  if (picture.isNull() || picture.isUndefined()) {
    parent_.call<void>("appendChild", root_);
  } else {
    picture.call<void>("replaceWith", root_);
  }
  for (auto& view : views_) view->Listen();
  Fit();
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &OnResize);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &OnKeyDown);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &OnKeyUp);
  emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &OnKeyUp);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &OnWindowFocus);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &OnWindowFocus);
  form_.SetViewHook([this] { Refresh(); });
  if (Document().call<bool>("hasFocus")) form_.WindowActivated();
  Refresh();
}

WebFormWindow::~WebFormWindow() {
  form_.SetViewHook({});
  Close();
}

void WebFormWindow::CreateViews() {
  std::vector<TControl*> controls;
  for (const auto& component : form_.Components()) {
    if (auto* control = dynamic_cast<TControl*>(component.get())) controls.push_back(control);
  }
  // Later controls lie on top, as in the model's hit test; the page lists them in the order
  // assistive technology reads them.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    auto view = MakeControlView(*this, *controls[i]);
    view->Box()["style"].call<void>("setProperty", val("z-index"), val(std::to_string(i + 1)));
    by_control_[controls[i]] = view.get();
    views_.push_back(std::move(view));
  }
  for (const TControl* control : AccessibleOrder(form_)) {
    if (auto it = by_control_.find(control); it != by_control_.end()) {
      root_.call<void>("appendChild", it->second->Box());
    }
  }
}

double WebFormWindow::DevicePixelsPerUnit() const {
  return fit_scale_ * val::global("window")["devicePixelRatio"].as<double>();
}

void WebFormWindow::Fit() {
  const val window = val::global("window");
  const double width = window["innerWidth"].as<double>();
  const double height = window["innerHeight"].as<double>();
  const double fit = std::min(width / std::max(1, form_.ClientWidth()),
                              height / std::max(1, form_.ClientHeight()));
  fit_scale_ = std::isfinite(fit) && fit > 0 ? fit : 1;
  char transform[64];
  std::snprintf(transform, sizeof transform, "scale(%.6f)", fit_scale_);
  root_["style"].call<void>("setProperty", val("transform"), val(std::string(transform)));
}

void WebFormWindow::Refresh() {
  if (closed_) return;
  Document().set("title", ToJs(form_.Caption()));
  root_.call<void>("setAttribute", val("aria-label"), ToJs(form_.Caption()));
  if (!form_.Active()) return;  // the focus is pushed when the window is activated
  const auto it = by_control_.find(form_.FocusedControl());
  if (it == by_control_.end()) return;
  const val element = it->second->FocusElement();
  if (!Document()["activeElement"].strictlyEquals(element)) {
    val options = val::object();
    options.set("preventScroll", val(true));
    element.call<void>("focus", options);
  }
}

void WebFormWindow::Announce(const UnicodeString& message) {
  if (closed_) return;
  announcer_.set("textContent", ToJs(message));
}

void WebFormWindow::Close() {
  if (closed_) return;
  closed_ = true;
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
  emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
  views_.clear();
  by_control_.clear();
  root_.call<void>("remove");
}

void WebFormWindow::ActivatedByInput() {
  // Input reaches only the page that has the keyboard and the pointer: its window is the active
  // one, whether or not the browser said so with a focus event (a window manager may not).
  if (!form_.Active()) form_.WindowActivated();
}

EM_BOOL WebFormWindow::KeyEvent(const EmscriptenKeyboardEvent& e, bool down) {
  if (closed_) return EM_FALSE;
  if (down) ActivatedByInput();
  const Key key = ToModelKey(e.key, e.code);
  const Modifiers mods = ToModelModifiers(e.shiftKey, e.ctrlKey, e.altKey, e.metaKey);
  if (down) {
    // The form says who acts on the key; unless it is the browser's own, no native control
    // acts on it as well (a button pressed by Space, the page scrolled by an arrow).
    return form_.UserKey(key, mods) != KeyRoute::kSystem ? EM_TRUE : EM_FALSE;
  }
  // A button or an input acts on the release of Space or on Enter's character, whoever the
  // key press was for: the models acted on it already, or it was the browser's and no control
  // acts on it (Alt+Space opens no check box).
  return key == Key::Space || key == Key::Enter ? EM_TRUE : EM_FALSE;
}

void WebFormWindow::Press(WebControlView& view, const EmscriptenMouseEvent& e) {
  if (closed_) return;
  ActivatedByInput();
  MouseButton button = MouseButton::kOther;
  switch (e.button) {
    case 0:
      button = MouseButton::kLeft;
      break;
    case 1:
      button = MouseButton::kMiddle;
      break;
    case 2:
      button = MouseButton::kRight;
      break;
    default:
      break;
  }
  // The device pixel under the pointer, in the client area, at the scale the form is drawn at.
  const val rect = root_.call<val>("getBoundingClientRect");
  const double ratio = val::global("window")["devicePixelRatio"].as<double>();
  const double css_x = static_cast<double>(e.clientX) - rect["left"].as<double>();
  const double css_y = static_cast<double>(e.clientY) - rect["top"].as<double>();
  const TDevicePoint pixel{static_cast<int>(std::floor(css_x * ratio)),
                           static_cast<int>(std::floor(css_y * ratio))};
  const DeviceScale scale(DevicePixelsPerUnit());
  // The models pick the control under the point; a label lets the press through.
  TControl* control = form_.ControlAtPixel(pixel, scale);
  if (!control) control = &view.Model();
  if (!control->CanFocus()) return;
  form_.UserPressAtPixel(*control, button, pixel, scale);
}

void WebFormWindow::FocusedByPage(TControl& control) {
  if (closed_) return;
  if (form_.FocusedControl() != &control) form_.SetFocusedControl(&control);
  ActivatedByInput();
}

EM_BOOL WebFormWindow::OnResize(int /*type*/, const EmscriptenUiEvent* /*e*/, void* self) {
  static_cast<WebFormWindow*>(self)->Fit();
  return EM_FALSE;
}

EM_BOOL WebFormWindow::OnKeyDown(int /*type*/, const EmscriptenKeyboardEvent* e, void* self) {
  return static_cast<WebFormWindow*>(self)->KeyEvent(*e, true);
}

EM_BOOL WebFormWindow::OnKeyUp(int /*type*/, const EmscriptenKeyboardEvent* e, void* self) {
  return static_cast<WebFormWindow*>(self)->KeyEvent(*e, false);
}

EM_BOOL WebFormWindow::OnWindowFocus(int type, const EmscriptenFocusEvent* /*e*/, void* self) {
  auto* window = static_cast<WebFormWindow*>(self);
  if (window->closed_) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_FOCUS) {
    window->form_.WindowActivated();
  } else {
    window->form_.WindowDeactivated();
  }
  window->Refresh();
  return EM_FALSE;
}

}  // namespace platform::web
