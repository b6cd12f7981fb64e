// Guards Plotterra's main frame and drawing view together on a display: the settings a view
// carries to the next one through the application (stored when it closes, applied when the
// next opens; the rubber band only applied, the port display only stored; the document's
// ruler flag over the carried one), the undo and redo texts the view hands the frame and the
// undo/redo message relayed from the frame, .jmg files dropped on the frame (others ignored),
// DDE execute commands through the socket (documents opened, toolbox pages routed with their
// case, over-long or refused commands answered NAK), the style table, the context menu, run
// mode entered and left, and a screenshot of the program with a document open.

#include "plotterra/ChildFrame.h"
#include "plotterra/MainFrame.h"
#include "plotterra/MyDrawWnd.h"
#include "plotterra/PlotterraApp.h"
#include "plotterra/PlotterraDoc.h"
#include "plotterra/PlotterraView.h"
#include "plotterra/MyExtDataModel.h"
#include "render/NewVisualProxy.h"
#include "res/plotterra/resource.h"

#include "tests/support/TestEnv.h"
#include "tests/plotterra/MainFrameFixture.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEGlobal.h"
#include "wexgui/DdeServer.h"
#include "wexgui/DocTemplate.h"
#include "wexgui/OfficeElements.h"
#include "wexgui/PopupMenu.h"
#include "wexgui/Printing.h"

#include <wx/image.h>
#include <wx/print.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

GUITEST_ENVIRONMENT();

namespace {

using namespace std::chrono_literals;

/// The application with the toolbox route watched: the toolbox pane is not part of the frame.
class CTestApp : public CPlotterraApp
{
public:
  std::vector<CString> pages;
  void AddToolboxPage(const CString& strPath) override { pages.push_back(strPath); }
};
CTestApp theApp;

using guitest::PumpUntil;
using plottest::ViewOf;

class PlotterraWindows : public plottest::MainFrameSuite
{
protected:
  static void SetUpTestSuite()
  {
    theApp.EnableShellOpen();
    ShowFrame(theApp);
    s_frame->DragAcceptFiles(TRUE);
  }
  void SetUp() override
  {
    MainFrameSuite::SetUp();
    theApp.pages.clear();
  }

  static std::vector<CString> Texts(const CStringArray& arr)
  {
    std::vector<CString> out;
    for (int i = 0; i < arr.GetSize(); ++i)
      out.push_back(arr[i]);
    return out;
  }
  static std::vector<CDocument*> Documents() { return theApp.m_pDocTemplate->GetDocuments(); }
  /// A document with a rectangle, an ellipse and a text saved to name under the test root.
  static CString SavedDocument(const char* pszName)
  {
    CPlotterraDoc* pDoc = NewDocument();
    EXPECT_NE(pDoc, nullptr);
    CVEDataModel* pModel = pDoc->m_pDataModel;
    pModel->CreateShapeByTypeNew(VE_TYPE_RECT, CRect(40, 40, 200, 120));
    pModel->CreateShapeByTypeNew(VE_TYPE_ELLIPSE, CRect(260, 60, 380, 180));
    const CString path = (testenv::Root() + "/" + pszName).c_str();
    EXPECT_TRUE(pDoc->OnSaveDocument(path));
    pDoc->OnCloseDocument();
    guitest::Pump();
    return path;
  }

};

// ---- the program on screen ----------------------------------------------------------------------------

TEST_F(PlotterraWindows, ScreenshotWithADocumentOpen)
{
  CPlotterraDoc* pDoc = NewDocument();
  ASSERT_NE(ViewOf(pDoc), nullptr);
  CVEDataModel* pModel = pDoc->m_pDataModel;
  pModel->CreateShapeByTypeNew(VE_TYPE_RECT, CRect(60, 60, 260, 180));
  pModel->CreateShapeByTypeNew(VE_TYPE_ELLIPSE, CRect(320, 80, 480, 240));
  pModel->CreateShapeByTypeNew(VE_TYPE_RECT, CRect(140, 260, 420, 340));
  pModel->CreateShapeByTypeNew(VE_TYPE_STATIC, CRect(520, 90, 680, 130));
  s_frame->RecalcLayout();

  // The picture shows what the view drew: its back buffer's pixels, at shapes and beside them.
  CPlotterraView* pView = ViewOf(pDoc);
  wxWindow* w = s_frame->GetWxWindow();
  ASSERT_NE(w, nullptr);
  const CImageDC* pBuffer = nullptr;
  std::vector<CPoint> points;
  std::string differs;
  EXPECT_TRUE(PumpUntil([&] {
    pBuffer = pView->GetBackBuffer();
    if (!pBuffer)
      return false;
    points.clear();
    for (CPoint logical : {CPoint(60, 120), CPoint(400, 80), CPoint(140, 300), CPoint(300, 400)})
      points.push_back(pView->LPtoDP(logical));
    const wxRect r = w->GetScreenRect();
    differs = guitest::DiffersFromBuffer(guitest::ScreenImage(r), CPoint(r.x, r.y), *pView, pBuffer->GetBitmap(), points);
    return differs.empty();
  })) << "the screen never showed the view: " << differs;
  ASSERT_NE(pBuffer, nullptr);
  // Outlines and the background among the points: they do not share one colour.
  EXPECT_NE(pBuffer->GetBitmap().GetPixel(points[0].x, points[0].y), pBuffer->GetBitmap().GetPixel(points[3].x, points[3].y));
  EXPECT_NE(pBuffer->GetBitmap().GetPixel(points[1].x, points[1].y), pBuffer->GetBitmap().GetPixel(points[3].x, points[3].y));

  const wxRect r = w->GetScreenRect();
  ASSERT_GT(r.width, 200);
  ASSERT_GT(r.height, 200);
  const wxImage image = guitest::SaveAndReadBack(guitest::ScreenImage(r), std::string(QUINTORA_SCREENSHOT_DIR) + "/plotterra.png");
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(image.GetSize(), r.GetSize());
  EXPECT_GT(guitest::CountColours(image), 8) << "a blank picture";
  EXPECT_EQ(guitest::DiffersFromBuffer(image, CPoint(r.x, r.y), *pView, pBuffer->GetBitmap(), points), "");
}

// ---- carried settings -------------------------------------------------------------------------------

struct Setting
{
  const char* name;
  int CPlotterraApp::*member;
  std::function<int(CPlotterraView&)> read;
  std::function<void(CPlotterraView&, int)> write;
};

CVEDataModel& ModelOf(CPlotterraView& v)
{
  return *v.GetCurrentModel();
}

const std::vector<Setting>& CarriedSettings()
{
  static const std::vector<Setting> settings = {
    {"keep inside (nSetVal28)", &CPlotterraApp::m_nSetVal28, [](CPlotterraView& v) { return ModelOf(v).m_bKeepInsideCanvas; },
     [](CPlotterraView& v, int n) { ModelOf(v).m_bKeepInsideCanvas = n; }},
    {"page 2012 (nSetVal0)", &CPlotterraApp::m_nSetVal0,
     [](CPlotterraView& v) { return ModelOf(v).GetDefaultProperty()->m_nShowPage; },
     [](CPlotterraView& v, int n) { ModelOf(v).GetDefaultProperty()->m_nShowPage = n; }},
    {"page 2008 (nSetVal5)", &CPlotterraApp::m_nSetVal5,
     [](CPlotterraView& v) { return ModelOf(v).GetDefaultProperty()->m_nShowGrid; },
     [](CPlotterraView& v, int n) { ModelOf(v).GetDefaultProperty()->m_nShowGrid = n; }},
    {"page 2013 (nSetVal3)", &CPlotterraApp::m_nSetVal3,
     [](CPlotterraView& v) { return ModelOf(v).GetDefaultProperty()->m_nSnapToGrid; },
     [](CPlotterraView& v, int n) { ModelOf(v).GetDefaultProperty()->m_nSnapToGrid = n; }},
    {"model word nSetVal2", &CPlotterraApp::m_nSetVal2, [](CPlotterraView& v) { return ModelOf(v).m_nOptionWord2; },
     [](CPlotterraView& v, int n) { ModelOf(v).m_nOptionWord2 = n; }},
    {"model word nSetVal4", &CPlotterraApp::m_nSetVal4, [](CPlotterraView& v) { return ModelOf(v).m_nOptionWord4; },
     [](CPlotterraView& v, int n) { ModelOf(v).m_nOptionWord4 = n; }},
    {"model word nSetVal8", &CPlotterraApp::m_nSetVal8, [](CPlotterraView& v) { return ModelOf(v).m_nOptionWord8; },
     [](CPlotterraView& v, int n) { ModelOf(v).m_nOptionWord8 = n; }},
    {"model word nSetVal9", &CPlotterraApp::m_nSetVal9, [](CPlotterraView& v) { return ModelOf(v).m_nOptionWord9; },
     [](CPlotterraView& v, int n) { ModelOf(v).m_nOptionWord9 = n; }},
    {"model word nSetVal23", &CPlotterraApp::m_nSetVal23, [](CPlotterraView& v) { return ModelOf(v).m_nOptionWord23; },
     [](CPlotterraView& v, int n) { ModelOf(v).m_nOptionWord23 = n; }},
    {"model word nSetVal24", &CPlotterraApp::m_nSetVal24, [](CPlotterraView& v) { return ModelOf(v).m_nOptionWord24; },
     [](CPlotterraView& v, int n) { ModelOf(v).m_nOptionWord24 = n; }},
    {"canvas word nSetVal7", &CPlotterraApp::m_nSetVal7, [](CPlotterraView& v) { return v.m_nOptionWord7; },
     [](CPlotterraView& v, int n) { v.m_nOptionWord7 = n; }},
    {"canvas word nSetVal1", &CPlotterraApp::m_nSetVal1, [](CPlotterraView& v) { return v.m_nOptionWord1; },
     [](CPlotterraView& v, int n) { v.m_nOptionWord1 = n; }},
  };
  return settings;
}

TEST_F(PlotterraWindows, CarriedSettingsPassFromAClosingViewToTheNextOne)
{
  // The first view takes what the application holds (the loaded or default values), here
  // each the opposite of its default.
  for (const Setting& s : CarriedSettings())
    theApp.*s.member = theApp.*s.member ? 0 : 1;
  theApp.m_nRubberBand = 0;
  CPlotterraDoc* pFirst = NewDocument();
  CPlotterraView* pView = ViewOf(pFirst);
  ASSERT_NE(pView, nullptr);
  for (const Setting& s : CarriedSettings()) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.read(*pView), theApp.*s.member);
  }
  EXPECT_EQ(pView->m_nRubberBandSelect, 0);
  // The page the view needs, whatever the model had.
  const CVEFormProperties* pForm = pView->GetCurrentModel()->GetDefaultProperty();
  EXPECT_EQ(pForm->m_dGridX, 10.0);
  EXPECT_EQ(pForm->m_dGridY, 10.0);
  EXPECT_EQ(pForm->m_nGridMajor, 3);
  EXPECT_EQ(pForm->m_nGridStyle, 0);
  EXPECT_EQ(pView->GetRulerUnit(), 10);
  EXPECT_EQ(pView->GetCurrentModel()->GetUIUnit(), 10);

  // The user changes each of them in the view; the view closes and hands them back, except
  // the rubber band, which no view stores; the port display is only stored.
  std::vector<int> changed;
  for (const Setting& s : CarriedSettings()) {
    const int n = s.read(*pView) ? 0 : 1;
    s.write(*pView, n);
    changed.push_back(n);
  }
  pView->m_nRubberBandSelect = 1;
  pView->GetCurrentModel()->SetPortShow(TRUE);
  theApp.m_nSetVal6 = 0;
  pFirst->OnCloseDocument();
  guitest::Pump();
  for (size_t i = 0; i < CarriedSettings().size(); ++i) {
    SCOPED_TRACE(CarriedSettings()[i].name);
    EXPECT_EQ(theApp.*CarriedSettings()[i].member, changed[i]);
  }
  EXPECT_EQ(theApp.m_nRubberBand, 0);
  EXPECT_EQ(theApp.m_nSetVal6, 1);

  // The next view starts with them.
  CPlotterraView* pNext = ViewOf(NewDocument());
  ASSERT_NE(pNext, nullptr);
  for (size_t i = 0; i < CarriedSettings().size(); ++i) {
    SCOPED_TRACE(CarriedSettings()[i].name);
    EXPECT_EQ(CarriedSettings()[i].read(*pNext), changed[i]);
  }
  EXPECT_EQ(pNext->m_nRubberBandSelect, 0);
  EXPECT_FALSE(pNext->GetCurrentModel()->IsPortShow());

  // A change the options dialog makes in the application reaches the next view.
  theApp.m_nSetVal28 = 1;
  theApp.m_nRubberBand = 1;
  CPlotterraView* pThird = ViewOf(NewDocument());
  ASSERT_NE(pThird, nullptr);
  EXPECT_TRUE(pThird->GetCurrentModel()->m_bKeepInsideCanvas);
  EXPECT_EQ(pThird->m_nRubberBandSelect, 1);
}

TEST_F(PlotterraWindows, TheDocumentsRulerFlagDecidesOverTheCarriedOne)
{
  theApp.m_nSetVal27 = 0;
  CPlotterraDoc* pDoc = NewDocument();
  CPlotterraView* pView = ViewOf(pDoc);
  ASSERT_NE(pView, nullptr);
  EXPECT_TRUE(pView->IsRulerVisible());  // a new document's flag is 1

  // A document saved with its flag 0 opens without rulers, whatever the application holds.
  theApp.m_nSetVal27 = 1;
  pDoc->m_nRulerFlag = 0;
  const CString path = (testenv::Root() + "/norulers.jmg").c_str();
  ASSERT_TRUE(pDoc->OnSaveDocument(path));
  pDoc->OnCloseDocument();
  guitest::Pump();
  EXPECT_EQ(theApp.m_nSetVal27, 1);  // the closing view showed its rulers
  CPlotterraView* pReopened = ViewOf(theApp.OpenDocumentFile(path));
  ASSERT_NE(pReopened, nullptr);
  EXPECT_FALSE(pReopened->IsRulerVisible());
  pReopened->GetDocument()->OnCloseDocument();
  guitest::Pump();
  EXPECT_EQ(theApp.m_nSetVal27, 0);
}

// ---- undo and redo ------------------------------------------------------------------------------------

TEST_F(PlotterraWindows, UndoAndRedoTextsReachTheFrame)
{
  CPlotterraDoc* pDoc = NewDocument();
  ASSERT_NE(ViewOf(pDoc), nullptr);
  CVEDataModel* pModel = pDoc->m_pDataModel;
  ASSERT_NE(pModel->CreateShapeByTypeNew(VE_TYPE_RECT, CRect(10, 10, 90, 60)), nullptr);
  ASSERT_NE(pModel->CreateShapeByTypeNew(VE_TYPE_ELLIPSE, CRect(100, 10, 190, 60)), nullptr);
  ASSERT_NE(pModel->CreateShapeByTypeNew(VE_TYPE_RECT, CRect(200, 10, 290, 60)), nullptr);

  CStringArray expected;
  pModel->GetUndoActionText(expected);
  ASSERT_EQ(expected.GetSize(), 3);
  EXPECT_EQ(Texts(s_frame->m_arrUndoTexts), Texts(expected));
  EXPECT_TRUE(s_frame->m_arrRedoTexts.IsEmpty());

  struct Step
  {
    const char* name;
    WPARAM count;
    LPARAM kind;
    int undo, redo, shapes;
  };
  const Step steps[] = {
    {"undo two", 2, WM_UNDOREDO_UNDO, 1, 2, 1},
    {"redo one (any kind but 5000)", 1, 0, 2, 1, 2},
    {"redo more than there is", 9, 1, 3, 0, 3},
    {"undo three", 3, WM_UNDOREDO_UNDO, 0, 3, 0},
    {"undo with nothing left", 1, WM_UNDOREDO_UNDO, 0, 3, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // As the ribbon's undo list does: to the frame, which posts it on to the active view.
    s_frame->PostMessage(WM_UNDOREDO_MACRO, s.count, s.kind);
    EXPECT_TRUE(PumpUntil([&] { return pModel->GetUndoCount() == s.undo; }));
    guitest::Pump();
    EXPECT_EQ(pModel->GetCompsCount(), s.shapes);
    EXPECT_EQ(s_frame->m_arrUndoTexts.GetSize(), s.undo);
    EXPECT_EQ(s_frame->m_arrRedoTexts.GetSize(), s.redo);
    CStringArray redo;
    pModel->GetRedoActionText(redo);
    EXPECT_EQ(Texts(s_frame->m_arrRedoTexts), Texts(redo));
  }

  // With the main window hidden the texts stay as they were.
  s_frame->ShowWindow(SW_HIDE);
  pModel->CreateShapeByTypeNew(VE_TYPE_RECT, CRect(10, 100, 90, 160));
  EXPECT_EQ(s_frame->m_arrUndoTexts.GetSize(), 0);
  EXPECT_EQ(s_frame->m_arrRedoTexts.GetSize(), 3);
  s_frame->ShowWindow(SW_SHOW);
  guitest::Pump();

  // With no document open the relay finds no view and does nothing.
  pDoc->OnCloseDocument();
  guitest::Pump();
  EXPECT_EQ(s_frame->SendMessage(WM_UNDOREDO_MACRO, 1, WM_UNDOREDO_UNDO), 0);
  guitest::Pump();
}

// ---- dropped files ------------------------------------------------------------------------------------

std::string FileUri(const CString& path)
{
  return "file://" + std::string(path.GetString());
}

TEST_F(PlotterraWindows, DroppedJmgFilesOpenInDropOrderAndOthersAreIgnored)
{
  const CString first = SavedDocument("Plant.JMG");
  const CString second = SavedDocument("line two.jmg");
  const CString sid = (testenv::Root() + "/shape.sid").c_str();
  testenv::WriteFile(sid.GetString(), "not a document");
  const CString text = (testenv::Root() + "/notes.txt").c_str();
  testenv::WriteFile(text.GetString(), "notes");
  ASSERT_TRUE(Documents().empty());
  m_boxes.texts.clear();

  const std::string uris = FileUri(sid) + "\r\n" + FileUri(first) + "\r\n" + FileUri(text) + "\r\n" +
                           "file://" + std::string(testenv::Root()) + "/line%20two.jmg\r\n";
  s_frame->DropUris(uris.c_str());
  guitest::Pump();

  const std::vector<CDocument*> docs = Documents();
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(docs[0]->GetPathName(), first);
  EXPECT_EQ(docs[1]->GetPathName(), second);
  EXPECT_EQ(static_cast<CPlotterraDoc*>(docs[0])->m_pDataModel->GetCompsCount(), 2);
  EXPECT_TRUE(m_boxes.texts.empty());
}

// ---- DDE ------------------------------------------------------------------------------------------------

using plottest::DdeCommand;

TEST_F(PlotterraWindows, DdeCommandsOpenDocumentsAndSendPagesToTheToolbox)
{
  ASSERT_TRUE(s_frame->GetDdeListener().IsListening());
  const CString plant = SavedDocument("plant.jmg");

  // A document: the application's handler opens it.
  EXPECT_EQ(DdeCommand("[open(\"" + std::string(plant.GetString()) + "\")]").Reply(), "ACK");
  EXPECT_TRUE(PumpUntil([] { return Documents().size() == 1; }));
  ASSERT_EQ(Documents().size(), 1u);
  EXPECT_EQ(Documents()[0]->GetPathName(), plant);
  EXPECT_EQ(static_cast<CPlotterraDoc*>(Documents()[0])->m_pDataModel->GetCompsCount(), 2);

  // Toolbox pages, by their path's ending in any case, keep their case; the print form only
  // opens the page too. A folder named like a page does not make a document a page.
  const struct
  {
    const char* command;
    const char* page;
  } pages[] = {
    {"[open(\"/Pages/Valves.TRS\")]", "/Pages/Valves.TRS"},
    {"[print(\"/Pages/Pumps.trs\")]", "/Pages/Pumps.trs"},
  };
  for (const auto& c : pages) {
    SCOPED_TRACE(c.command);
    theApp.pages.clear();
    const int before = theApp.GetDDECommandCount();
    EXPECT_EQ(DdeCommand(c.command).Reply(), "ACK");
    EXPECT_TRUE(PumpUntil([] { return !theApp.pages.empty(); }));
    ASSERT_EQ(theApp.pages.size(), 1u);
    EXPECT_EQ(theApp.pages[0], CString(c.page));
    EXPECT_EQ(theApp.GetDDECommandCount(), before + 1);
    EXPECT_EQ(Documents().size(), 1u);
  }
  theApp.pages.clear();
  const std::string folder = testenv::MakeDir("x.trs.old");
  std::filesystem::copy_file(plant.GetString(), folder + "/in.jmg");
  EXPECT_EQ(DdeCommand("[open(\"" + folder + "/in.jmg\")]").Reply(), "ACK");
  EXPECT_TRUE(PumpUntil([] { return Documents().size() == 2; }));
  EXPECT_TRUE(theApp.pages.empty());

  // A command of 520 bytes is answered NAK and not run; one of 519 is taken.
  const std::string head = "[open(\"/Pages/";
  const std::string tail = ".trs\")]";
  const std::string fill519(519 - head.size() - tail.size(), 'a');
  EXPECT_EQ(DdeCommand(head + fill519 + "a" + tail).Reply(), "NAK");
  EXPECT_TRUE(theApp.pages.empty());
  EXPECT_EQ(DdeCommand(head + fill519 + tail).Reply(), "ACK");
  EXPECT_TRUE(PumpUntil([] { return !theApp.pages.empty(); }));

  // While the frame is disabled (a modal dialog runs) commands are refused.
  theApp.pages.clear();
  s_frame->EnableWindow(FALSE);
  EXPECT_EQ(DdeCommand("[open(\"/Pages/Valves.trs\")]").Reply(), "NAK");
  s_frame->EnableWindow(TRUE);
  EXPECT_TRUE(theApp.pages.empty());
}

// ---- frame operations for the view's format commands --------------------------------------------------

TEST_F(PlotterraWindows, StyleTableAndRibbonLookups)
{
  CWEXPOfficePaletteButton::ResetLastSelectedItems();
  CMainFrame::StyleColors colors{1, 2};
  EXPECT_FALSE(CMainFrame::GetSelectedStyleColors(colors));
  EXPECT_EQ(colors.crFirst, 1u);
  EXPECT_EQ(CMainFrame::GetGalleryLineWidth(40069), -1);
  EXPECT_EQ(s_frame->GetRibbonColor(64000), -1);

  const struct
  {
    int item;
    COLORREF first, second;
  } rows[] = {
    {0, RGB(64, 64, 64), RGB(0, 0, 0)},
    {6, RGB(249, 151, 70), RGB(212, 107, 22)},
    {7, RGB(0, 0, 0), static_cast<COLORREF>(-1)},
    {13, RGB(246, 149, 69), static_cast<COLORREF>(-1)},
    {14, static_cast<COLORREF>(-1), RGB(0, 0, 0)},
    {20, static_cast<COLORREF>(-1), RGB(246, 149, 69)},
  };
  // The gallery of the styles (and of the line widths) as the ribbon will hold them.
  auto* pStyles = new CWEXPOfficePaletteButton(32796, "风格类型\nk", 0, 0, CSize(40, 40), 21);
  auto* pWidths = new CWEXPOfficePaletteButton(40069, "线宽\nsw", 10, -1, CSize(96, 16), 7);
  CWEXPOfficeCategory* pCategory = s_frame->GetRibbonBar()->GetCategory(0);
  ASSERT_NE(pCategory, nullptr);
  CWEXPOfficePanel* pPanel = pCategory->AddPanel("风格\nzs", nullptr, nullptr, TRUE, -1);
  pPanel->Add(pStyles);
  pPanel->Add(pWidths);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.item);
    pStyles->OnClickPaletteIcon(r.item);
    ASSERT_TRUE(CMainFrame::GetSelectedStyleColors(colors));
    EXPECT_EQ(colors.crFirst, r.first);
    EXPECT_EQ(colors.crSecond, r.second);
  }
  pWidths->OnClickPaletteIcon(2);  // "3 pt"
  EXPECT_EQ(CMainFrame::GetGalleryLineWidth(40069), 3);

  // A colour button gives its chosen colour, or its automatic one while none is chosen.
  auto* pFill = new CWEXPOfficeColorButton(32800, "填充色\nsf", FALSE, 0, 7, RGB(0, 0, 0));
  pFill->EnableAutomaticButton("自动", RGB(128, 128, 128), TRUE, nullptr, TRUE, FALSE);
  pPanel->Add(pFill);
  pFill->OnChooseAutomatic();
  EXPECT_EQ(s_frame->GetRibbonColor(32800), static_cast<int>(RGB(128, 128, 128)));
  pFill->OnChooseOther(RGB(1, 2, 3));
  EXPECT_EQ(s_frame->GetRibbonColor(32800), static_cast<int>(RGB(1, 2, 3)));
  s_frame->RedrawStatusBar(0);
}

TEST_F(PlotterraWindows, FrameHasItsBarsAndTheViewItsMenu)
{
  CWEXPOfficeStatusBar* pBar = s_frame->GetStatusBar();
  ASSERT_TRUE(pBar->GetSafeHwnd());
  EXPECT_EQ(pBar->GetDlgCtrlID(), 59393);
  ASSERT_EQ(pBar->GetCount(), 2);
  EXPECT_EQ(pBar->GetElement(0)->GetID(), 32831u);
  EXPECT_EQ(pBar->GetElement(0)->GetText(), CString("Object Count: None"));
  EXPECT_EQ(pBar->GetElement(1)->GetID(), 32838u);
  EXPECT_EQ(pBar->GetElement(1)->GetText(), CString("Selected Count: None"));
  ASSERT_EQ(pBar->GetExCount(), 2);
  EXPECT_EQ(pBar->GetExElement(0)->GetID(0), 57609u);
  EXPECT_EQ(pBar->GetExElement(1)->GetID(0), 41011u);
  EXPECT_EQ(pBar->GetExElement(1)->GetID(1), 41082u);
  EXPECT_TRUE(s_frame->GetRibbonBar()->GetSafeHwnd());
  EXPECT_EQ(s_frame->GetRibbonBar()->GetDlgCtrlID(), 59398);

  CPlotterraView* pView = ViewOf(NewDocument());
  ASSERT_NE(pView, nullptr);
  std::vector<UINT> ids;
  CPoint at;
  CWEXPPopupMenu::SetChooserForTesting([&](CWEXPPopupMenu& popup) {
    at = popup.GetPosition();
    for (int i = 0; i < popup.GetMenu()->GetMenuItemCount(); ++i)
      ids.push_back(popup.GetMenu()->GetMenuItemID(i));
    return 0u;
  });
  // The menu key asks at (-1, -1): the menu opens at the client point (1, 1).
  pView->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(0xFFFF, 0xFFFF));
  CPoint expected(1, 1);
  pView->ClientToScreen(&expected);
  EXPECT_EQ(at, expected);
  EXPECT_FALSE(ids.empty());
  EXPECT_NE(std::find(ids.begin(), ids.end(), 40050u), ids.end());
  CWEXPPopupMenu::SetChooserForTesting(nullptr);
}

// ---- run mode ------------------------------------------------------------------------------------------

TEST_F(PlotterraWindows, ViewUpdateHandlersFollowDesignMode)
{
  CPlotterraDoc* pDoc = NewDocument();
  CPlotterraView* pView = ViewOf(pDoc);
  ASSERT_NE(pView, nullptr);
  struct Case
  {
    UINT id;
    BOOL enabledInRun;
    int checkDesign, checkRun;
  };
  const Case cases[] = {
    {32813, TRUE, 1, 0},  // run mode: checked in design mode
    {32774, TRUE, 0, 0},  {32803, TRUE, 0, 0},  {32830, TRUE, 0, 0},
    {32794, FALSE, 0, 0}, {32802, FALSE, 0, 0}, {32807, FALSE, 0, 0}, {32809, FALSE, 0, 0}, {32823, FALSE, 0, 0},
  };
  for (const BOOL bDesign : {TRUE, FALSE}) {
    pDoc->m_pDataModel->SetDesignMode(bDesign);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.id << (bDesign ? " design" : " run"));
      CCmdUI ui;
      ui.m_nID = c.id;
      EXPECT_TRUE(pView->OnCmdMsg(c.id, CN_UPDATE_COMMAND_UI, &ui, nullptr));
      EXPECT_EQ(ui.m_bEnabled, bDesign ? TRUE : c.enabledInRun);
      EXPECT_EQ(ui.m_nCheck, bDesign ? c.checkDesign : c.checkRun);
    }
  }
  pDoc->m_pDataModel->SetDesignMode(TRUE);
}

TEST_F(PlotterraWindows, PrintCommandsPrintTheViewAndPreviewIsTheFrameworks)
{
  CPlotterraDoc* pDoc = NewDocument();
  CPlotterraView* pView = ViewOf(pDoc);
  ASSERT_NE(pView, nullptr);
  pDoc->m_pDataModel->CreateShapeByTypeNew(VE_TYPE_RECT, CRect(10, 10, 90, 60));
  const std::string dir = testenv::MakeDir("print");
  std::vector<BOOL> asked;
  WEXPSetPrintDestinationForTesting([&](CView* pAsked, BOOL bDirect) {
    EXPECT_EQ(pAsked, pView);
    asked.push_back(bDirect);
    return CString((dir + (bDirect ? "/direct.pdf" : "/asked.pdf")).c_str());
  });
  s_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  s_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
  WEXPSetPrintDestinationForTesting(nullptr);
  EXPECT_EQ(asked, (std::vector<BOOL>{FALSE, TRUE}));
  EXPECT_GT(std::filesystem::file_size(dir + "/asked.pdf"), 0u);
  EXPECT_GT(std::filesystem::file_size(dir + "/direct.pdf"), 0u);

  s_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  guitest::Pump();
  wxPrintPreview* pPreview = WEXPGetPrintPreview();
  ASSERT_NE(pPreview, nullptr);
  pPreview->GetFrame()->Close(true);
  guitest::Pump();
  EXPECT_EQ(WEXPGetPrintPreview(), nullptr);
}

/// A canvas that only listens to a model, counting the run-mode end notices.
class CWatchCanvas : public CVEPCanvasCore
{
public:
  int nEnded = 0;
  BOOL bDesignAtNotice = FALSE;
  BOOL UpdateObserver(CObject* pSender, long lHint, CObject* pObject) override
  {
    if (lHint == VEH_RUN_MODE_ENDED) {
      ++nEnded;
      bDesignAtNotice = GetCurrentModel()->IsDesignMode();
    }
    return CVEPCanvasCore::UpdateObserver(pSender, lHint, pObject);
  }
};

TEST_F(PlotterraWindows, RunModeRunsOnTheDocumentsModelUntilLeft)
{
  CPlotterraDoc* pDoc = NewDocument();
  CPlotterraView* pView = ViewOf(pDoc);
  ASSERT_NE(pView, nullptr);
  CVEDataModel* pModel = pDoc->m_pDataModel;
  pModel->CreateShapeByTypeNew(VE_TYPE_RECT, CRect(10, 10, 90, 60));
  CWatchCanvas watch;
  watch.SetCurrentModel(pModel);

  struct Case
  {
    const char* name;
    std::function<void(CMyDrawWnd&)> leave;
  };
  const Case cases[] = {
    {"ESC", [](CMyDrawWnd& w) { w.SendMessage(WM_KEYDOWN, 27, 0); }},
    {"close request of the window system", [](CMyDrawWnd& w) { w.SendMessage(WM_CLOSE, 0, 0); }},
    {"popup menu command 32824", [](CMyDrawWnd& w) { w.SendMessage(WM_COMMAND, 32824, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    watch.nEnded = 0;
    pView->SendMessage(WM_COMMAND, 32813, 0);
    guitest::Pump();
    CMyDrawWnd* pRun = pView->GetRunWnd();
    ASSERT_NE(pRun, nullptr);
    EXPECT_TRUE(pRun->IsRunning());
    EXPECT_TRUE(pRun->GetSafeHwnd());
    EXPECT_FALSE(pModel->IsDesignMode());
    EXPECT_EQ(pRun->GetCurrentModel(), pModel);  // no copy
    EXPECT_FALSE(pRun->IsRulerVisible());

    // F4 without Alt and other keys do not leave.
    pRun->SendMessage(WM_SYSKEYDOWN, 115, 0);
    pRun->SendMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(pRun->IsRunning());

    c.leave(*pRun);
    guitest::Pump();
    EXPECT_FALSE(pRun->IsRunning());
    EXPECT_FALSE(pRun->GetSafeHwnd());
    EXPECT_TRUE(pModel->IsDesignMode());
    EXPECT_EQ(watch.nEnded, 1);
    EXPECT_TRUE(watch.bDesignAtNotice);
    EXPECT_EQ(pView->GetRunWnd(), pRun);  // the object stays with the view
    // Leaving again changes nothing.
    pRun->LeaveRunMode();
    EXPECT_EQ(watch.nEnded, 1);
  }
  watch.SetCurrentModel(nullptr);
}

}  // namespace
