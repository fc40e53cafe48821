#include <vector>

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

TEST_F(FormTest, KeysTheModelsKnowAreTakenWithoutAltOrMeta) {
  const struct {
    Key key;
    platform::Modifiers mods;
    bool taken;
  } cases[] = {{Key::Tab, platform::kNoModifier, true}, {Key::Tab, platform::kShift, true},
               {Key::Up, platform::kNoModifier, true},  {Key::Enter, platform::kControl, true},
               {Key::Tab, platform::kAlt, false},       {Key::Space, platform::kAlt, false},
               {Key::Down, platform::kMeta, false},     {Key::Other, platform::kNoModifier, false}};
  for (const auto& c : cases) {
    F().SetFocusedControl(F().ListBox1);
    EXPECT_EQ(F().UserKey(c.key, c.mods), c.taken) << static_cast<int>(c.key) << " " << +c.mods;
  }
  // A key left to the window system does nothing here.
  F().UserKey(Key::Down, platform::kAlt);
  EXPECT_EQ(F().ListBox1->ItemIndex(), 0);
  EXPECT_EQ(F().FocusedControl(), F().ListBox1);
  // Left and Right reach the list like Up and Down.
  F().UserKey(Key::Right, platform::kNoModifier);
  EXPECT_EQ(F().Timer1->Interval(), 2000u);
}

TEST_F(FormTest, TheFirstActivationFocusesTheFirstControlInTabOrder) {
  F().SetFocusedControl(nullptr);
  F().WindowActivated();
  EXPECT_EQ(F().FocusedControl(), F().RadioButton1);
  F().SetFocusedControl(F().Button3);
  F().WindowActivated();  // the window comes back: the focus stays where it was
  EXPECT_EQ(F().FocusedControl(), F().Button3);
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
