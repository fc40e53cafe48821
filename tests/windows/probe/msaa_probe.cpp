// Prints what Microsoft Active Accessibility reads of the running program's window, for the
// Wine test of names and roles:
//   uia <1 if uiautomationcore.dll has UiaHostProviderFromHwnd> <1 if UiaRaiseNotificationEvent>
//   window <role of the window object> <its name> <name of its client area>
//   control <id> <role> <name> <name of the selected child, or empty>
//   reference <role of a standard button> <name of a standard list box's selected item>
// one control a line in the window's child order (what a screen reader walks), fields separated
// by tabs, text in UTF-8. The reference line reads controls the probe makes itself in a window
// of its own, so that a test can tell what this system's MSAA reads of any standard control
// from what it reads of the program's. Exit code 1 (and no window line) while the program's
// window does not exist.
#include <initguid.h>  // IID_IAccessible defined here: oleacc's import library has no data
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr wchar_t kCaption[] = L"\u307D\u3077\u3089\u3093\uFF12";  // ぽぷらん２

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

VARIANT Self() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = CHILDID_SELF;
  return v;
}

std::wstring NameOf(IAccessible* object, VARIANT child) {
  BSTR name = nullptr;
  if (object->get_accName(child, &name) != S_OK || !name) return L"";
  std::wstring text(name, SysStringLen(name));
  SysFreeString(name);
  return text;
}

std::wstring RoleOf(IAccessible* object) {
  VARIANT role;
  VariantInit(&role);
  if (object->get_accRole(Self(), &role) != S_OK || role.vt != VT_I4) return L"?";
  wchar_t text[128] = {};
  GetRoleTextW(static_cast<DWORD>(role.lVal), text, 128);
  return text;
}

// The selected child of a list: its name, through accSelection.
std::wstring SelectedName(IAccessible* object) {
  VARIANT selection;
  VariantInit(&selection);
  if (object->get_accSelection(&selection) != S_OK) return L"";
  std::wstring name;
  if (selection.vt == VT_I4) name = NameOf(object, selection);
  VariantClear(&selection);
  return name;
}

IAccessible* ObjectOf(HWND hwnd, LONG id) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(id), IID_IAccessible,
                                        reinterpret_cast<void**>(&object)))) {
    return nullptr;
  }
  return object;
}

void PrintControl(HWND child) {
  IAccessible* object = ObjectOf(child, OBJID_CLIENT);
  if (!object) {
    std::printf("control\t%d\t?\t\t\n", GetDlgCtrlID(child));
    return;
  }
  std::printf("control\t%d\t%s\t%s\t%s\n", GetDlgCtrlID(child), Utf8(RoleOf(object)).c_str(),
              Utf8(NameOf(object, Self())).c_str(), Utf8(SelectedName(object)).c_str());
  object->Release();
}

// The item the reference list box has selected.
constexpr wchar_t kReferenceItem[] = L"reference item";

// What MSAA reads of a standard push button and a standard list box with its second item
// selected, made by the probe in a hidden window of its own.
void PrintReference() {
  HWND window = CreateWindowExW(0, L"STATIC", L"msaa reference", WS_OVERLAPPED, 0, 0, 200, 200,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND button = CreateWindowExW(0, L"BUTTON", L"reference button", WS_CHILD | BS_PUSHBUTTON, 0, 0,
                                100, 30, window, nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND list = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | LBS_NOTIFY, 0, 40, 100, 100, window,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  std::wstring role = L"?";
  std::wstring selected;
  if (button && list) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"first item"));
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kReferenceItem));
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    if (IAccessible* object = ObjectOf(button, OBJID_CLIENT)) {
      role = RoleOf(object);
      object->Release();
    }
    if (IAccessible* object = ObjectOf(list, OBJID_CLIENT)) {
      selected = SelectedName(object);
      object->Release();
    }
  }
  std::printf("reference\t%s\t%s\n", Utf8(role).c_str(), Utf8(selected).c_str());
  if (window) DestroyWindow(window);
}

}  // namespace

int wmain() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HMODULE uia = LoadLibraryW(L"uiautomationcore.dll");
  std::printf("uia\t%d\t%d\n", uia && GetProcAddress(uia, "UiaHostProviderFromHwnd") ? 1 : 0,
              uia && GetProcAddress(uia, "UiaRaiseNotificationEvent") ? 1 : 0);
  PrintReference();
  HWND window = FindWindowW(nullptr, kCaption);
  if (!window) return 1;
  IAccessible* frame = ObjectOf(window, OBJID_WINDOW);
  IAccessible* client = ObjectOf(window, OBJID_CLIENT);
  if (!frame || !client) return 1;
  std::printf("window\t%s\t%s\t%s\n", Utf8(RoleOf(frame)).c_str(),
              Utf8(NameOf(frame, Self())).c_str(), Utf8(NameOf(client, Self())).c_str());
  frame->Release();
  client->Release();
  // The children in z-order, the order GetWindow walks and MSAA lists them.
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    PrintControl(child);
  }
  std::fflush(stdout);
  CoUninitialize();
  return 0;
}
