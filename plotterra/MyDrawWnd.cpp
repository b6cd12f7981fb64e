// MyDrawWnd.cpp: the run-mode window.

#include "plotterra/MyDrawWnd.h"

#include "vediagram/VECompList.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEGlobal.h"
#include "platform/DC.h"
#include "wexgui/Menu.h"
#include "wexgui/PaintDC.h"

namespace {

// Shows the diagram over the whole screen in run mode and animates it from a timer. Creation sizes
// the window, marks it as running and starts the timer; each tick lets the shapes animate and
// refreshes those that changed. Escape, Alt+F4, the menu command and a close message all lead to
// LeaveRunMode, which puts the model back into design mode and closes the window. The flags
// m_bRunning and m_bClosing keep that exit from running twice.
constexpr UINT ID_CLOSE_RUN_MODE = 32824;
constexpr UINT IDR_SHAPE_CONTEXT_MENU = 115;
constexpr int kRunMenuIndex = 1;
constexpr UINT kEscape = 27;
constexpr UINT kF4 = 115;

}  // namespace

IMPLEMENT_DYNCREATE(CMyDrawWnd, CVEPDrawWnd)

BEGIN_MESSAGE_MAP(CMyDrawWnd, CVEPDrawWnd)
  ON_WM_CREATE()
  ON_WM_KEYDOWN()
  ON_WM_SYSKEYDOWN()
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_WM_RBUTTONDOWN()
  ON_WM_CLOSE()
  ON_COMMAND(ID_CLOSE_RUN_MODE, OnCloseRunMode)
  ON_UPDATE_COMMAND_UI(ID_CLOSE_RUN_MODE, OnUpdateCloseRunMode)
END_MESSAGE_MAP()

CMyDrawWnd::CMyDrawWnd() = default;

CMyDrawWnd::~CMyDrawWnd() = default;

BOOL CMyDrawWnd::PreCreateWindow(CREATESTRUCT& cs)
{
  return CVEPDrawWnd::PreCreateWindow(cs);
}

BOOL CMyDrawWnd::UpdateObserver(CObject* pSender, long lHint, CObject* pObject)
{
  // The base class handles the notice, but its result is dropped: the answer is TRUE in any case.
  CVEPDrawWnd::UpdateObserver(pSender, lHint, pObject);
  return TRUE;
}

int CMyDrawWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  if (CVEPDrawWnd::OnCreate(lpCreateStruct) == -1)
    return -1;
  m_nScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  m_nScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  MoveWindow(0, 0, m_nScreenWidth, m_nScreenHeight, TRUE);
  // Set only once creation has succeeded; until then LeaveRunMode does nothing and OnClose takes
  // the default path.
  m_bRunning = TRUE;
  SetTimer(kTickTimer, kTickPeriod);
  return 0;
}

void CMyDrawWnd::DoTick()
{
  CVEDataModel* pModel = GetCurrentModel();
  if (!pModel)
    return;
  CVECompList changed(10);
  // The count is read again at every step: an animation may change the model.
  for (int i = 0; i < pModel->VEPContainer.GetCount(); ++i) {
    CVEDrawShape* pShape = pModel->VEPContainer.GetAt(i);
    if (pShape && pShape->DoAnimate())
      changed.AddTail(pShape);
  }
  // Called once after the loop, so all shapes changed in a tick are refreshed together.
  UpdateVisibleShapes(changed, CPoint(0, 0));
}

void CMyDrawWnd::OnTimer(UINT_PTR nIDEvent)
{
  if (nIDEvent == kTickTimer) {
    DoTick();
    return;
  }
  CVEPDrawWnd::OnTimer(nIDEvent);
}

void CMyDrawWnd::LeaveRunMode()
{
  if (!m_bRunning)
    return;
  // Cleared before anything else, so that a message sent below that leads back here returns at
  // once.
  m_bRunning = FALSE;
  ShowWindow(SW_HIDE);
  if (CVEDataModel* pModel = GetCurrentModel()) {
    // Design mode is restored before the notice goes out, so observers already find the model in
    // it; this window is detached only afterwards.
    pModel->SetDesignMode(TRUE);
    pModel->NotifyObserver(VEH_RUN_MODE_ENDED, nullptr);
    pModel->DetachObserver(this);
  }
  KillTimer(kTickTimer);
  m_bClosing = TRUE;
  SendMessage(WM_KILLFOCUS, 0, 0);
  SendMessage(WM_DESTROY, 0, 0);
  SendMessage(WM_CLOSE, 0, 0);
  m_bClosing = FALSE;
  ReleaseDrawWndResources();
}

void CMyDrawWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
  if (nChar == kEscape) {
    LeaveRunMode();
    return;
  }
  CVEPDrawWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CMyDrawWnd::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
  // The high bit of GetKeyState tells that Alt is down. An F4 system key without it goes to the
  // base class.
  if (nChar == kF4 && (GetKeyState(VK_MENU) & 0x8000)) {
    LeaveRunMode();
    return;
  }
  CVEPDrawWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CMyDrawWnd::OnClose()
{
  // Lets the WM_CLOSE that LeaveRunMode sends through to default processing; a close from
  // elsewhere during run mode goes through LeaveRunMode first.
  if (m_bClosing || !m_bRunning) {
    Default();
    return;
  }
  LeaveRunMode();
}

void CMyDrawWnd::OnPaint()
{
  CPaintDC dc(this);
  // The diagram is drawn first, so the hint lies on top of it.
  Draw(&dc);
  // The hint sits at the window's (20, 20), whatever the zoom and scroll.
  const int nSaved = dc.SaveDC();
  dc.SetTextColor(RGB(255, 0, 0));
  CFont* pOldFont = dc.SelectObject(&gfxData.m_fontGlobal);
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(20, 20, CString(kHintText));
  // Puts the old font back, so the shared gfxData font is no longer selected when the device
  // context ends.
  dc.SelectObject(pOldFont);
  dc.RestoreDC(nSaved);
}

void CMyDrawWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
  // The menu needs screen coordinates while the base class expects client ones, so only a copy is
  // converted.
  CPoint ptScreen = point;
  ClientToScreen(&ptScreen);
  CMenu menu;
  if (menu.LoadMenu(IDR_SHAPE_CONTEXT_MENU)) {
    if (CMenu* pPopup = menu.GetSubMenu(kRunMenuIndex))
      pPopup->TrackPopupMenu(TPM_LEFTBUTTON, ptScreen.x, ptScreen.y, this);
  }
  // The menu's command may have closed the window already.
  if (m_hWnd)
    CVEPDrawWnd::OnRButtonDown(nFlags, point);
}

void CMyDrawWnd::OnCloseRunMode()
{
  LeaveRunMode();
}

void CMyDrawWnd::OnUpdateCloseRunMode(CCmdUI*) {}
