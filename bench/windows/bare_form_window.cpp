// The start-up floor: what a hand-written Win32 program of the drill's window costs. The same
// seventeen native controls at the same places, with the same texts as at start-up, created
// from constants, in one Japanese font, under the program's own manifest; no layout, no
// models, no owner drawing.
#include <windows.h>
// commctrl.h needs the types of windows.h first.
#include <commctrl.h>

namespace {

struct Control {
  const wchar_t* cls;
  const wchar_t* text;
  DWORD style;
  int x, y, width, height;
};

constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// LBS_NOINTEGRALHEIGHT keeps the list at the exact height given instead of shrinking it to whole
// rows.
constexpr DWORD kList = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_TABSTOP;

// Row order matters: ids count up from 100, so the six radio buttons get 100 to 105 and the check
// box, last, gets 116. It is also the Tab order. WS_GROUP on the first radio button opens their
// group and on the seventh row closes it, so choosing one clears only the other five.
constexpr Control kControls[] = {
    {L"BUTTON", L"たしざん１けた＋１けた", kRadio | WS_GROUP, 24, 120, 160, 19},
    {L"BUTTON", L"たしざん２けた＋１けた", kRadio, 201, 120, 161, 19},
    {L"BUTTON", L"やさしいひきざん", kRadio, 24, 160, 136, 19},
    {L"BUTTON", L"ひきざん１けたをひく", kRadio, 201, 160, 161, 19},
    {L"BUTTON", L"九九", kRadio, 24, 200, 120, 19},
    {L"BUTTON", L"九九のはんたい", kRadio, 201, 200, 120, 19},
    {L"BUTTON", L"タイマーで", kButton | WS_GROUP, 208, 352, 89, 49},
    {L"BUTTON", L"おわる", kButton, 208, 280, 89, 49},
    {L"STATIC", L"", 0, 24, 24, 57, 25},
    {L"STATIC", L"＋", 0, 89, 24, 28, 25},
    {L"STATIC", L"", 0, 141, 24, 52, 25},
    {L"BUTTON", L"ひとつずつ", kButton, 208, 432, 89, 57},
    {L"LISTBOX", L"", kList, 54, 280, 90, 210},
    {L"STATIC", L"＝", 0, 201, 24, 41, 25},
    {L"STATIC", L"", 0, 250, 24, 120, 25},
    {L"STATIC", L"", 0, 24, 72, 329, 24},
    {L"BUTTON", L"ばらばらのならびでだす", BS_AUTOCHECKBOX | WS_TABSTOP, 87, 240, 210, 19},
};
constexpr const wchar_t* kListItems[] = {L"１びょうおき", L"２びょうおき", L"３びょうおき",
                                         L"４びょうおき", L"５びょうおき"};

// Closing the window reaches WM_DESTROY through the default handling of WM_CLOSE, and the posted
// quit message ends the loop in wWinMain. Button clicks get only the default handling, so they do
// nothing here.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = L"BareForm";
  RegisterClassW(&wc);
  // 377 × 528 is the client area. AdjustWindowRectEx grows the rectangle outwards, leaving left
  // and top negative, so the outer size is right - left by bottom - top.
  RECT frame{0, 0, 377, 528};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"ぽぷらん２", WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  // A negative height asks for characters 14 units high, not a 14-unit line cell.
  HFONT font =
      CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Yu Gothic UI");
  int id = 100;
  for (const Control& c : kControls) {
    // For a child window the menu parameter carries the control id.
    HWND child =
        CreateWindowExW(0, c.cls, c.text, WS_CHILD | WS_VISIBLE | c.style, c.x, c.y, c.width,
                        c.height, window, reinterpret_cast<HMENU>(id++), instance, nullptr);
    // A control uses the font without owning it, so the one handle serves all of them and must
    // outlive them.
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Only the list's row has exactly this style, so the comparison picks it out.
    if (c.style == kList) {
      for (const wchar_t* item : kListItems) {
        SendMessageW(child, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
      }
      SendMessageW(child, LB_SETCURSEL, 0, 0);
    }
  }
  // Checks id 100 and clears 101 to 105.
  CheckRadioButton(window, 100, 105, 100);
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG msg;
  // GetMessageW gives 0 for the quit message and -1 on an error; > 0 stops on both.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Handles Tab and the arrow keys between controls. A message it takes is already processed, so
    // dispatching it again would deliver it twice.
    if (IsDialogMessageW(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  DeleteObject(font);
  return 0;
}
