#pragma once
// Wnd.h: CWnd, a command target wrapping one toolkit window, with MFC's messages, timers
// and window calls, and the window-message map entries (ON_WM_...).
//
// Composition, decided once: a CWnd is not a wxWindow; it holds one (m_hWnd is that window
// as a handle). The CWnd's Create makes the toolkit window that fits the class (a frame, a
// panel, a control) through CreateNativeWindow and attaches to it; toolkit events become
// messages (WM_SIZE, WM_PAINT, WM_LBUTTONDOWN, WM_TIMER ...) that go through WindowProc and
// the message map, and "default processing" hands the event back to the toolkit. When the
// toolkit window goes away (its parent closed, DestroyWindow), the CWnd gets WM_DESTROY and
// WM_NCDESTROY and is detached; PostNcDestroy then deletes the objects that own themselves
// (frames, views). Deleting a CWnd destroys a window it still holds.
//
// Painting: WM_PAINT handlers draw with CPaintDC (PaintDC.h) into a platform CImageDC back
// buffer of the client size, which is copied onto the window when the paint ends.
// WM_ERASEBKGND gets that buffer first, as a CDC*.

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "platform/Types.h"
#include "wexgui/AfxDefs.h"
#include "wexgui/CmdTarget.h"
#include "platform/Collections.h"

#include <map>
#include <memory>

class wxWindow;
class wxDC;
class wxEvent;
class CDC;
class CImageDC;
class CFrameWnd;
class CMenu;
class CWndBridge;
class CScrollBar;
struct CCreateContext;

class CWnd : public CCmdTarget
{
  DECLARE_DYNAMIC(CWnd)

public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  /// The toolkit window as a handle; null before Create and after the window is gone.
  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }
  /// The toolkit window, or null.
  wxWindow* GetWxWindow() const;

  /// The CWnd attached to a handle or toolkit window, or null.
  static CWnd* FromHandle(HWND hWnd);
  static CWnd* FromHandlePermanent(HWND hWnd) { return FromHandle(hWnd); }
  static CWnd* FromWxWindow(wxWindow* pWindow);
  static HWND HandleOf(wxWindow* pWindow);

  /// TRUE for frames (top-level and MDI child), which route commands.
  virtual BOOL IsFrameWnd() const { return FALSE; }

  /// Wraps an existing toolkit window (controls made by others, windows of a dialog).
  BOOL Attach(wxWindow* pWindow);
  /// Lets the toolkit window go without destroying it.
  wxWindow* Detach();

  // ---- creation ---------------------------------------------------------------------------------
  /// Makes the window: PreCreateWindow, CreateNativeWindow, then WM_CREATE; an OnCreate
  /// result of -1 destroys the window again and gives FALSE.
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
  /// Lets the class change position, size and style before the window is made.
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  /// Makes the toolkit window for cs under pParent (null for a top-level window). The
  /// default is a plain child window for custom painting; frames, bars, dialogs and controls
  /// make theirs.
  virtual wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent);
  virtual BOOL DestroyWindow();
  /// Called after WM_NCDESTROY, when the window is gone; objects that own themselves delete
  /// themselves here.
  virtual void PostNcDestroy();

  // ---- messages -----------------------------------------------------------------------------------
  /// Delivers at once through WindowProc; 0 when there is no window.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  /// Queues the message for the event loop; it is dropped when the window is gone by then.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                BOOL bOnlyPerm = FALSE);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  /// The map lookup: commands go to OnCommand, notifications to OnNotify, the rest to the
  /// entries of the map chain. FALSE when nothing handled it.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  /// Default processing: for a message that came from the toolkit the event goes back to it.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  /// Default processing of the message being handled, from inside a handler.
  LRESULT Default();
  /// WM_COMMAND: LOWORD(wParam) is the id, HIWORD the control code.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  /// Whether the class's map has an entry for the message; the bridge binds only those.
  BOOL HasMessageHandler(UINT message) const;
  /// The message being handled, or null.
  static const MSG* GetCurrentMessage();

  // ---- timers ---------------------------------------------------------------------------------------
  /// Starts a repeating timer that sends WM_TIMER with nIDEvent; an existing timer of the
  /// same id restarts. lpfnTimer is accepted and ignored. Returns nIDEvent, 0 without window.
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // ---- window calls ---------------------------------------------------------------------------------
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);
  /// The descendant window with that id (the nearest in creation order), or null.
  CWnd* GetDlgItem(int nID) const;
  CWnd* GetParent() const;
  CWnd* GetTopLevelParent() const;
  CFrameWnd* GetParentFrame() const;
  CFrameWnd* GetTopLevelFrame() const;
  CWnd* GetWindow(UINT nCmd) const;
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect) { (void)lpRect; }
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL IsWindowEnabled() const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void GetClientRect(LPRECT lpRect) const;
  /// In screen coordinates.
  void GetWindowRect(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
  void SetWindowText(LPCTSTR lpszString);
  void GetWindowText(CString& rString) const;
  int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
  int GetWindowTextLength() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  DWORD GetStyle() const { return m_dwStyle; }
  DWORD GetExStyle() const { return m_dwExStyle; }
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  /// Accepts files dropped from the desktop: they arrive as WM_DROPFILES.
  void DragAcceptFiles(BOOL bAccept = TRUE);
  /// Delivers a text/uri-list as a file drop: file URIs decoded to paths (others ignored)
  /// reach WM_DROPFILES, as a drop from the desktop would. Nothing is sent when no path
  /// remains. Tests drive drops through this.
  void DropUris(const CString& uriList);
  void SetIcon(HICON hIcon, BOOL bBigIcon) { (void)hIcon, (void)bBigIcon; }
  CMenu* GetMenu() const { return m_pMenu; }
  BOOL SetMenu(CMenu* pMenu);
  /// Scroll bars of the window itself (WS_HSCROLL, WS_VSCROLL).
  int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
  int GetScrollPos(int nBar) const;
  void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
  void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);

  // ---- handlers with default processing (ON_WM_...) ---------------------------------------------------
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnClose();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDropFiles(HDROP hDropInfo);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnMouseLeave();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg UINT OnGetDlgCode();
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

  DECLARE_MESSAGE_MAP()

public:
  /// The bridge delivers a toolkit event as a message; DefWindowProc hands it back.
  LRESULT DispatchFromToolkit(wxEvent& event, UINT message, WPARAM wParam, LPARAM lParam);
  /// The CImageDC of the paint in progress (CPaintDC draws into it), or null.
  CImageDC* GetPaintBuffer() const { return m_pPaintBuffer; }
  void SetPaintBuffer(CImageDC* pBuffer) { m_pPaintBuffer = pBuffer; }

protected:
  DWORD m_dwStyle = 0;
  DWORD m_dwExStyle = 0;
  CMenu* m_pMenu = nullptr;

private:
  friend class CWndBridge;
  void OnToolkitDestroyed();
  /// Takes the window and its attached descendants down: WM_DESTROY, detaching, WM_NCDESTROY,
  /// PostNcDestroy. bOwn: DestroyWindow's road, which also destroys the toolkit window.
  void DestroyTree(BOOL bOwn);
  std::unique_ptr<CWndBridge> m_pBridge;
  CImageDC* m_pPaintBuffer = nullptr;
  BOOL m_bInDestroy = FALSE;
};

// ---- Win32 window calls ---------------------------------------------------------------------------

/// Delivers at once; 0 for a handle that names no window.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
/// Queued for the event loop; a window gone by then gets nothing. A WM_CLOSE posted to a
/// top-level window while a modal dialog runs is delivered once the last one has ended.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
/// The number of modal dialogs running now.
int AfxGetModalDepth();
/// Starts counting modal dialogs (done by the first PostMessage and by the application).
void AfxWatchModalDialogs();
inline LRESULT SendMessageA(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
  return SendMessage(hWnd, message, wParam, lParam);
}
inline BOOL PostMessageA(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
  return PostMessage(hWnd, message, wParam, lParam);
}
/// TRUE while the handle names a live window.
BOOL IsWindow(HWND hWnd);
/// Ends the message loop after the current message.
void PostQuitMessage(int nExitCode);
/// TRUE once PostQuitMessage was called (the DDE wait and tests look at it).
BOOL AfxQuitPosted();
void AfxClearQuitForTesting();
/// Lets the mouse go (SetCapture).
BOOL ReleaseCapture();
/// Deletes what windows that went away left behind; safe outside event handlers only.
void AfxFreeDeadWindows();
/// PM_NOREMOVE only: TRUE when events are waiting; pMsg (may be null) gets no details.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
inline BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
  return PeekMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
}
/// Handles what is waiting in the event loop without blocking.
void AfxPumpPendingMessages();
/// Bit 0x8000 set while the key is down (VK_SHIFT, VK_CONTROL, VK_MENU, mouse buttons).
short GetKeyState(int nVirtKey);
inline short GetAsyncKeyState(int nVirtKey) { return GetKeyState(nVirtKey); }
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
int GetSystemMetrics(int nIndex);
/// With iFile 0xFFFFFFFF: the number of files. Otherwise copies path iFile (UTF-8) into
/// lpszFile when it fits (cch counts the terminator) and returns its length; with a null
/// buffer returns the length needed without the terminator.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
inline UINT DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch)
{
  return DragQueryFile(hDrop, iFile, lpszFile, cch);
}
/// Frees a drop handle.
void DragFinish(HDROP hDrop);
/// A drop handle holding these paths (what a drop delivers); freed with DragFinish.
HDROP AfxCreateDropHandle(const CStringArray& paths);
/// The local paths of a text/uri-list: one URI a line, "#" lines skipped, only file URIs
/// with an empty or "localhost" host, percent escapes decoded. Other URIs are ignored.
CStringArray DecodeFileUriList(const CString& uriList);

// ---- window-message entries -----------------------------------------------------------------------

namespace afx_thunk {
inline CPoint PointOf(LPARAM l) { return CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)); }
template <class C, auto pmf> BOOL WmCreate(CCmdTarget* p, AFX_MSGCALL& c)
{
  c.lResult = (static_cast<C*>(p)->*pmf)(reinterpret_cast<LPCREATESTRUCT>(c.lParam));
  return TRUE;
}
template <class C, auto pmf> BOOL WmVoid(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)();
  c.lResult = 0;
  return TRUE;
}
template <class C, auto pmf> BOOL WmSize(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(static_cast<UINT>(c.wParam), static_cast<short>(LOWORD(static_cast<DWORD>(c.lParam))),
                             static_cast<short>(HIWORD(static_cast<DWORD>(c.lParam))));
  return TRUE;
}
template <class C, auto pmf> BOOL WmMove(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam));
  return TRUE;
}
template <class C, auto pmf> BOOL WmEraseBkgnd(CCmdTarget* p, AFX_MSGCALL& c)
{
  c.lResult = (static_cast<C*>(p)->*pmf)(reinterpret_cast<CDC*>(c.wParam));
  return TRUE;
}
template <class C, auto pmf> BOOL WmTimer(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(static_cast<UINT_PTR>(c.wParam));
  return TRUE;
}
template <class C, auto pmf> BOOL WmDropFiles(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(reinterpret_cast<HDROP>(c.wParam));
  return TRUE;
}
template <class C, auto pmf> BOOL WmMouse(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(static_cast<UINT>(c.wParam), PointOf(c.lParam));
  return TRUE;
}
template <class C, auto pmf> BOOL WmMouseWheel(CCmdTarget* p, AFX_MSGCALL& c)
{
  c.lResult = (static_cast<C*>(p)->*pmf)(LOWORD(static_cast<DWORD>(c.wParam)), GET_WHEEL_DELTA_WPARAM(c.wParam),
                                         PointOf(c.lParam));
  return TRUE;
}
template <class C, auto pmf> BOOL WmKey(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(static_cast<UINT>(c.wParam), LOWORD(static_cast<DWORD>(c.lParam)),
                             HIWORD(static_cast<DWORD>(c.lParam)));
  return TRUE;
}
template <class C, auto pmf> BOOL WmFocus(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)));
  return TRUE;
}
template <class C, auto pmf> BOOL WmContextMenu(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), PointOf(c.lParam));
  return TRUE;
}
template <class C, auto pmf> BOOL WmScroll(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(LOWORD(static_cast<DWORD>(c.wParam)), HIWORD(static_cast<DWORD>(c.wParam)),
                             reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam))));
  return TRUE;
}
template <class C, auto pmf> BOOL WmSetCursor(CCmdTarget* p, AFX_MSGCALL& c)
{
  c.lResult = (static_cast<C*>(p)->*pmf)(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)),
                                         LOWORD(static_cast<DWORD>(c.lParam)), HIWORD(static_cast<DWORD>(c.lParam)));
  return TRUE;
}
template <class C, auto pmf> BOOL WmShowWindow(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam));
  return TRUE;
}
template <class C, auto pmf> BOOL WmMinMax(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(reinterpret_cast<MINMAXINFO*>(c.lParam));
  return TRUE;
}
template <class C, auto pmf> BOOL WmResultVoid(CCmdTarget* p, AFX_MSGCALL& c)
{
  c.lResult = static_cast<LRESULT>((static_cast<C*>(p)->*pmf)());
  return TRUE;
}
template <class C, auto pmf> BOOL WmMouseActivate(CCmdTarget* p, AFX_MSGCALL& c)
{
  c.lResult = (static_cast<C*>(p)->*pmf)(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)),
                                         LOWORD(static_cast<DWORD>(c.lParam)), HIWORD(static_cast<DWORD>(c.lParam)));
  return TRUE;
}
}  // namespace afx_thunk

#define AFX_WM_ENTRY_(msg, thunk, fn) {msg, 0, 0, 0, nullptr, &afx_thunk::thunk<ThisClass, &ThisClass::fn>},
#define ON_WM_CREATE() AFX_WM_ENTRY_(WM_CREATE, WmCreate, OnCreate)
#define ON_WM_DESTROY() AFX_WM_ENTRY_(WM_DESTROY, WmVoid, OnDestroy)
#define ON_WM_NCDESTROY() AFX_WM_ENTRY_(WM_NCDESTROY, WmVoid, OnNcDestroy)
#define ON_WM_CLOSE() AFX_WM_ENTRY_(WM_CLOSE, WmVoid, OnClose)
#define ON_WM_SIZE() AFX_WM_ENTRY_(WM_SIZE, WmSize, OnSize)
#define ON_WM_MOVE() AFX_WM_ENTRY_(WM_MOVE, WmMove, OnMove)
#define ON_WM_PAINT() AFX_WM_ENTRY_(WM_PAINT, WmVoid, OnPaint)
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY_(WM_ERASEBKGND, WmEraseBkgnd, OnEraseBkgnd)
#define ON_WM_TIMER() AFX_WM_ENTRY_(WM_TIMER, WmTimer, OnTimer)
#define ON_WM_DROPFILES() AFX_WM_ENTRY_(WM_DROPFILES, WmDropFiles, OnDropFiles)
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY_(WM_LBUTTONDOWN, WmMouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY_(WM_LBUTTONUP, WmMouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_WM_ENTRY_(WM_LBUTTONDBLCLK, WmMouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WM_ENTRY_(WM_RBUTTONDOWN, WmMouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WM_ENTRY_(WM_RBUTTONUP, WmMouse, OnRButtonUp)
#define ON_WM_MBUTTONDOWN() AFX_WM_ENTRY_(WM_MBUTTONDOWN, WmMouse, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_WM_ENTRY_(WM_MBUTTONUP, WmMouse, OnMButtonUp)
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY_(WM_MOUSEMOVE, WmMouse, OnMouseMove)
#define ON_WM_MOUSEWHEEL() AFX_WM_ENTRY_(WM_MOUSEWHEEL, WmMouseWheel, OnMouseWheel)
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY_(WM_MOUSELEAVE, WmVoid, OnMouseLeave)
#define ON_WM_KEYDOWN() AFX_WM_ENTRY_(WM_KEYDOWN, WmKey, OnKeyDown)
#define ON_WM_KEYUP() AFX_WM_ENTRY_(WM_KEYUP, WmKey, OnKeyUp)
#define ON_WM_CHAR() AFX_WM_ENTRY_(WM_CHAR, WmKey, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_WM_ENTRY_(WM_SYSKEYDOWN, WmKey, OnSysKeyDown)
#define ON_WM_SETFOCUS() AFX_WM_ENTRY_(WM_SETFOCUS, WmFocus, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY_(WM_KILLFOCUS, WmFocus, OnKillFocus)
#define ON_WM_CONTEXTMENU() AFX_WM_ENTRY_(WM_CONTEXTMENU, WmContextMenu, OnContextMenu)
#define ON_WM_HSCROLL() AFX_WM_ENTRY_(WM_HSCROLL, WmScroll, OnHScroll)
#define ON_WM_VSCROLL() AFX_WM_ENTRY_(WM_VSCROLL, WmScroll, OnVScroll)
#define ON_WM_SETCURSOR() AFX_WM_ENTRY_(WM_SETCURSOR, WmSetCursor, OnSetCursor)
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY_(WM_SHOWWINDOW, WmShowWindow, OnShowWindow)
#define ON_WM_GETMINMAXINFO() AFX_WM_ENTRY_(WM_GETMINMAXINFO, WmMinMax, OnGetMinMaxInfo)
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY_(WM_GETDLGCODE, WmResultVoid, OnGetDlgCode)
#define ON_WM_MOUSEACTIVATE() AFX_WM_ENTRY_(WM_MOUSEACTIVATE, WmMouseActivate, OnMouseActivate)
