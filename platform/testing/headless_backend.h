// A backend with no window and virtual time: for tests, benchmarks and fuzzing of the whole
// program's behaviour without a toolkit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/testing/fake_scheduler.h"

namespace platform {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(LayoutReader reader) : reader_(std::move(reader)) {}

  FakeScheduler& EventScheduler() override { return scheduler_; }
  std::optional<std::string> ReadLayoutResource(std::string_view name) override {
    return reader_ ? reader_(name) : std::nullopt;
  }
  std::string ShowMainForm(TForm& /*form*/) override {
    shown_ = true;
    return {};
  }
  // Runs pending tasks in virtual-time order until the loop is told to quit or nothing is left.
  void RunEventLoop() override {
    quit_ = false;
    while (!quit_ && scheduler_.RunNext()) {
    }
  }
  void QuitEventLoop() override { quit_ = true; }
  void ShowFatalError(const FatalErrorMessage& message) override { fatal_error_ = message; }
  void Announce(const UnicodeString& message) override { announcements_.push_back(message); }

  bool Shown() const { return shown_; }
  bool QuitRequested() const { return quit_; }
  // The error box's text, with the detail beneath it; empty if none was shown.
  const std::string& FatalError() const { return fatal_error_.text; }
  // What assistive technology was told, oldest first.
  const std::vector<UnicodeString>& Announcements() const { return announcements_; }

 private:
  LayoutReader reader_;
  FakeScheduler scheduler_;
  bool shown_ = false;
  bool quit_ = false;
  FatalErrorMessage fatal_error_;
  std::vector<UnicodeString> announcements_;
};

}  // namespace platform
