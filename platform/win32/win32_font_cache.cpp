/*
 * Settles a base font description in the constructor, then derives the fonts from it in Make,
 * which creates a GDI font on first request and hands out the same handle afterwards. The handles
 * belong to the map and die with the cache, so a control must be given its new font before the old
 * cache goes.
 */
#include "platform/win32/win32_font_cache.h"

#include <cwchar>

#include "platform/win32/win32_dc.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_gdi_object.h"
#include "platform/win32/win32_text.h"

namespace platform::win32 {

namespace {

int CALLBACK NoteFound(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metrics*/, DWORD /*type*/,
                       LPARAM found_flag) {
  *reinterpret_cast<bool*>(found_flag) = true;
  return 0;  // one is enough
}

bool FaceInstalled(HDC dc, const wchar_t* face) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
  if (!dc) return false;
  bool found = false;
  EnumFontFamiliesExW(dc, &query, &NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

}  // namespace

FontCache::FontCache(UINT dpi, const DesktopStyle& style)
    : dpi_(dpi), base_(Dpi::MessageFont(dpi)) {
  for (const UnicodeString& face : style.FontFamilies) {
    // A longer name would be cut by the copy and could match a different face, so it is skipped.
    if (face.size() < LF_FACESIZE && FaceInstalled(measuring_.Get(), WideText(face))) {
      wcsncpy(base_.lfFaceName, WideText(face), LF_FACESIZE - 1);
      base_.lfCharSet = DEFAULT_CHARSET;
      break;
    }
  }
  // Negative asks GDI for character height rather than cell height: size 12 at 144 DPI gives -18.
  base_.lfHeight = -Dpi::Scale(style.FontSize, dpi);
  base_.lfWeight = style.Weight == FontWeight::Bold ? FW_BOLD : FW_NORMAL;
  base_.lfQuality = CLEARTYPE_QUALITY;
}

HFONT FontCache::Font(std::optional<double> size, std::optional<FontStyle> style) {
  const LONG height = size ? -Dpi::Scale(*size, dpi_) : base_.lfHeight;
  if (!style) return Make(height, 0, base_.lfWeight);
  // A given style replaces the weight outright, so Bold false yields normal weight even where the
  // base is bold.
  return Make(height, 0, style->Bold ? FW_BOLD : FW_NORMAL, style->Italic ? TRUE : FALSE);
}

HFONT FontCache::StretchedFont(double scale_y) {
  // The average width of the unstretched font keeps the glyphs at their normal width.
  HFONT normal = Make(base_.lfHeight, 0, base_.lfWeight);
  LONG width = 0;
  if (HDC dc = measuring_.Get()) {
    ScopedSelectObject font(dc, normal);
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc, &metrics)) width = metrics.tmAveCharWidth;
  }
  // The cast drops the fraction: -15 times 1.5 is -22.5 and becomes -22.
  const auto height = static_cast<LONG>(static_cast<double>(base_.lfHeight) * scale_y);
  return Make(height, width, base_.lfWeight);
}

HFONT FontCache::Make(LONG height, LONG width, LONG weight, BYTE italic) {
  auto& slot = fonts_[{height, width, weight, italic}];
  // A failed creation leaves the slot empty, so the next request tries again.
  if (!slot) {
    LOGFONTW font = base_;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = weight;
    font.lfItalic = italic;
    slot = UniqueFont(CreateFontIndirectW(&font));
  }
  return slot.Get();
}

}  // namespace platform::win32
