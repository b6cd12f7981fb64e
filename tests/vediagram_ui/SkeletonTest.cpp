// Guards the diagram windows in the skeleton program, driven as a user would: shapes drawn
// with the tools through toolkit mouse input, moved and resized, undone and redone through
// the command ids and the ribbon, the document saved, closed (with the ask-to-save prompt) and
// reopened with the same shapes; a toolbox item dragged onto a view and dropped directly;
// scroll bars, the wheel and keys reaching the canvas; a view printed into a PDF file; the
// frame told about the active view; and a screenshot of the skeleton.

#include "tests/vediagram_ui/Skeleton.h"

#include "tests/support/TestEnv.h"
#include "platform/DC.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "vediagram/VECanvasIds.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEToolBox.h"

#include "wexgui/DocManager.h"
#include "wexgui/Menu.h"
#include "wexgui/Printing.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Scroll bars that stay on screen (not overlays shown on hover), so the screenshot has them.
static const bool g_plainScrollBars [[maybe_unused]] = (setenv("GTK_OVERLAY_SCROLLING", "0", 0), true);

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

using guitest::Drag;
using guitest::PumpUntil;
using guitest::Settle;

/// The page count pdfinfo reports, -1 when it cannot read the file.
int PdfPages(const std::string& path)
{
  std::string out;
  if (FILE* p = popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r")) {
    char buf[1024];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
      out.append(buf, n);
    pclose(p);
  }
  const size_t at = out.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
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

  void DragLogical(CDiagramView* pView, CPoint from, CPoint to) { Drag(ScreenOf(pView, from), ScreenOf(pView, to)); }

  /// The event the toolkit sends for a click on a ribbon button.
  static void ClickButton(CWEXPOfficeBaseElement* pElem)
  {
    wxRibbonButtonBar* pBar = pElem->GetWxButtonBar();
    ASSERT_NE(pBar, nullptr);
    wxRibbonButtonBarEvent e(wxEVT_RIBBONBUTTONBAR_CLICKED, pBar->GetId(), pBar, pElem->GetWxButton());
    e.SetEventObject(pBar);
    pBar->ProcessWindowEvent(e);
    Settle();
  }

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
  CWEXPOfficeBaseElement* pUndo = frame->m_wndRibbonBar.FindByID(ID_VEP_EDIT_UNDO);
  ASSERT_NE(pUndo, nullptr);
  frame->OnIdleUpdateCmdUI();
  EXPECT_TRUE(pUndo->IsDisabled());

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

  // The ribbon's undo button is enabled by the view while there is something to undo, and
  // its click reaches the view through the frame's routing.
  frame->OnIdleUpdateCmdUI();
  EXPECT_FALSE(pUndo->IsDisabled());
  ClickButton(pUndo);
  EXPECT_EQ(Str(Snap(pRect)), Str(moved));
  Command(ID_VEP_EDIT_REDO);
  EXPECT_EQ(Str(Snap(pRect)), Str(resized));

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

TEST_F(SkeletonWindows, ToolBoxItemsDraggedOntoAViewMakeTheirShapes)
{
  CDiagramView* pView = NewDiagram();
  ASSERT_NE(pView, nullptr);
  CVEDataModel& model = pView->GetDiagram()->m_model;
  CVEMultiToolBoxWnd& toolbox = frame->m_wndToolBoxPane.m_wndToolBox;
  CVEToolBoxPageWnd* pPageWnd = toolbox.GetToolBoxWnd();
  ASSERT_NE(pPageWnd, nullptr);
  CVEToolBoxPage* pPage = toolbox.GetActivePage();
  ASSERT_NE(pPage, nullptr);
  ASSERT_EQ(pPage->GetItemCount(), 2);

  // A real drag from the rectangle item to the page point (300, 250).
  CPoint from = pPageWnd->GetItemRect(0).CenterPoint();
  pPageWnd->ClientToScreen(&from);
  Drag(from, ScreenOf(pView, CPoint(300, 250)));
  ASSERT_TRUE(PumpUntil([&] { return model.GetCompsCount() == 1; }));
  EXPECT_FALSE(pPageWnd->IsDragging());
  CVEDrawShape* pDropped = model.GetShapeAt(0);
  EXPECT_EQ(pDropped->GetShapeType(), VE_TYPE_RECT);
  EXPECT_EQ(Str(Snap(pDropped)), Str(CRect(250, 220, 350, 280)));  // the factory's box about the point
  EXPECT_TRUE(pView->IsSelected(pDropped));
  EXPECT_EQ(model.GetUndoCount(), 1);

  // Released over the toolbox itself: no view, no shape.
  CPoint elsewhere = pPageWnd->GetItemRect(1).CenterPoint() + CSize(0, 60);
  pPageWnd->ClientToScreen(&elsewhere);
  Drag(from, elsewhere);
  EXPECT_EQ(model.GetCompsCount(), 1);

  // Dropped directly, as the drop target hands it on.
  COleDataObject ellipse(pPage->GetItemAt(1));
  const CPoint client = pView->LPtoDP(CPoint(120, 400));
  EXPECT_EQ(pView->OnDragOver(&ellipse, 0, client), DROPEFFECT_COPY);
  EXPECT_TRUE(pView->OnDrop(&ellipse, DROPEFFECT_COPY, client));
  ASSERT_EQ(model.GetCompsCount(), 2);
  EXPECT_EQ(model.GetShapeAt(1)->GetShapeType(), VE_TYPE_ELLIPSE);
  EXPECT_EQ(Snap(model.GetShapeAt(1)).CenterPoint(), CPoint(120, 400));

  // What a view refuses changes nothing.
  CVEToolBoxItem unknown(9999, "unknown");
  COleDataObject empty;
  COleDataObject strange(&unknown);
  struct Refusal
  {
    const char* name;
    COleDataObject* pData;
    BOOL bDesignMode;
  } refusals[] = {
      {"data without an item", &empty, TRUE},
      {"a type the factory does not know", &strange, TRUE},
      {"a model in run mode", &ellipse, FALSE},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    model.SetDesignMode(r.bDesignMode);
    EXPECT_FALSE(pView->OnDrop(r.pData, DROPEFFECT_COPY, client));
    EXPECT_EQ(model.GetCompsCount(), 2);
    EXPECT_EQ(model.GetUndoCount(), 2);
  }
  EXPECT_EQ(pView->OnDragOver(&ellipse, 0, client), DROPEFFECT_NONE);
  model.SetDesignMode(TRUE);
}

TEST_F(SkeletonWindows, TheFrameIsToldWhichViewIsActive)
{
  CDiagramView* pFirst = NewDiagram();
  CDiagramView* pSecond = NewDiagram();
  ASSERT_TRUE(pFirst && pSecond);
  EXPECT_EQ(frame->m_pShownView, pSecond);
  EXPECT_EQ(VEGetActiveView(), pSecond);

  frame->MDIActivate(pFirst->GetParentFrame());
  Settle();
  EXPECT_EQ(frame->m_pShownView, pFirst);
  EXPECT_EQ(VEGetActiveView(), pFirst);

  // The frame losing the focus deactivates the view with itself on both sides: it stays shown.
  pFirst->OnActivateView(FALSE, pFirst, pFirst);
  EXPECT_EQ(frame->m_pShownView, pFirst);

  // A zoom tells the frame when the view asks for zoom notices.
  pFirst->m_pNotifyWnd = pFirst;
  frame->m_notices.clear();
  Command(ID_VEP_ZOOM_IN);
  EXPECT_GT(pFirst->GetZoomPercent(), 100);
  EXPECT_NE(std::find(frame->m_notices.begin(), frame->m_notices.end(), VEP_WM_VIEW_UPDATE), frame->m_notices.end());

  // Closing the shown view leaves the frame with the one that comes forward, then with none.
  Command(ID_FILE_CLOSE);
  EXPECT_EQ(frame->m_pShownView, pSecond);
  Command(ID_FILE_CLOSE);
  EXPECT_EQ(app->GetOpenDocumentCount(), 0);
  EXPECT_EQ(frame->m_pShownView, nullptr);
  EXPECT_EQ(VEGetActiveView(), nullptr);
}

TEST_F(SkeletonWindows, ScreenshotOfTheSkeleton)
{
  CDiagramView* pView = NewDiagram();
  ASSERT_NE(pView, nullptr);
  CVEDataModel& model = pView->GetDiagram()->m_model;
  ASSERT_NE(model.CreateShapeByTypeNew(VE_TYPE_RECT, CRect(60, 60, 260, 180)), nullptr);
  ASSERT_NE(model.CreateShapeByTypeNew(VE_TYPE_ELLIPSE, CRect(320, 100, 480, 240)), nullptr);
  frame->GetWxWindow()->Raise();
  frame->GetWxWindow()->Refresh();
  frame->GetWxWindow()->Update();

  // The picture shows what the canvas drew: its back buffer's pixels, where the view is.
  CRect rc;
  frame->GetWindowRect(&rc);
  ASSERT_GT(rc.Width(), 0);
  const wxRect area(rc.left, rc.top, rc.Width(), rc.Height());
  const CImageDC* pBuffer = pView->GetBackBuffer();
  ASSERT_NE(pBuffer, nullptr);
  std::vector<CPoint> points;
  for (CPoint logical : {CPoint(305, 405), CPoint(60, 100), CPoint(400, 170)})
    points.push_back(pView->LPtoDP(logical));
  // A shape's outline and the background both among them: the points do not share one colour.
  EXPECT_NE(pBuffer->GetBitmap().GetPixel(points[0].x, points[0].y), pBuffer->GetBitmap().GetPixel(points[1].x, points[1].y));
  std::string differs;
  EXPECT_TRUE(PumpUntil([&] {
    differs = guitest::DiffersFromBuffer(guitest::ScreenImage(area), rc.TopLeft(), *pView, pBuffer->GetBitmap(), points);
    return differs.empty();
  })) << "the screen never showed the canvas: " << differs;

  const std::string path = (std::filesystem::path(QUINTORA_SCREENSHOT_DIR) / "skeleton.png").string();
  const wxImage image = guitest::SaveAndReadBack(guitest::ScreenImage(area), path);
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(image.GetWidth(), rc.Width());
  EXPECT_EQ(image.GetHeight(), rc.Height());
  EXPECT_GT(guitest::CountColours(image), 8) << "a blank picture";
  EXPECT_EQ(guitest::DiffersFromBuffer(image, rc.TopLeft(), *pView, pBuffer->GetBitmap(), points), "");
}

TEST_F(SkeletonWindows, WheelScrollBarsAndKeysReachTheCanvas)
{
  CDiagramView* pView = NewDiagram();
  ASSERT_NE(pView, nullptr);
  CVEDataModel& model = pView->GetDiagram()->m_model;
  wxWindow* pWx = pView->GetWxWindow();

  struct Scroll
  {
    const char* name;
    UINT message;
    WPARAM wParam;
    CPoint expected;
  } scrolls[] = {
      {"line down", WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), CPoint(0, 20)},
      {"thumb", WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 150), CPoint(0, 150)},
      {"line right", WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), CPoint(20, 150)},
      {"wheel down", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), CPoint(20, 210)},
      {"shift and wheel up", WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, WHEEL_DELTA), CPoint(0, 210)},
      {"top", WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), CPoint(0, 0)},
  };
  for (const Scroll& s : scrolls) {
    SCOPED_TRACE(s.name);
    pView->SendMessage(s.message, s.wParam, 0);
    EXPECT_EQ(pView->GetScrollPos(), s.expected);
    EXPECT_EQ(pWx->GetScrollPos(wxHORIZONTAL), s.expected.x);
    EXPECT_EQ(pWx->GetScrollPos(wxVERTICAL), s.expected.y);
  }

  // Ctrl and the wheel zoom about the pointer: the page point under it stays there.
  const CPoint client(300, 200);
  CPoint screen = client;
  pView->ClientToScreen(&screen);
  const CPoint before = pView->DPtoLP(client);
  pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
  EXPECT_EQ(pView->GetZoomPercent(), 110);
  const CPoint after = pView->DPtoLP(client);
  EXPECT_LE(std::abs(after.x - before.x), 1);
  EXPECT_LE(std::abs(after.y - before.y), 1);
  Command(ID_VEP_ZOOM_100);
  EXPECT_EQ(pView->GetZoomPercent(), 100);

  // A zoom the program sets itself (the pan pane's slider) reaches the scroll bars as well.
  const int nRange = pWx->GetScrollRange(wxVERTICAL);
  pView->SetNewZoomScale(200, FALSE, TRUE);
  Settle();
  EXPECT_EQ(pWx->GetScrollRange(wxVERTICAL), pView->GetScrollExtent().cy);
  EXPECT_GT(pWx->GetScrollRange(wxVERTICAL), nRange);
  Command(ID_VEP_ZOOM_100);

  // Keys: an arrow nudges the selection, Delete removes it, each one undo step.
  CVEDrawShape* pShape = model.CreateShapeByTypeNew(VE_TYPE_RECT, CRect(100, 100, 200, 160));
  ASSERT_NE(pShape, nullptr);
  pView->AddToSelection(pShape);
  const int nSteps = model.GetUndoCount();
  pView->SendMessage(WM_KEYDOWN, VK_RIGHT, MAKELPARAM(1, 0));
  EXPECT_GT(Snap(pShape).left, 100);
  EXPECT_EQ(Snap(pShape).top, 100);
  pView->SendMessage(WM_KEYDOWN, VK_DELETE, MAKELPARAM(1, 0));
  EXPECT_EQ(model.GetCompsCount(), 0);
  EXPECT_EQ(model.GetUndoCount(), nSteps + 2);
}

TEST_F(SkeletonWindows, TheViewsContextMenuCommandsReachTheCanvas)
{
  CDiagramView* pView = NewDiagram();
  ASSERT_NE(pView, nullptr);
  CVEDataModel& model = pView->GetDiagram()->m_model;
  model.CreateShapeByTypeNew(VE_TYPE_RECT, CRect(100, 100, 200, 160));
  model.CreateShapeByTypeNew(VE_TYPE_ELLIPSE, CRect(300, 100, 400, 160));
  pView->ClearSelection();
  struct Case
  {
    const char* name;
    UINT nChoice;
    int nSelected;
    int nShapes;
  } cases[] = {
      {"select all", ID_VEP_EDIT_SELECT_ALL, 2, 2},
      {"delete", ID_VEP_EDIT_DELETE, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMenu::SetTrackPopupChoiceForTesting(static_cast<int>(c.nChoice));
    pView->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pView->GetSafeHwnd()), MAKELPARAM(-1, -1));
    EXPECT_EQ(pView->GetSelectionCount(), c.nSelected);
    EXPECT_EQ(model.GetCompsCount(), c.nShapes);
  }
}

TEST_F(SkeletonWindows, AViewPrintsItsPageIntoAPdfFile)
{
  CDiagramView* pView = NewDiagram();
  ASSERT_NE(pView, nullptr);
  CVEDrawShape* pShape = pView->GetDiagram()->m_model.CreateShapeByTypeNew(VE_TYPE_RECT, CRect(0, 0, 1000, 500));
  ASSERT_NE(pShape, nullptr);
  pShape->SetBkColor(RGB(220, 0, 0));
  const std::string path = folder + "/page.pdf";
  ASSERT_TRUE(PrintViewToPdf(pView, path.c_str()));
  ASSERT_EQ(PdfPages(path), 1);

  // The page shows the diagram: red across the top half of the printed square, white below.
  const std::string png = folder + "/page";
  ASSERT_EQ(std::system(("pdftoppm -r 20 -png -singlefile '" + path + "' '" + png + "'").c_str()), 0);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
    wxImage::AddHandler(new wxPNGHandler);
  wxImage image((png + ".png").c_str(), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(image.IsOk());
  int nRed = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) > 180 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80)
        ++nRed;
  // A4 at 20 dpi is about 165 x 234 pixels; the page square is as wide as the printable area.
  EXPECT_GT(nRed, image.GetWidth() * image.GetWidth() / 4);
  EXPECT_LT(nRed, image.GetWidth() * image.GetHeight() / 2);
}
