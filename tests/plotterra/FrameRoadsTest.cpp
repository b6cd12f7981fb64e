// Guards what a user meets in the main frame, through real pointer and key input: a right
// click on a drawing view opens the shape menu; every recent-file entry of the application
// menu opens its file, a file that has gone is reported by name and leaves the list, and long
// paths are shortened in the middle; the status bar counts the active document's shapes and
// the selection; the standard keys undo, redo, select all, clear and save, and the menus' keys
// whose commands nothing handles yet do nothing.

#include "plotterra/MainFrame.h"
#include "plotterra/MyExtDataModel.h"
#include "plotterra/PlotterraApp.h"
#include "plotterra/PlotterraDoc.h"
#include "plotterra/PlotterraView.h"

#include "tests/plotterra/MainFrameFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "vediagram/VECanvasIds.h"
#include "vediagram/VEDataModel.h"
#include "wexgui/DocManager.h"
#include "wexgui/DocTemplate.h"
#include "wexgui/Menu.h"
#include "wexgui/OfficeBar.h"
#include "wexgui/PopupMenu.h"
#include "wexgui/StatusBar.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

GUITEST_ENVIRONMENT();

namespace {

using namespace std::chrono_literals;
using guitest::Click;
using guitest::Drag;
using guitest::PumpUntil;
using guitest::Settle;
using plottest::ScreenOf;
using plottest::ViewOf;

CPlotterraApp theApp;

/// A key with Ctrl held, as the keyboard sends it.
void CtrlKey(int nKey) { guitest::Key(nKey, wxMOD_CONTROL); }

class FrameRoads : public plottest::MainFrameSuite
{
protected:
  static void SetUpTestSuite() { ShowFrame(theApp, SW_SHOWMAXIMIZED); }

  void SetUp() override
  {
    MainFrameSuite::SetUp();
    m_folder = testenv::MakeDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override
  {
    CWEXPPopupMenu::SetChooserForTesting(nullptr);
    CMenu::SetTrackPopupChoiceForTesting(-1);
    MainFrameSuite::TearDown();
  }

  /// A rectangle drawn with the pointer on the drawing toolbar's rectangle tool.
  static void DrawRect(CPlotterraView* pView, CRect rcLogical)
  {
    if (pView->IsSelectMode())
      s_frame->SendMessage(WM_COMMAND, ID_VEP_DRAW_RECT, 0);
    Drag(ScreenOf(pView, rcLogical.TopLeft()), ScreenOf(pView, rcLogical.BottomRight()));
  }

  /// The frame's idle-time update, then the pane's text.
  static CString PaneText(UINT nID)
  {
    wxTheApp->ProcessIdle();
    CWEXPOfficeStatusBarPane* pPane = s_frame->GetStatusBar()->FindByID(nID);
    return pPane ? pPane->GetText() : CString("(no pane)");
  }
  static bool PaneShows(UINT nID, const char* pszText)
  {
    return PumpUntil([&] { return PaneText(nID) == pszText; }, 3s);
  }

  /// The path of a document that the program saved, holding one rectangle.
  std::string SavedDocument(const char* pszName)
  {
    const std::string path = m_folder + "/" + pszName;
    CPlotterraDoc* pDoc = NewDocument();
    EXPECT_NE(pDoc, nullptr);
    CPlotterraView* pView = ViewOf(pDoc);
    DrawRect(pView, CRect(60, 60, 160, 120));
    EXPECT_TRUE(PumpUntil([&] { return pDoc->m_pDataModel->GetCompsCount() == 1; }, 3s)) << "no rectangle drawn";
    EXPECT_TRUE(pDoc->DoSave(path.c_str(), TRUE));
    pDoc->OnCloseDocument();
    Settle();
    return path;
  }

  static std::vector<CString> RecentPaths()
  {
    std::vector<CString> out;
    for (int i = 0; i < theApp.m_pRecentFileList->GetSize(); ++i)
      if (!(*theApp.m_pRecentFileList)[i].IsEmpty())
        out.push_back((*theApp.m_pRecentFileList)[i]);
    return out;
  }

  static std::vector<CString> OpenPaths()
  {
    std::vector<CString> out;
    for (CDocument* pDoc : theApp.m_pDocManager->GetDocuments())
      out.push_back(pDoc->GetPathName());
    return out;
  }

  std::string m_folder;
};

// ---- the shape menu ---------------------------------------------------------------------------

TEST_F(FrameRoads, RightClickOnTheViewOpensTheShapeMenuOnce)
{
  CPlotterraView* pView = ViewOf(NewDocument());
  ASSERT_NE(pView, nullptr);
  std::vector<std::vector<UINT>> shown;
  CWnd* pOwner = nullptr;
  CPoint ptAt;
  CWEXPPopupMenu::SetChooserForTesting([&](CWEXPPopupMenu& popup) -> UINT {
    std::vector<UINT> ids;
    for (int i = 0; i < popup.GetMenu()->GetMenuItemCount(); ++i)
      ids.push_back(popup.GetMenu()->GetMenuItemID(i));
    shown.push_back(ids);
    pOwner = popup.GetOwner();
    ptAt = popup.GetPosition();
    return 0;
  });
  const CPoint pt = ScreenOf(pView, CPoint(300, 250));
  Click(pt, wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); }, 3s)) << "no context menu after a right click";
  Settle();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(pOwner, pView);
  EXPECT_EQ(ptAt, pt);
  // Menu 115's first popup: build and break up composites ... the property editor.
  const std::vector<UINT> expected = {40050, 32820, 0, 32819, 40023, 40023, 40041, 0, 40026};
  EXPECT_EQ(shown[0], expected);
}

// ---- the recent files -------------------------------------------------------------------------

TEST_F(FrameRoads, EveryRecentEntryOpensItsFileAndAGoneOneIsReportedAndDropped)
{
  std::vector<std::string> files;
  for (const char* name : {"a.jmg", "b.jmg", "c.jmg", "d.jmg"})
    files.push_back(SavedDocument(name));
  // Newest first: d, c, b, a.
  ASSERT_EQ(RecentPaths().size(), 4u);
  ASSERT_EQ(RecentPaths()[0], CString(files[3].c_str()));

  for (int nEntry = 0; nEntry < 4; ++nEntry) {
    SCOPED_TRACE(nEntry + 1);
    const CString path = RecentPaths()[static_cast<size_t>(nEntry)];
    ChooseFromApplicationMenu(ID_FILE_MRU_FILE1 + static_cast<UINT>(nEntry));
    ASSERT_TRUE(PumpUntil([&] { return OpenPaths().size() == 1; }, 3s)) << "entry opened nothing";
    EXPECT_EQ(OpenPaths()[0], path);
    EXPECT_EQ(dynamic_cast<CPlotterraDoc*>(theApp.m_pDocManager->GetDocuments()[0])->m_pDataModel->GetCompsCount(),
              1);
    // The opened file goes first.
    EXPECT_EQ(RecentPaths()[0], path);
    theApp.CloseAllDocuments(TRUE);
    Settle();
  }
  EXPECT_TRUE(m_boxes.texts.empty());

  // A file deleted behind the program's back.
  const CString gone = RecentPaths()[2];
  std::filesystem::remove(gone.GetString());
  ChooseFromApplicationMenu(ID_FILE_MRU_FILE1 + 2);
  ASSERT_TRUE(PumpUntil([&] { return !m_boxes.texts.empty(); }, 3s)) << "a gone file gave no message";
  EXPECT_TRUE(OpenPaths().empty());
  ASSERT_EQ(m_boxes.texts.size(), 1u);
  EXPECT_NE(m_boxes.texts[0].Find(gone), -1) << m_boxes.texts[0].GetString();
  ASSERT_EQ(RecentPaths().size(), 3u);
  for (const CString& p : RecentPaths())
    EXPECT_NE(p, gone);
}

TEST_F(FrameRoads, LongRecentPathsAreShortenedInTheMiddle)
{
  const std::string deep =
    m_folder + "/plant-north/building-7/process-lines/line-12/diagrams-approved-2026/revision-c/final";
  std::filesystem::create_directories(deep);
  const std::string longPath = deep + "/boiler-feedwater-and-condensate-return-overview.jmg";
  {
    CPlotterraDoc* pDoc = NewDocument();
    ASSERT_TRUE(pDoc->DoSave(longPath.c_str(), TRUE));
    pDoc->OnCloseDocument();
    Settle();
  }
  CMenu menu;
  menu.CreatePopupMenu();
  s_frame->GetRibbonBar()->BuildMainMenu(menu);
  CString item;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i)
    if (menu.GetMenuItemID(i) == ID_FILE_MRU_FILE1)
      menu.GetMenuString(i, item, MF_BYPOSITION);
  ASSERT_FALSE(item.IsEmpty());
  // "&1 " then the start of the path, "...", and the end with the whole file name.
  EXPECT_EQ(item.Left(3), CString("&1 "));
  EXPECT_LE(item.GetLength() - 3, 60) << item.GetString();
  EXPECT_NE(item.Find("..."), -1) << item.GetString();
  EXPECT_EQ(item.Right(static_cast<int>(strlen("/boiler-feedwater-and-condensate-return-overview.jmg"))),
            CString("/boiler-feedwater-and-condensate-return-overview.jmg"))
    << item.GetString();
  EXPECT_EQ(item.Mid(3, 1), CString("/"));
}

// ---- the status bar ---------------------------------------------------------------------------

TEST_F(FrameRoads, StatusBarCountsTheShapesAndTheSelection)
{
  EXPECT_TRUE(PaneShows(32831, "Object Count: None"));
  EXPECT_TRUE(PaneShows(32838, "Selected Count: None"));

  CPlotterraView* pView = ViewOf(NewDocument());
  ASSERT_NE(pView, nullptr);
  EXPECT_TRUE(PaneShows(32831, "Object Count: 0"));
  EXPECT_TRUE(PaneShows(32838, "Selected Count: 0"));

  for (int i = 0; i < 4; ++i)
    DrawRect(pView, CRect(60 + 150 * i, 60, 160 + 150 * i, 120));
  s_frame->SendMessage(WM_COMMAND, ID_VEP_TOOL_SELECT, 0);
  ASSERT_TRUE(PumpUntil([&] { return pView->GetCurrentModel()->GetCompsCount() == 4; }, 3s))
    << pView->GetCurrentModel()->GetCompsCount() << " shapes drawn";
  EXPECT_TRUE(PaneShows(32831, "Object Count: 4")) << PaneText(32831).GetString();

  // A band around the first two.
  Drag(ScreenOf(pView, CPoint(40, 40)), ScreenOf(pView, CPoint(330, 140)));
  ASSERT_TRUE(PumpUntil([&] { return pView->GetSelectionCount() == 2; }, 3s)) << pView->GetSelectionCount() << " selected";
  EXPECT_TRUE(PaneShows(32838, "Selected Count: 2")) << PaneText(32838).GetString();

  theApp.CloseAllDocuments(TRUE);
  Settle();
  EXPECT_TRUE(PaneShows(32831, "Object Count: None"));
  EXPECT_TRUE(PaneShows(32838, "Selected Count: None"));
}

// ---- the keys ---------------------------------------------------------------------------------

TEST_F(FrameRoads, StandardKeysUndoRedoSelectAllClearAndSave)
{
  const std::string path = SavedDocument("keys.jmg");
  auto* pDoc = dynamic_cast<CPlotterraDoc*>(theApp.OpenDocumentFile(path.c_str()));
  Settle();
  CPlotterraView* pView = ViewOf(pDoc);
  ASSERT_NE(pView, nullptr);
  CVEDataModel* pModel = pView->GetCurrentModel();
  ASSERT_EQ(pModel->GetCompsCount(), 1);

  DrawRect(pView, CRect(260, 60, 360, 120));
  s_frame->SendMessage(WM_COMMAND, ID_VEP_TOOL_SELECT, 0);
  ASSERT_TRUE(PumpUntil([&] { return pModel->GetCompsCount() == 2; }, 3s));
  // A click on the empty page: nothing selected, the keys go to the view.
  Click(ScreenOf(pView, CPoint(500, 400)));
  ASSERT_TRUE(PumpUntil([&] { return pView->GetSelectionCount() == 0; }, 3s));

  CtrlKey('Z');
  EXPECT_TRUE(PumpUntil([&] { return pModel->GetCompsCount() == 1; }, 2s)) << "ctrl+Z did not undo";
  CtrlKey('Y');
  EXPECT_TRUE(PumpUntil([&] { return pModel->GetCompsCount() == 2; }, 2s)) << "ctrl+Y did not redo";
  CtrlKey('A');
  EXPECT_TRUE(PumpUntil([&] { return pView->GetSelectionCount() == 2; }, 2s)) << "ctrl+A did not select all";
  guitest::Key(WXK_DELETE);
  EXPECT_TRUE(PumpUntil([&] { return pModel->GetCompsCount() == 0; }, 2s)) << "Delete did not clear";
  CtrlKey('Z');
  EXPECT_TRUE(PumpUntil([&] { return pModel->GetCompsCount() == 2; }, 2s)) << "ctrl+Z did not bring both back";
  CtrlKey('A');
  ASSERT_TRUE(PumpUntil([&] { return pView->GetSelectionCount() == 2; }, 2s));

  // Tag order, find and replace have no handler yet: their keys do nothing and their
  // commands are disabled.
  const int nDocs = static_cast<int>(OpenPaths().size());
  for (const auto& [nKey, nID] : {std::pair{'D', 41034u}, std::pair{'F', 41347u}, std::pair{'H', 41348u}}) {
    SCOPED_TRACE(nID);
    CtrlKey(nKey);
    EXPECT_EQ(static_cast<int>(OpenPaths().size()), nDocs);
    EXPECT_EQ(pModel->GetCompsCount(), 2);
    EXPECT_EQ(pView->GetSelectionCount(), 2);
    EXPECT_TRUE(m_boxes.texts.empty());
    CCmdUI state;
    state.m_nID = nID;
    state.DoUpdate(s_frame, TRUE);
    EXPECT_FALSE(state.m_bEnabled);
  }

  ASSERT_TRUE(pDoc->IsModified());
  const auto before = std::filesystem::file_size(path);
  CtrlKey('S');
  EXPECT_TRUE(PumpUntil([&] { return !pDoc->IsModified(); }, 2s)) << "ctrl+S did not save";
  EXPECT_GT(std::filesystem::file_size(path), before);
  theApp.CloseAllDocuments(TRUE);
  Settle();
  auto* pAgain = dynamic_cast<CPlotterraDoc*>(theApp.OpenDocumentFile(path.c_str()));
  ASSERT_NE(pAgain, nullptr);
  EXPECT_EQ(pAgain->m_pDataModel->GetCompsCount(), 2);
}

} // namespace
