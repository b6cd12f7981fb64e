#pragma once
// VECanvasMapping.h: how a canvas maps logical units to window pixels (zoom, scroll, origin),
// grid snapping and the rulers' state.

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <vector>

class CDC;

/// Logical units to device pixels and back:
///   device = round(logical * zoom / 100) + origin - scroll
/// where origin is the page's top-left in the unscrolled window (rulers and margin) and scroll
/// the window's position over the zoomed page. Rounding is the drawing context's own (halves
/// up), so that PrepareDC gives a DC whose LPtoDP and DPtoLP agree with these.
class CVEPCanvasMapping
{
public:
  /// The zoom steps of the zoom commands and the pan window's slider, in percent.
  static const std::vector<int>& ZoomSteps();
  /// The next step above (nDirection > 0) or below the percentage; the end steps stay.
  static int NextZoomStep(int nPercent, int nDirection);
  /// The percentage held inside VEP_ZOOM_MIN to VEP_ZOOM_MAX.
  static int ClampZoom(int nPercent);

  int GetZoomPercent() const { return m_nZoom; }
  /// 1.0 is 100 %.
  double GetZoomScale() const { return m_nZoom / 100.0; }
  /// Sets the zoom (clamped); the scroll position is clamped to the new range.
  void SetZoomPercent(int nPercent);
  /// Zooms so that the logical point under the device point stays under it.
  void ZoomAt(int nPercent, CPoint ptDevice);
  /// The largest percentage (clamped) at which the whole page fits the client area.
  int GetFitPercent() const;

  /// Page size in logical units; the scroll range follows it.
  void SetPageSize(CSize size);
  CSize GetPageSize() const { return m_sizePage; }
  /// Window client size in device pixels.
  void SetClientSize(CSize size);
  CSize GetClientSize() const { return m_sizeClient; }
  /// The page's top-left in the unscrolled window, device pixels.
  void SetOrigin(CSize origin);
  CSize GetOrigin() const { return m_origin; }

  /// The scroll position, clamped to 0 .. GetScrollMax().
  void SetScrollPos(CPoint pt);
  CPoint GetScrollPos() const { return m_ptScroll; }
  /// The largest scroll position: the zoomed page with its origin margin on both sides, less
  /// the client area; never negative.
  CPoint GetScrollMax() const;
  /// The zoomed page with its margins, device pixels (the scroll bars' total size).
  CSize GetScrollExtent() const;
  /// Scrolls so that the logical point is at the centre of the client area (as near as the
  /// scroll range allows).
  void SetLogCenter(CPoint ptLogical);
  /// The logical point at the centre of the client area.
  CPoint GetLogCenter() const;

  CPoint LPtoDP(CPoint pt) const;
  CPoint DPtoLP(CPoint pt) const;
  /// Both corners mapped; the result is normalised.
  CRect LPtoDP(const CRect& rect) const;
  CRect DPtoLP(const CRect& rect) const;
  /// A logical length in device pixels (at least 1 for a non-zero length), and back.
  int LenLPtoDP(int nLength) const;
  int LenDPtoLP(int nLength) const;

  /// Gives the DC this mapping (MM_ANISOTROPIC, window extent 100, viewport extent the zoom).
  void PrepareDC(CDC* pDC) const;

private:
  void ClampScroll();
  CPoint ViewportOrg() const { return CPoint(m_origin.cx - m_ptScroll.x, m_origin.cy - m_ptScroll.y); }

  int m_nZoom = 100;
  CSize m_sizePage{3000, 3000};
  CSize m_sizeClient{0, 0};
  CSize m_origin{0, 0};
  CPoint m_ptScroll;
};

/// The grid the canvas draws and snaps to, in logical units.
struct VEPGrid
{
  BOOL bShow = TRUE;   ///< draw the grid
  BOOL bSnap = TRUE;   ///< snap points of moves, resizes and drawing to it
  double dSpaceX = 10.0;
  double dSpaceY = 10.0;

  /// The nearest grid point (each axis on its own); a spacing below 1 leaves that axis.
  CPoint Snap(CPoint pt) const;
  /// The offset that brings pt to its nearest grid point.
  CSize SnapOffset(CPoint pt) const { CPoint s = Snap(pt); return CSize(s.x - pt.x, s.y - pt.y); }
};

/// The rulers along the top and left of the window.
struct VEPRulerState
{
  BOOL bVisible = TRUE;
  /// Logical units between two minor ticks; a label every ten.
  int nUnit = 10;
  /// Width of each ruler band in device pixels.
  int nThickness = 20;

  /// One tick of a ruler: its position in device pixels along the ruler, its logical value
  /// and whether it carries a label.
  struct Tick
  {
    int nPos;
    int nValue;
    BOOL bMajor;
  };
  /// The ticks of the horizontal (bHorizontal) or vertical ruler that fall inside the client
  /// area; minor ticks closer than 4 pixels are left out.
  std::vector<Tick> GetTicks(const CVEPCanvasMapping& map, BOOL bHorizontal) const;
};
