#include "platform/application.h"

#include <new>

#include "platform/fatal_error.h"

namespace platform {

TApplication::~TApplication() {
  announcer_.reset();
  owned_form_.reset();
  if (registration_.publish) registration_.publish(nullptr);
}

std::string TApplication::BuildMainForm() {
  if (!registration_.construct) return "no form is registered";
  // The storage comes first, so the global reference can point at the form while its
  // constructor runs; `delete` later frees it through the form's own operator delete.
  void* storage = ::operator new(registration_.size);
  TForm* form = registration_.construct(storage);
  owned_form_.reset(form);
  std::string error = form->LoadError();
  if (!error.empty()) {
    owned_form_.reset();
    registration_.publish(nullptr);
    return error;
  }
  form->DoCreate();
  main_form_ = form;
  return {};
}

int TApplication::Run() {
  std::string error = BuildMainForm();
  if (error.empty()) error = backend_.ShowMainForm(*main_form_);
  if (!error.empty()) {
    // The one way a start-up failure reaches the user, whichever step failed.
    backend_.ShowFatalError(ComposeFatalError(backend_.Identity().name, error));
    return 1;
  }
  // What the window shows from now on is heard as well as seen.
  announcer_ = std::make_unique<Announcer>(
      *main_form_, backend_.EventScheduler(),
      [this](const UnicodeString& message) { backend_.Announce(message); });
  if (!terminated_) backend_.RunEventLoop();
  return 0;
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  backend_.QuitEventLoop();
}

}  // namespace platform
