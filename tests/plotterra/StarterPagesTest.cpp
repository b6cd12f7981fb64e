// Guards the toolbox pages shipped in the program's Shapes folder and the road a user takes
// with them: the generated pages hold one item for every type the model's factory makes and
// are listed in index.dat; a first start in a fresh home shows them (and leaves a
// screenshot); a page the program saved and opened again gives meter and lamp shapes when its
// items are dragged onto the view with the mouse, quickly or slowly; with the program's folder
// read-only, as installed, the pages come from there and a saved page goes to the user's
// folder.

#include "plotterra/MainFrame.h"
#include "plotterra/MyExtDataModel.h"
#include "plotterra/PlotterraApp.h"
#include "plotterra/PlotterraDoc.h"
#include "plotterra/PlotterraView.h"
#include "plotterra/ToolBoxBar.h"
#include "plotterra/ToolBoxIndex.h"

#include "platform/LoadError.h"
#include "platform/Folders.h"
#include "shapes/OwnShapeIds.h"
#include "tests/plotterra/MainFrameFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEToolBox.h"
#include "wexgui/Dialog.h"
#include "wexgui/DocManager.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/window.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

GUITEST_ENVIRONMENT();

namespace {

namespace fs = std::filesystem;

constexpr UINT ID_TOOLBOX_CLOSE = 41100;
constexpr UINT ID_TOOLBOX_OPEN = 41071;
constexpr UINT ID_FRAME_SAVE_PAGE = 40017;

/// The Shapes folder the build writes beside the program.
const fs::path kShipped = QUINTORA_STARTER_SHAPES;

struct ShippedPage
{
  CString strFileName;
  std::unique_ptr<CVEToolBoxPage> pPage;
};

/// The pages that the shipped index lists, read from the shipped folder.
std::vector<ShippedPage> ReadShippedPages()
{
  std::vector<ShippedPage> pages;
  const std::string bytes = testenv::ReadFile((kShipped / "index.dat").string());
  for (const CToolBoxIndexEntry& entry : CToolBoxIndex::FromBytes(bytes).GetEntries()) {
    ShippedPage page{entry.m_strFileName, std::make_unique<CVEToolBoxPage>()};
    EXPECT_TRUE(page.pPage->OpenDocument((kShipped / entry.m_strFileName.GetString()).c_str()))
        << GetLastLoadError().GetText().GetString();
    pages.push_back(std::move(page));
  }
  return pages;
}

TEST(StarterPages, HoldAnItemForEveryTypeTheFactoryMakes)
{
  const std::vector<ShippedPage> pages = ReadShippedPages();
  ASSERT_FALSE(pages.empty());
  std::map<UINT, CString> offered;
  std::set<CString> files;
  for (const ShippedPage& page : pages) {
    SCOPED_TRACE(page.strFileName.GetString());
    EXPECT_TRUE(files.insert(page.strFileName).second) << "listed once";
    EXPECT_EQ(page.pPage->GetObjectCaption() + ".trs", page.strFileName);
    EXPECT_GT(page.pPage->GetItemCount(), 0);
    for (int i = 0; i < page.pPage->GetItemCount(); ++i) {
      const CVEToolBoxItem* pItem = page.pPage->GetItemAt(i);
      EXPECT_TRUE(offered.emplace(pItem->GetShapeType(), pItem->GetCaption()).second)
          << "type " << pItem->GetShapeType() << " offered twice";
      EXPECT_TRUE(pItem->HasIcon()) << pItem->GetCaption().GetString();
    }
  }
  std::map<UINT, CString> made;
  for (const CMyExtDataModel::FactoryType& type : CMyExtDataModel::GetFactoryTypes())
    made.emplace(type.nType, type.pszToolCaption);
  EXPECT_EQ(offered, made);
  // Today's own shapes at least; later shape types come with their factory rows.
  EXPECT_TRUE(made.count(VE_TYPE_EXT_METER) && made.count(VE_TYPE_EXT_ELLIPSE));
}

/// The program started in a fresh home whose program folder holds the shipped Shapes folder.
class FirstStart : public ::testing::Test
{
protected:
  void SetUp() override
  {
    const fs::path shapes = fs::path(GetProgramFolder().GetString()) / "Shapes";
    fs::remove_all(shapes);
    fs::remove_all(fs::path(GetUserDataFolder().GetString()) / "Shapes");
    fs::create_directories(shapes);
    for (const fs::directory_entry& e : fs::directory_iterator(kShipped))
      fs::copy_file(e.path(), shapes / e.path().filename());
    m_boxes.Install();
    CDialog::SetModalHookForTesting([](CDialog&) { return IDOK; });  // the render-mode dialog
    Start();
  }

  void Start()
  {
    m_app = new CPlotterraApp;
    ASSERT_TRUE(plottest::StartProgram(*m_app));
    Frame()->ShowWindow(SW_SHOWMAXIMIZED);
    Frame()->RecalcLayout();
    guitest::Settle();
  }

  void TearDown() override
  {
    CToolBoxWnd::SetOpenPageChooser({});
    Stop();
    CDialog::SetModalHookForTesting(nullptr);
  }

  void Stop() { plottest::StopProgram(m_app); }

  CMainFrame* Frame() const { return DYNAMIC_DOWNCAST(CMainFrame, m_app->m_pMainWnd); }
  CToolBoxWnd& Box() const { return Frame()->GetToolBoxBar().GetToolBoxWnd(); }
  CPlotterraDoc* Document() const
  {
    const std::vector<CDocument*> docs = m_app->m_pDocManager->GetDocuments();
    return docs.size() == 1 ? DYNAMIC_DOWNCAST(CPlotterraDoc, docs[0]) : nullptr;
  }

  /// Drags item i of the open page to the model point with the pointer: through nSteps moves
  /// the program gets time for, or (0) pressed, moved and released before it reads any.
  void DragItem(int i, CPoint ptModel, int nSteps)
  {
    CVEToolBoxPageWnd* pPageWnd = Box().GetToolBoxWnd();
    auto* pView = plottest::ViewOf(Document());
    ASSERT_TRUE(pPageWnd && pView);
    CPoint from = pPageWnd->GetItemRect(i).CenterPoint();
    pPageWnd->ClientToScreen(&from);
    const CPoint to = plottest::ScreenOf(pView, ptModel);
    if (nSteps == 0) {
      ASSERT_TRUE(guitest::DragBurst(from, to)) << "the display takes no synthetic input";
      guitest::Settle();
    } else {
      guitest::Drag(from, to, nSteps);
    }
  }

  plottest::ProgramTestHooks m_hooks;
  CPlotterraApp* m_app = nullptr;
  guitest::MessageBoxes m_boxes;
};

TEST_F(FirstStart, ShowsTheStarterPages)
{
  std::vector<CString> expected;
  for (const ShippedPage& page : ReadShippedPages())
    expected.push_back(ToolBoxCaptionOfFileName(page.strFileName));
  std::vector<CString> shown;
  for (int i = 0; i < Box().GetPageCount(); ++i)
    shown.push_back(Box().GetPage(i)->GetObjectCaption());
  EXPECT_EQ(shown, expected);
  ASSERT_EQ(Box().GetActiveIndex(), 0);
  CVEToolBoxPageWnd* pPageWnd = Box().GetToolBoxWnd();
  ASSERT_TRUE(pPageWnd && pPageWnd->IsWindowVisible());
  ASSERT_GT(Box().GetActivePage()->GetItemCount(), 0);
  EXPECT_TRUE(m_boxes.texts.empty());

  // The first start as the user sees it, once the first item's icon is drawn: its cell on
  // screen holds more than the page's background.
  wxWindow* pFrame = Frame()->GetWxWindow();
  ASSERT_NE(pFrame, nullptr);
  CRect cell = pPageWnd->GetItemRect(0);
  pPageWnd->ClientToScreen(&cell);
  const wxRect rcCell(cell.left, cell.top, cell.Width(), cell.Height());
  EXPECT_TRUE(guitest::PumpUntil([&] { return guitest::CountColours(guitest::ScreenImage(rcCell)) > 8; }))
    << guitest::CountColours(guitest::ScreenImage(rcCell)) << " colours in the first item's cell";
  const wxRect r = pFrame->GetScreenRect();
  const wxImage shot =
    guitest::SaveAndReadBack(guitest::ScreenImage(r), std::string(QUINTORA_SCREENSHOT_DIR) + "/first-start.png");
  ASSERT_TRUE(shot.IsOk());
  EXPECT_EQ(shot.GetSize(), r.GetSize());
  // The file holds the icon too.
  const wxRect inShot =
    wxRect(rcCell.x - r.x, rcCell.y - r.y, rcCell.width, rcCell.height).Intersect(wxRect(shot.GetSize()));
  ASSERT_FALSE(inShot.IsEmpty());
  EXPECT_GT(guitest::CountColours(shot.GetSubImage(inShot)), 8);
}

TEST_F(FirstStart, MeterAndLampDraggedFromAPageTheProgramSavedAndOpened)
{
  // The page of the meter and the lamp, saved by the frame's save-page command, removed and
  // opened again through the toolbox's open command.
  int nPage = -1;
  for (int i = 0; i < Box().GetPageCount() && nPage < 0; ++i)
    for (int j = 0; j < Box().GetPage(i)->GetItemCount(); ++j)
      if (Box().GetPage(i)->GetItemAt(j)->GetShapeType() == static_cast<UINT>(VE_TYPE_EXT_METER))
        nPage = i;
  ASSERT_GE(nPage, 0);
  ASSERT_TRUE(Box().ActivatePage(nPage));
  const CString strCaption = Box().GetActivePage()->GetObjectCaption();
  const CString strFile = Box().GetActivePage()->GetFileName();
  const auto written = fs::last_write_time(strFile.GetString());
  fs::last_write_time(strFile.GetString(), written - std::chrono::hours(1));
  Frame()->SendMessage(WM_COMMAND, ID_FRAME_SAVE_PAGE);
  EXPECT_GT(fs::last_write_time(strFile.GetString()), written - std::chrono::hours(1)) << "saved again";
  Box().SendMessage(WM_COMMAND, ID_TOOLBOX_CLOSE);
  ASSERT_EQ(Box().GetPageCount(), static_cast<int>(ReadShippedPages().size()) - 1);
  CToolBoxWnd::SetOpenPageChooser([&](const CStringArray&, CString& strName) {
    strName = strCaption;
    return TRUE;
  });
  Box().SendMessage(WM_COMMAND, ID_TOOLBOX_OPEN);
  guitest::Settle();
  ASSERT_EQ(Box().GetActivePage()->GetObjectCaption(), strCaption);
  CVEToolBoxPage* pPage = Box().GetActivePage();

  CPlotterraDoc* pDoc = Document();
  ASSERT_NE(pDoc, nullptr);
  CVEDataModel* pModel = pDoc->m_pDataModel;
  struct Case
  {
    UINT nType;
    int nSteps;  ///< 0: press, move and release all queued at once
    CPoint ptDrop;
  };
  const Case cases[] = {
      {VE_TYPE_EXT_METER, 0, CPoint(300, 250)},
      {VE_TYPE_EXT_ELLIPSE, 0, CPoint(700, 250)},
      {VE_TYPE_EXT_METER, 6, CPoint(300, 550)},
      {VE_TYPE_EXT_ELLIPSE, 6, CPoint(700, 600)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.nType << ", " << c.nSteps << " steps");
    int nItem = -1;
    for (int j = 0; j < pPage->GetItemCount(); ++j)
      if (pPage->GetItemAt(j)->GetShapeType() == c.nType)
        nItem = j;
    ASSERT_GE(nItem, 0);
    const int nBefore = pModel->GetCompsCount();
    DragItem(nItem, c.ptDrop, c.nSteps);
    ASSERT_TRUE(guitest::PumpUntil([&] { return pModel->GetCompsCount() == nBefore + 1; }));
    CVEDrawShape* pShape = pModel->GetShapeAt(nBefore);
    EXPECT_EQ(pShape->GetShapeType(), static_cast<int>(c.nType));
    const CPoint centre = pShape->GetSnapRect().CenterPoint();
    EXPECT_NEAR(centre.x, c.ptDrop.x, 2);
    EXPECT_NEAR(centre.y, c.ptDrop.y, 2);
  }
  EXPECT_TRUE(m_boxes.texts.empty());
}

/// The same first start with the program's folder read-only, as for an installed program.
class InstalledFirstStart : public FirstStart
{
protected:
  void SetUp() override
  {
    const CString program = GetProgramFolder();
    SetFolderWritableTestForTesting([program](const CString& folder) { return folder != program && folder != program + "/Shapes"; });
    FirstStart::SetUp();
  }
  void TearDown() override
  {
    FirstStart::TearDown();
    SetFolderWritableTestForTesting({});
  }
};

TEST_F(InstalledFirstStart, ShowsTheStarterPagesAndSavesThemIntoTheUserFolder)
{
  const CString programShapes = GetProgramFolder() + "/Shapes";
  ASSERT_EQ(Box().GetPageCount(), static_cast<int>(ReadShippedPages().size()));
  const CString strShipped = Box().GetActivePage()->GetFileName();
  ASSERT_EQ(strShipped.Left(programShapes.GetLength() + 1), programShapes + "/");
  const std::string shipped = testenv::ReadFile(strShipped.GetString());

  // Saved in place, it goes to the user's folder under its own name; the program's copy and
  // the index stay.
  Frame()->SendMessage(WM_COMMAND, ID_FRAME_SAVE_PAGE);
  const CString strUser = GetUserDataFolder() + "/Shapes/" + ToolBoxFileNameOfPath(strShipped);
  EXPECT_TRUE(m_boxes.texts.empty());
  EXPECT_EQ(Box().GetActivePage()->GetFileName(), strUser);
  EXPECT_EQ(testenv::ReadFile(strUser.GetString()), shipped);
  EXPECT_EQ(testenv::ReadFile(strShipped.GetString()), shipped);
  EXPECT_FALSE(fs::exists(GetUserDataFolder().GetString() + std::string("/Shapes/index.dat")));

  // The next start finds the user's copy first.
  Stop();
  Start();
  ASSERT_EQ(Box().GetPageCount(), static_cast<int>(ReadShippedPages().size()));
  EXPECT_EQ(Box().GetPage(0)->GetFileName(), strUser);
  EXPECT_EQ(Box().GetPage(1)->GetFileName().Left(programShapes.GetLength() + 1), programShapes + "/");
}

} // namespace
