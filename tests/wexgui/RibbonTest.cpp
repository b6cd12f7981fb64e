// Guards the ribbon on screen: every element kind gets its control, a click on a ribbon button
// or tool reaches the frame's command handler through the routing, the frame's idle update
// disables and checks elements (and disables those nobody handles), combo boxes report the
// user's choice but not selections from code, a gallery's drop-down reports the chosen item and
// asks a derived gallery's virtuals, and a menu button runs its command on a click but opens
// its menu from the arrow.

#include "tests/wexgui/GuiTestEnv.h"
#include "tests/wexgui/RibbonSample.h"

#include "wexgui/FrameWnd.h"
#include "wexgui/OfficeBar.h"
#include "wexgui/WinApp.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/toolbar.h>

#include <vector>

GUITEST_ENVIRONMENT();

namespace {

CWEXPWinApp* g_pApp = nullptr;

/// The application the frames belong to, for the whole program, on the harness's toolkit.
class AppEnvironment : public ::testing::Environment
{
public:
  void SetUp() override { g_pApp = new CWEXPWinApp(1); }
  void TearDown() override
  {
    guitest::Pump();
    delete g_pApp;
    g_pApp = nullptr;
  }
};
const auto* g_appEnvironment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

/// A main frame that builds the sample ribbon in OnCreate and records the commands it gets.
class CRibbonTestFrame : public CWEXPMDIFrameWnd
{
public:
  CWEXPOfficeBar m_wndRibbonBar{TRUE};
  RibbonSample m_sample;
  std::vector<UINT> m_commands;
  BOOL m_bCutEnabled = TRUE;
  int m_nGridCheck = 0;
  int m_nStylesChecks = 0;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
  {
    if (CWEXPMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
      return -1;
    if (!m_wndRibbonBar.Create(this, 0x50002800, 59398))
      return -1;
    BuildSampleRibbon(m_wndRibbonBar, m_sample);
    return 0;
  }
  void OnAnyCommand(UINT nID) { m_commands.push_back(nID); }
  void OnUpdateCut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCutEnabled); }
  void OnUpdateGrid(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nGridCheck); }
  void OnUpdateStyles(CCmdUI* pCmdUI)
  {
    ++m_nStylesChecks;
    pCmdUI->Enable(TRUE);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRibbonTestFrame, CWEXPMDIFrameWnd)
  ON_WM_CREATE()
  // Every command but 41197, which nobody handles.
  ON_COMMAND_RANGE(32700, 41196, OnAnyCommand)
  ON_COMMAND_RANGE(41198, 65000, OnAnyCommand)
  ON_UPDATE_COMMAND_UI(57635, OnUpdateCut)
  ON_UPDATE_COMMAND_UI(41011, OnUpdateGrid)
  ON_UPDATE_COMMAND_UI(32796, OnUpdateStyles)
END_MESSAGE_MAP()

class RibbonTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    CWEXPOfficePaletteButton::ResetLastSelectedItems();
    CMenu::SetTrackPopupChoiceForTesting(0);  // menus never wait for a user
    m_pFrame = new CRibbonTestFrame;
    ASSERT_TRUE(m_pFrame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->GetWxWindow()->SetSize(1200, 600);
    AfxPumpPendingMessages();
    Bar().RecalcLayout();
    Sample().mainButton.GetID();
  }
  void TearDown() override
  {
    CMenu::SetTrackPopupChoiceForTesting(-1);
    if (m_pFrame)
      m_pFrame->DestroyWindow();
    AfxPumpPendingMessages();
  }

  CWEXPOfficeBar& Bar() { return m_pFrame->m_wndRibbonBar; }
  RibbonSample& Sample() { return m_pFrame->m_sample; }
  std::vector<UINT>& Commands() { return m_pFrame->m_commands; }

  /// The event the toolkit sends for a click on the element's ribbon button (or its arrow).
  static void ClickButton(CWEXPOfficeBaseElement* pElem, bool bArrow = false)
  {
    wxRibbonButtonBar* pBar = pElem->GetWxButtonBar();
    ASSERT_NE(pBar, nullptr);
    wxRibbonButtonBarEvent e(bArrow ? wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED : wxEVT_RIBBONBUTTONBAR_CLICKED,
                             pBar->GetId(), pBar, pElem->GetWxButton());
    e.SetEventObject(pBar);
    pBar->ProcessWindowEvent(e);
  }

  static void ClickTool(CWEXPOfficeBaseElement* pElem)
  {
    wxRibbonToolBar* pBar = pElem->GetWxToolBar();
    ASSERT_NE(pBar, nullptr);
    wxRibbonToolBarEvent e(wxEVT_RIBBONTOOLBAR_CLICKED, pElem->GetWxToolId(), pBar);
    e.SetEventObject(pBar);
    pBar->ProcessWindowEvent(e);
  }

  static void ClickAt(wxWindow* pWindow, const CRect& rect)
  {
    ASSERT_NE(pWindow, nullptr);
    ASSERT_FALSE(rect.IsRectEmpty());
    CPoint c = rect.CenterPoint();
    for (wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent e(type);
      e.SetPosition(wxPoint(c.x, c.y));
      e.SetEventObject(pWindow);
      pWindow->ProcessWindowEvent(e);
    }
  }

  CRibbonTestFrame* m_pFrame = nullptr;
};

TEST_F(RibbonTest, EveryElementKindGetsItsControl)
{
  wxRibbonBar* pWx = Bar().GetWxRibbonBar();
  ASSERT_NE(pWx, nullptr);
  EXPECT_FALSE(Bar().IsDirty());
  ASSERT_EQ(pWx->GetPageCount(), 2u);
  EXPECT_EQ(pWx->GetPage(0)->GetLabel(), wxString::FromUTF8("开始"));
  EXPECT_EQ(pWx->GetPage(1)->GetLabel(), wxString::FromUTF8("编辑"));
  EXPECT_GT(pWx->GetSize().y, 60);  // the frame's layout gave the ribbon its height

  RibbonSample& s = Sample();
  const struct
  {
    const char* name;
    CWEXPOfficeBaseElement* pElem;
    bool bButton, bTool, bWindow;
  } cases[] = {
    {"large button", s.pPaste, true, false, false},
    {"small button", s.pCut, true, false, false},
    {"gallery", s.pStyles, true, false, false},
    {"colour button", s.pFillColor, true, false, false},
    {"menu button", s.pLink, true, false, false},
    {"tool of a tool bar", s.pToolBar->GetButton(3), false, true, false},
    {"font box", s.pFont, false, false, true},
    {"size box", s.pSize, false, false, true},
    {"check box", s.pGrid, false, false, true},
    {"label", s.pLabel, false, false, true},
    {"tab row button", s.pAbout, false, false, true},
    {"menu-only tab row button", s.pStyleMenu, false, false, true},
    {"application button", &s.mainButton, false, false, true},
    {"quick-access button", Bar().GetQuickAccessButton(57603), false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.pElem, nullptr);
    EXPECT_EQ(c.pElem->GetWxButton() != nullptr, c.bButton);
    EXPECT_EQ(c.pElem->GetWxToolBar() != nullptr, c.bTool);
    EXPECT_EQ(c.pElem->GetWxWindow() != nullptr, c.bWindow);
    if (wxWindow* pWnd = c.pElem->GetWxWindow()) {
      EXPECT_TRUE(pWnd->IsShownOnScreen() || pWnd->GetParent() != pWx);
    }
  }
  // The size box shows "14" at the start; a hidden quick-access command has no button shown.
  auto* pSizeBox = dynamic_cast<wxComboBox*>(s.pSize->GetWxWindow());
  ASSERT_NE(pSizeBox, nullptr);
  EXPECT_EQ(pSizeBox->GetValue(), "14");
  EXPECT_EQ(Bar().GetQuickAccessButton(57600)->GetWxWindow(), nullptr);

  // Drawing code measures with the bar's own font.
  auto* pFont = reinterpret_cast<CFont*>(Bar().SendMessage(WM_GETFONT));
  ASSERT_NE(pFont, nullptr);
  LOGFONT lf{};
  EXPECT_GT(pFont->GetLogFont(&lf), 0);
  EXPECT_NE(lf.lfHeight, 0);

  // FindByID gives the shown elements, and a change of structure makes the controls again.
  EXPECT_EQ(Bar().FindByID(32832, TRUE, FALSE, TRUE), s.pSize);
  s.pHome->GetPanel(0)->Add(new CWEXPOfficeButton(57643, "取消\nx", 3, -1));
  EXPECT_TRUE(Bar().IsDirty());
  AfxPumpPendingMessages();
  EXPECT_FALSE(Bar().IsDirty());
  EXPECT_NE(Bar().FindByID(57643, TRUE, TRUE)->GetWxButton(), nullptr);

  // A quick-access copy of a gallery is a gallery, and opens its drop-down.
  CWEXPOfficeQATDefaultState qat;
  qat.AddCommand(32796);
  Bar().SetQuickAccessDefaultState(qat);
  Bar().RecalcLayout();
  auto* pQatStyles = DYNAMIC_DOWNCAST(CWEXPOfficePaletteButton, Bar().GetQuickAccessButton(32796));
  ASSERT_NE(pQatStyles, nullptr);
  EXPECT_EQ(pQatStyles->GetIconsCount(), 5);
  pQatStyles->OnClick();
  EXPECT_NE(pQatStyles->GetPopupWindow(), nullptr);
  pQatStyles->ClosePopup();
}

TEST_F(RibbonTest, ClicksReachTheFrameThroughTheRouting)
{
  RibbonSample& s = Sample();
  ClickButton(s.pCut);
  ClickTool(s.pToolBar->GetButton(3));  // 32863 from the tool bar resource
  ClickButton(s.pPaste);
  EXPECT_EQ(Commands(), (std::vector<UINT>{57635, 32863, 57637}));

  // The panel's launch button, the tab row's About button, a quick-access button.
  Commands().clear();
  wxRibbonPanel* pPanel = s.pHome->GetPanel(2)->GetWxPanel();
  ASSERT_NE(pPanel, nullptr);
  wxRibbonPanelEvent launch(wxEVT_RIBBONPANEL_EXTBUTTON_ACTIVATED, pPanel->GetId(), pPanel);
  pPanel->ProcessWindowEvent(launch);
  s.pAbout->OnClick();
  Bar().GetQuickAccessButton(57603)->OnClick();
  EXPECT_EQ(Commands(), (std::vector<UINT>{32827, 57664, 57603}));

  // A check box sends its command and keeps its mark until the update says otherwise.
  Commands().clear();
  auto* pBox = dynamic_cast<wxCheckBox*>(s.pGrid->GetWxWindow());
  ASSERT_NE(pBox, nullptr);
  pBox->SetValue(true);
  wxCommandEvent toggled(wxEVT_CHECKBOX, pBox->GetId());
  toggled.SetEventObject(pBox);
  toggled.SetInt(1);
  pBox->ProcessWindowEvent(toggled);
  EXPECT_EQ(Commands(), (std::vector<UINT>{41011}));
  EXPECT_FALSE(pBox->GetValue());
}

TEST_F(RibbonTest, IdleUpdateEnablesAndChecksElements)
{
  RibbonSample& s = Sample();
  m_pFrame->m_bCutEnabled = FALSE;
  m_pFrame->m_nGridCheck = 1;
  m_pFrame->OnIdleUpdateCmdUI();
  EXPECT_TRUE(s.pCut->IsDisabled());
  EXPECT_TRUE(s.pGrid->IsChecked());
  auto* pBox = dynamic_cast<wxCheckBox*>(s.pGrid->GetWxWindow());
  ASSERT_NE(pBox, nullptr);
  EXPECT_TRUE(pBox->GetValue());
  // Nobody handles 41197: disabled, its control too. A command without an update handler
  // stays enabled.
  EXPECT_TRUE(s.pDragDrop->IsDisabled());
  EXPECT_FALSE(s.pDragDrop->GetWxWindow()->IsEnabled());
  EXPECT_FALSE(s.pPaste->IsDisabled());
  EXPECT_GT(m_pFrame->m_nStylesChecks, 0);

  // A disabled button sends nothing.
  ClickButton(s.pCut);
  EXPECT_TRUE(Commands().empty());

  m_pFrame->m_bCutEnabled = TRUE;
  m_pFrame->m_nGridCheck = 0;
  m_pFrame->OnIdleUpdateCmdUI();
  EXPECT_FALSE(s.pCut->IsDisabled());
  EXPECT_FALSE(pBox->GetValue());
  ClickButton(s.pCut);
  EXPECT_EQ(Commands(), (std::vector<UINT>{57635}));
}

TEST_F(RibbonTest, ComboBoxesReportTheUsersChoiceOnly)
{
  RibbonSample& s = Sample();
  auto* pSizeBox = dynamic_cast<wxComboBox*>(s.pSize->GetWxWindow());
  ASSERT_NE(pSizeBox, nullptr);

  // From code: shown, nothing sent.
  EXPECT_TRUE(s.pSize->SelectItem("24"));
  EXPECT_EQ(pSizeBox->GetValue(), "24");
  EXPECT_TRUE(Commands().empty());

  // The user picks "36".
  pSizeBox->SetSelection(10);
  wxCommandEvent chosen(wxEVT_COMBOBOX, pSizeBox->GetId());
  chosen.SetEventObject(pSizeBox);
  chosen.SetInt(10);
  pSizeBox->ProcessWindowEvent(chosen);
  EXPECT_STREQ(s.pSize->GetItem(-1), "36");
  EXPECT_EQ(Commands(), (std::vector<UINT>{32832}));

  // The user types 13 and presses Enter.
  pSizeBox->ChangeValue("13");
  wxCommandEvent enter(wxEVT_TEXT_ENTER, pSizeBox->GetId());
  enter.SetEventObject(pSizeBox);
  pSizeBox->ProcessWindowEvent(enter);
  EXPECT_STREQ(s.pSize->GetItem(-1), "13");
  EXPECT_EQ(s.pSize->GetCurSel(), -1);
  EXPECT_EQ(Commands(), (std::vector<UINT>{32832, 32832}));

  // The font box: a face chosen from code shows in the box.
  auto* pFontBox = dynamic_cast<wxComboBox*>(s.pFont->GetWxWindow());
  ASSERT_NE(pFontBox, nullptr);
  ASSERT_GT(s.pFont->GetCount(), 1);
  CString face = s.pFont->GetItem(1);
  EXPECT_TRUE(s.pFont->SelectItem(face));
  EXPECT_EQ(pFontBox->GetValue(), wxString::FromUTF8(face.GetString()));
  EXPECT_STREQ(s.pFont->GetFontDesc()->m_strName, face);
  EXPECT_EQ(Commands().size(), 2u);
}

/// A gallery that draws its own items, as the editor's line-width list does.
class CListGallery : public CWEXPOfficePaletteButton
{
public:
  CListGallery() : CWEXPOfficePaletteButton(40069, "线宽\nsw", 0, -1, CSize(0, 0), 0, TRUE)
  {
    SetIconSize(CSize(96, 13));
    SetIconsCount(7);
    SetListLayout(TRUE);
    AddSubItem(new CWEXPOfficeButton(40070, "更多...", 0, -1));
  }
  int m_nShown = 0;
  int m_nMenuLookAsked = 0;
  std::vector<int> m_drawn;
  void OnShowPopupMenu() override
  {
    ++m_nShown;
    CWEXPOfficePaletteButton::OnShowPopupMenu();
  }
  CSize GetIconSize() const override
  {
    CSize s = CWEXPOfficePaletteButton::GetIconSize();
    return CSize(s.cx + 60, s.cy + 8);
  }
  BOOL IsItemMenuLook() const override
  {
    ++const_cast<CListGallery*>(this)->m_nMenuLookAsked;
    return TRUE;
  }
  void OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CWEXPOfficePaletteIcon* pIcon,
                         COLORREF clrText) override
  {
    m_drawn.push_back(nIconIndex);
    EXPECT_EQ(pIcon->GetIndex(), nIconIndex);
    if (pIcon->IsChecked())
      CWEXPVisualManager::GetInstance()->OnFillCheckedItemBackground(pDC, rectIcon);
    (void)clrText;
  }
};

TEST_F(RibbonTest, GalleryDropDownReportsTheChosenItem)
{
  RibbonSample& s = Sample();
  EXPECT_EQ(CWEXPOfficePaletteButton::GetLastSelectedItem(32796), -1);
  ClickButton(s.pStyles);  // the whole button opens the drop-down
  wxWindow* pPopup = s.pStyles->GetPopupWindow();
  ASSERT_NE(pPopup, nullptr);
  CRect r0 = s.pStyles->GetPopupItemRect(0), r4 = s.pStyles->GetPopupItemRect(4);
  EXPECT_EQ(r0.Size(), CSize(40, 40));
  EXPECT_EQ(r4.top, r0.top);  // five items fit one row
  EXPECT_TRUE(s.pStyles->GetPopupItemRect(5).IsRectEmpty());
  ClickAt(pPopup, s.pStyles->GetPopupItemRect(2));
  EXPECT_EQ(CWEXPOfficePaletteButton::GetLastSelectedItem(32796), 2);
  EXPECT_EQ(s.pStyles->GetPopupWindow(), nullptr);
  EXPECT_EQ(Commands(), (std::vector<UINT>{32796}));

  // A colour box and the sub-item "none" of the fill colour.
  Commands().clear();
  ClickButton(s.pFillColor, true);
  ASSERT_NE(s.pFillColor->GetPopupWindow(), nullptr);
  ClickAt(s.pFillColor->GetPopupWindow(), s.pFillColor->GetPopupItemRect(4));
  EXPECT_EQ(s.pFillColor->GetColor(), s.theme[4]);
  ClickButton(s.pFillColor);
  ClickAt(s.pFillColor->GetPopupWindow(), s.pFillColor->GetPopupSubItemRect(0));
  EXPECT_EQ(Commands(), (std::vector<UINT>{32800, 32818}));
  AfxPumpPendingMessages();
}

TEST_F(RibbonTest, DerivedGalleryDrawsItsOwnItems)
{
  auto* pList = new CListGallery;
  Sample().pHome->GetPanel(2)->Add(pList);
  Bar().RecalcLayout();
  ClickButton(pList);
  EXPECT_EQ(pList->m_nShown, 1);
  EXPECT_GT(pList->m_nMenuLookAsked, 0);
  wxWindow* pPopup = pList->GetPopupWindow();
  ASSERT_NE(pPopup, nullptr);
  // One item a row, each as large as the derived class asks.
  CRect r0 = pList->GetPopupItemRect(0), r1 = pList->GetPopupItemRect(1);
  EXPECT_EQ(r0.Size(), CSize(96 + 60, 13 + 8));
  EXPECT_EQ(r1.left, r0.left);
  EXPECT_GT(r1.top, r0.top);
  EXPECT_FALSE(pList->GetPopupSubItemRect(0).IsRectEmpty());
  // Painting the drop-down reaches the derived class for every item.
  for (int i = 0; i < 20 && pList->m_drawn.size() < 7; ++i) {
    pPopup->Refresh();
    pPopup->Update();
    AfxPumpPendingMessages();
  }
  EXPECT_GE(pList->m_drawn.size(), 7u);
  ClickAt(pList->GetPopupWindow(), pList->GetPopupItemRect(2));
  EXPECT_EQ(CWEXPOfficePaletteButton::GetLastSelectedItem(40069), 2);
  EXPECT_EQ(Commands(), (std::vector<UINT>{40069}));
}

TEST_F(RibbonTest, MenuButtonClickRunsItsCommandArrowOpensItsMenu)
{
  RibbonSample& s = Sample();
  CMenu::SetTrackPopupChoiceForTesting(41058);
  ClickButton(s.pLink);  // the button part
  EXPECT_EQ(Commands(), (std::vector<UINT>{41155}));
  ClickButton(s.pLink, true);  // the arrow: the menu's choice
  EXPECT_EQ(Commands(), (std::vector<UINT>{41155, 41058}));

  // A menu-only button (no command of its own) opens its menu on any click.
  Commands().clear();
  CMenu::SetTrackPopupChoiceForTesting(41300);
  s.pStyleMenu->OnClick();
  EXPECT_EQ(Commands(), (std::vector<UINT>{41300}));

  // The application button opens the application menu.
  Commands().clear();
  CMenu::SetTrackPopupChoiceForTesting(57665);
  s.mainButton.OnClick();
  EXPECT_EQ(Commands(), (std::vector<UINT>{57665}));
}

} // namespace
