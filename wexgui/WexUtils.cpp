// WexUtils.cpp: DPI scaling and the framework's global settings.

#include "wexgui/WexUtils.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/window.h>

#include <cmath>

// Scales pixel sizes from 96 dpi to the first display's resolution and holds the framework's two
// global objects.
CWEXPwexUtils wexUtils;
CWEXPGlobalData wexData;

double CWEXPwexUtils::GetDPIScale() const
{
  if (m_dForcedScale > 0.0)
    return m_dForcedScale;
  if (!wxTheApp || wxDisplay::GetCount() == 0)
    return 1.0;
  const wxSize ppi = wxDisplay(0u).GetPPI();
  if (ppi.y <= 0)
    return 1.0;
  // Below 96 dpi the screens report odd values; never shrink.
  return std::max(1.0, ppi.y / 96.0);
}

int CWEXPwexUtils::ScaleByDPI(int n) const
{
  return static_cast<int>(std::lround(n * GetDPIScale()));
}

CSize CWEXPwexUtils::ScaleByDPI(const CSize& size) const { return CSize(ScaleByDPI(size.cx), ScaleByDPI(size.cy)); }

CRect CWEXPwexUtils::ScaleByDPI(const CRect& rect) const
{
  // Edges are rounded one by one: at scale 1.5 a span from 1 to 2 becomes 2 to 3, one wide, while
  // a width of 1 becomes 2.
  return CRect(ScaleByDPI(rect.left), ScaleByDPI(rect.top), ScaleByDPI(rect.right), ScaleByDPI(rect.bottom));
}
