// VECanvasCoreDraw.cpp: drawing the canvas: back buffer, paper, grid, shapes, ports, selection,
// rulers, and the bitmap export.

#include "vediagram/VECanvasCore.h"

#include "vediagram/VECanvasCoreInternal.h"
#include "vediagram/VECompositeShape.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEVisualProxy.h"

#include <algorithm>
#include <cmath>

#include "platform/DC.h"

namespace {

constexpr COLORREF kDeskColor = RGB(160, 160, 160);
constexpr COLORREF kPageShadowColor = RGB(96, 96, 96);
constexpr COLORREF kGridMinorColor = RGB(225, 225, 225);
constexpr COLORREF kGridMajorColor = RGB(190, 190, 190);
constexpr COLORREF kRulerColor = RGB(240, 240, 240);
constexpr int kPageShadowOffset = 5;  ///< logical units

// Makes one unit equal one pixel, counted from the surface's top left corner. The change persists
// in the DC, so callers bracket it with SaveDC and RestoreDC.
void SetDeviceMapping(CDC* pDC)
{
  pDC->SetMapMode(MM_TEXT);
  pDC->SetWindowOrg(0, 0);
  pDC->SetViewportOrg(0, 0);
}

} // namespace

using namespace vecanvascore;

// ======================================================================== drawing

CImageDC& CVEPCanvasCore::Buffer()
{
  const CSize client = m_map.GetClientSize();
  // A client area of zero size still gets a buffer of one pixel, so the reference returned is
  // always to a real buffer.
  const int cx = std::max<LONG>(1, client.cx), cy = std::max<LONG>(1, client.cy);
  if (!m_pBuffer || m_pBuffer->Width() != cx || m_pBuffer->Height() != cy) {
    m_pBuffer = std::make_unique<CImageDC>(cx, cy, kDeskColor);
    // A new buffer holds only the desk colour, so all of it must be painted. Older dirty
    // rectangles are replaced, as the full one covers them.
    m_dirty.assign(1, CRect(0, 0, cx, cy));
  }
  return *m_pBuffer;
}

void CVEPCanvasCore::RepaintDirty()
{
  // Buffer comes before the test for dirty areas because it may replace the bitmap and mark all of
  // it dirty.
  CImageDC& dc = Buffer();
  if (m_dirty.empty())
    return;
  std::vector<CRect> dirty;
  // The list is emptied before painting, so an area invalidated by a shape while it draws is kept
  // for the next pass and cannot upset the loop.
  dirty.swap(m_dirty);
  for (const CRect& r : dirty)
    PaintDeviceRect(dc, r);
}

void CVEPCanvasCore::Draw(CDC* pDC)
{
  if (!pDC)
    return;
  // Before any size has been set, the size of the target surface is used instead.
  if (m_map.GetClientSize().cx <= 0 || m_map.GetClientSize().cy <= 0) {
    const CSize sz = pDC->GetSurfaceSize();
    if (sz.cx > 0 && sz.cy > 0)
      OnSize(sz.cx, sz.cy);
  }
  // While updates are locked, the buffer is shown as last painted and the dirty areas wait.
  if (!IsUpdateLocked())
    RepaintDirty();
  CImageDC& buf = Buffer();
  const int saved = pDC->SaveDC();
  SetDeviceMapping(pDC);
  pDC->BitBlt(0, 0, buf.Width(), buf.Height(), &buf, 0, 0, SRCCOPY);
  pDC->RestoreDC(saved);
}

// Paints one device rectangle from back to front: desk, paper, grid, shapes, ports, handles, tool
// tracking, rulers. The order decides what covers what, so the rulers come last to hide anything
// that runs beneath them.
void CVEPCanvasCore::PaintDeviceRect(CImageDC& dc, const CRect& rc)
{
  const int saved = dc.SaveDC();
  SetDeviceMapping(&dc);
  // Any earlier clip is dropped first, as IntersectClipRect can only shrink the region. The
  // mapping is already in pixels here, which is what rc is given in.
  dc.SelectClipRgn(nullptr);
  dc.IntersectClipRect(rc);
  // The paper covers the page, so the desk is filled only around it (a pixel into it, lest the
  // two mappings round apart).
  CRect paper = m_map.LPtoDP(GetPageRect());
  paper.DeflateRect(1, 1);
  // After the intersection the paper lies within rc, so the four strips exactly fill the rest. For
  // rc 0 to 100 both ways and paper from (20, 30) to beyond 100, the top strip is 30 high, the
  // left one 20 wide, and the other two are empty.
  if (paper.IsRectEmpty() || !paper.IntersectRect(&paper, &rc)) {
    dc.FillSolidRect(rc, kDeskColor);
  } else {
    dc.FillSolidRect(CRect(rc.left, rc.top, rc.right, paper.top), kDeskColor);
    dc.FillSolidRect(CRect(rc.left, paper.bottom, rc.right, rc.bottom), kDeskColor);
    dc.FillSolidRect(CRect(rc.left, paper.top, paper.left, paper.bottom), kDeskColor);
    dc.FillSolidRect(CRect(paper.right, paper.top, rc.right, paper.bottom), kDeskColor);
  }

  m_map.PrepareDC(&dc);
  CRect rcLog = m_map.DPtoLP(rc);
  // The margin makes up for rounding in the conversion, so that a shape just touching the edge is
  // not skipped.
  rcLog.InflateRect(2, 2);
  DrawPaper(&dc, rcLog, TRUE);
  DrawGrid(&dc, rc, m_map);
  m_map.PrepareDC(&dc);
  DrawShapes(&dc, rcLog, TRUE);
  if (IsDesignMode()) {
    DrawPorts(&dc, rcLog);
    DrawSelection(&dc, rc);
  }
  if (m_pTool && m_pTool->IsRunning()) {
    m_map.PrepareDC(&dc);
    m_pTool->DrawTracking(&dc);
  }
  if (m_rulers.bVisible)
    DrawRulers(&dc);
  dc.RestoreDC(saved);
}

// With bScreen FALSE, as DrawPage calls it, the shadow is left out but the page border still
// follows m_bShowPage.
void CVEPCanvasCore::DrawPaper(CDC* pDC, const CRect& /*rcClipLogical*/, BOOL bScreen)
{
  const CRect page = GetPageRect();
  if (page.IsRectEmpty())
    return;
  if (bScreen && m_bShowPage && m_bPageShadow) {
    CRect shadow(page);
    // Drawn before the page, which then covers all of the shadow but a strip along the right and
    // bottom.
    shadow.OffsetRect(kPageShadowOffset, kPageShadowOffset);
    pDC->FillSolidRect(shadow, kPageShadowColor);
  }
  pDC->FillSolidRect(page, m_crPaper == kVENoColor ? RGB(255, 255, 255) : m_crPaper);
  if (m_bShowPage) {
    CBrush edge(RGB(0, 0, 0));
    pDC->FrameRect(page, &edge);
  }
}

// The mapping is a parameter so that the same code serves the zoomed screen and the unzoomed page
// of DrawPage. Lines are drawn in device units, so their width does not grow with the zoom.
void CVEPCanvasCore::DrawGrid(CDC* pDC, const CRect& rcClipDevice, const CVEPCanvasMapping& map)
{
  if (!m_grid.bShow || m_nGridStyle == static_cast<int>(PS_NULL))
    return;
  const CRect page = GetPageRect();
  CRect area = map.LPtoDP(page);
  if (!area.IntersectRect(&area, &rcClipDevice))
    return;
  const double scale = map.GetZoomScale();
  const double dx = m_grid.dSpaceX, dy = m_grid.dSpaceY;
  // Written as a negated comparison so that NaN is refused too; the spacing is a divisor further
  // down.
  if (!(dx >= 1.0) || !(dy >= 1.0))
    return;
  // At least 1, because it is the divisor of the remainder that picks out major lines.
  const int major = std::max(1, m_nGridMajor);
  // Lines closer than this on screen would only grey the page: minor ones are left out.
  const BOOL bMinor = dx * scale >= 4.0 && dy * scale >= 4.0;
  // With a spacing of 10 at scale 0.25, minor lines would be 2.5 pixels apart and are dropped. If
  // every fifth line is major, those are 12.5 pixels apart and still drawn; if every line is
  // major, nothing is.
  if (!bMinor && (dx * major * scale < 4.0 || dy * major * scale < 4.0))
    return;
  const int saved = pDC->SaveDC();
  SetDeviceMapping(pDC);
  const int style = (m_nGridStyle >= 0 && m_nGridStyle <= 4) ? m_nGridStyle : 0;
  CPen penMinor(style, 0, kGridMinorColor), penMajor(style, 0, kGridMajorColor);
  const CRect clipLog = map.DPtoLP(area);
  auto lines = [&](double space, int from, int to, bool vertical) {
    long long k0 = static_cast<long long>(std::ceil(from / space));
    const long long k1 = static_cast<long long>(std::floor(to / space));
    k0 = std::max(k0, 1LL);  // the page edge is drawn by the paper
    for (long long k = k0; k <= k1; ++k) {
      const bool bMajor = k % major == 0;
      if (!bMajor && !bMinor)
        continue;
      pDC->SelectObject(bMajor ? &penMajor : &penMinor);
      const int v = static_cast<int>(std::lround(k * space));
      if (vertical) {
        const int x = map.LPtoDP(CPoint(v, 0)).x;
        pDC->MoveTo(x, area.top);
        pDC->LineTo(x, area.bottom);
      } else {
        const int y = map.LPtoDP(CPoint(0, v)).y;
        pDC->MoveTo(area.left, y);
        pDC->LineTo(area.right, y);
      }
    }
  };
  lines(dx, std::max<LONG>(clipLog.left, page.left), std::min<LONG>(clipLog.right, page.right - 1), true);
  lines(dy, std::max<LONG>(clipLog.top, page.top), std::min<LONG>(clipLog.bottom, page.bottom - 1), false);
  pDC->RestoreDC(saved);
}

// Shapes are painted in set order, so later ones lie on top. With bAdopt FALSE, neither the
// shapes' parent nor m_drawnRects is touched, which keeps a page export from disturbing the
// screen's records.
void CVEPCanvasCore::DrawShapes(CDC* pDC, const CRect& rcClipLogical, BOOL bAdopt)
{
  if (!m_pModel)
    return;
  for (CVEDrawShape* p : m_pModel->GetShapeSet()) {
    const CRect b = p->GetBoundRect();
    if (!Touches(b, rcClipLogical))
      continue;
    if (bAdopt) {
      if (!p->GetParentWnd())
        Adopt(p, FALSE);
      m_drawnRects[p] = GetShapeDeviceRect(p, b);
    }
    // A shape's drawing must not leak its DC state into the next one.
    const int saved = pDC->SaveDC();
    p->OnDraw(pDC);
    pDC->RestoreDC(saved);
  }
}

namespace {

/// A shape's ports at any depth: its own, and those of its visible children.
template <typename F>
void ForEachPort(CVEDrawShape* pShape, const F& f, int nDepth = 0)
{
  // Bounds the recursion for very deep nesting. The visibility of the shape passed in is not
  // tested, only that of its children, so callers check the top shape first.
  if (nDepth > 64)
    return;
  if (auto* pPorts = DYNAMIC_DOWNCAST(CVEDrawPortsShape, pShape))
    for (int i = 0; i < pPorts->GetPortCount(); ++i)
      if (f(pPorts->GetPortAt(i)))
        return;
  if (auto* pComp = DYNAMIC_DOWNCAST(CVECompositeShape, pShape))
    for (int i = pComp->GetCompCount() - 1; i >= 0; --i) {
      CVEDrawShape* pChild = pComp->GetShapeAt(i);
      if (pChild->IsVisible())
        ForEachPort(pChild, f, nDepth + 1);
    }
}

} // namespace

BOOL CVEPCanvasCore::IsShowingAllPorts() const
{
  return (m_pModel && m_pModel->IsPortShow()) || m_nCurrentDrawAction == VEP_ACTION_DRAW_LINK;
}

void CVEPCanvasCore::DrawPorts(CDC* pDC, const CRect& rcClipLogical)
{
  if (!m_pModel)
    return;
  auto draw = [&](CVEDrawShape* pShape) {
    // The top shape's bounds decide for all its ports at once, nested ones included.
    if (!pShape->IsVisible() || !Touches(pShape->GetBoundRect(), rcClipLogical))
      return;
    ForEachPort(pShape, [&](CVEPortShape* pPort) {
      const int saved = pDC->SaveDC();
      pPort->OnDraw(pDC);
      pDC->RestoreDC(saved);
      return false;
    });
  };
  if (IsShowingAllPorts()) {
    for (CVEDrawShape* p : m_pModel->GetShapeSet())
      draw(p);
  } else {
    for (CVEDrawShape* p : m_selection)
      draw(p);
  }
}

// Searches from the end of the set, the reverse of the painting order, so the topmost shape with a
// port at the point wins. ppTopShape receives the shape in the model's set, not a nested child
// that holds the port, and is null when nothing is hit.
CVEPortShape* CVEPCanvasCore::HitTestPort(CPoint ptDevice, CVEDrawShape** ppTopShape) const
{
  if (ppTopShape)
    *ppTopShape = nullptr;
  if (!m_pModel)
    return nullptr;
  const CVEDrawShapeSet& set = m_pModel->GetShapeSet();
  auto hits = [&](CVEPortShape* pPort) {
    // The tolerance is added after conversion to device units, so it is the same number of pixels
    // at any zoom. The comparison below includes the right and bottom edges, which PtInRect would
    // not.
    CRect r = LPtoDP(pPort->GetSnapRect());
    r.InflateRect(kPortHitTolerance, kPortHitTolerance);
    return r.left <= ptDevice.x && ptDevice.x <= r.right && r.top <= ptDevice.y && ptDevice.y <= r.bottom;
  };
  for (int i = set.GetCount() - 1; i >= 0; --i) {
    CVEDrawShape* p = set.GetAt(i);
    if (!p->IsVisible())
      continue;
    CVEPortShape* pFound = nullptr;
    if (auto* pFree = DYNAMIC_DOWNCAST(CVEPortShape, p)) {
      if (hits(pFree))
        pFound = pFree;
    } else {
      ForEachPort(p, [&](CVEPortShape* pPort) {
        if (!hits(pPort))
          return false;
        pFound = pPort;
        return true;
      });
    }
    if (pFound) {
      if (ppTopShape)
        *ppTopShape = p;
      return pFound;
    }
  }
  return nullptr;
}

void CVEPCanvasCore::GetShapeHandles(CVEDrawShape* pShape, CVEPHandleList& list) const
{
  // DrawSelection reuses one list for all selected shapes, so the previous shape's handles must go
  // first.
  list.Clear();
  pShape->GetNormalSpotLocation(list);
  pShape->GetPlusSpotLocation(list);
}

// Stacks the extra handles in a column to the right of the single selected shape, starting level
// with its top. Sizes and gaps are in pixels, so they do not scale with the zoom. With any other
// selection the old rectangles are left as they were.
void CVEPCanvasCore::LayoutAdditionalHandles()
{
  CVEDrawShape* p = GetCurrentSelectedShape();
  if (!p || m_selection.GetCount() != 1)
    return;
  const CRect snap = LPtoDP(p->GetSnapRect());
  int y = snap.top;
  for (auto& item : m_addi) {
    item->m_rcDevice = CRect(snap.right + kAddiGap, y, snap.right + kAddiGap + kAddiSize, y + kAddiSize);
    y += kAddiSize + kAddiGap;
  }
}

void CVEPCanvasCore::DrawSelection(CDC* pDC, const CRect& rcClipDevice)
{
  if (m_selection.IsEmpty())
    return;
  const int saved = pDC->SaveDC();
  SetDeviceMapping(pDC);
  CVEPHandleList handles;
  for (CVEDrawShape* p : m_selection) {
    if (!Touches(GetShapeDeviceRect(p), rcClipDevice))
      continue;
    GetShapeHandles(p, handles);
    const COLORREF fill = p->IsLocked() ? RGB(160, 160, 160) : RGB(255, 255, 255);
    for (int i = 0; i < handles.GetCount(); ++i) {
      const VEPHandleItem& h = handles.GetAt(i);
      CRect sq = HandleSquare(LPtoDP(h.pt));
      // A black square with a smaller one on top leaves an outline one pixel wide. Grey inside
      // marks a locked shape, yellow a plus handle.
      pDC->FillSolidRect(sq, RGB(0, 0, 0));
      sq.DeflateRect(1, 1);
      pDC->FillSolidRect(sq, h.nKind == VEP_HANDLE_PLUS ? RGB(255, 255, 0) : fill);
    }
  }
  if (m_selection.GetCount() > 1 && m_groupFrame.GetSize() == 8) {
    CPen pen(PS_DOT, 0, RGB(0, 0, 255));
    pDC->SelectObject(&pen);
    CPoint ring[9];
    for (int i = 0; i < 8; ++i)
      ring[i] = LPtoDP(m_groupFrame[i]);
    // Polyline does not close the figure, so the first of the eight points is repeated as the
    // ninth.
    ring[8] = ring[0];
    pDC->Polyline(ring, 9);
  }
  if (m_selection.GetCount() == 1) {
    // Laid out afresh on each paint, so the handles follow the shape as it moves or the view
    // changes.
    LayoutAdditionalHandles();
    CVEPVisualProxy* proxy = CVEPVisualProxy::GetInstance();
    for (auto& item : m_addi) {
      int type = static_cast<int>(item->GetHandleType());
      if (proxy)
        proxy->DoDrawAddiWithType(pDC, item->m_rcDevice, type);
      else
        pDC->Draw3dRect(item->m_rcDevice, RGB(255, 255, 255), RGB(64, 64, 64));
    }
  }
  pDC->RestoreDC(saved);
}

void CVEPCanvasCore::DrawRulers(CDC* pDC)
{
  const int saved = pDC->SaveDC();
  SetDeviceMapping(pDC);
  const CSize client = m_map.GetClientSize();
  const int t = m_rulers.nThickness;
  pDC->FillSolidRect(CRect(0, 0, client.cx, t), kRulerColor);
  pDC->FillSolidRect(CRect(0, 0, t, client.cy), kRulerColor);
  CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
  pDC->SelectObject(&pen);
  pDC->MoveTo(t, t - 1);
  pDC->LineTo(client.cx, t - 1);
  pDC->MoveTo(t - 1, t);
  pDC->LineTo(t - 1, client.cy);
  pDC->SelectObject(&gfxData.m_fontGlobal);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(RGB(0, 0, 0));
  for (const VEPRulerState::Tick& tick : m_rulers.GetTicks(m_map, TRUE)) {
    // For a thickness of 20, major ticks are 10 pixels long and minor ones 4. They end at the
    // ruler's inner edge, and only major ones carry a label. Tick positions are in device units.
    const int len = tick.bMajor ? t / 2 : t / 5;
    pDC->MoveTo(tick.nPos, t - 1 - len);
    pDC->LineTo(tick.nPos, t - 1);
    if (tick.bMajor) {
      CString label;
      label.Format("%d", tick.nValue);
      pDC->TextOut(tick.nPos + 2, 1, label);
    }
  }
  for (const VEPRulerState::Tick& tick : m_rulers.GetTicks(m_map, FALSE)) {
    const int len = tick.bMajor ? t / 2 : t / 5;
    pDC->MoveTo(t - 1 - len, tick.nPos);
    pDC->LineTo(t - 1, tick.nPos);
    if (tick.bMajor) {
      CString label;
      label.Format("%d", tick.nValue);
      pDC->TextOut(1, tick.nPos + 1, label);
    }
  }
  pDC->RestoreDC(saved);
}

// Draws the page alone, without desk, shadow, ports, handles or rulers, and without the current
// zoom or scroll.
void CVEPCanvasCore::DrawPage(CDC* pDC)
{
  if (!pDC)
    return;
  const int saved = pDC->SaveDC();
  SetDeviceMapping(pDC);
  const CRect page = GetPageRect();
  DrawPaper(pDC, page, FALSE);
  // A mapping of its own, with client and page of equal size, keeps the grid independent of the
  // view held in m_map.
  CVEPCanvasMapping flat;
  flat.SetPageSize(page.Size());
  flat.SetClientSize(page.Size());
  DrawGrid(pDC, CRect(CPoint(0, 0), page.Size()), flat);
  SetDeviceMapping(pDC);
  DrawShapes(pDC, page, FALSE);
  pDC->RestoreDC(saved);
}

// Writes one pixel per logical unit, so a page of 800 by 600 gives a bitmap of that size at any
// zoom. An empty page, an empty path, a bitmap that cannot be created or a failed save gives
// FALSE.
BOOL CVEPCanvasCore::ExportAsBmpfile(const CString& strPath)
{
  const CSize page = m_map.GetPageSize();
  if (page.cx <= 0 || page.cy <= 0 || strPath.IsEmpty())
    return FALSE;
  CImageDC dc;
  if (!dc.Create(page.cx, page.cy, m_crPaper == kVENoColor ? RGB(255, 255, 255) : m_crPaper))
    return FALSE;
  DrawPage(&dc);
  return dc.SaveBmp(strPath);
}
