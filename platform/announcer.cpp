/*
 * Gathers label changes into one spoken message. The constructor groups the live labels into
 * regions and puts a listener on each; a change marks its label and posts a single Flush, which
 * composes the message and takes the current texts as the baseline for the next event.
 */
#include "platform/announcer.h"

#include <algorithm>

#include "platform/form.h"
#include "platform/reading_order.h"

namespace platform {

Announcer::Announcer(TForm& form, Scheduler& scheduler, Speaker speaker)
    : scheduler_(scheduler), speaker_(std::move(speaker)) {
  std::vector<TControl*> live;
  for (const auto& component : form.Components()) {
    auto* label = dynamic_cast<TLabel*>(component.get());
    if (label && !label->LiveRegion().empty()) live.push_back(label);
  }
  SortInReadingOrder(live);
  for (TControl* control : live) {
    auto* label = static_cast<TLabel*>(control);
    auto region = std::find_if(regions_.begin(), regions_.end(),
                               [&](const Region& r) { return r.name == label->LiveRegion(); });
    if (region == regions_.end())
      region = regions_.insert(regions_.end(), {label->LiveRegion(), {}});
    // The listener captures an index, not an address, because labels_ may reallocate while it
    // grows.
    const std::size_t index = labels_.size();
    region->members.push_back(index);
    labels_.push_back({label, label->Text(), false});
    label->SetTextListener([this, index] { LabelChanged(index); });
  }
}

Announcer::~Announcer() {
  // The posted task and the listeners hold `this`, so both are removed here, while the labels must
  // still exist.
  if (flush_) scheduler_.Cancel(*flush_);
  for (const Watched& w : labels_) w.label->SetTextListener({});
}

void Announcer::LabelChanged(std::size_t index) {
  labels_[index].changed = true;
  // The event under way may change more; the message waits until it has returned.
  if (!flush_) flush_ = scheduler_.PostAt(scheduler_.Now(), [this] { Flush(); });
}

std::optional<UnicodeString> Announcer::AddedRemark(const Watched& w) {
  const UnicodeString& now = w.label->Text();
  if (!w.changed || w.before.empty() || now.size() <= w.before.size() ||
      now.compare(0, w.before.size(), w.before) != 0) {
    return std::nullopt;
  }
  // For "100/100" growing to "100/100 X" the search starts at 7 and finds X at 8; added spaces
  // alone are no remark.
  const std::size_t start = now.find_first_not_of(u' ', w.before.size());
  if (start == UnicodeString::npos) return std::nullopt;
  return now.substr(start);
}

void Announcer::Flush() {
  // Cleared first, so a change made while the speaker runs posts a new flush.
  flush_.reset();
  UnicodeString message;
  for (const Region& region : regions_) {
    const bool complete = std::none_of(region.members.begin(), region.members.end(),
                                       [&](auto i) { return labels_[i].label->Text().empty(); });
    if (!complete) continue;
    std::vector<UnicodeString> parts;
    bool heard = false;
    for (std::size_t i : region.members) {
      const Watched& w = labels_[i];
      // An unchanged Text label is still read, for context, but does not by itself make the region
      // heard.
      if (w.label->Relevant() == LiveRelevant::Text) {
        parts.push_back(w.label->Text());
        heard = heard || w.changed;
      } else if (auto added = AddedRemark(w)) {
        parts.push_back(*added);
        heard = true;
      }
    }
    if (!heard) continue;
    for (const UnicodeString& part : parts) {
      if (!message.empty()) message += u' ';
      message += part;
    }
  }
  // Covers skipped regions too, so a change in an incomplete region is not carried into a later
  // message.
  for (Watched& w : labels_) {
    w.before = w.label->Text();
    w.changed = false;
  }
  if (!message.empty() && speaker_) speaker_(message);
}

}  // namespace platform
