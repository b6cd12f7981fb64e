// WndMessages.cpp: the message being handled, sending and dispatching messages through
// the message map, and the default handlers.

#include "wexgui/Wnd.h"

#include "platform/DC.h"
#include "wexgui/PaintDC.h"
#include "wexgui/WinApp.h"
#include "wexgui/WndInternal.h"

#include <wx/window.h>

#include <functional>
#include <vector>

using namespace wndinternal;

// A stack, because a handler may send further messages: the last entry is the one being handled
// now, and the outer ones wait below it.
std::vector<CurrentMessage> wndinternal::g_current;

// ---- messages -----------------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (!m_hWnd)
    return 0;
  // The entry stays until WindowProc has returned and is removed even if a handler throws. The
  // null event marks a message that did not come from the toolkit.
  MessageScope scope(this, m_hWnd, message, wParam, lParam, nullptr);
  return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::DispatchFromToolkit(wxEvent& event, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The event is stored with the message so that DefWindowProc can hand it back to the toolkit.
  MessageScope scope(this, m_hWnd, message, wParam, lParam, &event);
  return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
  (void)bOnlyPerm;
  wxWindow* pWindow = GetWxWindow();
  if (!pWindow)
    return;
  // The targets are collected before anything is sent, since a handler may create or destroy
  // windows and so change the child lists. Handles are kept instead of pointers for the same
  // reason. Windows without a handle get no message, but a deep walk still looks inside them.
  std::vector<HWND> targets;
  std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
    for (wxWindow* c : w->GetChildren()) {
      if (HWND h = HandleOf(c))
        targets.push_back(h);
      if (bDeep)
        walk(c);
    }
  };
  walk(pWindow);
  for (HWND h : targets)
    ::SendMessage(h, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT lResult = 0;
  // The default processing runs only if no handler took the message; a handler that wants it as
  // well calls Default.
  if (!OnWndMsg(message, wParam, lParam, &lResult))
    lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

// The return value says whether the message was handled; the handler's own answer goes to pResult,
// which WM_COMMAND sets to 1. Commands and notifications are routed by OnCommand and OnNotify, and
// other messages are looked up in the message map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
  LRESULT lResult = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam))
      return FALSE;
    lResult = 1;
  } else if (message == WM_NOTIFY) {
    if (!OnNotify(wParam, lParam, &lResult))
      return FALSE;
  } else {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message);
    if (!e)
      return FALSE;
    AFX_MSGCALL call;
    call.nMessage = message;
    call.wParam = wParam;
    call.lParam = lParam;
    // The entry's function gets the raw parameters in call and leaves its answer in call.lResult.
    e->pfn(this, call);
    lResult = call.lResult;
  }
  if (pResult)
    *pResult = lResult;
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CLOSE:
    DestroyWindow();
    return 0;
  case WM_ERASEBKGND:
    // For this message wParam carries a CDC pointer. The answer is 1 even when it is null and
    // nothing is filled.
    if (auto* pDC = reinterpret_cast<CDC*>(wParam)) {
      CRect rc;
      GetClientRect(&rc);
      wxWindow* w = GetWxWindow();
      pDC->FillSolidRect(&rc, w ? ToColorRef(w->GetBackgroundColour()) : RGB(255, 255, 255));
    }
    return 1;
  case WM_MOUSEACTIVATE:
    return 1;  // MA_ACTIVATE
  case WM_SETCURSOR:
    return 0;
  case WM_RBUTTONUP: {
    // A right click ends in a context-menu request, as Windows' default processing makes it.
    CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    ClientToScreen(&pt);
    // The handle is copied because a command from the menu may destroy this object. After
    // SendMessage the members must not be touched until IsWindow has confirmed the window.
    HWND h = m_hWnd;
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(pt.x, pt.y));
    if (!IsWindow(h))
      return 0;  // a command of the menu closed the window
    break;       // the toolkit's own handling of the release goes on
  }
  case WM_CONTEXTMENU:
    // A child without a menu of its own leaves the request to its parent.
    if (CWnd* pParent = (m_dwStyle & WS_CHILD) ? GetParent() : nullptr)
      return pParent->SendMessage(WM_CONTEXTMENU, wParam, lParam);
    return 0;
  default:
    break;
  }
  // Skip tells wxWidgets to go on with its own handling of the event. This is right only if the
  // innermost entry is this very message for this window; a message sent from code has no event to
  // skip.
  if (!g_current.empty()) {
    CurrentMessage& cur = g_current.back();
    if (cur.pWnd == this && cur.msg.message == message && cur.pEvent)
      cur.pEvent->Skip();
  }
  return 0;
}

// Repeats the message with the parameters it arrived with, so arguments that a handler changed
// have no effect. It does nothing unless the innermost message belongs to this window.
LRESULT CWnd::Default()
{
  if (g_current.empty() || g_current.back().pWnd != this)
    return 0;
  const MSG m = g_current.back().msg;
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

// The pointer leads into the message stack and holds only until the next message is pushed or the
// current one ends.
const MSG* CWnd::GetCurrentMessage() { return g_current.empty() ? nullptr : &g_current.back().msg; }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const UINT nID = LOWORD(static_cast<DWORD>(wParam));
  int nCode = HIWORD(static_cast<DWORD>(wParam));
  // A zero lParam means a menu item or shortcut; otherwise a control sent the command and the high
  // word is its code. From a control, wParam 0x03000064 means id 100 with code 0x0300.
  if (lParam == 0) {
    if (nID == 0)
      return FALSE;
    // A command that became disabled since its item was drawn does not run.
    CCmdUI state;
    state.m_nID = nID;
    // The command's update handler is asked first. If it disables the command, TRUE is returned,
    // so the command counts as handled and goes no further.
    OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
    if (!state.m_bEnabled)
      return TRUE;
    nCode = CN_COMMAND;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
  (void)wParam;
  auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  if (!pNMHDR)
    return FALSE;
  *pResult = 0;
  AFX_NOTIFY notify{pResult, pNMHDR};
  const UINT nID = static_cast<UINT>(pNMHDR->idFrom);
  // WM_NOTIFY in the high word keeps notification codes apart from command codes. Code -2 becomes
  // 0xFFFE in the low word, and 0x004EFFFE in all.
  const int nCode = static_cast<int>(MAKELONG(static_cast<WORD>(pNMHDR->code), static_cast<WORD>(WM_NOTIFY)));
  return OnCmdMsg(nID, nCode, &notify, nullptr);
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
  (void)pMsg;
  return FALSE;
}

// Looks only in the message map, so it does not see commands or notifications handled through
// OnCmdMsg.
BOOL CWnd::HasMessageHandler(UINT message) const { return FindMessageEntry(GetMessageMap(), message) != nullptr; }

// ---- default handlers ---------------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  (void)lpCreateStruct;
  // Like most handlers below, this passes the current message on through Default, so an override
  // that calls the base class gets the default processing.
  return static_cast<int>(Default());
}
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy()
{
  // The main window going ends the program, as on Windows.
  CWinApp* pApp = AfxGetApp();
  if (pApp && pApp->m_pMainWnd == this) {
    // The pointer is cleared before the quit message is posted, so nothing reaches the dying
    // window through it.
    pApp->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
}
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint()
{
  // Nothing to draw: the erased buffer is shown.
  CPaintDC dc(this);
}
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
// The default handler frees the dropped list. DropUris finishes the handle only if it is still
// live, so the list is not freed twice.
void CWnd::OnDropFiles(HDROP hDropInfo) { DragFinish(hDropInfo); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
// The default answer is the 1 from DefWindowProc, which activates the window.
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
