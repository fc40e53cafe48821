/*
 * Turns JSON style data into a DesktopStyle, and picks which style resource fits a Windows
 * version. Parsing walks the document section by section, and each section is checked for its
 * exact members before any of them is read. The shared JsonReader holds the error state: once it
 * has failed, later sections are skipped and the result carries the error instead of a half-filled
 * style.
 */
#include "platform/desktop_style.h"

#include <rapidjson/document.h>

#include <cmath>
#include <initializer_list>

#include "platform/argb_color.h"
#include "platform/json_reader.h"

namespace platform {
namespace {

// A Windows face name holds at most 31 UTF-16 units (LF_FACESIZE with its terminator).
constexpr std::size_t kMaxFaceLength = 31;
constexpr double kMaxFontSize = 200;
constexpr double kMaxMetric = 100;

constexpr NamedValue<FontWeight> kWeights[] = {{"Regular", FontWeight::Regular},
                                               {"Bold", FontWeight::Bold}};

// Reads one style document; the first problem found is kept and the rest is skipped.
class StyleReader {
 public:
  // Good for one document per reader: font families are appended to style_ and a failure stays
  // set, so ParseDesktopStyle makes a fresh reader for each call.
  DesktopStyleResult Read(std::string_view json) {
    rapidjson::Document document;
    if (reader_.Parse(document, json)) ReadStyle(document);
    if (reader_.Failed()) return {std::nullopt, reader_.Error()};
    return {std::move(style_), {}};
  }

 private:
  void ReadStyle(const Json& root) {
    // This check must come before the indexing below, because rapidjson's operator[] requires the
    // member to exist. The sections keep the same order.
    if (!Object("top level", root, {"style", "font", "check_mark", "list"})) return;
    if (const auto name = reader_.String("style", root["style"])) style_.Name = *name;
    ReadFont(root["font"]);
    ReadCheckMark(root["check_mark"]);
    ReadList(root["list"]);
  }

  void ReadFont(const Json& font) {
    if (!Object("font", font, {"families", "size", "weight", "color"})) return;
    const Json& families = font["families"];
    if (!families.IsArray() || families.Empty()) return Fail("font.families", "expected faces");
    for (const Json& family : families.GetArray()) {
      const auto face = reader_.String("font.families", family);
      if (!face) return;
      UnicodeString wide = Utf8ToUtf16(*face);
      if (wide.empty() || wide.size() > kMaxFaceLength) {
        return Fail("font.families", "a face name has 1 to 31 characters");
      }
      // Appending keeps the order of the data, which is the order of preference among the faces.
      style_.FontFamilies.push_back(std::move(wide));
    }
    if (const auto size = Number("font.size", font["size"], kMaxFontSize)) {
      // Number accepts 0, which is a valid gap or padding but not a text size, so 0 is turned away
      // here.
      if (*size <= 0) return Fail("font.size", "expected a size above 0");
      style_.FontSize = *size;
    }
    if (const auto weight = reader_.OneOf<FontWeight>("font.weight", font["weight"], kWeights)) {
      style_.Weight = *weight;
    }
    if (const auto color = reader_.String("font.color", font["color"])) {
      const auto argb = ParseArgb(*color);
      if (!argb) return Fail("font.color", "expected #AARRGGBB");
      style_.FontColor = *argb;
    }
  }

  void ReadCheckMark(const Json& mark) {
    if (!Object("check_mark", mark, {"size", "gap", "text_indent"})) return;
    if (const auto v = Number("check_mark.size", mark["size"], kMaxMetric)) style_.MarkSize = *v;
    if (const auto v = Number("check_mark.gap", mark["gap"], kMaxMetric)) style_.MarkGap = *v;
    if (const auto v = Number("check_mark.text_indent", mark["text_indent"], kMaxMetric)) {
      style_.MarkTextIndent = *v;
    }
  }

  void ReadList(const Json& list) {
    if (!Object("list", list, {"frame_width", "item_padding"})) return;
    if (const auto v = Number("list.frame_width", list["frame_width"], kMaxMetric)) {
      style_.ListFrameWidth = *v;
    }
    if (const auto v = Number("list.item_padding", list["item_padding"], kMaxMetric)) {
      style_.ListItemPadding = *v;
    }
  }

  // An object with exactly these members.
  bool Object(const char* where, const Json& v, std::initializer_list<const char*> members) {
    // After a failure in an earlier section this returns false at once, which is how ReadStyle can
    // call the sections one after another without testing each result.
    if (reader_.Failed()) return false;
    if (!v.IsObject()) {
      Fail(where, "expected an object");
      return false;
    }
    for (const char* member : members) {
      if (!v.HasMember(member)) {
        Fail(where, std::string("missing '") + member + "'");
        return false;
      }
    }
    // Since every expected member is present by now, a different count means something extra: an
    // unknown name, or a name given twice. For check_mark, size, size, gap and text_indent make 4
    // against 3.
    if (v.MemberCount() != members.size()) {
      Fail(where, "unknown entries");
      return false;
    }
    return true;
  }

  // A finite number from 0 to `max`.
  std::optional<double> Number(const char* where, const Json& v, double max) {
    if (reader_.Failed()) return std::nullopt;
    // The type test comes first because GetDouble may only be called on a number. Both ends of the
    // range are accepted.
    if (!v.IsNumber() || !std::isfinite(v.GetDouble()) || v.GetDouble() < 0 ||
        v.GetDouble() > max) {
      // The cast keeps the message short: to_string of a double would print 100.000000 where this
      // prints 100.
      Fail(where, "expected a number from 0 to " + std::to_string(static_cast<int>(max)));
      return std::nullopt;
    }
    return v.GetDouble();
  }

  void Fail(const std::string& where, const std::string& what) { reader_.Fail(where, what); }

  JsonReader reader_{"style"};
  DesktopStyle style_;
};

}  // namespace

DesktopStyleResult ParseDesktopStyle(std::string_view json) {
  return StyleReader().Read(json);
}

DesktopStyleResult ReadStyleResource(std::string_view name,
                                     const std::optional<std::string>& data) {
  if (!data) return {std::nullopt, "the program file carries no style " + std::string(name)};
  DesktopStyleResult read = ParseDesktopStyle(*data);
  // The resource name goes in front so that the message tells which style was bad; the parser
  // itself knows only the field.
  if (!read.Style) read.Error = std::string(name) + ": " + read.Error;
  return read;
}

// Compares from the newest version down, so each test can rely on the earlier ones having failed.
// For example, 10.0 build 19045 gives Windows 10 and build 22631 gives Windows 11; 6.3 gives
// Windows 8, while 6.1, 5.1 and an all-zero version fall through to Windows 7.
DesktopStyleKind StyleForWindowsVersion(const WindowsVersion& version) {
  constexpr unsigned long kFirstWindows11Build = 22000;
  if (version.Major > 10) return DesktopStyleKind::kWindows11;
  if (version.Major == 10) {
    return version.Build >= kFirstWindows11Build ? DesktopStyleKind::kWindows11
                                                 : DesktopStyleKind::kWindows10;
  }
  // 6.2 is Windows 8 and 6.3 is 8.1; 6.1 is 7 and 6.0 Vista.
  if (version.Major == 6 && version.Minor >= 2) return DesktopStyleKind::kWindows8;
  return DesktopStyleKind::kWindows7;
}

std::string_view StyleResourceName(DesktopStyleKind kind) {
  switch (kind) {
    case DesktopStyleKind::kWindows7:
      return "WIN7STYLE";
    case DesktopStyleKind::kWindows8:
      return "WIN8STYLE";
    case DesktopStyleKind::kWindows10:
      return "WIN10STYLE";
    case DesktopStyleKind::kWindows11:
      return "WIN11STYLE";
  }
  // Reached only by a value outside the enumerators. With no default case in the switch, a
  // compiler can warn when a new kind is left out.
  return "WIN7STYLE";
}

}  // namespace platform
