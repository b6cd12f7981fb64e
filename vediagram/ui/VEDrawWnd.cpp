// VEDrawWnd.cpp: the standalone drawing window.

#include "vediagram/ui/VEDrawWnd.h"

#include "vediagram/ui/VECanvasWindowGlue.h"
#include "vediagram/ui/VEDrawView.h"

#include "platform/DC.h"
#include "wexgui/PaintDC.h"

// Runs a drawing canvas inside a plain window by handing window messages to a glue object that
// joins the two base classes. Creating the window connects the glue and destroying it disconnects
// the glue; in between, size, mouse, key and wheel messages pass through it to the canvas, while a
// paint goes straight to the canvas's drawing. The glue lives as long as the C++ object, so the
// window can close and be created again around the same canvas.
IMPLEMENT_DYNCREATE(CVEPDrawWnd, CWnd)

BEGIN_MESSAGE_MAP(CVEPDrawWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_CHAR()
  ON_WM_SYSKEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_SETCURSOR()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CVEPDrawWnd::CVEPDrawWnd() : m_pGlue(std::make_unique<CVEPCanvasWindowGlue>(*this, *this, FALSE)) {}

CVEPDrawWnd::~CVEPDrawWnd()
{
  // The window goes first (its messages still reach this class), then the canvas.
  if (GetSafeHwnd())
    DestroyWindow();
  // Also runs when no window was ever created; after DestroyWindow it is a second call, since
  // OnDestroy has already disconnected. The link is cut before the canvas gives up its resources.
  m_pGlue->Disconnect();
  ReleaseCanvasResources();
}

CVEPTimerSource* CVEPDrawWnd::GetWxTimerSource() const { return &m_pGlue->Timers(); }

BOOL CVEPDrawWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

void CVEPDrawWnd::OnPrepareDC(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
  // Draw sets its own mapping; a derived window draws over it in device pixels.
}

BOOL CVEPDrawWnd::UpdateObserver(CObject* pSender, long lHint, CObject* pObject)
{
  // The qualified name matters: an unqualified call would pick this override again and recurse
  // without end.
  return CVEPCanvasCore::UpdateObserver(pSender, lHint, pObject);
}

void CVEPDrawWnd::Draw(CDC* pDC) { CVEPCanvasCore::Draw(pDC); }

void CVEPDrawWnd::ShowRulers(BOOL bShow)
{
  // The ruler state changes first, so that the scroll bar update and the repaint both work from
  // the new state.
  CVEPCanvasCore::ShowRulers(bShow);
  UpdateScrollBarSize();
  VEPInvalidate(0, 1, 0);
}

void CVEPDrawWnd::ReleaseDrawWndResources()
{
  m_pGlue->Disconnect();
  ReleaseCanvasResources();
}

int CVEPDrawWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  // Returning -1 makes the creation of the window fail, and the canvas is then left unconnected.
  if (CWnd::OnCreate(lpCreateStruct) == -1)
    return -1;
  VEInstallFrameMessageSinkOnce();
  m_pGlue->Connect(static_cast<CVEPDrawWnd*>(this));
  return 0;
}

void CVEPDrawWnd::OnDestroy()
{
  m_pGlue->Disconnect();
  CWnd::OnDestroy();
}

void CVEPDrawWnd::OnSize(UINT nType, int cx, int cy)
{
  CWnd::OnSize(nType, cx, cy);
  m_pGlue->OnSize(cx, cy);
}

void CVEPDrawWnd::OnPaint()
{
  CPaintDC dc(this);
  OnPrepareDC(&dc, nullptr);
  Draw(&dc);
}

BOOL CVEPDrawWnd::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CVEPDrawWnd::OnTimer(UINT_PTR nIDEvent) { CWnd::OnTimer(nIDEvent); }

void CVEPDrawWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT /*nFlags*/) { m_pGlue->KeyDown(nChar, nRepCnt); }
void CVEPDrawWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT /*nFlags*/) { m_pGlue->KeyUp(nChar, nRepCnt); }
void CVEPDrawWnd::OnChar(UINT nChar, UINT nRepCnt, UINT /*nFlags*/) { m_pGlue->Char(nChar, nRepCnt); }
void CVEPDrawWnd::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { CWnd::OnSysKeyDown(nChar, nRepCnt, nFlags); }
void CVEPDrawWnd::OnLButtonDown(UINT nFlags, CPoint point) { m_pGlue->LButtonDown(nFlags, point); }
void CVEPDrawWnd::OnLButtonUp(UINT nFlags, CPoint point) { m_pGlue->LButtonUp(nFlags, point); }
void CVEPDrawWnd::OnLButtonDblClk(UINT nFlags, CPoint point) { m_pGlue->LButtonDblClk(nFlags, point); }
void CVEPDrawWnd::OnRButtonDown(UINT nFlags, CPoint point) { m_pGlue->RButtonDown(nFlags, point); }
void CVEPDrawWnd::OnRButtonUp(UINT nFlags, CPoint point) { m_pGlue->RButtonUp(nFlags, point); }
void CVEPDrawWnd::OnMouseMove(UINT nFlags, CPoint point) { m_pGlue->MouseMove(nFlags, point); }
BOOL CVEPDrawWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) { return m_pGlue->MouseWheel(nFlags, zDelta, pt); }

BOOL CVEPDrawWnd::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
  // Returning TRUE ends the cursor handling here, so default processing does not replace the
  // cursor just set.
  m_pGlue->SyncCursor();
  return TRUE;
}

void CVEPDrawWnd::OnKillFocus(CWnd* pNewWnd)
{
  // A null pNewWnd, as when another application takes the focus, also differs from this window and
  // so cancels a running tool.
  CWnd::OnKillFocus(pNewWnd);
  if (GetRunningTool() && pNewWnd != this)
    m_pGlue->CancelMode();
}
