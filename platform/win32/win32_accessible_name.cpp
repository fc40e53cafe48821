#include "platform/win32/win32_accessible_name.h"

#include <initguid.h>  // defines the GUIDs of oleacc.h here rather than needing oleacc.dll
#include <oleacc.h>

#include "platform/win32/win32_com_ptr.h"
#include "platform/win32/win32_text.h"

namespace platform::win32 {

void SetAccessibleName(HWND control, const UnicodeString& name) {
  if (!control || name.empty()) return;
  SyncWindowText(control, name);
  IAccPropServices* created = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&created)))) {
    return;
  }
  const UniqueCom<IAccPropServices> services(created);
  if (!services) return;
  services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                           WideText(name));
}

}  // namespace platform::win32
