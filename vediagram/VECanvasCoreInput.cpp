// VECanvasCoreInput.cpp: mouse and key input of the canvas: the active tool, run-mode presses,
// context menu and cancel.

#include "vediagram/VECanvasCore.h"

#include "vediagram/VEBoxTool.h"
#include "vediagram/VECanvasCoreInternal.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VELineTool.h"
#include "vediagram/VELinkTool.h"
#include "vediagram/VEPolyTool.h"
#include "vediagram/VESelectTool.h"

#include <algorithm>
#include <cmath>
#include <utility>

// ======================================================================== input

void CVEPCanvasCore::AfterToolEvent()
{
  // A count above zero means a tool method is still on the stack, and freeing the tool here would
  // destroy the object it runs on. The outermost CallTool arrives with the count at zero and does
  // the clean-up.
  if (!m_pTool || m_nInTool > 0)
    return;
  if (m_pTool->IsRunning()) {
    UpdateTracking();
    m_nCursor = m_pTool->GetCursor();
    return;
  }
  // Must be read before the reset below frees the tool.
  const BOOL bMade = m_pTool->HasMadeShape();
  InvalidateDeviceRect(m_rcTracking);
  m_rcTracking.SetRectEmpty();
  m_pTool.reset();
  // A gesture that made nothing keeps the draw mode, so the user can try again; continuous drawing
  // keeps it after a success too.
  if (!IsSelectMode() && bMade && !gfxData.m_bContinueDraw)
    ResetToSelectMode();
  // Set last, so that it follows the mode left by the possible reset above.
  m_nCursor = IsSelectMode() ? VEP_CURSOR_ARROW : m_nDrawCursor;
}

// Ends the tool without finishing its gesture. During a tool call the object is only cancelled and
// m_pTool stays set; AfterToolEvent frees it once it no longer runs.
void CVEPCanvasCore::DropTool()
{
  if (!m_pTool)
    return;
  InvalidateDeviceRect(m_rcTracking);
  m_rcTracking.SetRectEmpty();
  if (m_nInTool > 0)
    m_pTool->Cancel();  // dropped when the running call returns
  else
    m_pTool.reset();
}

void CVEPCanvasCore::ReleaseRunPressed()
{
  if (m_pRunPressed) {
    // The member is cleared before Release, which may destroy the shape, so that code reached from
    // there finds no stale pointer.
    CVEDrawShape* p = std::exchange(m_pRunPressed, nullptr);
    p->Release();
  }
}

void CVEPCanvasCore::StartToolForAction(UINT nFlags, CPoint ptDevice)
{
  if (m_nDrawType == VEP_DRAWTYPE_CUSTOM) {
    // Custom drawing (a port added to the shape under the click) has no gesture in this
    // library build yet: the click selects nothing and makes nothing.
    return;
  }
  switch (m_nCurrentDrawAction) {
  case VEP_ACTION_DRAW_BOX:
  case VEP_ACTION_DRAW_ELLIPSE:
  case VEP_ACTION_DRAW_TEXT:
  case VEP_ACTION_DRAW_POINT:
    m_pTool = std::make_unique<CVEPBoxTool>(*this, m_nCurrentDrawAction);
    break;
  case VEP_ACTION_DRAW_LINE:
    m_pTool = std::make_unique<CVEPLineTool>(*this);
    break;
  case VEP_ACTION_DRAW_POLYLINE:
    m_pTool = std::make_unique<CVEPPolyTool>(*this, FALSE);
    break;
  case VEP_ACTION_DRAW_POLYGON:
    m_pTool = std::make_unique<CVEPPolyTool>(*this, TRUE);
    break;
  case VEP_ACTION_DRAW_LINK:
    m_pTool = std::make_unique<CVEPLinkTool>(*this);
    break;
  case VEP_ACTION_DRAW_PORT:
    // Ports are made by the designer's model, which this library build does not have.
    return;
  // VEP_ACTION_NONE, which ResetToSelectMode sets, ends up here, so selecting is what a press does
  // when no draw action is chosen.
  default:
    m_pTool = std::make_unique<CVEPSelectTool>(*this);
    break;
  }
  // The press that creates the tool is also its first event. A tool that is done after this one
  // press is freed before CallTool returns.
  CallTool([&](CVEPCanvasTool& t) { t.OnPress(nFlags, ptDevice); });
}

CVEDrawShape* CVEPCanvasCore::RunModeTarget(CPoint ptLogical) const { return ShapeAtPoint(ptLogical); }

// Run mode hands the press to the shape in logical coordinates; design mode hands it to a tool in
// device coordinates. The other mouse handlers keep the same split.
void CVEPCanvasCore::OnLButtonDown(UINT nFlags, CPoint point)
{
  if (!IsDesignMode()) {
    const CPoint pt = DPtoLP(point);
    // Drops a press whose button-up never arrived, so that its reference is not lost when the
    // member is overwritten.
    ReleaseRunPressed();
    if (CVEDrawShape* p = RunModeTarget(pt)) {
      // The pressed shape is held by a reference until the button goes up or the mode is
      // cancelled, so later moves and keys reach it even if it leaves the model.
      m_pRunPressed = p;
      p->AddRef();
      p->OnLButtonDown(nFlags, pt);
    }
    return;
  }
  // A tool may run over several presses, as when a polygon is clicked point by point, so a running
  // one gets the press before any new tool is made.
  if (m_pTool && m_pTool->IsRunning()) {
    CallTool([&](CVEPCanvasTool& t) { t.OnPress(nFlags, point); });
    return;
  }
  m_pTool.reset();
  StartToolForAction(nFlags, point);
}

void CVEPCanvasCore::OnLButtonUp(UINT nFlags, CPoint point)
{
  if (!IsDesignMode()) {
    const CPoint pt = DPtoLP(point);
    if (!m_pRunPressed)
      return;
    CVEDrawShape* p = m_pRunPressed;
    // The local reference comes first, because ReleaseRunPressed gives up the canvas's own. The
    // shape then lives through OnLButtonUp and the event below, while m_pRunPressed is already
    // clear for any code they call.
    p->AddRef();
    ReleaseRunPressed();
    p->OnLButtonUp(nFlags, pt);
    // A click on a shape that carries an event fires it.
    if (ShapeAtPoint(pt) == p && p->GetEventType() != 0)
      DoEventAtAllGeometryUp(p, p->GetEventType(), p->GetEventString());
    p->Release();
    return;
  }
  CallTool([&](CVEPCanvasTool& t) { t.OnRelease(nFlags, point); });
}

void CVEPCanvasCore::OnLButtonDblClk(UINT nFlags, CPoint point)
{
  if (!IsDesignMode()) {
    const CPoint pt = DPtoLP(point);
    if (CVEDrawShape* p = RunModeTarget(pt))
      p->OnLButtonDblClk(nFlags, pt);
    return;
  }
  // With no running tool, a double click counts only in select mode, where a new select tool takes
  // it; in a draw mode it is ignored.
  if (!m_pTool || !m_pTool->IsRunning()) {
    if (!IsSelectMode())
      return;
    m_pTool = std::make_unique<CVEPSelectTool>(*this);
  }
  CallTool([&](CVEPCanvasTool& t) { t.OnDoubleClick(nFlags, point); });
}

void CVEPCanvasCore::OnMouseMove(UINT nFlags, CPoint point)
{
  if (!IsDesignMode()) {
    const CPoint pt = DPtoLP(point);
    // A pressed shape keeps getting the moves, and keeps setting the cursor, after the mouse has
    // left it. Without a press they go to the shape under the mouse.
    CVEDrawShape* p = m_pRunPressed ? m_pRunPressed : RunModeTarget(pt);
    // A cursor type of 0 means that the shape sets none, which gives the arrow.
    m_nCursor = (p && p->GetCursorType() != 0) ? p->GetCursorType() : VEP_CURSOR_ARROW;
    if (p)
      p->OnMouseMove(nFlags, pt);
    return;
  }
  if (m_pTool && m_pTool->IsRunning()) {
    CallTool([&](CVEPCanvasTool& t) { t.OnMove(nFlags, point); });
    return;
  }
  if (!IsSelectMode()) {
    m_nCursor = m_nDrawCursor;
    return;
  }
  // With no gesture running in select mode, a move only picks the cursor that hints at what a
  // press would do.
  const VEPHitInfo hit = HitTest(point);
  switch (hit.nKind) {
  case VEPHitInfo::handle:
    // Opposite handles share a cursor because they resize along the same line: top-left and
    // bottom-right both use the NWSE one. Other handle kinds show the arrow.
    switch (hit.nHandleKind) {
    case VEP_HANDLE_TOPLEFT:
    case VEP_HANDLE_BOTTOMRIGHT: m_nCursor = VEP_CURSOR_SIZE_NWSE; break;
    case VEP_HANDLE_TOPRIGHT:
    case VEP_HANDLE_BOTTOMLEFT: m_nCursor = VEP_CURSOR_SIZE_NESW; break;
    case VEP_HANDLE_LEFT:
    case VEP_HANDLE_RIGHT: m_nCursor = VEP_CURSOR_SIZE_WE; break;
    case VEP_HANDLE_TOP:
    case VEP_HANDLE_BOTTOM: m_nCursor = VEP_CURSOR_SIZE_NS; break;
    default: m_nCursor = VEP_CURSOR_ARROW; break;
    }
    break;
  case VEPHitInfo::shape:
  case VEPHitInfo::port:
    // The move cursor appears only over a shape that is already selected.
    m_nCursor = IsSelected(hit.pShape) ? VEP_CURSOR_MOVE : VEP_CURSOR_ARROW;
    break;
  default:
    m_nCursor = VEP_CURSOR_ARROW;
    break;
  }
}

void CVEPCanvasCore::OnRButtonDown(UINT nFlags, CPoint point)
{
  const CPoint pt = DPtoLP(point);
  if (!IsDesignMode()) {
    if (CVEDrawShape* p = RunModeTarget(pt))
      p->OnRButtonDown(nFlags, pt);
    return;
  }
  if (m_pTool && m_pTool->IsRunning()) {
    // A right click ends a figure being clicked, as a double click does.
    CallTool([](CVEPCanvasTool& t) { t.Finish(); });
    return;
  }
  // The context menu acts on the shape under the mouse.
  CVEDrawShape* p = ShapeAtPoint(pt);
  // A shape already in the selection leaves it as it is, so a right click on one of several
  // selected shapes keeps them all. A click on empty canvas or on a select-protected shape changes
  // nothing either.
  if (p && !IsSelected(p) && !p->IsSelectProtect()) {
    SelectOnly(p);
  }
}

void CVEPCanvasCore::OnRButtonUp(UINT nFlags, CPoint point)
{
  if (!IsDesignMode()) {
    const CPoint pt = DPtoLP(point);
    if (CVEDrawShape* p = RunModeTarget(pt))
      p->OnRButtonUp(nFlags, pt);
  }
}

void CVEPCanvasCore::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
  if (!IsDesignMode()) {
    if (m_pRunPressed)
      m_pRunPressed->OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  if (m_pTool && m_pTool->IsRunning()) {
    // The answer is kept outside the lambda because CallTool may free the tool before it returns.
    // A key the tool does not use goes on to the canvas keys below.
    BOOL bUsed = FALSE;
    CallTool([&](CVEPCanvasTool& t) { bUsed = t.OnKey(nChar, nFlags); });
    if (bUsed)
      return;
  }
  // A repeat count of 0 is treated as one key press.
  const int reps = static_cast<int>(std::max(1u, nRepCnt));
  // Arrow keys move by 1, or by the rounded grid spacing when MK_SHIFT is set, and never by less
  // than 1. A spacing of 9.6 gives a step of 10, so VK_LEFT with a repeat count of 3 moves by -30.
  int step = 1;
  if (nFlags & MK_SHIFT)
    step = std::max(1, static_cast<int>(std::lround(m_grid.dSpaceX)));
  switch (nChar) {
  case VK_ESCAPE:
    // Escape works in two stages: the first press leaves a draw mode and keeps the selection, the
    // next one clears the selection.
    if (!IsSelectMode())
      ResetToSelectMode();
    else
      ClearSelection();
    break;
  case VK_DELETE:
    DeleteSelection();
    break;
  case VK_LEFT: MoveSelection(-step * reps, 0); break;
  case VK_RIGHT: MoveSelection(step * reps, 0); break;
  case VK_UP: MoveSelection(0, -step * reps); break;
  case VK_DOWN: MoveSelection(0, step * reps); break;
  default: break;
  }
}

void CVEPCanvasCore::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
  // Keys have no target of their own in run mode: they go to the shape held by the mouse button
  // and are dropped when there is none.
  if (!IsDesignMode() && m_pRunPressed)
    m_pRunPressed->OnKeyUp(nChar, nRepCnt, nFlags);
}

void CVEPCanvasCore::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
  if (!IsDesignMode() && m_pRunPressed)
    m_pRunPressed->OnChar(nChar, nRepCnt, nFlags);
}

// Ends whatever is in progress in either mode. CallTool does nothing without a tool, and otherwise
// frees the cancelled one through AfterToolEvent.
void CVEPCanvasCore::OnCancelMode()
{
  if (m_pRunPressed) {
    m_pRunPressed->OnCancelMode();
    ReleaseRunPressed();
  }
  CallTool([](CVEPCanvasTool& t) { t.Cancel(); });
}
