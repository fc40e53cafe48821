// What a radio button and a check box share: a mark before the text, measured and painted by
// the view (NM_CUSTOMDRAW), so the text takes the colour the models' rule gives, which a themed
// button would not, and begins where it was measured to begin. The native button never checks
// itself: the model owns the state and the view shows it.
#pragma once

#include "platform/device_scale.h"
#include "platform/win32/win32_button_paint.h"
#include "platform/win32/win32_control_view_of.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_font_cache.h"

namespace platform::win32 {

template <class ModelClass, ButtonMark kMark>
class MarkedButtonView : public ControlViewOf<ModelClass> {
 public:
  using ControlViewOf<ModelClass>::ControlViewOf;

  void Refresh() override {
    const HWND button = this->Handle();
    SyncWindowText(button, this->Model().Text());
    SendMessageW(button, BM_SETCHECK, this->Model().IsChecked() ? BST_CHECKED : BST_UNCHECKED, 0);
    InvalidateRect(button, nullptr, TRUE);
  }
  std::optional<LRESULT> OnNotify(const NMHDR& header) override {
    return PaintAtPrePaint(header, [this](HDC dc, const RECT& box) { Paint(dc, box); });
  }

 protected:
  const wchar_t* ClassName() const override { return L"BUTTON"; }
  void MeasureText(FontCache& fonts) override {
    // The style's mark and the gap after it, then the text.
    this->MeasureMarkedText(Dpi::Scale(this->form_.Style().MarkTextIndent, fonts.ForDpi()), fonts);
  }

 private:
  void Paint(HDC dc, const RECT& box) const {
    const UINT dpi = this->form_.CurrentDpi();
    const DesktopStyle& style = this->form_.Style();
    const auto& measured = this->Model().MeasuredText();
    const double lead = measured ? measured->Lead : style.MarkTextIndent;
    PaintMarkedButton(this->Handle(), dc, box, kMark, this->Model().IsChecked(),
                      Dpi::Scale(style.MarkSize, dpi), DeviceScale::ForDpi(dpi).ToDevice(lead),
                      {this->Model().Text(), this->font_, this->TextColorOnFace()});
  }
};

}  // namespace platform::win32
