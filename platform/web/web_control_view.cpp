/*
 * Builds the page element for each kind of control and keeps it showing its model. MakeControlView
 * sends the control through a visitor that picks the view class; the base constructor makes a box
 * and hooks the model, then the derived constructor completes the elements and calls Show. Show
 * runs the kind's Refresh and then sets the accessible name and Tab stop, and it runs again
 * whenever the model calls its hook. Listen must wait until the box is in the page, since handlers
 * are registered by selector. Presses go to the window, which asks the form; clicks go to the
 * view's own model.
 */
#include "platform/web/web_control_view.h"

#include <cmath>
#include <cstdio>

#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/control_geometry.h"
#include "platform/control_visitor.h"
#include "platform/label.h"
#include "platform/list_box.h"
#include "platform/radio_button.h"
#include "platform/web/web_form_window.h"
#include "platform/web/web_text_style.h"

namespace platform::web {

using emscripten::val;

namespace {

val Document() {
  return val::global("document");
}

val MakeElement(const char* tag) {
  return Document().call<val>("createElement", val(tag));
}

void SetStyle(val element, const char* property, const std::string& value) {
  element["style"].call<void>("setProperty", val(property), val(value));
}

// %g drops trailing zeros and keeps six significant digits: 20 gives "20px", 12.5 gives "12.5px".
std::string Px(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%gpx", value);
  return text;
}

// Model units are written straight as CSS pixels. The fit to the viewport is a transform on the
// form element, so a resize leaves these values alone.
void PlaceAt(val element, const TBounds& b) {
  SetStyle(element, "left", Px(b.X));
  SetStyle(element, "top", Px(b.Y));
  SetStyle(element, "width", Px(b.Width));
  SetStyle(element, "height", Px(b.Height));
}

const char* FlexAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Center:
      return "center";
    case TextAlign::Trailing:
      return "flex-end";
    case TextAlign::Leading:
      break;
  }
  return "flex-start";
}

// Sets the text of an element only when it changed, so that a screen reader is not told of a
// change that was none.
void SetText(val element, const UnicodeString& text) {
  const val js = ToJs(text);
  // JavaScript strings compare by value, so equal text counts as unchanged. Setting textContent
  // also replaces all child nodes, so this suits only elements that hold nothing but text.
  if (!element["textContent"].strictlyEquals(js)) element.set("textContent", js);
}

class LabelView final : public WebControlView {
 public:
  LabelView(WebFormWindow& window, TLabel& model) : WebControlView(window, model), label_(model) {
    box_.set("className", val("label"));
    // Called here and not in the base constructor, where Refresh is still pure virtual and label_
    // is not yet bound.
    Show();
  }

 private:
  void Refresh() override {
    Place();
    SetText(box_, label_.Text());
    const TTextSettings& s = label_.TextSettings();
    // "pre" keeps the text's own spaces and line breaks and adds no others.
    SetStyle(box_, "white-space", s.WordWrap ? "normal" : "pre");
    // A wrapped text flows from the top as a paragraph; a one-line text is aligned as a flex
    // item, so that vertical alignment holds too.
    SetStyle(box_, "justify-content", FlexAlign(s.HorzAlign));
    SetStyle(box_, "align-items", FlexAlign(s.VertAlign));
    // justify-content moves the text as one item; the lines of a wrapped paragraph need text-align
    // to line up inside it.
    SetStyle(box_, "text-align",
             s.HorzAlign == TextAlign::Center
                 ? "center"
                 : (s.HorzAlign == TextAlign::Trailing ? "right" : "left"));
  }
  TLabel& label_;
};

class ButtonView final : public WebControlView {
 public:
  ButtonView(WebFormWindow& window, TButton& model)
      : WebControlView(window, model), button_(model) {
    // Takes the place of the base's div before Show gives the box its id and before the window
    // puts it in the page, so the div is never seen.
    box_ = MakeElement("button");
    // Without a type, a button inside an HTML form would submit it.
    box_.set("type", val("button"));
    box_.set("className", val("button"));
    Show();
  }
  void Click() override { button_.UserClick(); }

 private:
  void Refresh() override {
    Place();
    SetText(box_, button_.Text());
  }
  TButton& button_;
};

// A radio button or a check box: a native input as the mark, and the text after it where the
// style says a marked text begins.
template <class MarkedModel>
class MarkedView final : public WebControlView {
 public:
  MarkedView(WebFormWindow& window, MarkedModel& model, const char* type)
      : WebControlView(window, model), marked_(model) {
    box_.set("className", val("marked"));
    input_ = MakeElement("input");
    input_.set("type", val(type));
    input_.set("id", val(model.Name() + "-mark"));
    text_ = MakeElement("span");
    text_.set("id", val(model.Name() + "-text"));
    // The text is a plain span beside the input, so the input finds its name through the span's
    // id: a control named Foo points to "Foo-text".
    input_.call<void>("setAttribute", val("aria-labelledby"), text_["id"]);
    const DesktopStyle& style = window.Style();
    SetStyle(input_, "width", Px(style.MarkSize));
    SetStyle(input_, "height", Px(style.MarkSize));
    SetStyle(text_, "left", Px(style.MarkTextIndent));
    box_.call<void>("appendChild", input_);
    box_.call<void>("appendChild", text_);
    Show();
  }
  val FocusElement() const override { return input_; }
  void Click() override { marked_.UserClick(); }

 private:
  void Refresh() override {
    SetText(text_, marked_.Text());
    const std::string font = CssFont(window_.Style(), marked_.TextSettings());
    // The width is measured in the same font that Place applies, and the model has it before Place
    // asks for the control's rectangle.
    marked_.SetMeasuredText(
        {window_.Style().MarkTextIndent, window_.Measurer().Width(marked_.Text(), font)});
    Place();
    // The model decides what is checked; a native click that toggled the input is put right.
    // The attribute says it too, so that the page's markup, and a picture made from it, shows it.
    input_.set("defaultChecked", val(marked_.IsChecked()));
    // defaultChecked writes only the attribute. Once an input has been toggled, the attribute no
    // longer moves its live state, so that is set as well.
    input_.set("checked", val(marked_.IsChecked()));
  }
  MarkedModel& marked_;
  val input_ = val::undefined();
  val text_ = val::undefined();
};

// The box keeps the keyboard focus and the items never take it; aria-activedescendant tells
// assistive technology which item is current.
class ListView final : public WebControlView {
 public:
  ListView(WebFormWindow& window, TListBox& model) : WebControlView(window, model), list_(model) {
    box_.set("className", val("list"));
    box_.call<void>("setAttribute", val("role"), val("listbox"));
    SetStyle(box_, "border-width", Px(window.Style().ListFrameWidth));
    Show();
  }

 private:
  void Refresh() override {
    Place();
    const auto& items = list_.Items();
    val options = box_["children"];
    // Items are rebuilt only when their number changes; otherwise the same elements are updated in
    // place and keep their ids.
    if (options["length"].as<std::size_t>() != items.size()) {
      box_.set("textContent", val(""));
      for (std::size_t i = 0; i < items.size(); ++i) {
        val option = MakeElement("div");
        option.set("className", val("option"));
        option.set("id", val(list_.Name() + "-item" + std::to_string(i)));
        option.call<void>("setAttribute", val("role"), val("option"));
        box_.call<void>("appendChild", option);
      }
      options = box_["children"];
    }
    const TBounds rect = ControlRect(window_.Form(), list_);
    const double frame = window_.Style().ListFrameWidth;
    const TTextSettings& s = list_.TextSettings();
    for (std::size_t i = 0; i < items.size(); ++i) {
      val option = options[i];
      const int index = static_cast<int>(i);
      const bool selected = index == list_.ItemIndex();
      SetText(option, items[i]);
      TBounds item = list_.ItemRect(index);
      // Inside the box, whose border the frame is.
      item.X -= rect.X + frame;
      // ItemRect and the list's rectangle share one origin. With the list at Y 100 and a frame of
      // 1, an item at Y 121 gets top 20.
      item.Y -= rect.Y + frame;
      PlaceAt(option, item);
      SetStyle(option, "padding-left", Px(window_.Style().ListItemPadding));
      option.call<void>("setAttribute", val("aria-selected"), val(selected ? "true" : "false"));
      SetStyle(option, "color",
               CssTextColor(window_.Style(), s,
                            selected ? TextBackground::kHighlight : TextBackground::kWindow,
                            window_.HighContrast()));
      if (selected) box_.call<void>("setAttribute", val("aria-activedescendant"), option["id"]);
    }
    // The loop sets the attribute only for a selected item, so with no selection it would go on
    // naming the previous one.
    if (list_.ItemIndex() < 0) box_.call<void>("removeAttribute", val("aria-activedescendant"));
    box_["classList"].call<void>("toggle", val("no-focus-effect"), val(list_.DisableFocusEffect()));
  }
  TListBox& list_;
};

// Visit returns nothing, so the view waits in made_ until Make moves it out to the caller.
class ViewFactory final : public ControlVisitor {
 public:
  explicit ViewFactory(WebFormWindow& window) : window_(window) {}
  std::unique_ptr<WebControlView> Make(TControl& control) {
    control.Accept(*this);
    return std::move(made_);
  }
  void Visit(TLabel& label) override { made_ = std::make_unique<LabelView>(window_, label); }
  void Visit(TButton& button) override { made_ = std::make_unique<ButtonView>(window_, button); }
  void Visit(TRadioButton& radio) override {
    made_ = std::make_unique<MarkedView<TRadioButton>>(window_, radio, "radio");
  }
  void Visit(TCheckBox& check) override {
    made_ = std::make_unique<MarkedView<TCheckBox>>(window_, check, "checkbox");
  }
  void Visit(TListBox& list) override { made_ = std::make_unique<ListView>(window_, list); }

 private:
  WebFormWindow& window_;
  std::unique_ptr<WebControlView> made_;
};

}  // namespace

// The selector is fixed here, while Show writes the id from the model's name each time, so the
// name must not change during the view's life.
WebControlView::WebControlView(WebFormWindow& window, TControl& model)
    : window_(window), model_(model), box_(MakeElement("div")), selector_("#" + model.Name()) {
  model_.SetViewHook([this] { Show(); });
}

WebControlView::~WebControlView() {
  // The hook and the handlers hold a bare pointer to this view, so both must go with it. The
  // handlers are looked up by selector, which is why WebFormWindow::Close destroys the views
  // before it removes the form element.
  model_.SetViewHook({});
  emscripten_set_mousedown_callback(selector_.c_str(), nullptr, false, nullptr);
  emscripten_set_click_callback(selector_.c_str(), nullptr, false, nullptr);
  emscripten_set_focusin_callback(selector_.c_str(), nullptr, false, nullptr);
}

void WebControlView::Show() {
  box_.set("id", val(model_.Name()));
  Refresh();
  val focus = FocusElement();
  if (model_.AccessibleName().empty()) {
    focus.call<void>("removeAttribute", val("aria-label"));
  } else {
    focus.call<void>("setAttribute", val("aria-label"), ToJs(model_.AccessibleName()));
  }
  // Focusable controls keep a Tab stop for whatever moves the focus without the keyboard
  // (assistive technology); the Tab key itself goes to the form, which picks the next control.
  focus.set("tabIndex", val(model_.CanFocus() ? 0 : -1));
}

void WebControlView::Place() {
  PlaceAt(box_, ControlRect(window_.Form(), model_));
  ApplyText(box_, model_.TextSettings());
}

void WebControlView::ApplyText(val element, const TTextSettings& settings) {
  SetStyle(element, "font", CssFont(window_.Style(), settings));
  SetStyle(
      element, "color",
      CssTextColor(window_.Style(), settings, TextBackground::kControl, window_.HighContrast()));
}

void WebControlView::Listen() {
  // These listen in the bubbling phase, so events on a mark, its text or a list item reach the
  // box. Focus needs focusin, because a plain focus event does not bubble from the input inside.
  emscripten_set_mousedown_callback(selector_.c_str(), this, false, &WebControlView::OnMouseDown);
  emscripten_set_click_callback(selector_.c_str(), this, false, &WebControlView::OnClick);
  emscripten_set_focusin_callback(selector_.c_str(), this, false, &WebControlView::OnFocusIn);
}

EM_BOOL WebControlView::OnMouseDown(int /*type*/, const EmscriptenMouseEvent* e, void* self) {
  auto* view = static_cast<WebControlView*>(self);
  // The point decides, not the element: the window asks the form which control lies under the
  // pixel and uses this view's model only when there is none.
  view->window_.Press(*view, *e);
  // No native focus move and no text selection: the model gives the focus.
  return EM_TRUE;
}

EM_BOOL WebControlView::OnClick(int /*type*/, const EmscriptenMouseEvent* /*e*/, void* self) {
  auto* view = static_cast<WebControlView*>(self);
  if (view->window_.Form().Closing()) return EM_FALSE;
  view->Click();
  // Cancelling the click would make the browser put back the checked state from before it, after
  // the handlers ran, and so undo what Refresh set.
  return EM_FALSE;  // a native input keeps its own click; Refresh shows the model's state
}

EM_BOOL WebControlView::OnFocusIn(int /*type*/, const EmscriptenFocusEvent* /*e*/, void* self) {
  auto* view = static_cast<WebControlView*>(self);
  // Also runs when the window itself focuses the element to follow the model. The form then
  // already has this control focused, so the two do not chase each other.
  view->window_.FocusedByPage(view->model_);
  return EM_FALSE;
}

std::unique_ptr<WebControlView> MakeControlView(WebFormWindow& window, TControl& control) {
  return ViewFactory(window).Make(control);
}

}  // namespace platform::web
