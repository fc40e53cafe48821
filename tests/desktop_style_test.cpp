// The desktop styles: which one a Windows version gets, and reading style data, the program
// file's own and broken ones.
#include "platform/desktop_style.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/style_file.h"

namespace platform {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, which the parser then rejects at offset 0.
std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The style resources the program file carries, as its resource script lists them:
// resource name -> the file packed under it.
std::map<std::string, std::string> StyleResources() {
  std::map<std::string, std::string> resources;
  // The script is read as a template, with the directory placeholder still in it, so the
  // placeholder is matched literally below and then replaced with the real directory.
  std::istringstream script(ReadText(TALLYFOX_WINDOWS_RC));
  const std::string dir = "@TALLYFOX_STYLE_DIR@/";
  for (std::string line; std::getline(script, line);) {
    // Splitting at white space gives the three columns. A blank line leaves the type empty and is
    // skipped, and a path containing a space would be cut at that space.
    std::istringstream words(line);
    std::string name, type, file;
    words >> name >> type >> file;
    // Position 1, not 0, because the path opens with a quotation mark. RCDATA entries from other
    // directories are passed over.
    if (type != "RCDATA" || file.find(dir) != 1) continue;
    // Drops the opening quote and the directory, then the closing quote:
    // "@TALLYFOX_STYLE_DIR@/a.json" in quotes becomes a.json.
    file = file.substr(1 + dir.size());
    if (!file.empty() && file.back() == '"') file.pop_back();
    if (name.ends_with("STYLE")) resources[name] = std::string(TALLYFOX_STYLE_DIR) + "/" + file;
  }
  return resources;
}

// The style the program takes on a Windows version, as it does at start-up: the resource the
// version names, read from the file the program file packs under that name.
std::string StyleTakenOn(const WindowsVersion& version) {
  const auto resources = StyleResources();
  const auto it = resources.find(std::string(StyleResourceName(StyleForWindowsVersion(version))));
  if (it == resources.end()) return "no such resource";
  const DesktopStyleResult result = ParseDesktopStyle(ReadText(it->second));
  // Failures come back as text too, so a mismatch in the calling test prints the reason in place
  // of a style name.
  return result.Style ? result.Style->Name : result.Error;
}

// The version is major, minor and build. The style is the name written inside the style data, not
// the name of the resource that holds it.
struct VersionCase {
  const char* name;
  WindowsVersion version;
  const char* style;
};

// Each edge of the version table, from both sides.
TEST(StyleForWindowsVersion, EachVersionTakesItsStyleFromTheProgramFile) {
  // Windows 11 still reports version 10.0, so only the build separates 21999 from 22000. A version
  // that couldn't be read, all zeros, gets the oldest style.
  const VersionCase cases[] = {
      {"unknown (nothing read)", {0, 0, 0}, "Windows 7"},
      {"XP (older than the program supports)", {5, 1, 2600}, "Windows 7"},
      {"Vista", {6, 0, 6002}, "Windows 7"},
      {"7", {6, 1, 7601}, "Windows 7"},
      {"8", {6, 2, 9200}, "Windows 8"},
      {"8.1", {6, 3, 9600}, "Windows 8"},
      {"10, first build", {10, 0, 10240}, "Windows 10"},
      {"10, last build before 11", {10, 0, 21999}, "Windows 10"},
      {"11, first build", {10, 0, 22000}, "Windows 11"},
      {"a later major version", {11, 0, 0}, "Windows 11"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StyleTakenOn(c.version), c.style) << c.name;
  }
}

// The parser keeps what each shipped file says, field by field, read here without it.
TEST(ParseDesktopStyle, KeepsEveryValueOfTheProgramFilesStyles) {
  const auto resources = StyleResources();
  // Without this count, a script that failed to load would give an empty map, and the loop below
  // would pass without checking anything.
  ASSERT_EQ(resources.size(), 4u);
  std::set<std::string> names;
  for (const auto& [resource, path] : resources) {
    SCOPED_TRACE(resource);
    // A second, independent reader supplies the expected values, so a mistake in the parser can't
    // hide by appearing on both sides of the comparison.
    const StyleFile file = ReadStyleFile(path);
    ASSERT_EQ(file.Error, "");
    const DesktopStyleResult result = ParseDesktopStyle(ReadText(path));
    // Has to be an ASSERT: the style is dereferenced just below, and an empty optional must not
    // be.
    ASSERT_TRUE(result.Style) << result.Error;
    EXPECT_EQ(result.Error, "");
    const DesktopStyle& style = *result.Style;
    EXPECT_EQ(style.Name, file.Name);
    names.insert(style.Name);
    EXPECT_EQ(style.FontFamilies, file.Families);
    EXPECT_EQ(style.FontSize, file.Size);
    EXPECT_EQ(style.Weight, file.Weight == "Bold" ? FontWeight::Bold : FontWeight::Regular);
    // A hash sign and eight hexadecimal digits, alpha first. The length is checked before the hash
    // is cut off and the rest read in base 16, so "#80112233" gives 0x80112233.
    ASSERT_EQ(file.Color.size(), 9u);
    EXPECT_EQ(style.FontColor, std::stoul(file.Color.substr(1), nullptr, 16));
    const std::map<std::string, double> parsed = {{"check_mark.size", style.MarkSize},
                                                  {"check_mark.gap", style.MarkGap},
                                                  {"check_mark.text_indent", style.MarkTextIndent},
                                                  {"list.frame_width", style.ListFrameWidth},
                                                  {"list.item_padding", style.ListItemPadding}};
    // Whole maps are compared, so a metric that is in the file but not in the list above fails the
    // test as well.
    EXPECT_EQ(parsed, file.Metrics);
    // Every version falls back on the face every Japanese-capable Windows has.
    ASSERT_FALSE(style.FontFamilies.empty());
    EXPECT_EQ(style.FontFamilies.back(), u"MS UI Gothic");
  }
  // The set drops repeated names, so it is smaller than the map when two resources share a style
  // name.
  EXPECT_EQ(names.size(), resources.size()) << "two resources carry the same style";
}

// The Linux program's style, carried as a Qt resource: its face for Japanese text is the one its
// package depends on.
TEST(ParseDesktopStyle, ReadsTheLinuxStyle) {
  std::ifstream file(std::string(TALLYFOX_LINUX_STYLE_DIR) + "/linux.json");
  std::stringstream text;
  text << file.rdbuf();
  // Tells a missing or empty file apart from one the parser refuses.
  ASSERT_FALSE(text.str().empty());
  const DesktopStyleResult result = ParseDesktopStyle(text.str());
  ASSERT_TRUE(result.Style) << result.Error;
  EXPECT_EQ(result.Style->FontFamilies, std::vector<UnicodeString>{u"Noto Sans CJK JP"});
}

// A valid document with one piece replaced, so each bad case differs from a good one by
// exactly the fault it shows.
std::string StyleWith(const std::string& font_body, const std::string& rest = "") {
  // The font body goes between the braces of the font object. The rest lands after the list
  // object, at the top level, and has to bring its own leading comma. Faults in the other sections
  // can't be made this way, so those cases spell out the document.
  return R"({"style": "T", "font": {)" + font_body +
         R"(}, "check_mark": {"size": 13, "gap": 4, "text_indent": 19},)" +
         R"( "list": {"frame_width": 1, "item_padding": 3})" + rest + "}";
}

// Only the inside of the font object, without its braces, ready for StyleWith.
const std::string kGoodFont =
    R"("families": ["Meiryo UI"], "size": 12, "weight": "Bold", "color": "#80112233")";

// The colour has its top bit set, so it is above the largest signed 32-bit value and has to be
// kept unsigned to compare equal.
TEST(ParseDesktopStyle, ReadsEveryField) {
  const DesktopStyleResult result = ParseDesktopStyle(StyleWith(kGoodFont));
  ASSERT_TRUE(result.Style) << result.Error;
  EXPECT_EQ(result.Style->Weight, FontWeight::Bold);
  EXPECT_EQ(result.Style->FontColor, 0x80112233u);
  EXPECT_EQ(result.Style->FontFamilies, std::vector<UnicodeString>{u"Meiryo UI"});
}

// The error part is just a fragment to look for, usually the path of the entry at fault, so the
// wording around it may change without breaking the table.
struct BadCase {
  const char* what;
  std::string json;
  const char* error_part;
};

// Some rows also fix the order of the checks. Where the font is missing, or the name is a number,
// the other sections are empty and would fail too, yet the first fault is the one reported. A
// repeated entry is reported as unknown.
TEST(ParseDesktopStyle, RejectsBadDataWithAReason) {
  // Windows stores a face name in 32 characters including the terminating null, so 31 is the
  // longest that fits and 32 is the first length to be refused.
  const std::string thirty_two(32, 'x');
  // The row cut to 40 characters ends inside the face name, right after "Me", so the text stops in
  // an open string.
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
    // The full message is printed on failure, which shows what the parser complained about
    // instead.
    EXPECT_NE(result.Error.find(c.error_part), std::string::npos) << c.what << ": " << result.Error;
  }
}

// The one path both programs read their style resource by (the Win32 backend's WIN*STYLE, the
// Qt backend's LINUXSTYLE): a missing or damaged one is an error naming the resource, which the
// application shows in the fatal error box.
TEST(ReadStyleResource, AMissingOrDamagedStyleIsAnErrorNamingIt) {
  // A resource that is absent (nullopt) and one that is present but empty are different failures:
  // the first has its own message, the second reaches the parser and gets the resource name as a
  // prefix.
  const struct {
    const char* what;
    std::optional<std::string> data;
    const char* error;  // empty: read
  } cases[] = {
      {"good", StyleWith(kGoodFont), ""},
      {"missing", std::nullopt, "the program file carries no style WIN10STYLE"},
      {"cut short", StyleWith(kGoodFont).substr(0, 40), "WIN10STYLE: "},
      {"empty", std::string(), "WIN10STYLE: "},
      {"no faces",
       StyleWith(R"("families": [], "size": 12, "weight": "Bold", "color": "#80112233")"),
       "WIN10STYLE: "},
  };
  for (const auto& c : cases) {
    const DesktopStyleResult result = ReadStyleResource("WIN10STYLE", c.data);
    // A style must be present exactly when the row expects no error.
    EXPECT_EQ(result.Style.has_value(), std::string(c.error).empty()) << c.what;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // An empty prefix matches any text, so the good row is decided by the check above.
    EXPECT_EQ(result.Error.rfind(c.error, 0), 0u) << c.what << ": " << result.Error;
  }
}

}  // namespace
}  // namespace platform
