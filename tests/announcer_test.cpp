#include "platform/announcer.h"

#include <memory>
#include <vector>

#include "platform/reading_order.h"
#include "support/drill_fixture.h"

namespace {

using platform::LiveRelevant;
using platform::TLabel;
using Messages = std::vector<std::u16string>;

// A bare form of live labels, created out of reading order, with an announcer on virtual time.
class AnnouncerModel : public ::testing::Test {
 protected:
  AnnouncerModel() : backend_(nullptr), app_(backend_), form_(app_, "Form") {}

  TLabel* AddLabel(const char* name, double x, double y, const char* region,
                   LiveRelevant relevant = LiveRelevant::Text) {
    auto label = std::make_unique<TLabel>(name);
    label->SetBounds({x, y, 40, 20});
    label->SetLiveRegion(region);
    label->SetRelevant(relevant);
    return static_cast<TLabel*>(form_.AddComponent(std::move(label)));
  }
  void Watch() {
    announcer_ = std::make_unique<platform::Announcer>(
        form_, backend_.EventScheduler(), [this](const std::u16string& m) { said_.push_back(m); });
  }
  // The event returns and the loop runs what it posted.
  void EndEvent() { backend_.EventScheduler().AdvanceBy(0ms); }

  platform::HeadlessBackend backend_;
  platform::TApplication app_;
  platform::TForm form_;
  std::unique_ptr<platform::Announcer> announcer_;
  Messages said_;
};

// Answer and left operand were created first; reading order puts the line left to right and the
// status below it last.
class LineAndStatus : public AnnouncerModel {
 protected:
  void SetUp() override {
    status_ = AddLabel("Status", 10, 50, "status", LiveRelevant::Additions);
    answer_ = AddLabel("Answer", 130, 10, "answer");
    right_ = AddLabel("Right", 70, 10, "problem");
    left_ = AddLabel("Left", 10, 10, "problem");
    quiet_ = AddLabel("Quiet", 0, 0, "");
    Watch();
  }
  TLabel *status_, *answer_, *right_, *left_, *quiet_;
};

TEST_F(LineAndStatus, OneEventIsOneMessageInReadingOrderOnceTheEventHasReturned) {
  right_->SetText(u"5");
  left_->SetText(u"7");
  answer_->SetText(u"12");
  EXPECT_TRUE(said_.empty()) << "spoken while the event was still running";
  EndEvent();
  EXPECT_EQ(said_, (Messages{u"7 5 12"}));
  EndEvent();
  EXPECT_EQ(said_.size(), 1u) << "a message was repeated with nothing changed";
}

TEST_F(LineAndStatus, ARegionIsReadWholeOrNotAtAll) {
  left_->SetText(u"7");
  right_->SetText(u"5");
  EndEvent();
  right_->SetText(u"6");  // one label of the line changes: the whole line is read
  EndEvent();
  left_->SetText(u"");  // half cleared: nothing to read yet
  EndEvent();
  quiet_->SetText(u"not live");
  EndEvent();
  EXPECT_EQ(said_, (Messages{u"7 5", u"7 6"}));
}

TEST_F(LineAndStatus, ATextSetAgainDuringOneEventCounts) {
  left_->SetText(u"7");
  right_->SetText(u"5");
  EndEvent();
  // A rebuild clears the line and writes the same problem again.
  left_->SetText(u"");
  right_->SetText(u"");
  left_->SetText(u"7");
  right_->SetText(u"5");
  EndEvent();
  EXPECT_EQ(said_, (Messages{u"7 5", u"7 5"}));
}

TEST_F(LineAndStatus, AStatusOfRelevanceAdditionsIsReadOnlyWhenItGrows) {
  struct Case {
    const char16_t* before;
    const char16_t* after;
    const char16_t* heard;
  } const cases[] = {
      {u"1/9", u"2/9", nullptr},               // replaced
      {u"9/9", u"9/9 おしまい", u"おしまい"},  // a remark added: only the remark
      {u"9/9 おしまい", u"", nullptr},         // cleared
      {u"", u"1/9", nullptr},                  // a first text is no remark
      {u"1/9", u"1/", nullptr},                // shrunk
      {u"1/9", u"1/9  ", nullptr},             // only spaces added
  };
  for (const Case& c : cases) {
    status_->SetText(c.before);
    EndEvent();
    said_.clear();
    status_->SetText(c.after);
    EndEvent();
    EXPECT_EQ(said_, c.heard ? Messages{c.heard} : Messages{})
        << "from '" << platform::Utf16ToUtf8(c.before) << "'";
  }
}

TEST_F(LineAndStatus, AGoneAnnouncerLeavesTheLabelsAndTheLoopAlone) {
  left_->SetText(u"7");
  announcer_.reset();
  EXPECT_EQ(backend_.EventScheduler().PendingCount(), 0u)
      << "the pending message was not cancelled";
  left_->SetText(u"8");
  EndEvent();
  EXPECT_TRUE(said_.empty());
}

TEST(ReadingOrder, LabelsTopToBottomAndLeftToRightThenFocusableControlsInTabOrder) {
  platform::HeadlessBackend backend(nullptr);
  platform::TApplication app(backend);
  platform::TForm form(app, "Form");
  auto add = [&](auto control, double x, double y, int tab) {
    control->SetBounds({x, y, 10, 10});
    control->SetTabOrder(tab);
    form.AddComponent(std::move(control));
  };
  add(std::make_unique<platform::TButton>("Low"), 0, 90, 1);
  add(std::make_unique<TLabel>("Below"), 0, 50, 0);
  add(std::make_unique<platform::TButton>("High"), 50, 5, 2);
  add(std::make_unique<TLabel>("Right"), 60, 10, 0);
  add(std::make_unique<TLabel>("Left"), 5, 10, 0);
  std::vector<std::string> names;
  for (const auto* control : platform::AccessibleOrder(form)) names.push_back(control->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Left", "Right", "Below", "Low", "High"}));
}

// The real window: what a child who listens hears of a drill.
class DrillAnnouncements : public DrillFixture {
 protected:
  void SetUp() override {
    DrillFixture::SetUp();
    announcer_ = std::make_unique<platform::Announcer>(
        F(), EventScheduler(), [this](const std::u16string& m) { said_.push_back(m); });
  }
  void TearDown() override { announcer_.reset(); }

  std::unique_ptr<platform::Announcer> announcer_;
  Messages said_;
};

TEST_F(DrillAnnouncements, EachHalfStepOfATimedRunIsHeardAsItShows) {
  F().Button1->UserClick();
  Advance(0ms);
  EXPECT_EQ(said_, (Messages{u"0 ＋ 0 ＝"})) << "the first problem comes with the press";
  Advance(3000ms);
  EXPECT_EQ(said_, (Messages{u"0 ＋ 0 ＝", u"0", u"0 ＋ 1 ＝", u"1"}));
  // The rest of the set: one message a half-step, the last answer with the end-of-set text.
  Advance(196000ms);
  ASSERT_EQ(said_.size(), 200u);
  EXPECT_EQ(said_[198], u"9 ＋ 9 ＝");
  EXPECT_EQ(said_[199], u"18 ぜんぶおしまいです");
  Advance(5000ms);
  EXPECT_EQ(said_.size(), 200u) << "heard something after the run ended";
}

TEST_F(DrillAnnouncements, ChoicesThatClearTheLineAreNotReadAsAProblem) {
  F().Button1->UserClick();
  Advance(1000ms);
  said_.clear();
  F().RadioButton3->UserClick();  // the set changes under the running timer
  F().CheckBox1->UserClick();
  F().ListBox1->UserSelect(2);
  Advance(0ms);
  EXPECT_EQ(said_, Messages{});
  Advance(3000ms);
  ASSERT_EQ(said_.size(), 1u) << "the next tick shows problem 1 of the new set";
  EXPECT_NE(said_[0].find(u"＝"), std::u16string::npos);
}

TEST_F(DrillAnnouncements, SingleStepsAreHeardAsTimedOnes) {
  F().Button3->UserClick();
  Advance(0ms);
  F().Button3->UserClick();
  Advance(0ms);
  F().Button3->UserClick();
  Advance(0ms);
  EXPECT_EQ(said_, (Messages{u"0 ＋ 0 ＝", u"0", u"0 ＋ 1 ＝"}));
}

TEST(ApplicationAnnouncer, TheShownWindowIsHeardThroughTheBackend) {
  platform::HeadlessBackend backend(EmbeddedLayout);
  {
    platform::TApplication Application(backend);
    Application.CreateForm(Form1);
    const platform::Scheduler::TimePoint start{};
    backend.EventScheduler().PostAt(start, [] { Form1->Button3->UserClick(); });
    backend.EventScheduler().PostAt(start + 10ms, [] { Form1->Button3->UserClick(); });
    backend.EventScheduler().PostAt(start + 1s, [] { Form1->Close(); });
    EXPECT_EQ(Application.Run(), 0);
  }
  // What FormCreate wrote before the window showed is not heard.
  EXPECT_EQ(backend.Announcements(), (Messages{u"0 ＋ 0 ＝", u"0"}));
}

}  // namespace
