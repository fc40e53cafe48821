#include "drill_session.h"

#include <chrono>

namespace fuzz {

using namespace std::chrono_literals;
using platform::Key;

namespace {

enum Action : std::uint8_t {
  kClickButton1,
  kClickButton3,
  kClickRadio,  // + which of the six
  kClickCheckBox,
  kSelectListItem,  // + item, -1 .. 5 (out-of-range picks must be ignored)
  kClickAtPoint,    // + x, y anywhere on and around the window
  kKey,             // + key and modifiers, to the focused control
  kTab,
  kShiftTab,
  kAdvanceShort,  // + 20 ms steps, up to about 5 s
  kAdvanceLong,   // + 8 s steps, up to about 34 min
  kRunNextTask,
  kCloseBox,
  kClickButton2,
  kEnter,
  kSpace,
  kActionCount
};

}  // namespace

DrillSession::DrillSession(platform::LayoutReader reader)
    : backend_(std::move(reader)), app_(backend_) {
  SetRandomSource(&random_);
  app_.Initialize();
  app_.CreateForm(Form1);
  start_error_ = app_.BuildMainForm();
}

DrillSession::~DrillSession() {
  SetRandomSource(nullptr);
}

void DrillSession::ClickAt(double x, double y) {
  platform::TControl* control = Form1->ControlAtPoint(x, y);
  if (!control) return;
  Form1->SetFocusedControl(control);
  if (auto* b = dynamic_cast<platform::TButton*>(control)) b->UserClick();
  if (auto* r = dynamic_cast<platform::TRadioButton*>(control)) r->UserClick();
  if (auto* c = dynamic_cast<platform::TCheckBox*>(control)) c->UserClick();
  if (auto* l = dynamic_cast<platform::TListBox*>(control)) l->UserClickAt(x, y);
}

void DrillSession::Advance(platform::Scheduler::Duration d) {
  // Two hours of virtual time per input at most (a 900-problem run takes half an hour), so that
  // each input stays quick and none runs into the fuzzer's time-out.
  if (EventScheduler().Now().time_since_epoch() + d > 2h) return;
  EventScheduler().AdvanceBy(d);
}

bool DrillSession::Step(ByteReader& input) {
  if (!Running()) return false;
  TForm1& f = *Form1;
  switch (input.Next() % kActionCount) {
    case kClickButton1:
      f.Button1->UserClick();
      break;
    case kClickButton3:
      f.Button3->UserClick();
      break;
    case kClickRadio: {
      platform::TRadioButton* radios[] = {f.RadioButton1, f.RadioButton2, f.RadioButton3,
                                          f.RadioButton4, f.RadioButton5, f.RadioButton6};
      radios[input.Next() % 6]->UserClick();
      break;
    }
    case kClickCheckBox:
      f.CheckBox1->UserClick();
      break;
    case kSelectListItem:
      f.ListBox1->UserSelect(input.Next() % 7 - 1);
      break;
    case kClickAtPoint: {
      const double x = input.Next() * 1.6 - 10;
      const double y = input.Next() * 2.2 - 10;
      ClickAt(x, y);
      break;
    }
    case kKey: {
      const std::uint8_t b = input.Next();
      f.UserKey(static_cast<Key>(b % (static_cast<int>(Key::Other) + 1)),
                static_cast<platform::Modifiers>(b >> 4));
      break;
    }
    case kTab:
      f.UserKey(Key::Tab, platform::kNoModifier);
      break;
    case kShiftTab:
      f.UserKey(Key::Tab, platform::kShift);
      break;
    case kAdvanceShort:
      Advance(input.Next() * 20ms);
      break;
    case kAdvanceLong:
      Advance(input.Next() * 8s);
      break;
    case kRunNextTask:
      EventScheduler().RunNext();
      break;
    case kCloseBox:
      f.Close();
      break;
    case kClickButton2:
      f.Button2->UserClick();
      break;
    case kEnter:
      f.UserKey(Key::Enter, platform::kNoModifier);
      break;
    case kSpace:
      f.UserKey(Key::Space, platform::kNoModifier);
      break;
    default:
      break;
  }
  return Running();
}

}  // namespace fuzz
