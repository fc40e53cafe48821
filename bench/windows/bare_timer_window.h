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

using ClickHandler = void (*)(HWND window);
using MessageHandler = bool (*)(HWND window, UINT message, WPARAM wparam);

inline ClickHandler& OnClick() {
  static ClickHandler handler = nullptr;
  return handler;
}

inline MessageHandler& OnMessage() {
  static MessageHandler handler = nullptr;
  return handler;
}

inline LRESULT CALLBACK TimerWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COMMAND && LOWORD(wparam) == kButtonId) {
    OnClick()(hwnd);
    return 0;
  }
  if (OnMessage()(hwnd, msg, wparam)) return 0;
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

// `on_click` runs when the button is pressed; `on_message` sees every other message first and
// returns true if it handled it.
inline HWND CreateTimerWindow(const wchar_t* caption, ClickHandler on_click,
                              MessageHandler on_message) {
  OnClick() = on_click;
  OnMessage() = on_message;
  WNDCLASSW wc{};
  wc.lpszClassName = L"BareTimer";
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpfnWndProc = TimerWindowProc;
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
