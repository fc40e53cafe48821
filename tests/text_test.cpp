/*
 * Checks the number and UTF conversions at their edges, then the rules that choose a text's colour
 * and font style. The colour and font tests turn on StyledSettings: a set bit leaves that property
 * to the style, and a cleared bit lets the control's own value count.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>

#include "platform/text.h"
#include "platform/text_color.h"
#include "platform/text_settings.h"

namespace {

TEST(Text, IntToStrIsPlainDecimal) {
  // INT32_MIN has no positive counterpart in 32 bits, so a conversion that simply negates its
  // input would overflow there.
  const struct {
    std::int32_t value;
    std::u16string text;
  } cases[] = {{0, u"0"},
               {7, u"7"},
               {108, u"108"},
               {1000000, u"1000000"},
               {-5, u"-5"},
               {INT32_MAX, u"2147483647"},
               {INT32_MIN, u"-2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(platform::IntToStr(c.value), c.text) << c.value;
}

TEST(Text, Utf8RoundTripsAndBadBytesBecomeReplacementCharacters) {
  const std::string japanese = "ぽぷらん２ ＋ー×÷ 😀";
  EXPECT_EQ(platform::Utf16ToUtf8(platform::Utf8ToUtf16(japanese)), japanese);
  EXPECT_EQ(platform::Utf8ToUtf16("ぽ"), u"ぽ");
  EXPECT_EQ(platform::Utf8ToUtf16("😀").size(), 2u);  // a surrogate pair
  // Each malformed byte gives one U+FFFD, and ASCII beside it is kept. The cases are a byte UTF-8
  // never uses, a sequence cut short, an overlong form of "/", an encoded surrogate (U+D800), and
  // a value just past the last code point (U+110000).
  const struct {
    std::string bytes;
    std::u16string text;
  } bad[] = {{"\xff", u"\uFFFD"},
             {"a\xe3\x81", u"a\uFFFD\uFFFD"},
             {"\xc0\xaf", u"\uFFFD\uFFFD"},
             {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
             {"\xf4\x90\x80\x80x", u"\uFFFD\uFFFD\uFFFD\uFFFDx"}};
  for (const auto& c : bad) EXPECT_EQ(platform::Utf8ToUtf16(c.bytes), c.text);
  // A high surrogate without its partner becomes U+FFFD, which is EF BF BD in UTF-8, and the x
  // after it survives.
  EXPECT_EQ(platform::Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

}  // namespace

// Every text's colour, on every system: the control's own, else the style's, else the system's;
// with high contrast on, always the system's (CheckBox1's blue-violet included); a selected list
// item's, always the system's.
TEST(TextColor, HighContrastGivesEveryTextTheSystemsColour) {
  using platform::TextBackground;
  platform::TTextSettings styled;  // the style supplies the colour
  platform::TTextSettings own = styled;
  // The complement is computed as an int, so it is cast back to the eight bits of the flags.
  own.StyledSettings &= static_cast<std::uint8_t>(~platform::kStyledFontColor);
  own.FontColor = 0xFF8A2BE2;
  constexpr std::uint32_t kStyle = 0xFF1A1A1A;
  // Used in both directions: as an input it means the style names no colour, as a result that the
  // system's colour applies.
  const std::optional<std::uint32_t> none;
  const struct {
    const char* what;
    // Held by reference, so styled and own must outlive the table.
    const platform::TTextSettings& settings;
    std::optional<std::uint32_t> style;
    TextBackground background;
    bool high_contrast;
    std::optional<std::uint32_t> expected;
  } cases[] = {
      {"own colour", own, kStyle, TextBackground::kControl, false, 0xFF8A2BE2},
      {"own colour, high contrast", own, kStyle, TextBackground::kControl, true, none},
      {"style's colour", styled, kStyle, TextBackground::kControl, false, kStyle},
      {"style's colour, high contrast", styled, kStyle, TextBackground::kWindow, true, none},
      {"toolkit's own style", styled, none, TextBackground::kControl, false, none},
      {"own colour, toolkit's style", own, none, TextBackground::kControl, false, 0xFF8A2BE2},
      {"selected item", styled, kStyle, TextBackground::kHighlight, false, none},
      {"selected item, own colour", own, kStyle, TextBackground::kHighlight, false, none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::TextColorFor(c.settings, c.style, c.background, c.high_contrast).Argb,
              c.expected)
        << c.what;
  }
}

// Weight and slant come together: from the style, or both from the control.
TEST(TextSettings, SlantGoesWithTheControlsOwnWeight) {
  platform::TTextSettings settings;
  settings.Italic = true;
  settings.Weight = platform::FontWeight::Bold;
  // Bold and italic are both set, yet neither counts while the style bit is still on.
  EXPECT_EQ(settings.OwnFontStyle(), std::nullopt) << "the style gives weight and slant";
  settings.StyledSettings &= static_cast<std::uint8_t>(~platform::kStyledStyle);
  EXPECT_EQ(settings.OwnFontStyle(), (platform::FontStyle{true, true}));
  settings.Weight = platform::FontWeight::Regular;
  settings.Italic = false;
  EXPECT_EQ(settings.OwnFontStyle(), (platform::FontStyle{false, false}));
}
