// VESelectTool.cpp: selecting, moving and resizing.

#include "vediagram/VESelectTool.h"

#include "vediagram/VECanvasCore.h"
#include "vediagram/VEDrawShape.h"

#include "platform/DC.h"

#include <cstdlib>

// Turns presses, moves and releases on the canvas into selecting, moving, resizing and rubber-band
// selection. OnPress hit-tests the point and sets m_mode, OnMove turns a press into a move once it
// has gone far enough, and Finish applies the result on release. Until then the shapes keep their
// geometry: the tracking methods compute the outlines from m_ptDown, m_ptNow and m_rcStart,
// through the same MoveOffset and ResizedRect that Finish uses, so outline and result agree.
// m_pShape holds a counted reference, which Finish, Cancel and the destructor give back.
CVEPSelectTool::~CVEPSelectTool() { ReleaseShape(); }

void CVEPSelectTool::ReleaseShape()
{
  // Clearing the pointer makes a second call harmless, as when the destructor follows Finish.
  if (m_pShape) {
    m_pShape->Release();
    m_pShape = nullptr;
  }
}

void CVEPSelectTool::OnPress(UINT nFlags, CPoint ptDevice)
{
  // Both points start equal, so tracking begins from a zero drag and not from the previous
  // gesture's end.
  m_ptDown = m_ptNow = ptDevice;
  VEPHitInfo hit = m_canvas.HitTest(ptDevice);
  // A port is part of its shape for selecting and moving.
  if (hit.nKind == VEPHitInfo::port)
    hit.nKind = VEPHitInfo::shape;
  const BOOL bShift = (nFlags & MK_SHIFT) != 0;
  // A select-protected shape is clicked through, as if it were not there.
  if (hit.nKind == VEPHitInfo::shape && hit.pShape->IsSelectProtect())
    hit = VEPHitInfo();
  switch (hit.nKind) {
  case VEPHitInfo::additional:
    // Stored before DoWhenClickAddi runs, so that the call finds the type of the handle just
    // clicked.
    m_canvas.m_nCurrentHandleType = hit.pAddi->GetHandleType();
    m_bRunning = FALSE;
    m_canvas.DoWhenClickAddi();
    return;
  case VEPHitInfo::handle:
    // The range test relies on the handle kinds from top-left to left being consecutive. Other
    // handles, and those of a locked shape, fall through to modePressed with m_pShape unset, so a
    // release there does not narrow the selection.
    if (hit.nHandleKind >= VEP_HANDLE_TOPLEFT && hit.nHandleKind <= VEP_HANDLE_LEFT && !hit.pShape->IsLocked()) {
      m_mode = modeResizing;
      m_pShape = hit.pShape;
      m_pShape->AddRef();
      m_nHandle = hit.nHandleKind;
      // Resizing is computed from this starting rectangle on each move, so rounding does not build
      // up during the drag.
      m_rcStart = m_pShape->GetSnapRect();
      return;
    }
    m_mode = modePressed;
    break;
  case VEPHitInfo::shape:
    if (bShift) {
      if (m_canvas.IsSelected(hit.pShape))
        m_canvas.RemoveFromSelection(hit.pShape);
      else
        m_canvas.AddToSelection(hit.pShape);
      m_canvas.CheckSelectionChange(0);
    } else if (!m_canvas.IsSelected(hit.pShape)) {
      m_canvas.SelectOnly(hit.pShape);
    }
    // Asked again because a shift-click may just have removed the shape; the mode is then modeNone
    // and the gesture ends below.
    m_mode = m_canvas.IsSelected(hit.pShape) ? modePressed : modeNone;
    // With Shift held the shape is not remembered, otherwise Finish would reduce the selection
    // just extended to this one shape.
    if (m_mode == modePressed && !bShift) {
      m_pShape = hit.pShape;
      m_pShape->AddRef();
    }
    break;
  case VEPHitInfo::ruler:
    m_bRunning = FALSE;
    return;
  case VEPHitInfo::none:
    // Shift keeps the selection, so a rubber band can add to it.
    if (!bShift && m_canvas.GetSelectionCount() > 0)
      m_canvas.ClearSelection();
    m_mode = m_canvas.m_nRubberBandSelect ? modeRubber : modeNone;
    break;
  case VEPHitInfo::port:  // became a shape hit above
    break;
  }
  if (m_mode == modeNone)
    m_bRunning = FALSE;
  if (m_mode == modePressed) {
    // The bounds of the selection: the move snaps their top-left corner to the grid.
    CRect r;
    for (CVEDrawShape* p : m_canvas.m_selection)
      r = CVEDrawHelper::GetMaxRectExt(r, p->GetSnapRect());
    m_rcStart = r;
  }
}

void CVEPSelectTool::OnMove(UINT /*nFlags*/, CPoint ptDevice)
{
  m_ptNow = ptDevice;
  // The threshold holds for each axis and must be exceeded: a drag of (3, 3) is still a click, (4,
  // 0) is not.
  const BOOL bFar = std::abs(ptDevice.x - m_ptDown.x) > kDragThreshold || std::abs(ptDevice.y - m_ptDown.y) > kDragThreshold;
  if (m_mode == modePressed && bFar) {
    // One locked shape holds back the whole selection. The mode then stays modePressed, and the
    // release counts as a click.
    BOOL bLocked = FALSE;
    for (CVEDrawShape* p : m_canvas.m_selection)
      bLocked = bLocked || p->IsLocked();
    if (!bLocked)
      m_mode = modeMoving;
  }
  if (m_mode == modeMoving || m_mode == modeResizing || m_mode == modeRubber)
    m_canvas.UpdateTracking();
}

void CVEPSelectTool::OnRelease(UINT /*nFlags*/, CPoint ptDevice)
{
  m_ptNow = ptDevice;
  Finish(ptDevice);
}

void CVEPSelectTool::OnDoubleClick(UINT /*nFlags*/, CPoint ptDevice)
{
  // Ends the gesture before the canvas is asked for the properties. Select protection is not
  // checked here, unlike in OnPress.
  m_bRunning = FALSE;
  const VEPHitInfo hit = m_canvas.HitTest(ptDevice);
  if (hit.nKind == VEPHitInfo::shape || hit.nKind == VEPHitInfo::port)
    m_canvas.DoShowEventPropDlg(hit.pShape);
}

void CVEPSelectTool::Cancel()
{
  // There is nothing to undo, since the canvas moves or resizes shapes only from Finish.
  m_mode = modeNone;
  m_bRunning = FALSE;
  ReleaseShape();
}

void CVEPSelectTool::Finish(CPoint ptDevice)
{
  // The mode is copied and cleared first, so a redraw during the canvas calls below finds no
  // tracking to draw. MoveOffset and ResizedRect do not read m_mode and still work.
  const Mode mode = m_mode;
  m_mode = modeNone;
  m_bRunning = FALSE;
  m_ptNow = ptDevice;
  switch (mode) {
  case modeMoving: {
    const CPoint off = MoveOffset(ptDevice);
    // The offset can be zero after a real drag, when the pointer came back or the grid pulled the
    // corner to its old place.
    if (off.x != 0 || off.y != 0)
      m_canvas.MoveSelection(off.x, off.y);
    break;
  }
  case modeResizing: {
    const CRect r = ResizedRect(ptDevice);
    if (!(r == m_rcStart) && m_pShape)
      m_canvas.ResizeShape(m_pShape, r);
    break;
  }
  case modeRubber: {
    // The band is compared with shapes in logical units, while the drag threshold below is
    // measured in device pixels. Normalizing allows for drags up or to the left.
    CRect band(m_canvas.DPtoLP(m_ptDown), m_canvas.DPtoLP(ptDevice));
    band.NormalizeRect();
    if (std::abs(ptDevice.x - m_ptDown.x) > kDragThreshold || std::abs(ptDevice.y - m_ptDown.y) > kDragThreshold) {
      CVECompList inside;
      m_canvas.ShapesInRect(band, inside);
      for (CVEDrawShape* p : inside)
        if (!p->IsSelectProtect())
          m_canvas.AddToSelection(p);
      m_canvas.CheckSelectionChange(0);
    }
    break;
  }
  case modePressed:
    // A plain click on one shape of a multiple selection makes it the only one.
    if (m_pShape && m_canvas.GetSelectionCount() > 1 && m_canvas.IsSelected(m_pShape)) {
      // This waits for the release because at the press it was still open whether a drag of the
      // whole selection would follow.
      m_canvas.SelectOnly(m_pShape);
    }
    break;
  default:
    break;
  }
  // Must come last, as the resize and click cases still use m_pShape.
  ReleaseShape();
}

CPoint CVEPSelectTool::MoveOffset(CPoint ptDevice) const
{
  const CPoint a = m_canvas.DPtoLP(m_ptDown), b = m_canvas.DPtoLP(ptDevice);
  CPoint off(b.x - a.x, b.y - a.y);
  if (m_canvas.IsSnapOn()) {
    // The selection's top-left corner lands on the grid.
    const CPoint corner(m_rcStart.left + off.x, m_rcStart.top + off.y);
    const CPoint snapped = m_canvas.SnapPoint(corner);
    // Adds only the corner's correction. With the left edge at 103 and a drag of 10 the corner is
    // at 113; if it snaps to 110, the offset becomes 7 and all selected shapes move by 7, keeping
    // their distances.
    off.Offset(snapped.x - corner.x, snapped.y - corner.y);
  }
  return off;
}

CRect CVEPSelectTool::ResizedRect(CPoint ptDevice) const
{
  const CPoint p = SnappedPoint(ptDevice);
  CRect r = m_rcStart;
  switch (m_nHandle) {
  case VEP_HANDLE_TOPLEFT: r.left = p.x, r.top = p.y; break;
  case VEP_HANDLE_TOP: r.top = p.y; break;
  case VEP_HANDLE_TOPRIGHT: r.right = p.x, r.top = p.y; break;
  case VEP_HANDLE_RIGHT: r.right = p.x; break;
  case VEP_HANDLE_BOTTOMRIGHT: r.right = p.x, r.bottom = p.y; break;
  case VEP_HANDLE_BOTTOM: r.bottom = p.y; break;
  case VEP_HANDLE_BOTTOMLEFT: r.left = p.x, r.bottom = p.y; break;
  case VEP_HANDLE_LEFT: r.left = p.x; break;
  default: break;
  }
  // An edge may be dragged past the opposite one: with left 10 and right 50, pulling the right
  // handle to 4 gives 4 to 10.
  r.NormalizeRect();
  return r;
}

std::vector<CPoint> CVEPSelectTool::TrackedPoints(CVEDrawShape* pShape) const
{
  std::vector<CPoint> pts;
  const CPoint* src = pShape->GetPoints();
  const int n = pShape->GetSpotCount();
  if (m_mode == modeMoving) {
    const CPoint off = MoveOffset(m_ptNow);
    for (int i = 0; i < n; ++i)
      pts.push_back(CPoint(src[i].x + off.x, src[i].y + off.y));
  } else if (m_mode == modeResizing) {
    const CRect to = ResizedRect(m_ptNow);
    const CRect& from = m_rcStart;
    auto map = [](LONG v, LONG f0, LONG f1, LONG t0, LONG t1) -> LONG {
      // A rectangle without width or height cannot be scaled, so the point is only shifted; this
      // also avoids dividing by zero.
      if (f1 == f0)
        return v - f0 + t0;
      // Scales linearly: from 100..200 to 100..300, 150 becomes 100 + 50 * 200 / 100 = 200.
      // Working in double keeps the product from overflowing, and the cast drops the fraction.
      return static_cast<LONG>(t0 + static_cast<double>(v - f0) * (t1 - t0) / (f1 - f0));
    };
    for (int i = 0; i < n; ++i)
      pts.push_back(CPoint(map(src[i].x, from.left, from.right, to.left, to.right),
                           map(src[i].y, from.top, from.bottom, to.top, to.bottom)));
  }
  return pts;
}

void CVEPSelectTool::DrawTracking(CDC* pDC)
{
  if (m_mode == modeRubber) {
    const int saved = PrepareTrackDC(pDC);
    CRect band(m_canvas.DPtoLP(m_ptDown), m_canvas.DPtoLP(m_ptNow));
    band.NormalizeRect();
    // The first corner is repeated because Polyline does not close the figure.
    const CPoint ring[5] = {band.TopLeft(), CPoint(band.right, band.top), band.BottomRight(),
                            CPoint(band.left, band.bottom), band.TopLeft()};
    pDC->Polyline(ring, 5);
    RestoreTrackDC(pDC, saved);
    return;
  }
  if (m_mode != modeMoving && m_mode != modeResizing)
    return;
  const int saved = PrepareTrackDC(pDC);
  auto draw = [&](CVEDrawShape* p) {
    const std::vector<CPoint> pts = TrackedPoints(p);
    // The shape borrows the tracked points just for this drawing call; they are cleared right
    // after, so later drawing does not use them.
    p->SetTrackPoints(pts);
    p->OnDrawTrackCustom(pDC);
    p->SetTrackPoints({});
  };
  if (m_mode == modeResizing && m_pShape)
    draw(m_pShape);
  else
    for (CVEDrawShape* p : m_canvas.m_selection)
      draw(p);
  RestoreTrackDC(pDC, saved);
}

CRect CVEPSelectTool::GetTrackingRect() const
{
  if (m_mode == modeRubber) {
    // Here the band stays in device units, whereas DrawTracking converts it to logical ones; the
    // inflation leaves room around the outline.
    CRect r(m_ptDown, m_ptNow);
    r.NormalizeRect();
    r.InflateRect(2, 2);
    return r;
  }
  CRect all;
  auto add = [&](CVEDrawShape* p) { all = CVEDrawHelper::GetMaxRectExt(all, DeviceBounds(TrackedPoints(p))); };
  if (m_mode == modeResizing && m_pShape)
    add(m_pShape);
  else if (m_mode == modeMoving)
    for (CVEDrawShape* p : m_canvas.m_selection)
      add(p);
  return all;
}

int CVEPSelectTool::GetCursor() const
{
  switch (m_mode) {
  case modeMoving: return VEP_CURSOR_MOVE;
  case modeResizing:
    switch (m_nHandle) {
    case VEP_HANDLE_TOPLEFT:
    case VEP_HANDLE_BOTTOMRIGHT: return VEP_CURSOR_SIZE_NWSE;
    case VEP_HANDLE_TOPRIGHT:
    case VEP_HANDLE_BOTTOMLEFT: return VEP_CURSOR_SIZE_NESW;
    case VEP_HANDLE_LEFT:
    case VEP_HANDLE_RIGHT: return VEP_CURSOR_SIZE_WE;
    // Takes the top and bottom handles.
    default: return VEP_CURSOR_SIZE_NS;
    }
  default: return VEP_CURSOR_ARROW;
  }
}
