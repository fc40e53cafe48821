// The view of one kind of control: the model as its own class, from the one reference that
// ControlView keeps, and what the views that draw their own text share.
#pragma once

#include <windows.h>

#include "platform/text_color.h"
#include "platform/win32/win32_control_view.h"
#include "platform/win32/win32_form_window.h"
#include "platform/win32/win32_text.h"

namespace platform::win32 {

template <class ModelClass>
class ControlViewOf : public ControlView {
 public:
  // `form` and `model` are borrowed and outlive the view.
  ControlViewOf(FormWindow& form, ModelClass& model) : ControlView(form, model) {}

  // The model, as the kind of control the view was made for.
  ModelClass& Model() const { return static_cast<ModelClass&>(ControlView::Model()); }

 protected:
  // The colour of the control's text on the window's face, as the models' rule gives it
  // (text_color.h): the control's own, else the style's; the system's with high contrast on.
  COLORREF TextColorOnFace() const {
    return ToColorRef(TextColorFor(Model().TextSettings(), form_.Style().FontColor,
                                   TextBackground::kControl, form_.HighContrast()),
                      COLOR_BTNTEXT);
  }
};

}  // namespace platform::win32
