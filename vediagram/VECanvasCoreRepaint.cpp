// VECanvasCoreRepaint.cpp: what the canvas repaints: damaged rectangles, shape bounds on screen,
// update locking.

#include "vediagram/VECanvasCore.h"

#include "vediagram/VECanvasCoreInternal.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"

namespace {

// Bounds the list that InvalidateDeviceRect scans on each call; when it is full, the entries are
// merged into one.
constexpr int kMaxDirtyRects = 64;

} // namespace

using namespace vecanvascore;

// ======================================================================== repaint

void CVEPCanvasCore::Damage(const CRect& rcDevice)
{
  // The callback is optional; without it the canvas only collects its own dirty list.
  if (m_damage && !rcDevice.IsRectEmpty())
    m_damage(rcDevice);
}

void CVEPCanvasCore::InvalidateAll()
{
  const CSize client = m_map.GetClientSize();
  const CRect all(0, 0, client.cx, client.cy);
  // The whole client area covers every older entry, so it replaces them. Until the list is
  // emptied, later calls to InvalidateDeviceRect find their rectangle contained and return at
  // once.
  m_dirty.clear();
  if (!all.IsRectEmpty())
    m_dirty.push_back(all);
  Damage(all);
}

void CVEPCanvasCore::InvalidateDeviceRect(const CRect& rcDevice)
{
  const CSize client = m_map.GetClientSize();
  CRect r;
  const CRect all(0, 0, client.cx, client.cy);
  // Clips to the client area; empty and off-screen rectangles stop here and never reach the list.
  if (!r.IntersectRect(&rcDevice, &all))
    return;
  // Skips what an entry already covers. The check goes one way only: a new rectangle larger than
  // an old entry is added beside it.
  for (const CRect& d : m_dirty)
    if (d.left <= r.left && d.top <= r.top && d.right >= r.right && d.bottom >= r.bottom)
      return;
  // With 64 entries waiting, the next one collapses them all into a single bounding rectangle.
  // Only r is reported below, because the others were reported when they were added.
  if (static_cast<int>(m_dirty.size()) >= kMaxDirtyRects) {
    CRect u = r;
    for (const CRect& d : m_dirty)
      u.UnionRect(&u, &d);
    m_dirty.assign(1, u);
  } else {
    m_dirty.push_back(r);
  }
  Damage(r);
}

CRect CVEPCanvasCore::GetShapeDeviceRect(CVEDrawShape* pShape) const
{
  return pShape ? GetShapeDeviceRect(pShape, pShape->GetBoundRect()) : CRect();
}

// Covers what is drawn for the shape, handles included if it is selected. The result depends on
// the current selection, so callers must ask for it before they deselect a shape and after they
// select one.
CRect CVEPCanvasCore::GetShapeDeviceRect(CVEDrawShape* pShape, const CRect& rcBound) const
{
  if (!pShape)
    return CRect();
  CRect r = LPtoDP(rcBound);
  r.InflateRect(2, 2);
  if (IsSelected(pShape)) {
    CVEPHandleList handles;
    GetShapeHandles(pShape, handles);
    for (int i = 0; i < handles.GetCount(); ++i) {
      CRect h = HandleSquare(LPtoDP(handles.GetAt(i).pt));
      h.InflateRect(1, 1);
      r.UnionRect(&r, &h);
    }
    if (pShape == GetCurrentSelectedShape() && !m_addi.empty()) {
      // Additional handles stand in a column right of the shape's top-right corner.
      const CRect snap = LPtoDP(pShape->GetSnapRect());
      const int n = static_cast<int>(m_addi.size());
      // With snap.right 200, snap.top 50 and two handles, the column spans x 204 to 221 and y 50
      // to 91.
      const CRect col(snap.right + kAddiGap, snap.top, snap.right + kAddiGap + kAddiSize + 1,
                      snap.top + n * (kAddiSize + kAddiGap) + 1);
      r.UnionRect(&r, &col);
    }
  }
  return r;
}

void CVEPCanvasCore::LockUpdate(BOOL bLock)
{
  // Locks nest: only the unlock that brings the count back to 0 repaints, and a surplus unlock is
  // ignored. Dirty rectangles go on collecting meanwhile.
  if (bLock) {
    ++m_nLock;
    return;
  }
  if (m_nLock > 0 && --m_nLock == 0)
    RepaintDirty();
}

void CVEPCanvasCore::RepaintShapes(const CVECompList& list, CPoint ptOffset, BOOL bVisibleOnly)
{
  const CSize client = m_map.GetClientSize();
  const CRect all(0, 0, client.cx, client.cy);
  for (CVEDrawShape* p : list) {
    if (!p)
      continue;
    const CRect bound = p->GetBoundRect();
    const CRect now = GetShapeDeviceRect(p, bound);
    if (bVisibleOnly && (!p->IsVisible() || !Touches(now, all)))
      continue;
    // The rectangle stored for the shape is repainted too when it differs from the present one, or
    // a moved shape would leave its old image behind.
    auto it = m_drawnRects.find(p);
    if (it != m_drawnRects.end() && !(it->second == now))
      InvalidateDeviceRect(it->second);
    InvalidateDeviceRect(now);
    if (ptOffset.x != 0 || ptOffset.y != 0) {
      CRect before = bound;
      // The offset leads from the present position back to the earlier one: a bound at left 100
      // with an offset of -20 also repaints the area at 80. The margin of 9 pixels leaves room for
      // handles there.
      before.OffsetRect(ptOffset);
      CRect d = LPtoDP(before);
      d.InflateRect(2 + kHandleSize, 2 + kHandleSize);
      InvalidateDeviceRect(d);
    }
  }
  if (!IsUpdateLocked())
    RepaintDirty();
}

void CVEPCanvasCore::UpdateShapes(const CVECompList& list, CPoint ptOffset) { RepaintShapes(list, ptOffset, FALSE); }

void CVEPCanvasCore::UpdateVisibleShapes(const CVECompList& list, CPoint ptOffset) { RepaintShapes(list, ptOffset, TRUE); }

void CVEPCanvasCore::VEPInvalidate(int bUpdateModel, int bRulers, int bNow)
{
  if (bUpdateModel && m_pModel) {
    m_map.SetPageSize(m_pModel->GetCanvasSize());
    ReadPageProperties();
    UpdateOrigin();
  }
  InvalidateAll();
  if (bRulers)
    DoUpdateRuler();
  // Under a lock the repaint waits for the last LockUpdate(FALSE).
  if (bNow && !IsUpdateLocked())
    RepaintDirty();
}

void CVEPCanvasCore::InvalidateRectExtend(const CRect& rcLogical)
{
  CRect r(rcLogical);
  r.NormalizeRect();
  CRect d = LPtoDP(r);
  // Handles centred on the edge reach beyond the rectangle, so it grows by 9 device pixels,
  // whatever the zoom.
  d.InflateRect(kHandleSize + 2, kHandleSize + 2);
  InvalidateDeviceRect(d);
}

// Marks both the stored and the present rectangle but does not repaint, unlike RepaintShapes.
void CVEPCanvasCore::InvalidateShape(CVEDrawShape* pShape)
{
  if (!pShape)
    return;
  auto it = m_drawnRects.find(pShape);
  if (it != m_drawnRects.end())
    InvalidateDeviceRect(it->second);
  InvalidateDeviceRect(GetShapeDeviceRect(pShape));
}

void CVEPCanvasCore::UpdateTracking()
{
  if (!m_pTool)
    return;
  // A tool that has stopped counts as an empty rectangle: only the old feedback is erased and
  // m_rcTracking ends up empty.
  const CRect now = m_pTool->IsRunning() ? m_pTool->GetTrackingRect() : CRect();
  InvalidateDeviceRect(m_rcTracking);
  InvalidateDeviceRect(now);
  m_rcTracking = now;
}
