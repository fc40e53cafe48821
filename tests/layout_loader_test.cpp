/*
 * Checks what the layout loader makes of the layout text, both when it is good and when it is
 * broken. The fixture tests compare the running form with the layout files, which a separate
 * reader parses, so that a mistake in the loader cannot hide in both sides of a comparison. The
 * remaining tests start an application on a headless backend whose reader hands out altered or
 * absent layouts. They then look at the error text, or at the form that was built, through the
 * global Form1.
 */
#include <map>
#include <string>

#include "platform/control_geometry.h"
#include "platform/layout_loader.h"
#include "support/drill_fixture.h"
#include "support/layout_file.h"

namespace {

using LayoutTest = DrillFixture;

// A component that carries no text gives an empty string, as does a null pointer, so a comparison
// with text from the file fails instead of crashing.
std::u16string TextOf(const platform::TComponent* c) {
  auto* texted = dynamic_cast<const platform::TTextControl*>(c);
  return texted ? texted->Text() : u"";
}

// The layout files as they are in the tree, read without the program's loader.
const LayoutFile& Files() {
  // Read once, at the first call, and shared by the tests after that. A failed read shows up in
  // Error, which the first test below asserts on.
  static const LayoutFile files = ReadLayoutFiles(TALLYFOX_LAYOUT_MASTER, TALLYFOX_LAYOUT_VIEW);
  return files;
}

TEST_F(LayoutTest, EveryControlHasThePlaceSizeTabOrderAndTextOfTheLayoutFiles) {
  // These two stop the test early, since with nothing read the loops below would run zero times
  // and pass.
  ASSERT_EQ(Files().Error, "");
  ASSERT_FALSE(Files().Controls.empty());
  EXPECT_EQ(F().Caption(), Files().Caption);
  EXPECT_EQ(F().ClientWidth(), Files().ClientWidth);
  EXPECT_EQ(F().ClientHeight(), Files().ClientHeight);
  for (const LayoutFileControl& file : Files().Controls) {
    SCOPED_TRACE(file.Name);
    auto* control = F().Find<platform::TControl>(file.Name);
    ASSERT_NE(control, nullptr);
    const auto& b = control->Bounds();
    EXPECT_EQ(b.X, file.X);
    EXPECT_EQ(b.Y, file.Y);
    EXPECT_EQ(b.Width, file.Width);
    EXPECT_EQ(b.Height, file.Height);
    // The comparison is exact, with no tolerance: the loader has to arrive at the very product of
    // size and scale computed here.
    EXPECT_EQ(control->ScaledBounds().Width, file.Width * file.ScaleX);
    EXPECT_EQ(control->ScaledBounds().Height, file.Height * file.ScaleY);
    // A control whose entry gives no tab order must report -1.
    EXPECT_EQ(control->TabOrder(), file.TabOrder.value_or(-1));
    // FormCreate clears the labels' placeholder texts; their first screen is checked elsewhere.
    if (file.Text && file.Class != "TLabel") {
      EXPECT_EQ(TextOf(control), *file.Text);
    }
  }
  for (const LayoutFileControl& file : Files().Controls) {
    if (file.Name == "ListBox1") {
      EXPECT_EQ(F().ListBox1->Items(), file.Items);
    }
  }
  // From here on the expected values are written out instead of taken from the files, so a change
  // to these settings in the layout needs a change here too.
  EXPECT_EQ(F().ListBox1->ItemIndex(), 0);
  EXPECT_EQ(F().ListBox1->FrameInset(), 2);
  EXPECT_TRUE(F().ListBox1->DisableFocusEffect());
  EXPECT_TRUE(F().RadioButton1->IsChecked());
  EXPECT_FALSE(F().CheckBox1->IsChecked());
}

// What makes the window usable whatever the numbers: every control, as it is placed, inside the
// client area and none over another.
TEST_F(LayoutTest, TheControlsFitTheClientAreaWithoutOverlapping) {
  std::vector<const platform::TControl*> controls;
  for (const auto& component : F().Components()) {
    if (auto* control = dynamic_cast<const platform::TControl*>(component.get()))
      controls.push_back(control);
  }
  // The cast above drops components that are not controls. Matching the count against the files
  // catches a control that was lost or added, which the loop below could not see.
  ASSERT_EQ(controls.size(), Files().Controls.size());
  for (const auto* control : controls) {
    SCOPED_TRACE(control->Name());
    const platform::TBounds r = platform::ControlRect(F(), *control);
    EXPECT_GE(r.X, 0);
    EXPECT_GE(r.Y, 0);
    EXPECT_GT(r.Width, 0);
    EXPECT_GT(r.Height, 0);
    EXPECT_LE(r.X + r.Width, F().ClientWidth());
    EXPECT_LE(r.Y + r.Height, F().ClientHeight());
    for (const auto* other : controls) {
      if (other == control) continue;
      const platform::TBounds o = platform::ControlRect(F(), *other);
      // The comparisons are strict, so controls may touch: one that ends at x = 100 and another
      // that starts there do not overlap.
      const bool overlap = r.X < o.X + o.Width && o.X < r.X + r.Width && r.Y < o.Y + o.Height &&
                           o.Y < r.Y + r.Height;
      EXPECT_FALSE(overlap) << "overlaps " << other->Name();
    }
  }
}

TEST_F(LayoutTest, TextSettingsFollowTheStyleOrTheControl) {
  using platform::TextAlign;
  for (auto* label : {F().Label1, F().Label2, F().Label3, F().Label4, F().Label5, F().Label6}) {
    const auto& ts = label->TextSettings();
    EXPECT_EQ(ts.OwnFontSize(), label == F().Label6 ? 20.0 : 24.0) << label->Name();
    EXPECT_EQ(ts.OwnFontStyle(), (platform::FontStyle{true, false})) << label->Name();
    // An empty optional means the control sets no colour of its own, which differs from setting
    // one that happens to equal the default.
    EXPECT_EQ(ts.OwnFontColor(), std::nullopt);
    EXPECT_TRUE(ts.WordWrap);
    EXPECT_EQ(ts.HorzAlign, TextAlign::Leading);
    EXPECT_EQ(ts.VertAlign, TextAlign::Center);
  }
  EXPECT_EQ(F().RadioButton3->TextSettings().OwnFontSize(), 14.0);
  EXPECT_EQ(F().RadioButton3->TextSettings().OwnFontStyle(), std::nullopt);
  EXPECT_EQ(F().CheckBox1->TextSettings().OwnFontColor(), 0xFF8A2BE2u);
  EXPECT_EQ(F().CheckBox1->TextSettings().OwnFontSize(), 14.0);
  const auto& button = F().Button2->TextSettings();
  EXPECT_EQ(button.OwnFontSize(), std::nullopt);
  EXPECT_EQ(button.HorzAlign, TextAlign::Center);
  EXPECT_EQ(button.Trimming, platform::TextTrimming::None);
  EXPECT_FALSE(button.WordWrap);
}

// A backend whose layout files have been tampered with.
std::string LoadBroken(const std::string& master, const std::string& view = "{}") {
  // The default view "{}" overrides nothing, so an error then comes from the master alone.
  platform::HeadlessBackend backend([&](std::string_view name) -> std::optional<std::string> {
    if (name == "TFORM1") return master;
    if (name == "TFORM1_WINDOWS") return view;
    return std::nullopt;
  });
  platform::TApplication app(backend);
  app.CreateForm(Form1);
  const int code = app.Run();
  EXPECT_EQ(code, 1);
  // A refused layout must leave the global pointer null and the window unshown, besides giving the
  // exit code 1.
  EXPECT_EQ(Form1, nullptr);
  EXPECT_FALSE(backend.Shown());
  return backend.FatalError();
}

// Swaps the first occurrence only, so `from` has to be specific enough to hit the intended place.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  // A text that is not found fails the test, because the row would otherwise go on with an
  // unbroken layout. It is an EXPECT since GoogleTest's ASSERT macros cannot be used in a function
  // that returns a value.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(LayoutErrors, ABrokenLayoutIsAClearErrorNeverACrash) {
  const std::string master = *EmbeddedLayout("TFORM1");
  // Each row breaks one side only: a damaged master with the view "{}", or the intact master with
  // a faulty view. The item index 5, for example, is one past the end of a list whose five items
  // run from 0 to 4.
  const struct {
    std::string master;
    std::string view;
    std::string message;
  } cases[] = {
      {Replace(master, "\"TCheckBox\"", "\"TComboBox\""), "{}",
       "unknown control class 'TComboBox'"},
      {Replace(master, "\"Button3Click\"", "\"Button4Click\""), "{}", "no handler 'Button4Click'"},
      {Replace(master, "\"OnClick\": \"Button1Click\"", "\"OnDblClick\": \"Button1Click\""), "{}",
       "Button1.OnDblClick: unknown event"},
      {Replace(master, "\"Label6\"", "\"Label7\""), "{}", "no control Label6"},
      {Replace(master, "\"TabOrder\": 13", "\"TabOrder\": \"13\""), "{}", "expected an integer"},
      {Replace(master, "\"ItemIndex\": 0", "\"ItemIndex\": 5"), "{}",
       "ListBox1.ItemIndex: no such item"},
      {Replace(master, "\"FontSize\": 20", "\"FontSise\": 20"), "{}", "unknown text setting"},
      {master.substr(0, master.size() / 2), "{}", "layout TFORM1: offset"},
      {"[]", "{}", "expected an object"},
      {"{\"controls\": [{\"class\": \"TLabel\", \"name\": \"A\"}, {\"class\": \"TLabel\", "
       "\"name\": \"A\"}]}",
       "{}", "unique"},
      {"\xff\xfe{}", "{}", "layout TFORM1"},
      {master, R"({"controls": [{"name": "Label9", "properties": {}}]})", "Label9"},
      {master, R"({"controls": [{"name": "Label1", "events": {}}]})", "only override properties"},
      {master, R"({"properties": {"ClientWidth": -3}})", "out of range"},
      {Replace(master, "\"LiveRelevant\": \"Additions\"", "\"LiveRelevant\": \"Removals\""), "{}",
       "Label6.LiveRelevant: expected Text or Additions"},
      {Replace(master, "\"LiveRegion\": \"answer\"", "\"LiveRegion\": 5"), "{}",
       "Label5.LiveRegion: expected a string"},
      {Replace(master, "\"AccessibleName\": \"タイマーの はやさ\"", "\"AccessibleName\": [1]"),
       "{}", "ListBox1.AccessibleName: expected a string"},
      {master, R"({"controls": [{"name": "Button1", "properties": {"LiveRegion": "x"}}]})",
       "Button1.LiveRegion: unknown property"},
  };
  for (const auto& c : cases) {
    // The message is searched for as a part of the error, so the text around it, such as the
    // offset where parsing stopped, may change freely.
    const std::string error = LoadBroken(c.master, c.view);
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
}

TEST(LayoutErrors, AMissingMasterIsReportedAndAMissingViewKeepsTheMasterSize) {
  // The reader answers with an empty text here, not with nullopt, and the error still has to name
  // the resource.
  EXPECT_NE(LoadBroken("").find("TFORM1"), std::string::npos);

  // Nothing is given for any name but the master's, so no view can override the size.
  platform::HeadlessBackend backend([](std::string_view name) -> std::optional<std::string> {
    if (name == "TFORM1") return EmbeddedLayout(name);
    return std::nullopt;
  });
  platform::TApplication app(backend);
  app.CreateForm(Form1);
  // BuildMainForm is called directly, without Run, so that the form can be inspected afterwards.
  // The ASSERT guards the reads below, as Form1 is null after a refusal.
  ASSERT_EQ(app.BuildMainForm(), "");
  EXPECT_EQ(Form1->ClientWidth(), 398);
  EXPECT_EQ(Form1->ClientHeight(), 615);
}

}  // namespace
