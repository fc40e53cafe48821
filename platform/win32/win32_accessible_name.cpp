/*
 * Sets a control's accessible name through a COM annotation service obtained for the one call.
 */
#include "platform/win32/win32_accessible_name.h"

#include <initguid.h>  // defines the GUIDs of oleacc.h here rather than needing oleacc.dll
#include <oleacc.h>

#include "platform/win32/win32_com_ptr.h"
#include "platform/win32/win32_text.h"

namespace platform::win32 {

void AnnotateAccessibleName(const ComApartment& com, HWND control, const UnicodeString& name) {
  if (!control || name.empty()) return;
  IAccPropServices* created = nullptr;
  // Before COM is entered this gives E_FAIL, and the control keeps the name it had.
  if (FAILED(com.CreateInstance(CLSID_AccPropServices, IID_IAccPropServices,
                                reinterpret_cast<void**>(&created)))) {
    return;
  }
  const UniqueCom<IAccPropServices> services(created);
  if (!services) return;
  // CHILDID_SELF names the control itself, not one of its items.
  services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                           WideText(name));
}

}  // namespace platform::win32
