// A native child control that shows one model control. The model is the truth: the view draws
// what the model holds (Refresh, called from the model's view hook, with the accessible name the
// model gives) and turns native input into the model's User* calls. It takes the focus (and a
// Tab stop) as the model's CanFocus() says. Keys reach the model through the form, so Tab, Enter
// and Space mean the same on every control whatever the native control would do with them.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/control.h"
#include "platform/win32/win32_unique_handle.h"

namespace platform::win32 {

class FontCache;
class FormWindow;

class ControlView {
 public:
  // `form` and `model` are borrowed and outlive the view.
  ControlView(FormWindow& form, TControl& model) : form_(form), model_(model) {}
  virtual ~ControlView();
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  // Creates the native control with child id `id`, in its place and font for `fonts`' DPI and
  // with the model's text; false if Windows refused.
  bool Create(HWND parent, int id, FontCache& fonts);
  HWND Handle() const { return window_.Get(); }
  TControl& Model() const { return model_; }

  // Places the control at its scaled bounds and gives it its font, for `fonts`' DPI.
  virtual void Layout(FontCache& fonts);
  // Makes the native control show what the model holds.
  virtual void Refresh() = 0;
  // Refresh, and the accessible name the model gives.
  void Show();

  // Messages the form window passes on to the control they are about.
  virtual void OnCommand(UINT /*code*/) {}
  virtual bool OnDrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
  virtual bool OnMeasureItem(MEASUREITEMSTRUCT& /*item*/) { return false; }
  virtual std::optional<LRESULT> OnNotify(const NMHDR& /*header*/) { return std::nullopt; }

 protected:
  virtual const wchar_t* ClassName() const = 0;
  // The native control's own style bits; WS_TABSTOP comes from the model.
  virtual DWORD Style() const = 0;
  // Where the native control goes, in pixels of the form's client area: the control's
  // rectangle (ControlRect), edge by edge.
  RECT NativeRect(UINT dpi) const;
  // Tells the model what its text needs in the control's font; nothing by default.
  virtual void MeasureText(FontCache& /*fonts*/) {}
  // Whether the control draws a frame of its own in its non-client area, which Windows must
  // measure again once the control's messages reach the view.
  virtual bool HasOwnFrame() const { return false; }
  virtual HFONT FontFor(FontCache& fonts) const;
  // The control's messages, before the native control sees them.
  virtual LRESULT ControlProc(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT CallNative(UINT message, WPARAM wparam, LPARAM lparam);
  // Whether the native control follows a press the form lets act (PressRoute::kPressed) to its
  // release, where a button's click comes; false for a control whose presses the models
  // hit-test and act on themselves (the list).
  virtual bool FollowsPresses() const { return true; }
  // Measures the model's text in the control's font, after a mark and gap of `lead_pixels`.
  void MeasureMarkedText(int lead_pixels, FontCache& fonts);

  FormWindow& form_;      // borrowed
  TControl& model_;       // borrowed
  HFONT font_ = nullptr;  // borrowed from the form's FontCache

 private:
  // The font and the measured text for `fonts`, before the control is placed.
  void TakeFont(FontCache& fonts);
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                       UINT_PTR id, DWORD_PTR self);
  UniqueWindow window_;
  // Every button-down and double-click message goes to the form; the native control sees it
  // only as the form says.
  LRESULT RoutePress(UINT message, WPARAM wparam, LPARAM lparam);
  bool swallow_char_ = false;
  // The buttons (MK_LBUTTON, MK_RBUTTON, ...) whose press the form ignored: their release
  // goes to no native control either.
  WPARAM ignored_presses_ = 0;
  UnicodeString accessible_name_;  // the name last given to assistive technology
};

}  // namespace platform::win32
