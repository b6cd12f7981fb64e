// VECanvasCoreCommands.cpp: the canvas's commands and the edits they make through the model.

#include "vediagram/VECanvasCore.h"

#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"

#include <algorithm>

// ======================================================================== commands and edits

int CVEPCanvasCore::GetShapeCount() const { return m_pModel ? m_pModel->GetCompsCount() : 0; }

CVEDrawShape* CVEPCanvasCore::GetShapeAt(int i) const { return m_pModel ? m_pModel->GetShapeAt(i) : nullptr; }

// Takes over pAction whatever the outcome. With no model, or when Do refuses, the action is
// deleted here, so callers must neither delete it nor use it afterwards, and Do must leave a
// refused action undeleted.
BOOL CVEPCanvasCore::DoAction(CVEAction* pAction)
{
  if (!pAction)
    return FALSE;
  if (!m_pModel || !m_pModel->Do(pAction, TRUE)) {
    delete pAction;
    return FALSE;
  }
  return TRUE;
}

// Moves the unlocked part of the selection as one block, in logical units. Locked shapes stay put
// and do not count towards the bounds. FALSE means that nothing moved, be it for a zero offset, no
// movable shape or no room left.
BOOL CVEPCanvasCore::MoveSelection(int dx, int dy)
{
  if (!m_pModel || (dx == 0 && dy == 0))
    return FALSE;
  CVECompList list;
  CRect all;
  for (CVEDrawShape* p : m_selection)
    if (!p->IsLocked()) {
      list.AddTail(p);
      all = CVEDrawHelper::GetMaxRectExt(all, p->GetSnapRect());
    }
  if (list.IsEmpty())
    return FALSE;
  if (m_pModel->m_bKeepInsideCanvas) {
    // The moved shapes' bounds stay inside the canvas rectangle.
    const CRect canvas = m_pModel->m_rcCanvas;
    // The offset is limited for the whole block, so the shapes keep their distances. With a canvas
    // of 0 to 1000 and shapes spanning 900 to 980, dx may run from -900 to 20, so a request for 50
    // becomes 20. The width test is needed because std::clamp is undefined when its low bound
    // exceeds its high one, as happens for a block wider than the canvas; that axis then moves
    // unlimited.
    if (all.Width() <= canvas.Width())
      dx = std::clamp<int>(dx, canvas.left - all.left, canvas.right - all.right);
    if (all.Height() <= canvas.Height())
      dy = std::clamp<int>(dy, canvas.top - all.top, canvas.bottom - all.bottom);
    if (dx == 0 && dy == 0)
      return FALSE;
  }
  return DoAction(new CVEMoveCompsAction(m_pModel, list, CSize(dx, dy)));
}

BOOL CVEPCanvasCore::ResizeShape(CVEDrawShape* pShape, const CRect& rcLogical)
{
  if (!m_pModel || !pShape || pShape->IsLocked())
    return FALSE;
  CRect r(rcLogical);
  // A rectangle dragged past its opposite edge arrives reversed; left 50 and right 10 become left
  // 10 and right 50. This has to come before the comparison, or a reversed copy of the current
  // rectangle would count as a change.
  r.NormalizeRect();
  if (r == pShape->GetSnapRect())
    return FALSE;
  return DoAction(new CVEResizeCompsAction(m_pModel, pShape, r));
}

// Locked shapes survive and stay in the selection as far as this method goes. If they are all that
// is selected, no action is made and the result is FALSE.
BOOL CVEPCanvasCore::DeleteSelection()
{
  if (!m_pModel)
    return FALSE;
  CVECompList list;
  for (CVEDrawShape* p : m_selection)
    if (!p->IsLocked())
      list.AddTail(p);
  if (list.IsEmpty())
    return FALSE;
  return DoAction(new CVERemoveCompsAction(m_pModel, list));
}

BOOL CVEPCanvasCore::InsertNewShape(CVEDrawShape* pShape)
{
  if (!m_pModel || !pShape)
    return FALSE;
  // The shape is initialised before the action adds it, and it is selected only once the model has
  // accepted it, so a refused shape never enters the selection.
  m_pModel->DoInitCreateShape(pShape);
  if (!DoAction(new CVEAddCompsAction(m_pModel, pShape)))
    return FALSE;
  SelectOnly(pShape);
  return TRUE;
}

// The result tells whether the command is known, not whether it changed anything: deleting with an
// empty selection still returns TRUE. Results of the edit methods are dropped here for that
// reason.
BOOL CVEPCanvasCore::DoCommand(UINT nID)
{
  // Arming a tool only records what the next drawing will be. Type and action are both stored
  // because the type alone is ambiguous: line and polyline share VE_TYPE_LINE, and GetCommandState
  // compares the pair to find the checked tool.
  auto arm = [this](UINT nType, int nCursor, int nAction) {
    m_nCurrentDrawShapeType = nType;
    SetCurrentDrawingCursor(nCursor);
    m_nCurrentDrawAction = nAction;
    m_bDrawFlag = 0;
    if (nAction == VEP_ACTION_DRAW_LINK)
      InvalidateAll();  // every port shows while links are drawn
    return TRUE;
  };
  auto zorder = [this](CVEZOrderAction::Kind kind) {
    if (!m_pModel || m_selection.IsEmpty())
      return TRUE;
    DoAction(new CVEZOrderAction(m_pModel, m_selection, kind));
    return TRUE;
  };
  switch (nID) {
  case ID_VEP_TOOL_SELECT: ResetToSelectMode(); return TRUE;
  case ID_VEP_DRAW_LINE: return arm(VE_TYPE_LINE, VEP_CURSOR_DRAW, VEP_ACTION_DRAW_LINE);
  case ID_VEP_DRAW_POLYLINE: return arm(VE_TYPE_LINE, VEP_CURSOR_POLY, VEP_ACTION_DRAW_POLYLINE);
  case ID_VEP_DRAW_RECT: return arm(VE_TYPE_RECT, VEP_CURSOR_DRAW, VEP_ACTION_DRAW_BOX);
  case ID_VEP_DRAW_ELLIPSE: return arm(VE_TYPE_ELLIPSE, VEP_CURSOR_DRAW, VEP_ACTION_DRAW_ELLIPSE);
  case ID_VEP_DRAW_POLYGON: return arm(VE_TYPE_POLYGON, VEP_CURSOR_POLY, VEP_ACTION_DRAW_POLYGON);
  case ID_VEP_DRAW_TEXT: return arm(VE_TYPE_STATIC, VEP_CURSOR_TEXT, VEP_ACTION_DRAW_TEXT);
  case ID_VEP_DRAW_LINK: return arm(VE_TYPE_LINK, VEP_CURSOR_LINK, VEP_ACTION_DRAW_LINK);
  case ID_VEP_GRID:
  case ID_VEP_SNAP_GRID:
    if (m_pModel) {
      CVEFormProperties* props = m_pModel->GetDefaultProperty();
      // The reference lets one body flip either property; any nonzero value counts as on and
      // becomes 0. The m_grid flags that GetCommandState and DrawGrid read are not written here,
      // so they depend on the notification that follows.
      int& value = nID == ID_VEP_GRID ? props->m_nShowGrid : props->m_nSnapToGrid;
      value = value ? 0 : 1;
      m_pModel->OnModelPropertyChange(nID == ID_VEP_GRID ? P_ID_FORM_SHOW_GRID : P_ID_FORM_SNAP_GRID);
    }
    return TRUE;
  case ID_VEP_ZOOM_100: SetNewZoomScale(100, TRUE, TRUE); return TRUE;
  case ID_VEP_ZOOM_IN: ZoomIn(); return TRUE;
  case ID_VEP_ZOOM_OUT: ZoomOut(); return TRUE;
  case ID_VEP_ZOOM_FIT: ZoomToFit(); return TRUE;
  case ID_VEP_ZOOM_SELECTION:
    if (!m_selection.IsEmpty()) {
      CRect r;
      for (CVEDrawShape* p : m_selection)
        r = CVEDrawHelper::GetMaxRectExt(r, p->GetSnapRect());
      ZoomToRect(r);
    }
    return TRUE;
  case ID_VEP_BRING_TO_FRONT: return zorder(CVEZOrderAction::toFront);
  case ID_VEP_SEND_TO_BACK: return zorder(CVEZOrderAction::toBack);
  case ID_VEP_BRING_FORWARD: return zorder(CVEZOrderAction::forward);
  case ID_VEP_SEND_BACKWARD: return zorder(CVEZOrderAction::backward);
  // The nudges are one logical unit, not one pixel, and go through MoveSelection so that locking
  // and the canvas limit hold for them too.
  case ID_VEP_MOVE_LEFT: MoveSelection(-1, 0); return TRUE;
  case ID_VEP_MOVE_RIGHT: MoveSelection(1, 0); return TRUE;
  case ID_VEP_MOVE_UP: MoveSelection(0, -1); return TRUE;
  case ID_VEP_MOVE_DOWN: MoveSelection(0, 1); return TRUE;
  case ID_VEP_EDIT_DELETE: DeleteSelection(); return TRUE;
  case ID_VEP_EDIT_SELECT_ALL: SelectAll(); return TRUE;
  case ID_VEP_EDIT_UNDO:
    if (m_pModel)
      m_pModel->UndoMacro(1);
    return TRUE;
  case ID_VEP_EDIT_REDO:
    if (m_pModel)
      m_pModel->RedoMacro(1);
    return TRUE;
  default:
    return FALSE;
  }
}

// Knows the same commands as DoCommand, so a command added to one needs a case in the other. For
// an unknown command it returns FALSE with bChecked cleared and bEnabled left as the caller had
// it.
BOOL CVEPCanvasCore::GetCommandState(UINT nID, BOOL& bEnabled, BOOL& bChecked) const
{
  // Since bEdit includes the model test, the cases below can write bEdit && m_pModel->... without
  // a null check of their own.
  const BOOL bEdit = m_pModel && IsDesignMode();
  const BOOL bSel = bEdit && !m_selection.IsEmpty();
  bChecked = FALSE;
  auto tool = [&](UINT nType, int nAction) {
    bEnabled = bEdit;
    bChecked = m_nCurrentDrawShapeType == nType && m_nCurrentDrawAction == nAction;
    return TRUE;
  };
  switch (nID) {
  case ID_VEP_TOOL_SELECT:
    bEnabled = m_pModel != nullptr;
    bChecked = IsSelectMode();
    return TRUE;
  case ID_VEP_DRAW_LINE: return tool(VE_TYPE_LINE, VEP_ACTION_DRAW_LINE);
  case ID_VEP_DRAW_POLYLINE: return tool(VE_TYPE_LINE, VEP_ACTION_DRAW_POLYLINE);
  case ID_VEP_DRAW_RECT: return tool(VE_TYPE_RECT, VEP_ACTION_DRAW_BOX);
  case ID_VEP_DRAW_ELLIPSE: return tool(VE_TYPE_ELLIPSE, VEP_ACTION_DRAW_ELLIPSE);
  case ID_VEP_DRAW_POLYGON: return tool(VE_TYPE_POLYGON, VEP_ACTION_DRAW_POLYGON);
  case ID_VEP_DRAW_TEXT: return tool(VE_TYPE_STATIC, VEP_ACTION_DRAW_TEXT);
  case ID_VEP_DRAW_LINK: return tool(VE_TYPE_LINK, VEP_ACTION_DRAW_LINK);
  case ID_VEP_GRID:
    bEnabled = m_pModel != nullptr;
    bChecked = m_grid.bShow;
    return TRUE;
  case ID_VEP_SNAP_GRID:
    bEnabled = m_pModel != nullptr;
    bChecked = m_grid.bSnap;
    return TRUE;
  case ID_VEP_ZOOM_100:
    bEnabled = TRUE;
    bChecked = GetZoomPercent() == 100;
    return TRUE;
  case ID_VEP_ZOOM_IN: bEnabled = GetZoomPercent() < VEP_ZOOM_MAX; return TRUE;
  case ID_VEP_ZOOM_OUT: bEnabled = GetZoomPercent() > VEP_ZOOM_MIN; return TRUE;
  case ID_VEP_ZOOM_FIT: bEnabled = TRUE; return TRUE;
  // Uses the selection itself rather than bSel, because zooming edits nothing and so stays
  // available outside design mode.
  case ID_VEP_ZOOM_SELECTION: bEnabled = !m_selection.IsEmpty(); return TRUE;
  case ID_VEP_BRING_TO_FRONT:
  case ID_VEP_SEND_TO_BACK:
  case ID_VEP_BRING_FORWARD:
  case ID_VEP_SEND_BACKWARD:
  case ID_VEP_MOVE_LEFT:
  case ID_VEP_MOVE_RIGHT:
  case ID_VEP_MOVE_UP:
  case ID_VEP_MOVE_DOWN:
  case ID_VEP_EDIT_DELETE: bEnabled = bSel; return TRUE;
  case ID_VEP_EDIT_SELECT_ALL: bEnabled = bEdit && GetShapeCount() > 0; return TRUE;
  case ID_VEP_EDIT_UNDO: bEnabled = bEdit && m_pModel->GetUndoCount() > 0; return TRUE;
  case ID_VEP_EDIT_REDO: bEnabled = bEdit && m_pModel->GetRedoCount() > 0; return TRUE;
  default:
    return FALSE;
  }
}
