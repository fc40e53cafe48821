// Prints the state of the running program's window, for the tests that drive it under Wine:
//   window <client width> <client height> <client left on screen> <client top on screen>
//          <window left> <window top> <window right> <window bottom> <focused control id>
//          <1 while a menu is open, else 0> <caption>
//   control <id> <class> <check state> <list selection> <text>
// one line per child control, fields separated by tabs, text in UTF-8. Exit code 1 (and no
// output) while the window does not exist.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr wchar_t kCaption[] = L"\u307D\u3077\u3089\u3093\uFF12";  // ぽぷらん２
constexpr UINT kTimeoutMs = 2000;

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

LRESULT Ask(HWND hwnd, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, message, wparam, lparam, SMTO_ABORTIFHUNG, kTimeoutMs, &result)) {
    return -2;
  }
  return static_cast<LRESULT>(result);
}

// WM_GETTEXT, since GetWindowText does not read controls of other processes.
std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[512] = {};
  Ask(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
  wchar_t class_name[64] = {};
  GetClassNameW(child, class_name, 64);
  const std::wstring cls = class_name;
  LRESULT check = -1;
  LRESULT selection = -1;
  const LONG style = GetWindowLongW(child, GWL_STYLE);
  if (_wcsicmp(class_name, L"Button") == 0 && (style & BS_TYPEMASK) != BS_PUSHBUTTON) {
    check = Ask(child, BM_GETCHECK);
  }
  if (_wcsicmp(class_name, L"ListBox") == 0) selection = Ask(child, LB_GETCURSEL);
  std::printf("control\t%d\t%s\t%ld\t%ld\t%s\n", GetDlgCtrlID(child), Utf8(cls).c_str(),
              static_cast<long>(check), static_cast<long>(selection), Utf8(TextOf(child)).c_str());
  return TRUE;
}

}  // namespace

int wmain() {
  HWND window = FindWindowW(L"TallyfoxForm", kCaption);
  if (!window) return 1;
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT frame{};
  GetWindowRect(window, &frame);
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  int focus_id = 0;
  int in_menu = 0;
  if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui)) {
    if (gui.hwndFocus) focus_id = gui.hwndFocus == window ? -1 : GetDlgCtrlID(gui.hwndFocus);
    in_menu = (gui.flags & GUI_INMENUMODE) ? 1 : 0;
  }
  std::printf("window\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%d\t%d\t%s\n", client.right,
              client.bottom, origin.x, origin.y, frame.left, frame.top, frame.right, frame.bottom,
              focus_id, in_menu, Utf8(TextOf(window)).c_str());
  EnumChildWindows(window, &PrintChild, 0);
  std::fflush(stdout);
  return 0;
}
