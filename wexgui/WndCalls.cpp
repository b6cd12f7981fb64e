// WndCalls.cpp: the window calls of CWnd: children and parents, painting requests,
// showing, placement, text, focus and capture, styles, scroll bars; the system metrics.

#include "wexgui/Wnd.h"

#include "wexgui/FrameWnd.h"
#include "wexgui/WndInternal.h"

#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/textentry.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

using namespace wndinternal;

// ---- window calls -------------------------------------------------------------------------------

int CWnd::GetDlgCtrlID() const
{
  wxWindow* w = GetWxWindow();
  return w ? w->GetId() : 0;
}

// Returns the id the window had before. A result of 0 can also mean there is no toolkit window, in
// which case nothing was changed.
int CWnd::SetDlgCtrlID(int nID)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return 0;
  const int old = w->GetId();
  w->SetId(nID);
  return old;
}

// Finds a window by id below this one. At each level all direct children are compared before any
// of them is searched inside, so a near match wins over a deeper one. A top-level child can match
// itself, but its content is not searched. Id 0 is never looked up.
CWnd* CWnd::GetDlgItem(int nID) const
{
  wxWindow* w = GetWxWindow();
  if (!w || nID == 0)
    return nullptr;
  // The lambda calls itself for each level, which is why it is held in a std::function and not in
  // an auto variable.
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

// Toolkit windows without a CWnd are passed over. With a plain panel between a button and its
// dialog, the button's parent is the dialog.
CWnd* CWnd::GetParent() const
{
  wxWindow* w = GetWxWindow();
  for (wxWindow* p = w ? w->GetParent() : nullptr; p; p = p->GetParent())
    if (CWnd* pWnd = FromWxWindow(p))
      return pWnd;
  return nullptr;
}

// Unlike GetParent this does not search on: if the toolkit's top-level window has no CWnd, the
// result is null.
CWnd* CWnd::GetTopLevelParent() const
{
  wxWindow* w = GetWxWindow();
  return w ? FromWxWindow(wxGetTopLevelParent(w)) : nullptr;
}

// The search starts at the parent, so a frame never gets itself as the answer. The cast relies on
// IsFrameWnd being true for CFrameWnd objects only.
CFrameWnd* CWnd::GetParentFrame() const
{
  for (CWnd* p = GetParent(); p; p = p->GetParent())
    if (p->IsFrameWnd())
      return static_cast<CFrameWnd*>(p);
  return nullptr;
}

// Starts with this window if it is a frame, otherwise with the nearest frame above, and climbs
// until a frame has no further frame above it. The result is null if there is no frame at all.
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

// Refresh only marks the area for a later paint; UpdateWindow brings that paint forward.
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
  // wxRect wants a position and a size, so swapped edges have to be put in order first. With left
  // 50 and right 10 the refreshed strip starts at 10 and is 40 wide.
  CRect r(lpRect);
  r.NormalizeRect();
  w->RefreshRect(wxRect(r.left, r.top, r.Width(), r.Height()), bErase != FALSE);
}

void CWnd::UpdateWindow()
{
  if (wxWindow* w = GetWxWindow())
    w->Update();
}

// The area is invalidated before the update, since an update paints only what is already marked.
// Flags other than the three tested here have no effect, and the region argument is ignored.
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

// Returns whether the window was shown before the call, not whether the call worked. m_dwStyle is
// changed along with the toolkit window so that WS_VISIBLE follows it.
BOOL CWnd::ShowWindow(int nCmdShow)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return FALSE;
  const BOOL bWasVisible = w->IsShown();
  auto* tlw = dynamic_cast<wxTopLevelWindow*>(w);
  switch (nCmdShow) {
  // Hiding has to return from inside the switch, because the code after it shows the window.
  case SW_HIDE:
    w->Hide();
    m_dwStyle &= ~WS_VISIBLE;
    return bWasVisible;
  // Maximizing, minimizing and restoring need a top-level window. For a child these commands come
  // down to showing it.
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

// A window counts as visible only if it and its parents up to the top-level window are all shown.
// The walk ends there, so a dialog does not depend on the state of its owner. Without a window the
// loop does not run and the handle test gives FALSE.
BOOL CWnd::IsWindowVisible() const
{
  for (wxWindow* w = GetWxWindow(); w; w = w->IsTopLevel() ? nullptr : w->GetParent())
    if (!w->IsShown())
      return FALSE;
  return m_hWnd != nullptr;
}

// Asks for the window's own state. A control that is unusable only because its parent is disabled
// still counts as enabled.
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
  // The old state must be read before Enable changes it. The result is TRUE if the window was
  // disabled before, so enabling a window twice gives TRUE and then FALSE.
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
  // wxWidgets normally reads -1 as a coordinate to be left alone or chosen by default. The flag
  // makes it a real position, so a window can be moved to x = -1.
  w->SetSize(x, y, nWidth, nHeight, wxSIZE_ALLOW_MINUS_ONE);
  if (bRepaint)
    w->Refresh();
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
  // Right and bottom lie just outside the rectangle: {10, 20, 110, 70} places the window at 10, 20
  // with size 100 by 50.
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
  (void)pWndInsertAfter;
  wxWindow* w = GetWxWindow();
  if (!w)
    return FALSE;
  // SetSize takes position and size together, so the half that a flag excludes is filled in with
  // the current value. With both flags set the geometry is not touched. The stacking order given
  // by pWndInsertAfter is ignored.
  if (!(nFlags & SWP_NOMOVE) || !(nFlags & SWP_NOSIZE)) {
    const wxPoint p = (nFlags & SWP_NOMOVE) ? w->GetPosition() : wxPoint(x, y);
    const wxSize s = (nFlags & SWP_NOSIZE) ? w->GetSize() : wxSize(cx, cy);
    w->SetSize(p.x, p.y, s.x, s.y, wxSIZE_ALLOW_MINUS_ONE);
  }
  // Showing and hiding go through ShowWindow so that WS_VISIBLE is kept up too. If both flags are
  // given, the window ends up hidden.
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
  // The rectangle is in screen coordinates, with right and bottom one past the last pixel: x 100
  // and width 50 give right 150.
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
  // Both corners are read before the rectangle is written, so it can be converted in place.
  POINT a{lpRect->left, lpRect->top}, b{lpRect->right, lpRect->bottom};
  (wnd.*pMap)(&a);
  (wnd.*pMap)(&b);
  *lpRect = RECT{a.x, a.y, b.x, b.y};
}

}  // namespace

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
  // The toolkit method is overloaded; the parameter type of MapPoint selects the version that
  // takes and returns a wxPoint.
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
  // The tests are ranked: a hidden window reports SW_HIDE even if it is also minimized or
  // maximized, and minimized goes before maximized.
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
  // An empty or inverted rectangle leaves the geometry as it is, but the show command is still
  // carried out. Placing comes first so that a hidden window appears where it belongs.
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
  // Program strings are UTF-8 and are converted here; a null pointer counts as an empty text.
  const wxString text = wxString::FromUTF8(lpszString ? lpszString : "");
  if (auto* pEntry = dynamic_cast<wxTextEntry*>(w))
    pEntry->ChangeValue(text);  // setting a text from code sends no change notification
  else if (auto* tlw = dynamic_cast<wxTopLevelWindow*>(w))
    tlw->SetTitle(text);
  else
    w->SetLabel(text);
  // A document window's text is its tab's.
  if (auto* pBook = dynamic_cast<wxAuiNotebook*>(w->GetParent())) {
    // A child of the notebook need not be one of its pages, so the index is checked before it is
    // used.
    const int nPage = pBook->GetPageIndex(w);
    if (nPage != wxNOT_FOUND)
      pBook->SetPageText(static_cast<size_t>(nPage), text);
  }
}

// Asks for the kinds of window in the same order as SetWindowText, so a text is read from the
// place where it was set.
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

// Copies as much as fits and always ends it with a zero. With a null buffer or a count below 1
// nothing is written. The result is the number of bytes copied, without the zero.
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
  if (!lpszStringBuf || nMaxCount <= 0)
    return 0;
  CString s;
  GetWindowText(s);
  // One place is kept for the zero. The bytes 61 C3 A9 with nMaxCount 3 give n = 2; byte 2 is a
  // continuation byte, so n drops to 1 and only the first character is copied.
  int n = std::min(s.GetLength(), nMaxCount - 1);
  // Never cut a character in two.
  while (n > 0 && n < s.GetLength() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
    --n;
  std::copy_n(s.GetString(), n, lpszStringBuf);
  lpszStringBuf[n] = 0;
  return n;
}

// Counts bytes, not characters, so a two-byte character adds 2. A buffer needs one place more for
// the zero.
int CWnd::GetWindowTextLength() const
{
  CString s;
  GetWindowText(s);
  return s.GetLength();
}

CWnd* CWnd::SetFocus()
{
  // The old focus must be read before it moves.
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
  // wxWidgets stacks captures, so a window that already has the mouse does not take it again. One
  // ReleaseCapture then undoes repeated SetCapture calls.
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

// Bits are removed first and added second, so a bit in both masks ends up set. The result tells
// whether the style changed at all.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
  (void)nFlags;
  const DWORD old = m_dwStyle;
  m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
  // The exclusive or leaves the bits that changed. WS_DISABLED is the one style passed on to the
  // toolkit; the others are only recorded in m_dwStyle.
  if ((old ^ m_dwStyle) & WS_DISABLED)
    if (wxWindow* w = GetWxWindow())
      w->Enable(!(m_dwStyle & WS_DISABLED));
  return old != m_dwStyle;
}

// Extended styles are only recorded here; the toolkit window is not told.
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
  (void)nFlags;
  const DWORD old = m_dwExStyle;
  m_dwExStyle = (m_dwExStyle & ~dwRemove) | dwAdd;
  return old != m_dwExStyle;
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
  m_pMenu = pMenu;
  return TRUE;
}

// The toolkit's bar counts from 0, so the minimum is subtracted on the way in and added on the way
// out. With the range 10 to 50, position 60 is clamped to 50 and stored as 40. Without a stored
// range every position becomes 0.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return 0;
  const int orient = nBar == SB_HORZ ? wxHORIZONTAL : wxVERTICAL;
  int nMin = 0, nMax = 0;
  GetScrollRange(nBar, &nMin, &nMax);
  const int old = w->GetScrollPos(orient) + nMin;
  // std::clamp needs a lower bound not above the upper one; the inner max ensures this for a
  // reversed range.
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
// The ranges as callers gave them, by window handle and bar. The toolkit's bar keeps only a length
// starting at 0, so the minimum would otherwise be lost.
std::map<std::pair<HWND, int>, std::pair<int, int>> g_scrollRanges;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return;
  g_scrollRanges[{m_hWnd, nBar}] = {nMinPos, nMaxPos};
  const int orient = nBar == SB_HORZ ? wxHORIZONTAL : wxVERTICAL;
  // The old toolkit position is kept as far as the new range allows. Both ends are valid
  // positions, so 10 to 50 gives a length of 41 with a thumb of 1 and toolkit positions 0 to 40.
  const int pos = std::clamp(w->GetScrollPos(orient), 0, std::max(0, nMaxPos - nMinPos));
  w->SetScrollbar(orient, pos, 1, std::max(0, nMaxPos - nMinPos + 1), bRedraw != FALSE);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
  // A bar whose range was never set reads as 0 to 0. Both pointers are written without a test, so
  // neither may be null.
  auto it = g_scrollRanges.find({m_hWnd, nBar});
  *lpMinPos = it == g_scrollRanges.end() ? 0 : it->second.first;
  *lpMaxPos = it == g_scrollRanges.end() ? 0 : it->second.second;
}

// Hiding clears the toolkit's bar but not the entry in g_scrollRanges. Showing it again restores
// the length from there, while the position starts over at 0.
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
    // The length passed below is at least 2, because a thumb of 1 in a length of 1 leaves nothing
    // to scroll.
    GetScrollRange(bar, &nMin, &nMax);
    // A bar without range is not shown.
    if (bShow)
      w->SetScrollbar(orient, w->GetScrollPos(orient), 1, std::max(2, nMax - nMin + 1));
    else
      w->SetScrollbar(orient, 0, 0, 0);
  }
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
    // wxWidgets answers -1 for a metric it cannot tell; callers get a caption height of 0 then.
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
