#include "platform/control_geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/drill_fixture.h"

namespace {

using platform::ControlRect;
using platform::DeviceScale;
using platform::TBounds;
using platform::TDevicePoint;

void ExpectBounds(const TBounds& got, const TBounds& want, const std::string& what) {
  EXPECT_EQ(got.X, want.X) << what;
  EXPECT_EQ(got.Y, want.Y) << what;
  EXPECT_EQ(got.Width, want.Width) << what;
  EXPECT_EQ(got.Height, want.Height) << what;
}

TEST(WidthForText, WidensOnlyAsFarAsTheTextNeedsAndTheLimitAllows) {
  const struct {
    double x, width, needed, limit, expected;
    const char* why;
  } cases[] = {
      {24, 120, 50, 201, 120, "a short text keeps the layout width"},
      {24, 120, 120, 201, 120, "a text that just fits"},
      {24, 160, 173.2, 201, 174, "rounded up to a whole unit"},
      {24, 160, 400, 201, 177, "stops at the neighbour's left edge"},
      {201, 161, 400, 377, 176, "stops at the client area's edge"},
      {201, 180, 400, 377, 180, "never narrower than the layout, even past the limit"},
      {24, 120, std::numeric_limits<double>::quiet_NaN(), 201, 120,
       "a broken measure changes nothing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::WidthForText(c.x, c.width, c.needed, c.limit), c.expected) << c.why;
  }
}

using ControlGeometryTest = DrillFixture;

// The window's own layout: how far each control could widen.
TEST_F(ControlGeometryTest, NeighboursAndTheClientAreaLimitTheWidening) {
  const struct {
    const char* name;
    double limit;
  } cases[] = {{"RadioButton1", 201}, {"RadioButton2", 377}, {"RadioButton3", 201},
               {"RadioButton4", 377}, {"RadioButton5", 201}, {"RadioButton6", 377},
               {"CheckBox1", 377},    {"Label1", 89},        {"Label5", 377},
               {"ListBox1", 208}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::WideningLimit(F(), *F().Find<platform::TControl>(c.name)), c.limit)
        << c.name;
  }
}

TEST_F(ControlGeometryTest, OnlyOneLineLeadingUntrimmedTextsWidenTheirControl) {
  // Nothing measured yet (a headless run): the layout rectangle.
  ExpectBounds(ControlRect(F(), *F().CheckBox1), {87, 240, 210, 19}, "CheckBox1");
  ExpectBounds(ControlRect(F(), *F().ListBox1), {54, 280, 90, 210}, "ListBox1");
  const struct {
    const char* name;
    double lead, text;
    TBounds expected;
  } cases[] = {
      {"RadioButton1", 19, 154, {24, 120, 174, 19}},
      {"RadioButton1", 20, 154, {24, 120, 175, 19}},
      {"RadioButton1", 20, 400, {24, 120, 177, 19}},
      {"RadioButton5", 20, 28, {24, 200, 120, 19}},
      {"RadioButton6", 20, 98, {201, 200, 120, 19}},
      {"RadioButton2", 20, 400, {201, 120, 176, 19}},
      {"CheckBox1", 19, 154, {87, 240, 210, 19}},
      {"CheckBox1", 19, 400, {87, 240, 290, 19}},
      // A centred button text and a wrapped label keep their control's size.
      {"Button1", 0, 400, {208, 352, 89, 49}},
      {"Label6", 0, 900, {24, 72, 329, 24}},
  };
  char16_t row = u'a';
  for (const auto& c : cases) {
    auto* control = F().Find<platform::TTextControl>(c.name);
    ASSERT_NE(control, nullptr) << c.name;
    control->SetText(std::u16string(1, row++));  // a text of its own: measured afresh
    control->SetMeasuredText({c.lead, c.text});
    ExpectBounds(ControlRect(F(), *control), c.expected, c.name);
  }
}

// Measured again at another DPI, the same text may come out a unit wider or narrower: the
// control keeps its width in units, so it scales with the window. A new text is measured afresh.
TEST_F(ControlGeometryTest, ATextIsMeasuredOnce) {
  auto& radio = *F().RadioButton1;
  radio.SetMeasuredText({19, 154});
  radio.SetMeasuredText({19, 149.7});
  EXPECT_EQ(ControlRect(F(), radio).Width, 174);
  radio.SetMeasuredText({19, 155.2});
  EXPECT_EQ(ControlRect(F(), radio).Width, 174);
  radio.SetText(u"くく");
  radio.SetMeasuredText({19, 28});
  EXPECT_EQ(ControlRect(F(), radio).Width, 160);
}

TEST_F(ControlGeometryTest, TheListsFrameInnerAreaAndItems) {
  const auto& list = *F().ListBox1;
  ExpectBounds(list.ScaledBounds(), {54, 280, 90, 210}, "frame");
  // 86 × 101 inside the frame, stretched to twice its height.
  ExpectBounds(list.InnerRect(), {56, 284, 86, 202}, "inner area");
  for (int i = 0; i < 5; ++i) {
    ExpectBounds(list.ItemRect(i), {56, 284 + 38.0 * i, 86, 38}, "item " + std::to_string(i));
  }
}

// A click on a device pixel lands on the control drawn there, at every scale the program runs
// at: each control's corner pixels, just inside, and the pixels just outside.
TEST_F(ControlGeometryTest, CornerPixelsOfEveryControlHitThatControl) {
  F().RadioButton1->SetMeasuredText({20, 154});  // widened to 175
  for (const double s : {1.0, 1.5, 2.0}) {
    const DeviceScale scale(s);
    for (const auto& component : F().Components()) {
      auto* control = dynamic_cast<platform::TControl*>(component.get());
      if (!control || control->LetsClicksThrough()) continue;
      const auto r = scale.ToDeviceRect(ControlRect(F(), *control));
      const std::string what = control->Name() + " at scale " + std::to_string(s);
      for (const TDevicePoint p :
           {TDevicePoint{r.Left, r.Top}, TDevicePoint{r.Right - 1, r.Top},
            TDevicePoint{r.Left, r.Bottom - 1}, TDevicePoint{r.Right - 1, r.Bottom - 1}}) {
        EXPECT_EQ(F().ControlAtPixel(p, scale), control) << what << " " << p.X << "," << p.Y;
      }
      for (const TDevicePoint p :
           {TDevicePoint{r.Left - 1, r.Top}, TDevicePoint{r.Right, r.Top},
            TDevicePoint{r.Left, r.Top - 1}, TDevicePoint{r.Left, r.Bottom}}) {
        EXPECT_NE(F().ControlAtPixel(p, scale), control) << what << " " << p.X << "," << p.Y;
      }
    }
  }
}

// The first and last device row of every item select that item; the rows between the items and
// the frame, and the empty space below the items, select nothing.
TEST_F(ControlGeometryTest, ListItemsAreHitUpToTheirLastDeviceRow) {
  auto& list = *F().ListBox1;
  for (const double s : {1.0, 1.5, 2.0}) {
    const DeviceScale scale(s);
    const int x = scale.ToDevice(100);
    for (int i = 0; i < 5; ++i) {
      const auto r = scale.ToDeviceRect(list.ItemRect(i));
      for (const TDevicePoint p : {TDevicePoint{r.Left, r.Top}, TDevicePoint{x, r.Bottom - 1},
                                   TDevicePoint{r.Right - 1, r.Bottom - 1}}) {
        list.UserClickAtPixel(p, scale);
        EXPECT_EQ(list.ItemIndex(), i) << "scale " << s << " pixel " << p.X << "," << p.Y;
      }
    }
    const TBounds inner = list.InnerRect();
    const TBounds frame = list.ScaledBounds();
    list.SetItemIndex(2);
    for (const TDevicePoint p :
         {TDevicePoint{x, scale.ToDevice(inner.Y) - 1},                 // top frame
          TDevicePoint{x, scale.ToDevice(list.ItemRect(5).Y)},          // below the items
          TDevicePoint{x, scale.ToDevice(frame.Y + frame.Height) - 1},  // bottom frame
          TDevicePoint{scale.ToDevice(inner.X) - 1, scale.ToDevice(300)}}) {
      list.UserClickAtPixel(p, scale);
      EXPECT_EQ(list.ItemIndex(), 2) << "scale " << s << " pixel " << p.X << "," << p.Y;
    }
  }
}

}  // namespace
