// VEToolBoxWnd.cpp: the toolbox windows.

#include "vediagram/ui/VEToolBoxWnd.h"

#include "vediagram/VEToolBox.h"
#include "vediagram/VEVisualProxy.h"
#include "vediagram/ui/VEDrawView.h"
#include "vediagram/ui/VEDropData.h"

#include "platform/DC.h"
#include "wexgui/Menu.h"
#include "wexgui/PaintDC.h"
#include "wexgui/PopupMenu.h"

#include <cairo.h>
#include <wx/cursor.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>

namespace {
// Draws a stack of caption bars with one scrolling list of items between them, and turns a press
// on an item into a drag onto a drawing view. The toolbox owns the pages and the page window; the
// page window only borrows a pointer to the active page, so it has to let go through
// SetCurrentPage before that page is deleted. Mouse handlers share m_bPressed and m_bDragging:
// TrackDrag tells the views about the moving item, and EndDrag finishes or cancels. Code that
// changes m_nScroll calls RecalcLayout next, which brings it into range, and then SyncScrollBar.
constexpr int kIconSize = CVEToolBoxItem::kIconSize;
constexpr int kLargeCell = 56;
constexpr int kNameRow = 22;
constexpr int kIconRow = 40;
constexpr int kDragDistance = 4;
constexpr COLORREF kBackTop = RGB(250, 251, 253);
constexpr COLORREF kBackBottom = RGB(228, 233, 240);
constexpr COLORREF kHot = RGB(229, 243, 251);
constexpr COLORREF kSelected = RGB(204, 228, 247);
constexpr COLORREF kSelectedEdge = RGB(102, 167, 232);
constexpr COLORREF kCaptionBack = RGB(214, 221, 232);
constexpr COLORREF kCaptionHot = RGB(226, 232, 242);
constexpr COLORREF kCaptionActive = RGB(190, 205, 226);
constexpr COLORREF kCaptionEdge = RGB(150, 162, 182);
constexpr COLORREF kText = RGB(20, 20, 20);

void FillBack(CDC* pDC, const CRect& rc)
{
  // The proxy gets both colours to paint with; without a proxy the area is filled flat with the
  // top colour.
  if (CVEPVisualProxy* pProxy = CVEPVisualProxy::GetInstance())
    pProxy->DoDrawToolBoxBack(pDC, rc, kBackTop, kBackBottom);
  else
    pDC->FillSolidRect(&rc, kBackTop);
}

/// Paints a 32 x 32 icon of straight (not premultiplied) ARGB pixels with its alpha.
void PaintIcon(CDC* pDC, const DWORD* pPixels, int x, int y)
{
  cairo_t* cr = pDC->GetCairoContext();  // the DC's own context
  if (!cr)
    return;
  cairo_surface_t* pIcon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIconSize, kIconSize);
  if (cairo_surface_status(pIcon) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(pIcon);
    unsigned char* pData = cairo_image_surface_get_data(pIcon);
    // Cairo decides the length of a row in bytes, so rows are stepped by its stride and not by the
    // icon width.
    const int stride = cairo_image_surface_get_stride(pIcon);
    for (int row = 0; row < kIconSize; ++row) {
      auto* pOut = reinterpret_cast<uint32_t*>(pData + row * stride);
      for (int col = 0; col < kIconSize; ++col) {
        const DWORD v = pPixels[row * kIconSize + col];
        const uint32_t a = (v >> 24) & 0xFF;
        // Cairo's ARGB32 wants each colour already multiplied by alpha. Red 255 at alpha 128 is
        // stored as 255 * 128 / 255 = 128; stored as 255 it would come out too bright.
        const uint32_t r = ((v >> 16) & 0xFF) * a / 255;
        const uint32_t g = ((v >> 8) & 0xFF) * a / 255;
        const uint32_t b = (v & 0xFF) * a / 255;
        pOut[col] = (a << 24) | (r << 16) | (g << 8) | b;
      }
    }
    // The pixels were written behind cairo's back; this makes it read them again instead of using
    // anything it cached.
    cairo_surface_mark_dirty(pIcon);
    // Save and restore keep the icon from staying behind as the source of the DC's context, which
    // later drawing shares.
    cairo_save(cr);
    cairo_set_source_surface(cr, pIcon, x, y);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(pIcon);
}

/// The stand-in icon of an item without one: a framed tile with the caption's first letter.
void PaintPlaceholder(CDC* pDC, const CString& strCaption, int x, int y)
{
  CRect tile(x + 3, y + 3, x + kIconSize - 3, y + kIconSize - 3);
  pDC->FillSolidRect(&tile, RGB(255, 255, 255));
  pDC->Draw3dRect(&tile, RGB(120, 130, 150), RGB(120, 130, 150));
  if (!strCaption.IsEmpty()) {
    // The first character whole, even when it takes several bytes.
    int n = 1;
    // Read as unsigned, since a plain char may be signed and a byte such as 0xE5 would then be
    // negative and fail each test below. As a UTF-8 lead byte 0xE5 gives n = 3.
    const unsigned char c0 = static_cast<unsigned char>(strCaption[0]);
    if (c0 >= 0xF0)
      n = 4;
    else if (c0 >= 0xE0)
      n = 3;
    else if (c0 >= 0xC0)
      n = 2;
    // The minimum covers a caption that ends in the middle of a character.
    const CString first = strCaption.Left(std::min(n, strCaption.GetLength()));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(60, 70, 90));
    pDC->DrawText(first, &tile, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}
}  // namespace

// ======================================================================== page window

IMPLEMENT_DYNCREATE(CVEToolBoxPageWnd, CWnd)

BEGIN_MESSAGE_MAP(CVEToolBoxPageWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_VSCROLL()
  ON_WM_RBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CVEToolBoxPageWnd::CVEToolBoxPageWnd() = default;

CVEToolBoxPageWnd::~CVEToolBoxPageWnd()
{
  // The window goes while this class's members still exist, so a handler that runs during the
  // destruction finds them intact.
  if (GetSafeHwnd())
    DestroyWindow();
}

void CVEToolBoxPageWnd::SetCurrentPage(CVEToolBoxPage* pPage)
{
  // The drag must end before m_pPage changes, because EndDrag looks up the selected item in the
  // current page. The empty point is not used when nothing is dropped.
  if (m_bDragging || m_bPressed)
    EndDrag(FALSE, CPoint());
  m_pPage = pPage;
  // Selection, hover and scroll position are meaningful for one page only. They are reset even
  // when the same page is passed again, so a caller that wants to keep them must not call.
  m_nSelected = -1;
  m_nHot = -1;
  m_nScroll = 0;
  RecalcLayout();
  SyncScrollBar();
  if (GetSafeHwnd())
    Invalidate(FALSE);
}

CVEToolBoxItem* CVEToolBoxPageWnd::GetSelected() const { return m_pPage ? m_pPage->GetItemAt(m_nSelected) : nullptr; }

void CVEToolBoxPageWnd::SetSelectedIndex(int nIndex)
{
  // An index outside the page becomes -1: with 5 items, 5 clears the selection just as -1 does.
  const int n = m_pPage && nIndex >= 0 && nIndex < m_pPage->GetItemCount() ? nIndex : -1;
  if (n == m_nSelected)
    return;
  m_nSelected = n;
  if (GetSafeHwnd())
    Invalidate(FALSE);
}

// ---- page files --------------------------------------------------------------------------------

BOOL CVEToolBoxPageWnd::SaveResFile(const CString& strPath)
{
  if (!m_pPage || strPath.IsEmpty())
    return FALSE;
  return m_pPage->SaveDocument(strPath);
}

BOOL CVEToolBoxPageWnd::SavePageFile()
{
  if (!m_pPage || !m_pPage->HasFile())
    return FALSE;
  // Marks the page as modified even when nothing in it was edited; SaveFile does not do this
  // itself.
  m_pPage->SetModifyFlag(TRUE);
  return SaveFile();
}

BOOL CVEToolBoxPageWnd::LoadResFile(const CString& strPath)
{
  if (!m_pPage)
    return FALSE;
  // An empty path is treated as a failed read, so passing one empties the page and cuts it off
  // from its file.
  const BOOL bLoaded = !strPath.IsEmpty() && m_pPage->OpenDocument(strPath);
  if (!bLoaded) {
    m_pPage->DeleteAllItems();
    m_pPage->SetFileName(CString());
    m_pPage->SetModifyFlag(FALSE);
  }
  m_nSelected = -1;
  m_nHot = -1;
  m_nScroll = 0;
  RecalcLayout();
  SyncScrollBar();
  if (GetSafeHwnd())
    Invalidate(FALSE);
  if (m_pToolBox && m_pToolBox->GetSafeHwnd())
    m_pToolBox->Invalidate(FALSE);  // the file may carry another caption
  return bLoaded;
}

BOOL CVEToolBoxPageWnd::SaveFile()
{
  if (!m_pPage || !m_pPage->HasFile())
    return FALSE;
  // A local copy, so the path passed on stays the same whatever saving does to the page's own file
  // name.
  const CString strPath = m_pPage->GetFileName();
  return m_pPage->SaveDocument(strPath);
}

CMenu* CVEToolBoxPageWnd::CreateSubContextMenu() { return nullptr; }

// ---- layout ------------------------------------------------------------------------------------

int CVEToolBoxPageWnd::ViewStyle() const { return m_pToolBox ? m_pToolBox->GetViewStyle() : VE_TOOLBOX_ICONNAME; }

CSize CVEToolBoxPageWnd::CellSize() const
{
  CRect rc;
  if (GetSafeHwnd())
    GetClientRect(&rc);
  // At least 1, because ItemFromPoint divides by the cell width, and the client width is 0 before
  // the window exists.
  const int cx = std::max(1, rc.Width());
  switch (ViewStyle()) {
  case VE_TOOLBOX_LARGEICON: return CSize(kLargeCell, kLargeCell);
  case VE_TOOLBOX_NAMEONLY: return CSize(cx, kNameRow);
  default: return CSize(cx, kIconRow);
  }
}

int CVEToolBoxPageWnd::Columns() const
{
  if (ViewStyle() != VE_TOOLBOX_LARGEICON)
    return 1;
  CRect rc;
  if (GetSafeHwnd())
    GetClientRect(&rc);
  // As many whole cells as fit: a width of 200 gives 200 / 56 = 3. A window narrower than one cell
  // still has one column, since the layout code divides by this number.
  return std::max(1, rc.Width() / kLargeCell);
}

int CVEToolBoxPageWnd::ContentHeight() const
{
  const int n = m_pPage ? m_pPage->GetItemCount() : 0;
  const int cols = Columns();
  // Rounds up to whole rows: 7 items in 3 columns make (7 + 2) / 3 = 3 rows, 168 pixels at 56
  // each. No items give 0.
  return (n + cols - 1) / cols * CellSize().cy;
}

CRect CVEToolBoxPageWnd::GetItemRect(int i) const
{
  if (!m_pPage || i < 0 || i >= m_pPage->GetItemCount())
    return CRect();
  const CSize cell = CellSize();
  const int cols = Columns();
  // Items fill row by row. Item 4 in 3 columns is in column 1 of row 1; in large cells it starts
  // at x 56 and y 56 less the scroll offset, so y can be negative.
  const int x = (i % cols) * cell.cx;
  const int y = (i / cols) * cell.cy - m_nScroll;
  return CRect(x, y, x + cell.cx, y + cell.cy);
}

int CVEToolBoxPageWnd::ItemFromPoint(CPoint point) const
{
  if (!m_pPage)
    return -1;
  const CSize cell = CellSize();
  const int cols = Columns();
  // The strip to the right of the last column belongs to no item. With 3 columns of 56, x = 180
  // would otherwise count as column 3 and hit the first item of the next row.
  if (point.x < 0 || point.y < 0 || point.x >= cols * cell.cx)
    return -1;
  const int col = point.x / cell.cx;
  // Undoes the scroll shift of GetItemRect: at scroll 40 with rows of 40, y = 10 is (10 + 40) / 40
  // = row 1.
  const int row = (point.y + m_nScroll) / cell.cy;
  const int i = row * cols + col;
  return i < m_pPage->GetItemCount() ? i : -1;
}

BOOL CVEToolBoxPageWnd::RecalcLayout()
{
  CRect rc;
  if (GetSafeHwnd())
    GetClientRect(&rc);
  // Callers may leave m_nScroll at any value; it is limited here. Content of 400 in a client
  // height of 300 allows 0 to 100, and content that fits allows only 0.
  const int nMaxScroll = std::max(0, ContentHeight() - rc.Height());
  const int nScroll = std::clamp(m_nScroll, 0, nMaxScroll);
  // Compares with the offset as the caller left it, so a scroll step within range gives FALSE. The
  // scroll handlers therefore repaint without asking. The initial width and style of -1 make the
  // first call report a change.
  const BOOL bMoved = nScroll != m_nScroll || rc.Width() != m_nLayoutWidth || ViewStyle() != m_nLayoutStyle;
  m_nScroll = nScroll;
  m_nLayoutWidth = rc.Width();
  m_nLayoutStyle = ViewStyle();
  return bMoved;
}

void CVEToolBoxPageWnd::SyncScrollBar()
{
  wxWindow* pWindow = GetWxWindow();
  if (!pWindow)
    return;
  CRect rc;
  GetClientRect(&rc);
  const int nContent = ContentHeight();
  // A range of 0 takes the bar away when everything fits. Otherwise the thumb is one client height
  // long, in pixels like m_nScroll, so the position in OnVScroll can be used directly.
  if (nContent <= rc.Height())
    pWindow->SetScrollbar(wxVERTICAL, 0, 0, 0);
  else
    pWindow->SetScrollbar(wxVERTICAL, m_nScroll, rc.Height(), nContent);
}

// ---- painting ----------------------------------------------------------------------------------

BOOL CVEToolBoxPageWnd::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CVEToolBoxPageWnd::OnPaint()
{
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // OnEraseBkgnd paints nothing and reports the work as done, so the whole background has to be
  // filled here, also when there is no page.
  FillBack(&dc, rc);
  if (!m_pPage)
    return;
  for (int i = 0; i < m_pPage->GetItemCount(); ++i) {
    const CRect item = GetItemRect(i);
    // Items scrolled out of view are skipped.
    if (item.bottom < 0 || item.top > rc.bottom)
      continue;
    DrawItem(&dc, i, item);
  }
}

void CVEToolBoxPageWnd::DrawItem(CDC* pDC, int i, const CRect& rc)
{
  CVEToolBoxItem* pItem = m_pPage->GetItemAt(i);
  if (!pItem)
    return;
  CRect frame(rc);
  frame.DeflateRect(2, 1);
  // Selection wins over hover when an item has both.
  if (i == m_nSelected) {
    pDC->FillSolidRect(&frame, kSelected);
    pDC->Draw3dRect(&frame, kSelectedEdge, kSelectedEdge);
  }
  else if (i == m_nHot) {
    pDC->FillSolidRect(&frame, kHot);
  }
  const int nStyle = ViewStyle();
  auto icon = [&](int x, int y) {
    if (pItem->HasIcon())
      PaintIcon(pDC, pItem->GetIconPixels(), x, y);
    else
      PaintPlaceholder(pDC, pItem->GetCaption(), x, y);
  };
  pDC->SetBkMode(TRANSPARENT);
  if (nStyle == VE_TOOLBOX_LARGEICON) {
    // Centres the icon in its cell: (56 - 32) / 2 leaves 12 pixels on each side. No caption is
    // drawn in this style.
    icon(rc.left + (rc.Width() - kIconSize) / 2, rc.top + (rc.Height() - kIconSize) / 2);
    return;
  }
  CRect text(frame);
  text.left += 6;
  if (nStyle == VE_TOOLBOX_ICONNAME) {
    icon(rc.left + 6, rc.top + (rc.Height() - kIconSize) / 2);
    // The text begins 6 + 32 + 8 = 46 pixels from the left edge, clear of the icon.
    text.left = rc.left + 6 + kIconSize + 8;
  }
  pDC->SetTextColor(kText);
  pDC->DrawText(pItem->GetCaption(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void CVEToolBoxPageWnd::OnSize(UINT nType, int cx, int cy)
{
  CWnd::OnSize(nType, cx, cy);
  // The offset is brought into range before the scroll bar shows it: a window that grows may no
  // longer need to be scrolled so far.
  RecalcLayout();
  SyncScrollBar();
  Invalidate(FALSE);
}

// ---- mouse and keys ------------------------------------------------------------------------------

BOOL CVEToolBoxPageWnd::IsPastDragDistance(CPoint point) const
{
  // The axes are tested separately and the limit itself does not count: a move of (4, 4) is still
  // a click, (5, 0) starts a drag.
  return std::abs(point.x - m_ptPress.x) > kDragDistance || std::abs(point.y - m_ptPress.y) > kDragDistance;
}

void CVEToolBoxPageWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
  // With the focus here Escape arrives in OnKeyDown, and losing the focus can end the drag.
  SetFocus();
  const int i = ItemFromPoint(point);
  SetSelectedIndex(i);
  if (i < 0)
    return;
  m_bPressed = TRUE;
  m_ptPress = point;
  // Capture brings moves and the release to this window even when the pointer is over a drawing
  // view. Code that clears m_bPressed has to release it as well.
  SetCapture();
}

void CVEToolBoxPageWnd::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
  // When the pointer reaches the item, presses, moves off and releases in one burst (a quick
  // flick, or a drag while the program was busy), the toolkit reports no motion in between;
  // a release away from the press is then the end of a drag all the same.
  if (m_bPressed && !m_bDragging && IsPastDragDistance(point))
    m_bDragging = GetSelected() != nullptr;
  if (m_bDragging) {
    CPoint screen = point;
    ClientToScreen(&screen);
    // EndDrag clears the press and releases the capture, so the plain click code below is not
    // needed after it.
    EndDrag(TRUE, screen);
    return;
  }
  if (m_bPressed) {
    m_bPressed = FALSE;
    ReleaseCapture();
  }
}

void CVEToolBoxPageWnd::OnMouseMove(UINT nFlags, CPoint point)
{
  if (m_bPressed && !(nFlags & MK_LBUTTON) && !m_bDragging) {
    // The button went up somewhere we did not hear of.
    m_bPressed = FALSE;
    ReleaseCapture();
  }
  // The drag carries the selected item, which OnLButtonDown set to the pressed one; without a
  // selection no drag starts.
  if (m_bPressed && !m_bDragging && IsPastDragDistance(point))
    m_bDragging = GetSelected() != nullptr;
  if (m_bDragging) {
    CPoint screen = point;
    ClientToScreen(&screen);
    TrackDrag(screen);
    // Hover is not updated during a drag.
    return;
  }
  const int nHot = ItemFromPoint(point);
  if (nHot != m_nHot) {
    m_nHot = nHot;
    Invalidate(FALSE);
  }
}

void CVEToolBoxPageWnd::OnMouseLeave()
{
  if (m_nHot != -1 && !m_bDragging) {
    m_nHot = -1;
    Invalidate(FALSE);
  }
}

BOOL CVEToolBoxPageWnd::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
  // Turning the wheel away from the user gives a positive delta and scrolls up: 240 is two
  // notches, or 80 pixels with rows of 40.
  m_nScroll -= zDelta / WHEEL_DELTA * CellSize().cy;
  RecalcLayout();
  SyncScrollBar();
  Invalidate(FALSE);
  return TRUE;
}

void CVEToolBoxPageWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
  CRect rc;
  GetClientRect(&rc);
  switch (nSBCode) {
  case SB_LINEUP: m_nScroll -= CellSize().cy; break;
  case SB_LINEDOWN: m_nScroll += CellSize().cy; break;
  case SB_PAGEUP: m_nScroll -= rc.Height(); break;
  case SB_PAGEDOWN: m_nScroll += rc.Height(); break;
  case SB_TOP: m_nScroll = 0; break;
  // Deliberately past the end; RecalcLayout cuts it to the last valid offset, for instance from
  // 400 to 100 in a client height of 300. The line and page steps rely on the same limit.
  case SB_BOTTOM: m_nScroll = ContentHeight(); break;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION: m_nScroll = static_cast<int>(nPos); break;
  default: return;
  }
  RecalcLayout();
  SyncScrollBar();
  Invalidate(FALSE);
}

void CVEToolBoxPageWnd::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
  // During a press or drag the right button only cancels and leaves the selection alone.
  if (m_bDragging || m_bPressed) {
    EndDrag(FALSE, CPoint());
    return;
  }
  // CreateSubContextMenu is given no item, so an override can find the one clicked through
  // GetSelected.
  SetSelectedIndex(ItemFromPoint(point));
}

void CVEToolBoxPageWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
  // Escape is used up only when there is something to cancel; otherwise the base class gets it.
  if (nChar == VK_ESCAPE && (m_bDragging || m_bPressed)) {
    EndDrag(FALSE, CPoint());
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CVEToolBoxPageWnd::OnKillFocus(CWnd* pNewWnd)
{
  CWnd::OnKillFocus(pNewWnd);
  if (m_bDragging || m_bPressed)
    EndDrag(FALSE, CPoint());
}

void CVEToolBoxPageWnd::OnContextMenu(CWnd* /*pWnd*/, CPoint pos)
{
  pos = WEXPContextMenuPoint(*this, pos);
  // Hit testing needs client coordinates, while both menus are placed with the screen point, so
  // pos is kept as it is.
  CPoint client = pos;
  ScreenToClient(&client);
  if (ItemFromPoint(client) >= 0) {
    // The menu is not deleted here, so an override has to go on owning the one it returns.
    if (CMenu* pMenu = CreateSubContextMenu()) {
      pMenu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
      return;
    }
  }
  if (m_pToolBox)
    m_pToolBox->ShowToolBoxMenu(pos);
}

// ---- dragging ------------------------------------------------------------------------------------

CVEDrawView* CVEToolBoxPageWnd::FindDropTarget(CPoint ptScreen)
{
  // Climbs from the innermost window under the point, so a child window inside a view counts as
  // that view. The search stops at the top-level window and does not go on to the window that owns
  // it.
  for (wxWindow* pWindow = wxFindWindowAtPoint(wxPoint(ptScreen.x, ptScreen.y)); pWindow;
       pWindow = pWindow->GetParent()) {
    if (auto* pView = DYNAMIC_DOWNCAST(CVEDrawView, CWnd::FromWxWindow(pWindow)))
      return pView;
    if (pWindow->IsTopLevel())
      break;
  }
  return nullptr;
}

void CVEToolBoxPageWnd::TrackDrag(CPoint ptScreen)
{
  // The selection can vanish during a drag, for example when LoadResFile resets it; the drag is
  // then cancelled.
  CVEToolBoxItem* pItem = GetSelected();
  if (!pItem) {
    EndDrag(FALSE, CPoint());
    return;
  }
  COleDataObject data(pItem);
  // The view may have been destroyed since the last move. Its window handle is tested first, so
  // that OnDragLeave is not called through a dead pointer.
  if (m_pDragOver && !IsWindow(m_hDragOver))
    m_pDragOver = nullptr;
  CVEDrawView* pTarget = FindDropTarget(ptScreen);
  DROPEFFECT effect = DROPEFFECT_NONE;
  // On a change of view the old one hears OnDragLeave before the new one hears OnDragEnter; while
  // the view stays the same it gets OnDragOver. Outside any view the effect stays DROPEFFECT_NONE
  // and the cursor shows no entry.
  if (pTarget != m_pDragOver) {
    if (m_pDragOver)
      m_pDragOver->OnDragLeave();
    m_pDragOver = pTarget;
    m_hDragOver = pTarget ? pTarget->GetSafeHwnd() : nullptr;
    if (pTarget) {
      CPoint client = ptScreen;
      pTarget->ScreenToClient(&client);
      effect = pTarget->OnDragEnter(&data, MK_LBUTTON, client);
    }
  }
  else if (pTarget) {
    CPoint client = ptScreen;
    pTarget->ScreenToClient(&client);
    effect = pTarget->OnDragOver(&data, MK_LBUTTON, client);
  }
  if (wxWindow* pWindow = GetWxWindow())
    pWindow->SetCursor(wxCursor(effect != DROPEFFECT_NONE ? wxCURSOR_HAND : wxCURSOR_NO_ENTRY));
}

void CVEToolBoxPageWnd::EndDrag(BOOL bDrop, CPoint ptScreen)
{
  // The flags are cleared before anything else is called. If the drop takes the focus away,
  // OnKillFocus finds no drag and does not end this one a second time.
  const BOOL bWasDragging = m_bDragging;
  m_bDragging = FALSE;
  if (m_bPressed) {
    m_bPressed = FALSE;
    ReleaseCapture();
  }
  if (wxWindow* pWindow = GetWxWindow())
    pWindow->SetCursor(wxNullCursor);
  // A press that never became a drag is finished here; no view has heard of it.
  if (!bWasDragging)
    return;
  CVEToolBoxItem* pItem = GetSelected();
  if (m_pDragOver && !IsWindow(m_hDragOver))
    m_pDragOver = nullptr;
  CVEDrawView* pTarget = bDrop ? FindDropTarget(ptScreen) : nullptr;
  // The view last told about the drag hears that it is over, unless it is also the one to receive
  // the drop.
  if (m_pDragOver && m_pDragOver != pTarget)
    m_pDragOver->OnDragLeave();
  // Forgotten before the drop, so that no pointer to the view is left if the drop closes it.
  m_pDragOver = nullptr;
  m_hDragOver = nullptr;
  if (!pTarget || !pItem)
    return;
  COleDataObject data(pItem);
  CPoint client = ptScreen;
  pTarget->ScreenToClient(&client);
  // Asks again at the release point, with no button flag because the button is up. After a quick
  // flick without reported motion this is the first call the view gets, and its answer decides
  // between drop and leave.
  const DROPEFFECT effect = pTarget->OnDragOver(&data, 0, client);
  if (effect == DROPEFFECT_NONE)
    pTarget->OnDragLeave();
  else
    pTarget->OnDrop(&data, effect, client);
}

// ======================================================================== toolbox window

IMPLEMENT_DYNCREATE(CVEMultiToolBoxWnd, CWnd)

BEGIN_MESSAGE_MAP(CVEMultiToolBoxWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_CONTEXTMENU()
  ON_COMMAND(ID_VE_TOOLBOX_SAVE, OnToolBoxSave)
END_MESSAGE_MAP()

CVEMultiToolBoxWnd::CVEMultiToolBoxWnd() = default;

CVEMultiToolBoxWnd::~CVEMultiToolBoxWnd()
{
  // The page window lets go of its page first and is deleted below. The pages themselves are freed
  // after this body, when m_pages is destroyed, so they outlive their borrower.
  if (m_pPageWnd)
    m_pPageWnd->SetCurrentPage(nullptr);
  if (GetSafeHwnd())
    DestroyWindow();
  delete m_pPageWnd;
  m_pPageWnd = nullptr;
}

BOOL CVEMultiToolBoxWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
  return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

CVEToolBoxPageWnd* CVEMultiToolBoxWnd::CreateToolBoxPageWnd() { return new CVEToolBoxPageWnd; }

BOOL CVEMultiToolBoxWnd::EnsurePageWnd()
{
  if (!m_pPageWnd)
    m_pPageWnd = CreateToolBoxPageWnd();
  if (!m_pPageWnd)
    return FALSE;
  // Set before the window is created, because messages during creation may ask for the view style;
  // without a toolbox that falls back to VE_TOOLBOX_ICONNAME. Before the toolbox has a window,
  // only the object is made and OnCreate makes its window later.
  m_pPageWnd->m_pToolBox = this;
  if (GetSafeHwnd() && !m_pPageWnd->GetSafeHwnd()) {
    if (!m_pPageWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, CRect(0, 0, 10, 10), this, 1))
      return FALSE;
    // The size given to Create is provisional. Emptying the remembered rectangle makes the next
    // RecalcLayout see a difference and place the window in any page area that has room.
    m_rcPage.SetRectEmpty();
  }
  return TRUE;
}

int CVEMultiToolBoxWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  if (CWnd::OnCreate(lpCreateStruct) == -1)
    return -1;
  // Pages may have been added before the window existed; they become visible now. The toolbox
  // opens even if the page window cannot be made, and RecalcLayout then does nothing.
  EnsurePageWnd();
  ShowActivePage();
  return 0;
}

void CVEMultiToolBoxWnd::OnDestroy()
{
  // Ends any drag while the windows still exist. The pages and m_nActive stay, so if the window is
  // created again ShowActivePage attaches the page anew.
  if (m_pPageWnd)
    m_pPageWnd->SetCurrentPage(nullptr);
  CWnd::OnDestroy();
}

int CVEMultiToolBoxWnd::AddPage(const CString& strCaption, BOOL /*bNew*/)
{
  m_pages.push_back(std::make_unique<CVEToolBoxPage>(strCaption));
  EnsurePageWnd();
  const int i = GetPageCount() - 1;
  ActivatePage(i);
  return i;
}

BOOL CVEMultiToolBoxWnd::ActivatePage(int i)
{
  if (i < 0 || i >= GetPageCount())
    return FALSE;
  m_nActive = i;
  ShowActivePage();
  return TRUE;
}

void CVEMultiToolBoxWnd::ShowActivePage()
{
  // Compared first, because setting the same page again would lose its selection and scroll
  // position.
  if (m_pPageWnd && m_pPageWnd->GetCurrentPage() != GetActivePage())
    m_pPageWnd->SetCurrentPage(GetActivePage());
  RecalcLayout();
  if (GetSafeHwnd())
    Invalidate(FALSE);
}

BOOL CVEMultiToolBoxWnd::RemovePage(int i)
{
  if (i < 0 || i >= GetPageCount())
    return FALSE;
  // Must come before the erase, which deletes the page that the page window still points to.
  if (m_pPageWnd && m_pPageWnd->GetCurrentPage() == m_pages[static_cast<size_t>(i)].get())
    m_pPageWnd->SetCurrentPage(nullptr);
  m_pages.erase(m_pages.begin() + i);
  if (m_pages.empty())
    m_nActive = -1;
  else if (m_nActive > i || m_nActive >= GetPageCount())
    m_nActive = std::max(0, m_nActive - 1);
  ShowActivePage();
  return TRUE;
}

CVEToolBoxPage* CVEMultiToolBoxWnd::GetPage(int i) const
{
  return i >= 0 && i < GetPageCount() ? m_pages[static_cast<size_t>(i)].get() : nullptr;
}

BOOL CVEMultiToolBoxWnd::SetActivePageCaption(const CString& strCaption)
{
  CVEToolBoxPage* pPage = GetActivePage();
  if (!pPage)
    return FALSE;
  pPage->SetObjectCaption(strCaption);
  if (GetSafeHwnd())
    Invalidate(FALSE);
  return TRUE;
}

void CVEMultiToolBoxWnd::SetViewStyle(int nStyle)
{
  if (nStyle != VE_TOOLBOX_LARGEICON && nStyle != VE_TOOLBOX_NAMEONLY && nStyle != VE_TOOLBOX_ICONNAME)
    return;
  if (nStyle == m_nViewStyle)
    return;
  // Stored before the layout call, since the page window reads the style back through
  // GetViewStyle.
  m_nViewStyle = nStyle;
  if (m_pPageWnd) {
    m_pPageWnd->RecalcLayout();
    m_pPageWnd->SyncScrollBar();
    if (m_pPageWnd->GetSafeHwnd())
      m_pPageWnd->Invalidate(FALSE);
  }
}

CRect CVEMultiToolBoxWnd::GetCaptionRect(int i) const
{
  if (i < 0 || i >= GetPageCount() || !GetSafeHwnd())
    return CRect();
  CRect rc;
  GetClientRect(&rc);
  // Bars up to the current page stack from the top, the rest from the bottom.
  if (m_nActive < 0 || i <= m_nActive)
    return CRect(rc.left, rc.top + i * kCaptionHeight, rc.right, rc.top + (i + 1) * kCaptionHeight);
  // In a height of 300 with 4 pages and page 1 active, bars 0 and 1 fill 0 to 48. Page 2 is 2 from
  // the bottom and gets 252 to 276; page 3 gets 276 to 300.
  const int nFromBottom = GetPageCount() - i;
  return CRect(rc.left, rc.bottom - nFromBottom * kCaptionHeight, rc.right,
               rc.bottom - (nFromBottom - 1) * kCaptionHeight);
}

int CVEMultiToolBoxWnd::CaptionFromPoint(CPoint point) const
{
  // Bars can overlap in a window too short for them; the lowest index then wins.
  for (int i = 0; i < GetPageCount(); ++i)
    if (GetCaptionRect(i).PtInRect(point))
      return i;
  return -1;
}

int CVEMultiToolBoxWnd::RecalcLayout()
{
  if (!GetSafeHwnd() || !m_pPageWnd || !m_pPageWnd->GetSafeHwnd())
    return 0;
  CRect rc;
  GetClientRect(&rc);
  CRect page;
  if (m_nActive >= 0) {
    // Has to agree with GetCaptionRect: in the example of 300 pixels, 4 pages and page 1 active,
    // the page window gets 48 to 252.
    page = CRect(rc.left, rc.top + (m_nActive + 1) * kCaptionHeight, rc.right,
                 rc.bottom - (GetPageCount() - m_nActive - 1) * kCaptionHeight);
    // A short window would turn the rectangle upside down: at height 60 the same pages give top 48
    // and bottom 12. It becomes empty instead, and the page window is hidden.
    if (page.bottom < page.top)
      page.bottom = page.top;
  }
  int nChanged = 0;
  if (!(page == m_rcPage)) {
    m_rcPage = page;
    nChanged = 1;
    if (page.IsRectEmpty()) {
      m_pPageWnd->ShowWindow(SW_HIDE);
    }
    else {
      // Moved before it is shown, so it does not appear at its old place.
      m_pPageWnd->MoveWindow(&page, TRUE);
      m_pPageWnd->ShowWindow(SW_SHOW);
    }
  }
  // Runs even when the rectangle is unchanged, as the items or the scroll offset may need a new
  // layout.
  if (m_pPageWnd->RecalcLayout())
    nChanged = 1;
  m_pPageWnd->SyncScrollBar();
  return nChanged;
}

void CVEMultiToolBoxWnd::OnSize(UINT nType, int cx, int cy)
{
  CWnd::OnSize(nType, cx, cy);
  if (RecalcLayout())
    Invalidate(FALSE);
}

BOOL CVEMultiToolBoxWnd::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CVEMultiToolBoxWnd::OnPaint()
{
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  FillBack(&dc, rc);
  dc.SetBkMode(TRANSPARENT);
  for (int i = 0; i < GetPageCount(); ++i) {
    CRect bar = GetCaptionRect(i);
    // The current page's colour wins over the hover colour.
    dc.FillSolidRect(&bar, i == m_nActive ? kCaptionActive : i == m_nHotCaption ? kCaptionHot : kCaptionBack);
    dc.Draw3dRect(&bar, RGB(255, 255, 255), kCaptionEdge);
    CRect text(bar);
    text.DeflateRect(8, 0);
    dc.SetTextColor(kText);
    dc.DrawText(m_pages[static_cast<size_t>(i)]->GetObjectCaption(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
}

void CVEMultiToolBoxWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
  const int i = CaptionFromPoint(point);
  // A click on the bar of the current page changes nothing.
  if (i >= 0 && i != m_nActive)
    ActivatePage(i);
}

void CVEMultiToolBoxWnd::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
  const int i = CaptionFromPoint(point);
  // Repaints only when the pointer passes to another bar or off the bars, not on each motion.
  if (i != m_nHotCaption) {
    m_nHotCaption = i;
    Invalidate(FALSE);
  }
}

void CVEMultiToolBoxWnd::OnMouseLeave()
{
  if (m_nHotCaption != -1) {
    m_nHotCaption = -1;
    if (GetSafeHwnd())
      Invalidate(FALSE);
  }
}

std::unique_ptr<CMenu> CVEMultiToolBoxWnd::MakeToolBoxMenu()
{
  auto pMenu = std::make_unique<CMenu>();
  pMenu->CreateMenu();
  auto* pPopup = new CMenu;
  pPopup->CreatePopupMenu();
  pPopup->AppendMenu(MF_STRING, ID_VE_TOOLBOX_CLOSE, "关闭(&C)");
  pPopup->AppendMenu(MF_SEPARATOR);
  pPopup->AppendMenu(MF_STRING, ID_VE_TOOLBOX_NEW, "新建(&N)");
  pPopup->AppendMenu(MF_STRING, ID_VE_TOOLBOX_OPEN, "打开(&O)...");
  pPopup->AppendMenu(MF_STRING, ID_VE_TOOLBOX_SAVE, "保存(&S)");
  // The commands sit in a popup inside an outer menu, which is why ShowToolBoxMenu asks for
  // submenu 0.
  pMenu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(pPopup->GetSafeHmenu()), "工具盒");
  return pMenu;
}

void CVEMultiToolBoxWnd::ShowToolBoxMenu(CPoint ptScreen)
{
  // Held in a local so that the menu lives until TrackPopupMenu has returned.
  std::unique_ptr<CMenu> pMenu = MakeToolBoxMenu();
  if (CMenu* pPopup = pMenu->GetSubMenu(0))
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this);
}

void CVEMultiToolBoxWnd::OnContextMenu(CWnd* /*pWnd*/, CPoint pos)
{
  pos = WEXPContextMenuPoint(*this, pos);
  ShowToolBoxMenu(pos);
}

void CVEMultiToolBoxWnd::OnToolBoxSave()
{
  if (m_pPageWnd)
    m_pPageWnd->SavePageFile();
}
