// Tells assistive technology what an event changed on the window, as one message, without
// moving the focus. The form's live labels (label.h) are watched; every change during one
// dispatched event (a click, a key, a tick) is collected, and once the event has returned the
// live regions it changed are read in reading order, each as its labels' texts joined by
// spaces, e.g. "7 ＋ 5 ＝". A region is read only when none of its labels is empty: a line
// half cleared says nothing yet. A label of relevance Additions is heard only when a remark
// was added at the end of the text it had, and then only the remark (a status "100/100" that
// gains " ぜんぶおしまいです" is heard as "ぜんぶおしまいです"). The message goes to
// `speaker`, the backend's native piece.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/label.h"
#include "platform/scheduler.h"

namespace platform {

class TForm;

class Announcer {
 public:
  using Speaker = std::function<void(const UnicodeString& message)>;

  // `form` and `scheduler` are borrowed and must outlive the announcer.
  Announcer(TForm& form, Scheduler& scheduler, Speaker speaker);
  ~Announcer();
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;

 private:
  struct Watched {
    TLabel* label;         // borrowed
    UnicodeString before;  // its text when the event began
    bool changed = false;  // set during this event, even if back to `before`
  };
  struct Region {
    std::string name;
    std::vector<std::size_t> members;  // indexes into labels_, in reading order
  };

  void LabelChanged(std::size_t index);
  void Flush();
  // The remark an Additions label gained at the end of the text it had during the event,
  // without the spaces before it; nullopt if it gained none.
  static std::optional<UnicodeString> AddedRemark(const Watched& w);

  Scheduler& scheduler_;  // borrowed
  Speaker speaker_;
  std::vector<Watched> labels_;  // in reading order
  std::vector<Region> regions_;  // in the reading order of their first label
  std::optional<Scheduler::TaskId> flush_;
};

}  // namespace platform
