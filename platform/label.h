// A line of text. It never takes the focus and lets clicks pass through to the window.
#pragma once

#include <functional>
#include <string>

#include "platform/text_control.h"

namespace platform {

// Which changes of a live label are worth telling a listener about.
enum class LiveRelevant {
  Text,       // any new text
  Additions,  // only a text that grows at its end (an added remark, not a replaced one)
};

class TLabel final : public TTextControl {
 public:
  using TTextControl::TTextControl;

  void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

  bool CanFocus() const override { return false; }

  // Labels that name the same live region are read out together after an event changed one
  // of them (announcer.h); empty for a label that is only read on request.
  const std::string& LiveRegion() const { return live_region_; }
  void SetLiveRegion(std::string region) { live_region_ = std::move(region); }
  LiveRelevant Relevant() const { return relevant_; }
  void SetRelevant(LiveRelevant relevant) { relevant_ = relevant; }

  // Called after every change of the text.
  using TextListener = std::function<void()>;
  void SetTextListener(TextListener listener) { text_listener_ = std::move(listener); }

 protected:
  void TextChanged() override {
    if (text_listener_) text_listener_();
  }

 private:
  std::string live_region_;
  LiveRelevant relevant_ = LiveRelevant::Text;
  TextListener text_listener_;
};

}  // namespace platform
