/*
 * Drives radio buttons, a check box, a button and a list box directly, without a form around them.
 * Input goes in through the User... calls, and the tests compare the state left behind with the
 * events recorded by the OnChange and OnClick handlers. Both fixtures set the starting selection
 * before they attach their handler, so a log holds just what the test body caused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/list_box.h"
#include "platform/radio_button.h"

namespace {

using platform::Key;
using platform::TObject;

// Three grouped radio buttons that log every OnChange with the group's state at that moment.
class RadioGroupTest : public ::testing::Test {
 protected:
  RadioGroupTest() {
    auto group = std::make_shared<platform::RadioGroup>();
    for (int i = 0; i < 3; ++i) {
      buttons.push_back(
          std::make_unique<platform::TRadioButton>(std::string(1, static_cast<char>('1' + i))));
      buttons.back()->SetGroup(group);
    }
    // Checked while no handler is attached, so every test starts at "100" with an empty log.
    buttons[0]->SetIsChecked(true);
    for (auto& b : buttons) {
      b->OnChange = [this](TObject* sender) {
        // The cast relies on the sender being the radio button the handler hangs on. An entry is
        // its name, a colon and the whole group's state, such as "1:001".
        auto* r = static_cast<platform::TRadioButton*>(sender);
        std::string entry = r->Name();
        entry += ':';
        entry += State();
        log.push_back(entry);
      };
    }
  }
  std::string State() const {
    std::string s;
    for (const auto& b : buttons) s += b->IsChecked() ? '1' : '0';
    return s;
  }
  std::vector<std::unique_ptr<platform::TRadioButton>> buttons;
  std::vector<std::string> log;
};

// Both entries read 001: button 1 reports its loss only once button 3 is already checked, so a
// handler never sees the group with nothing selected.
TEST_F(RadioGroupTest, ASwitchFiresTheOldButtonThenTheNewWithTheNewAlreadyChecked) {
  buttons[2]->UserClick();
  EXPECT_EQ(log, (std::vector<std::string>{"1:001", "3:001"}));
  EXPECT_EQ(State(), "001");
}

// Space on the checked button still returns true, as a key that was handled, though nothing fires.
// Enter returns false and is left to the caller.
TEST_F(RadioGroupTest, TheCheckedButtonIgnoresClickAndSpace) {
  buttons[0]->UserClick();
  EXPECT_TRUE(buttons[0]->UserKey(Key::Space, platform::kNoModifier));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(State(), "100");
  // Space on an unchecked button checks it, as a click does.
  buttons[1]->UserKey(Key::Space, platform::kNoModifier);
  EXPECT_EQ(log, (std::vector<std::string>{"1:010", "2:010"}));
  EXPECT_FALSE(buttons[1]->UserKey(Key::Enter, platform::kNoModifier));
}

// The handler reads the box itself, so the list also proves that the new state is set before the
// event fires.
TEST(CheckBox, TogglesOnClickAndSpaceAndFiresOnEveryChange) {
  platform::TCheckBox box("CheckBox1");
  std::vector<bool> seen;
  box.OnChange = [&](TObject*) { seen.push_back(box.IsChecked()); };
  box.UserClick();
  box.UserKey(Key::Space, platform::kNoModifier);
  box.SetIsChecked(false);  // no change, no event
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(Button, ClicksOnEnterOrSpaceWithoutModifiersOnly) {
  platform::TButton button("Button1");
  int clicks = 0;
  button.OnClick = [&](TObject*) { ++clicks; };
  const struct {
    Key key;
    platform::Modifiers mods;
    bool clicks;
  } cases[] = {
      {Key::Enter, platform::kNoModifier, true}, {Key::Space, platform::kNoModifier, true},
      {Key::Enter, platform::kShift, false},     {Key::Space, platform::kControl, false},
      {Key::Enter, platform::kAlt, false},       {Key::Down, platform::kNoModifier, false}};
  for (const auto& c : cases) {
    const int before = clicks;
    EXPECT_EQ(button.UserKey(c.key, c.mods), c.clicks);
    EXPECT_EQ(clicks - before, c.clicks ? 1 : 0);
  }
}

// The pace list as the window lays it out: 90 × 105 at (54, 280), drawn twice as tall.
class ListBoxTest : public ::testing::Test {
 protected:
  // Scaling doubles the vertical sizes: the frame runs from 280 to 490 and its inset of 2 becomes
  // 4, so items start at 284. Five rows of 38 end at 474, and the inner area ends at 486.
  ListBoxTest() {
    list.SetBounds({54, 280, 90, 105});
    list.SetScale(1, 2);
    list.SetFrameInset(2);
    list.SetItems({u"１", u"２", u"３", u"４", u"５"});
    list.SetItemIndex(0);
    list.OnChange = [this](TObject*) { changes.push_back(list.ItemIndex()); };
  }
  platform::TListBox list{"ListBox1"};
  std::vector<int> changes;
};

// At y 450 the row is (450 - 284) / 38 = 4.4, so item 4.
TEST_F(ListBoxTest, HitTestingUsesTheDoubledHeight) {
  const struct {
    double x, y;
    int item;
  } cases[] = {{100, 450, 4},
               {54 + 2, 284, 0},
               {100, 284 + 38 - 1, 0},
               {100, 284 + 38, 1},
               {141, 284 + 5 * 38 - 1, 4},  // last row of the fifth item
               {100, 284 + 5 * 38, -1},     // empty space below the items
               {100, 489, -1},              // bottom frame
               {100, 282, -1},              // top frame
               {53, 450, -1},
               {144, 450, -1},
               {100, 491, -1},
               {100, 279, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(list.ItemAtPoint(c.x, c.y), c.item) << c.x << "," << c.y;
  }
}

// Only the first click changes the selection from 0 to 4, hence one event. Indexes -1 and 5 lie
// just outside the five items.
TEST_F(ListBoxTest, NoClickCanClearTheSelection) {
  list.UserClickAt(100, 450);
  list.UserClickAt(100, 450);  // the selected item again
  list.UserClickAt(100, 483);  // empty space
  list.UserClickAt(0, 0);      // outside
  list.UserSelect(-1);
  list.UserSelect(5);
  EXPECT_EQ(list.ItemIndex(), 4);
  EXPECT_EQ(changes, (std::vector<int>{4}));
}

// All five items are visible at once, so a page key goes straight to the last or first one. Keys
// at either end are still reported as handled.
TEST_F(ListBoxTest, NavigationKeysMoveTheSelectionWithinTheItems) {
  const struct {
    Key key;
    int expected;
  } steps[] = {{Key::Up, 0},
               {Key::Down, 1},
               {Key::Down, 2},
               {Key::End, 4},
               {Key::Down, 4},
               {Key::Home, 0},
               {Key::PageDown, 4},
               {Key::PageUp, 0},
               // One column: Left moves like Up and Right like Down, within the items.
               {Key::Right, 1},
               {Key::Right, 2},
               {Key::Left, 1},
               {Key::Left, 0},
               {Key::Left, 0},
               {Key::End, 4},
               {Key::Right, 4}};
  for (const auto& s : steps) {
    EXPECT_TRUE(list.UserKey(s.key, platform::kNoModifier));
    EXPECT_EQ(list.ItemIndex(), s.expected);
  }
  // One event per change, none where the selection stayed.
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 4, 0, 4, 0, 1, 2, 1, 0, 4}));
  EXPECT_EQ(list.VisibleItemCount(), 5);
}

}  // namespace
