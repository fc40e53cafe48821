#include "platform/win32/win32_backend.h"

#include <string>

#include "platform/text.h"
#include "platform/win32/win32_common_controls.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows_version.h"

namespace platform::win32 {

namespace {

// An RCDATA resource of the program file, by name.
std::optional<std::string> ReadDataResource(std::string_view name) {
  const UnicodeString wide_name = Utf8ToUtf16(name);
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, WideText(wide_name), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (!found) return std::nullopt;
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return std::nullopt;
  return std::string(static_cast<const char*>(data), SizeofResource(module, found));
}

}  // namespace

Win32Backend::Win32Backend() {
  // After uxtheme.dll (visual_styles_), which comctl32 loads while it initialises. COM and the
  // rest of what assistive technology needs wait until it shows itself (win32_accessibility.h).
  CommonControls::Get();
}

Win32Backend::~Win32Backend() {
  window_.reset();
}

std::optional<std::string> Win32Backend::ReadLayoutResource(std::string_view name) {
  return ReadDataResource(name);
}

std::string Win32Backend::LoadDesktopStyle() {
  const std::string_view name = StyleResourceName(StyleForWindowsVersion(RunningWindowsVersion()));
  DesktopStyleResult read = ReadStyleResource(name, ReadDataResource(name));
  if (!read.Style) return read.Error;
  style_ = std::move(*read.Style);
  return {};
}

std::string Win32Backend::ShowMainForm(TForm& form) {
  // A form closed before it was shown needs no window.
  if (quit_) return {};
  if (!CommonControls::Get().Loaded()) {
    quit_ = true;
    return "the common controls (comctl32.dll) could not be loaded from the system directory";
  }
  // Like the layout, the style is part of the program file: a broken one is reported, not
  // guessed around (ReadStyleResource, as on every system).
  if (std::string error = LoadDesktopStyle(); !error.empty()) {
    quit_ = true;
    return error;
  }
  window_ = std::make_unique<FormWindow>(form, style_, scheduler_, accessibility_, Identity());
  if (!window_->Handle()) {
    const DWORD error = GetLastError();
    window_.reset();
    quit_ = true;
    return "the window could not be created (error " + std::to_string(error) + ")";
  }
  window_->Show();
  return {};
}

void Win32Backend::RunEventLoop() {
  HANDLE wake = scheduler_.WakeHandle();
  const DWORD handle_count = wake ? 1 : 0;
  while (!quit_) {
    const DWORD woken = MsgWaitForMultipleObjectsEx(handle_count, &wake, INFINITE, QS_ALLINPUT,
                                                    MWMO_INPUTAVAILABLE);
    if (woken == WAIT_OBJECT_0 && handle_count == 1) {
      scheduler_.RunDueTask();
      continue;
    }
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // The window goes with the loop, while the form it shows still exists.
  window_.reset();
}

void Win32Backend::QuitEventLoop() {
  // The flag stops the loop before anything else (a due tick included) is dispatched.
  quit_ = true;
  PostQuitMessage(0);
}

void Win32Backend::Announce(const UnicodeString& message) {
  if (window_) accessibility_.Announce(window_->Handle(), message);
}

void Win32Backend::ShowFatalError(const FatalErrorMessage& message) {
  const UnicodeString title = Utf8ToUtf16(message.title);
  const UnicodeString text = Utf8ToUtf16(message.text);
  MessageBoxW(window_ ? window_->Handle() : nullptr, WideText(text), WideText(title),
              MB_OK | MB_ICONERROR);
}

}  // namespace platform::win32
