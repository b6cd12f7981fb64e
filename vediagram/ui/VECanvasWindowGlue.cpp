// VECanvasWindowGlue.cpp: the window side of a canvas on wx.

#include "vediagram/ui/VECanvasWindowGlue.h"

#include "platform/DC.h"
#include "wexgui/Wnd.h"

#include <wx/cursor.h>
#include <wx/window.h>

#include <algorithm>

namespace {
// Passes a window's events on to the canvas and then makes the native scroll bars and cursor match
// what the canvas reports. Connect has to run once the window exists, because it gives the canvas
// its window, timer source and damage callback; Disconnect withdraws the last two. Input goes from
// the window to the canvas, after which AfterChange or one of its halves reads the new state back.
// Changes that start in the canvas arrive through the damage callback, which invalidates the
// window and queues a deferred sync.
constexpr int kLineStep = 20;

wxStockCursor CursorFor(int nCursor)
{
  switch (nCursor) {
  case VEP_CURSOR_ARROW: return wxCURSOR_ARROW;
  case VEP_CURSOR_TEXT: return wxCURSOR_IBEAM;
  case VEP_CURSOR_MOVE: return wxCURSOR_SIZING;
  case VEP_CURSOR_SIZE_NWSE: return wxCURSOR_SIZENWSE;
  case VEP_CURSOR_SIZE_NESW: return wxCURSOR_SIZENESW;
  case VEP_CURSOR_SIZE_WE: return wxCURSOR_SIZEWE;
  case VEP_CURSOR_SIZE_NS: return wxCURSOR_SIZENS;
  case VEP_CURSOR_LINK: return wxCURSOR_HAND;
  default: return wxCURSOR_CROSS;  // the drawing tools and the programs' tool cursors
  }
}
}  // namespace

CVEPCanvasWindowGlue::CVEPCanvasWindowGlue(CWnd& wnd, CVEPCanvasCore& canvas, BOOL bScrollBars)
    : m_wnd(wnd), m_canvas(canvas), m_bScrollBars(bScrollBars),
      m_pAlive(std::make_shared<CVEPCanvasWindowGlue*>(this))
{
}

// The shared slot is cleared so that a queued sync finds null. Disconnect then still calls into
// the canvas if the glue is connected, so the canvas must outlive the glue.
CVEPCanvasWindowGlue::~CVEPCanvasWindowGlue()
{
  *m_pAlive = nullptr;
  Disconnect();
}

void CVEPCanvasWindowGlue::SyncLater()
{
  wxWindow* pWindow = m_wnd.GetWxWindow();
  // One pending callback serves any number of changes: ten damage rectangles in a row queue a
  // single sync.
  if (m_bSyncPending || !pWindow || !m_bConnected)
    return;
  m_bSyncPending = TRUE;
  // The callback holds a weak pointer instead of this, since the glue may be destroyed before the
  // callback runs.
  std::weak_ptr<CVEPCanvasWindowGlue*> alive = m_pAlive;
  pWindow->CallAfter([alive] {
    auto p = alive.lock();
    if (!p || !*p)
      return;
    (*p)->m_bSyncPending = FALSE;
    // Disconnect may have run between queuing and now, so the connection is tested again.
    if ((*p)->m_bConnected)
      (*p)->AfterChange();
  });
}

UINT CVEPCanvasWindowGlue::ModifierFlags()
{
  UINT n = 0;
  // The high bit means the key is down; the low bit is only the toggle state.
  if (GetKeyState(VK_SHIFT) & 0x8000)
    n |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) & 0x8000)
    n |= MK_CONTROL;
  return n;
}

void CVEPCanvasWindowGlue::Connect(VEPWND pSelf)
{
  m_canvas.SetWindow(pSelf);
  m_canvas.SetTimerSource(&m_timers);
  m_canvas.SetDamageSink([this](const CRect& rc) {
    if (!m_wnd.GetSafeHwnd())
      return;
    m_wnd.InvalidateRect(&rc, FALSE);
    SyncLater();
  });
  // Set before the canvas is sized, because SyncLater ignores damage reported while this flag is
  // still false.
  m_bConnected = TRUE;
  m_nShownCursor = -1;
  CRect rc;
  m_wnd.GetClientRect(&rc);
  if (rc.Width() > 0 && rc.Height() > 0)
    m_canvas.OnSize(rc.Width(), rc.Height());
  AfterChange();
}

void CVEPCanvasWindowGlue::Disconnect()
{
  if (!m_bConnected)
    return;
  // Cleared first, so that damage raised by OnCancelMode below cannot queue another sync and a
  // nested call returns at once.
  m_bConnected = FALSE;
  if (m_bCaptured) {
    m_bCaptured = FALSE;
    ReleaseCapture();
  }
  m_canvas.OnCancelMode();
  m_canvas.SetDamageSink(nullptr);
  m_canvas.SetTimerSource(nullptr);
  m_timers.KillAll();
}

void CVEPCanvasWindowGlue::OnSize(int cx, int cy)
{
  // An empty size, as a minimised window can report, is dropped and the canvas keeps its last
  // usable one.
  if (cx <= 0 || cy <= 0)
    return;
  m_canvas.OnSize(cx, cy);
  SyncScrollBars();
}

void CVEPCanvasWindowGlue::Paint(CDC* pDC)
{
  if (!pDC)
    return;
  m_canvas.Draw(pDC);
}

void CVEPCanvasWindowGlue::LButtonDown(UINT nFlags, CPoint point)
{
  // Capture keeps moves and the button release coming when a drag leaves the window. The flag
  // pairs one capture with one release.
  if (m_wnd.GetSafeHwnd() && !m_bCaptured) {
    m_wnd.SetCapture();
    m_bCaptured = TRUE;
  }
  m_canvas.OnLButtonDown(nFlags, point);
  AfterChange();
}

void CVEPCanvasWindowGlue::LButtonUp(UINT nFlags, CPoint point)
{
  // Capture is given up before forwarding, so whatever the canvas does on release runs without it.
  if (m_bCaptured) {
    m_bCaptured = FALSE;
    ReleaseCapture();
  }
  m_canvas.OnLButtonUp(nFlags, point);
  AfterChange();
}

void CVEPCanvasWindowGlue::LButtonDblClk(UINT nFlags, CPoint point)
{
  m_canvas.OnLButtonDblClk(nFlags, point);
  AfterChange();
}

void CVEPCanvasWindowGlue::RButtonDown(UINT nFlags, CPoint point)
{
  m_canvas.OnRButtonDown(nFlags, point);
  AfterChange();
}

void CVEPCanvasWindowGlue::RButtonUp(UINT nFlags, CPoint point)
{
  m_canvas.OnRButtonUp(nFlags, point);
  AfterChange();
}

void CVEPCanvasWindowGlue::MouseMove(UINT nFlags, CPoint point)
{
  m_canvas.OnMouseMove(nFlags, point);
  // Only the cursor is synced here; a move that damages the canvas gets its scroll bars through
  // SyncLater.
  SyncCursor();
}

BOOL CVEPCanvasWindowGlue::MouseWheel(UINT nFlags, short zDelta, CPoint ptScreen)
{
  if (zDelta == 0)
    return FALSE;
  // Movement smaller than a notch still counts as one step: with a WHEEL_DELTA of 120, 240 gives 2
  // and -40 gives -1.
  const int nSteps = zDelta / WHEEL_DELTA != 0 ? zDelta / WHEEL_DELTA : (zDelta > 0 ? 1 : -1);
  if (nFlags & MK_CONTROL) {
    CPoint pt = ptScreen;
    if (m_wnd.GetSafeHwnd())
      m_wnd.ScreenToClient(&pt);
    // Each notch zooms by a tenth, about the point under the pointer.
    double dPercent = m_canvas.GetZoomPercent();
    for (int i = 0; i < std::abs(nSteps); ++i)
      dPercent *= nSteps > 0 ? 1.1 : 1.0 / 1.1;
    // Rounds to a whole percent: from 100, one step up gives 110 and one step down gives 90.9, so
    // 91.
    const int nPercent = std::clamp(static_cast<int>(dPercent + 0.5), VEP_ZOOM_MIN, VEP_ZOOM_MAX);
    if (nPercent == m_canvas.GetZoomPercent())
      return TRUE;
    m_canvas.ZoomToPoint(nPercent, pt);
  }
  else {
    CPoint pos = m_canvas.GetScrollPos();
    // Turning the wheel away from the user scrolls back: one step is -1 * 20 * 3 = -60.
    const int nDelta = -nSteps * kLineStep * 3;
    if (nFlags & MK_SHIFT)
      pos.x += nDelta;
    else
      pos.y += nDelta;
    m_canvas.SetScrollPos(pos);
  }
  AfterChange();
  return TRUE;
}

void CVEPCanvasWindowGlue::KeyDown(UINT nChar, UINT nRepCnt)
{
  m_canvas.OnKeyDown(nChar, nRepCnt, ModifierFlags());
  AfterChange();
}

void CVEPCanvasWindowGlue::KeyUp(UINT nChar, UINT nRepCnt)
{
  m_canvas.OnKeyUp(nChar, nRepCnt, ModifierFlags());
  SyncCursor();
}

void CVEPCanvasWindowGlue::Char(UINT nChar, UINT nRepCnt)
{
  m_canvas.OnChar(nChar, nRepCnt, ModifierFlags());
  AfterChange();
}

void CVEPCanvasWindowGlue::Scroll(int nBar, UINT nSBCode, UINT nPos)
{
  const CSize client = m_canvas.GetClientSize();
  CPoint pos = m_canvas.GetScrollPos();
  // A reference into pos, so the switch changes one axis and the other goes back unchanged.
  int& v = nBar == SB_HORZ ? pos.x : pos.y;
  // A page is one line short of the window, so a strip stays in view: 400 gives 380. Very small
  // windows still move by 20.
  const int nPage = std::max(kLineStep, (nBar == SB_HORZ ? client.cx : client.cy) - kLineStep);
  const int nMax = nBar == SB_HORZ ? m_canvas.GetScrollExtent().cx : m_canvas.GetScrollExtent().cy;
  switch (nSBCode) {
  case SB_LINEUP: v -= kLineStep; break;
  case SB_LINEDOWN: v += kLineStep; break;
  case SB_PAGEUP: v -= nPage; break;
  case SB_PAGEDOWN: v += nPage; break;
  case SB_TOP: v = 0; break;
  case SB_BOTTOM: v = nMax; break;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION: v = static_cast<int>(nPos); break;
  default: return;
  }
  m_canvas.SetScrollPos(pos);
  SyncScrollBars();
}

void CVEPCanvasWindowGlue::CancelMode()
{
  if (m_bCaptured) {
    m_bCaptured = FALSE;
    ReleaseCapture();
  }
  m_canvas.OnCancelMode();
  AfterChange();
}

void CVEPCanvasWindowGlue::SyncScrollBars()
{
  wxWindow* pWindow = m_wnd.GetWxWindow();
  if (!m_bScrollBars || !pWindow)
    return;
  const CSize client = m_canvas.GetClientSize();
  const CSize extent = m_canvas.GetScrollExtent();
  const CPoint pos = m_canvas.GetScrollPos();
  // A bar shows only while the zoomed page is larger than the window in its direction.
  auto set = [&](int orient, int nPos, int nThumb, int nRange) {
    // A window 1000 wide over an extent of 800 gets range 0, which hides the bar. Showing or
    // hiding a bar can resize the client area and lead back here through OnSize; comparing with
    // the current values lets that second pass end without another change.
    if (nRange <= nThumb) {
      if (pWindow->GetScrollRange(orient) != 0)
        pWindow->SetScrollbar(orient, 0, 0, 0);
      return;
    }
    if (pWindow->GetScrollPos(orient) != nPos || pWindow->GetScrollThumb(orient) != nThumb ||
        pWindow->GetScrollRange(orient) != nRange)
      pWindow->SetScrollbar(orient, nPos, nThumb, nRange);
  };
  set(wxHORIZONTAL, pos.x, client.cx, extent.cx);
  set(wxVERTICAL, pos.y, client.cy, extent.cy);
}

void CVEPCanvasWindowGlue::SyncCursor()
{
  wxWindow* pWindow = m_wnd.GetWxWindow();
  if (!pWindow)
    return;
  const int nCursor = m_canvas.GetCurrentCursor();
  // This runs on each mouse move, so an unchanged cursor is not set again.
  if (nCursor == m_nShownCursor)
    return;
  m_nShownCursor = nCursor;
  pWindow->SetCursor(wxCursor(CursorFor(nCursor)));
}
