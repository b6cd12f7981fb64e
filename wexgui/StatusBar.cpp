// StatusBar.cpp: the status bar's layout, painting, clicks and updates.

#include "wexgui/StatusBar.h"

#include "wexgui/Controls.h"
#include "wexgui/PaintDC.h"
#include "wexgui/WinApp.h"

#include "platform/DC.h"

#include <wx/dcscreen.h>
#include <wx/settings.h>
#include <wx/window.h>

namespace {

// RecalcLayout adds this to the text width and Draw takes it off again, so both must use the same
// value.
constexpr int kPanePadding = 8;   // each side of a pane's text
constexpr int kButtonPadding = 4; // each side of a button's image
constexpr int kGap = 2;

} // namespace

// ---- CWEXPOfficeStatusBarPane ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWEXPOfficeStatusBarPane, CObject)

CWEXPOfficeStatusBarPane::CWEXPOfficeStatusBarPane(UINT nCmdID, LPCTSTR lpszText, BOOL bIsStatic, HICON hIcon,
                                                   LPCTSTR lpszAlmostLargeText, BOOL bIsDefaultMenuLook)
  : m_nID(nCmdID), m_strText(lpszText), m_strAlmostLargeText(lpszAlmostLargeText), m_bIsStatic(bIsStatic)
{
  (void)hIcon, (void)bIsDefaultMenuLook;
}

CWEXPOfficeStatusBarPane::~CWEXPOfficeStatusBarPane() = default;

// ---- CWEXPOfficeStatusBar ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWEXPOfficeStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CWEXPOfficeStatusBar, CControlBar)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CWEXPOfficeStatusBar::CWEXPOfficeStatusBar() = default;

// Destroys the window while the panes and groups still exist, so messages sent during the
// destruction do not meet destroyed members.
CWEXPOfficeStatusBar::~CWEXPOfficeStatusBar()
{
  if (GetSafeHwnd())
    DestroyWindow();
}

// Also works before the window exists, measuring with the system's GUI font, because Create needs
// the height for its first rectangle.
int CWEXPOfficeStatusBar::GetBarHeight() const
{
  int text = 0;
  if (wxWindow* w = GetWxWindow()) {
    text = w->GetCharHeight();
  } else {
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    text = dc.GetCharHeight();
  }
  int image = 0;
  for (const auto& g : m_groups)
    image = std::max<int>(image, g->GetImageSize().cy);
  // Text 16 high and no images give max(16 + 8, 14 + 8) + 1 = 25; an image 24 high raises that to
  // 33.
  return std::max(text + 2 * kButtonPadding, std::max(image, 14) + 2 * kButtonPadding) + 1;
}

BOOL CWEXPOfficeStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
  // Needs a parent whose window exists, and refuses a second call on a bar that already has one.
  if (!pParentWnd || !pParentWnd->GetSafeHwnd() || GetSafeHwnd())
    return FALSE;
  SetBarStyle(dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY));
  // The low word holds the bar's own styles, not the window's.
  const DWORD wndStyle = (dwStyle & 0xFFFF0000u) | WS_CHILD;
  if (!CWnd::Create(nullptr, "", wndStyle, CRect(0, 0, 400, GetBarHeight()), pParentWnd, nID))
    return FALSE;
  if (wxWindow* w = GetWxWindow()) {
    w->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    w->SetMinSize(wxSize(-1, GetBarHeight()));
  }
  // Set before the groups get their owner below, since CommandTarget looks here first.
  m_pOwnerFrame = pParentWnd;
  if (auto* pFrame = dynamic_cast<CWEXPMDIFrameWnd*>(pParentWnd)) {
    if (!pFrame->AddFixedBar(this, CBRS_ALIGN_BOTTOM))
      pFrame->AddControlBar(this);
  } else if (auto* pPlain = dynamic_cast<CFrameWnd*>(pParentWnd)) {
    pPlain->AddControlBar(this);
  }
  // Groups may have been added before Create, when CommandTarget had no owner frame to offer; they
  // are pointed at the right one now.
  for (const auto& g : m_groups)
    g->SetOwner(CommandTarget());
  RecalcLayout();
  return TRUE;
}

// The bar takes ownership of pElement and deletes it in RemoveAll or with itself, so it must come
// from new and belong to nobody else. Null is ignored.
void CWEXPOfficeStatusBar::AddElement(CWEXPOfficeStatusBarPane* pElement, LPCTSTR lpszLabel, BOOL bIsVisible)
{
  if (!pElement)
    return;
  m_panes.push_back(Pane{std::unique_ptr<CWEXPOfficeStatusBarPane>(pElement), CString(lpszLabel), bIsVisible});
  RecalcLayout();
  if (GetSafeHwnd())
    Invalidate();
}

// pGroup must not be null; it is used without a check.
void CWEXPOfficeStatusBar::AddGroup(std::unique_ptr<CWEXPStatusBarGroup> pGroup, LPCTSTR lpszLabel, BOOL bIsVisible)
{
  pGroup->m_strLabel = lpszLabel;
  pGroup->m_bVisible = bIsVisible;
  pGroup->SetOwner(CommandTarget());
  m_groups.push_back(std::move(pGroup));
  // The new group's images may be taller than those so far, which raises the height the bar asks
  // for.
  if (wxWindow* w = GetWxWindow())
    w->SetMinSize(wxSize(-1, GetBarHeight()));
  RecalcLayout();
  if (GetSafeHwnd())
    Invalidate();
}

// Deletes the panes and groups, so pointers got from GetElement, FindByID or GetExElement dangle
// afterwards. Their rectangles go with them, so no new layout is needed.
void CWEXPOfficeStatusBar::RemoveAll()
{
  m_panes.clear();
  m_groups.clear();
  if (GetSafeHwnd())
    Invalidate();
}

CWEXPOfficeStatusBarPane* CWEXPOfficeStatusBar::GetElement(int nIndex) const
{
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].pPane.get() : nullptr;
}

const CString& CWEXPOfficeStatusBar::GetElementLabel(int nIndex) const
{
  // Static, so that the reference returned for a bad index stays valid.
  static const CString none;
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].strLabel : none;
}

CWEXPStatusBarGroup* CWEXPOfficeStatusBar::GetExElement(int nIndex) const
{
  return nIndex >= 0 && nIndex < GetExCount() ? m_groups[static_cast<size_t>(nIndex)].get() : nullptr;
}

// With duplicate IDs the pane added first wins.
CWEXPOfficeStatusBarPane* CWEXPOfficeStatusBar::FindByID(UINT nID) const
{
  for (const Pane& p : m_panes)
    if (p.pPane->GetID() == nID)
      return p.pPane.get();
  return nullptr;
}

// Picks who receives the commands: the frame given to Create while it has a window, else the
// parent frame, else the main window.
CWnd* CWEXPOfficeStatusBar::CommandTarget() const
{
  if (m_pOwnerFrame && m_pOwnerFrame->GetSafeHwnd())
    return m_pOwnerFrame;
  if (CWnd* p = GetParentFrame())
    return p;
  return AfxGetMainWnd();
}

// Places the panes from the left and the groups at the right end, storing the rectangles that
// Draw, HitTest and OnLButtonUp rely on. Without a window the width counts as 0 and the groups
// simply follow the panes.
void CWEXPOfficeStatusBar::RecalcLayout()
{
  CRect client(0, 0, 0, GetBarHeight());
  if (GetSafeHwnd())
    GetClientRect(&client);
  const int top = client.top + 1, bottom = client.bottom - 1;

  // An off-screen DC allows measuring without a window. The font is made the same way as in Draw,
  // so measured and painted widths agree.
  CImageDC measure(1, 1);
  CFont font;
  CreateWindowFont(font, this);
  CFont* old = measure.SelectObject(&font);
  int x = client.left + kGap;
  for (Pane& p : m_panes) {
    if (!p.bVisible) {
      p.pPane->SetRect(CRect());
      continue;
    }
    // A pane with an almost-large text is sized by it and keeps its width when the shown text
    // changes; a longer text is cut with an ellipsis in Draw.
    const CString& sizing = p.pPane->GetAlmostLargeText().IsEmpty() ? p.pPane->GetText() : p.pPane->GetAlmostLargeText();
    // Text 40 wide gives 40 + 16 = 56: the first pane covers 2 to 58 and the next begins at 60.
    const int w = measure.GetTextExtent(sizing).cx + 2 * kPanePadding;
    p.pPane->SetRect(CRect(x, top, x + w, bottom));
    x += w + kGap;
  }
  // The font must be out of the DC before it is destroyed at the end of the function.
  measure.SelectObject(old);

  // Groups fill the right end in the order they were added.
  int total = 0;
  std::vector<int> widths;
  for (const auto& g : m_groups) {
    // Images 16 wide give buttons of 24, so three of them take 72; 14 is the least width assumed
    // for an image.
    const int button = std::max<int>(g->GetImageSize().cx, 14) + 2 * kButtonPadding;
    widths.push_back(g->m_bVisible ? g->GetCount() * button : 0);
    total += widths.back() + (g->m_bVisible ? kGap : 0);
  }
  // Right-aligned, but not over the panes: with a right edge of 400 and a total of 74 the groups
  // start at 326, unless the panes end further right. On a narrow bar they run past the edge.
  int gx = std::max(x, static_cast<int>(client.right) - total);
  for (size_t i = 0; i < m_groups.size(); ++i) {
    CWEXPStatusBarGroup& g = *m_groups[i];
    // Cleared before the visibility check, because painting and hit testing walk this list without
    // asking whether the group is visible. A hidden group drops out by having no rectangles.
    g.m_buttons.clear();
    if (!g.m_bVisible) {
      g.m_rect = CRect();
      continue;
    }
    g.m_rect = CRect(gx, top, gx + widths[i], bottom);
    // A visible group may have no buttons, which would divide by zero.
    const int button = g.GetCount() ? widths[i] / g.GetCount() : 0;
    for (int b = 0; b < g.GetCount(); ++b)
      g.m_buttons.push_back(CRect(gx + b * button, top, gx + (b + 1) * button, bottom));
    gx += widths[i] + kGap;
  }
}

// Gives the command ID under the point, or 0 for none. Static panes are passed over, but disabled
// panes and buttons are still reported.
UINT CWEXPOfficeStatusBar::HitTest(CPoint point) const
{
  for (const Pane& p : m_panes)
    if (p.bVisible && !p.pPane->IsStatic() && p.pPane->GetRect().PtInRect(point))
      return p.pPane->GetID();
  for (const auto& g : m_groups)
    for (size_t b = 0; b < g->m_buttons.size(); ++b)
      if (g->m_buttons[b].PtInRect(point))
        return g->GetID(static_cast<int>(b));
  return 0;
}

void CWEXPOfficeStatusBar::OnSize(UINT nType, int cx, int cy)
{
  CControlBar::OnSize(nType, cx, cy);
  // The groups hang on the right edge, so a new width moves them.
  RecalcLayout();
  Invalidate();
}

BOOL CWEXPOfficeStatusBar::OnEraseBkgnd(CDC* pDC)
{
  (void)pDC;  // the paint covers everything
  return TRUE;
}

void CWEXPOfficeStatusBar::OnPaint()
{
  CPaintDC dc(this);
  Draw(&dc);
}

void CWEXPOfficeStatusBar::Draw(CDC* pDC)
{
  CDC& dc = *pDC;
  // Laid out afresh so that the painted rectangles are also the ones clicks are tested against.
  RecalcLayout();
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  if (GetBarStyle() & CBRS_BORDER_TOP) {
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* oldPen = dc.SelectObject(&shadow);
    dc.MoveTo(client.left, client.top);
    dc.LineTo(client.right, client.top);
    // The old pen goes back before the local one is destroyed at the end of this block.
    dc.SelectObject(oldPen);
  }
  CFont font;
  CreateWindowFont(font, this);
  CFont* oldFont = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  for (const Pane& p : m_panes) {
    if (!p.bVisible)
      continue;
    CRect r = p.pPane->GetRect();
    dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.SetTextColor(GetSysColor(p.pPane->IsDisabled() ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    r.DeflateRect(kPanePadding, 0);
    dc.DrawText(p.pPane->GetText(), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  dc.SelectObject(oldFont);
  for (const auto& g : m_groups) {
    const CSize image = g->GetImageSize();
    for (size_t b = 0; b < g->m_buttons.size(); ++b) {
      const CRect& r = g->m_buttons[b];
      const int i = static_cast<int>(b);
      if (g->IsChecked(i)) {
        dc.FillSolidRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
      }
      // Centres the image: 16 in a button of 24 leaves 4 on each side. It is drawn after the
      // checked background, which would otherwise cover it.
      const CPoint at(r.left + (r.Width() - image.cx) / 2, r.top + (r.Height() - image.cy) / 2);
      g->DrawImage(i, &dc, CRect(at, image), g->IsDisabled(i));
    }
  }
}

void CWEXPOfficeStatusBar::OnLButtonUp(UINT nFlags, CPoint point)
{
  (void)nFlags;
  for (const Pane& p : m_panes)
    if (p.bVisible && p.pPane->GetRect().PtInRect(point)) {
      // A static or disabled pane still ends the search, so the click is used up without a
      // command.
      if (!p.pPane->IsStatic() && !p.pPane->IsDisabled())
        if (CWnd* target = CommandTarget())
          target->SendMessage(WM_COMMAND, p.pPane->GetID(), 0);
      return;
    }
  for (const auto& g : m_groups)
    for (size_t b = 0; b < g->m_buttons.size(); ++b)
      if (g->m_buttons[b].PtInRect(point)) {
        if (!g->IsDisabled(static_cast<int>(b)))
          g->Click(static_cast<int>(b));
        // Leaves at once: the command's handler may have changed the groups, so the loops must not
        // go on.
        return;
      }
}

void CWEXPOfficeStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
  bool changed = false;
  for (Pane& p : m_panes) {
    CCmdUI state;
    state.m_nID = p.pPane->GetID();
    // Panes show texts; one without a handler keeps its text and stays readable.
    state.DoUpdate(pTarget, FALSE);
    // Compared with the present text so that a handler setting the same text again causes no
    // repaint.
    if (state.m_bTextChanged && state.m_strText != p.pPane->GetText()) {
      p.pPane->SetText(state.m_strText);
      changed = true;
    }
    // One flag says enabled and the other disabled, so equal values mean the pane is out of date.
    if (state.m_bEnableChanged && state.m_bEnabled == p.pPane->IsDisabled()) {
      p.pPane->SetEnabledState(state.m_bEnabled);
      changed = true;
    }
  }
  for (const auto& g : m_groups)
    for (int i = 0; i < g->GetCount(); ++i) {
      CCmdUI state;
      state.m_nID = g->GetID(i);
      // Unlike panes, buttons follow the caller's flag, so one without a handler can be greyed.
      state.DoUpdate(pTarget, bDisableIfNoHndler);
      // The indeterminate state, 2, counts as checked too.
      const BOOL checked = state.m_nCheck != 0;
      if (state.m_bEnabled == g->IsDisabled(i) || checked != g->IsChecked(i)) {
        g->SetState(i, state.m_bEnabled, checked);
        changed = true;
      }
    }
  // A changed text can alter a pane's width and move what follows, so the layout is redone before
  // the repaint. With nothing changed, the update costs no painting.
  if (changed && GetSafeHwnd()) {
    RecalcLayout();
    Invalidate();
  }
}
