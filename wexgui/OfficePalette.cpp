// OfficePalette.cpp: galleries and colour buttons with their drop-down, and the visual manager.

#include "wexgui/OfficeElements.h"

#include "platform/DC.h"
#include "wexgui/OfficeBar.h"
#include "wexgui/OfficeLayout.h"
#include "wexgui/PaintDC.h"
#include "wexgui/WexUtils.h"

#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/popupwin.h>
#include <wx/ribbon/bar.h>
#include <wx/settings.h>

#include <cairo.h>

#include <algorithm>

// Draws and runs the drop-down of gallery and colour buttons, and supplies the colours and frames
// it is painted with. OnShowPopupMenu creates a popup that asks its button once for rows, groups
// and cells, and stores them as a list of hit rectangles. Painting, hovering and clicking all work
// from that list and call back into the button's virtual methods, which is how the colour button
// replaces pictures with swatches. A choice updates the button's state first, then closes the
// popup, then sends the command. Button and popup hold raw pointers to each other, so whichever
// side ends the drop-down must clear both.
IMPLEMENT_DYNCREATE(CWEXPOfficePaletteButton, CWEXPOfficeButton)
IMPLEMENT_DYNCREATE(CWEXPOfficeColorButton, CWEXPOfficePaletteButton)

CWEXPColorNameMap CWEXPColorBar::m_ColorNames;

namespace {

// One map for the whole program, keyed by command id, so buttons that share an id share their last
// choice. OnClickPaletteIcon writes it; SelectItem does not.
std::map<UINT, int>& LastSelected()
{
  static std::map<UINT, int> items;
  return items;
}

// A COLORREF keeps red in its lowest byte and has no alpha, so pure red becomes 0x000000FF and any
// transparency is dropped.
COLORREF ToColorRef(const wxColour& c)
{
  return RGB(c.Red(), c.Green(), c.Blue());
}

} // namespace

// On a miss rName is left untouched, so callers must test the result before using the name.
BOOL CWEXPColorNameMap::Lookup(COLORREF color, CString& rName) const
{
  auto it = m_names.find(color);
  if (it == m_names.end())
    return FALSE;
  rName = it->second;
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// The drop-down

class CWEXPPalettePopup : public wxPopupTransientWindow
{
public:
  CWEXPPalettePopup(CWEXPOfficePaletteButton* pOwner, wxWindow* pParent)
      : wxPopupTransientWindow(pParent, wxBORDER_SIMPLE), m_pOwner(pOwner)
  {
    // OnPaint covers the whole client area itself, so the toolkit must not erase the background
    // first; that would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // The negative height asks for a character height rather than a cell height. The weight is
    // reduced to the two values 700 and 400.
    m_font.CreateFont(-font.GetPixelSize().y, 0, 0, 0, font.GetWeight() >= wxFONTWEIGHT_BOLD ? 700 : 400, 0, 0, 0, 1,
                      0, 0, 0, 0, font.GetFaceName().utf8_str());
    Bind(wxEVT_PAINT, &CWEXPPalettePopup::OnPaint, this);
    Bind(wxEVT_MOTION, &CWEXPPalettePopup::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CWEXPPalettePopup::OnLeftUp, this);
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { SetHover(-1); });
    // The layout is made once, here, and needs the font created above. Later Refresh calls repaint
    // the same rectangles and do not measure again.
    DoLayout();
  }

  /// The owner goes away or closed the drop-down: nothing reaches it any more.
  void Detach() { m_pOwner = nullptr; }

  // Linear search by kind and index, in client coordinates of the popup. An entry that does not
  // exist gives an empty rectangle.
  CRect GetRectOf(int nKind, int nIndex) const
  {
    for (const Hit& h : m_hits) {
      if (h.kind == nKind && h.index == nIndex)
        return h.rect;
    }
    return CRect();
  }

  enum Kind
  {
    kItem,
    kTop,
    kBottom,
    kSub,
    kTitle
  };

protected:
  // Unlinks both directions before Destroy, so the button cannot later refresh or close a window
  // that is going away.
  void OnDismiss() override
  {
    // Closed by a click elsewhere.
    if (m_pOwner) {
      m_pOwner->m_pPopup = nullptr;
      m_pOwner = nullptr;
    }
    Destroy();
  }

private:
  struct Hit
  {
    // The kind decides what index counts: a gallery item, a top row, a bottom row, a sub item or a
    // group. Separators are stored as kTitle with index -1 and no text.
    int kind;
    int index;
    CRect rect;
    CString text;
  };

  // Measures on a one-pixel image because no window DC is at hand during layout. Empty text is
  // measured as "Ag", which gives DoLayout its line height. The old font goes back before the DC
  // ends, so m_font is not left selected in it.
  CSize TextSize(const CString& text)
  {
    CImageDC dc(1, 1);
    CFont* pOld = dc.SelectObject(&m_font);
    CSize s = dc.GetTextExtent(text.IsEmpty() ? CString("Ag") : text);
    dc.SelectObject(pOld);
    return s;
  }

  // Layout and painting both derive the text's left edge from this width, so the two must keep
  // using the same formula.
  int SideBarWidth() const { return wexUtils.ScaleByDPI(16 + 8); }

  // Stacks everything from top to bottom with y as the running position: top rows, groups with
  // their cells, bottom rows, then sub items. The width grows to the widest entry seen. Needs a
  // live owner, which holds because it runs from the constructor.
  void DoLayout()
  {
    m_hits.clear();
    CWEXPOfficePaletteButton* p = m_pOwner;
    const int margin = wexUtils.ScaleByDPI(2);
    const BOOL bTight = (p->GetPaletteOptions() & WEXP_PALETTE_TIGHT_CELLS) != 0;
    const int gap = bTight ? 0 : wexUtils.ScaleByDPI(2);
    const int textH = TextSize(CString()).cy;
    const int rowH = std::max(textH + wexUtils.ScaleByDPI(8), wexUtils.ScaleByDPI(22));
    const int textX = SideBarWidth() + wexUtils.ScaleByDPI(4);
    int width = 0;
    int y = margin;

    auto addRow = [&](int kind, int index, const CString& text, int h) {
      // The right edge is a placeholder equal to the left one, since the final width is known only
      // after every row and cell has been measured.
      m_hits.push_back(Hit{kind, index, CRect(margin, y, margin, y + h), text});
      width = std::max(width, textX + TextSize(text).cx + wexUtils.ScaleByDPI(12));
      y += h;
    };

    for (int i = 0; i < p->GetTopRowCount(); ++i)
      addRow(kTop, i, p->GetTopRowText(i), rowH);

    // Groups as given; items past them form an untitled last group.
    std::vector<CWEXPOfficePaletteButton::Group> groups = p->m_groups;
    // With 10 icons and groups that add up to 6, the last 4 icons get a group of their own, so no
    // icon is lost.
    int nGrouped = 0;
    for (const auto& g : groups)
      nGrouped += g.nItems;
    if (nGrouped < p->GetIconsCount())
      groups.push_back({CString(), p->GetIconsCount() - nGrouped});

    const CSize cell = p->GetIconSize();
    const int cols = std::max(1, p->GetIconsInRow());
    int nItem = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
      if (!groups[g].name.IsEmpty())
        addRow(kTitle, static_cast<int>(g), groups[g].name, textH + wexUtils.ScaleByDPI(6));
      // A contiguous group loses only the gap between its rows; its columns stay apart unless
      // tight cells are set.
      const int rowGap = p->IsGroupContiguous(static_cast<int>(g)) ? 0 : gap;
      // Groups may promise more items than exist. With 10 icons and groups of 5 and 8, the second
      // one is cut to 5.
      int n = std::min(groups[g].nItems, p->GetIconsCount() - nItem);
      // Rounds up: 10 items in 7 columns give (10 + 6) / 7 = 2 rows, and an empty group gives 0.
      int rows = (n + cols - 1) / cols;
      y += gap;
      for (int k = 0; k < n; ++k, ++nItem) {
        int r = k / cols, c = k % cols;
        int x = margin + gap + c * (cell.cx + gap);
        int top = y + r * (cell.cy + rowGap);
        m_hits.push_back(Hit{kItem, nItem, CRect(x, top, x + cell.cx, top + cell.cy), CString()});
      }
      width = std::max(width, 2 * margin + gap + std::min(n, cols) * (cell.cx + gap));
      // The last row has no row gap after it, just the closing group gap. Two rows of 16-pixel
      // cells with both gaps at 2 take 2 * 18 - 2 + 2 = 36 pixels; a contiguous group takes 34.
      y += rows * (cell.cy + rowGap) - rowGap + gap;
    }

    for (int i = 0; i < p->GetBottomRowCount(); ++i)
      addRow(kBottom, i, p->GetBottomRowText(i), rowH);
    for (int i = 0; i < p->GetSubItemCount(); ++i) {
      CWEXPOfficeBaseElement* pSub = p->GetSubItem(i);
      if (pSub->IsSeparator()) {
        addRow(kTitle, -1, CString(), wexUtils.ScaleByDPI(5));
        continue;
      }
      addRow(kSub, i, pSub->GetText(), rowH);
    }
    y += margin;

    // Rows span the whole width.
    for (Hit& h : m_hits) {
      // Cells keep their own width; titles, separators and clickable rows are stretched now, so a
      // click beside a row's text still hits it.
      if (h.kind != kItem)
        h.rect.right = width - margin;
    }
    SetClientSize(wxSize(std::max(width, 1), std::max(y, 1)));
  }

  // Composes the picture in an off-screen image and copies it to the window in one step. The paint
  // DC is created even without an owner, because a paint handler must have one, and then just the
  // background is shown.
  void OnPaint(wxPaintEvent&)
  {
    wxPaintDC wxdc(this);
    wxSize size = GetClientSize();
    CWEXPVisualManager* vm = CWEXPVisualManager::GetInstance();
    CImageDC dc(size.x, size.y, vm->GetPopupBackColor());
    CFont* pOldFont = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    if (!m_pOwner) {
      PaintImageDC(wxdc, dc);
      return;
    }
    CWEXPOfficePaletteButton* p = m_pOwner;
    if (p->IsMenuSideBar())
      vm->OnFillMenuSideBar(&dc, CRect(0, 0, SideBarWidth(), size.y));
    const int textX = SideBarWidth() + wexUtils.ScaleByDPI(4);
    const int checked = p->GetCheckedItem();
    for (size_t i = 0; i < m_hits.size(); ++i) {
      const Hit& h = m_hits[i];
      const BOOL bHover = static_cast<int>(i) == m_hover;
      CRect r = h.rect;
      switch (h.kind) {
      case kItem: {
        // Order matters from here: the highlight fills the cell and would cover the icon if drawn
        // later, while the checked frame must lie on top of the icon.
        CWEXPOfficePaletteIcon icon(p, h.index, r, h.index == checked, bHover);
        if (bHover)
          vm->OnFillHighlightedArea(&dc, r);
        p->OnDrawPaletteIcon(&dc, r, h.index, &icon, vm->GetMenuTextColor(bHover, FALSE));
        if (h.index == checked)
          vm->OnDrawCheckedItemFrame(&dc, r);
        break;
      }
      case kTitle:
        if (!h.text.IsEmpty()) {
          dc.FillSolidRect(&r, RGB(221, 231, 238));
          CRect t(r.left + wexUtils.ScaleByDPI(4), r.top, r.right, r.bottom);
          dc.SetTextColor(RGB(0, 21, 110));
          // DT_NOPREFIX shows an ampersand in a group name as it is; the clickable rows below omit
          // the flag, so there it marks a mnemonic.
          dc.DrawText(h.text, &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        } else {
          int ym = (r.top + r.bottom) / 2;
          dc.FillSolidRect(textX, ym, r.right - textX, 1, RGB(197, 197, 197));
        }
        break;
      default: {
        BOOL bDisabled = FALSE;
        if (bHover)
          vm->OnFillHighlightedArea(&dc, r);
        CRect iconRect(r.left, r.top, r.left + SideBarWidth() - 2, r.bottom);
        if (h.kind == kSub) {
          CWEXPOfficeBaseElement* pSub = p->GetSubItem(h.index);
          bDisabled = pSub->IsDisabled();
          CBitmap pic;
          // Sub items that are not buttons, or have no picture, leave the icon column empty. A
          // picture is centred at its own size.
          if (auto* pButton = DYNAMIC_DOWNCAST(CWEXPOfficeButton, pSub); pButton && pButton->GetPicture(FALSE, pic)) {
            int x = iconRect.left + (iconRect.Width() - pic.Width()) / 2;
            int yy = iconRect.top + (iconRect.Height() - pic.Height()) / 2;
            dc.StretchBitmap(x, yy, pic.Width(), pic.Height(), pic, 0, 0, pic.Width(), pic.Height(), SRCCOPY);
          }
        } else if (auto* pColor = dynamic_cast<CWEXPOfficeColorButton*>(p)) {
          // The automatic colour's swatch before its text.
          const bool bAutomatic = (h.kind == kTop) || (h.kind == kBottom && h.index == 0 && pColor->HasAutomaticButton() &&
                                                       p->GetTopRowCount() == 0);
          if (bAutomatic) {
            CRect sw = iconRect;
            sw.DeflateRect(wexUtils.ScaleByDPI(4), wexUtils.ScaleByDPI(4));
            dc.FillSolidRect(&sw, pColor->GetAutomaticColor());
            dc.Draw3dRect(&sw, RGB(128, 128, 128), RGB(128, 128, 128));
            // The colour -1 stands for "automatic", so this row carries the checked frame exactly
            // when GetCheckedItem reports no swatch for that reason.
            if (pColor->GetColor() == static_cast<COLORREF>(-1))
              vm->OnDrawCheckedItemFrame(&dc, r);
          }
        }
        CRect t(textX, r.top, r.right, r.bottom);
        dc.SetTextColor(vm->GetMenuTextColor(bHover, bDisabled));
        dc.DrawText(h.text, &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        break;
      }
      }
    }
    dc.SelectObject(pOldFont);
    PaintImageDC(wxdc, dc);
  }

  // Returns a position in m_hits, not an item index. Titles and separators are skipped, so they
  // neither light up nor react to clicks.
  int HitAt(const wxPoint& pt) const
  {
    for (size_t i = 0; i < m_hits.size(); ++i) {
      if (m_hits[i].kind != kTitle && m_hits[i].rect.PtInRect(CPoint(pt.x, pt.y)))
        return static_cast<int>(i);
    }
    return -1;
  }

  void SetHover(int nHover)
  {
    // Mouse motion arrives constantly; leaving early when the entry is unchanged avoids a repaint
    // and a tooltip reset for each event.
    if (nHover == m_hover)
      return;
    m_hover = nHover;
    CString tip;
    if (m_pOwner && nHover >= 0 && m_hits[static_cast<size_t>(nHover)].kind == kItem)
      tip = m_pOwner->GetItemToolTip(m_hits[static_cast<size_t>(nHover)].index);
    if (tip.IsEmpty())
      UnsetToolTip();
    else
      SetToolTip(WEXPToWx(tip));
    Refresh(false);
  }

  void OnMotion(wxMouseEvent& e) { SetHover(HitAt(e.GetPosition())); }

  void OnLeftUp(wxMouseEvent& e)
  {
    int n = HitAt(e.GetPosition());
    if (n < 0 || !m_pOwner)
      return;
    // A copy, together with the local owner pointer, because the calls below close the popup and
    // that clears m_pOwner.
    Hit h = m_hits[static_cast<size_t>(n)];
    CWEXPOfficePaletteButton* p = m_pOwner;
    switch (h.kind) {
    case kItem: p->OnClickPaletteIcon(h.index); break;
    case kTop: p->OnClickTopRow(h.index); break;
    case kBottom: p->OnClickBottomRow(h.index); break;
    case kSub: {
      CWEXPOfficeBaseElement* pSub = p->GetSubItem(h.index);
      // The drop-down is closed before the command runs, so a handler that opens a window does not
      // find it still on screen. A disabled sub item closes it without sending anything.
      p->ClosePopup();
      if (pSub && !pSub->IsDisabled())
        pSub->NotifyCommand();
      break;
    }
    default: break;
    }
  }

  // Null once either side has ended the drop-down; handlers that can still run after that must
  // test it.
  CWEXPOfficePaletteButton* m_pOwner;
  CFont m_font;
  std::vector<Hit> m_hits;
  // Position in m_hits of the entry under the mouse, -1 for none.
  int m_hover = -1;
};

// ---------------------------------------------------------------------------------------------
// CWEXPOfficePaletteButton

CWEXPOfficePaletteButton::CWEXPOfficePaletteButton() = default;

// Takes the images from a strip in the resources. If loading fails, the size and count steps are
// skipped.
CWEXPOfficePaletteButton::CWEXPOfficePaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex,
                                                   int nLargeImageIndex, UINT uiImagesPaletteResID, int cxPaletteImage)
    : CWEXPOfficeButton(nID, lpszText, nSmallImageIndex, nLargeImageIndex)
{
  if (m_imagesPalette.Load(uiImagesPaletteResID)) {
    int h = m_imagesPalette.GetStrip().Height();
    // The strip's height is the image height, and without a given width the images are square: a
    // strip 16 high with width 0 is cut into 16 by 16. The size is set before scaling because h is
    // measured on the unscaled strip.
    m_imagesPalette.SetImageSize(CSize(cxPaletteImage > 0 ? cxPaletteImage : h, h), TRUE);
    m_imagesPalette.Scale(wexUtils.GetDPIScale());
    m_nIcons = m_imagesPalette.GetCount();
  }
}

CWEXPOfficePaletteButton::CWEXPOfficePaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex,
                                                   int nLargeImageIndex, CWEXPBarImages& imagesPalette)
    : CWEXPOfficeButton(nID, lpszText, nSmallImageIndex, nLargeImageIndex)
{
  imagesPalette.CopyTo(m_imagesPalette);
  m_nIcons = m_imagesPalette.GetCount();
}

// No images here: the size is used as given and the icons are left to an override of
// OnDrawPaletteIcon. A negative count becomes 0.
CWEXPOfficePaletteButton::CWEXPOfficePaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex,
                                                   int nLargeImageIndex, CSize sizeIcon, int nIconsNum, BOOL)
    : CWEXPOfficeButton(nID, lpszText, nSmallImageIndex, nLargeImageIndex), m_sizeIcon(sizeIcon),
      m_nIcons(nIconsNum < 0 ? 0 : nIconsNum)
{
}

CWEXPOfficePaletteButton::~CWEXPOfficePaletteButton()
{
  // The popup holds a raw pointer to this button, so it has to be detached before the button's
  // memory goes.
  ClosePopup();
}

// An explicit size wins only if both sides are positive; otherwise the size of the loaded images
// applies.
CSize CWEXPOfficePaletteButton::GetBaseIconSize() const
{
  if (m_sizeIcon.cx > 0 && m_sizeIcon.cy > 0)
    return m_sizeIcon;
  return m_imagesPalette.GetImageSize();
}

// Menu look and list layout force one column, even over an explicit setting. Without a setting it
// is the icon count limited to 1 to 7: 3 icons give 3, 20 give 7, none gives 1, which keeps the
// layout's division valid.
int CWEXPOfficePaletteButton::GetIconsInRow() const
{
  if (IsItemMenuLook() || m_bListLayout)
    return 1;
  if (m_nIconsInRow > 0)
    return m_nIconsInRow;
  return std::max(1, std::min(7, m_nIcons));
}

// Groups take items in order, by count alone. A null name becomes empty, which lays out without a
// title row, and a negative count becomes 0.
void CWEXPOfficePaletteButton::AddGroup(LPCTSTR lpszGroupName, int nItems)
{
  m_groups.push_back(Group{CString(lpszGroupName ? lpszGroupName : ""), std::max(0, nItems)});
}

void CWEXPOfficePaletteButton::SetItemToolTip(int nItem, LPCTSTR lpszToolTip)
{
  m_itemToolTips[nItem] = lpszToolTip ? lpszToolTip : "";
}

CString CWEXPOfficePaletteButton::GetItemToolTip(int nItem) const
{
  auto it = m_itemToolTips.find(nItem);
  return it == m_itemToolTips.end() ? CString() : it->second;
}

// Selects from code: an index out of range clears the selection, and neither a command nor a
// last-selected entry results.
void CWEXPOfficePaletteButton::SelectItem(int nItem)
{
  m_nSelected = nItem >= 0 && nItem < m_nIcons ? nItem : -1;
  if (m_pPopup)
    m_pPopup->Refresh(false);
}

// Gives -1 if no item was clicked for this command id since the start or the last reset.
int CWEXPOfficePaletteButton::GetLastSelectedItem(UINT uiCmdID)
{
  auto it = LastSelected().find(uiCmdID);
  return it == LastSelected().end() ? -1 : it->second;
}

void CWEXPOfficePaletteButton::ResetLastSelectedItems()
{
  LastSelected().clear();
}

// Replaces any open drop-down, so a button has at most one. The parent is the button bar, else the
// button's own window, else the ribbon bar.
void CWEXPOfficePaletteButton::OnShowPopupMenu()
{
  CWEXPOfficeBaseElement::OnShowPopupMenu();
  ClosePopup();
  wxWindow* pParent = m_pWxButtonBar ? static_cast<wxWindow*>(m_pWxButtonBar) : m_pWxWindow;
  if (!pParent && m_pRibbonBar)
    pParent = m_pRibbonBar->GetWxRibbonBar();
  if (!pParent)
    return;  // nothing shows the button, so there is nowhere to open
  m_pPopup = new CWEXPPalettePopup(this, pParent);
  // The mouse position is the fallback when the button has no rectangle of its own to align with.
  wxPoint pos = wxGetMousePosition();
  wxSize size(0, 0);
  if (m_pWxButtonBar) {
    wxRect r = m_pWxButtonBar->GetItemRect(m_nWxButtonId);
    pos = m_pWxButtonBar->ClientToScreen(r.GetTopLeft());
    size = wxSize(0, r.height);
  } else if (m_pWxWindow) {
    pos = m_pWxWindow->ClientToScreen(wxPoint(0, 0));
    size = wxSize(0, m_pWxWindow->GetSize().y);
  }
  // Position places the popup beside the given area, normally below it: a button whose top is at
  // 100 and height is 22 gets its drop-down at 122.
  m_pPopup->Position(pos, size);
  m_pPopup->Popup();
}

wxWindow* CWEXPOfficePaletteButton::GetPopupWindow() const
{
  return m_pPopup;
}

CRect CWEXPOfficePaletteButton::GetPopupItemRect(int nIndex) const
{
  return m_pPopup ? m_pPopup->GetRectOf(CWEXPPalettePopup::kItem, nIndex) : CRect();
}

CRect CWEXPOfficePaletteButton::GetPopupSubItemRect(int nIndex) const
{
  return m_pPopup ? m_pPopup->GetRectOf(CWEXPPalettePopup::kSub, nIndex) : CRect();
}

// May be called at any time, also with nothing open. The member is cleared first so that a nested
// call finds no popup, and Detach comes before Dismiss so that no event reaches the button during
// closing. Destroy is used instead of delete because the call can come from the popup's own mouse
// handler.
void CWEXPOfficePaletteButton::ClosePopup()
{
  CWEXPPalettePopup* p = m_pPopup;
  m_pPopup = nullptr;
  if (!p)
    return;
  p->Detach();
  p->Dismiss();
  p->Destroy();
}

// A source of another kind supplies just the base part. The open popup is not copied; it belongs
// to the source button.
void CWEXPOfficePaletteButton::CopyFrom(const CWEXPOfficeBaseElement& src)
{
  CWEXPOfficeButton::CopyFrom(src);
  const auto* p = WEXP_KIND_OF(CWEXPOfficePaletteButton, src);
  if (!p)
    return;
  p->m_imagesPalette.CopyTo(m_imagesPalette);
  m_sizeIcon = p->m_sizeIcon;
  m_nIcons = p->m_nIcons;
  m_nIconsInRow = p->m_nIconsInRow;
  m_nSelected = p->m_nSelected;
  m_groups = p->m_groups;
  m_itemToolTips = p->m_itemToolTips;
  m_bMenuSideBar = p->m_bMenuSideBar;
  m_bListLayout = p->m_bListLayout;
  m_dwPaletteOptions = p->m_dwPaletteOptions;
}

CSize CWEXPOfficePaletteButton::GetIconSize() const
{
  return GetBaseIconSize();
}

void CWEXPOfficePaletteButton::Clear()
{
  // Closed first, since its rectangles refer to the items about to be removed.
  ClosePopup();
  m_imagesPalette.Clear();
  m_nIcons = 0;
  m_nSelected = -1;
  m_groups.clear();
  m_itemToolTips.clear();
}

void CWEXPOfficePaletteButton::OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CWEXPOfficePaletteIcon*,
                                                 COLORREF)
{
  m_imagesPalette.DrawEx(pDC, rectIcon, nIconIndex, CWEXPBarImages::ImageAlignHorzCenter,
                         CWEXPBarImages::ImageAlignVertCenter);
}

// The choice is stored before the command goes out, so a handler that asks for the last selected
// item gets the new one. An index out of range does nothing.
void CWEXPOfficePaletteButton::OnClickPaletteIcon(int nIndex)
{
  if (nIndex < 0 || nIndex >= m_nIcons)
    return;
  m_nSelected = nIndex;
  LastSelected()[m_nID] = nIndex;
  ClosePopup();
  NotifyCommand();
}

void CWEXPOfficePaletteButton::AddToMenu(CMenu& menu)
{
  // A gallery cannot show in a menu; its command stands for it.
  CWEXPOfficeBaseElement::AddToMenu(menu);
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeColorButton

CWEXPOfficeColorButton::CWEXPOfficeColorButton() = default;

// The base gets no size and no icons: GetIconSize is overridden, and the count comes from the
// colours added later.
CWEXPOfficeColorButton::CWEXPOfficeColorButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, COLORREF color)
    : CWEXPOfficePaletteButton(nID, lpszText, nSmallImageIndex, -1, CSize(0, 0), 0), m_Color(color)
{
}

CWEXPOfficeColorButton::CWEXPOfficeColorButton(UINT nID, LPCTSTR lpszText, BOOL bSimpleButtonLook, int nSmallImageIndex,
                                               int nLargeImageIndex, COLORREF color)
    : CWEXPOfficePaletteButton(nID, lpszText, nSmallImageIndex, nLargeImageIndex, CSize(0, 0), 0), m_Color(color),
      m_bSimpleButtonLook(bSimpleButtonLook)
{
}

void CWEXPOfficeColorButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable,
                                                   LPCTSTR lpszToolTip, BOOL bOnTop, BOOL bDrawBorder)
{
  m_bHasAutomatic = bEnable;
  m_strAutomatic = lpszLabel ? lpszLabel : "";
  m_ColorAutomatic = colorAutomatic;
  m_strAutomaticToolTip = lpszToolTip ? lpszToolTip : "";
  m_bAutomaticOnTop = bOnTop;
  m_bAutomaticBorder = bDrawBorder;
  // The automatic colour is what GetPicture paints while the current colour is -1, so the button
  // may need a new look.
  ApplyState();
}

// A null label removes the row; an empty one keeps it, without text.
void CWEXPOfficeColorButton::EnableOtherButton(LPCTSTR lpszLabel, LPCTSTR lpszToolTip)
{
  m_bHasOther = lpszLabel != nullptr;
  m_strOther = lpszLabel ? lpszLabel : "";
  m_strOtherToolTip = lpszToolTip ? lpszToolTip : "";
}

// Stored unscaled, since GetIconSize applies the DPI scale on each request. A size with a side of
// 0 or less is ignored.
void CWEXPOfficeColorButton::SetColorBoxSize(CSize sizeBox)
{
  if (sizeBox.cx > 0 && sizeBox.cy > 0)
    m_sizeBox = sizeBox;
}

// Keeps the group list, the contiguous flags and the flat colour list in step. Item indexes run on
// across groups: after a group of 10, the first colour of the next group has index 10.
void CWEXPOfficeColorButton::AddColorsGroupV(LPCTSTR lpszName, const std::vector<COLORREF>& colors,
                                             BOOL bContiguousColumns)
{
  AddGroup(lpszName, static_cast<int>(colors.size()));
  m_groupContiguous.push_back(bContiguousColumns);
  m_colors.insert(m_colors.end(), colors.begin(), colors.end());
  m_nIcons = static_cast<int>(m_colors.size());
  m_nIconsInRow = m_nColumns;
}

void CWEXPOfficeColorButton::RemoveAllColorGroups()
{
  m_colors.clear();
  m_groups.clear();
  m_groupContiguous.clear();
  m_nIcons = 0;
}

// Changes the colour without sending a command, unlike the OnChoose and OnClick methods.
void CWEXPOfficeColorButton::SetColor(COLORREF color)
{
  m_Color = color;
  ApplyState();
  if (m_pPopup)
    m_pPopup->Refresh(false);
}

// The -1 returned for a bad index cannot be mistaken for a real colour, because RGB leaves the top
// byte 0.
COLORREF CWEXPOfficeColorButton::GetColorByIndex(int nIndex) const
{
  return nIndex >= 0 && nIndex < static_cast<int>(m_colors.size()) ? m_colors[static_cast<size_t>(nIndex)]
                                                                    : static_cast<COLORREF>(-1);
}

CSize CWEXPOfficeColorButton::GetIconSize() const
{
  return wexUtils.ScaleByDPI(m_sizeBox);
}

void CWEXPOfficeColorButton::OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CWEXPOfficePaletteIcon*,
                                               COLORREF)
{
  COLORREF c = GetColorByIndex(nIconIndex);
  if (c == static_cast<COLORREF>(-1))
    return;
  CRect r = rectIcon;
  r.DeflateRect(1, 1);
  pDC->FillSolidRect(&r, c);
  pDC->Draw3dRect(&r, RGB(197, 197, 197), RGB(197, 197, 197));
}

// The colour is set before the base call, because that call sends the command and its handler may
// read the colour.
void CWEXPOfficeColorButton::OnClickPaletteIcon(int nIndex)
{
  if (nIndex < 0 || nIndex >= static_cast<int>(m_colors.size()))
    return;
  m_Color = m_colors[static_cast<size_t>(nIndex)];
  ApplyState();
  CWEXPOfficePaletteButton::OnClickPaletteIcon(nIndex);
}

// A registered colour name takes precedence over a tooltip set for the item.
CString CWEXPOfficeColorButton::GetItemToolTip(int nItem) const
{
  CString name;
  if (CWEXPColorBar::m_ColorNames.Lookup(GetColorByIndex(nItem), name))
    return name;
  return CWEXPOfficePaletteButton::GetItemToolTip(nItem);
}

void CWEXPOfficeColorButton::CopyFrom(const CWEXPOfficeBaseElement& src)
{
  CWEXPOfficePaletteButton::CopyFrom(src);
  const auto* p = WEXP_KIND_OF(CWEXPOfficeColorButton, src);
  if (!p)
    return;
  m_Color = p->m_Color;
  m_ColorAutomatic = p->m_ColorAutomatic;
  m_bSimpleButtonLook = p->m_bSimpleButtonLook;
  m_bHasAutomatic = p->m_bHasAutomatic;
  m_bAutomaticOnTop = p->m_bAutomaticOnTop;
  m_bAutomaticBorder = p->m_bAutomaticBorder;
  m_strAutomatic = p->m_strAutomatic;
  m_strAutomaticToolTip = p->m_strAutomaticToolTip;
  m_bHasOther = p->m_bHasOther;
  m_strOther = p->m_strOther;
  m_strOtherToolTip = p->m_strOtherToolTip;
  m_sizeBox = p->m_sizeBox;
  m_nColumns = p->m_nColumns;
  m_colors = p->m_colors;
  m_groupContiguous = p->m_groupContiguous;
}

void CWEXPOfficeColorButton::Clear()
{
  // The base goes first, as it closes the drop-down before the colours disappear.
  CWEXPOfficePaletteButton::Clear();
  RemoveAllColorGroups();
}

// In simple look the plain picture is passed on, and there may be none. Otherwise a picture is
// always made, so the current colour shows even on a button without an image.
BOOL CWEXPOfficeColorButton::GetPicture(BOOL bLarge, CBitmap& picture) const
{
  CBitmap base;
  BOOL bHasBase = CWEXPOfficePaletteButton::GetPicture(bLarge, base);
  if (m_bSimpleButtonLook) {
    if (bHasBase)
      picture.AttachData(base.Data());
    return bHasBase;
  }
  // The picture with a bar of the current colour along its bottom.
  int n = wexUtils.ScaleByDPI(bLarge ? 32 : 16);
  int w = bHasBase ? base.Width() : n, h = bHasBase ? base.Height() : n;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  if (bHasBase) {
    cairo_set_source_surface(cr, base.GetSurface(), 0, 0);
    cairo_paint(cr);
  }
  COLORREF c = m_Color == static_cast<COLORREF>(-1) ? m_ColorAutomatic : m_Color;
  // A fifth of the height, but at least 3 pixels: 16 gives 3 and 32 gives 6. Without a base
  // picture the colour fills the whole square.
  int bar = bHasBase ? std::max(3, h / 5) : h;
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  cairo_rectangle(cr, 0, h - bar, w, bar);
  cairo_fill(cr);
  // The drawing context ends before the surface is handed over; afterwards this function gives up
  // its own reference to the surface.
  cairo_destroy(cr);
  picture.AttachSurface(s);
  cairo_surface_destroy(s);
  return TRUE;
}

void CWEXPOfficeColorButton::OnChooseAutomatic()
{
  m_Color = static_cast<COLORREF>(-1);
  ApplyState();
  ClosePopup();
  NotifyCommand();
}

// Does not close the drop-down; OnClickBottomRow has done so before it opens the dialog.
void CWEXPOfficeColorButton::OnChooseOther(COLORREF color)
{
  m_Color = color;
  ApplyState();
  NotifyCommand();
}

int CWEXPOfficeColorButton::GetTopRowCount() const
{
  return m_bHasAutomatic && m_bAutomaticOnTop ? 1 : 0;
}

// The automatic row comes before the other one, so row 0 is "other" when automatic is on top or
// off. Text and click handling repeat this test and must change with it.
int CWEXPOfficeColorButton::GetBottomRowCount() const
{
  return (m_bHasAutomatic && !m_bAutomaticOnTop ? 1 : 0) + (m_bHasOther ? 1 : 0);
}

CString CWEXPOfficeColorButton::GetTopRowText(int) const
{
  return m_strAutomatic;
}

CString CWEXPOfficeColorButton::GetBottomRowText(int nRow) const
{
  if (m_bHasAutomatic && !m_bAutomaticOnTop && nRow == 0)
    return m_strAutomatic;
  return m_strOther;
}

void CWEXPOfficeColorButton::OnClickTopRow(int)
{
  OnChooseAutomatic();
}

void CWEXPOfficeColorButton::OnClickBottomRow(int nRow)
{
  if (m_bHasAutomatic && !m_bAutomaticOnTop && nRow == 0) {
    OnChooseAutomatic();
    return;
  }
  COLORREF start = m_Color == static_cast<COLORREF>(-1) ? m_ColorAutomatic : m_Color;
  // Read before ClosePopup, which clears m_pPopup. The popup's parent outlives it and can own the
  // dialog.
  wxWindow* pParent = m_pPopup ? m_pPopup->GetParent() : nullptr;
  ClosePopup();
  wxColourData data;
  data.SetColour(wxColour(GetRValue(start), GetGValue(start), GetBValue(start)));
  wxColourDialog dlg(pParent, &data);
  // Cancelling leaves the colour as it was and sends no command.
  if (dlg.ShowModal() == wxID_OK)
    OnChooseOther(ToColorRef(dlg.GetColourData().GetColour()));
}

// Derived from the current colour, not from the clicked index. A colour that occurs in two groups
// is framed at its first place, and one picked in the dialog that is in no group gives -1.
int CWEXPOfficeColorButton::GetCheckedItem() const
{
  if (m_Color == static_cast<COLORREF>(-1))
    return -1;
  auto it = std::find(m_colors.begin(), m_colors.end(), m_Color);
  return it == m_colors.end() ? -1 : static_cast<int>(it - m_colors.begin());
}

// The untitled group that the layout adds for leftover items has no flag, so the range check makes
// it not contiguous.
BOOL CWEXPOfficeColorButton::IsGroupContiguous(int nGroup) const
{
  return nGroup >= 0 && nGroup < static_cast<int>(m_groupContiguous.size()) && m_groupContiguous[static_cast<size_t>(nGroup)];
}

// ---------------------------------------------------------------------------------------------
// CWEXPVisualManager

CWEXPVisualManager* CWEXPVisualManager::GetInstance()
{
  static CWEXPVisualManager manager;
  return &manager;
}

void CWEXPVisualManager::OnFillHighlightedArea(CDC* pDC, const CRect& rect)
{
  pDC->FillSolidRect(&rect, RGB(255, 231, 162));
  pDC->Draw3dRect(&rect, RGB(255, 189, 105), RGB(255, 189, 105));
}

void CWEXPVisualManager::OnFillCheckedItemBackground(CDC* pDC, const CRect& rect)
{
  pDC->FillSolidRect(&rect, RGB(255, 213, 140));
}

// Two nested one-pixel frames, orange outside and white inside; the interior is left as drawn.
void CWEXPVisualManager::OnDrawCheckedItemFrame(CDC* pDC, const CRect& rect)
{
  pDC->Draw3dRect(&rect, RGB(242, 148, 54), RGB(242, 148, 54));
  CRect inner = rect;
  inner.DeflateRect(1, 1);
  pDC->Draw3dRect(&inner, RGB(255, 255, 255), RGB(255, 255, 255));
}

void CWEXPVisualManager::OnDrawMenuCheck(CDC* pDC, const CRect& rect, BOOL bHighlighted)
{
  // A tick of two strokes, centred.
  COLORREF c = bHighlighted ? RGB(0, 0, 0) : RGB(35, 35, 35);
  CPoint m = rect.CenterPoint();
  // The stroke unit is a sixth of the shorter side, at least 2. A 24 by 24 area gives 4: the short
  // stroke runs from (-8, -2) to (-4, 2) around the centre, the long one from there up to (4, -6).
  int u = std::max(2, std::min(rect.Width(), rect.Height()) / 6);
  // The second pass repeats both strokes one pixel lower, which makes them two pixels thick.
  for (int t = 0; t < 2; ++t) {
    for (int i = 0; i <= u; ++i)
      pDC->FillSolidRect(m.x - 2 * u + i, m.y - u / 2 + i + t, 1, 1, c);
    for (int i = 0; i <= 2 * u; ++i)
      pDC->FillSolidRect(m.x - u + i, m.y + u / 2 - i + t, 1, 1, c);
  }
}

void CWEXPVisualManager::OnFillMenuSideBar(CDC* pDC, const CRect& rect)
{
  pDC->FillSolidRect(&rect, RGB(233, 238, 238));
  // The divider takes the last pixel column inside the rectangle, so the bar does not grow wider.
  pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), RGB(197, 197, 197));
}

// The highlight flag has no effect, as the text is dark on both backgrounds; only the disabled
// state changes the colour.
COLORREF CWEXPVisualManager::GetMenuTextColor(BOOL, BOOL bDisabled) const
{
  return bDisabled ? RGB(141, 141, 141) : RGB(0, 0, 0);
}

COLORREF CWEXPVisualManager::GetPopupBackColor() const
{
  return RGB(250, 250, 250);
}
