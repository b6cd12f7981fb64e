// VEExtToolBarWnd.cpp: the drawing toolbar window.

#include "vediagram/ui/VEExtToolBarWnd.h"

#include "platform/DC.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/PaintDC.h"
#include "wexgui/WinApp.h"

#include <algorithm>

namespace {
// Draws and operates a column of button groups that wrap to the window's width. Loading a resource
// stores a group and appends its buttons to one flat item list; RecalcLayout then gives bands and
// buttons their rectangles. Painting and hit testing both read those rectangles, so a change of
// content or width has to pass through the layout first. The hot and pressed buttons are kept as
// indices into the item list, and a completed click goes out as a command message to the owning
// frame.
constexpr int kTitleHeight = 20;
constexpr int kCaptionHeight = 20;
constexpr int kMargin = 4;
constexpr int kButtonPad = 8;   // around the picture
constexpr int kGapHeight = 4;   // a separator's extra room above its row
constexpr BYTE kDisabledAlpha = 80;
constexpr COLORREF kBack = RGB(240, 243, 248);
constexpr COLORREF kTitleBack = RGB(190, 205, 226);
constexpr COLORREF kCaptionBack = RGB(214, 221, 232);
constexpr COLORREF kEdge = RGB(150, 162, 182);
constexpr COLORREF kHot = RGB(229, 243, 251);
constexpr COLORREF kHotEdge = RGB(112, 192, 231);
constexpr COLORREF kChecked = RGB(204, 228, 247);
constexpr COLORREF kCheckedEdge = RGB(102, 167, 232);
constexpr COLORREF kPressed = RGB(170, 205, 240);
constexpr COLORREF kText = RGB(20, 20, 20);
constexpr COLORREF kGreyText = RGB(150, 150, 150);
} // namespace

IMPLEMENT_DYNCREATE(CVEPExtToolBarWnd, CWnd)

BEGIN_MESSAGE_MAP(CVEPExtToolBarWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CVEPExtToolBarWnd::CVEPExtToolBarWnd() = default;

CVEPExtToolBarWnd::~CVEPExtToolBarWnd()
{
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CVEPExtToolBarWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CVEPExtToolBarWnd::LoadToolBar(UINT nIDResource) { return AppendGroup(nIDResource, "", TRUE); }

BOOL CVEPExtToolBarWnd::AddToolBar(UINT nIDResource, LPCTSTR lpszCaption)
{
  return AppendGroup(nIDResource, lpszCaption, FALSE);
}

BOOL CVEPExtToolBarWnd::AppendGroup(UINT nIDResource, LPCTSTR lpszCaption, BOOL bReplace)
{
  CWEXPToolBarResource res;
  // Loading comes before any change, so a failed load leaves the present groups and buttons
  // untouched.
  if (!res.Load(nIDResource))
    return FALSE;
  if (bReplace) {
    m_groups.clear();
    m_items.clear();
    // Both are indices into the list just emptied; without the reset, a button release after a
    // reload would look up an item that is gone.
    m_nHot = m_nPressed = -1;
  }
  auto pGroup = std::make_unique<Group>();
  pGroup->strCaption = lpszCaption ? lpszCaption : "";
  pGroup->sizeImage = res.sizeImage;
  // A tool bar without its bitmap still works; its buttons are drawn without pictures.
  if (pGroup->images.Load(nIDResource))
    pGroup->images.SetImageSize(res.sizeImage, TRUE);
  const int nGroup = static_cast<int>(m_groups.size());
  m_groups.push_back(std::move(pGroup));
  int nImage = 0;
  BOOL bGap = FALSE;
  // Id 0 is a separator: it uses up no picture number and just marks the next button. Ids 101, 0,
  // 102 give pictures 0 and 1, with the gap flag on 102. Repeated separators count as one, and a
  // trailing one has no effect.
  for (UINT nID : res.items) {
    if (nID == 0) {
      bGap = TRUE;
      continue;
    }
    CVEPExtToolBarItem item;
    item.m_nID = nID;
    item.m_nGroup = nGroup;
    item.m_nImage = nImage++;
    item.m_bGapBefore = bGap;
    bGap = FALSE;
    m_items.push_back(item);
  }
  RecalcLayout();
  if (GetSafeHwnd())
    Invalidate(FALSE);
  return TRUE;
}

void CVEPExtToolBarWnd::SetTitleText(LPCTSTR lpszTitle)
{
  m_strTitle = lpszTitle ? lpszTitle : "";
  RecalcLayout();
  if (GetSafeHwnd())
    Invalidate(FALSE);
}

CVEPExtToolBarItem* CVEPExtToolBarWnd::GetItemAt(int i)
{
  // The pointer leads into the vector, so a later LoadToolBar or AddToolBar can leave it dangling;
  // fetch the button again after either.
  return i >= 0 && i < GetSize() ? &m_items[static_cast<size_t>(i)] : nullptr;
}

int CVEPExtToolBarWnd::FindItem(UINT nID) const
{
  const auto it = std::find_if(m_items.begin(), m_items.end(), [nID](const CVEPExtToolBarItem& item) { return item.m_nID == nID; });
  return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

CString CVEPExtToolBarWnd::GetGroupCaption(int i) const
{
  return i >= 0 && i < GetGroupCount() ? m_groups[static_cast<size_t>(i)]->strCaption : CString();
}

void CVEPExtToolBarWnd::InvalItem(int i)
{
  if (i < 0 || i >= GetSize())
    return;
  ++m_nInvalItems;
  if (GetSafeHwnd()) {
    const CRect rc = m_items[static_cast<size_t>(i)].m_rect;
    InvalidateRect(&rc, FALSE);
  }
}

int CVEPExtToolBarWnd::ItemFromPoint(CPoint point) const
{
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].m_rect.PtInRect(point))
      return static_cast<int>(i);
  return -1;
}

void CVEPExtToolBarWnd::RecalcLayout()
{
  // Without a window the width stays 0 and each button gets a row of its own; OnSize repeats the
  // layout once there is a real width.
  int cx = 0;
  if (GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    cx = rc.Width();
  }
  int y = 0;
  m_rcTitle.SetRectEmpty();
  if (!m_strTitle.IsEmpty()) {
    m_rcTitle = CRect(0, 0, cx, kTitleHeight);
    y = kTitleHeight;
  }
  // Runs on across the groups instead of restarting, which relies on the items lying in group
  // order, as AppendGroup adds them.
  size_t next = 0;
  for (size_t g = 0; g < m_groups.size(); ++g) {
    Group& group = *m_groups[g];
    group.rcCaption.SetRectEmpty();
    if (!group.strCaption.IsEmpty()) {
      group.rcCaption = CRect(0, y, cx, y + kCaptionHeight);
      y += kCaptionHeight;
    }
    const CSize button(group.sizeImage.cx + kButtonPad, group.sizeImage.cy + kButtonPad);
    int x = kMargin;
    y += kMargin;
    BOOL bRowEmpty = TRUE;
    // With 16 by 16 pictures a button is 24 wide and high. In a client width of 100 the right
    // limit is 96, so buttons stand at x 4, 28 and 52; the fourth would end at 100 and moves to x
    // 4, 24 lower, or 28 lower when a separator stood before it.
    for (; next < m_items.size() && m_items[next].m_nGroup == static_cast<int>(g); ++next) {
      CVEPExtToolBarItem& item = m_items[next];
      // A button that does not fit starts the next row; a row always takes one button.
      if (!bRowEmpty && (item.m_bGapBefore || x + button.cx > cx - kMargin)) {
        x = kMargin;
        y += button.cy + (item.m_bGapBefore ? kGapHeight : 0);
      }
      item.m_rect = CRect(CPoint(x, y), button);
      x += button.cx;
      bRowEmpty = FALSE;
    }
    if (!bRowEmpty)
      y += button.cy;
    y += kMargin;
  }
}

CWnd* CVEPExtToolBarWnd::CommandTarget() const
{
  // A pane's commands belong to the frame it docks on, even while it floats.
  for (CWnd* p = GetParent(); p; p = p->GetParent()) {
    // Tested ahead of the frame check, so a bar's dock site wins over a floating frame further up.
    // With neither found, the main window is the target.
    if (auto* pBar = dynamic_cast<CControlBar*>(p); pBar && pBar->m_pDockSite)
      return pBar->m_pDockSite;
    if (p->IsFrameWnd())
      return p;
  }
  return AfxGetMainWnd();
}

void CVEPExtToolBarWnd::OnSize(UINT nType, int cx, int cy)
{
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout();
  Invalidate(FALSE);
}

BOOL CVEPExtToolBarWnd::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CVEPExtToolBarWnd::OnPaint()
{
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, kBack);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kText);
  // The rectangle comes by value because the text inset shrinks it. An empty one, as for a missing
  // title or caption, draws nothing.
  auto band = [&](CRect r, COLORREF clr, const CString& text) {
    if (r.IsRectEmpty())
      return;
    dc.FillSolidRect(&r, clr);
    dc.Draw3dRect(&r, RGB(255, 255, 255), kEdge);
    r.DeflateRect(6, 0);
    dc.DrawText(text, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  };
  band(m_rcTitle, kTitleBack, m_strTitle);
  for (const auto& pGroup : m_groups)
    band(pGroup->rcCaption, kCaptionBack, pGroup->strCaption);
  for (int i = 0; i < GetSize(); ++i)
    DrawItem(&dc, i);
}

void CVEPExtToolBarWnd::DrawItem(CDC* pDC, int i)
{
  const CVEPExtToolBarItem& item = m_items[static_cast<size_t>(i)];
  CRect r = item.m_rect;
  r.DeflateRect(1, 1);
  const BOOL bLive = !item.m_bDisabled;
  // The pressed look needs the pointer still over the button, matching OnLButtonUp, which sends
  // nothing when the release is elsewhere. A disabled button gets neither the pressed nor the hot
  // look but keeps its checked background.
  if (bLive && i == m_nPressed && i == m_nHot) {
    pDC->FillSolidRect(&r, kPressed);
    pDC->Draw3dRect(&r, kCheckedEdge, kCheckedEdge);
  } else if (item.m_nCheck) {
    pDC->FillSolidRect(&r, bLive && i == m_nHot ? kPressed : kChecked);
    pDC->Draw3dRect(&r, kCheckedEdge, kCheckedEdge);
  } else if (bLive && i == m_nHot) {
    pDC->FillSolidRect(&r, kHot);
    pDC->Draw3dRect(&r, kHotEdge, kHotEdge);
  }
  CWEXPBarImages& images = m_groups[static_cast<size_t>(item.m_nGroup)]->images;
  if (images.DrawEx(pDC, r, item.m_nImage, CWEXPBarImages::ImageAlignHorzCenter, CWEXPBarImages::ImageAlignVertCenter,
                    CRect(0, 0, 0, 0), bLive ? 255 : kDisabledAlpha))
    return;
  // No picture: the command's last digits, small enough to fit, tell the buttons apart.
  if (!m_labelFont.GetSafeHandle())
    m_labelFont.CreatePointFont(60, "Sans");
  CFont* pOldFont = pDC->SelectObject(&m_labelFont);
  CString text;
  // Id 32771 shows as 771, and 32005 as 5, since leading zeros are not kept.
  text.Format("%u", item.m_nID % 1000);
  pDC->SetTextColor(bLive ? kText : kGreyText);
  pDC->DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // Colour and font go back because the same DC draws the buttons that follow.
  pDC->SetTextColor(kText);
  pDC->SelectObject(pOldFont);
}

void CVEPExtToolBarWnd::SetHot(int i)
{
  // Mouse moves within one button end here, so they cause no repaint; a real change repaints just
  // the old and the new button.
  if (i == m_nHot)
    return;
  const int nOld = m_nHot;
  m_nHot = i;
  if (GetSafeHwnd()) {
    for (int k : {nOld, i})
      if (k >= 0 && k < GetSize()) {
        const CRect rc = m_items[static_cast<size_t>(k)].m_rect;
        InvalidateRect(&rc, FALSE);
      }
  }
}

void CVEPExtToolBarWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
  const int i = ItemFromPoint(point);
  if (i < 0 || m_items[static_cast<size_t>(i)].m_bDisabled)
    return;
  m_nPressed = i;
  // With the capture, the release arrives even when the pointer has left the window, so the
  // pressed state cannot stick.
  SetCapture();
  SetHot(i);
  // SetHot returns early when the button is already hot, so the pressed look needs its own
  // repaint.
  const CRect rc = m_items[static_cast<size_t>(i)].m_rect;
  InvalidateRect(&rc, FALSE);
}

void CVEPExtToolBarWnd::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
  // The state is cleared before the capture is released and the command sent, so code run by
  // either finds no button pressed.
  const int nPressed = m_nPressed;
  m_nPressed = -1;
  if (GetCapture() == this)
    ReleaseCapture();
  if (nPressed < 0)
    return;
  const CRect rc = m_items[static_cast<size_t>(nPressed)].m_rect;
  InvalidateRect(&rc, FALSE);
  // Released elsewhere, or disabled meanwhile: no command.
  if (ItemFromPoint(point) != nPressed || m_items[static_cast<size_t>(nPressed)].m_bDisabled)
    return;
  // The id is read out first and the send comes last: a handler may reload the buttons, and
  // nothing here touches them afterwards.
  const UINT nID = m_items[static_cast<size_t>(nPressed)].m_nID;
  if (CWnd* pTarget = CommandTarget())
    pTarget->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}

// This also runs during a press: dragging off the button drops its pressed look, and coming back
// restores it.
void CVEPExtToolBarWnd::OnMouseMove(UINT /*nFlags*/, CPoint point) { SetHot(ItemFromPoint(point)); }

void CVEPExtToolBarWnd::OnMouseLeave() { SetHot(-1); }
