// Wnd.cpp: CWnd on its toolkit window: the handle table, the event bridge that turns toolkit
// events into messages, attaching, creating and destroying windows, and timers.

#include "wexgui/Wnd.h"

#include "platform/DC.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/PaintDC.h"
#include "wexgui/WndInternal.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// Ties a CWnd to a toolkit window: creation or Attach gives it a fresh handle, enters it in two
// lookup tables and hangs a CWndBridge on the toolkit window. The bridge translates toolkit events
// into Win32-style messages and passes them to DispatchFromToolkit, while menu commands and update
// requests go to frames only. Destruction runs through DestroyTree, whether the program or the
// toolkit starts it, and sends the closing messages in a fixed order before the objects may delete
// themselves. Because handlers can destroy their own window, code here remembers the handle and
// tests it after a dispatch, and detached bridges wait in a graveyard until AfxFreeDeadWindows is
// called.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

// Handles are serial numbers, never reused, so a stale handle never reaches a new window.
std::uintptr_t g_nextHandle = 0x10000;
// Attach fills both tables together and Detach empties them together, so a handle or toolkit
// window found here belongs to an attached CWnd.
std::unordered_map<HWND, CWnd*> g_byHandle;
std::unordered_map<wxWindow*, CWnd*> g_byWindow;

// Bridges and timers of windows that went away are deleted later, outside their handlers.
std::vector<wxEvtHandler*> g_graveyard;

// Walks the toolkit's tree depth first, parent before children. Toolkit windows without a CWnd add
// nothing, but their children are still searched. DestroyTree depends on this order.
void CollectAttached(wxWindow* pWindow, std::vector<CWnd*>& out)
{
  auto it = g_byWindow.find(pWindow);
  if (it != g_byWindow.end())
    out.push_back(it->second);
  for (wxWindow* pChild : pWindow->GetChildren())
    CollectAttached(pChild, out);
}

}  // namespace

using namespace wndinternal;

// ---- the bridge ---------------------------------------------------------------------------------

/// Receives the toolkit events of one window for its CWnd. It never goes away inside one of
/// its own handlers: a window that is gone leaves it in the graveyard, emptied.
class CWndBridge : public wxEvtHandler
{
public:
  // Handlers bound here run before the toolkit window's own event table, so an event that is
  // handled without Skip does not reach the toolkit's default processing.
  CWndBridge(CWnd* pOwner, wxWindow* pWindow) : m_pOwner(pOwner), m_pWindow(pWindow)
  {
    pWindow->Bind(wxEVT_SIZE, &CWndBridge::OnSize, this);
    pWindow->Bind(wxEVT_MOVE, &CWndBridge::OnMove, this);
    pWindow->Bind(wxEVT_LEFT_DOWN, &CWndBridge::OnMouse, this);
    pWindow->Bind(wxEVT_LEFT_UP, &CWndBridge::OnMouse, this);
    pWindow->Bind(wxEVT_LEFT_DCLICK, &CWndBridge::OnMouse, this);
    pWindow->Bind(wxEVT_RIGHT_DOWN, &CWndBridge::OnMouse, this);
    pWindow->Bind(wxEVT_RIGHT_UP, &CWndBridge::OnMouse, this);
    pWindow->Bind(wxEVT_RIGHT_DCLICK, &CWndBridge::OnMouse, this);
    pWindow->Bind(wxEVT_MIDDLE_DOWN, &CWndBridge::OnMouse, this);
    pWindow->Bind(wxEVT_MIDDLE_UP, &CWndBridge::OnMouse, this);
    pWindow->Bind(wxEVT_MOTION, &CWndBridge::OnMouse, this);
    pWindow->Bind(wxEVT_MOUSEWHEEL, &CWndBridge::OnWheel, this);
    pWindow->Bind(wxEVT_LEAVE_WINDOW, &CWndBridge::OnLeave, this);
    pWindow->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CWndBridge::OnCaptureLost, this);
    pWindow->Bind(wxEVT_KEY_DOWN, &CWndBridge::OnKeyDown, this);
    pWindow->Bind(wxEVT_KEY_UP, &CWndBridge::OnKeyUp, this);
    pWindow->Bind(wxEVT_CHAR, &CWndBridge::OnChar, this);
    pWindow->Bind(wxEVT_SET_FOCUS, &CWndBridge::OnFocus, this);
    pWindow->Bind(wxEVT_KILL_FOCUS, &CWndBridge::OnFocus, this);
    pWindow->Bind(wxEVT_CONTEXT_MENU, &CWndBridge::OnContextMenu, this);
    pWindow->Bind(wxEVT_CLOSE_WINDOW, &CWndBridge::OnClose, this);
    pWindow->Bind(wxEVT_DESTROY, &CWndBridge::OnDestroy, this);
    pWindow->Bind(wxEVT_SHOW, &CWndBridge::OnShow, this);
    pWindow->Bind(wxEVT_PAINT, &CWndBridge::OnPaint, this);
    pWindow->Bind(wxEVT_ERASE_BACKGROUND, &CWndBridge::OnErase, this);
    for (auto type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
                      wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                      wxEVT_SCROLLWIN_THUMBRELEASE})
      pWindow->Bind(type, &CWndBridge::OnScroll, this);
    pWindow->Bind(wxEVT_MENU, &CWndBridge::OnMenu, this);
    pWindow->Bind(wxEVT_UPDATE_UI, &CWndBridge::OnUpdateUI, this);
    // Timer events arrive at the bridge itself, not at the window, because SetTimer names the
    // bridge as the timers' owner.
    Bind(wxEVT_TIMER, &CWndBridge::OnTimer, this);
  }

  ~CWndBridge() override
  {
    for (auto& t : m_timers)
      t.second->Stop();
  }

  // Cuts the link to the CWnd but leaves the object alive, since the call may come from within one
  // of its handlers. With a null owner the handlers do nothing or skip the event, and stopped
  // timers start no new ticks.
  void Orphan()
  {
    m_pOwner = nullptr;
    for (auto& t : m_timers)
      t.second->Stop();
  }

  // Null once orphaned; a handler must test it before use, directly or through Mine.
  CWnd* m_pOwner;
  wxWindow* m_pWindow;
  std::map<UINT_PTR, std::unique_ptr<wxTimer>> m_timers;
  // Killed timers stay here until the end of the next OnTimer or until the bridge is deleted.
  std::vector<std::unique_ptr<wxTimer>> m_deadTimers;

  // An ID already in use restarts its timer with the new interval instead of adding a second one.
  // The timer repeats until it is killed.
  UINT_PTR SetTimer(UINT_PTR nID, UINT nElapse)
  {
    auto& t = m_timers[nID];
    if (!t)
      t = std::make_unique<wxTimer>(this);
    // An interval of 0 is raised to 1 millisecond.
    t->Start(static_cast<int>(std::max<UINT>(nElapse, 1)));
    return nID;
  }

  BOOL KillTimer(UINT_PTR nID)
  {
    auto it = m_timers.find(nID);
    if (it == m_timers.end())
      return FALSE;
    it->second->Stop();
    // A timer may be killed from its own WM_TIMER; it is deleted later.
    m_deadTimers.push_back(std::move(it->second));
    // Erasing during a tick is possible because OnTimer leaves its loop right after the dispatch
    // and does not touch the map entry again.
    m_timers.erase(it);
    return TRUE;
  }

private:
  // Needs a non-null owner, so callers check first. The owner may be gone when this returns.
  LRESULT Send(wxEvent& e, UINT message, WPARAM wParam, LPARAM lParam)
  {
    return m_pOwner->DispatchFromToolkit(e, message, wParam, lParam);
  }

  // Accepts an event only if it comes from this very window. Some toolkit events, such as destroy
  // and context menu, travel up to parents, and a child's destruction must not be taken for the
  // parent's. Rejected events are skipped so that they go on.
  bool Mine(wxEvent& e)
  {
    if (!m_pOwner || e.GetEventObject() != m_pWindow) {
      e.Skip();
      return false;
    }
    return true;
  }

  void OnSize(wxSizeEvent& e)
  {
    if (!Mine(e))
      return;
    // WM_SIZE carries the client area, so the size is asked from the window rather than taken from
    // the event, which holds the outer size.
    const wxSize sz = m_pWindow->GetClientSize();
    UINT nType = SIZE_RESTORED;
    if (auto* tlw = dynamic_cast<wxTopLevelWindow*>(m_pWindow)) {
      if (tlw->IsIconized())
        nType = SIZE_MINIMIZED;
      else if (tlw->IsMaximized())
        nType = SIZE_MAXIMIZED;
    }
    Send(e, WM_SIZE, nType, MAKELPARAM(sz.x, sz.y));
  }

  void OnMove(wxMoveEvent& e)
  {
    if (!Mine(e))
      return;
    const wxPoint p = m_pWindow->GetPosition();
    Send(e, WM_MOVE, 0, MAKELPARAM(p.x, p.y));
  }

  void OnMouse(wxMouseEvent& e)
  {
    if (!Mine(e))
      return;
    UINT msg = WM_MOUSEMOVE;
    const wxEventType t = e.GetEventType();
    if (t == wxEVT_LEFT_DOWN)
      msg = WM_LBUTTONDOWN;
    else if (t == wxEVT_LEFT_UP)
      msg = WM_LBUTTONUP;
    else if (t == wxEVT_LEFT_DCLICK)
      msg = WM_LBUTTONDBLCLK;
    else if (t == wxEVT_RIGHT_DOWN)
      msg = WM_RBUTTONDOWN;
    else if (t == wxEVT_RIGHT_UP)
      msg = WM_RBUTTONUP;
    else if (t == wxEVT_RIGHT_DCLICK)
      msg = WM_RBUTTONDBLCLK;
    else if (t == wxEVT_MIDDLE_DOWN)
      msg = WM_MBUTTONDOWN;
    else if (t == wxEVT_MIDDLE_UP)
      msg = WM_MBUTTONUP;
    // Clicking a window gives it the focus, as on Windows.
    if ((msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) && m_pWindow->IsFocusable() && wxWindow::FindFocus() != m_pWindow)
      m_pWindow->SetFocus();
    Send(e, msg, MouseFlags(e), MAKELPARAM(e.GetX(), e.GetY()));
  }

  // Scales the rotation to WHEEL_DELTA units: with WHEEL_DELTA 120, a rotation of -60 on a wheel
  // whose step is 30 gives -60 * 120 / 30 = -240. A step of zero gives 0 instead of a division by
  // zero.
  void OnWheel(wxMouseEvent& e)
  {
    if (!Mine(e))
      return;
    const int nDelta = e.GetWheelDelta() > 0 ? e.GetWheelRotation() * WHEEL_DELTA / e.GetWheelDelta() : 0;
    // WM_MOUSEWHEEL takes screen coordinates, unlike the button and move messages, which take
    // client ones.
    const wxPoint sp = m_pWindow->ClientToScreen(e.GetPosition());
    Send(e, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(MouseFlags(e)), nDelta), MAKELPARAM(sp.x, sp.y));
  }

  void OnLeave(wxMouseEvent& e)
  {
    if (!Mine(e))
      return;
    Send(e, WM_MOUSELEAVE, 0, 0);
  }

  void OnCaptureLost(wxMouseCaptureLostEvent& e)
  {
    // Nothing to release: the toolkit already took the capture away.
    (void)e;
  }

  void OnKeyDown(wxKeyEvent& e)
  {
    if (!Mine(e))
      return;
    const UINT vk = WxKeyToVk(e.GetKeyCode());
    // Alt together with Ctrl counts as an ordinary key, as AltGr produces that pair on many
    // keyboards.
    const bool bSys = e.AltDown() && !e.ControlDown();
    Send(e, bSys ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, MAKELPARAM(1, 0));
    // Characters come only from key presses the toolkit sees unhandled.
    e.Skip();
  }

  void OnKeyUp(wxKeyEvent& e)
  {
    if (!Mine(e))
      return;
    Send(e, WM_KEYUP, WxKeyToVk(e.GetKeyCode()), MAKELPARAM(1, 0));
  }

  void OnChar(wxKeyEvent& e)
  {
    if (!Mine(e))
      return;
    const wxChar c = e.GetUnicodeKey();
    // Keys without a Unicode character fall back to the toolkit's key code.
    const WPARAM ch = c != WXK_NONE ? static_cast<WPARAM>(c) : static_cast<WPARAM>(e.GetKeyCode());
    Send(e, WM_CHAR, ch, MAKELPARAM(1, 0));
  }

  void OnFocus(wxFocusEvent& e)
  {
    if (!Mine(e))
      return;
    // The window on the other side of the focus change; null when there is none or it has no CWnd.
    HWND other = CWnd::HandleOf(e.GetWindow());
    Send(e, e.GetEventType() == wxEVT_SET_FOCUS ? WM_SETFOCUS : WM_KILLFOCUS, reinterpret_cast<WPARAM>(other), 0);
    // Skipped even after handling, because the toolkit needs focus events for its own bookkeeping.
    e.Skip();
  }

  void OnContextMenu(wxContextMenuEvent& e)
  {
    if (!Mine(e))
      return;
    // The toolkit's request from a right button press is left to the button's release,
    // which makes it (see DefWindowProc); only the keyboard's request comes from here.
    if (e.GetPosition() != wxDefaultPosition)
      return;
    // Position (-1, -1) is the Win32 sign for a menu requested from the keyboard.
    const wxPoint p(-1, -1);
    Send(e, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_pOwner->m_hWnd), MAKELPARAM(p.x, p.y));
  }

  void OnClose(wxCloseEvent& e)
  {
    if (!Mine(e))
      return;
    // Remembered before the dispatch: a WM_CLOSE handler normally destroys the window and may
    // delete the owner, after which only the handle can still be tested.
    HWND h = m_pOwner->m_hWnd;
    Send(e, WM_CLOSE, 0, 0);
    // A close that the window refused is vetoed; one the toolkit insists on goes ahead.
    if (IsWindow(h)) {
      if (e.CanVeto())
        e.Veto();
      else if (CWnd* p = CWnd::FromHandle(h))
        p->DestroyWindow();
    }
  }

  void OnDestroy(wxWindowDestroyEvent& e)
  {
    if (!Mine(e))
      return;
    // This orphans the bridge when the owner is detached, so nothing after it may use m_pOwner.
    m_pOwner->OnToolkitDestroyed();
    e.Skip();
  }

  void OnShow(wxShowEvent& e)
  {
    if (!Mine(e))
      return;
    Send(e, WM_SHOWWINDOW, e.IsShown() ? TRUE : FALSE, 0);
  }

  // Not skipping the event suppresses the toolkit's erase, which would flicker under a window that
  // paints from a buffer.
  void OnErase(wxEraseEvent& e)
  {
    if (!m_pOwner || !m_pOwner->HasMessageHandler(WM_PAINT))
      e.Skip();
    // Windows that paint themselves erase inside their paint buffer.
  }

  // Paints off screen and copies the result in one go: WM_ERASEBKGND and then WM_PAINT draw into
  // the buffer. Windows without a WM_PAINT handler keep the toolkit's own painting.
  void OnPaint(wxPaintEvent& e)
  {
    if (!m_pOwner || !m_pOwner->HasMessageHandler(WM_PAINT)) {
      e.Skip();
      return;
    }
    // Constructed before the empty-size return, because the toolkit requires a paint handler to
    // create a wxPaintDC even when it draws nothing.
    wxPaintDC dc(m_pWindow);
    const wxSize sz = m_pWindow->GetClientSize();
    if (sz.x <= 0 || sz.y <= 0)
      return;
    CImageDC buffer(sz.x, sz.y, ToColorRef(m_pWindow->GetBackgroundColour()));
    CWnd* pOwner = m_pOwner;
    HWND h = pOwner->m_hWnd;
    Send(e, WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(&buffer)), 0);
    // The erase handler may have destroyed the window, so pOwner is not touched again unless the
    // handle still exists.
    if (!IsWindow(h))
      return;
    // The buffer is a local variable, so a surviving owner must have this pointer cleared before
    // the function ends. An owner whose window went away during WM_PAINT is left alone, as it may
    // have been deleted.
    pOwner->SetPaintBuffer(&buffer);
    Send(e, WM_PAINT, 0, 0);
    if (IsWindow(h))
      pOwner->SetPaintBuffer(nullptr);
    PaintImageDC(dc, buffer, 0, 0);
  }

  void OnScroll(wxScrollWinEvent& e)
  {
    if (!Mine(e))
      return;
    const wxEventType t = e.GetEventType();
    UINT code = SB_ENDSCROLL;
    if (t == wxEVT_SCROLLWIN_TOP)
      code = SB_TOP;
    else if (t == wxEVT_SCROLLWIN_BOTTOM)
      code = SB_BOTTOM;
    else if (t == wxEVT_SCROLLWIN_LINEUP)
      code = SB_LINEUP;
    else if (t == wxEVT_SCROLLWIN_LINEDOWN)
      code = SB_LINEDOWN;
    else if (t == wxEVT_SCROLLWIN_PAGEUP)
      code = SB_PAGEUP;
    else if (t == wxEVT_SCROLLWIN_PAGEDOWN)
      code = SB_PAGEDOWN;
    else if (t == wxEVT_SCROLLWIN_THUMBTRACK)
      code = SB_THUMBTRACK;
    else if (t == wxEVT_SCROLLWIN_THUMBRELEASE)
      code = SB_THUMBPOSITION;
    const int nBar = e.GetOrientation() == wxHORIZONTAL ? SB_HORZ : SB_VERT;
    int nMin = 0, nMax = 0;
    m_pOwner->GetScrollRange(nBar, &nMin, &nMax);
    // Toolkit positions count from zero while the window's range may start elsewhere: with a range
    // of 10 to 50, toolkit position 5 is sent as 15. MAKEWPARAM keeps 16 bits of it.
    const int nPos = e.GetPosition() + nMin;
    Send(e, nBar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(static_cast<int>(code), nPos), 0);
  }

  void OnMenu(wxCommandEvent& e)
  {
    // Commands of menus, accelerators and tool bars reach the top-level frame.
    if (!m_pOwner || !m_pOwner->IsFrameWnd() || !m_pWindow->IsTopLevel() || e.GetId() <= 0 || e.GetId() > 0xFFFF) {
      e.Skip();
      return;
    }
    HWND h = m_pOwner->m_hWnd;
    // Describes the command as the current message while OnCommand runs, since the command is
    // passed on directly and not through Send.
    MessageScope scope(m_pOwner, h, WM_COMMAND, static_cast<WPARAM>(e.GetId()), 0, &e);
    // A command that OnCommand does not take is skipped, so the toolkit can look for another
    // handler.
    if (!m_pOwner->OnCommand(static_cast<WPARAM>(e.GetId()), 0))
      e.Skip();
  }

  void OnUpdateUI(wxUpdateUIEvent& e);

  void OnTimer(wxTimerEvent& e)
  {
    if (!m_pOwner)
      return;
    for (auto& t : m_timers) {
      if (t.second.get() == &e.GetTimer()) {
        // Copied before the dispatch, because the handler may kill this timer and thereby erase
        // the entry.
        const UINT_PTR nID = t.first;
        m_pOwner->DispatchFromToolkit(e, WM_TIMER, nID, 0);
        break;
      }
    }
    m_deadTimers.clear();
  }
};

namespace {

/// Applies an update handler's answers to a toolkit menu item or tool.
class CWxUpdateCmdUI : public CCmdUI
{
public:
  explicit CWxUpdateCmdUI(wxUpdateUIEvent& e) : m_event(e) {}
  void Enable(BOOL bOn) override
  {
    // The base class records the answer and the event carries it back to the toolkit, which
    // applies it once the event has been processed. The other overrides do the same.
    CCmdUI::Enable(bOn);
    m_event.Enable(bOn != FALSE);
  }
  void SetCheck(int nCheck) override
  {
    CCmdUI::SetCheck(nCheck);
    // Only items that can show a check take one; the toolkit refuses the others.
    bool bCheckable = false;
    if (auto* pMenu = dynamic_cast<wxMenu*>(m_event.GetEventObject())) {
      wxMenuItem* pItem = pMenu->FindItem(m_event.GetId());
      bCheckable = pItem && pItem->IsCheckable();
    } else if (auto* pBar = dynamic_cast<wxToolBarBase*>(m_event.GetEventObject())) {
      wxToolBarToolBase* pTool = pBar->FindById(m_event.GetId());
      bCheckable = pTool && pTool->CanBeToggled();
    }
    if (bCheckable)
      m_event.Check(nCheck != 0);
  }
  void SetText(LPCTSTR lpszText) override
  {
    CCmdUI::SetText(lpszText);
    m_event.SetText(wxString::FromUTF8(lpszText ? lpszText : ""));
  }

private:
  // Borrowed from the toolkit; this object must not outlive the event being handled.
  wxUpdateUIEvent& m_event;
};

}  // namespace

// Defined outside the class because it needs CWxUpdateCmdUI. It accepts the same events as OnMenu:
// those at a top-level frame with an ID from 1 to 0xFFFF.
void CWndBridge::OnUpdateUI(wxUpdateUIEvent& e)
{
  if (!m_pOwner || !m_pOwner->IsFrameWnd() || !m_pWindow->IsTopLevel() || e.GetId() <= 0 || e.GetId() > 0xFFFF) {
    e.Skip();
    return;
  }
  CWxUpdateCmdUI ui(e);
  ui.m_nID = static_cast<UINT>(e.GetId());
  // The cast relies on the IsFrameWnd test above.
  auto* pFrame = static_cast<CFrameWnd*>(m_pOwner);
  ui.DoUpdate(pFrame, pFrame->m_bAutoMenuEnable);
}

// ---- CWnd ---------------------------------------------------------------------------------------

CWnd::CWnd() = default;

// By now the derived parts are gone, so virtual calls made during DestroyWindow reach CWnd's
// versions. A class that needs its own handlers or PostNcDestroy to run must destroy the window
// before its destructor ends.
CWnd::~CWnd()
{
  if (m_hWnd)
    DestroyWindow();
  if (m_pBridge) {
    // Orphaned and buried rather than deleted, since this destructor may be running inside one of
    // the bridge's handlers.
    m_pBridge->Orphan();
    g_graveyard.push_back(m_pBridge.release());
  }
}

wxWindow* CWnd::GetWxWindow() const { return m_pBridge && m_hWnd ? m_pBridge->m_pWindow : nullptr; }

// A pure lookup: an unknown, stale or null handle gives null, and no object is created.
CWnd* CWnd::FromHandle(HWND hWnd)
{
  auto it = g_byHandle.find(hWnd);
  return it == g_byHandle.end() ? nullptr : it->second;
}

CWnd* CWnd::FromWxWindow(wxWindow* pWindow)
{
  auto it = g_byWindow.find(pWindow);
  return it == g_byWindow.end() ? nullptr : it->second;
}

HWND CWnd::HandleOf(wxWindow* pWindow)
{
  CWnd* p = FromWxWindow(pWindow);
  return p ? p->m_hWnd : nullptr;
}

// Takes over an existing toolkit window. It fails for a null window, when this object already has
// one, or when a CWnd other than a CTempWnd holds it; a CTempWnd gives way to the new owner.
BOOL CWnd::Attach(wxWindow* pWindow)
{
  if (!pWindow || m_hWnd)
    return FALSE;
  auto it = g_byWindow.find(pWindow);
  if (it != g_byWindow.end()) {
    auto* pTemp = dynamic_cast<CTempWnd*>(it->second);
    if (!pTemp || pTemp == this)
      return FALSE;
    // Must come before the delete: the destructor destroys a window that is still attached, and
    // here the toolkit window has to survive.
    pTemp->Detach();
    delete pTemp;
  }
  if (m_pBridge) {
    m_pBridge->Orphan();
    g_graveyard.push_back(m_pBridge.release());
  }
  // The handle is a number in a pointer's type, starting at 0x10000, and must not be dereferenced.
  m_hWnd = reinterpret_cast<HWND>(g_nextHandle++);
  g_byHandle[m_hWnd] = this;
  g_byWindow[pWindow] = this;
  m_pBridge = std::make_unique<CWndBridge>(this, pWindow);
  // Tells the toolkit not to erase the background itself, in step with OnErase and OnPaint.
  if (HasMessageHandler(WM_PAINT))
    pWindow->SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (pWindow->IsShown())
    m_dwStyle |= WS_VISIBLE;
  return TRUE;
}

// Releases the toolkit window without destroying it and returns it, or null when nothing was
// attached. The handle becomes invalid at once, and no messages such as WM_DESTROY are sent.
wxWindow* CWnd::Detach()
{
  if (!m_hWnd)
    return nullptr;
  // Read first, because the bridge that holds the pointer is given away below.
  wxWindow* pWindow = m_pBridge->m_pWindow;
  g_byHandle.erase(m_hWnd);
  g_byWindow.erase(pWindow);
  m_hWnd = nullptr;
  m_pBridge->Orphan();
  g_graveyard.push_back(m_pBridge.release());
  return pWindow;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
  // Turns the rectangle into position and size: left 10, top 20, right 110, bottom 70 become a
  // window of 100 by 50 at (10, 20). The child ID travels in the menu argument, as in Win32.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

// Creates the toolkit window hidden, attaches it, sends WM_CREATE and only then shows it. On FALSE
// the object may already have deleted itself through PostNcDestroy, so callers must not assume it
// still exists.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
  if (m_hWnd)
    return FALSE;
  CString strName(lpszWindowName ? lpszWindowName : "");
  CString strClass(lpszClassName ? lpszClassName : "");
  // The fields follow the Win32 structure, with height before width and y before x. The two
  // strings are locals so that the pointers stay valid through WM_CREATE.
  CREATESTRUCT cs{lpParam, nullptr, nIDorHMenu, hWndParent, nHeight, nWidth, y, x, static_cast<LONG>(dwStyle),
                  strName, strClass, dwExStyle};
  if (!PreCreateWindow(cs)) {
    // Gives classes that delete themselves in PostNcDestroy the chance to do so although no window
    // came into being.
    PostNcDestroy();
    return FALSE;
  }
  // Read from the structure and not from the argument, so a parent changed by PreCreateWindow
  // counts.
  CWnd* pParent = FromHandle(cs.hwndParent);
  wxWindow* pWindow = CreateNativeWindow(cs, pParent ? pParent->GetWxWindow() : nullptr);
  if (!pWindow) {
    PostNcDestroy();
    return FALSE;
  }
  // Set before Attach, which may add WS_VISIBLE to the style; a later assignment would overwrite
  // that.
  m_dwStyle = static_cast<DWORD>(cs.style);
  m_dwExStyle = cs.dwExStyle;
  Attach(pWindow);
  if ((m_dwStyle & WS_CHILD) && cs.hMenu)
    pWindow->SetId(static_cast<int>(reinterpret_cast<UINT_PTR>(cs.hMenu)));
  if (m_dwStyle & WS_DISABLED)
    pWindow->Enable(false);
  // A WM_CREATE handler may destroy the window and with it this object, so the handle is tested
  // before any member is used again.
  HWND h = m_hWnd;
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    if (IsWindow(h))
      DestroyWindow();
    return FALSE;
  }
  if (!IsWindow(h))
    return FALSE;
  if (m_dwStyle & WS_VISIBLE)
    pWindow->Show(true);
  return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
  (void)cs;
  return TRUE;
}

wxWindow* CWnd::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  const wxPoint pos(cs.x, cs.y);
  // A width or height of zero or less becomes -1, which leaves that dimension to the toolkit's
  // default.
  const wxSize size(cs.cx > 0 ? cs.cx : -1, cs.cy > 0 ? cs.cy : -1);
  // wxWANTS_CHARS lets keys such as Tab and Enter reach the window instead of being used for
  // dialog navigation.
  long style = wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS;
  if (cs.style & WS_HSCROLL)
    style |= wxHSCROLL;
  if (cs.style & WS_VSCROLL)
    style |= wxVSCROLL;
  // Without a parent even a WS_CHILD request ends up here and becomes a frame.
  if (!pParent || (cs.style & WS_POPUP)) {
    // A popup or top-level window of its own (full-screen drawing windows, floating tools).
    long fstyle = wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS;
    fstyle |= (cs.style & WS_CAPTION) ? wxDEFAULT_FRAME_STYLE : (wxBORDER_NONE | wxFRAME_NO_TASKBAR);
    auto* pFrame = new wxFrame(pParent ? wxGetTopLevelParent(pParent) : nullptr, wxID_ANY,
                               wxString::FromUTF8(cs.lpszName ? cs.lpszName : ""), pos, size, fstyle);
    pFrame->Hide();
    return pFrame;
  }
  // One border at most is chosen: the sunken edge wins over WS_BORDER when both are asked for.
  if (cs.dwExStyle & WS_EX_CLIENTEDGE)
    style |= wxBORDER_SUNKEN;
  else if (cs.style & WS_BORDER)
    style |= wxBORDER_SIMPLE;
  else
    style |= wxBORDER_NONE;
  auto* pWindow = new wxWindow(pParent, wxID_ANY, pos, size, style);
  pWindow->Hide();
  return pWindow;
}

BOOL CWnd::DestroyWindow()
{
  // The flag stops recursion: a WM_DESTROY handler that calls DestroyWindow again gets FALSE.
  if (!m_hWnd || m_bInDestroy)
    return FALSE;
  DestroyTree(TRUE);
  return TRUE;
}

void CWnd::OnToolkitDestroyed()
{
  // The toolkit removes the window (its parent went, or a tab was closed by it).
  if (!m_hWnd)
    return;
  DestroyTree(FALSE);
}

// Takes down a window and its attached descendants in steps: WM_DESTROY from the top, then
// detaching and WM_NCDESTROY from the bottom, then the toolkit window, then PostNcDestroy. bOwn is
// TRUE when the program started it and FALSE when the toolkit is already removing the window.
void CWnd::DestroyTree(BOOL bOwn)
{
  // Fetched now, because after Detach the object no longer knows its toolkit window.
  wxWindow* pWindow = GetWxWindow();
  std::vector<CWnd*> tree;
  CollectAttached(pWindow, tree);
  // Handles are kept beside the pointers since a handler may delete any CWnd of the tree; a
  // pointer is used only after its handle proves to be valid still.
  std::vector<HWND> handles;
  for (CWnd* p : tree) {
    // The whole tree is marked before the first message, so handlers cannot start a second
    // destruction of any window in it.
    if (bOwn)
      p->m_bInDestroy = TRUE;
    handles.push_back(p->m_hWnd);
  }
  // WM_DESTROY goes to the window before its children, WM_NCDESTROY after them; a window
  // that DestroyWindow is taking down already had its WM_DESTROY.
  for (size_t i = 0; i < tree.size(); ++i)
    if (IsWindow(handles[i]) && (bOwn || !tree[i]->m_bInDestroy))
      tree[i]->SendMessage(WM_DESTROY);
  // Collected anew, as WM_DESTROY handlers may have detached or deleted some windows.
  std::vector<CWnd*> alive;
  for (size_t i = 0; i < tree.size(); ++i)
    if (FromHandle(handles[i]) == tree[i])
      alive.push_back(tree[i]);
  // Reversing the parent-first order puts descendants first: a window A with child B and
  // grandchild C was collected as A, B, C and is handled as C, B, A.
  for (auto it = alive.rbegin(); it != alive.rend(); ++it) {
    CWnd* p = *it;
    p->Detach();
    // Cleared so that the object can be given a window again.
    p->m_bInDestroy = FALSE;
    MessageScope scope(p, nullptr, WM_NCDESTROY, 0, 0, nullptr);
    // Called directly with a null handle in the scope, because the window has just been detached.
    p->WindowProc(WM_NCDESTROY, 0, 0);
  }
  if (bOwn)
    pWindow->Destroy();
  // PostNcDestroy last: frames and views delete themselves there.
  for (auto it = alive.rbegin(); it != alive.rend(); ++it)
    (*it)->PostNcDestroy();
}

// Nothing to do by default. An override may delete the object, so callers must not use it
// afterwards.
void CWnd::PostNcDestroy() {}

// Must be called while no bridge handler is running, or a bridge could be deleted beneath its own
// call.
void AfxFreeDeadWindows()
{
  std::vector<wxEvtHandler*> dead;
  // Swapped out first, so a bridge buried during the deletions goes into a fresh list and does not
  // disturb this loop.
  dead.swap(g_graveyard);
  for (wxEvtHandler* p : dead)
    delete p;
}

// ---- timers -------------------------------------------------------------------------------------

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer)
{
  (void)lpfnTimer;
  // Returns 0 without a window. The callback argument is ignored; ticks arrive as WM_TIMER.
  if (!m_hWnd)
    return 0;
  return m_pBridge->SetTimer(nIDEvent, nElapse);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return m_hWnd ? m_pBridge->KillTimer(nIDEvent) : FALSE; }
