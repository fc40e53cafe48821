/*
 * Formats integers and converts between UTF-8 and UTF-16 one code point at a time. Each conversion
 * loop decodes a code point, puts U+FFFD in place of malformed input, and passes the result to the
 * other encoding's append helper. The helpers check nothing, so the loops must reject surrogates
 * and out-of-range values first.
 */
#include "platform/text.h"

#include <charconv>

namespace platform {

UnicodeString IntToStr(std::int32_t value) {
  // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return UnicodeString(buffer, result.ptr);
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(UnicodeString& out, char32_t cp) {
  if (cp >= 0x10000) {
    // U+1F600 leaves 0xF600: the top bits 0x3D give 0xD83D, the low ten bits 0x200 give 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

UnicodeString Utf8ToUtf16(std::string_view in) {
  UnicodeString out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    const auto lead = static_cast<unsigned char>(in[i]);
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    // Catches a byte that cannot start a sequence and a sequence cut off by the end of the input,
    // so the reads below stay in range.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= in.size()) {
      AppendUtf16(out, kReplacement);
      ++i;
      continue;
    }
    // Strips the length marker from the lead byte: for 0xE3, `extra` is 2, the mask 0x0F, and 3
    // remains.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
      if ((cont & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (cont & 0x3F);
    }
    // The smallest code point each length may encode; C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (!valid || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      AppendUtf16(out, kReplacement);
      // Skips the lead byte only, so a valid character right after a broken sequence is still
      // read.
      ++i;
      continue;
    }
    AppendUtf16(out, cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view in) {
  std::string out;
  // Three bytes per unit is the worst case, as a surrogate pair takes four bytes for two units.
  out.reserve(in.size() * 3);
  for (std::size_t i = 0; i < in.size(); ++i) {
    char32_t cp = in[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // A surrogate without its partner has no valid UTF-8 form.
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace platform
