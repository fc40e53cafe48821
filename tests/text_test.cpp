#include <gtest/gtest.h>

#include <climits>

#include "platform/text.h"

namespace {

TEST(Text, IntToStrIsPlainDecimal) {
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
  const struct {
    std::string bytes;
    std::u16string text;
  } bad[] = {{"\xff", u"\uFFFD"},
             {"a\xe3\x81", u"a\uFFFD\uFFFD"},
             {"\xc0\xaf", u"\uFFFD\uFFFD"},
             {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
             {"\xf4\x90\x80\x80x", u"\uFFFD\uFFFD\uFFFD\uFFFDx"}};
  for (const auto& c : bad) EXPECT_EQ(platform::Utf8ToUtf16(c.bytes), c.text);
  EXPECT_EQ(platform::Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

}  // namespace
