// Watches a program's window from outside, in the same Wine (or Windows) session, for the
// Windows benchmarks. Two measurements:
//
//   window_observer timer <caption> <button id> <label id> <period ms> <half-steps>
//     presses the button (BM_CLICK) and timestamps every change of the label's text. Before
//     each grid point press + k × period it sleeps until shortly before it, then reads the
//     label every quarter millisecond, so the program is left alone between half-steps.
//     Prints "click <ms the press took to handle>", then one line per half-step:
//     "step <k> <ms after the press> <lateness ms>".
//
//   window_observer startup <program> <caption> <runs>
//     starts the program, times it to its window being visible, closes it with WM_CLOSE and
//     checks its exit code. The first run warms the caches and is not counted. Prints
//     "run <i> <ms>" per run.
//
// Exit code 1 on a missing window, a missed half-step or a failed run; 2 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr UINT kTimeoutMs = 2000;
constexpr double kWakeBeforeMs = 20;
constexpr double kPollGapMs = 0.25;

LARGE_INTEGER Frequency() {
  LARGE_INTEGER f{};
  QueryPerformanceFrequency(&f);
  return f;
}

double NowMs() {
  static const LARGE_INTEGER frequency = Frequency();
  LARGE_INTEGER count{};
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void SleepUntil(double when_ms) {
  const double left = when_ms - NowMs();
  if (left > 2) Sleep(static_cast<DWORD>(left - 1));
}

void SpinUntil(double when_ms) {
  while (NowMs() < when_ms) {
  }
}

bool ReadText(HWND control, std::wstring& text) {
  wchar_t buffer[256] = {};
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buffer),
                           SMTO_ABORTIFHUNG, kTimeoutMs, &copied)) {
    return false;
  }
  text.assign(buffer, copied);
  return true;
}

// The window once it exists, given a second to settle after start-up; nullptr after 60 s.
HWND WaitForWindow(const wchar_t* caption) {
  for (int tries = 0; tries < 600; ++tries) {
    if (HWND window = FindWindowW(nullptr, caption); window && IsWindowVisible(window)) {
      Sleep(1000);
      return window;
    }
    Sleep(100);
  }
  return nullptr;
}

int Timer(const wchar_t* caption, int button_id, int label_id, double period_ms, int steps) {
  HWND window = WaitForWindow(caption);
  HWND button = window ? GetDlgItem(window, button_id) : nullptr;
  HWND label = window ? GetDlgItem(window, label_id) : nullptr;
  if (!button || !label) {
    std::fprintf(stderr, "window, button or label not found\n");
    return 1;
  }
  const double pressed = NowMs();
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &ignored);
  // The click is handled, the first half-step shown, when BM_CLICK returns.
  std::printf("click %.3f\n", NowMs() - pressed);
  std::wstring last;
  if (!ReadText(label, last)) return 1;
  for (int k = 1; k <= steps; ++k) {
    const double due = pressed + k * period_ms;
    SleepUntil(due - kWakeBeforeMs);
    std::wstring now_text;
    double seen = 0;
    for (;;) {
      // Timed after the answer: the program answers between its own events, so a read sent
      // just before a tick may come back with the tick's text.
      if (!ReadText(label, now_text)) return 1;
      seen = NowMs();
      if (now_text != last) break;
      if (seen > due + 2 * period_ms) {
        std::printf("missed %d\n", k);
        return 1;
      }
      SpinUntil(seen + kPollGapMs);
    }
    last = now_text;
    std::printf("step %d %.3f %.3f\n", k, seen - pressed, seen - due);
    std::fflush(stdout);
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  return 0;
}

int Startup(const wchar_t* program, const wchar_t* caption, int runs) {
  // A window of our own keeps Wine's desktop process up between the runs, so each run starts
  // against a running desktop, as a program on a real desktop does.
  HWND keeper = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"observer", WS_POPUP | WS_VISIBLE, 0,
                                0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  for (int run = 0; run <= runs; ++run) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    std::wstring command = L"\"" + std::wstring(program) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double started = NowMs();
    if (!CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
      std::fprintf(stderr, "cannot start the program\n");
      return 1;
    }
    HWND window = nullptr;
    double shown = 0;
    for (;;) {
      shown = NowMs();
      window = FindWindowW(nullptr, caption);
      if (window && IsWindowVisible(window)) break;
      if (shown - started > 30000 || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
        std::fprintf(stderr, "no window\n");
        return 1;
      }
      SpinUntil(shown + kPollGapMs);
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD code = 1;
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.hProcess, &code) || code != 0) {
      std::fprintf(stderr, "the program did not end with code 0\n");
      return 1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (run > 0) std::printf("run %d %.3f\n", run, shown - started);
    std::fflush(stdout);
  }
  if (keeper) DestroyWindow(keeper);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"timer" && argc == 7) {
    return Timer(argv[2], _wtoi(argv[3]), _wtoi(argv[4]), _wtof(argv[5]), _wtoi(argv[6]));
  }
  if (mode == L"startup" && argc == 5) return Startup(argv[2], argv[3], _wtoi(argv[4]));
  std::fprintf(stderr, "usage: window_observer timer|startup ...\n");
  return 2;
}
