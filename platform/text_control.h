// A control that shows a text of its own (a label, a button, a radio button, a check box).
#pragma once

#include <optional>

#include "platform/control.h"

namespace platform {

// What a backend measured of a one-line text as its toolkit draws it, in logical units: the room
// before the text (a radio or check mark and the gap after it) and the text's own advance.
struct TTextExtent {
  double Lead = 0;
  double Text = 0;
};

class TTextControl : public TControl {
 public:
  using TControl::TControl;

  const UnicodeString& Text() const { return text_; }
  // Reading gives back the text last set; an unchanged text is not redrawn.
  void SetText(UnicodeString text) {
    if (text == text_) return;
    text_ = std::move(text);
    NotifyView();
    TextChanged();
  }

  // A text on one line, from the leading edge, never trimmed: it must show whole, so where the
  // control is too narrow for it the control widens (ControlRect). Wrapped, centred or trimmed
  // texts keep the control's size.
  bool WidensForText() const {
    const TTextSettings& s = TextSettings();
    return !s.WordWrap && s.Trimming == TextTrimming::None && s.HorzAlign == TextAlign::Leading;
  }
  // Set by the backend once it has measured the text in its font; no redraw follows, the backend
  // places the control itself. A text is measured once: on a DPI change the control then scales
  // with the window like every other control, and going back to a DPI gives back the same
  // rectangle (kTextSpare covers the unit or so by which hinting changes a text's width).
  const std::optional<TTextExtent>& MeasuredText() const { return measured_; }
  void SetMeasuredText(TTextExtent extent) {
    if (measured_ && measured_for_ == text_) return;
    measured_ = extent;
    measured_for_ = text_;
  }

 protected:
  // After every change of the text, once the view has it.
  virtual void TextChanged() {}

 private:
  UnicodeString text_;
  std::optional<TTextExtent> measured_;
  UnicodeString measured_for_;  // the text measured_ was measured for
};

}  // namespace platform
