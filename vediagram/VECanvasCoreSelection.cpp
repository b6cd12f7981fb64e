// VECanvasCoreSelection.cpp: the canvas's selection, its additional handles and the hooks that
// views override.

#include "vediagram/VECanvasCore.h"

#include "vediagram/VECompositeShape.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"

#include <algorithm>
#include <utility>

// ======================================================================== selection

void CVEPCanvasCore::AfterSelectionChange()
{
  // The group frame of a multiple selection.
  const CRect oldFrame = m_groupFrame.GetSize() == 8 ? CRect(m_groupFrame[0], m_groupFrame[4]) : CRect();
  // Two or more shapes get a frame of eight points, clockwise from the top-left, so points 0 and 4
  // are opposite corners. The code above and below rebuilds the rectangle from these two; keep the
  // order. Bounds from (100,50) to (300,150) give a centre of (200,100).
  if (m_selection.GetCount() > 1) {
    CRect r;
    for (CVEDrawShape* p : m_selection)
      r = CVEDrawHelper::GetMaxRectExt(r, p->GetSnapRect());
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    m_ptGroupHandle = CPoint(cx, r.top - GetOutLength());
    m_groupFrame.SetSize(8);
    m_groupFrame[0] = CPoint(r.left, r.top);
    m_groupFrame[1] = CPoint(cx, r.top);
    m_groupFrame[2] = CPoint(r.right, r.top);
    m_groupFrame[3] = CPoint(r.right, cy);
    m_groupFrame[4] = CPoint(r.right, r.bottom);
    m_groupFrame[5] = CPoint(cx, r.bottom);
    m_groupFrame[6] = CPoint(r.left, r.bottom);
    m_groupFrame[7] = CPoint(r.left, cy);
  } else {
    // (-1,-1) with an empty array stands for no group frame.
    m_ptGroupHandle = CPoint(-1, -1);
    m_groupFrame.RemoveAll();
  }
  // The old and the new frame are both repainted, since either may reach beyond the shapes whose
  // selection changed.
  if (!oldFrame.IsRectNull())
    InvalidateRectExtend(oldFrame);
  if (m_groupFrame.GetSize() == 8)
    InvalidateRectExtend(CRect(m_groupFrame[0], m_groupFrame[4]));
}

void CVEPCanvasCore::AddToSelection(CVEDrawShape* pShape)
{
  if (!pShape || IsSelected(pShape))
    return;
  // Measured before the handles are cleared, because GetShapeDeviceRect adds their column only
  // while m_addi has entries.
  if (CVEDrawShape* pOld = GetCurrentSelectedShape())
    InvalidateDeviceRect(GetShapeDeviceRect(pOld));  // its additional handles go
  ClearAllAdditionalHandle();
  m_selection.AddTail(pShape);
  pShape->SetSelectedMode(TRUE);
  AfterSelectionChange();
  // Additional handles belong to a single selection. Each addition clears them above, and they
  // come back only for the first shape, outside point editing.
  if (m_selection.GetCount() == 1 && !(m_nCurrentDrawAction == VEP_ACTION_EDIT_POINTS))
    DoGenInitItems(pShape);
  InvalidateDeviceRect(GetShapeDeviceRect(pShape));
}

void CVEPCanvasCore::RemoveFromSelection(CVEDrawShape* pShape)
{
  const int i = m_selection.Find(pShape);
  if (i < 0)
    return;
  // Measured while the shape is still selected, so that the area of its handles is repainted.
  InvalidateDeviceRect(GetShapeDeviceRect(pShape));
  // Keeps the shape valid for the calls that follow its removal from the list.
  pShape->AddRef();
  ClearAllAdditionalHandle();
  m_selection.RemoveAt(i);
  pShape->SetSelectedMode(FALSE);
  AfterSelectionChange();
  // When the selection shrinks to one shape, that shape gets the additional handles.
  if (m_selection.GetCount() == 1)
    DoGenInitItems(m_selection.GetHead());
  pShape->Release();
}

void CVEPCanvasCore::RemoveAllFromSelection(int bKeepPrevious, int bRepaint, int bNotify)
{
  // Saved before the list is emptied; without this flag m_prevSelection keeps its earlier content.
  if (bKeepPrevious)
    m_prevSelection = m_selection;
  if (bRepaint)
    for (CVEDrawShape* p : m_selection)
      InvalidateDeviceRect(GetShapeDeviceRect(p));
  ClearAllAdditionalHandle();
  CVECompList old;
  // The selection is already empty when the shapes learn that they are deselected, while old still
  // lists them for the loop.
  std::swap(old, m_selection);
  for (CVEDrawShape* p : old)
    p->SetSelectedMode(FALSE);
  AfterSelectionChange();
  // Callers that select something next pass 0 and call CheckSelectionChange themselves at the end,
  // so views hear of one change and not of an empty state in between.
  if (bNotify)
    CheckSelectionChange(0);
}

// A null shape just clears the selection, since AddToSelection ignores it. Selecting the shape
// that was already the only one sends no notice.
void CVEPCanvasCore::SelectOnly(CVEDrawShape* pShape)
{
  RemoveAllFromSelection(0, 1, 0);
  AddToSelection(pShape);
  CheckSelectionChange(0);
}

void CVEPCanvasCore::ClearSelection() { RemoveAllFromSelection(0, 1, 1); }

void CVEPCanvasCore::SelectAll()
{
  RemoveAllFromSelection(1, 1, 0);
  // Shapes are added to the list directly, not through AddToSelection, so the group frame is
  // worked out once and not for each shape.
  for (int i = 0; i < GetShapeCount(); ++i) {
    CVEDrawShape* p = GetShapeAt(i);
    if (!p->IsVisible() || p->IsSelectProtect())
      continue;
    m_selection.AddTail(p);
    p->SetSelectedMode(TRUE);
    InvalidateDeviceRect(GetShapeDeviceRect(p));
  }
  AfterSelectionChange();
  if (m_selection.GetCount() == 1)
    DoGenInitItems(m_selection.GetHead());
  CheckSelectionChange(0);
}

// Puts the selection into model order: shapes at model positions 7, 2 and 5 end up as 2, 5, 7.
// Fewer than two shapes need no sorting.
void CVEPCanvasCore::DoCorrectTabOrder()
{
  if (!m_pModel || m_selection.GetCount() < 2)
    return;
  std::vector<std::pair<int, CVEDrawShape*>> order;
  for (CVEDrawShape* p : m_selection)
    order.emplace_back(m_pModel->GetShapeIndex(p), p);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  CVECompList sorted;
  for (const auto& e : order)
    sorted.AddTail(e.second);
  m_selection = sorted;
}

void CVEPCanvasCore::ResetToSelectMode()
{
  // Has to be checked before the action is cleared below.
  if (m_nCurrentDrawAction == VEP_ACTION_DRAW_LINK && !(m_pModel && m_pModel->IsPortShow()))
    InvalidateAll();  // the ports the link tool showed go
  DropTool();
  m_nCurrentDrawAction = VEP_ACTION_NONE;
  m_nCurrentDrawShapeType = 0;
  m_bDrawFlag = 0;
  m_nDrawType = VEP_DRAWTYPE_NONE;
  m_nCustomShapeID = 0;
  m_nDrawCursor = VEP_CURSOR_ARROW;
  m_nCursor = VEP_CURSOR_ARROW;
}

void CVEPCanvasCore::CheckSelectionChange(int /*nReserved*/)
{
  // Compares shapes and their order with the last state reported, so a reordered selection counts
  // as changed too. The pointers are only compared here, not followed.
  std::vector<const CVEDrawShape*> now(m_selection.begin(), m_selection.end());
  if (now == m_lastSeenSelection)
    return;
  // Stored before the hook runs, so that a nested call from OnSelectionChanged sees no change and
  // stops.
  m_lastSeenSelection = std::move(now);
  OnSelectionChanged();
}

// ---- additional handles and hooks ----------------------------------------------------------

void CVEPCanvasCore::ClearAllAdditionalHandle()
{
  for (const auto& item : m_addi)
    InvalidateDeviceRect(item->m_rcDevice);
  m_addi.clear();
}

// Takes ownership of the item, which ClearAllAdditionalHandle destroys; the caller must not delete
// it. Null is ignored.
void CVEPCanvasCore::AddNewAdditionalHandle(CVEPSelectHandleItem* pItem)
{
  if (!pItem)
    return;
  m_addi.emplace_back(pItem);
  LayoutAdditionalHandles();
  InvalidateDeviceRect(m_addi.back()->m_rcDevice);
}

CVEPSelectHandleItem* CVEPCanvasCore::GetAdditionalHandle(int i) const
{
  return i >= 0 && i < static_cast<int>(m_addi.size()) ? m_addi[static_cast<size_t>(i)].get() : nullptr;
}

void CVEPCanvasCore::DoGenInitItems(CVEDrawShape* pShape)
{
  if (pShape)
    AddNewAdditionalHandle(new CVEPSelectHandleItem(VEP_ADDI_KEY_SETTING));
}

void CVEPCanvasCore::DoWhenClickAddi() {}

void CVEPCanvasCore::DoShowEventPropDlg(CVEDrawShape* /*pShape*/) {}

void CVEPCanvasCore::DoEventAtAllGeometryUp(CVEDrawShape* /*pShape*/, const int& /*nCode*/, const CString& /*strText*/) {}

// Fires the same hook as a click in run mode, and only for a shape that carries an event.
void CVEPCanvasCore::DoButtonClickEvent(CVEDrawShape* pShape, const int& /*nValue*/)
{
  if (pShape && pShape->GetEventType() != 0)
    DoEventAtAllGeometryUp(pShape, pShape->GetEventType(), pShape->GetEventString());
}

void CVEPCanvasCore::DoInitCompositeShape(CVECompositeShape* pShape, int /*nReserved*/)
{
  if (pShape)
    pShape->UpdateComp();
}

VEPMENU CVEPCanvasCore::CreateContextMenu() { return nullptr; }

void CVEPCanvasCore::KeepContextMenu(std::shared_ptr<void> menu)
{
  // The old menu is let go before the new one is stored.
  m_keptMenu.reset();
  m_keptMenu = std::move(menu);
}
