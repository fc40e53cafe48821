#include "platform/win32/win32_touch.h"

#include <tpcshrd.h>

namespace platform::win32 {

namespace {

constexpr wchar_t kTabletPenServiceProperty[] = L"MicrosoftTabletPenServiceProperty";

}  // namespace

DWORD TabletGestureFlags(const TouchRules& rules) {
  DWORD flags = 0;
  if (rules.long_press_is_click) flags |= TABLET_DISABLE_PRESSANDHOLD;
  // A flick's fallback keys are what it becomes where the window takes no flicks itself (a Page
  // Down would move the list's selection): they go with the flicks.
  if (rules.stroke_is_drag) flags |= TABLET_DISABLE_FLICKS | TABLET_DISABLE_FLICKFALLBACKKEYS;
  // The pen's tap and barrel feedback only draws where the contact was and changes no input; it
  // stays, as it shows a child that the touch was felt.
  return flags;
}

TabletGestures::TabletGestures(const TouchRules& rules)
    : flags_(TabletGestureFlags(rules)), atom_(GlobalAddAtomW(kTabletPenServiceProperty)) {}

TabletGestures::~TabletGestures() {
  if (atom_) GlobalDeleteAtom(atom_);
}

void TabletGestures::Apply(HWND hwnd) const {
  if (!hwnd || !atom_) return;
  SetPropW(hwnd, MAKEINTATOM(atom_), reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(flags_)));
}

void TabletGestures::Remove(HWND hwnd) const {
  if (hwnd && atom_) RemovePropW(hwnd, MAKEINTATOM(atom_));
}

}  // namespace platform::win32
