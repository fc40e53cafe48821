// Text as the platform keeps it: UTF-16, like the toolkits beneath us (QString, WCHAR).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using UnicodeString = std::u16string;

// Plain decimal: ASCII digits, no padding or grouping, a leading '-' for negatives.
UnicodeString IntToStr(std::int32_t value);

// Conversions at the edges (layout files are UTF-8). Invalid input becomes U+FFFD.
UnicodeString Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace platform
