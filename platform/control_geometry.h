// Where each control of a form lies, in logical units of the client area: the one rule by which
// both backends place their native controls, and by which clicks are hit-tested.
//
// A control lies at its layout place, scaled about its top-left corner. A control whose one-line
// text must show whole widens to the right where the text needs more room than the layout gives
// (toolkits clip a child's text at its edge): to the room its backend measured, mark and text,
// plus kTextSpare, rounded up to a whole unit; never into a neighbour to its right and never past
// the client area.
#pragma once

#include "platform/control.h"

namespace platform {

class TForm;

// Room after the text, for glyph edges that the measured advance leaves out.
inline constexpr double kTextSpare = 1;

// The width a control at `x` with layout width `width` takes for a text needing `needed` units,
// when nothing may lie at or right of `limit`. Never narrower than the layout width.
double WidthForText(double x, double width, double needed, double limit);

// The right edge up to which `control` may widen: the left edge of the nearest other control
// that starts right of it and shares any of its rows, or the client area's right edge.
double WideningLimit(const TForm& form, const TControl& control);

// The control's rectangle on screen, and the rectangle it takes clicks in.
TBounds ControlRect(const TForm& form, const TControl& control);

inline bool Contains(const TBounds& b, double x, double y) {
  return x >= b.X && x < b.X + b.Width && y >= b.Y && y < b.Y + b.Height;
}

}  // namespace platform
