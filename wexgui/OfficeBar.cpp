// OfficeBar.cpp: the ribbon bar, its categories and panels, the tab row and the way panels are
// laid out in toolkit controls.

#include "wexgui/OfficeBar.h"

#include "platform/Resources.h"
#include "wexgui/Menu.h"
#include "wexgui/OfficeLayout.h"
#include "wexgui/WexUtils.h"
#include "wexgui/WinApp.h"

#include <wx/aui/framemanager.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/settings.h>
#include <wx/statline.h>

#include <cairo.h>

#include <algorithm>
#include <cstring>

// Keeps a ribbon as a tree of categories, panels and elements, and builds toolkit ribbon controls
// from it. Changes to the tree call SetDirty, which posts one delayed Rebuild; that drops the old
// pages and tab row windows and builds new ones, so controls are short-lived while elements
// persist. Elements hold pointers to their controls, so DetachControls must run whenever those
// controls go away. Clicks travel back from the controls to the elements through OnButtonBarEvent
// or the tab row windows. The application menu takes another way: it is built as a CMenu each time
// it opens.
IMPLEMENT_DYNCREATE(CWEXPOfficePanel, CObject)
IMPLEMENT_DYNCREATE(CWEXPOfficeRecentFilesList, CWEXPOfficeBaseElement)
IMPLEMENT_DYNCREATE(CWEXPOfficeMainPanel, CWEXPOfficePanel)
IMPLEMENT_DYNCREATE(CWEXPOfficeBackstagePanel, CWEXPOfficeMainPanel)
IMPLEMENT_DYNCREATE(CWEXPOfficeCategory, CObject)
IMPLEMENT_DYNAMIC(CWEXPOfficeBar, CControlBar)

// ---------------------------------------------------------------------------------------------
// Conversions

wxBitmap WEXPToWxBitmap(const CBitmap& bitmap)
{
  cairo_surface_t* s = bitmap.GetSurface();
  if (!s)
    return wxNullBitmap;
  // Cairo may hold back drawing; the flush makes sure the pixels read directly below are up to
  // date.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const bool bAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
  const unsigned char* data = cairo_image_surface_get_data(s);
  wxImage image(w, h, false);
  if (bAlpha)
    image.InitAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = bAlpha ? image.GetAlpha() : nullptr;
  for (int y = 0; y < h; ++y) {
    // Rows are found by the stride, which may be larger than four bytes times the width. The
    // pixels are read as 32-bit values, so the surface has to be ARGB32 or RGB24.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t px = row[x];
      unsigned a = bAlpha ? (px >> 24) & 0xFF : 255;
      unsigned r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
      // wxImage wants plain colours, so the alpha is divided out: red 64 at alpha 128 becomes 64 *
      // 255 / 128 = 127. The cap at 255 catches a colour slightly above its alpha (129 at 128
      // would give 256), and alpha 0 is left out to avoid dividing by zero.
      if (bAlpha && a != 0 && a != 255) {  // Cairo keeps colours premultiplied
        r = std::min(255u, r * 255 / a);
        g = std::min(255u, g * 255 / a);
        b = std::min(255u, b * 255 / a);
      }
      size_t i = static_cast<size_t>(y) * w + x;
      rgb[3 * i] = static_cast<unsigned char>(r);
      rgb[3 * i + 1] = static_cast<unsigned char>(g);
      rgb[3 * i + 2] = static_cast<unsigned char>(b);
      if (alpha)
        alpha[i] = static_cast<unsigned char>(a);
    }
  }
  return wxBitmap(image);
}

// A fully transparent square, used where a button has no picture. InitAlpha makes the image
// opaque, so the alpha has to be cleared afterwards.
wxBitmap WEXPBlankBitmap(int nSize)
{
  wxImage image(nSize, nSize, true);
  image.InitAlpha();
  std::memset(image.GetAlpha(), 0, static_cast<size_t>(nSize) * nSize);
  return wxBitmap(image);
}

wxString WEXPToWx(const CString& text)
{
  return wxString::FromUTF8(text.GetString());
}

wxString WEXPButtonLabel(const CString& text)
{
  // "&&" stands for "&"; a single "&" only marks the mnemonic.
  std::string out;
  // Works on bytes, which is fine for UTF-8 because "&" never occurs inside a multi-byte
  // character. "Cu&t && Paste" becomes "Cut & Paste", and a lone "&" at the end is dropped.
  const std::string& s = text.Str();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&')
        out += '&', ++i;
      continue;
    }
    out += s[i];
  }
  return wxString::FromUTF8(out.c_str());
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeLayout

namespace {

/// Ids of toolkit items of ribbons: apart from command ids (which start far higher) and from
/// the toolkit's own ids.
int g_nextItemId = 1;

} // namespace

// The sizer collects the panel's content from left to right but belongs to no window until Finish
// hands it to the panel.
CWEXPOfficeLayout::CWEXPOfficeLayout(CWEXPOfficeBar* pBar, wxRibbonPanel* pPanel)
    : m_pBar(pBar), m_pPanel(pPanel), m_pSizer(new wxBoxSizer(wxHORIZONTAL))
{
}

CWEXPOfficeLayout::~CWEXPOfficeLayout()
{
  // Makes sure the panel takes over the sizer even when nobody called Finish; a second call does
  // nothing.
  Finish();
}

// Hands out 1 to 4000 and then starts again at 1.
int CWEXPOfficeLayout::NewItemId()
{
  if (g_nextItemId > 4000)
    g_nextItemId = 1;  // rebuilt ribbons reuse them; they only need to differ within a row
  return g_nextItemId++;
}

// Puts a button into the current button row, opening one when the last thing added was something
// else. Buttons added one after another therefore share one toolkit button bar, and any open stack
// of small rows is closed.
void CWEXPOfficeLayout::AddButton(CWEXPOfficeButton* pButton)
{
  m_pStack = nullptr;
  m_nStackRows = 0;
  if (!m_pButtonRow) {
    m_pButtonRow = new wxRibbonButtonBar(m_pPanel, wxID_ANY);
    m_pSizer->Add(m_pButtonRow, 0, wxEXPAND);
    wxRibbonButtonBar* pRow = m_pButtonRow;
    CWEXPOfficeBar* pBar = m_pBar;
    // The handlers capture the row and the bar but not this layout object, which is a local of
    // CWEXPOfficePanel::Build and is gone by the time a click arrives.
    auto handler = [pRow, pBar](wxRibbonButtonBarEvent& e, BOOL bDropDown) {
      auto* pElem = static_cast<CWEXPOfficeBaseElement*>(pRow->GetItemClientData(e.GetButton()));
      pBar->OnButtonBarEvent(pElem, bDropDown);
    };
    pRow->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [handler](wxRibbonButtonBarEvent& e) { handler(e, FALSE); });
    pRow->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, [handler](wxRibbonButtonBarEvent& e) { handler(e, TRUE); });
  }

  CBitmap large, small;
  BOOL bLarge = pButton->IsLarge() && pButton->GetPicture(TRUE, large);
  BOOL bSmall = pButton->GetPicture(FALSE, small);
  const int nLarge = wexUtils.ScaleByDPI(32), nSmall = wexUtils.ScaleByDPI(16);
  // The large picture falls back to the small one, scaled up below, and then to a blank one.
  // bLarge is true just when the button is large and also has a large picture.
  wxBitmap bmpLarge = bLarge ? WEXPToWxBitmap(large) : (bSmall ? WEXPToWxBitmap(small) : WEXPBlankBitmap(nLarge));
  wxBitmap bmpSmall = bSmall ? WEXPToWxBitmap(small) : WEXPBlankBitmap(nSmall);
  // All pictures are brought to the same two sizes, 32 and 16 scaled by the DPI, so that buttons
  // of one row match whatever size their images have.
  if (bmpLarge.GetWidth() != nLarge || bmpLarge.GetHeight() != nLarge)
    bmpLarge = wxBitmap(bmpLarge.ConvertToImage().Scale(nLarge, nLarge, wxIMAGE_QUALITY_HIGH));
  if (bmpSmall.GetWidth() != nSmall || bmpSmall.GetHeight() != nSmall)
    bmpSmall = wxBitmap(bmpSmall.ConvertToImage().Scale(nSmall, nSmall, wxIMAGE_QUALITY_HIGH));

  // A palette button opens its palette from the whole face. A button with a menu is split in two
  // when its click is a command of its own; otherwise the whole face opens the menu.
  wxRibbonButtonKind kind = wxRIBBON_BUTTON_NORMAL;
  if (pButton->IsKindOf(RUNTIME_CLASS(CWEXPOfficePaletteButton)))
    kind = wxRIBBON_BUTTON_DROPDOWN;
  else if (pButton->HasMenu())
    kind = pButton->IsClickCommand() ? wxRIBBON_BUTTON_HYBRID : wxRIBBON_BUTTON_DROPDOWN;

  const CString& tip = pButton->GetToolTipText().IsEmpty() ? pButton->GetText() : pButton->GetToolTipText();
  int nId = NewItemId();
  wxRibbonButtonBarButtonBase* pItem = m_pButtonRow->AddButton(nId, WEXPButtonLabel(pButton->GetText()), bmpLarge,
                                                               bmpSmall, wxNullBitmap, wxNullBitmap, kind,
                                                               WEXPButtonLabel(tip));
  // The event handlers above get the element back from this client data, so the element must live
  // as long as the row can send events.
  m_pButtonRow->SetItemClientData(pItem, pButton);
  // A large button stays large: panels sized by their sizer get the rows' smallest layout.
  // Small ones keep the medium size, which shows their picture even without a label.
  if (!bLarge || pButton->GetText().IsEmpty())
    m_pButtonRow->SetButtonMaxSizeClass(nId, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);
  else
    m_pButtonRow->SetButtonMinSizeClass(nId, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
  // Tells the element where it is shown, so that it can reach its toolkit button until
  // DetachControls is called.
  pButton->AttachButtonBar(m_pButtonRow, pItem, nId);
}

// Stacks small rows in columns of three: five rows in sequence give a column of three and a column
// of two. The button row is closed, so a button that follows starts a new one to the right.
void CWEXPOfficeLayout::AddStackedRow(wxWindow* pWindow)
{
  m_pButtonRow = nullptr;
  if (!m_pStack || m_nStackRows >= 3) {
    m_pStack = new wxBoxSizer(wxVERTICAL);
    m_pSizer->Add(m_pStack, 0, wxEXPAND | wxLEFT | wxRIGHT, 2);
    m_nStackRows = 0;
  }
  m_pStack->Add(pWindow, 0, wxBOTTOM, 2);
  ++m_nStackRows;
}

// The same stacking for a row made of several windows; both overloads count into the same column,
// so they can be mixed.
void CWEXPOfficeLayout::AddStackedRow(wxSizer* pSizer)
{
  m_pButtonRow = nullptr;
  if (!m_pStack || m_nStackRows >= 3) {
    m_pStack = new wxBoxSizer(wxVERTICAL);
    m_pSizer->Add(m_pStack, 0, wxEXPAND | wxLEFT | wxRIGHT, 2);
    m_nStackRows = 0;
  }
  m_pStack->Add(pSizer, 0, wxBOTTOM, 2);
  ++m_nStackRows;
}

// Makes one row of small tools from buttons and separators; other elements are skipped. The result
// is not placed in the layout, which is left to the caller.
wxRibbonToolBar* CWEXPOfficeLayout::MakeToolRow(wxWindow* pParent, const std::vector<CWEXPOfficeBaseElement*>& elements)
{
  auto* pTools = new wxRibbonToolBar(pParent, wxID_ANY);
  // Tool events carry just the tool's id, so this map leads back to the element. Both handlers
  // share it, which keeps it alive as long as they are bound.
  auto map = std::make_shared<std::map<int, CWEXPOfficeBaseElement*>>();
  const int nSmall = wexUtils.ScaleByDPI(16);
  for (CWEXPOfficeBaseElement* p : elements) {
    if (p->IsSeparator()) {
      pTools->AddSeparator();
      continue;
    }
    auto* pButton = DYNAMIC_DOWNCAST(CWEXPOfficeButton, p);
    if (!pButton)
      continue;
    CBitmap pic;
    wxBitmap bmp = pButton->GetPicture(FALSE, pic) ? WEXPToWxBitmap(pic) : WEXPBlankBitmap(nSmall);
    wxRibbonButtonKind kind = wxRIBBON_BUTTON_NORMAL;
    if (pButton->IsKindOf(RUNTIME_CLASS(CWEXPOfficePaletteButton)))
      kind = wxRIBBON_BUTTON_DROPDOWN;
    else if (pButton->HasMenu())
      kind = pButton->IsClickCommand() ? wxRIBBON_BUTTON_HYBRID : wxRIBBON_BUTTON_DROPDOWN;
    int nId = NewItemId();
    const CString& tip = pButton->GetToolTipText().IsEmpty() ? pButton->GetText() : pButton->GetToolTipText();
    pTools->AddTool(nId, bmp, WEXPButtonLabel(tip), kind);
    pButton->AttachToolBar(pTools, nId);
    (*map)[nId] = pButton;
  }
  pTools->SetRows(1);
  CWEXPOfficeBar* pBar = m_pBar;
  pTools->Bind(wxEVT_RIBBONTOOLBAR_CLICKED, [pBar, map](wxRibbonToolBarEvent& e) {
    auto it = map->find(e.GetId());
    // An unknown id passes null on, which OnButtonBarEvent ignores.
    pBar->OnButtonBarEvent(it == map->end() ? nullptr : it->second, FALSE);
  });
  pTools->Bind(wxEVT_RIBBONTOOLBAR_DROPDOWN_CLICKED, [pBar, map](wxRibbonToolBarEvent& e) {
    auto it = map->find(e.GetId());
    pBar->OnButtonBarEvent(it == map->end() ? nullptr : it->second, TRUE);
  });
  return pTools;
}

// Closes the current button row and column, so that whatever comes next starts a new one.
void CWEXPOfficeLayout::EndRun()
{
  m_pButtonRow = nullptr;
  m_pStack = nullptr;
  m_nStackRows = 0;
}

void CWEXPOfficeLayout::AddSeparator()
{
  // The run ends even when no line is drawn. A separator with nothing before it is dropped, so a
  // panel does not begin with a line.
  EndRun();
  if (m_pSizer->GetItemCount() == 0)
    return;
  m_pSizer->Add(new wxStaticLine(m_pPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                wxEXPAND | wxLEFT | wxRIGHT, 3);
}

void CWEXPOfficeLayout::Finish()
{
  // The panel owns the sizer after SetSizer, so it must be handed over just once, although both
  // Build and the destructor come here.
  if (m_bFinished)
    return;
  m_bFinished = true;
  m_pPanel->SetSizer(m_pSizer);
}

// ---------------------------------------------------------------------------------------------
// The tab row: the application button, the quick-access buttons and the elements beside the tabs

namespace {

// One self-painted button in the row of the tabs. Picture, label and tool tip are fixed in the
// constructor, so a changed element shows up here only after a rebuild makes a new window.
class CWEXPTabRowButton : public wxWindow
{
public:
  /// bIconOnly: a picture, when there is one, stands alone (the quick-access buttons).
  CWEXPTabRowButton(wxWindow* pParent, CWEXPOfficeButton* pElement, bool bMain, int nWidth, bool bIconOnly = false)
      : wxWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_pElement(pElement),
        m_bMain(bMain), m_nWidth(nWidth)
  {
    // Tells the toolkit that OnPaint covers the whole area, so the background is not erased first
    // and the button does not flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    CBitmap pic;
    // The element's own picture comes first, then the image registered for its command.
    if (pElement->GetPicture(FALSE, pic) || CWEXPBar::GetCommandImage(pElement->GetID(), pic))
      m_bitmap = WEXPToWxBitmap(pic);
    CString label = pElement->GetText();
    if (auto* pMain = DYNAMIC_DOWNCAST(CWEXPOfficeMainButton, pElement); pMain && !pMain->GetScenicText().IsEmpty())
      label = pMain->GetScenicText();
    if (!m_bitmap.IsOk() && label.IsEmpty()) {
      // Nothing to show: the command's short text from the string table, else its number.
      const char* psz = FindResourceString(pElement->GetID());
      CString s(psz ? psz : "");
      // The string table text has the form "prompt\ntip": "Open a file\nOpen" gives "Open", and a
      // text without a line break is used whole.
      int nl = s.Find('\n');
      label = nl >= 0 ? s.Mid(nl + 1) : s;
      if (label.IsEmpty())
        label.Format("%u", pElement->GetID());
    }
    // The tool tip must be set before the label is emptied below, because it may be the label
    // itself; an icon-only button then still tells its name.
    const CString& tip = pElement->GetToolTipText().IsEmpty() ? label : pElement->GetToolTipText();
    if (!tip.IsEmpty())
      SetToolTip(WEXPButtonLabel(tip));
    if (bIconOnly && m_bitmap.IsOk())
      label.Empty();
    m_label = WEXPButtonLabel(label);
    if (bMain)
      m_bitmap = m_bitmap.IsOk() && !label.IsEmpty() ? wxNullBitmap : m_bitmap;  // the text reads better
    Bind(wxEVT_PAINT, &CWEXPTabRowButton::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent&) { m_bHover = true; Refresh(); });
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { m_bHover = false; Refresh(); });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
      // The element acts when the mouse button is released, and a disabled window is checked again
      // here.
      if (m_pElement && IsEnabled())
        m_pElement->OnClick();
    });
  }

  // A fixed width wins. Otherwise the parts are added up: a 16 pixel picture alone takes 6 + 16 +
  // 2 = 24, a 40 pixel label adds 44, and the menu arrow 8 more, 76 in all. Both BuildTabRow and
  // LayoutTabRow rely on this figure.
  int GetWantedWidth()
  {
    if (m_nWidth > 0)
      return m_nWidth;
    wxClientDC dc(this);
    int w = 6;
    if (m_bitmap.IsOk())
      w += m_bitmap.GetWidth() + 2;
    if (!m_label.IsEmpty())
      w += dc.GetTextExtent(m_label).x + 4;
    if (m_pElement && m_pElement->HasMenu() && !m_pElement->IsClickCommand())
      w += 8;
    return w;
  }

private:
  void OnPaint(wxPaintEvent&)
  {
    wxPaintDC dc(this);
    wxSize size = GetClientSize();
    wxColour back = m_bMain ? wxColour(43, 87, 154) : GetParent()->GetBackgroundColour();
    if (m_bHover && IsEnabled())
      back = m_bMain ? wxColour(62, 109, 181) : wxColour(255, 231, 162);
    dc.SetBrush(wxBrush(back));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, size.x, size.y);
    int x = 3;
    if (m_bitmap.IsOk()) {
      wxBitmap bmp = IsEnabled() ? m_bitmap : m_bitmap.ConvertToDisabled();
      // A picture without a label is centred; with a label it stays at the left and the text
      // follows it.
      dc.DrawBitmap(bmp, m_label.IsEmpty() ? (size.x - bmp.GetWidth()) / 2 : x, (size.y - bmp.GetHeight()) / 2, true);
      x += bmp.GetWidth() + 2;
    }
    if (!m_label.IsEmpty()) {
      dc.SetFont(GetParent()->GetFont());
      dc.SetTextForeground(m_bMain ? *wxWHITE : (IsEnabled() ? *wxBLACK : wxColour(141, 141, 141)));
      wxSize t = dc.GetTextExtent(m_label);
      int tx = m_bitmap.IsOk() ? x : (size.x - t.x) / 2;
      dc.DrawText(m_label, tx, (size.y - t.y) / 2);
      x = tx + t.x + 2;
    }
    if (m_pElement && m_pElement->HasMenu() && !m_pElement->IsClickCommand()) {
      dc.SetBrush(wxBrush(m_bMain ? *wxWHITE : *wxBLACK));
      // The arrow has the same condition as the 8 extra pixels in GetWantedWidth; keep the two in
      // step. In a 40 by 24 button its corners are (31, 11), (37, 11) and (34, 14).
      wxPoint tri[3] = {wxPoint(size.x - 9, size.y / 2 - 1), wxPoint(size.x - 3, size.y / 2 - 1),
                        wxPoint(size.x - 6, size.y / 2 + 2)};
      dc.DrawPolygon(3, tri);
    }
  }

  CWEXPOfficeButton* m_pElement;
  bool m_bMain;
  // Zero or less means that the width is measured from the content.
  int m_nWidth;
  wxBitmap m_bitmap;
  wxString m_label;
  bool m_bHover = false;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// CWEXPOfficePanel

CWEXPOfficePanel::CWEXPOfficePanel() = default;

// The panel owns its elements, but the icon just when Init was told so.
CWEXPOfficePanel::~CWEXPOfficePanel()
{
  for (CWEXPOfficeBaseElement* p : m_elements)
    delete p;
  if (m_bAutoDestroyIcon)
    WEXPDestroyIcon(m_hIcon);
}

void CWEXPOfficePanel::Init(CWEXPOfficeCategory* pCategory, LPCTSTR lpszName, HICON hIcon, BOOL bAutoDestroyIcon)
{
  m_pParent = pCategory;
  CString name(lpszName ? lpszName : "");
  // The name may carry its key tip after a line break: "Clipboard\nC" gives the name "Clipboard"
  // and the keys "C".
  int nl = name.Find('\n');
  m_strName = nl >= 0 ? name.Left(nl) : name;
  m_strKeys = nl >= 0 ? name.Mid(nl + 1) : CString();
  m_hIcon = hIcon;
  m_bAutoDestroyIcon = bAutoDestroyIcon;
}

CWEXPOfficeBar* CWEXPOfficePanel::GetParentRibbonBar() const
{
  return m_pParent ? m_pParent->GetParentRibbonBar() : nullptr;
}

// Links an element to this panel, its category and its bar, then asks for a rebuild. Init has to
// come first, since the category and the bar are taken from m_pParent.
void CWEXPOfficePanel::Adopt(CWEXPOfficeBaseElement* pElem)
{
  pElem->SetParents(GetParentRibbonBar(), m_pParent, this, nullptr);
  if (CWEXPOfficeBar* pBar = GetParentRibbonBar())
    pBar->SetDirty();
}

// Takes ownership of the element; null is ignored.
void CWEXPOfficePanel::Add(CWEXPOfficeBaseElement* pElem)
{
  if (!pElem)
    return;
  Adopt(pElem);
  m_elements.push_back(pElem);
}

void CWEXPOfficePanel::Insert(CWEXPOfficeBaseElement* pElem, int nIndex)
{
  if (!pElem)
    return;
  Adopt(pElem);
  // An index outside the list, the count itself included, appends.
  if (nIndex < 0 || nIndex >= GetCount())
    m_elements.push_back(pElem);
  else
    m_elements.insert(m_elements.begin() + nIndex, pElem);
}

void CWEXPOfficePanel::AddSeparator()
{
  Add(new CWEXPOfficeSeparator(FALSE));
}

CWEXPOfficeButtonsGroup* CWEXPOfficePanel::AddToolBar(UINT uiToolbarResID, UINT, UINT, UINT)
{
  CWEXPToolBarResource toolbar;
  if (!toolbar.Load(uiToolbarResID))
    return nullptr;
  auto* pGroup = new CWEXPOfficeButtonsGroup;
  CWEXPBarImages images;
  images.SetImageSize(toolbar.sizeImage);
  if (images.Load(uiToolbarResID)) {
    images.Scale(wexUtils.GetDPIScale());
    pGroup->SetImages(&images);
  }
  // Counts the buttons alone, because separators (id 0) have no image in the strip: items 101, 0,
  // 102 use images 0 and 1.
  int iImage = 0;
  for (UINT id : toolbar.items) {
    if (id == 0) {
      pGroup->AddButton(new CWEXPOfficeSeparator(FALSE));
      continue;
    }
    auto* pButton = new CWEXPOfficeButton(id, "", iImage++, -1);
    // The tool tip is the command's short text ("prompt\ntip" in the string table).
    if (const char* psz = FindResourceString(id)) {
      CString s(psz);
      int nl = s.Find('\n');
      pButton->SetToolTipText(nl >= 0 ? s.Mid(nl + 1) : s);
    }
    pGroup->AddButton(pButton);
  }
  Add(pGroup);
  return pGroup;
}

// The launch button is kept apart from m_elements, so the searches and lists below have to treat
// it on its own. A second call replaces the first button.
void CWEXPOfficePanel::EnableLaunchButton(UINT uiCmdID, int nIconIndex, LPCTSTR lpszKeys)
{
  m_pLaunchButton = std::make_unique<CWEXPOfficeButton>(uiCmdID, "", nIconIndex, -1);
  m_pLaunchButton->SetKeys(lpszKeys);
  m_pLaunchButton->SetParents(GetParentRibbonBar(), m_pParent, this, nullptr);
  if (CWEXPOfficeBar* pBar = GetParentRibbonBar())
    pBar->SetDirty();
}

CWEXPOfficeBaseElement* CWEXPOfficePanel::GetElement(int i) const
{
  return i >= 0 && i < GetCount() ? m_elements[static_cast<size_t>(i)] : nullptr;
}

// The visibility test covers the panel's direct elements; what lies inside them and the launch
// button are not tested.
CWEXPOfficeBaseElement* CWEXPOfficePanel::FindByID(UINT uiCmdID, BOOL bVisibleOnly) const
{
  for (CWEXPOfficeBaseElement* p : m_elements) {
    if (bVisibleOnly && !p->IsVisible())
      continue;
    if (CWEXPOfficeBaseElement* pFound = p->FindByID(uiCmdID))
      return pFound;
  }
  if (m_pLaunchButton && m_pLaunchButton->GetID() == uiCmdID)
    return m_pLaunchButton.get();
  return nullptr;
}

void CWEXPOfficePanel::GetElementsByID(UINT uiCmdID, CWEXPOfficeElementArray& arElements) const
{
  for (CWEXPOfficeBaseElement* p : m_elements)
    p->GetElementsByID(uiCmdID, arElements);
  if (m_pLaunchButton)
    m_pLaunchButton->GetElementsByID(uiCmdID, arElements);
}

void CWEXPOfficePanel::GetAllElements(std::vector<CWEXPOfficeBaseElement*>& arElements) const
{
  // Walks the elements depth first with a stack of its own. Pushing in reverse keeps the display
  // order: A with the parts A1 and A2, followed by B, comes out as A, A1, A2, B, and the launch
  // button is last.
  std::vector<CWEXPOfficeBaseElement*> todo(m_elements.rbegin(), m_elements.rend());
  while (!todo.empty()) {
    CWEXPOfficeBaseElement* p = todo.back();
    todo.pop_back();
    arElements.push_back(p);
    std::vector<CWEXPOfficeBaseElement*> subs;
    p->GetSubElements(subs);
    todo.insert(todo.end(), subs.rbegin(), subs.rend());
  }
  if (m_pLaunchButton)
    arElements.push_back(m_pLaunchButton.get());
}

void CWEXPOfficePanel::Build(wxRibbonPage* pPage)
{
  // The small corner button appears only with this style bit, which is why setting a launch button
  // needs a rebuild.
  long style = wxRIBBON_PANEL_DEFAULT_STYLE | (m_pLaunchButton ? wxRIBBON_PANEL_EXT_BUTTON : 0);
  wxBitmap icon;
  if (const CBitmap* pIcon = WEXPIconBitmap(m_hIcon))
    icon = WEXPToWxBitmap(*pIcon);
  m_pWxPanel = new wxRibbonPanel(pPage, wxID_ANY, WEXPButtonLabel(m_strName), icon, wxDefaultPosition, wxDefaultSize,
                                 style);
  if (m_pLaunchButton) {
    CWEXPOfficeButton* pLaunch = m_pLaunchButton.get();
    m_pWxPanel->Bind(wxEVT_RIBBONPANEL_EXTBUTTON_ACTIVATED, [pLaunch](wxRibbonPanelEvent&) {
      // The disabled state is looked up at the moment of the click, so later updates count without
      // touching the toolkit panel.
      if (!pLaunch->IsDisabled())
        pLaunch->OnClick();
    });
  }
  CWEXPOfficeLayout layout(GetParentRibbonBar(), m_pWxPanel);
  for (CWEXPOfficeBaseElement* p : m_elements) {
    if (p->IsVisible())
      p->AddToLayout(layout);
  }
  layout.Finish();
}

// Offers the same visible elements as menu items; the application menu is made this way and needs
// no ribbon controls.
void CWEXPOfficePanel::BuildMenu(CMenu& menu)
{
  for (CWEXPOfficeBaseElement* p : m_elements) {
    if (p->IsVisible())
      p->AddToMenu(menu);
  }
}

// Reaches hidden and nested elements and the launch button too, since any of them may still point
// to a control that is going away.
void CWEXPOfficePanel::DetachControls()
{
  std::vector<CWEXPOfficeBaseElement*> all;
  GetAllElements(all);
  for (CWEXPOfficeBaseElement* p : all)
    p->DetachControls();
  m_pWxPanel = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Recent files, main and backstage panels

CWEXPOfficeRecentFilesList::CWEXPOfficeRecentFilesList(LPCTSTR lpszLabel, int nWidth, BOOL bShowPins)
    : m_nWidth(nWidth), m_bShowPins(bShowPins)
{
  SetText(lpszLabel);
}

void CWEXPOfficeRecentFilesList::AddToMenu(CMenu& menu)
{
  CWinApp* pApp = AfxGetApp();
  CRecentFileList* pList = pApp ? pApp->m_pRecentFileList : nullptr;
  // With no application, no list or no files, not even the heading is added.
  if (!pList || pList->GetCount() == 0)
    return;
  // The heading is a grayed item with id 0, so it cannot be chosen.
  if (!m_strText.IsEmpty())
    menu.AppendMenu(MF_STRING | MF_GRAYED, 0, m_strText);
  for (int i = 0; i < pList->GetSize(); ++i) {
    CString name;
    if (!pList->GetDisplayName(name, i))
      continue;
    // A path's own "&" is no mnemonic.
    name.Replace("&", "&&");
    CString item;
    // The number and the command both come from slot i, so they stay matched when an empty slot is
    // skipped. Slot 0 with the name R&D.txt becomes "&1 R&&D.txt".
    item.Format("&%d %s", i + 1, name.GetString());
    menu.AppendMenu(MF_STRING, pList->GetCommandID(i), item);
  }
}

CWEXPOfficeMainPanel::CWEXPOfficeMainPanel() = default;

CWEXPOfficeMainPanel::~CWEXPOfficeMainPanel()
{
  // Just the bottom buttons are deleted here. The recent files list sits among the normal
  // elements, and the base class deletes those.
  for (CWEXPOfficeMainPanelButton* p : m_bottom)
    delete p;
}

void CWEXPOfficeMainPanel::AddRecentFilesList(LPCTSTR lpszLabel, int nWidth, BOOL bShowPins)
{
  m_pRecentFiles = new CWEXPOfficeRecentFilesList(lpszLabel, nWidth, bShowPins);
  Add(m_pRecentFiles);
}

void CWEXPOfficeMainPanel::AddToBottom(CWEXPOfficeMainPanelButton* pElem)
{
  if (!pElem)
    return;
  // Bottom buttons are adopted like others but kept in their own list, so the base class's
  // searches do not see them; the bar looks them up separately.
  Adopt(pElem);
  m_bottom.push_back(pElem);
}

CWEXPOfficeMainPanelButton* CWEXPOfficeMainPanel::GetBottomElement(int i) const
{
  return i >= 0 && i < GetBottomCount() ? m_bottom[static_cast<size_t>(i)] : nullptr;
}

void CWEXPOfficeMainPanel::BuildMenu(CMenu& menu)
{
  CWEXPOfficePanel::BuildMenu(menu);
  if (m_bottom.empty())
    return;
  // The separator is a temporary: it serves only to write its item into the menu, and it is needed
  // just when bottom buttons follow.
  CWEXPOfficeSeparator().AddToMenu(menu);
  for (CWEXPOfficeMainPanelButton* p : m_bottom)
    p->AddToMenu(menu);
}

void CWEXPOfficeBackstagePanel::AddRecentView(UINT, LPCTSTR lpszText, int, int, int)
{
  // Of all the arguments only the text has an effect; the view is a recent files list.
  Add(new CWEXPOfficeRecentFilesList(lpszText, 300, FALSE));
}

void CWEXPOfficeBackstagePanel::AddPrintPreview(UINT nID, LPCTSTR lpszText, int nSmallImage, int nLargeImage, int)
{
  auto* pButton = new CWEXPOfficeButton(nID, lpszText, nSmallImage, nLargeImage);
  pButton->SetBackstageViewMode();
  Add(pButton);
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeCategory

CWEXPOfficeCategory::CWEXPOfficeCategory() = default;

CWEXPOfficeCategory::~CWEXPOfficeCategory()
{
  for (CWEXPOfficePanel* p : m_panels)
    delete p;
}

void CWEXPOfficeCategory::Init(CWEXPOfficeBar* pBar, LPCTSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                               CSize sizeSmallImage, CSize sizeLargeImage)
{
  m_pBar = pBar;
  CString name(lpszName ? lpszName : "");
  // Splits name and key tip at the line break, as CWEXPOfficePanel::Init does.
  int nl = name.Find('\n');
  m_strName = nl >= 0 ? name.Left(nl) : name;
  m_strKeys = nl >= 0 ? name.Mid(nl + 1) : CString();
  const double dScale = wexUtils.GetDPIScale();
  // The image size is set before loading, and the images are scaled to the screen afterwards. A
  // resource id of 0 leaves that list without images.
  m_smallImages.SetImageSize(sizeSmallImage);
  if (uiSmallImagesResID && m_smallImages.Load(uiSmallImagesResID))
    m_smallImages.Scale(dScale);
  m_largeImages.SetImageSize(sizeLargeImage);
  if (uiLargeImagesResID && m_largeImages.Load(uiLargeImagesResID))
    m_largeImages.Scale(dScale);
}

CWEXPOfficePanel* CWEXPOfficeCategory::AddPanel(LPCTSTR lpszPanelName, HICON hIcon, CRuntimeClass* pRTI,
                                                BOOL bAutoDestroyIcon, int nInsertAt)
{
  CWEXPOfficePanel* pPanel = nullptr;
  if (pRTI) {
    CObject* pObject = pRTI->CreateObject();
    pPanel = DYNAMIC_DOWNCAST(CWEXPOfficePanel, pObject);
    // An object of a class that is no panel is thrown away, and a plain panel takes its place, so
    // the caller gets a panel either way.
    if (!pPanel)
      delete pObject;
  }
  if (!pPanel)
    pPanel = new CWEXPOfficePanel;
  // Gives the panel its category before the caller can add elements, since these take their
  // parents from it.
  pPanel->Init(this, lpszPanelName, hIcon, bAutoDestroyIcon);
  if (nInsertAt < 0 || nInsertAt >= GetPanelCount())
    m_panels.push_back(pPanel);
  else
    m_panels.insert(m_panels.begin() + nInsertAt, pPanel);
  if (m_pBar)
    m_pBar->SetDirty();
  return pPanel;
}

CWEXPOfficePanel* CWEXPOfficeCategory::GetPanel(int nIndex) const
{
  return nIndex >= 0 && nIndex < GetPanelCount() ? m_panels[static_cast<size_t>(nIndex)] : nullptr;
}

CWEXPOfficeBaseElement* CWEXPOfficeCategory::FindByID(UINT uiCmdID, BOOL bVisibleOnly) const
{
  for (CWEXPOfficePanel* p : m_panels) {
    if (CWEXPOfficeBaseElement* pFound = p->FindByID(uiCmdID, bVisibleOnly))
      return pFound;
  }
  return nullptr;
}

void CWEXPOfficeCategory::GetElementsByID(UINT uiCmdID, CWEXPOfficeElementArray& arElements) const
{
  for (CWEXPOfficePanel* p : m_panels)
    p->GetElementsByID(uiCmdID, arElements);
}

void CWEXPOfficeCategory::GetAllElements(std::vector<CWEXPOfficeBaseElement*>& arElements) const
{
  for (CWEXPOfficePanel* p : m_panels)
    p->GetAllElements(arElements);
}

void CWEXPOfficeCategory::Build(wxRibbonBar* pBar)
{
  // The page registers itself with the bar it is given as its parent.
  m_pWxPage = new wxRibbonPage(pBar, wxID_ANY, WEXPButtonLabel(m_strName));
  for (CWEXPOfficePanel* p : m_panels)
    p->Build(m_pWxPage);
}

void CWEXPOfficeCategory::DetachControls()
{
  for (CWEXPOfficePanel* p : m_panels)
    p->DetachControls();
  m_pWxPage = nullptr;
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeBar

BEGIN_MESSAGE_MAP(CWEXPOfficeBar, CControlBar)
  ON_MESSAGE(WM_GETFONT, OnGetFont)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CWEXPOfficeBar::CWEXPOfficeBar(BOOL bReplaceFrameCaption) : m_bReplaceFrameCaption(bReplaceFrameCaption) {}

CWEXPOfficeBar::~CWEXPOfficeBar()
{
  // The application button is the caller's and may be gone already (a frame member declared
  // after the bar).
  m_pMainButton = nullptr;
  // The controls go first: they point to the elements.
  if (GetSafeHwnd())
    DestroyWindow();
  // Must run while the elements still exist, because it visits them; the deletes below follow it.
  DetachAll();
  for (CWEXPOfficeButton* p : m_qatButtons)
    delete p;
  for (CWEXPOfficeBaseElement* p : m_tabElements)
    delete p;
  for (CWEXPOfficeCategory* p : m_categories)
    delete p;
}

BOOL CWEXPOfficeBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
  // Only a frame can hold the bar, as it serves as dock site and command target.
  auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
  if (!pFrame)
    return FALSE;
  m_pDockSite = pFrame;
  SetBarStyle(dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY));
  if (!CWnd::Create(nullptr, "", dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID))
    return FALSE;
  if (auto* pMDI = DYNAMIC_DOWNCAST(CWEXPMDIFrameWnd, pParentWnd))
    pMDI->AddFixedBar(this, CBRS_ALIGN_TOP);
  pFrame->AddControlBar(this);
  m_pDockSite = pFrame;  // the frame gets the commands and updates the bar
  // The toolkit bar exists now, so this posts the first build; categories added before the event
  // loop runs again are part of it.
  SetDirty();
  return TRUE;
}

wxWindow* CWEXPOfficeBar::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  m_pWxBar = new wxRibbonBar(pParent, wxID_ANY, wxPoint(cs.x, cs.y), wxDefaultSize,
                             wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                 wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS | wxRIBBON_BAR_ALWAYS_SHOW_TABS);
  m_pWxBar->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    // Skip lets the ribbon do its own layout as well. The tab row is placed again because its
    // right-hand buttons depend on the width.
    e.Skip();
    LayoutTabRow();
  });
  return m_pWxBar;
}

void CWEXPOfficeBar::SetMainButton(CWEXPOfficeMainButton* pButton, CSize sizeButton)
{
  // The bar does not own this button. It may be set before or after AddMainCategory, which links
  // it to the category again.
  m_pMainButton = pButton;
  m_sizeMainButton = sizeButton;
  if (pButton)
    pButton->SetParents(this, m_pMainCategory.get(), nullptr, nullptr);
  SetDirty();
}

CWEXPOfficeMainPanel* CWEXPOfficeBar::AddMainCategory(LPCTSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                                                      CSize sizeSmallImage, CSize sizeLargeImage, CRuntimeClass* pRTI)
{
  CWEXPOfficeCategory* pCategory = nullptr;
  if (pRTI)
    pCategory = DYNAMIC_DOWNCAST(CWEXPOfficeCategory, pRTI->CreateObject());
  // Replaces an earlier main category and deletes it, so panel pointers returned by previous calls
  // are no longer valid.
  m_pMainCategory.reset(pCategory ? pCategory : new CWEXPOfficeCategory);
  m_pMainCategory->Init(this, lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmallImage, sizeLargeImage);
  if (m_pMainButton)
    m_pMainButton->SetParents(this, m_pMainCategory.get(), nullptr, nullptr);
  // This first panel is the one BuildMainMenu shows, and callers fill it through the returned
  // pointer.
  return static_cast<CWEXPOfficeMainPanel*>(
      m_pMainCategory->AddPanel(lpszName, nullptr, RUNTIME_CLASS(CWEXPOfficeMainPanel)));
}

CWEXPOfficeBackstagePanel* CWEXPOfficeBar::AddBackstageCategory(LPCTSTR lpszName, UINT uiSmallImagesResID,
                                                                CSize sizeSmallImage, CRuntimeClass* pRTI)
{
  CWEXPOfficeCategory* pCategory = nullptr;
  if (pRTI)
    pCategory = DYNAMIC_DOWNCAST(CWEXPOfficeCategory, pRTI->CreateObject());
  m_pBackstageCategory.reset(pCategory ? pCategory : new CWEXPOfficeCategory);
  // Passes 0 for the large images, so this category has small ones alone.
  m_pBackstageCategory->Init(this, lpszName, uiSmallImagesResID, 0, sizeSmallImage, CSize(32, 32));
  return static_cast<CWEXPOfficeBackstagePanel*>(
      m_pBackstageCategory->AddPanel(lpszName, nullptr, RUNTIME_CLASS(CWEXPOfficeBackstagePanel)));
}

void CWEXPOfficeBar::ShowMainMenu()
{
  CMenu menu;
  menu.CreatePopupMenu();
  BuildMainMenu(menu);
  CWnd* pTarget = GetCommandTarget();
  if (menu.GetMenuItemCount() == 0 || !pTarget)
    return;
  // The menu opens under the application button, or at the mouse when that button has no window.
  wxPoint pt = wxGetMousePosition();
  if (m_pMainButton && m_pMainButton->GetWxWindow()) {
    wxWindow* pWnd = m_pMainButton->GetWxWindow();
    pt = pWnd->ClientToScreen(wxPoint(0, pWnd->GetSize().y));
  }
  // The choice goes to the target as WM_COMMAND; when the target is a frame, its update handlers
  // set the item states first.
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt.x, pt.y, pTarget);
}

void CWEXPOfficeBar::BuildMainMenu(CMenu& menu)
{
  // Backstage mode counts only when a backstage category exists; otherwise the main one is used.
  // Just the first panel goes into the menu.
  CWEXPOfficeCategory* pCategory =
      m_bBackstageMode && m_pBackstageCategory ? m_pBackstageCategory.get() : m_pMainCategory.get();
  if (pCategory && pCategory->GetPanelCount() > 0)
    pCategory->GetPanel(0)->BuildMenu(menu);
}

CWEXPOfficeCategory* CWEXPOfficeBar::AddCategory(LPCTSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                                                 CSize sizeSmallImage, CSize sizeLargeImage, int nInsertAt,
                                                 CRuntimeClass* pRTI)
{
  CWEXPOfficeCategory* pCategory = nullptr;
  if (pRTI) {
    CObject* pObject = pRTI->CreateObject();
    pCategory = DYNAMIC_DOWNCAST(CWEXPOfficeCategory, pObject);
    if (!pCategory)
      delete pObject;
  }
  if (!pCategory)
    pCategory = new CWEXPOfficeCategory;
  pCategory->Init(this, lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmallImage, sizeLargeImage);
  if (nInsertAt < 0 || nInsertAt >= GetCategoryCount())
    m_categories.push_back(pCategory);
  else
    m_categories.insert(m_categories.begin() + nInsertAt, pCategory);
  SetDirty();
  return pCategory;
}

CWEXPOfficeCategory* CWEXPOfficeBar::GetCategory(int nIndex) const
{
  return nIndex >= 0 && nIndex < GetCategoryCount() ? m_categories[static_cast<size_t>(nIndex)] : nullptr;
}

int CWEXPOfficeBar::GetCategoryIndex(const CWEXPOfficeCategory* pCategory) const
{
  auto it = std::find(m_categories.begin(), m_categories.end(), pCategory);
  return it == m_categories.end() ? -1 : static_cast<int>(it - m_categories.begin());
}

CWEXPOfficeCategory* CWEXPOfficeBar::GetActiveCategory() const
{
  if (!m_pWxBar)
    return nullptr;
  int n = m_pWxBar->GetActivePage();
  wxRibbonPage* pPage = n >= 0 ? m_pWxBar->GetPage(n) : nullptr;
  // Compares pages, not indexes, because hidden categories have no page: with A, a hidden B and C,
  // page 1 is C although C has index 2.
  for (CWEXPOfficeCategory* p : m_categories) {
    if (pPage && p->GetWxPage() == pPage)
      return p;
  }
  return nullptr;
}

BOOL CWEXPOfficeBar::SetActiveCategory(CWEXPOfficeCategory* pCategory)
{
  // Does a pending rebuild at once, so a category that was just added has its page. A hidden
  // category still has none, and the result is FALSE.
  RecalcLayout();
  if (!m_pWxBar || !pCategory || !pCategory->GetWxPage())
    return FALSE;
  return m_pWxBar->SetActivePage(pCategory->GetWxPage());
}

void CWEXPOfficeBar::AddToTabs(CWEXPOfficeBaseElement* pElement)
{
  if (!pElement)
    return;
  pElement->SetParents(this, nullptr, nullptr, nullptr);
  m_tabElements.push_back(pElement);
  SetDirty();
}

CWEXPOfficeBaseElement* CWEXPOfficeBar::GetTabElement(int i) const
{
  return i >= 0 && i < GetTabElementCount() ? m_tabElements[static_cast<size_t>(i)] : nullptr;
}

void CWEXPOfficeBar::SetQuickAccessDefaultState(const CWEXPOfficeQATDefaultState& state)
{
  // Takes the state over; the buttons themselves are made by the next Rebuild.
  m_qatState.CopyFrom(state);
  SetDirty();
}

void CWEXPOfficeBar::GetQuickAccessCommands(std::vector<UINT>& lstCommands) const
{
  lstCommands.clear();
  for (int i = 0; i < m_qatState.GetCount(); ++i) {
    if (m_qatState.IsVisible(i))
      lstCommands.push_back(m_qatState.GetCommand(i));
  }
}

// Searches the buttons made by the last Rebuild, so it finds nothing before the first one.
CWEXPOfficeButton* CWEXPOfficeBar::GetQuickAccessButton(UINT uiCmdID) const
{
  for (CWEXPOfficeButton* p : m_qatButtons) {
    if (p->GetID() == uiCmdID)
      return p;
  }
  return nullptr;
}

// Searches in a fixed order: categories, main and backstage category, tab elements, and the
// quick-access buttons last. Those are copies, so a copy is returned only when no original was
// found.
CWEXPOfficeBaseElement* CWEXPOfficeBar::FindByID(UINT uiCmdID, BOOL bVisibleOnly, BOOL bExcludeQAT,
                                                 BOOL bExcludeMainCategory) const
{
  for (CWEXPOfficeCategory* p : m_categories) {
    if (bVisibleOnly && !p->IsVisible())
      continue;
    if (CWEXPOfficeBaseElement* pFound = p->FindByID(uiCmdID, bVisibleOnly))
      return pFound;
  }
  if (!bExcludeMainCategory) {
    for (const auto& p : {m_pMainCategory.get(), m_pBackstageCategory.get()}) {
      if (CWEXPOfficeBaseElement* pFound = p ? p->FindByID(uiCmdID, bVisibleOnly) : nullptr)
        return pFound;
      // The panel's own search misses the bottom buttons, so they are tried here. Only panel 0 is
      // looked at.
      if (auto* pMain = p ? dynamic_cast<CWEXPOfficeMainPanel*>(p->GetPanel(0)) : nullptr) {
        for (int i = 0; i < pMain->GetBottomCount(); ++i) {
          if (CWEXPOfficeBaseElement* pFound = pMain->GetBottomElement(i)->FindByID(uiCmdID))
            return pFound;
        }
      }
    }
  }
  for (CWEXPOfficeBaseElement* p : m_tabElements) {
    if (bVisibleOnly && !p->IsVisible())
      continue;
    if (CWEXPOfficeBaseElement* pFound = p->FindByID(uiCmdID))
      return pFound;
  }
  if (!bExcludeQAT) {
    if (CWEXPOfficeButton* p = GetQuickAccessButton(uiCmdID))
      return p;
  }
  return nullptr;
}

void CWEXPOfficeBar::GetElementsByID(UINT uiCmdID, CWEXPOfficeElementArray& arElements, BOOL bIncludeQAT) const
{
  for (CWEXPOfficeCategory* p : m_categories)
    p->GetElementsByID(uiCmdID, arElements);
  for (const auto& p : {m_pMainCategory.get(), m_pBackstageCategory.get()}) {
    if (!p)
      continue;
    p->GetElementsByID(uiCmdID, arElements);
    if (auto* pMain = dynamic_cast<CWEXPOfficeMainPanel*>(p->GetPanel(0))) {
      for (int i = 0; i < pMain->GetBottomCount(); ++i)
        pMain->GetBottomElement(i)->GetElementsByID(uiCmdID, arElements);
    }
  }
  for (CWEXPOfficeBaseElement* p : m_tabElements)
    p->GetElementsByID(uiCmdID, arElements);
  if (bIncludeQAT) {
    for (CWEXPOfficeButton* p : m_qatButtons)
      p->GetElementsByID(uiCmdID, arElements);
  }
}

// Lists the elements of the whole bar with their parts, hidden ones included. The application
// button is not in the list, so DetachAll adds it by hand.
void CWEXPOfficeBar::GetAllElements(std::vector<CWEXPOfficeBaseElement*>& arElements) const
{
  for (CWEXPOfficeCategory* p : m_categories)
    p->GetAllElements(arElements);
  for (const auto& p : {m_pMainCategory.get(), m_pBackstageCategory.get()}) {
    if (!p)
      continue;
    p->GetAllElements(arElements);
    if (auto* pMain = dynamic_cast<CWEXPOfficeMainPanel*>(p->GetPanel(0))) {
      for (int i = 0; i < pMain->GetBottomCount(); ++i)
        arElements.push_back(pMain->GetBottomElement(i));
    }
  }
  for (CWEXPOfficeBaseElement* p : m_tabElements) {
    arElements.push_back(p);
    p->GetSubElements(arElements);
  }
  arElements.insert(arElements.end(), m_qatButtons.begin(), m_qatButtons.end());
}

void CWEXPOfficeBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
  if (!pTarget)
    return;
  // A pending rebuild comes first, so the states reach the new controls and not ones about to be
  // dropped.
  RecalcLayout();
  CWEXPOfficeCmdUI state;
  for (CWEXPOfficeCategory* pCategory : m_categories) {
    for (int i = 0; i < pCategory->GetPanelCount(); ++i) {
      CWEXPOfficePanel* pPanel = pCategory->GetPanel(i);
      for (int k = 0; k < pPanel->GetCount(); ++k)
        pPanel->GetElement(k)->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
      if (CWEXPOfficeButton* pLaunch = pPanel->GetLaunchButton())
        pLaunch->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
    }
  }
  // The main and backstage categories are not updated here; their items get their states when the
  // menu is shown for a frame.
  for (CWEXPOfficeBaseElement* p : m_tabElements)
    p->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
  for (CWEXPOfficeButton* p : m_qatButtons)
    p->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
}

void CWEXPOfficeBar::SetDirty()
{
  m_bDirty = TRUE;
  // Many changes in a row lead to one rebuild: ten added categories post a single call. Without a
  // toolkit bar just the flag is set. If RecalcLayout ran in the meantime, the posted call finds
  // nothing dirty.
  if (m_pWxBar && !m_bRebuildPosted) {
    m_bRebuildPosted = TRUE;
    m_pWxBar->CallAfter([this] {
      m_bRebuildPosted = FALSE;
      RecalcLayout();
    });
  }
}

void CWEXPOfficeBar::RecalcLayout()
{
  if (m_bDirty && m_pWxBar)
    Rebuild();
}

// Makes the elements forget their controls but destroys none of them; that is the caller's part.
void CWEXPOfficeBar::DetachAll()
{
  for (CWEXPOfficeCategory* p : m_categories)
    p->DetachControls();
  std::vector<CWEXPOfficeBaseElement*> others;
  for (CWEXPOfficeBaseElement* p : m_tabElements)
    others.push_back(p);
  others.insert(others.end(), m_qatButtons.begin(), m_qatButtons.end());
  if (m_pMainButton)
    others.push_back(m_pMainButton);
  for (CWEXPOfficeBaseElement* p : others)
    p->DetachControls();
  for (CWEXPOfficeCategory* p : {m_pMainCategory.get(), m_pBackstageCategory.get()}) {
    if (p)
      p->DetachControls();
  }
  m_tabRowWindows.clear();
}

void CWEXPOfficeBar::Rebuild()
{
  wxRibbonBar* pBar = m_pWxBar;
  // Remembers the active page by index, since the page objects do not survive the rebuild.
  int nActive = pBar->GetActivePage();
  pBar->Freeze();
  // These windows are children of the bar and not of a page, so ClearPages would leave them. They
  // have to go before DetachAll, which empties the list.
  for (wxWindow* p : m_tabRowWindows)
    p->Destroy();
  // The elements let go of their controls before ClearPages destroys the pages that hold them.
  DetachAll();
  pBar->ClearPages();

  for (CWEXPOfficeCategory* p : m_categories) {
    if (p->IsVisible())
      p->Build(pBar);
  }

  // The quick-access buttons are copies of the elements of their commands, of the same class
  // when it can be made by its runtime class, so derived elements keep their own behaviour.
  for (CWEXPOfficeButton* p : m_qatButtons)
    delete p;
  m_qatButtons.clear();
  for (int i = 0; i < m_qatState.GetCount(); ++i) {
    UINT id = m_qatState.GetCommand(i);
    CWEXPOfficeButton* pButton = nullptr;
    // Quick-access buttons are left out of the search, so a command listed twice is copied from
    // its original and not from the copy just made.
    if (auto* pSrc = DYNAMIC_DOWNCAST(CWEXPOfficeButton, FindByID(id, FALSE, TRUE))) {
      CObject* pObject = pSrc->GetRuntimeClass()->CreateObject();
      pButton = DYNAMIC_DOWNCAST(CWEXPOfficeButton, pObject);
      if (!pButton) {
        delete pObject;
        pButton = new CWEXPOfficeButton;
      }
      pButton->CopyFrom(*pSrc);
      pButton->SetParents(this, pSrc->GetParentCategory(), nullptr, nullptr);
    } else {
      // A command without an element still gets a button; its tab row window then finds a picture
      // or text by the id.
      pButton = new CWEXPOfficeButton(id, "");
      pButton->SetParents(this, nullptr, nullptr, nullptr);
    }
    // A hidden command has its button too, but BuildTabRow gives it no window.
    pButton->SetVisible(m_qatState.IsVisible(i));
    m_qatButtons.push_back(pButton);
  }

  // The tab row comes before Realize, because it sets the margins that the tabs are laid out
  // between.
  BuildTabRow();
  pBar->Realize();
  // Keeps the page that was active when its index still exists, else takes the first: index 3 with
  // two pages left gives 0.
  if (pBar->GetPageCount() > 0)
    pBar->SetActivePage(static_cast<size_t>(nActive >= 0 && nActive < static_cast<int>(pBar->GetPageCount()) ? nActive : 0));
  // Cleared before the steps below, so a RecalcLayout reached from them does not start another
  // rebuild.
  m_bDirty = FALSE;

  // The new controls start in their default state, so the elements put their stored state back on
  // them.
  std::vector<CWEXPOfficeBaseElement*> all;
  GetAllElements(all);
  for (CWEXPOfficeBaseElement* p : all)
    p->ApplyState();
  pBar->Thaw();
  LayoutTabRow();
  FitFrameLayout();
}

void CWEXPOfficeBar::BuildTabRow()
{
  int left = 0, right = 0;
  // Makes the window for one button and adds its width and a gap of 2 to the margin of its side.
  // Two left buttons of 24 give 2 * 26 = 52, and the tabs then start after a margin of 54.
  auto add = [&](CWEXPOfficeButton* pButton, bool bMain, int nWidth, int& side, bool bIconOnly = false) {
    auto* pWnd = new CWEXPTabRowButton(m_pWxBar, pButton, bMain, nWidth, bIconOnly);
    pButton->AttachWindow(pWnd);
    m_tabRowWindows.push_back(pWnd);
    side += pWnd->GetWantedWidth() + 2;
    // Records the side as 0 for left and 1 for right; LayoutTabRow reads it back.
    pWnd->SetClientData(reinterpret_cast<void*>(static_cast<intptr_t>(&side == &left ? 0 : 1)));
  };
  if (m_pMainButton)
    add(m_pMainButton, true, wexUtils.ScaleByDPI(m_sizeMainButton.cx), left);
  for (CWEXPOfficeButton* p : m_qatButtons) {
    if (p->IsVisible())
      add(p, false, 0, left, true);
  }
  for (CWEXPOfficeBaseElement* p : m_tabElements) {
    if (auto* pButton = DYNAMIC_DOWNCAST(CWEXPOfficeButton, p); pButton && p->IsVisible())
      add(pButton, false, 0, right);
  }
  m_pWxBar->SetTabCtrlMargins(left + 2, right + 2);
}

void CWEXPOfficeBar::LayoutTabRow()
{
  if (!m_pWxBar || m_tabRowWindows.empty())
    return;
  wxClientDC dc(m_pWxBar);
  int height = 0;
  if (wxRibbonArtProvider* pArt = m_pWxBar->GetArtProvider())
    height = pArt->GetTabCtrlHeight(dc, m_pWxBar, wxRibbonPageTabInfoArray());
  if (height <= 0)
    height = dc.GetCharHeight() + 10;
  int x = 1;
  std::vector<CWEXPTabRowButton*> rights;
  for (wxWindow* p : m_tabRowWindows) {
    // The cast holds because BuildTabRow puts no other kind of window into this list.
    auto* pButton = static_cast<CWEXPTabRowButton*>(p);
    if (reinterpret_cast<intptr_t>(p->GetClientData()) == 1) {
      rights.push_back(pButton);
      continue;
    }
    int w = pButton->GetWantedWidth();
    p->SetSize(x, 1, w, height - 2);
    x += w + 2;
  }
  int xr = m_pWxBar->GetClientSize().x - 1;
  // Goes backwards from the right edge, so the buttons keep their order. With a client width of
  // 800 and widths 30 and 40, the second is placed at 759 and the first at 727.
  for (auto it = rights.rbegin(); it != rights.rend(); ++it) {
    int w = (*it)->GetWantedWidth();
    xr -= w;
    (*it)->SetSize(xr, 1, w, height - 2);
    xr -= 2;
  }
}

void CWEXPOfficeBar::FitFrameLayout()
{
  // The frame's layout keeps the height the bar had when it was added; give it the new one.
  auto* pMDI = DYNAMIC_DOWNCAST(CWEXPMDIFrameWnd, m_pDockSite);
  if (pMDI && pMDI->GetDockManager() && m_pWxBar) {
    wxAuiPaneInfo& pane = pMDI->GetDockManager()->GetPane(m_pWxBar);
    if (pane.IsOk()) {
      // The toolkit caches the best size, so without this the height from before the rebuild would
      // come back.
      m_pWxBar->InvalidateBestSize();
      wxSize best = m_pWxBar->GetBestSize();
      pane.BestSize(best).MinSize(wxSize(-1, best.y));
    }
  }
  // Any frame is laid out again, including one without a dock manager.
  if (m_pDockSite && m_pDockSite->GetSafeHwnd())
    m_pDockSite->RecalcLayout();
}

CFont* CWEXPOfficeBar::GetBarFont()
{
  // Made on the first call and kept, so a font asked for before the toolkit bar exists stays the
  // system's.
  if (!m_font.GetSafeHandle()) {
    wxFont font = m_pWxBar ? m_pWxBar->GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (!font.IsOk())
      font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    int px = font.GetPixelSize().y;
    // A negative height means character height in pixels, 12 when the toolkit gives none. The
    // weight is reduced to bold (700) or normal (400).
    m_font.CreateFont(-(px > 0 ? px : 12), 0, 0, 0, font.GetWeight() >= wxFONTWEIGHT_BOLD ? 700 : 400, 0, 0, 0, 1, 0, 0,
                      0, 0, font.GetFaceName().utf8_str());
  }
  return &m_font;
}

LRESULT CWEXPOfficeBar::OnGetFont(WPARAM, LPARAM)
{
  return reinterpret_cast<LRESULT>(static_cast<HFONT>(*GetBarFont()));
}

void CWEXPOfficeBar::OnDestroy()
{
  // The elements are detached while the bar pointer is still set. Once it is null, SetDirty just
  // sets its flag and RecalcLayout does nothing.
  DetachAll();
  m_pWxBar = nullptr;
  CControlBar::OnDestroy();
}

// Takes the dock site first, then the parent frame, then the main window; the result can be null,
// which ShowMainMenu checks.
CWnd* CWEXPOfficeBar::GetCommandTarget() const
{
  if (m_pDockSite)
    return m_pDockSite;
  if (CFrameWnd* pFrame = GetParentFrame())
    return pFrame;
  return AfxGetMainWnd();
}

// Receives the clicks of button rows and tool rows. A null or disabled element and one that is no
// button are ignored, so the state kept in the element decides, whatever the control shows.
void CWEXPOfficeBar::OnButtonBarEvent(CWEXPOfficeBaseElement* pElement, BOOL bDropDown)
{
  if (!pElement || pElement->IsDisabled())
    return;
  auto* pButton = DYNAMIC_DOWNCAST(CWEXPOfficeButton, pElement);
  if (!pButton)
    return;
  if (bDropDown)
    pButton->OnDropDown();
  else
    pButton->OnClick();
}
