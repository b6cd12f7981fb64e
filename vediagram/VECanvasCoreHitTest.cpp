// VECanvasCoreHitTest.cpp: which shape, handle or ruler a canvas point meets.

#include "vediagram/VECanvasCore.h"

#include "vediagram/VECanvasCoreInternal.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"

using namespace vecanvascore;

// ======================================================================== hit testing

VEPHitInfo CVEPCanvasCore::HitTest(CPoint ptDevice) const
{
  // The tests run from ruler to shape body and the first match returns, so a handle lying over a
  // shape is reported as the handle. When nothing matches, hit goes back as constructed.
  VEPHitInfo hit;
  if (const int ruler = HitTestRuler(ptDevice)) {
    hit.nKind = VEPHitInfo::ruler;
    hit.nHandleKind = ruler;
    return hit;
  }
  if (IsDesignMode()) {
    // Additional handles answer only while exactly one shape is selected, the same count at which
    // AddToSelection creates them.
    if (m_selection.GetCount() == 1) {
      for (const auto& item : m_addi)
        if (item->m_rcDevice.PtInRect(ptDevice)) {
          hit.nKind = VEPHitInfo::additional;
          hit.pShape = GetCurrentSelectedShape();
          hit.pAddi = item.get();
          return hit;
        }
    }
    CVEPHandleList handles;
    // Goes from the end of the selection, so where handles of two selected shapes overlap, the
    // later entry wins.
    for (int s = m_selection.GetCount() - 1; s >= 0; --s) {
      CVEDrawShape* p = m_selection.GetAt(s);
      GetShapeHandles(p, handles);
      for (int i = 0; i < handles.GetCount(); ++i) {
        CRect sq = HandleSquare(LPtoDP(handles.GetAt(i).pt));
        // HandleSquare covers x-3 to x+3; the extra pixel on each side makes x-4 to x+4 count, so
        // a near miss still grabs the handle.
        sq.InflateRect(1, 1);
        if (sq.PtInRect(ptDevice)) {
          hit.nKind = VEPHitInfo::handle;
          hit.pShape = p;
          hit.nHandleKind = handles.GetAt(i).nKind;
          return hit;
        }
      }
    }
  }
  CVEDrawShape* pTop = nullptr;
  if (CVEPortShape* pPort = HitTestPort(ptDevice, &pTop)) {
    hit.nKind = VEPHitInfo::port;
    hit.pShape = pTop;
    hit.pPort = pPort;
    return hit;
  }
  if (CVEDrawShape* p = ShapeAtPoint(DPtoLP(ptDevice))) {
    hit.nKind = VEPHitInfo::shape;
    hit.pShape = p;
  }
  return hit;
}

// Scans from the end of the set, so of overlapping shapes the later one wins. No reference is
// added for the caller: one that keeps the pointer, as OnLButtonDown does, must call AddRef.
CVEDrawShape* CVEPCanvasCore::ShapeAtPoint(CPoint ptLogical) const
{
  if (!m_pModel)
    return nullptr;
  const CVEDrawShapeSet& set = m_pModel->GetShapeSet();
  for (int i = set.GetCount() - 1; i >= 0; --i) {
    CVEDrawShape* p = set.GetAt(i);
    if (!p->IsVisible())
      continue;
    CRect b = p->GetBoundRect();
    // A quick reject with 3 units of slack before the shape's own test. A horizontal line at y=50
    // has a bound of no height, and this widens it to 47..53.
    b.InflateRect(3, 3);
    if (!Touches(b, CRect(ptLogical, ptLogical)))
      continue;
    if (p->HitTest(ptLogical))
      return p;
  }
  return nullptr;
}

// Takes only shapes whose snap rectangle lies wholly inside, edges included; a partial overlap
// does not count. Matches are appended, so what the list already holds stays.
void CVEPCanvasCore::ShapesInRect(const CRect& rcLogical, CVECompList& list) const
{
  if (!m_pModel)
    return;
  CRect r(rcLogical);
  // A rectangle dragged up or to the left arrives with its sides swapped, and no shape could pass
  // the comparisons below.
  r.NormalizeRect();
  for (CVEDrawShape* p : m_pModel->GetShapeSet()) {
    if (!p->IsVisible())
      continue;
    const CRect s = p->GetSnapRect();
    if (s.left >= r.left && s.top >= r.top && s.right <= r.right && s.bottom <= r.bottom)
      list.AddTail(p);
  }
}
