// VEDrawView.cpp: the drawing view on the window framework.

#include "vediagram/ui/VEDrawView.h"

#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEToolBox.h"
#include "vediagram/ui/VECanvasWindowGlue.h"

#include "platform/DC.h"
#include "wexgui/Document.h"
#include "wexgui/FileDialog.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/Menu.h"
#include "wexgui/PaintDC.h"
#include "wexgui/PopupMenu.h"
#include "wexgui/WinApp.h"

#include <algorithm>

// Hosts the drawing canvas as a document view: the class is both the window and the canvas, and a
// glue object joins the two. Window messages go to the glue, which forwards them to the canvas and
// syncs the scroll bars and cursor. OnCreate connects the glue and OnDestroy disconnects it, so
// the canvas has a window only between those two. Commands in two id ranges are offered to the
// canvas first, and those it does not know are routed on to the document. Messages from the canvas
// travel the other way, through a process-wide sink to the main window.
IMPLEMENT_DYNCREATE(CVEDrawView, CView)

namespace {
BOOL g_bSinkInstalled = FALSE;
// The id ranges of the library's commands that the canvas carries out.
constexpr UINT kCanvasCommandsFirst = 41011;
constexpr UINT kCanvasCommandsLast = 41299;
constexpr UINT kCanvasEditFirst = 57632;
constexpr UINT kCanvasEditLast = 57644;
}  // namespace

void VEInstallFrameMessageSinkOnce()
{
  if (!g_bSinkInstalled)
    VEInstallFrameMessageSink();
}

// Sets the flag itself, so a direct call also stops VEInstallFrameMessageSinkOnce from installing
// the sink again.
void VEInstallFrameMessageSink()
{
  g_bSinkInstalled = TRUE;
  // The main window is looked up on each message, not stored, so the sink holds no pointer that
  // could go stale. The canvas's window travels in WPARAM and the value in LPARAM; without a live
  // main window the answer is 0.
  VEPSetMessageSink([](UINT nMessage, VEPWND pWnd, LPARAM lValue) -> LRESULT {
    CWnd* pMain = AfxGetMainWnd();
    if (!pMain || !pMain->GetSafeHwnd())
      return 0;
    return pMain->SendMessage(nMessage, reinterpret_cast<WPARAM>(pWnd), lValue);
  });
}

// Asks the active child frame first and falls back to the main frame's own view. The result is
// null when the active view is of another class, so callers have to test it.
CVEDrawView* VEGetActiveView()
{
  auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
  if (!pFrame || !pFrame->GetSafeHwnd())
    return nullptr;
  CFrameWnd* pActive = pFrame->GetActiveFrame();
  CView* pView = pActive ? pActive->GetActiveView() : nullptr;
  if (!pView)
    pView = pFrame->GetActiveView();
  return DYNAMIC_DOWNCAST(CVEDrawView, pView);
}

BEGIN_MESSAGE_MAP(CVEDrawView, CView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_CHAR()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_SETCURSOR()
  ON_WM_CONTEXTMENU()
  ON_WM_KILLFOCUS()
  ON_WM_TIMER()
  ON_COMMAND(32837, OnVEPInsertObject2)
  ON_COMMAND(41059, OnVeFileExport)
  ON_COMMAND_EX_RANGE(kCanvasCommandsFirst, kCanvasCommandsLast, OnVEPCommand)
  ON_COMMAND_EX_RANGE(kCanvasEditFirst, kCanvasEditLast, OnVEPCommand)
  ON_UPDATE_COMMAND_UI_RANGE(kCanvasCommandsFirst, kCanvasCommandsLast, OnUpdateVEPCommand)
  ON_UPDATE_COMMAND_UI_RANGE(kCanvasEditFirst, kCanvasEditLast, OnUpdateVEPCommand)
END_MESSAGE_MAP()

CVEDrawView::CVEDrawView() : m_pGlue(std::make_unique<CVEPCanvasWindowGlue>(*this, *this, TRUE)) {}

// Disconnecting first detaches timers and damage before the canvas lets go of its resources. It
// does nothing if OnDestroy has already done so.
CVEDrawView::~CVEDrawView()
{
  m_pGlue->Disconnect();
  ReleaseCanvasResources();
}

CVEPTimerSource* CVEDrawView::GetWxTimerSource() const { return &m_pGlue->Timers(); }

BOOL CVEDrawView::PreCreateWindow(CREATESTRUCT& cs)
{
  // The window is created with both bars, which SyncScrollBars later sizes or hides.
  cs.style |= WS_HSCROLL | WS_VSCROLL;
  return CView::PreCreateWindow(cs);
}

// The range entries in the message map claim every id between their ends, including ids the canvas
// does not know. When the framework asks who would handle a command, this override gives such ids
// back, so that the document's handler can be found.
BOOL CVEDrawView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  if (!CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return FALSE;
  // Only a query for a command handler that ended at this view needs a second look; a real
  // dispatch passes no handler info and leaves here.
  if (!pHandlerInfo || nCode != CN_COMMAND || pHandlerInfo->pTarget != this || !pHandlerInfo->pEntry)
    return TRUE;
  const AFX_MSGMAP_ENTRY* pEntry = pHandlerInfo->pEntry;
  // A single-id entry has equal first and last ids and keeps its handler. So 41059 stays with its
  // own ON_COMMAND entry although it lies inside 41011 to 41299.
  const BOOL bLibraryRange = pEntry->nID != pEntry->nLastID &&
                             ((pEntry->nID == kCanvasCommandsFirst && pEntry->nLastID == kCanvasCommandsLast) ||
                              (pEntry->nID == kCanvasEditFirst && pEntry->nLastID == kCanvasEditLast));
  BOOL bEnabled = FALSE;
  BOOL bChecked = FALSE;
  // Only whether the canvas knows the id matters here; the enabled and checked results are not
  // used.
  if (!bLibraryRange || GetCommandState(nID, bEnabled, bChecked))
    return TRUE;
  // Not the canvas's: the document may still have one.
  *pHandlerInfo = AFX_CMDHANDLERINFO{};
  return m_pDocument ? m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

int CVEDrawView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  if (CView::OnCreate(lpCreateStruct) == -1)
    return -1;
  // Installed before Connect, so that any message the canvas sends while it is being connected can
  // already reach the main window.
  VEInstallFrameMessageSinkOnce();
  m_pGlue->Connect(static_cast<CVEDrawView*>(this));
  return 0;
}

void CVEDrawView::OnDestroy()
{
  // The frame must not keep showing a canvas that goes.
  CVEDrawView* pActive = VEGetActiveView();
  // If this view is the active one, null is passed because nothing replaces it; otherwise the view
  // that stays active is named.
  DoViewInvalidated(pActive == this ? nullptr : pActive);
  // Done before the base class handles the destruction, while the window is still there for
  // releasing capture and cancelling a gesture.
  m_pGlue->Disconnect();
  CView::OnDestroy();
}

// ======================================================================== drop

DROPEFFECT CVEDrawView::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
  return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CVEDrawView::OnDragOver(COleDataObject* pDataObject, DWORD /*dwKeyState*/, CPoint /*point*/)
{
  // The same conditions as in DropToolBoxItem, so the pointer offers a copy only where a drop
  // would get as far as creating a shape.
  if (!pDataObject || !pDataObject->GetToolBoxItem() || !GetCurrentModel() || !IsDesignMode())
    return DROPEFFECT_NONE;
  return DROPEFFECT_COPY;
}

void CVEDrawView::OnDragLeave() {}

BOOL CVEDrawView::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
  if (!pDataObject || dropEffect == DROPEFFECT_NONE)
    return FALSE;
  return DropToolBoxItem(pDataObject->GetToolBoxItem(), point) != nullptr;
}

// Creates a shape from a toolbox item at a client point and inserts it into the current model.
// Returns null if the item or model is missing, outside design mode, or when creation or insertion
// fails. The caller receives no reference of its own with the returned pointer.
CVEDrawShape* CVEDrawView::DropToolBoxItem(CVEToolBoxItem* pItem, CPoint ptClient)
{
  CVEDataModel* pModel = GetCurrentModel();
  if (!pItem || !pModel || !IsDesignMode())
    return nullptr;
  // The drop point is in window pixels, while shapes are placed in logical coordinates, which
  // differ once the canvas is zoomed or scrolled.
  const CPoint pt = DPtoLP(ptClient);
  // An empty rectangle asks the factory for its default box centred on the point; an item
  // that carries a shape gets a box of that shape's size.
  CRect rc(pt, pt);
  // The box is centred on the drop point: a shape of 80 by 40 dropped at (100, 100) gets the
  // rectangle from (60, 80) to (140, 120). A shape with an empty snap rectangle keeps the empty
  // box.
  if (CVEDrawShape* pOwn = pItem->GetCompositeShape()) {
    const CRect snap = pOwn->GetSnapRect();
    if (snap.Width() > 0 && snap.Height() > 0) {
      rc = CRect(CPoint(pt.x - snap.Width() / 2, pt.y - snap.Height() / 2), snap.Size());
    }
  }
  CVEDrawShape* pShape = pModel->DoCreateShapeByType(pItem->GetShapeType(), rc, CString(), pItem);
  if (!pShape)
    return nullptr;
  const BOOL bDone = InsertNewShape(pShape);
  pShape->Release();
  m_pGlue->AfterChange();
  if (bDone)
    SetFocus();
  // A successful insert is not enough: the shape must also be found in the model before its
  // pointer is returned.
  return bDone && pModel->GetShapeIndex(pShape) >= 0 ? pShape : nullptr;
}

// ======================================================================== view hooks

void CVEDrawView::OnInitialUpdate()
{
  CView::OnInitialUpdate();
  VEPInvalidate(1, 1, 0);
  m_pGlue->AfterChange();
}

void CVEDrawView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
  // Both sides are compared with this view, since the framework also calls this when only the
  // frame's activation changes.
  if (bActivate && pActivateView == this)
    DoViewActivated();
  else if (!bActivate && pDeactiveView == this && pActivateView != this) {
    // (A frame that only loses the focus deactivates with this view on both sides; the view
    // stays the one shown then.)
    DoViewInvalidated(DYNAMIC_DOWNCAST(CVEDrawView, pActivateView));
  }
  CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CVEDrawView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, CObject* /*pHint*/)
{
  // The hint is ignored, so any document update refreshes the whole canvas. The canvas is told
  // first, then the window is marked for painting.
  VEPInvalidate(0, 0, 0);
  m_pGlue->AfterChange();
  CWnd::Invalidate(FALSE);
}

void CVEDrawView::OnDraw(CDC* pDC) { CVEPCanvasCore::Draw(pDC); }

void CVEDrawView::Invalidate(BOOL bErase, BOOL bRepaintCanvas)
{
  // Without bRepaintCanvas the window is repainted but the canvas is not told that its content
  // changed.
  if (bRepaintCanvas)
    VEPInvalidate(0, 0, 0);
  CWnd::Invalidate(bErase);
}

// ======================================================================== printing

BOOL CVEDrawView::OnPreparePrinting(CPrintInfo* pInfo)
{
  // OnPrint scales the whole canvas onto one sheet, so there is never a second page.
  if (pInfo)
    pInfo->SetMaxPage(1);
  return DoPreparePrinting(pInfo);
}

void CVEDrawView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { CView::OnBeginPrinting(pDC, pInfo); }

// Draws the page at its own size into a white off-screen image, then stretches that image onto the
// printer DC. Zoom and scroll position of the view are not used here.
void CVEDrawView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
  if (!pDC || !GetCurrentModel())
    return;
  const CSize page = GetCurrentModel()->GetCanvasSize();
  if (page.cx <= 0 || page.cy <= 0)
    return;
  CRect target = pInfo ? pInfo->m_rectDraw : CRect();
  // Without a drawing rectangle from the print info, the whole surface of the DC is used.
  if (target.IsRectEmpty()) {
    const CSize surface = pDC->GetSurfaceSize();
    target = CRect(CPoint(0, 0), surface);
  }
  if (target.IsRectEmpty())
    return;
  CImageDC image;
  if (!image.Create(page.cx, page.cy, RGB(255, 255, 255)))
    return;
  DrawPage(&image);
  // The smaller ratio keeps the proportions and fits both directions: a page of 1000 by 800 on a
  // target of 2000 by 2400 gives min(2, 3) = 2, so 2000 by 1600 from the top left corner.
  const double scale = std::min(static_cast<double>(target.Width()) / page.cx,
                                static_cast<double>(target.Height()) / page.cy);
  // A very long, thin page could truncate to zero in one direction; at least one pixel is kept.
  const int cx = std::max(1, static_cast<int>(page.cx * scale));
  const int cy = std::max(1, static_cast<int>(page.cy * scale));
  // Saved and restored so that the stretch mode does not stay set on the caller's DC.
  const int saved = pDC->SaveDC();
  pDC->SetStretchBltMode(HALFTONE);
  pDC->StretchBlt(target.left, target.top, cx, cy, &image, 0, 0, image.Width(), image.Height(), SRCCOPY);
  pDC->RestoreDC(saved);
}

void CVEDrawView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { CView::OnEndPrinting(pDC, pInfo); }

// ======================================================================== window messages

void CVEDrawView::OnSize(UINT nType, int cx, int cy)
{
  CWnd::OnSize(nType, cx, cy);
  m_pGlue->OnSize(cx, cy);
}

void CVEDrawView::OnPaint()
{
  // CPaintDC has to be created even if nothing is drawn, because it marks the damaged area as
  // painted; otherwise paint messages would keep coming.
  CPaintDC dc(this);
  OnPrepareDC(&dc, nullptr);
  OnDraw(&dc);
}

BOOL CVEDrawView::OnEraseBkgnd(CDC* /*pDC*/)
{
  // The canvas paints every pixel.
  return TRUE;
}

void CVEDrawView::OnLButtonDown(UINT nFlags, CPoint point) { m_pGlue->LButtonDown(nFlags, point); }
void CVEDrawView::OnLButtonUp(UINT nFlags, CPoint point) { m_pGlue->LButtonUp(nFlags, point); }
void CVEDrawView::OnLButtonDblClk(UINT nFlags, CPoint point) { m_pGlue->LButtonDblClk(nFlags, point); }
void CVEDrawView::OnRButtonDown(UINT nFlags, CPoint point) { m_pGlue->RButtonDown(nFlags, point); }
void CVEDrawView::OnRButtonUp(UINT nFlags, CPoint point)
{
  m_pGlue->RButtonUp(nFlags, point);
  // The base call comes second, so the canvas has finished with the release before default
  // handling, which on Windows raises the context menu message.
  CWnd::OnRButtonUp(nFlags, point);
}
void CVEDrawView::OnMouseMove(UINT nFlags, CPoint point) { m_pGlue->MouseMove(nFlags, point); }
BOOL CVEDrawView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) { return m_pGlue->MouseWheel(nFlags, zDelta, pt); }
void CVEDrawView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT /*nFlags*/) { m_pGlue->KeyDown(nChar, nRepCnt); }
void CVEDrawView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT /*nFlags*/) { m_pGlue->KeyUp(nChar, nRepCnt); }
void CVEDrawView::OnChar(UINT nChar, UINT nRepCnt, UINT /*nFlags*/) { m_pGlue->Char(nChar, nRepCnt); }
void CVEDrawView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) { m_pGlue->Scroll(SB_HORZ, nSBCode, nPos); }
void CVEDrawView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) { m_pGlue->Scroll(SB_VERT, nSBCode, nPos); }

BOOL CVEDrawView::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
  m_pGlue->SyncCursor();
  // TRUE ends the handling here, so that the default does not put the window's standard cursor
  // back.
  return TRUE;
}

void CVEDrawView::OnKillFocus(CWnd* pNewWnd)
{
  CWnd::OnKillFocus(pNewWnd);
  // A menu or dialog of our own takes the focus without ending the gesture of the tool
  // that opened it; only a real change of window does.
  if (GetRunningTool() && pNewWnd != this)
    m_pGlue->CancelMode();
}

void CVEDrawView::OnTimer(UINT_PTR nIDEvent) { CWnd::OnTimer(nIDEvent); }

// ======================================================================== context menu

VEPMENU CVEDrawView::CreateRulerMenu() { return nullptr; }

// Null makes OnContextMenu fall back to the general menu; the same holds for CreateRulerMenu.
VEPMENU CVEDrawView::CreatePolyContextMenu() { return nullptr; }

void CVEDrawView::AddOleToMenu(CMenu* /*pMenu*/) {}

void CVEDrawView::PrepareCornerDC(CDC* pDC) const
{
  if (pDC)
    PrepareDC(pDC);
}

void CVEDrawView::OnContextMenu(CWnd* /*pWnd*/, CPoint pos)
{
  pos = WEXPContextMenuPoint(*this, pos);
  // pos stays in screen coordinates for TrackPopupMenu; the converted copy is for the ruler hit
  // test.
  CPoint client = pos;
  ScreenToClient(&client);
  VEPMENU menu = nullptr;
  // The ruler goes before point editing, and the latter needs exactly one selected shape. Either
  // menu may be null, in which case the general one is used.
  if (IsRulerVisible() && HitTestRuler(client) != 0)
    menu = CreateRulerMenu();
  else if (IsPointEditing() && GetSelectionCount() == 1)
    menu = CreatePolyContextMenu();
  if (!menu)
    menu = CreateContextMenu();
  if (!menu)
    return;
  // The handle is cast to CMenu, so whatever the three Create functions return must really be one.
  static_cast<CMenu*>(menu)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
  m_pGlue->AfterChange();
}

// ======================================================================== commands

BOOL CVEDrawView::OnVEPCommand(UINT nID)
{
  // FALSE tells the framework that the command was not handled here, so routing goes on to the
  // next target.
  if (!DoCommand(nID))
    return FALSE;
  m_pGlue->AfterChange();
  return TRUE;
}

void CVEDrawView::OnUpdateVEPCommand(CCmdUI* pCmdUI)
{
  BOOL bEnabled = FALSE;
  BOOL bChecked = FALSE;
  if (!GetCommandState(pCmdUI->m_nID, bEnabled, bChecked)) {
    // Passes the item on, so that a command unknown to the canvas can still be enabled by the
    // document and is not greyed out here.
    pCmdUI->ContinueRouting();
    return;
  }
  pCmdUI->Enable(bEnabled);
  pCmdUI->SetCheck(bChecked ? 1 : 0);
}

void CVEDrawView::OnVEPInsertObject2()
{
  AfxMessageBox("There are no objects or controls that can be inserted.", MB_OK | MB_ICONINFORMATION);
}

void CVEDrawView::OnVeFileExport()
{
  if (!GetCurrentModel())
    return;
  CFileDialog dlg(FALSE, "bmp", "output.bmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Bitmap (*.bmp)|*.bmp||", this);
  if (dlg.DoModal() != IDOK)
    return;
  // Reached only after the user confirmed a name; the dialog itself asks before an existing file
  // is overwritten.
  if (!ExportAsBmpfile(dlg.GetPathName()))
    AfxMessageBox("The page could not be written to " + dlg.GetPathName() + ".", MB_OK | MB_ICONEXCLAMATION);
}
