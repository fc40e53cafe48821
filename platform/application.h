// The application object: it registers the main form, builds it when the event loop starts,
// and ends the loop when the main form closes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/announcer.h"
#include "platform/backend.h"
#include "platform/form.h"

namespace platform {

class TApplication {
 public:
  // `backend` is borrowed and must outlive the application.
  explicit TApplication(Backend& backend) : backend_(backend) {}
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  Backend& GetBackend() const { return backend_; }

  // The first of the three start-up calls a program's entry makes, in this order: Initialize,
  // CreateForm, Run. Our backends are ready once constructed, so there is nothing left to
  // prepare; the call stays so that every entry keeps the framework's start-up sequence.
  void Initialize() {}

  // Registers `T` as the form to build. When Run builds it, `reference` points at the form's
  // storage before its constructor runs, so code reached from the construction can use it.
  template <class T>
  void CreateForm(T*& reference);

  // Builds the registered form, runs its OnCreate, shows it and dispatches events until the
  // application is terminated. Returns the process exit code: 0, or 1 if the form could not
  // be built or shown (the backend's error box has then told the user why).
  int Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  TForm* MainForm() const { return main_form_; }

  // The form itself, for tests that drive it without an event loop: builds it and runs its
  // OnCreate. Returns the error text, empty on success.
  std::string BuildMainForm();

 private:
  struct Registration {
    std::function<TForm*(void* storage)> construct;
    std::size_t size = 0;
    std::function<void(TForm*)> publish;
  };

  Backend& backend_;  // borrowed
  Registration registration_;
  std::unique_ptr<TForm> owned_form_;
  TForm* main_form_ = nullptr;
  // From the moment the window shows; goes before the form whose labels it watches.
  std::unique_ptr<Announcer> announcer_;
  bool terminated_ = false;
};

template <class T>
void TApplication::CreateForm(T*& reference) {
  registration_.size = sizeof(T);
  registration_.construct = [this, &reference](void* storage) -> TForm* {
    reference = static_cast<T*>(storage);
    return new (storage) T(*this);
  };
  registration_.publish = [&reference](TForm* form) { reference = static_cast<T*>(form); };
}

}  // namespace platform
