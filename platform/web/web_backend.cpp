#include "platform/web/web_backend.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

namespace platform::web {

using emscripten::val;

namespace {

val Element(const std::string& id) {
  return val::global("document").call<val>("getElementById", val(id));
}

}  // namespace

WebBackend::WebBackend(LayoutReader reader, DesktopStyle style, PageElements page)
    : reader_(std::move(reader)), style_(std::move(style)), page_(std::move(page)) {}

WebBackend::~WebBackend() = default;

std::optional<std::string> WebBackend::ReadLayoutResource(std::string_view name) {
  if (!reader_) return std::nullopt;
  return reader_(name);
}

std::string WebBackend::ShowMainForm(TForm& form) {
  const val parent = Element(page_.form_parent);
  if (parent.isNull() || parent.isUndefined()) {
    return "the page has no element " + page_.form_parent + " to show the window in";
  }
  window_ = std::make_unique<WebFormWindow>(form, style_, parent);
  return {};
}

void WebBackend::RunEventLoop() {
  // The browser runs the loop: main returns to it and the form, the scheduler and the
  // application stay alive, answering the events the page dispatches.
  emscripten_exit_with_live_runtime();
}

void WebBackend::QuitEventLoop() {
  scheduler_.Stop();
  if (window_) window_->Close();
  val ended = Element(page_.ended);
  if (!ended.isNull() && !ended.isUndefined()) ended.set("hidden", val(false));
  // Closes a window that a script opened, or an installed app's window, or a tab whose history
  // holds only this page; every other window stays and shows the notice.
  val::global("window").call<void>("close");
}

void WebBackend::ShowFatalError(const FatalErrorMessage& message) {
  scheduler_.Stop();
  // Start-up failed before any form was shown: the picture of one that the page showed while
  // the program started goes, so that nothing beside the error looks like a working form.
  if (val parent = Element(page_.form_parent); !parent.isNull() && !parent.isUndefined()) {
    parent.call<void>("replaceChildren");
  }
  val box = Element(page_.error);
  if (box.isNull() || box.isUndefined()) return;
  box.set("textContent", val(message.title + "\n" + message.text));
  box.set("hidden", val(false));
}

void WebBackend::Announce(const UnicodeString& message) {
  if (window_) window_->Announce(message);
}

}  // namespace platform::web
