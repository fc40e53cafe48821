// Baseline: what a naive build gets, a window timer of one second (SetTimer), counting
// WM_TIMER messages into the label.
#include "bare_timer_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  static int count = 0;
  bare::CreateTimerWindow(
      L"bare SetTimer",
      [](HWND hwnd) {
        count = 0;
        bare::ShowCount(count);
        SetTimer(hwnd, 1, bare::kPeriodMs, nullptr);
      },
      [](HWND, UINT msg, WPARAM) {
        if (msg != WM_TIMER) return false;
        bare::ShowCount(++count);
        return true;
      });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
