// What the probe and its hook DLL share: the message that asks for the fonts, and the window
// properties that carry the answer.
#pragma once

// Posted to the program's window; wParam is a number the hook copies to kFontsReadProperty.
constexpr wchar_t kReadFontsMessage[] = L"TallyfoxProbeReadFonts";
// On each control: its font's LOGFONT height (0 if it has none).
constexpr wchar_t kFontHeightProperty[] = L"TallyfoxProbeFontHeight";
// On the window: the number of the last request answered.
constexpr wchar_t kFontsReadProperty[] = L"TallyfoxProbeFontsRead";
