#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control_geometry.h"
#include "support/drill_fixture.h"

namespace {

using platform::Key;
using FormTest = DrillFixture;

TEST_F(FormTest, TabVisitsTheControlsInTheirOrderSkippingLabels) {
  std::vector<std::string> visited;
  F().SetFocusedControl(nullptr);
  for (int i = 0; i < 12; ++i) {
    F().UserKey(Key::Tab, platform::kNoModifier);
    visited.push_back(F().FocusedControl()->Name());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"RadioButton1", "RadioButton2", "RadioButton3",
                                               "RadioButton4", "RadioButton5", "RadioButton6",
                                               "Button1", "Button2", "Button3", "ListBox1",
                                               "CheckBox1", "RadioButton1"}));
  F().UserKey(Key::Tab, platform::kShift);
  EXPECT_EQ(F().FocusedControl()->Name(), "CheckBox1");
  F().SetFocusedControl(F().Label1);
  EXPECT_EQ(F().FocusedControl()->Name(), "CheckBox1") << "a label took the focus";
}

TEST_F(FormTest, KeysReachTheFocusedControl) {
  F().SetFocusedControl(F().RadioButton4);
  F().UserKey(Key::Space, platform::kNoModifier);
  EXPECT_TRUE(F().RadioButton4->IsChecked());
  EXPECT_EQ(F().Label2->Text(), u"ー");

  F().SetFocusedControl(F().Button3);
  F().UserKey(Key::Enter, platform::kNoModifier);
  EXPECT_EQ(Status(), u"1/900");

  F().SetFocusedControl(F().ListBox1);
  F().UserKey(Key::End, platform::kNoModifier);
  EXPECT_EQ(F().Timer1->Interval(), 5000u);
}

// Everything a key could change, as one text: the focus, every control's state, the problem
// and status lines, the timer and whether the window is closing.
std::string StateOf(const TForm1& f) {
  std::string state = f.FocusedControl() ? f.FocusedControl()->Name() : "(none)";
  for (const auto* radio : {f.RadioButton1, f.RadioButton2, f.RadioButton3, f.RadioButton4,
                            f.RadioButton5, f.RadioButton6}) {
    state += radio->IsChecked() ? '1' : '0';
  }
  state += f.CheckBox1->IsChecked() ? " ticked" : " unticked";
  state += " item " + std::to_string(f.ListBox1->ItemIndex());
  for (const auto* label : {f.Label1, f.Label2, f.Label3, f.Label4, f.Label5, f.Label6}) {
    state += " [" + platform::Utf16ToUtf8(label->Text()) + "]";
  }
  state += f.Timer1->Enabled() ? " ticking" : " stopped";
  return state + (f.Closing() ? " closing" : "");
}

TEST_F(FormTest, AKeyWithAltOrMetaActsOnNoControl) {
  using platform::KeyRoute;
  // Each control class, focused where a bare key would act: an unchecked radio button (Space
  // checks it, Down would reach the next one natively), a button (Enter and Space click it),
  // the list (arrows select), the check box (Space ticks it) and the closing button.
  platform::TControl* const controls[] = {F().RadioButton3, F().Button3, F().ListBox1,
                                          F().CheckBox1, F().Button2};
  const Key keys[] = {Key::Space, Key::Enter, Key::Up,  Key::Down,   Key::Left,    Key::Right,
                      Key::Home,  Key::End,   Key::Tab, Key::PageUp, Key::PageDown};
  const platform::Modifiers modifiers[] = {
      platform::kAlt, platform::kMeta, platform::kAlt | platform::kShift,
      platform::kControl | platform::kAlt, platform::kMeta | platform::kShift};
  for (platform::TControl* control : controls) {
    for (const platform::Modifiers mods : modifiers) {
      for (const Key key : keys) {
        F().SetFocusedControl(control);
        const std::string before = StateOf(F());
        EXPECT_EQ(F().UserKey(key, mods), KeyRoute::kSystem)
            << control->Name() << " key " << static_cast<int>(key) << " mods " << +mods;
        EXPECT_EQ(StateOf(F()), before)
            << control->Name() << " key " << static_cast<int>(key) << " mods " << +mods;
      }
    }
  }
  EXPECT_EQ(Status(), u"") << "no step was taken";
}

// Shift and Ctrl change nothing of what the list's navigation keys and the space bar on a
// radio button or the check box do; a button takes Enter and Space only without a modifier.
TEST_F(FormTest, ShiftOrCtrlActsAsTheBareKeyExceptOnAButton) {
  using platform::KeyRoute;
  // The same start before every key: RadioButton3 unchecked, CheckBox1 unticked, the third
  // pace selected.
  const auto start = [&](platform::TControl* focus) {
    F().RadioButton1->UserClick();
    F().CheckBox1->SetIsChecked(false);
    F().ListBox1->SetItemIndex(2);
    F().SetFocusedControl(focus);
    return StateOf(F());
  };
  const platform::Modifiers modifiers[] = {platform::kShift, platform::kControl,
                                           platform::kControl | platform::kShift};
  const struct {
    platform::TControl* control;
    std::vector<Key> keys;
    bool acts;  // as the bare key does; else not at all
  } cases[] = {
      {F().ListBox1,
       {Key::Up, Key::Down, Key::Left, Key::Right, Key::Home, Key::End, Key::PageUp, Key::PageDown},
       true},
      {F().RadioButton3, {Key::Space}, true},
      {F().CheckBox1, {Key::Space}, true},
      {F().Button1, {Key::Enter, Key::Space}, false},
      {F().Button2, {Key::Enter, Key::Space}, false},
      {F().Button3, {Key::Enter, Key::Space}, false},
  };
  for (const auto& c : cases) {
    for (const Key key : c.keys) {
      std::string bare;
      if (c.acts) {
        start(c.control);
        F().UserKey(key, platform::kNoModifier);
        bare = StateOf(F());
      }
      for (const platform::Modifiers mods : modifiers) {
        const std::string before = start(c.control);
        EXPECT_EQ(F().UserKey(key, mods), KeyRoute::kTaken)
            << c.control->Name() << " key " << static_cast<int>(key) << " mods " << +mods;
        EXPECT_EQ(StateOf(F()), c.acts ? bare : before)
            << c.control->Name() << " key " << static_cast<int>(key) << " mods " << +mods;
        if (c.acts) {
          EXPECT_NE(bare, before) << "the bare key must act for the row to tell";
        }
      }
    }
  }
  EXPECT_EQ(Status(), u"") << "no button was clicked";
}

TEST_F(FormTest, TabMovesTheFocusAndUnknownKeysAreTheSystems) {
  using platform::KeyRoute;
  const struct {
    Key key;
    platform::Modifiers mods;
    KeyRoute route;
    const char* focus_after;
  } cases[] = {{Key::Tab, platform::kNoModifier, KeyRoute::kTaken, "CheckBox1"},
               {Key::Tab, platform::kShift, KeyRoute::kTaken, "Button3"},
               {Key::Tab, platform::kControl, KeyRoute::kSwallowed, "ListBox1"},
               {Key::Tab, platform::kControl | platform::kShift, KeyRoute::kSwallowed, "ListBox1"},
               {Key::Up, platform::kNoModifier, KeyRoute::kTaken, "ListBox1"},
               {Key::Other, platform::kNoModifier, KeyRoute::kSystem, "ListBox1"},
               {Key::Other, platform::kControl, KeyRoute::kSystem, "ListBox1"}};
  for (const auto& c : cases) {
    F().SetFocusedControl(F().ListBox1);
    EXPECT_EQ(F().UserKey(c.key, c.mods), c.route) << static_cast<int>(c.key) << " " << +c.mods;
    EXPECT_EQ(F().FocusedControl()->Name(), c.focus_after)
        << static_cast<int>(c.key) << " " << +c.mods;
  }
  // A bare Space clicks a button.
  F().SetFocusedControl(F().Button3);
  F().UserKey(Key::Space, platform::kNoModifier);
  EXPECT_EQ(Status(), u"1/100");
}

TEST_F(FormTest, TheFirstActivationFocusesTheFirstControlInTabOrder) {
  F().SetFocusedControl(nullptr);
  EXPECT_FALSE(F().Active());
  F().WindowActivated();
  EXPECT_TRUE(F().Active());
  EXPECT_EQ(F().FocusedControl(), F().RadioButton1);
  F().SetFocusedControl(F().Button3);
  F().WindowDeactivated();
  EXPECT_FALSE(F().Active()) << "the native focus must not follow while another window is active";
  // The window comes back: the focus stays where it was, and the view is told to push it.
  int pushes = 0;
  F().SetViewHook([&] { ++pushes; });
  F().WindowActivated();
  F().SetViewHook({});
  EXPECT_EQ(F().FocusedControl(), F().Button3);
  EXPECT_EQ(pushes, 1);
}

TEST_F(FormTest, OnlyALeftPressFocusesAControlAndActsOnIt) {
  using platform::MouseButton;
  const struct {
    MouseButton button;
    bool acts;
  } cases[] = {{MouseButton::kLeft, true},
               {MouseButton::kRight, false},
               {MouseButton::kMiddle, false},
               {MouseButton::kOther, false}};
  for (const auto& c : cases) {
    F().SetFocusedControl(F().Button3);
    F().ListBox1->SetItemIndex(0);
    EXPECT_EQ(F().UserPress(*F().ListBox1, c.button, 100, 450),  // the fifth item, twice as tall
              c.acts ? platform::PressRoute::kPressed : platform::PressRoute::kIgnored)
        << static_cast<int>(c.button);
    EXPECT_EQ(F().FocusedControl() == F().ListBox1, c.acts) << static_cast<int>(c.button);
    EXPECT_EQ(F().ListBox1->ItemIndex(), c.acts ? 4 : 0) << static_cast<int>(c.button);
  }
  // On the other controls a left press gives the focus and nothing more: the click comes with
  // the release, through the native control the backend lets follow the press.
  platform::TControl* const pressed[] = {F().RadioButton3, F().CheckBox1, F().Button1, F().Button2,
                                         F().Button3};
  for (platform::TControl* control : pressed) {
    for (const auto& c : cases) {
      F().SetFocusedControl(F().ListBox1);
      const std::string before = StateOf(F());
      const platform::TBounds box = ControlRect(F(), *control);
      EXPECT_EQ(F().UserPress(*control, c.button, box.X + 2, box.Y + 2),
                c.acts ? platform::PressRoute::kPressed : platform::PressRoute::kIgnored)
          << control->Name() << " " << static_cast<int>(c.button);
      EXPECT_EQ(F().FocusedControl() == control, c.acts)
          << control->Name() << " " << static_cast<int>(c.button);
      F().SetFocusedControl(F().ListBox1);
      EXPECT_EQ(StateOf(F()), before) << control->Name() << " " << static_cast<int>(c.button);
    }
  }
  // A double click comes as two presses: the second one on the same item changes nothing.
  F().ListBox1->SetItemIndex(0);
  int changes = 0;
  const auto handler = F().ListBox1->OnChange;
  F().ListBox1->OnChange = [&](platform::TObject* sender) {
    ++changes;
    handler(sender);
  };
  F().UserPress(*F().ListBox1, MouseButton::kLeft, 100, 330);
  F().UserPress(*F().ListBox1, MouseButton::kLeft, 100, 330);
  EXPECT_EQ(F().ListBox1->ItemIndex(), 1);
  EXPECT_EQ(changes, 1);
  // At a device pixel, as a backend reports it: scale 2, the list's last drawn row.
  F().UserPressAtPixel(*F().ListBox1, MouseButton::kLeft, {200, 2 * 470}, platform::DeviceScale(2));
  EXPECT_EQ(F().ListBox1->ItemIndex(), 4);
}

// A form that loads the layout resources it is given.
class NamedForm : public platform::TForm {
 public:
  NamedForm(platform::TApplication& app, const char* master) : TForm(app, "NamedForm") {
    LoadFromResources(master, "VIEW");
  }
};

TEST(FormResources, OnlyAPlainWordNamesAResourceOnEverySystem) {
  std::vector<std::string> asked;
  platform::HeadlessBackend backend([&](std::string_view name) {
    asked.emplace_back(name);
    return std::optional<std::string>();
  });
  platform::TApplication app(backend);
  for (const char* bad :
       {"../TFORM1", "", "layout/TFORM1", "TFORM 1", "TFORM1.json", "C:TFORM1", "\\TFORM1"}) {
    NamedForm form(app, bad);
    EXPECT_NE(form.LoadError(), "") << bad;
  }
  EXPECT_TRUE(asked.empty()) << "a bad name reached the backend: " << asked.front();
  NamedForm form(app, "TFORM_1");
  EXPECT_EQ(asked, std::vector<std::string>{"TFORM_1"});
  EXPECT_NE(form.LoadError(), "");  // the backend carries no such resource
}

TEST(FormResources, TheWindowClassIsTheProgramsElseTheFormClasss) {
  EXPECT_EQ(platform::WindowClassName({}), "TForm");
  platform::ProgramIdentity identity;
  identity.window_class = "ProgramForm";
  EXPECT_EQ(platform::WindowClassName(identity), "ProgramForm");
}

TEST_F(FormTest, ClicksLandOnTheControlUnderThePointAndPassThroughLabels) {
  F().RadioButton1->SetMeasuredText({20, 154});  // widened to 175, its right edge at 199
  const struct {
    double x, y;
    const char* name;
  } cases[] = {{100, 450, "ListBox1"},     {30, 125, "RadioButton1"},  {198, 138, "RadioButton1"},
               {199, 125, nullptr},        {250, 300, "Button2"},      {250, 380, "Button1"},
               {250, 460, "Button3"},      {100, 245, "CheckBox1"},    {290, 249, "CheckBox1"},
               {130, 209, "RadioButton5"}, {143, 218, "RadioButton5"}, {40, 30, nullptr},
               {370, 520, nullptr}};
  for (const auto& c : cases) {
    platform::TControl* hit = F().ControlAtPoint(c.x, c.y);
    if (c.name) {
      ASSERT_NE(hit, nullptr) << c.name;
      EXPECT_EQ(hit->Name(), c.name);
    } else {
      EXPECT_EQ(hit, nullptr) << c.x << "," << c.y;
    }
  }
}

TEST_F(FormTest, Button2ClosesTheMainFormAndEndsTheApplication) {
  F().Button1->UserClick();
  F().Button2->UserClick();
  EXPECT_TRUE(app_.Terminated());
  EXPECT_TRUE(backend_.QuitRequested());
  EXPECT_TRUE(F().Closing());
  F().Close();  // a second close while closing does nothing
  EXPECT_TRUE(app_.Terminated());
}

}  // namespace
