#include <map>
#include <string>

#include "platform/layout_loader.h"
#include "support/drill_fixture.h"

namespace {

using LayoutTest = DrillFixture;

struct Placement {
  const char* name;
  double x, y, w, h;
  int tab_order;
  const char16_t* text;  // nullptr: no text of its own
};

// The window as it is meant to look; texts are the ones the layout gives (labels are then
// cleared by FormCreate, checked elsewhere).
constexpr Placement kPlacements[] = {
    {"RadioButton1", 24, 120, 160, 19, 1, u"たしざん１けた＋１けた"},
    {"RadioButton2", 201, 120, 161, 19, 2, u"たしざん２けた＋１けた"},
    {"RadioButton3", 24, 160, 136, 19, 3, u"やさしいひきざん"},
    {"RadioButton4", 201, 160, 161, 19, 4, u"ひきざん１けたをひく"},
    {"RadioButton5", 24, 200, 120, 19, 5, u"九九"},
    {"RadioButton6", 201, 200, 120, 19, 6, u"九九のはんたい"},
    {"Button1", 208, 352, 89, 49, 7, u"タイマーで"},
    {"Button2", 208, 280, 89, 49, 8, u"おわる"},
    {"Label1", 24, 24, 57, 25, 9, nullptr},
    {"Label2", 89, 24, 28, 25, 10, nullptr},
    {"Label3", 141, 24, 52, 25, 11, nullptr},
    {"Button3", 208, 432, 89, 57, 12, u"ひとつずつ"},
    {"ListBox1", 54, 280, 90, 105, 13, nullptr},
    {"Label4", 201, 24, 41, 25, 16, u"＝"},
    {"Label5", 250, 24, 120, 25, 17, nullptr},
    {"Label6", 24, 72, 329, 24, 18, nullptr},
    {"CheckBox1", 87, 240, 210, 19, 20, u"ばらばらのならびでだす"},
};

std::u16string TextOf(const platform::TComponent* c) {
  auto* texted = dynamic_cast<const platform::TTextControl*>(c);
  return texted ? texted->Text() : u"";
}

TEST_F(LayoutTest, EveryControlHasItsPlaceSizeTabOrderAndText) {
  EXPECT_EQ(F().Caption(), u"ぽぷらん２");
  EXPECT_EQ(F().ClientWidth(), 377);
  EXPECT_EQ(F().ClientHeight(), 528);
  for (const auto& p : kPlacements) {
    auto* control = F().Find<platform::TControl>(p.name);
    ASSERT_NE(control, nullptr) << p.name;
    const auto& b = control->Bounds();
    EXPECT_EQ(b.X, p.x) << p.name;
    EXPECT_EQ(b.Y, p.y) << p.name;
    EXPECT_EQ(b.Width, p.w) << p.name;
    EXPECT_EQ(b.Height, p.h) << p.name;
    EXPECT_EQ(control->TabOrder(), p.tab_order) << p.name;
    if (p.text) {
      EXPECT_EQ(TextOf(control), p.text) << p.name;
    }
  }
  // The list is drawn twice as tall, with the five pace items and the first selected.
  EXPECT_EQ(F().ListBox1->ScaledBounds().Height, 210);
  EXPECT_EQ(F().ListBox1->Items(),
            (std::vector<std::u16string>{u"１びょうおき", u"２びょうおき", u"３びょうおき",
                                         u"４びょうおき", u"５びょうおき"}));
  EXPECT_EQ(F().ListBox1->ItemIndex(), 0);
  EXPECT_EQ(F().ListBox1->FrameInset(), 2);
  EXPECT_TRUE(F().ListBox1->DisableFocusEffect());
  EXPECT_TRUE(F().RadioButton1->IsChecked());
  EXPECT_FALSE(F().CheckBox1->IsChecked());
}

TEST_F(LayoutTest, TextSettingsFollowTheStyleOrTheControl) {
  using platform::TextAlign;
  for (auto* label : {F().Label1, F().Label2, F().Label3, F().Label4, F().Label5, F().Label6}) {
    const auto& ts = label->TextSettings();
    EXPECT_EQ(ts.OwnFontSize(), label == F().Label6 ? 20.0 : 24.0) << label->Name();
    EXPECT_EQ(ts.OwnFontStyle(), (platform::FontStyle{true, false})) << label->Name();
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
  platform::HeadlessBackend backend([&](std::string_view name) -> std::optional<std::string> {
    if (name == "TFORM1") return master;
    if (name == "TFORM1_WINDOWS") return view;
    return std::nullopt;
  });
  platform::TApplication app(backend);
  app.CreateForm(Form1);
  const int code = app.Run();
  EXPECT_EQ(code, 1);
  EXPECT_EQ(Form1, nullptr);
  EXPECT_FALSE(backend.Shown());
  return backend.FatalError();
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(LayoutErrors, ABrokenLayoutIsAClearErrorNeverACrash) {
  const std::string master = *EmbeddedLayout("TFORM1");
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
    const std::string error = LoadBroken(c.master, c.view);
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
}

TEST(LayoutErrors, AMissingMasterIsReportedAndAMissingViewKeepsTheMasterSize) {
  EXPECT_NE(LoadBroken("").find("TFORM1"), std::string::npos);

  platform::HeadlessBackend backend([](std::string_view name) -> std::optional<std::string> {
    if (name == "TFORM1") return EmbeddedLayout(name);
    return std::nullopt;
  });
  platform::TApplication app(backend);
  app.CreateForm(Form1);
  ASSERT_EQ(app.BuildMainForm(), "");
  EXPECT_EQ(Form1->ClientWidth(), 398);
  EXPECT_EQ(Form1->ClientHeight(), 615);
}

}  // namespace
