// Guards the drawing toolbar pane: both groups loaded in the main frame with their command ids
// in order (the connection lines under their caption), a click sending its command through the
// frame's routing (a disabled button or a release elsewhere sending nothing), the update pass
// disabling and checking buttons by update handlers with a repaint only when a flag changed,
// nothing before the pane exists, and the view's line tool checked while it is armed.

#include "plotterra/FXExtToolBar.h"
#include "plotterra/MainFrame.h"
#include "plotterra/PlotterraApp.h"

#include "tests/support/TestEnv.h"
#include "tests/plotterra/MainFrameFixture.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "wexgui/Dialog.h"
#include "wexgui/DocManager.h"

#include <gtest/gtest.h>

#include <vector>

GUITEST_ENVIRONMENT();

namespace {

const std::vector<UINT> kDrawIds = {
  41057, 41250, 41185, 41121, 41082, 41084, 41143, 41138, 41238, 41186, 41191, 41187, 41190, 41234, 41235, 41236, 41173,
  41230, 41231, 41232, 41233, 41139, 41140, 41083, 41321, 41085, 41322, 41070, 41159, 41095, 41160, 41172, 41093, 41288,
  41086, 41036, 41269, 41270, 41039, 40044, 41056, 41038, 41179, 41174, 40014, 40015, 40016, 40051, 40042, 40088};
const std::vector<UINT> kLinkIds = {41155, 41161, 41162, 41156, 41163, 41164, 41157, 41166, 41165,
                                    41158, 41167, 41168, 41248, 41249, 41296, 41299, 41297};

constexpr UINT ID_SELECT = 41057;     // command handler only: stays enabled
constexpr UINT ID_LINE = 41082;       // checked while armed
constexpr UINT ID_RECT = 41084;       // update handler disables it
constexpr UINT ID_UNHANDLED = 41250;  // no handler at all
constexpr UINT ID_TEXT = 41121;       // enabled by its update handler when allowed

using guitest::Settle;

std::vector<UINT> ItemIds(CVEPExtToolBarWnd& wnd)
{
  std::vector<UINT> ids;
  for (int i = 0; i < wnd.GetSize(); ++i)
    ids.push_back(wnd.GetItemAt(i)->m_nID);
  return ids;
}

/// Clicks button nID of the toolbar window with the mouse messages a user's click gives.
void Click(CVEPExtToolBarWnd& wnd, UINT nID, CPoint offset = CPoint(0, 0))
{
  const int i = wnd.FindItem(nID);
  ASSERT_GE(i, 0);
  const CPoint at = wnd.GetItemAt(i)->m_rect.CenterPoint();
  const CPoint up = at + offset;
  wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
}

// ---- the pane on a frame of its own -------------------------------------------------------------

class CTestFrame : public CWEXPMDIFrameWnd
{
public:
  std::vector<UINT> commands;
  BOOL bLineArmed = FALSE;
  BOOL bTextAllowed = FALSE;
  afx_msg void OnTool(UINT nID) { commands.push_back(nID); }
  afx_msg void OnUpdateLine(CCmdUI* pCmdUI) { pCmdUI->SetCheck(bLineArmed ? 1 : 0); }
  afx_msg void OnUpdateRect(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  afx_msg void OnUpdateText(CCmdUI* pCmdUI) { pCmdUI->Enable(bTextAllowed); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CWEXPMDIFrameWnd)
  ON_COMMAND_RANGE(ID_SELECT, ID_SELECT, OnTool)
  ON_COMMAND_RANGE(ID_LINE, ID_LINE, OnTool)
  ON_UPDATE_COMMAND_UI(ID_LINE, OnUpdateLine)
  ON_COMMAND_RANGE(ID_RECT, ID_RECT, OnTool)
  ON_UPDATE_COMMAND_UI(ID_RECT, OnUpdateRect)
  ON_COMMAND_RANGE(ID_TEXT, ID_TEXT, OnTool)
  ON_UPDATE_COMMAND_UI(ID_TEXT, OnUpdateText)
  ON_COMMAND_RANGE(41155, 41155, OnTool)
END_MESSAGE_MAP()

class DrawToolBarPane : public ::testing::Test
{
protected:
  void SetUp() override
  {
    frame = new CTestFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
    frame->ShowWindow(SW_SHOW);
    pBar = new CFXExtToolBar;
    ASSERT_TRUE(bar().Create("绘图", frame, CRect(0, 0, 120, 250), TRUE, 40192, 0x56004140));
    ASSERT_TRUE(bar().LoadToolBar(18042));
    ASSERT_TRUE(bar().AddToolBar(28373, "连接线"));
    frame->RecalcLayout();
    Settle();
  }
  void TearDown() override
  {
    delete pBar;  // before its frame, as the main frame's members go
    if (frame->GetSafeHwnd())
      frame->DestroyWindow();
    Settle();
  }
  CFXExtToolBar& bar() { return *pBar; }
  CVEPExtToolBarItem& Item(UINT nID)
  {
    const int i = bar().GetToolBarWnd().FindItem(nID);
    EXPECT_GE(i, 0) << nID;
    return *bar().GetToolBarWnd().GetItemAt(i < 0 ? 0 : i);
  }

  CTestFrame* frame = nullptr;
  CFXExtToolBar* pBar = nullptr;
};

TEST_F(DrawToolBarPane, ClickSendsTheCommandThroughTheFrame)
{
  CVEPExtToolBarWnd& wnd = bar().GetToolBarWnd();
  ASSERT_TRUE(wnd.GetSafeHwnd());
  CRect rc;
  wnd.GetClientRect(&rc);
  CRect pane;
  bar().GetClientRect(&pane);
  EXPECT_EQ(rc.Size(), pane.Size()) << "the toolbar window fills the pane";

  Click(wnd, ID_LINE);
  Click(wnd, 41155);  // the second group's buttons as well
  EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_LINE, 41155}));

  frame->commands.clear();
  Click(wnd, ID_SELECT, CPoint(0, 200));  // released elsewhere
  Item(ID_SELECT).m_bDisabled = TRUE;
  Click(wnd, ID_SELECT);
  EXPECT_TRUE(frame->commands.empty());

  // The frame's own check stops a command whose update handler disables it, even when the
  // button was not updated since.
  Click(wnd, ID_RECT);
  EXPECT_TRUE(frame->commands.empty());
}

TEST_F(DrawToolBarPane, UpdatePassSetsFlagsAndRepaintsOnlyChangedButtons)
{
  CVEPExtToolBarWnd& wnd = bar().GetToolBarWnd();
  frame->bLineArmed = TRUE;
  const int before = wnd.GetInvalItemCount();
  frame->OnIdleUpdateCmdUI();
  struct Case
  {
    UINT nID;
    BOOL bDisabled;
    int nCheck;
  };
  const Case cases[] = {
    {ID_SELECT, FALSE, 0},     // a command handler keeps it enabled
    {ID_LINE, FALSE, 1},       // armed
    {ID_RECT, TRUE, 0},        // its update handler disables it
    {ID_UNHANDLED, TRUE, 0},   // nobody handles it
    {ID_TEXT, TRUE, 0},        // disabled by its handler for now
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nID);
    EXPECT_EQ(Item(c.nID).m_bDisabled, c.bDisabled);
    EXPECT_EQ(Item(c.nID).m_nCheck, c.nCheck);
  }
  // Every button but the two with only a command handler changed one flag, so each was
  // repainted once.
  EXPECT_EQ(wnd.GetInvalItemCount() - before, wnd.GetSize() - 2);

  const int settled = wnd.GetInvalItemCount();
  frame->OnIdleUpdateCmdUI();
  EXPECT_EQ(wnd.GetInvalItemCount(), settled) << "no flag changed, no repaint";

  frame->bLineArmed = FALSE;
  frame->bTextAllowed = TRUE;
  frame->OnIdleUpdateCmdUI();
  EXPECT_EQ(Item(ID_LINE).m_nCheck, 0);
  EXPECT_FALSE(Item(ID_TEXT).m_bDisabled) << "its update handler enables a disabled button";
  EXPECT_TRUE(Item(ID_UNHANDLED).m_bDisabled);
  EXPECT_EQ(wnd.GetInvalItemCount() - settled, 2);
}

TEST(DrawToolBarPaneBeforeCreate, UpdatePassDoesNothing)
{
  CTestFrame target;
  CFXExtToolBar bar;
  ASSERT_TRUE(bar.LoadToolBar(18042));
  EXPECT_FALSE(bar.IsUpdateEnabled());
  bar.OnUpdateCmdUI(&target, TRUE);
  for (int i = 0; i < bar.GetToolBarWnd().GetSize(); ++i)
    EXPECT_FALSE(bar.GetToolBarWnd().GetItemAt(i)->m_bDisabled);
  EXPECT_EQ(bar.GetToolBarWnd().GetInvalItemCount(), 0);
  EXPECT_FALSE(bar.LoadToolBar(1)) << "no such tool bar";
  EXPECT_EQ(bar.GetToolBarWnd().GetSize(), 50) << "a failed load keeps the buttons";
}

// ---- in the program -------------------------------------------------------------------------

class DrawToolBarInProgram : public ::testing::Test
{
protected:
  void SetUp() override
  {
    boxes.answer = IDNO;
    boxes.Install();
    CDialog::SetModalHookForTesting([](CDialog&) { return IDOK; });  // the render-mode dialog
    app = new CPlotterraApp;
    ASSERT_TRUE(plottest::StartProgram(*app));
  }
  void TearDown() override
  {
    plottest::StopProgram(app);
    CDialog::SetModalHookForTesting(nullptr);
  }
  CMainFrame* Frame() const { return DYNAMIC_DOWNCAST(CMainFrame, app->m_pMainWnd); }
  CVEPExtToolBarWnd& Wnd() const { return Frame()->GetDrawToolBar().GetToolBarWnd(); }
  int Check(UINT nID) const { return Wnd().GetItemAt(Wnd().FindItem(nID))->m_nCheck; }

  plottest::ProgramTestHooks hooks;
  guitest::MessageBoxes boxes;
  CPlotterraApp* app = nullptr;
};

TEST_F(DrawToolBarInProgram, BothGroupsInOrderOnTheRight)
{
  ASSERT_NE(Frame(), nullptr);
  CFXExtToolBar& bar = Frame()->GetDrawToolBar();
  ASSERT_TRUE(bar.GetSafeHwnd());
  EXPECT_EQ(bar.GetCaption(), "绘图");
  EXPECT_EQ(bar.GetDlgCtrlID(), 40192);
  EXPECT_EQ(bar.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
  EXPECT_TRUE(bar.IsVisible());
  EXPECT_EQ(Wnd().GetDlgCtrlID(), 1232);
  EXPECT_EQ(Wnd().GetTitleText(), "控制");

  std::vector<UINT> expected = kDrawIds;
  expected.insert(expected.end(), kLinkIds.begin(), kLinkIds.end());
  EXPECT_EQ(ItemIds(Wnd()), expected);
  ASSERT_EQ(Wnd().GetGroupCount(), 2);
  EXPECT_EQ(Wnd().GetGroupCaption(0), "");
  EXPECT_EQ(Wnd().GetGroupCaption(1), "连接线");
  for (int i = 0; i < Wnd().GetSize(); ++i)
    EXPECT_FALSE(Wnd().GetItemAt(i)->m_rect.IsRectEmpty()) << i;
}

TEST_F(DrawToolBarInProgram, LineToolCheckedWhileArmed)
{
  ASSERT_EQ(app->m_pDocManager->GetDocuments().size(), 1u);
  Frame()->OnIdleUpdateCmdUI();
  EXPECT_EQ(Check(ID_SELECT), 1);
  EXPECT_EQ(Check(ID_LINE), 0);

  Click(Wnd(), ID_LINE);  // through the frame to the view
  Frame()->OnIdleUpdateCmdUI();
  EXPECT_EQ(Check(ID_LINE), 1);
  EXPECT_EQ(Check(ID_SELECT), 0);

  Click(Wnd(), ID_SELECT);
  Frame()->OnIdleUpdateCmdUI();
  EXPECT_EQ(Check(ID_LINE), 0);
  EXPECT_EQ(Check(ID_SELECT), 1);
}

} // namespace
