// Reads the running program's window back for the tests that drive it under Wine, and sends it
// the few messages a test cannot make with real input. Commands:
//   probe            the window and its controls:
//     window <client width> <client height> <client left on screen> <client top on screen>
//            <window left> <window top> <window right> <window bottom> <focused control id>
//            <1 while a menu is open, else 0> <1 if the caption was read, else 0> <caption>
//     control <id> <class> <check state> <list selection> <1 if the text was read, else 0> <text>
//     (a check state, list selection or item height the control did not give within 2 s: -2;
//     a text it did not give reads empty, with 0 before it, so that it is not taken for an
//     empty text)
//     placement <1 if maximised, else 0> <1 if minimised, else 0>
//   probe geometry   the same, then for every control
//     geometry <id> <left> <top> <width> <height> <font height>
//     (pixels of the client area; font height as the font's LOGFONT gives it, read inside the
//     program by probe_hook.dll, which lies beside the probe; 0 if it could not be read)
//     listitem <item height> <top index>   for the list box
//   probe dpi-change <old dpi> <new dpi>
//                    sends WM_DPICHANGED for <new dpi> with the rectangle Windows would
//                    suggest: the window moved nowhere, its client area scaled by new / old.
//     suggested <left> <top> <width> <height>
//   probe ping       whether the window still answers messages (exit code 0) or not (2)
//   probe gestures   what the window and each control tell the tablet input service:
//     gestures <id, -1 for the window> <class> <MicrosoftTabletPenServiceProperty>
//              <answer to WM_TABLET_QUERYSYSTEMGESTURESTATUS at the window's or control's centre,
//               -2 if it did not answer>
// Fields are separated by tabs, texts in UTF-8. Exit code 1 (and no output) while the window
// does not exist.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "probe_hook.h"

namespace {

constexpr wchar_t kCaption[] = L"\u307D\u3077\u3089\u3093\uFF12";  // ぽぷらん２
constexpr UINT kTimeoutMs = 2000;
// WM_DPICHANGED points into memory the probe frees once it is answered: it is sent once and
// waited for long enough that a busy machine never makes the probe give up first.
constexpr UINT kDpiChangeTimeoutMs = 60000;
constexpr UINT kFontReadTimeoutMs = 30000;
constexpr LRESULT kNoAnswer = -2;

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

LRESULT Ask(HWND hwnd, UINT message, WPARAM wparam = 0, LPARAM lparam = 0,
            UINT timeout_ms = kTimeoutMs) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, message, wparam, lparam, SMTO_ABORTIFHUNG, timeout_ms, &result)) {
    return kNoAnswer;
  }
  return static_cast<LRESULT>(result);
}

struct Text {
  bool read = false;  // whether the window answered at all
  std::wstring text;
};

// WM_GETTEXT, since GetWindowText does not read controls of other processes.
Text TextOf(HWND hwnd) {
  wchar_t buffer[512] = {};
  const bool read = Ask(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer)) != kNoAnswer;
  return {read, read ? buffer : L""};
}

bool IsClass(HWND hwnd, const wchar_t* name) {
  wchar_t class_name[64] = {};
  GetClassNameW(hwnd, class_name, 64);
  return _wcsicmp(class_name, name) == 0;
}

BOOL CALLBACK PrintControl(HWND child, LPARAM) {
  wchar_t class_name[64] = {};
  GetClassNameW(child, class_name, 64);
  LRESULT check = -1;
  LRESULT selection = -1;
  const LONG style = GetWindowLongW(child, GWL_STYLE);
  if (IsClass(child, L"Button") && (style & BS_TYPEMASK) != BS_PUSHBUTTON) {
    check = Ask(child, BM_GETCHECK);
  }
  if (IsClass(child, L"ListBox")) selection = Ask(child, LB_GETCURSEL);
  const Text text = TextOf(child);
  std::printf("control\t%d\t%s\t%ld\t%ld\t%d\t%s\n", GetDlgCtrlID(child), Utf8(class_name).c_str(),
              static_cast<long>(check), static_cast<long>(selection), text.read ? 1 : 0,
              Utf8(text.text).c_str());
  return TRUE;
}

// Has the hook DLL read every control's font inside the program; false if it did not answer.
bool ReadFontHeights(HWND window) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dll(path, length);
  dll = dll.substr(0, dll.find_last_of(L"\\/") + 1) + L"probe_hook.dll";
  HMODULE module = LoadLibraryW(dll.c_str());
  if (!module) return false;
  const auto proc = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void*>(GetProcAddress(module, "ProbeGetMessage")));
  HHOOK hook = proc ? SetWindowsHookExW(WH_GETMESSAGE, proc, module,
                                        GetWindowThreadProcessId(window, nullptr))
                    : nullptr;
  bool answered = false;
  if (hook) {
    const auto request = static_cast<WPARAM>(GetTickCount() | 1);
    PostMessageW(window, RegisterWindowMessageW(kReadFontsMessage), request, 0);
    // It answers within milliseconds; a program busy on a loaded machine gets far longer.
    for (UINT waited = 0; waited < kFontReadTimeoutMs && !answered; waited += 10) {
      answered = reinterpret_cast<WPARAM>(GetPropW(window, kFontsReadProperty)) == request;
      if (!answered) Sleep(10);
    }
    UnhookWindowsHookEx(hook);
  }
  FreeLibrary(module);
  return answered;
}

// `fonts_read`: whether the hook answered this time; a height left from an earlier reading is
// not printed.
BOOL CALLBACK PrintGeometry(HWND child, LPARAM fonts_read) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  std::printf("geometry\t%d\t%ld\t%ld\t%ld\t%ld\t%ld\n", GetDlgCtrlID(child), r.left, r.top,
              r.right - r.left, r.bottom - r.top,
              fonts_read ? static_cast<long>(
                               reinterpret_cast<INT_PTR>(GetPropW(child, kFontHeightProperty)))
                         : 0L);
  if (IsClass(child, L"ListBox")) {
    std::printf("listitem\t%ld\t%ld\n", static_cast<long>(Ask(child, LB_GETITEMHEIGHT, 0, 0)),
                static_cast<long>(Ask(child, LB_GETTOPINDEX)));
  }
  return TRUE;
}

int PrintWindow(HWND window, bool with_geometry) {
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
  const Text caption = TextOf(window);
  std::printf("window\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%d\t%d\t%d\t%s\n", client.right,
              client.bottom, origin.x, origin.y, frame.left, frame.top, frame.right, frame.bottom,
              focus_id, in_menu, caption.read ? 1 : 0, Utf8(caption.text).c_str());
  EnumChildWindows(window, &PrintControl, 0);
  std::printf("placement\t%d\t%d\n", IsZoomed(window) ? 1 : 0, IsIconic(window) ? 1 : 0);
  if (with_geometry) {
    const bool fonts_read = ReadFontHeights(window);
    if (!fonts_read) std::fprintf(stderr, "probe: the hook did not answer\n");
    EnumChildWindows(window, &PrintGeometry, fonts_read ? 1 : 0);
  }
  std::fflush(stdout);
  return 0;
}

void PrintGestures(HWND hwnd, int id) {
  wchar_t class_name[64] = {};
  GetClassNameW(hwnd, class_name, 64);
  const auto property =
      reinterpret_cast<ULONG_PTR>(GetPropW(hwnd, L"MicrosoftTabletPenServiceProperty"));
  RECT r{};
  GetWindowRect(hwnd, &r);
  const LPARAM centre = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  const LRESULT answer = Ask(hwnd, 0x02CC /* WM_TABLET_QUERYSYSTEMGESTURESTATUS */, 0, centre);
  std::printf("gestures\t%d\t%s\t%lu\t%ld\n", id, Utf8(class_name).c_str(),
              static_cast<unsigned long>(property), static_cast<long>(answer));
}

BOOL CALLBACK PrintControlGestures(HWND child, LPARAM) {
  PrintGestures(child, GetDlgCtrlID(child));
  return TRUE;
}

int SendDpiChange(HWND window, UINT old_dpi, UINT new_dpi) {
  RECT frame{};
  GetWindowRect(window, &frame);
  RECT client{};
  GetClientRect(window, &client);
  // Wine draws the frame the same at every DPI of ours, so the frame keeps its thickness.
  const int frame_width = (frame.right - frame.left) - client.right;
  const int frame_height = (frame.bottom - frame.top) - client.bottom;
  const int width = MulDiv(client.right, static_cast<int>(new_dpi), static_cast<int>(old_dpi));
  const int height = MulDiv(client.bottom, static_cast<int>(new_dpi), static_cast<int>(old_dpi));
  const RECT suggested{frame.left, frame.top, frame.left + frame_width + width,
                       frame.top + frame_height + height};
  // The rectangle goes by pointer, and only messages Windows knows to copy carry a pointer
  // between processes: put it in the program's own memory.
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
  if (!process) return 3;
  void* remote =
      VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  int code = 3;
  if (remote && WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr)) {
    const LRESULT answer = Ask(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(new_dpi, new_dpi),
                               reinterpret_cast<LPARAM>(remote), kDpiChangeTimeoutMs);
    code = answer == kNoAnswer ? 2 : 0;
    std::printf("suggested\t%ld\t%ld\t%ld\t%ld\n", suggested.left, suggested.top,
                suggested.right - suggested.left, suggested.bottom - suggested.top);
  }
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  std::fflush(stdout);
  return code;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  HWND window = FindWindowW(L"TallyfoxForm", kCaption);
  if (!window) return 1;
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command.empty()) return PrintWindow(window, false);
  if (command == L"geometry") return PrintWindow(window, true);
  if (command == L"gestures") {
    PrintGestures(window, -1);
    EnumChildWindows(window, &PrintControlGestures, 0);
    std::fflush(stdout);
    return 0;
  }
  if (command == L"ping") return Ask(window, WM_NULL) == kNoAnswer ? 2 : 0;
  if (command == L"dpi-change" && argc > 3) {
    const long old_dpi = std::wcstol(argv[2], nullptr, 10);
    const long new_dpi = std::wcstol(argv[3], nullptr, 10);
    if (old_dpi >= 48 && old_dpi <= 480 && new_dpi >= 48 && new_dpi <= 480) {
      return SendDpiChange(window, static_cast<UINT>(old_dpi), static_cast<UINT>(new_dpi));
    }
  }
  std::fprintf(stderr,
               "usage: probe [geometry | gestures | ping | dpi-change <old dpi> <new dpi>]\n");
  return 64;
}
