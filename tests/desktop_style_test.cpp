// The desktop styles: which one a Windows version gets, and reading style data, the program
// file's own four and broken ones.
#include "platform/desktop_style.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

struct VersionCase {
  const char* name;
  WindowsVersion version;
  DesktopStyleKind expected;
};

TEST(StyleForWindowsVersion, PicksTheStyleOfTheRunningVersion) {
  const VersionCase cases[] = {
      {"Vista SP2", {6, 0, 6002}, DesktopStyleKind::kWindows7},
      {"7 SP1", {6, 1, 7601}, DesktopStyleKind::kWindows7},
      {"8", {6, 2, 9200}, DesktopStyleKind::kWindows8},
      {"8.1", {6, 3, 9600}, DesktopStyleKind::kWindows8},
      {"10 1507", {10, 0, 10240}, DesktopStyleKind::kWindows10},
      {"10 22H2", {10, 0, 19045}, DesktopStyleKind::kWindows10},
      {"10, last build before 11", {10, 0, 21999}, DesktopStyleKind::kWindows10},
      {"11 21H2", {10, 0, 22000}, DesktopStyleKind::kWindows11},
      {"11 24H2", {10, 0, 26100}, DesktopStyleKind::kWindows11},
      {"a later major version", {11, 0, 0}, DesktopStyleKind::kWindows11},
      {"XP (older than the program supports)", {5, 1, 2600}, DesktopStyleKind::kWindows7},
      {"unknown (nothing read)", {0, 0, 0}, DesktopStyleKind::kWindows7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StyleForWindowsVersion(c.version), c.expected) << c.name;
  }
}

TEST(StyleResourceName, NamesTheFourResources) {
  EXPECT_EQ(StyleResourceName(DesktopStyleKind::kWindows7), "WIN7STYLE");
  EXPECT_EQ(StyleResourceName(DesktopStyleKind::kWindows8), "WIN8STYLE");
  EXPECT_EQ(StyleResourceName(DesktopStyleKind::kWindows10), "WIN10STYLE");
  EXPECT_EQ(StyleResourceName(DesktopStyleKind::kWindows11), "WIN11STYLE");
}

std::string ReadStyleFile(const std::string& name) {
  std::ifstream file(std::string(TALLYFOX_STYLE_DIR) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct ShippedCase {
  const char* file;
  const char* name;
  const char16_t* first_face;
  std::uint32_t color;
};

TEST(ParseDesktopStyle, ReadsTheProgramFilesStyles) {
  const ShippedCase cases[] = {
      {"win7.json", "Windows 7", u"Meiryo", 0xFF000000},
      {"win8.json", "Windows 8", u"Meiryo UI", 0xFF000000},
      {"win10.json", "Windows 10", u"Yu Gothic UI", 0xFF000000},
      {"win11.json", "Windows 11", u"Yu Gothic UI", 0xFF1A1A1A},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string json = ReadStyleFile(c.file);
    ASSERT_FALSE(json.empty());
    const DesktopStyleResult result = ParseDesktopStyle(json);
    ASSERT_TRUE(result.Style) << result.Error;
    EXPECT_EQ(result.Error, "");
    const DesktopStyle& style = *result.Style;
    EXPECT_EQ(style.Name, c.name);
    ASSERT_FALSE(style.FontFamilies.empty());
    EXPECT_EQ(style.FontFamilies.front(), c.first_face);
    // Every version falls back on the face every Japanese-capable Windows has.
    EXPECT_EQ(style.FontFamilies.back(), u"MS UI Gothic");
    EXPECT_EQ(style.FontSize, 12);
    EXPECT_EQ(style.Weight, FontWeight::Regular);
    EXPECT_EQ(style.FontColor, c.color);
    EXPECT_EQ(style.MarkSize, 13);
    EXPECT_EQ(style.MarkGap, 4);
    EXPECT_EQ(style.MarkTextIndent, 19);
    EXPECT_EQ(style.ListFrameWidth, 1);
    EXPECT_EQ(style.ListItemPadding, 3);
  }
}

// The Linux program's style, carried as a Qt resource: its face for Japanese text is the one its
// package depends on.
TEST(ParseDesktopStyle, ReadsTheLinuxStyle) {
  std::ifstream file(std::string(TALLYFOX_LINUX_STYLE_DIR) + "/linux.json");
  std::stringstream text;
  text << file.rdbuf();
  ASSERT_FALSE(text.str().empty());
  const DesktopStyleResult result = ParseDesktopStyle(text.str());
  ASSERT_TRUE(result.Style) << result.Error;
  EXPECT_EQ(result.Style->FontFamilies, std::vector<UnicodeString>{u"Noto Sans CJK JP"});
}

// A valid document with one piece replaced, so each bad case differs from a good one by
// exactly the fault it shows.
std::string StyleWith(const std::string& font_body, const std::string& rest = "") {
  return R"({"style": "T", "font": {)" + font_body +
         R"(}, "check_mark": {"size": 13, "gap": 4, "text_indent": 19},)" +
         R"( "list": {"frame_width": 1, "item_padding": 3})" + rest + "}";
}

const std::string kGoodFont =
    R"("families": ["Meiryo UI"], "size": 12, "weight": "Bold", "color": "#80112233")";

TEST(ParseDesktopStyle, ReadsEveryField) {
  const DesktopStyleResult result = ParseDesktopStyle(StyleWith(kGoodFont));
  ASSERT_TRUE(result.Style) << result.Error;
  EXPECT_EQ(result.Style->Weight, FontWeight::Bold);
  EXPECT_EQ(result.Style->FontColor, 0x80112233u);
  EXPECT_EQ(result.Style->FontFamilies, std::vector<UnicodeString>{u"Meiryo UI"});
}

struct BadCase {
  const char* what;
  std::string json;
  const char* error_part;
};

TEST(ParseDesktopStyle, RejectsBadDataWithAReason) {
  const std::string thirty_two(32, 'x');
  const BadCase cases[] = {
      {"empty", "", "offset 0"},
      {"cut short", StyleWith(kGoodFont).substr(0, 40), "offset"},
      {"invalid UTF-8", "{\"style\": \"\xff\"}", "offset"},
      {"not an object", "[1, 2]", "top level: expected an object"},
      {"no font", R"({"style": "T", "check_mark": {}, "list": {}})", "missing 'font'"},
      {"an unknown entry", StyleWith(kGoodFont, R"(, "colour": 1)"), "top level: unknown"},
      {"name not a string", R"({"style": 7, "font": {}, "check_mark": {}, "list": {}})",
       "style: expected a string"},
      {"no faces", StyleWith(R"("families": [], "size": 12, "weight": "Regular",
                                 "color": "#FF000000")"),
       "font.families"},
      {"a face not a string", StyleWith(R"("families": [3], "size": 12, "weight": "Regular",
                                           "color": "#FF000000")"),
       "font.families"},
      {"an empty face", StyleWith(R"("families": [""], "size": 12, "weight": "Regular",
                                     "color": "#FF000000")"),
       "font.families"},
      {"a face too long for Windows",
       StyleWith(R"("families": [")" + thirty_two + R"("], "size": 12, "weight": "Regular",
                    "color": "#FF000000")"),
       "font.families"},
      {"size zero", StyleWith(R"("families": ["A"], "size": 0, "weight": "Regular",
                                 "color": "#FF000000")"),
       "font.size"},
      {"size negative", StyleWith(R"("families": ["A"], "size": -12, "weight": "Regular",
                                     "color": "#FF000000")"),
       "font.size"},
      {"size huge", StyleWith(R"("families": ["A"], "size": 1e300, "weight": "Regular",
                                 "color": "#FF000000")"),
       "font.size"},
      {"size a string", StyleWith(R"("families": ["A"], "size": "12", "weight": "Regular",
                                     "color": "#FF000000")"),
       "font.size"},
      {"unknown weight", StyleWith(R"("families": ["A"], "size": 12, "weight": "Heavy",
                                      "color": "#FF000000")"),
       "font.weight"},
      {"colour without alpha", StyleWith(R"("families": ["A"], "size": 12, "weight": "Regular",
                                            "color": "#000000")"),
       "font.color"},
      {"colour not hexadecimal", StyleWith(R"("families": ["A"], "size": 12,
                                              "weight": "Regular", "color": "#FF00000G")"),
       "font.color"},
      {"font entry missing", StyleWith(R"("families": ["A"], "size": 12, "weight": "Regular")"),
       "missing 'color'"},
      {"negative metric",
       R"({"style": "T", "font": {)" + kGoodFont +
           R"(}, "check_mark": {"size": -1, "gap": 4, "text_indent": 19},
               "list": {"frame_width": 1, "item_padding": 3}})",
       "check_mark.size"},
      {"metric not a number",
       R"({"style": "T", "font": {)" + kGoodFont +
           R"(}, "check_mark": {"size": 13, "gap": 4, "text_indent": 19},
               "list": {"frame_width": null, "item_padding": 3}})",
       "list.frame_width"},
      {"a duplicated entry",
       R"({"style": "T", "font": {)" + kGoodFont +
           R"(}, "check_mark": {"size": 13, "gap": 4, "text_indent": 19, "gap": 5},
               "list": {"frame_width": 1, "item_padding": 3}})",
       "check_mark: unknown"},
  };
  for (const auto& c : cases) {
    const DesktopStyleResult result = ParseDesktopStyle(c.json);
    EXPECT_FALSE(result.Style) << c.what;
    EXPECT_NE(result.Error.find(c.error_part), std::string::npos) << c.what << ": " << result.Error;
  }
}

}  // namespace
}  // namespace platform
