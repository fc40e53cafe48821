// The root of every model the form owns: a name to be found by, and the hook through which a
// backend learns that it must redraw. Models hold no native handle and include no toolkit.
#pragma once

#include <functional>
#include <string>

namespace platform {

class TObject {
 public:
  virtual ~TObject() = default;
};

// Every event handler takes the object that sent the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
 public:
  explicit TComponent(std::string name) : name_(std::move(name)) {}
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return name_; }

  // Set by the backend that shows this model; called after every change it must draw.
  void SetViewHook(std::function<void()> hook) { view_hook_ = std::move(hook); }

 protected:
  void NotifyView() const {
    if (view_hook_) view_hook_();
  }

 private:
  std::string name_;
  std::function<void()> view_hook_;
};

}  // namespace platform
