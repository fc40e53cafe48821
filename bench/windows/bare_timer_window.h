// The window of the bare timer baselines: a "タイマーで" button and one label, with the same
// control ids as the program's Button1 and Label5, so the observer watches all of them alike.
// Each baseline gives the click handler and the timer; the label shows the half-step count.
#pragma once

#include <windows.h>

#include <string>

namespace bare {

constexpr int kButtonId = 106;
constexpr int kLabelId = 115;
constexpr UINT kPeriodMs = 1000;

inline HWND& Label() {
  static HWND label = nullptr;
  return label;
}

inline void ShowCount(int count) {
  SetWindowTextW(Label(), std::to_wstring(count).c_str());
}

// `on_click` runs when the button is pressed; `on_message` sees every other message first and
// returns true if it handled it.
template <class OnClick, class OnMessage>
HWND CreateTimerWindow(const wchar_t* caption, OnClick on_click, OnMessage on_message) {
  static OnClick click = on_click;
  static OnMessage message_hook = on_message;
  WNDCLASSW wc{};
  wc.lpszClassName = L"BareTimer";
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (msg == WM_COMMAND && LOWORD(wparam) == kButtonId) {
      click(hwnd);
      return 0;
    }
    if (message_hook(hwnd, msg, wparam)) return 0;
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(hwnd, msg, wparam, lparam);
  };
  RegisterClassW(&wc);
  HWND window =
      CreateWindowExW(0, wc.lpszClassName, caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                      CW_USEDEFAULT, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
  CreateWindowExW(0, L"BUTTON", L"\u30BF\u30A4\u30DE\u30FC\u3067", WS_CHILD | WS_VISIBLE, 20, 20,
                  100, 40, window, reinterpret_cast<HMENU>(kButtonId), wc.hInstance, nullptr);
  Label() = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 20, 80, 100, 25, window,
                            reinterpret_cast<HMENU>(kLabelId), wc.hInstance, nullptr);
  return window;
}

}  // namespace bare
