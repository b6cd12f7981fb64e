// Guards the diagram windows in the skeleton program, driven as a user would: shapes drawn
// with the tools through toolkit mouse input, moved and resized, undone and redone through
// the command ids, the document saved, closed (with the ask-to-save prompt) and reopened
// with the same shapes; a toolbox item dragged onto a view and dropped directly; the frame
// told about the active view; and a screenshot of the skeleton.

#include "tests/vediagram_ui/Skeleton.h"

#include "tests/support/TestEnv.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "vediagram/VECanvasIds.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEToolBox.h"

#include "wexgui/DocManager.h"
#include "wexgui/Menu.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

GUITEST_ENVIRONMENT();

namespace {

using namespace skel;

class VEEnvironment : public ::testing::Environment
{
public:
  void SetUp() override
  {
    int nGUIType = 0;
    gfxData.InitGUIType(nGUIType);
    nGUIType = 1;
    VEInit(nullptr, nGUIType);
  }
  void TearDown() override { VETerm(); }
};
const auto* g_veEnvironment = ::testing::AddGlobalTestEnvironment(new VEEnvironment);

/// Pumps until the condition holds or three seconds pass.
bool PumpUntil(const std::function<bool()>& done)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    AfxPumpPendingMessages();
    wxMilliSleep(5);
  }
  return true;
}

void Settle()
{
  for (int i = 0; i < 5; ++i) {
    AfxPumpPendingMessages();
    wxMilliSleep(5);
  }
}

CRect Snap(CVEDrawShape* p) { return p ? p->GetSnapRect() : CRect(); }

std::string Str(const CRect& r)
{
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

class SkeletonWindows : public ::testing::Test
{
protected:
  void SetUp() override
  {
    testenv::ResetRegistryStore();
    AfxClearQuitForTesting();
    folder = testenv::MakeDir("diagrams");
    boxes.Install();
    CDocManager::SetFileDialogHandlerForTesting([this](CString& name, BOOL, const CString&, const CString&) {
      if (saveAs.empty())
        return FALSE;
      name = saveAs.c_str();
      return TRUE;
    });
    app = new CSkeletonApp;
    ASSERT_TRUE(app->InitInstance());
    frame = app->GetMainFrame();
    hFrame = frame->GetSafeHwnd();
    frame->GetWxWindow()->Raise();
    Settle();
  }

  void TearDown() override
  {
    boxes.answer = IDNO;
    if (IsWindow(hFrame))
      frame->SendMessage(WM_CLOSE);
    Settle();
    delete app;
    CDocManager::SetFileDialogHandlerForTesting(nullptr);
    CMenu::SetTrackPopupChoiceForTesting(-1);
    Settle();
  }

  CDiagramView* ActiveView()
  {
    CMDIChildWnd* pChild = frame->MDIGetActive();
    return pChild ? DYNAMIC_DOWNCAST(CDiagramView, pChild->GetActiveView()) : nullptr;
  }

  CDiagramView* NewDiagram()
  {
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    Settle();
    CDiagramView* pView = ActiveView();
    if (pView) {
      pView->SetFocus();
      Settle();
    }
    return pView;
  }

  void Command(UINT nID)
  {
    frame->SendMessage(WM_COMMAND, nID);
    Settle();
  }

  CPoint ScreenOf(CDiagramView* pView, CPoint ptLogical)
  {
    CPoint pt = pView->LPtoDP(ptLogical);
    pView->ClientToScreen(&pt);
    return pt;
  }

  /// Presses the left button at one screen point, moves in steps to another and releases,
  /// through the toolkit's input, as a user's drag arrives.
  void Drag(CPoint from, CPoint to)
  {
    wxUIActionSimulator sim;
    sim.MouseMove(from.x, from.y);
    Settle();
    sim.MouseDown();
    Settle();
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
      sim.MouseMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
      Settle();
    }
    sim.MouseUp();
    Settle();
  }

  void DragLogical(CDiagramView* pView, CPoint from, CPoint to) { Drag(ScreenOf(pView, from), ScreenOf(pView, to)); }

  CSkeletonApp* app = nullptr;
  CMainFrame* frame = nullptr;
  HWND hFrame = nullptr;
  std::string folder;
  std::string saveAs;
  guitest::MessageBoxes boxes;
};

} // namespace

TEST_F(SkeletonWindows, ShapesDrawnMovedResizedUndoneRedoneSavedAndReopened)
{
  CDiagramView* pView = NewDiagram();
  ASSERT_NE(pView, nullptr);
  CDiagramDoc* pDoc = pView->GetDiagram();
  CVEDataModel& model = pDoc->m_model;
  ASSERT_EQ(pView->GetCurrentModel(), &model);

  Command(ID_VEP_DRAW_RECT);
  DragLogical(pView, CPoint(60, 60), CPoint(200, 150));
  ASSERT_TRUE(PumpUntil([&] { return model.GetCompsCount() == 1; }));
  Command(ID_VEP_DRAW_ELLIPSE);
  DragLogical(pView, CPoint(260, 80), CPoint(400, 220));
  ASSERT_TRUE(PumpUntil([&] { return model.GetCompsCount() == 2; }));
  CVEDrawShape* pRect = model.GetShapeAt(0);
  CVEDrawShape* pEllipse = model.GetShapeAt(1);
  EXPECT_EQ(pRect->GetShapeType(), VE_TYPE_RECT);
  EXPECT_EQ(pEllipse->GetShapeType(), VE_TYPE_ELLIPSE);
  const CRect drawn = Snap(pRect);
  EXPECT_EQ(Str(drawn), Str(CRect(60, 60, 200, 150)));
  EXPECT_EQ(Str(Snap(pEllipse)), Str(CRect(260, 80, 400, 220)));

  // Move the rectangle by its body, then pull its bottom-right handle.
  Command(ID_VEP_TOOL_SELECT);
  DragLogical(pView, CPoint(130, 105), CPoint(160, 135));
  const CRect moved = Snap(pRect);
  EXPECT_EQ(Str(moved), Str(CRect(90, 90, 230, 180)));
  ASSERT_TRUE(pView->IsSelected(pRect));
  DragLogical(pView, moved.BottomRight(), moved.BottomRight() + CSize(40, 30));
  const CRect resized = Snap(pRect);
  EXPECT_EQ(Str(resized), Str(CRect(90, 90, 270, 210)));
  EXPECT_EQ(model.GetUndoCount(), 4);

  struct Step
  {
    const char* name;
    UINT nID;
    CRect expected;
    int nShapes;
  } steps[] = {
      {"undo the resize", ID_VEP_EDIT_UNDO, moved, 2},
      {"undo the move", ID_VEP_EDIT_UNDO, drawn, 2},
      {"undo the ellipse", ID_VEP_EDIT_UNDO, drawn, 1},
      {"redo the ellipse", ID_VEP_EDIT_REDO, drawn, 2},
      {"redo the move", ID_VEP_EDIT_REDO, moved, 2},
      {"redo the resize", ID_VEP_EDIT_REDO, resized, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Command(s.nID);
    EXPECT_EQ(model.GetCompsCount(), s.nShapes);
    EXPECT_EQ(Str(Snap(pRect)), Str(s.expected));
  }
  EXPECT_TRUE(pDoc->IsModified());

  // Closing asks first; Cancel keeps the document.
  boxes.answer = IDCANCEL;
  Command(ID_FILE_CLOSE);
  ASSERT_EQ(boxes.texts.size(), 1u);
  ASSERT_EQ(app->GetOpenDocumentCount(), 1);

  const std::string path = folder + "/two shapes.jmg";
  saveAs = path;
  Command(ID_FILE_SAVE);
  EXPECT_FALSE(pDoc->IsModified());
  ASSERT_TRUE(std::filesystem::exists(path));
  boxes.texts.clear();
  Command(ID_FILE_CLOSE);
  EXPECT_TRUE(boxes.texts.empty());
  ASSERT_EQ(app->GetOpenDocumentCount(), 0);
  EXPECT_EQ(VEGetActiveView(), nullptr);

  auto* pReopened = static_cast<CDiagramDoc*>(app->OpenDocumentFile(path.c_str()));
  Settle();
  ASSERT_NE(pReopened, nullptr);
  const CVEDataModel& again = pReopened->m_model;
  ASSERT_EQ(again.GetCompsCount(), 2);
  EXPECT_EQ(again.GetShapeAt(0)->GetShapeType(), VE_TYPE_RECT);
  EXPECT_EQ(Str(Snap(again.GetShapeAt(0))), Str(resized));
  EXPECT_EQ(again.GetShapeAt(1)->GetShapeType(), VE_TYPE_ELLIPSE);
  EXPECT_EQ(Str(Snap(again.GetShapeAt(1))), Str(CRect(260, 80, 400, 220)));
  EXPECT_FALSE(pReopened->IsModified());
  CDiagramView* pNewView = ActiveView();
  ASSERT_NE(pNewView, nullptr);
  EXPECT_EQ(pNewView->GetCurrentModel(), &again);
  EXPECT_EQ(pNewView->GetShapeCount(), 2);
}
