// Wnd.cpp: CWnd on toolkit windows: the handle table, the event bridge that turns toolkit
// events into messages, timers, posted messages, file drops and the window calls.

#include "wexgui/Wnd.h"

#include "platform/DC.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/Menu.h"
#include "wexgui/PaintDC.h"
#include "wexgui/WinApp.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/settings.h>
#include <wx/textentry.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

// Handles are serial numbers, never reused, so a stale handle never reaches a new window.
std::uintptr_t g_nextHandle = 0x10000;
std::unordered_map<HWND, CWnd*> g_byHandle;
std::unordered_map<wxWindow*, CWnd*> g_byWindow;

// Bridges and timers of windows that went away are deleted later, outside their handlers.
std::vector<wxEvtHandler*> g_graveyard;

struct CurrentMessage
{
  CWnd* pWnd;
  MSG msg;
  wxEvent* pEvent;
};
std::vector<CurrentMessage> g_current;

struct MessageScope
{
  MessageScope(CWnd* pWnd, HWND h, UINT message, WPARAM wParam, LPARAM lParam, wxEvent* pEvent)
  {
    g_current.push_back({pWnd, MSG{h, message, wParam, lParam, 0, POINT{0, 0}}, pEvent});
  }
  ~MessageScope() { g_current.pop_back(); }
  MessageScope(const MessageScope&) = delete;
  MessageScope& operator=(const MessageScope&) = delete;
};

COLORREF ToColorRef(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }

UINT MouseFlags(const wxMouseState& m)
{
  UINT f = 0;
  if (m.LeftIsDown())
    f |= MK_LBUTTON;
  if (m.RightIsDown())
    f |= MK_RBUTTON;
  if (m.MiddleIsDown())
    f |= MK_MBUTTON;
  if (m.ShiftDown())
    f |= MK_SHIFT;
  if (m.ControlDown())
    f |= MK_CONTROL;
  return f;
}

struct KeyPair
{
  int wx;
  UINT vk;
};
const KeyPair kKeys[] = {
  {WXK_BACK, VK_BACK},       {WXK_TAB, VK_TAB},         {WXK_RETURN, VK_RETURN},     {WXK_NUMPAD_ENTER, VK_RETURN},
  {WXK_ESCAPE, VK_ESCAPE},   {WXK_SPACE, VK_SPACE},     {WXK_DELETE, VK_DELETE},     {WXK_NUMPAD_DELETE, VK_DELETE},
  {WXK_SHIFT, VK_SHIFT},     {WXK_CONTROL, VK_CONTROL}, {WXK_ALT, VK_MENU},          {WXK_PAUSE, VK_PAUSE},
  {WXK_CAPITAL, VK_CAPITAL}, {WXK_PAGEUP, VK_PRIOR},    {WXK_PAGEDOWN, VK_NEXT},     {WXK_END, VK_END},
  {WXK_HOME, VK_HOME},       {WXK_LEFT, VK_LEFT},       {WXK_UP, VK_UP},             {WXK_RIGHT, VK_RIGHT},
  {WXK_DOWN, VK_DOWN},       {WXK_INSERT, VK_INSERT},   {WXK_NUMPAD_LEFT, VK_LEFT},  {WXK_NUMPAD_UP, VK_UP},
  {WXK_NUMPAD_RIGHT, VK_RIGHT}, {WXK_NUMPAD_DOWN, VK_DOWN}, {WXK_MULTIPLY, VK_MULTIPLY}, {WXK_ADD, VK_ADD},
  {WXK_SUBTRACT, VK_SUBTRACT}, {WXK_DECIMAL, VK_DECIMAL}, {WXK_DIVIDE, VK_DIVIDE},
  {WXK_NUMPAD_MULTIPLY, VK_MULTIPLY}, {WXK_NUMPAD_ADD, VK_ADD}, {WXK_NUMPAD_SUBTRACT, VK_SUBTRACT},
  {WXK_NUMPAD_DECIMAL, VK_DECIMAL}, {WXK_NUMPAD_DIVIDE, VK_DIVIDE}, {'+', VK_OEM_PLUS}, {'=', VK_OEM_PLUS},
  {'-', VK_OEM_MINUS},
};

UINT WxKeyToVk(int key)
{
  if (key >= 'a' && key <= 'z')
    return static_cast<UINT>(key - 'a' + 'A');
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return static_cast<UINT>(key);
  if (key >= WXK_F1 && key <= WXK_F24)
    return VK_F1 + static_cast<UINT>(key - WXK_F1);
  if (key >= WXK_NUMPAD0 && key <= WXK_NUMPAD9)
    return VK_NUMPAD0 + static_cast<UINT>(key - WXK_NUMPAD0);
  for (const KeyPair& k : kKeys)
    if (k.wx == key)
      return k.vk;
  return static_cast<UINT>(key) & 0xFF;
}

void CollectAttached(wxWindow* pWindow, std::vector<CWnd*>& out)
{
  auto it = g_byWindow.find(pWindow);
  if (it != g_byWindow.end())
    out.push_back(it->second);
  for (wxWindow* pChild : pWindow->GetChildren())
    CollectAttached(pChild, out);
}

std::set<HDROP> g_liveDrops;
struct DropData
{
  std::vector<CString> paths;
};

}  // namespace

// ---- the bridge ---------------------------------------------------------------------------------

/// Receives the toolkit events of one window for its CWnd. It never goes away inside one of
/// its own handlers: a window that is gone leaves it in the graveyard, emptied.
class CWndBridge : public wxEvtHandler
{
public:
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
    Bind(wxEVT_TIMER, &CWndBridge::OnTimer, this);
  }

  ~CWndBridge() override
  {
    for (auto& t : m_timers)
      t.second->Stop();
  }

  void Orphan()
  {
    m_pOwner = nullptr;
    for (auto& t : m_timers)
      t.second->Stop();
  }

  CWnd* m_pOwner;
  wxWindow* m_pWindow;
  std::map<UINT_PTR, std::unique_ptr<wxTimer>> m_timers;
  std::vector<std::unique_ptr<wxTimer>> m_deadTimers;

  UINT_PTR SetTimer(UINT_PTR nID, UINT nElapse)
  {
    auto& t = m_timers[nID];
    if (!t)
      t = std::make_unique<wxTimer>(this);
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
    m_timers.erase(it);
    return TRUE;
  }

private:
  LRESULT Send(wxEvent& e, UINT message, WPARAM wParam, LPARAM lParam)
  {
    return m_pOwner->DispatchFromToolkit(e, message, wParam, lParam);
  }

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

  void OnWheel(wxMouseEvent& e)
  {
    if (!Mine(e))
      return;
    const int nDelta = e.GetWheelDelta() > 0 ? e.GetWheelRotation() * WHEEL_DELTA / e.GetWheelDelta() : 0;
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
    const WPARAM ch = c != WXK_NONE ? static_cast<WPARAM>(c) : static_cast<WPARAM>(e.GetKeyCode());
    Send(e, WM_CHAR, ch, MAKELPARAM(1, 0));
  }

  void OnFocus(wxFocusEvent& e)
  {
    if (!Mine(e))
      return;
    HWND other = CWnd::HandleOf(e.GetWindow());
    Send(e, e.GetEventType() == wxEVT_SET_FOCUS ? WM_SETFOCUS : WM_KILLFOCUS, reinterpret_cast<WPARAM>(other), 0);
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
    const wxPoint p(-1, -1);
    Send(e, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_pOwner->m_hWnd), MAKELPARAM(p.x, p.y));
  }

  void OnClose(wxCloseEvent& e)
  {
    if (!Mine(e))
      return;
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
    if (!m_pOwner || e.GetEventObject() != m_pWindow) {
      e.Skip();
      return;
    }
    m_pOwner->OnToolkitDestroyed();
    e.Skip();
  }

  void OnShow(wxShowEvent& e)
  {
    if (!Mine(e))
      return;
    Send(e, WM_SHOWWINDOW, e.IsShown() ? TRUE : FALSE, 0);
  }

  void OnErase(wxEraseEvent& e)
  {
    if (!m_pOwner || !m_pOwner->HasMessageHandler(WM_PAINT))
      e.Skip();
    // Windows that paint themselves erase inside their paint buffer.
  }

  void OnPaint(wxPaintEvent& e)
  {
    if (!m_pOwner || !m_pOwner->HasMessageHandler(WM_PAINT)) {
      e.Skip();
      return;
    }
    wxPaintDC dc(m_pWindow);
    const wxSize sz = m_pWindow->GetClientSize();
    if (sz.x <= 0 || sz.y <= 0)
      return;
    CImageDC buffer(sz.x, sz.y, ToColorRef(m_pWindow->GetBackgroundColour()));
    CWnd* pOwner = m_pOwner;
    HWND h = pOwner->m_hWnd;
    Send(e, WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(&buffer)), 0);
    if (!IsWindow(h))
      return;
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
    MessageScope scope(m_pOwner, h, WM_COMMAND, static_cast<WPARAM>(e.GetId()), 0, &e);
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
  wxUpdateUIEvent& m_event;
};

}  // namespace

void CWndBridge::OnUpdateUI(wxUpdateUIEvent& e)
{
  if (!m_pOwner || !m_pOwner->IsFrameWnd() || !m_pWindow->IsTopLevel() || e.GetId() <= 0 || e.GetId() > 0xFFFF) {
    e.Skip();
    return;
  }
  CWxUpdateCmdUI ui(e);
  ui.m_nID = static_cast<UINT>(e.GetId());
  auto* pFrame = static_cast<CFrameWnd*>(m_pOwner);
  ui.DoUpdate(pFrame, pFrame->m_bAutoMenuEnable);
}

/// Takes text/uri-list drops for a window.
class CUriDropTarget : public wxDropTarget
{
public:
  explicit CUriDropTarget(HWND hWnd) : m_hWnd(hWnd)
  {
    m_pData = new wxCustomDataObject(wxDataFormat("text/uri-list"));
    SetDataObject(m_pData);
  }
  wxDragResult OnData(wxCoord, wxCoord, wxDragResult def) override
  {
    if (!GetData())
      return wxDragNone;
    CString text(static_cast<const char*>(m_pData->GetData()), static_cast<int>(m_pData->GetSize()));
    if (CWnd* p = CWnd::FromHandle(m_hWnd))
      p->DropUris(text);
    return def == wxDragMove ? wxDragCopy : def;
  }

private:
  HWND m_hWnd;
  wxCustomDataObject* m_pData;
};

// ---- CWnd ---------------------------------------------------------------------------------------

namespace {
/// A CWnd made for a toolkit window that had none (GetDlgItem on controls made by others);
/// it goes with the window, or when a CWnd of its own attaches to it.
class CTempWnd : public CWnd
{
protected:
  void PostNcDestroy() override { delete this; }
};
}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
  if (m_hWnd)
    DestroyWindow();
  if (m_pBridge) {
    m_pBridge->Orphan();
    g_graveyard.push_back(m_pBridge.release());
  }
}

wxWindow* CWnd::GetWxWindow() const { return m_pBridge && m_hWnd ? m_pBridge->m_pWindow : nullptr; }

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

BOOL CWnd::Attach(wxWindow* pWindow)
{
  if (!pWindow || m_hWnd)
    return FALSE;
  auto it = g_byWindow.find(pWindow);
  if (it != g_byWindow.end()) {
    auto* pTemp = dynamic_cast<CTempWnd*>(it->second);
    if (!pTemp || pTemp == this)
      return FALSE;
    pTemp->Detach();
    delete pTemp;
  }
  if (m_pBridge) {
    m_pBridge->Orphan();
    g_graveyard.push_back(m_pBridge.release());
  }
  m_hWnd = reinterpret_cast<HWND>(g_nextHandle++);
  g_byHandle[m_hWnd] = this;
  g_byWindow[pWindow] = this;
  m_pBridge = std::make_unique<CWndBridge>(this, pWindow);
  if (HasMessageHandler(WM_PAINT))
    pWindow->SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (pWindow->IsShown())
    m_dwStyle |= WS_VISIBLE;
  return TRUE;
}

wxWindow* CWnd::Detach()
{
  if (!m_hWnd)
    return nullptr;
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
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
  if (m_hWnd)
    return FALSE;
  CString strName(lpszWindowName ? lpszWindowName : "");
  CString strClass(lpszClassName ? lpszClassName : "");
  CREATESTRUCT cs{lpParam, nullptr, nIDorHMenu, hWndParent, nHeight, nWidth, y, x, static_cast<LONG>(dwStyle),
                  strName, strClass, dwExStyle};
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  CWnd* pParent = FromHandle(cs.hwndParent);
  wxWindow* pWindow = CreateNativeWindow(cs, pParent ? pParent->GetWxWindow() : nullptr);
  if (!pWindow) {
    PostNcDestroy();
    return FALSE;
  }
  m_dwStyle = static_cast<DWORD>(cs.style);
  m_dwExStyle = cs.dwExStyle;
  Attach(pWindow);
  if ((m_dwStyle & WS_CHILD) && cs.hMenu)
    pWindow->SetId(static_cast<int>(reinterpret_cast<UINT_PTR>(cs.hMenu)));
  if (m_dwStyle & WS_DISABLED)
    pWindow->Enable(false);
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
  const wxSize size(cs.cx > 0 ? cs.cx : -1, cs.cy > 0 ? cs.cy : -1);
  long style = wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS;
  if (cs.style & WS_HSCROLL)
    style |= wxHSCROLL;
  if (cs.style & WS_VSCROLL)
    style |= wxVSCROLL;
  if (!pParent || (cs.style & WS_POPUP)) {
    // A popup or top-level window of its own (full-screen drawing windows, floating tools).
    long fstyle = wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS;
    fstyle |= (cs.style & WS_CAPTION) ? wxDEFAULT_FRAME_STYLE : (wxBORDER_NONE | wxFRAME_NO_TASKBAR);
    auto* pFrame = new wxFrame(pParent ? wxGetTopLevelParent(pParent) : nullptr, wxID_ANY,
                               wxString::FromUTF8(cs.lpszName ? cs.lpszName : ""), pos, size, fstyle);
    pFrame->Hide();
    return pFrame;
  }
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
  if (!m_hWnd || m_bInDestroy)
    return FALSE;
  wxWindow* pWindow = GetWxWindow();
  std::vector<CWnd*> tree;
  CollectAttached(pWindow, tree);
  std::vector<HWND> handles;
  for (CWnd* p : tree) {
    p->m_bInDestroy = TRUE;
    handles.push_back(p->m_hWnd);
  }
  // WM_DESTROY goes to the window before its children, WM_NCDESTROY after them.
  for (size_t i = 0; i < tree.size(); ++i)
    if (IsWindow(handles[i]))
      tree[i]->SendMessage(WM_DESTROY);
  std::vector<CWnd*> alive;
  for (size_t i = 0; i < tree.size(); ++i)
    if (FromHandle(handles[i]) == tree[i])
      alive.push_back(tree[i]);
  for (auto it = alive.rbegin(); it != alive.rend(); ++it) {
    CWnd* p = *it;
    p->Detach();
    p->m_bInDestroy = FALSE;
    {
      MessageScope scope(p, nullptr, WM_NCDESTROY, 0, 0, nullptr);
      p->WindowProc(WM_NCDESTROY, 0, 0);
    }
  }
  pWindow->Destroy();
  // PostNcDestroy last: frames and views delete themselves there.
  for (auto it = alive.rbegin(); it != alive.rend(); ++it)
    (*it)->PostNcDestroy();
  return TRUE;
}

void CWnd::OnToolkitDestroyed()
{
  // The toolkit removes the window (its parent went, or a tab was closed by it).
  if (!m_hWnd)
    return;
  wxWindow* pWindow = GetWxWindow();
  std::vector<CWnd*> tree;
  CollectAttached(pWindow, tree);
  std::vector<HWND> handles;
  for (CWnd* p : tree)
    handles.push_back(p->m_hWnd);
  for (size_t i = 0; i < tree.size(); ++i)
    if (IsWindow(handles[i]) && !tree[i]->m_bInDestroy)
      tree[i]->SendMessage(WM_DESTROY);
  std::vector<CWnd*> alive;
  for (size_t i = 0; i < tree.size(); ++i)
    if (FromHandle(handles[i]) == tree[i])
      alive.push_back(tree[i]);
  for (auto it = alive.rbegin(); it != alive.rend(); ++it) {
    (*it)->Detach();
    MessageScope scope(*it, nullptr, WM_NCDESTROY, 0, 0, nullptr);
    (*it)->WindowProc(WM_NCDESTROY, 0, 0);
  }
  for (auto it = alive.rbegin(); it != alive.rend(); ++it)
    (*it)->PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

// ---- messages -----------------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (!m_hWnd)
    return 0;
  MessageScope scope(this, m_hWnd, message, wParam, lParam, nullptr);
  return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::DispatchFromToolkit(wxEvent& event, UINT message, WPARAM wParam, LPARAM lParam)
{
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
  if (!OnWndMsg(message, wParam, lParam, &lResult))
    lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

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
    e->pfn(this, call);
    lResult = call.lResult;
  }
  if (pResult)
    *pResult = lResult;
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  (void)lParam;
  switch (message) {
  case WM_CLOSE:
    DestroyWindow();
    return 0;
  case WM_ERASEBKGND:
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
  if (!g_current.empty()) {
    CurrentMessage& cur = g_current.back();
    if (cur.pWnd == this && cur.msg.message == message && cur.pEvent)
      cur.pEvent->Skip();
  }
  return 0;
}

LRESULT CWnd::Default()
{
  if (g_current.empty() || g_current.back().pWnd != this)
    return 0;
  const MSG m = g_current.back().msg;
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

const MSG* CWnd::GetCurrentMessage() { return g_current.empty() ? nullptr : &g_current.back().msg; }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const UINT nID = LOWORD(static_cast<DWORD>(wParam));
  int nCode = HIWORD(static_cast<DWORD>(wParam));
  if (lParam == 0) {
    if (nID == 0)
      return FALSE;
    // A command that became disabled since its item was drawn does not run.
    CCmdUI state;
    state.m_nID = nID;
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
  const int nCode = static_cast<int>(MAKELONG(static_cast<WORD>(pNMHDR->code), static_cast<WORD>(WM_NOTIFY)));
  return OnCmdMsg(nID, nCode, &notify, nullptr);
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
  (void)pMsg;
  return FALSE;
}

BOOL CWnd::HasMessageHandler(UINT message) const { return FindMessageEntry(GetMessageMap(), message) != nullptr; }

// ---- timers -------------------------------------------------------------------------------------

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer)
{
  (void)lpfnTimer;
  if (!m_hWnd)
    return 0;
  return m_pBridge->SetTimer(nIDEvent, nElapse);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return m_hWnd ? m_pBridge->KillTimer(nIDEvent) : FALSE; }

// ---- window calls -------------------------------------------------------------------------------

int CWnd::GetDlgCtrlID() const
{
  wxWindow* w = GetWxWindow();
  return w ? w->GetId() : 0;
}

int CWnd::SetDlgCtrlID(int nID)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return 0;
  const int old = w->GetId();
  w->SetId(nID);
  return old;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
  wxWindow* w = GetWxWindow();
  if (!w || nID == 0)
    return nullptr;
  std::function<wxWindow*(wxWindow*)> find = [&](wxWindow* p) -> wxWindow* {
    for (wxWindow* c : p->GetChildren())
      if (c->GetId() == nID)
        return c;
    for (wxWindow* c : p->GetChildren())
      if (!c->IsTopLevel())
        if (wxWindow* r = find(c))
          return r;
    return nullptr;
  };
  wxWindow* pFound = find(w);
  if (!pFound)
    return nullptr;
  if (CWnd* p = FromWxWindow(pFound))
    return p;
  auto* pTemp = new CTempWnd;
  pTemp->Attach(pFound);
  return pTemp;
}

CWnd* CWnd::GetParent() const
{
  wxWindow* w = GetWxWindow();
  for (wxWindow* p = w ? w->GetParent() : nullptr; p; p = p->GetParent())
    if (CWnd* pWnd = FromWxWindow(p))
      return pWnd;
  return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
  wxWindow* w = GetWxWindow();
  return w ? FromWxWindow(wxGetTopLevelParent(w)) : nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const
{
  for (CWnd* p = GetParent(); p; p = p->GetParent())
    if (p->IsFrameWnd())
      return static_cast<CFrameWnd*>(p);
  return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
  CFrameWnd* pFrame = IsFrameWnd() ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
  while (pFrame) {
    CFrameWnd* pUp = pFrame->GetParentFrame();
    if (!pUp)
      break;
    pFrame = pUp;
  }
  return pFrame;
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
  // GW_CHILD (5): the first child with a CWnd; GW_OWNER (4): the parent.
  wxWindow* w = GetWxWindow();
  if (!w)
    return nullptr;
  if (nCmd == 5) {
    for (wxWindow* c : w->GetChildren())
      if (CWnd* p = FromWxWindow(c))
        return p;
    return nullptr;
  }
  if (nCmd == 4)
    return GetParent();
  return nullptr;
}

void CWnd::Invalidate(BOOL bErase)
{
  if (wxWindow* w = GetWxWindow())
    w->Refresh(bErase != FALSE);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return;
  if (!lpRect) {
    w->Refresh(bErase != FALSE);
    return;
  }
  CRect r(lpRect);
  r.NormalizeRect();
  w->RefreshRect(wxRect(r.left, r.top, r.Width(), r.Height()), bErase != FALSE);
}

void CWnd::UpdateWindow()
{
  if (wxWindow* w = GetWxWindow())
    w->Update();
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void* prgnUpdate, UINT flags)
{
  (void)prgnUpdate;
  if (!m_hWnd)
    return FALSE;
  if (flags & RDW_INVALIDATE)
    InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
  if (flags & RDW_UPDATENOW)
    UpdateWindow();
  return TRUE;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return FALSE;
  const BOOL bWasVisible = w->IsShown();
  auto* tlw = dynamic_cast<wxTopLevelWindow*>(w);
  switch (nCmdShow) {
  case SW_HIDE:
    w->Hide();
    m_dwStyle &= ~WS_VISIBLE;
    return bWasVisible;
  case SW_SHOWMAXIMIZED:
    if (tlw)
      tlw->Maximize(true);
    break;
  case SW_MINIMIZE:
  case SW_SHOWMINIMIZED:
    if (tlw)
      tlw->Iconize(true);
    break;
  case SW_RESTORE:
    if (tlw) {
      tlw->Iconize(false);
      tlw->Maximize(false);
    }
    break;
  default:
    break;
  }
  w->Show(true);
  m_dwStyle |= WS_VISIBLE;
  return bWasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
  for (wxWindow* w = GetWxWindow(); w; w = w->IsTopLevel() ? nullptr : w->GetParent())
    if (!w->IsShown())
      return FALSE;
  return m_hWnd != nullptr;
}

BOOL CWnd::IsWindowEnabled() const
{
  wxWindow* w = GetWxWindow();
  return w && w->IsThisEnabled();
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return FALSE;
  const BOOL bWasDisabled = !w->IsThisEnabled();
  w->Enable(bEnable != FALSE);
  if (bEnable)
    m_dwStyle &= ~WS_DISABLED;
  else
    m_dwStyle |= WS_DISABLED;
  return bWasDisabled;
}

BOOL CWnd::IsIconic() const
{
  auto* tlw = dynamic_cast<wxTopLevelWindow*>(GetWxWindow());
  return tlw && tlw->IsIconized();
}

BOOL CWnd::IsZoomed() const
{
  auto* tlw = dynamic_cast<wxTopLevelWindow*>(GetWxWindow());
  return tlw && tlw->IsMaximized();
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return;
  w->SetSize(x, y, nWidth, nHeight, wxSIZE_ALLOW_MINUS_ONE);
  if (bRepaint)
    w->Refresh();
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
  (void)pWndInsertAfter;
  wxWindow* w = GetWxWindow();
  if (!w)
    return FALSE;
  if (!(nFlags & SWP_NOMOVE) || !(nFlags & SWP_NOSIZE)) {
    const wxPoint p = (nFlags & SWP_NOMOVE) ? w->GetPosition() : wxPoint(x, y);
    const wxSize s = (nFlags & SWP_NOSIZE) ? w->GetSize() : wxSize(cx, cy);
    w->SetSize(p.x, p.y, s.x, s.y, wxSIZE_ALLOW_MINUS_ONE);
  }
  if (nFlags & SWP_SHOWWINDOW)
    ShowWindow(SW_SHOW);
  if (nFlags & SWP_HIDEWINDOW)
    ShowWindow(SW_HIDE);
  return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
  wxWindow* w = GetWxWindow();
  const wxSize s = w ? w->GetClientSize() : wxSize(0, 0);
  *lpRect = RECT{0, 0, s.x, s.y};
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
  wxWindow* w = GetWxWindow();
  if (!w) {
    *lpRect = RECT{0, 0, 0, 0};
    return;
  }
  const wxRect r = w->GetScreenRect();
  *lpRect = RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

namespace {

/// Maps a point between a window's client and screen coordinates; without a window it
/// stays as it is.
void MapPoint(wxWindow* w, wxPoint (wxWindow::*pMap)(const wxPoint&) const, LPPOINT lpPoint)
{
  if (w) {
    const wxPoint p = (w->*pMap)(wxPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x, lpPoint->y = p.y;
  }
}

/// Maps a rectangle by its two corners with one of the point conversions.
void MapRect(const CWnd& wnd, void (CWnd::*pMap)(LPPOINT) const, LPRECT lpRect)
{
  POINT a{lpRect->left, lpRect->top}, b{lpRect->right, lpRect->bottom};
  (wnd.*pMap)(&a);
  (wnd.*pMap)(&b);
  *lpRect = RECT{a.x, a.y, b.x, b.y};
}

}  // namespace

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
  MapPoint(GetWxWindow(), &wxWindow::ClientToScreen, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const { MapRect(*this, &CWnd::ClientToScreen, lpRect); }

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
  MapPoint(GetWxWindow(), &wxWindow::ScreenToClient, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const { MapRect(*this, &CWnd::ScreenToClient, lpRect); }

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
  (void)pAlternateOwner;
  if (wxWindow* w = GetWxWindow())
    w->CentreOnParent();
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
  wxWindow* w = GetWxWindow();
  if (!w || !lpwndpl)
    return FALSE;
  const wxRect r = w->GetRect();
  lpwndpl->flags = 0;
  lpwndpl->showCmd = !w->IsShown() ? SW_HIDE : IsIconic() ? SW_SHOWMINIMIZED : IsZoomed() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  lpwndpl->ptMinPosition = POINT{-1, -1};
  lpwndpl->ptMaxPosition = POINT{-1, -1};
  lpwndpl->rcNormalPosition = RECT{r.x, r.y, r.x + r.width, r.y + r.height};
  return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
  wxWindow* w = GetWxWindow();
  if (!w || !lpwndpl)
    return FALSE;
  const RECT& r = lpwndpl->rcNormalPosition;
  if (r.right > r.left && r.bottom > r.top)
    w->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
  ShowWindow(static_cast<int>(lpwndpl->showCmd));
  return TRUE;
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return;
  const wxString text = wxString::FromUTF8(lpszString ? lpszString : "");
  if (auto* pEntry = dynamic_cast<wxTextEntry*>(w))
    pEntry->ChangeValue(text);  // setting a text from code sends no change notification
  else if (auto* tlw = dynamic_cast<wxTopLevelWindow*>(w))
    tlw->SetTitle(text);
  else
    w->SetLabel(text);
  // A document window's text is its tab's.
  if (auto* pBook = dynamic_cast<wxAuiNotebook*>(w->GetParent())) {
    const int nPage = pBook->GetPageIndex(w);
    if (nPage != wxNOT_FOUND)
      pBook->SetPageText(static_cast<size_t>(nPage), text);
  }
}

void CWnd::GetWindowText(CString& rString) const
{
  wxWindow* w = GetWxWindow();
  if (!w) {
    rString.Empty();
    return;
  }
  wxString text;
  if (auto* pEntry = dynamic_cast<wxTextEntry*>(w))
    text = pEntry->GetValue();
  else if (auto* tlw = dynamic_cast<wxTopLevelWindow*>(w))
    text = tlw->GetTitle();
  else
    text = w->GetLabel();
  rString = CString(text.utf8_str().data());
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
  if (!lpszStringBuf || nMaxCount <= 0)
    return 0;
  CString s;
  GetWindowText(s);
  int n = std::min(s.GetLength(), nMaxCount - 1);
  // Never cut a character in two.
  while (n > 0 && n < s.GetLength() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
    --n;
  std::copy_n(s.GetString(), n, lpszStringBuf);
  lpszStringBuf[n] = 0;
  return n;
}

int CWnd::GetWindowTextLength() const
{
  CString s;
  GetWindowText(s);
  return s.GetLength();
}

CWnd* CWnd::SetFocus()
{
  CWnd* pOld = GetFocus();
  if (wxWindow* w = GetWxWindow())
    w->SetFocus();
  return pOld;
}

CWnd* CWnd::GetFocus() { return FromWxWindow(wxWindow::FindFocus()); }

CWnd* CWnd::SetCapture()
{
  CWnd* pOld = GetCapture();
  wxWindow* w = GetWxWindow();
  if (w && !w->HasCapture())
    w->CaptureMouse();
  return pOld;
}

CWnd* CWnd::GetCapture() { return FromWxWindow(wxWindow::GetCapture()); }

BOOL ReleaseCapture()
{
  if (wxWindow* w = wxWindow::GetCapture()) {
    w->ReleaseMouse();
    return TRUE;
  }
  return FALSE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
  (void)nFlags;
  const DWORD old = m_dwStyle;
  m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
  if ((old ^ m_dwStyle) & WS_DISABLED)
    if (wxWindow* w = GetWxWindow())
      w->Enable(!(m_dwStyle & WS_DISABLED));
  return old != m_dwStyle;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
  (void)nFlags;
  const DWORD old = m_dwExStyle;
  m_dwExStyle = (m_dwExStyle & ~dwRemove) | dwAdd;
  return old != m_dwExStyle;
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return;
  w->SetDropTarget(bAccept ? new CUriDropTarget(m_hWnd) : nullptr);
  if (bAccept)
    m_dwExStyle |= WS_EX_ACCEPTFILES;
  else
    m_dwExStyle &= ~WS_EX_ACCEPTFILES;
}

void CWnd::DropUris(const CString& uriList)
{
  CStringArray paths = DecodeFileUriList(uriList);
  if (paths.GetSize() == 0 || !m_hWnd)
    return;
  HDROP hDrop = AfxCreateDropHandle(paths);
  SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(hDrop), 0);
  // A window without a drop handler leaves the list to us.
  if (g_liveDrops.count(hDrop))
    DragFinish(hDrop);
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
  m_pMenu = pMenu;
  return TRUE;
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return 0;
  const int orient = nBar == SB_HORZ ? wxHORIZONTAL : wxVERTICAL;
  int nMin = 0, nMax = 0;
  GetScrollRange(nBar, &nMin, &nMax);
  const int old = w->GetScrollPos(orient) + nMin;
  w->SetScrollPos(orient, std::clamp(nPos, nMin, std::max(nMin, nMax)) - nMin, bRedraw != FALSE);
  return old;
}

int CWnd::GetScrollPos(int nBar) const
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return 0;
  int nMin = 0, nMax = 0;
  GetScrollRange(nBar, &nMin, &nMax);
  return w->GetScrollPos(nBar == SB_HORZ ? wxHORIZONTAL : wxVERTICAL) + nMin;
}

namespace {
std::map<std::pair<HWND, int>, std::pair<int, int>> g_scrollRanges;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return;
  g_scrollRanges[{m_hWnd, nBar}] = {nMinPos, nMaxPos};
  const int orient = nBar == SB_HORZ ? wxHORIZONTAL : wxVERTICAL;
  const int pos = std::clamp(w->GetScrollPos(orient), 0, std::max(0, nMaxPos - nMinPos));
  w->SetScrollbar(orient, pos, 1, std::max(0, nMaxPos - nMinPos + 1), bRedraw != FALSE);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
  auto it = g_scrollRanges.find({m_hWnd, nBar});
  *lpMinPos = it == g_scrollRanges.end() ? 0 : it->second.first;
  *lpMaxPos = it == g_scrollRanges.end() ? 0 : it->second.second;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return;
  for (int bar : {SB_HORZ, SB_VERT}) {
    if (nBar != SB_BOTH && static_cast<int>(nBar) != bar)
      continue;
    const int orient = bar == SB_HORZ ? wxHORIZONTAL : wxVERTICAL;
    int nMin = 0, nMax = 0;
    GetScrollRange(bar, &nMin, &nMax);
    // A bar without range is not shown.
    if (bShow)
      w->SetScrollbar(orient, w->GetScrollPos(orient), 1, std::max(2, nMax - nMin + 1));
    else
      w->SetScrollbar(orient, 0, 0, 0);
  }
}

// ---- default handlers ---------------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  (void)lpCreateStruct;
  return static_cast<int>(Default());
}
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy()
{
  // The main window going ends the program, as on Windows.
  CWinApp* pApp = AfxGetApp();
  if (pApp && pApp->m_pMainWnd == this) {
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
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }

// ---- Win32 calls --------------------------------------------------------------------------------

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  CWnd* p = CWnd::FromHandle(hWnd);
  return p ? p->SendMessage(message, wParam, lParam) : 0;
}

namespace {

/// Counts the modal dialogs on screen, so that a close posted to the main window waits for
/// them to end, as the frame cannot go while a dialog of it runs.
class CModalCounter : public wxModalDialogHook
{
public:
  int m_nDepth = 0;
  std::vector<std::pair<HWND, std::pair<WPARAM, LPARAM>>> m_deferredCloses;

protected:
  int Enter(wxDialog*) override
  {
    ++m_nDepth;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override
  {
    if (m_nDepth > 0)
      --m_nDepth;
    if (m_nDepth == 0 && !m_deferredCloses.empty() && wxTheApp) {
      auto closes = std::move(m_deferredCloses);
      m_deferredCloses.clear();
      for (auto& c : closes)
        PostMessage(c.first, WM_CLOSE, c.second.first, c.second.second);
    }
  }
};

CModalCounter& ModalCounter()
{
  static CModalCounter* pCounter = [] {
    auto* p = new CModalCounter;
    p->Register();
    return p;
  }();
  return *pCounter;
}

}  // namespace

void AfxWatchModalDialogs() { ModalCounter(); }

int AfxGetModalDepth() { return ModalCounter().m_nDepth; }

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (!hWnd || !CWnd::FromHandle(hWnd) || !wxTheApp)
    return FALSE;
  ModalCounter();
  // Checked again on delivery: a window gone by then gets nothing.
  wxTheApp->CallAfter([hWnd, message, wParam, lParam] {
    CWnd* p = CWnd::FromHandle(hWnd);
    if (!p)
      return;
    if (message == WM_CLOSE && ModalCounter().m_nDepth > 0 && p->GetWxWindow() && p->GetWxWindow()->IsTopLevel()) {
      ModalCounter().m_deferredCloses.push_back({hWnd, {wParam, lParam}});
      return;
    }
    p->SendMessage(message, wParam, lParam);
  });
  return TRUE;
}

BOOL IsWindow(HWND hWnd) { return hWnd && CWnd::FromHandle(hWnd) != nullptr; }

namespace {
bool g_bQuitPosted = false;
}

void PostQuitMessage(int nExitCode)
{
  (void)nExitCode;
  g_bQuitPosted = true;
  if (wxTheApp && wxEventLoopBase::GetActive())
    wxTheApp->ExitMainLoop();
}

BOOL AfxQuitPosted() { return g_bQuitPosted; }
void AfxClearQuitForTesting() { g_bQuitPosted = false; }

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
  (void)hWnd, (void)wMsgFilterMin, (void)wMsgFilterMax, (void)wRemoveMsg;
  if (lpMsg)
    *lpMsg = MSG{};
  if (!wxTheApp)
    return FALSE;
  if (wxTheApp->HasPendingEvents())
    return TRUE;
  wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
  return pLoop && pLoop->Pending();
}

void AfxFreeDeadWindows()
{
  std::vector<wxEvtHandler*> dead;
  dead.swap(g_graveyard);
  for (wxEvtHandler* p : dead)
    delete p;
}

void AfxPumpPendingMessages()
{
  if (!wxTheApp)
    return;
  wxTheApp->ProcessPendingEvents();
  if (wxEventLoopBase* pLoop = wxEventLoopBase::GetActive()) {
    while (pLoop->Pending())
      pLoop->Dispatch();
  } else {
    wxTheApp->Yield(true);
  }
  wxTheApp->ProcessPendingEvents();
  // Idle time deletes the top-level windows that were destroyed.
  wxTheApp->ProcessIdle();
  AfxFreeDeadWindows();
}

short GetKeyState(int nVirtKey)
{
  bool bDown = false;
  const wxMouseState m = wxGetMouseState();
  switch (nVirtKey) {
  case VK_SHIFT:
    bDown = m.ShiftDown();
    break;
  case VK_CONTROL:
    bDown = m.ControlDown();
    break;
  case VK_MENU:
    bDown = m.AltDown();
    break;
  case VK_LBUTTON:
    bDown = m.LeftIsDown();
    break;
  case VK_RBUTTON:
    bDown = m.RightIsDown();
    break;
  case VK_MBUTTON:
    bDown = m.MiddleIsDown();
    break;
  default:
    if ((nVirtKey >= 'A' && nVirtKey <= 'Z') || (nVirtKey >= '0' && nVirtKey <= '9'))
      bDown = wxGetKeyState(static_cast<wxKeyCode>(nVirtKey));
    break;
  }
  return bDown ? static_cast<short>(0x8000) : 0;
}

int GetSystemMetrics(int nIndex)
{
  switch (nIndex) {
  case SM_CXSCREEN:
    return wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
  case SM_CYSCREEN:
    return wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
  case SM_CXVSCROLL:
    return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
  case SM_CYHSCROLL:
    return wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y);
  case SM_CYCAPTION:
    return std::max(0, wxSystemSettings::GetMetric(wxSYS_CAPTION_Y));
  case SM_CXICON:
  case SM_CYICON:
    return 32;
  case SM_CXSMICON:
  case SM_CYSMICON:
    return 16;
  default:
    return 0;
  }
}

HDROP AfxCreateDropHandle(const CStringArray& paths)
{
  auto* p = new DropData;
  for (int i = 0; i < paths.GetSize(); ++i)
    p->paths.push_back(paths[i]);
  HDROP h = reinterpret_cast<HDROP>(p);
  g_liveDrops.insert(h);
  return h;
}

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch)
{
  if (!g_liveDrops.count(hDrop))
    return 0;
  auto* p = reinterpret_cast<DropData*>(hDrop);
  if (iFile == 0xFFFFFFFFu)
    return static_cast<UINT>(p->paths.size());
  if (iFile >= p->paths.size())
    return 0;
  const CString& s = p->paths[iFile];
  const UINT n = static_cast<UINT>(s.GetLength());
  if (!lpszFile)
    return n;
  if (cch == 0)
    return 0;
  // Too small a buffer gets as much as fits, cut at a character boundary.
  UINT k = std::min(n, cch - 1);
  while (k > 0 && k < n && (static_cast<unsigned char>(s[static_cast<int>(k)]) & 0xC0) == 0x80)
    --k;
  std::copy_n(s.GetString(), k, lpszFile);
  lpszFile[k] = 0;
  return k;
}

void DragFinish(HDROP hDrop)
{
  if (g_liveDrops.erase(hDrop))
    delete reinterpret_cast<DropData*>(hDrop);
}

CStringArray DecodeFileUriList(const CString& uriList)
{
  CStringArray out;
  const std::string& text = uriList.Str();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t' || line.back() == '\0'))
      line.pop_back();
    size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos || line[b] == '#')
      continue;
    line = line.substr(b);
    if (line.size() < 5)
      continue;
    std::string scheme = line.substr(0, 5);
    for (char& c : scheme)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "file:")
      continue;
    std::string rest = line.substr(5);
    std::string path;
    if (rest.rfind("//", 0) == 0) {
      const size_t slash = rest.find('/', 2);
      std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
      for (char& c : host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (!host.empty() && host != "localhost")
        continue;  // a file on another machine
      if (slash == std::string::npos)
        continue;
      path = rest.substr(slash);
    } else if (!rest.empty() && rest[0] == '/') {
      path = rest;
    } else {
      continue;
    }
    // Percent escapes; a query or fragment has no place in a file URI and ends the path.
    std::string decoded;
    bool bad = false;
    for (size_t i = 0; i < path.size(); ++i) {
      char c = path[i];
      if (c == '?' || c == '#')
        break;
      if (c == '%') {
        auto hex = [](char h) -> int {
          if (h >= '0' && h <= '9')
            return h - '0';
          if (h >= 'a' && h <= 'f')
            return h - 'a' + 10;
          if (h >= 'A' && h <= 'F')
            return h - 'A' + 10;
          return -1;
        };
        if (i + 2 >= path.size()) {
          bad = true;
          break;
        }
        const int hi = hex(path[i + 1]), lo = hex(path[i + 2]);
        if (hi < 0 || lo < 0) {
          bad = true;
          break;
        }
        c = static_cast<char>(hi * 16 + lo);
        if (c == '\0') {
          bad = true;
          break;
        }
        i += 2;
      }
      decoded += c;
    }
    if (bad || decoded.empty())
      continue;
    out.Add(CString(decoded));
  }
  return out;
}
