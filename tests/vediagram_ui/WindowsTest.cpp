// Guards the diagram library's windows on their own: shape timers on the toolkit's timers
// (they fire, stop, may stop themselves from their own expiry, and end with their window);
// the run-mode window (a borderless popup on a shared model, its teardown run twice, a second
// run on the same object); the toolbox windows (pages, layout, view styles, page files and a
// bad one, the toolbox menu reaching a derived window, the library's save through the page
// hook); and the rename dialog.

#include "tests/support/TestEnv.h"
#include "tests/wexgui/GuiTestEnv.h"

#include "vediagram/VECanvasIds.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEShapes.h"
#include "vediagram/VEToolBox.h"
#include "vediagram/ui/VEDrawWnd.h"
#include "vediagram/ui/VERenameDlg.h"
#include "vediagram/ui/VEToolBoxWnd.h"
#include "vediagram/ui/VEWxTimerSource.h"

#include "platform/Trace.h"
#include "platform/DC.h"
#include "wexgui/Menu.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

GUITEST_ENVIRONMENT();

namespace {

class VEEnvironment : public ::testing::Environment
{
public:
  void SetUp() override
  {
    int nGUIType = 1;
    VEInit(nullptr, nGUIType);
  }
  void TearDown() override { VETerm(); }
};
const auto* g_veEnvironment = ::testing::AddGlobalTestEnvironment(new VEEnvironment);

using guitest::PumpUntil;

/// Pumps until every timer of these tests (the run window's 50 ms tick, the shapes' 15 ms)
/// would have fired again had it still run.
void PumpPastTheTimers() { guitest::PumpPast(std::chrono::milliseconds(120)); }

/// A rectangle that counts its timer's expiries and may stop the timer from inside one.
class CTickShape : public CVERectShape
{
public:
  int m_nTicks = 0;
  int m_nStopAt = 0;  ///< stops its own timer at this tick (0: never)
  int m_nTimerID = 0;
  void OnTimer(UINT nTimerID) override
  {
    if (static_cast<int>(nTimerID) != m_nTimerID)
      return;
    ++m_nTicks;
    if (m_nTicks == m_nStopAt)
      UnregisterTimerEvent(m_nTimerID);
  }
};

CTickShape* AddTickShape(CVEDataModel& model, const CRect& rc)
{
  auto* p = new CTickShape;
  CRect r(rc);
  p->Create(r, "Tick");
  model.DoInitCreateShape(p);
  model.InsertShape(p);
  p->Release();
  return p;
}

/// The run-mode window as the editor makes it: full screen, a tick timer of its own, ESC
/// leaves, and leaving runs the library's teardown.
class CRunWnd : public CVEPDrawWnd
{
public:
  CVEDataModel* m_pRunModel = nullptr;
  int m_nTicks = 0;
  int m_nRunEnded = 0;

  BOOL Start(CVEDataModel* pModel)
  {
    m_pRunModel = pModel;
    pModel->SetDesignMode(FALSE);
    SetCurrentModel(pModel);
    if (!CreateEx(0, nullptr, "Quintora Canvas", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr))
      return FALSE;
    ShowRulers(FALSE);
    return TRUE;
  }
  void Leave()
  {
    ShowWindow(SW_HIDE);
    m_pRunModel->SetDesignMode(TRUE);
    m_pRunModel->NotifyObserver(VEP_HINT_RUN_ENDED, nullptr);
    m_pRunModel->DetachObserver(this);
    SendMessage(WM_KILLFOCUS, 0, 0);
    SendMessage(WM_DESTROY, 0, 0);
    SendMessage(WM_CLOSE, 0, 0);
    ReleaseDrawWndResources();
  }
  BOOL UpdateObserver(CObject* pSender, long lHint, CObject* pObject) override
  {
    if (lHint == VEP_HINT_RUN_ENDED)
      ++m_nRunEnded;
    return CVEPDrawWnd::UpdateObserver(pSender, lHint, pObject);
  }
  int OnCreate(LPCREATESTRUCT lpcs)
  {
    if (CVEPDrawWnd::OnCreate(lpcs) == -1)
      return -1;
    MoveWindow(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), TRUE);
    SetTimer(1123, 50);
    return 0;
  }
  void OnTimer(UINT_PTR nIDEvent)
  {
    if (nIDEvent == 1123)
      ++m_nTicks;
    else
      CVEPDrawWnd::OnTimer(nIDEvent);
  }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
  {
    if (nChar == VK_ESCAPE)
      Leave();
    else
      CVEPDrawWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRunWnd, CVEPDrawWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class DiagramWindows : public ::testing::Test
{
protected:
  void SetUp() override
  {
    model.SetCanvasSize(CSize(800, 600));
    CMenu::SetTrackPopupChoiceForTesting(-1);
  }
  void TearDown() override
  {
    CMenu::SetTrackPopupChoiceForTesting(-1);
    guitest::Pump();
  }
  CVEDataModel model;
};

} // namespace

// ---------------------------------------------------------------- timers

TEST_F(DiagramWindows, ShapeTimersRunOnTheToolkitsTimers)
{
  CRunWnd wnd;
  ASSERT_TRUE(wnd.Start(&model));
  CTickShape* pEndless = AddTickShape(model, CRect(10, 10, 60, 60));
  CTickShape* pSelfStop = AddTickShape(model, CRect(100, 10, 160, 60));
  ASSERT_EQ(pEndless->GetParentWnd(), &wnd);
  ASSERT_EQ(wnd.GetTimerSource(), wnd.GetWxTimerSource());

  pEndless->m_nTimerID = pEndless->RegisterTimerEvent(pEndless, 15);
  pSelfStop->m_nStopAt = 2;
  pSelfStop->m_nTimerID = pSelfStop->RegisterTimerEvent(pSelfStop, 15);
  ASSERT_GT(pEndless->m_nTimerID, 0);
  ASSERT_GT(pSelfStop->m_nTimerID, 0);
  auto* pSource = static_cast<CVEPWxTimerSource*>(wnd.GetWxTimerSource());
  EXPECT_EQ(pSource->GetCount(), 2);

  EXPECT_TRUE(PumpUntil([&] { return pEndless->m_nTicks >= 4; }));
  // The timer that stopped itself in its own expiry fired exactly up to then.
  EXPECT_EQ(pSelfStop->m_nTicks, 2);
  EXPECT_FALSE(wnd.IsTimerRegistered(pSelfStop->m_nTimerID));
  EXPECT_EQ(pSource->GetCount(), 1);

  wnd.UnregisterTimerEvent(pEndless->m_nTimerID);
  const int nStopped = pEndless->m_nTicks;
  PumpPastTheTimers();
  EXPECT_EQ(pEndless->m_nTicks, nStopped);
  EXPECT_EQ(pSource->GetCount(), 0);

  // A window that closes with a timer running stops it; the shape lives on in the model.
  pEndless->m_nTimerID = pEndless->RegisterTimerEvent(pEndless, 15);
  wnd.Leave();
  const int nAtClose = pEndless->m_nTicks;
  PumpPastTheTimers();
  EXPECT_EQ(pEndless->m_nTicks, nAtClose);
  EXPECT_EQ(wnd.GetTimerCount(), 0);
  EXPECT_EQ(pEndless->GetParentWnd(), nullptr);
  EXPECT_EQ(model.GetCompsCount(), 2);
}

TEST(WxTimerSource, RefusesWhatItCannotRunAndReplacesATimerOfTheSameId)
{
  CVEPWxTimerSource source;
  std::vector<UINT> fired;
  source.SetFireHandler([&](UINT nID) { fired.push_back(nID); });
  EXPECT_FALSE(source.SetTimer(0, 10));
  EXPECT_FALSE(source.SetTimer(3, 0));
  EXPECT_TRUE(source.SetTimer(3, 5000));
  EXPECT_TRUE(source.SetTimer(3, 10));  // the same id starts again with the new period
  EXPECT_EQ(source.GetCount(), 1);
  EXPECT_TRUE(PumpUntil([&] { return !fired.empty(); }));
  EXPECT_EQ(fired.front(), 3u);
  source.KillTimer(99);  // not running: ignored
  source.KillTimer(3);
  EXPECT_FALSE(source.IsRunning(3));
}

// ---------------------------------------------------------------- run-mode window

TEST_F(DiagramWindows, RunWindowShowsTheModelAndTearsDownTwiceSafely)
{
  auto* pShape = static_cast<CVEDrawShape*>(model.CreateShapeByTypeNew(VE_TYPE_RECT, CRect(100, 100, 300, 200)));
  ASSERT_NE(pShape, nullptr);
  pShape->SetBkColor(RGB(200, 0, 0));

  auto pWnd = std::make_unique<CRunWnd>();
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    ASSERT_TRUE(pWnd->Start(&model));
    const HWND h = pWnd->GetSafeHwnd();
    ASSERT_TRUE(IsWindow(h));
    EXPECT_TRUE(pWnd->GetWxWindow()->IsTopLevel());
    EXPECT_TRUE(pWnd->IsWindowVisible());
    EXPECT_FALSE(pWnd->IsRulerVisible());
    EXPECT_EQ(model.GetObserverCount(), 1);
    CRect rc;
    pWnd->GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rc.Height(), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(PumpUntil([&] { return pWnd->m_nTicks > 0; }));

    // What it draws is the model: the red rectangle where the canvas maps it.
    CImageDC dc(rc.Width(), rc.Height());
    pWnd->Draw(&dc);
    const CPoint inside = pWnd->LPtoDP(CPoint(200, 150));
    EXPECT_EQ(dc.GetBitmap().GetPixel(inside.x, inside.y), RGB(200, 0, 0));

    // ESC leaves run mode: design mode again, the views told once, the window gone.
    const int nEnded = pWnd->m_nRunEnded;
    pWnd->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    guitest::Pump();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_TRUE(model.IsDesignMode());
    EXPECT_EQ(pWnd->m_nRunEnded, nEnded + 1);
    EXPECT_EQ(model.GetObserverCount(), 0);
    EXPECT_EQ(pWnd->GetCurrentModel(), nullptr);
    EXPECT_EQ(pShape->GetParentWnd(), nullptr);

    // The teardown again, on a window that is gone.
    pWnd->ReleaseDrawWndResources();
    EXPECT_EQ(pWnd->SendMessage(WM_CLOSE, 0, 0), 0);
    const int nTicks = pWnd->m_nTicks;
    PumpPastTheTimers();
    EXPECT_EQ(pWnd->m_nTicks, nTicks);
  }
  pWnd.reset();
  EXPECT_EQ(model.GetCompsCount(), 1);
  EXPECT_EQ(model.GetObserverCount(), 0);

  // A run window deleted while it is open lets the model go as well.
  pWnd = std::make_unique<CRunWnd>();
  ASSERT_TRUE(pWnd->Start(&model));
  pWnd.reset();
  guitest::Pump();
  EXPECT_EQ(model.GetObserverCount(), 0);
  EXPECT_EQ(pShape->GetParentWnd(), nullptr);
}

// ---------------------------------------------------------------- toolbox windows

namespace {

std::vector<std::string> g_toolboxCommands;
int g_pageSaves = 0;

class CTestPageWnd : public CVEToolBoxPageWnd
{
public:
  BOOL SavePageFile() override
  {
    ++g_pageSaves;
    return CVEToolBoxPageWnd::SavePageFile();
  }
};

/// A program's toolbox: its own page window, and close, open and new of the toolbox menu.
/// Save is left to the library.
class CTestToolBox : public CVEMultiToolBoxWnd
{
public:
  int m_nFactoryCalls = 0;
  CVEToolBoxPageWnd* CreateToolBoxPageWnd() override
  {
    ++m_nFactoryCalls;
    m_pPageWnd = new CTestPageWnd;
    return m_pPageWnd;
  }
  void OnClose() { g_toolboxCommands.push_back("close"); }
  void OnOpen() { g_toolboxCommands.push_back("open"); }
  void OnNew() { g_toolboxCommands.push_back("new"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestToolBox, CVEMultiToolBoxWnd)
  ON_COMMAND(ID_VE_TOOLBOX_CLOSE, OnClose)
  ON_COMMAND(ID_VE_TOOLBOX_OPEN, OnOpen)
  ON_COMMAND(ID_VE_TOOLBOX_NEW, OnNew)
END_MESSAGE_MAP()

class ToolBoxWindows : public ::testing::Test
{
protected:
  void SetUp() override
  {
    g_toolboxCommands.clear();
    g_pageSaves = 0;
    folder = testenv::MakeDir("Shapes");
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 500, nullptr, nullptr));
    ASSERT_TRUE(toolbox.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBRS_BORDER_TOP, CRect(0, 0, 240, 400), &host, 1232));
    guitest::Pump();
  }
  void TearDown() override
  {
    CMenu::SetTrackPopupChoiceForTesting(-1);
    toolbox.DestroyWindow();
    host.DestroyWindow();
    guitest::Pump();
  }

  /// Fills the current page with tools "T0", "T1" ... of types 10, 11 ..., every other one
  /// with an icon.
  void FillPage(int nItems)
  {
    CVEToolBoxPage* pPage = toolbox.GetActivePage();
    ASSERT_NE(pPage, nullptr);
    std::vector<DWORD> icon(CVEToolBoxItem::kIconPixels, 0xFF3366CC);
    for (int i = 0; i < nItems; ++i) {
      auto* pItem = new CVEToolBoxItem(static_cast<UINT>(10 + i), CString(("T" + std::to_string(i)).c_str()));
      if (i % 2 == 0)
        pItem->SetIconPixels(icon.data());
      pPage->AddItem(pItem);
    }
    toolbox.GetToolBoxWnd()->SetCurrentPage(pPage);
  }

  CWnd host;
  CTestToolBox toolbox;
  std::string folder;
};

} // namespace

TEST_F(ToolBoxWindows, PagesAreAddedActivatedAndRemoved)
{
  EXPECT_EQ(toolbox.GetActiveIndex(), -1);
  EXPECT_EQ(toolbox.m_nFactoryCalls, 1);  // the page window is made with the toolbox
  struct Step
  {
    const char* name;
    std::function<BOOL()> op;
    BOOL bResult;
    int nActive;
    int nPages;
    const char* activeCaption;
  } steps[] = {
      {"add A", [&] { return toolbox.AddPage("A", TRUE) == 0; }, TRUE, 0, 1, "A"},
      {"add B", [&] { return toolbox.AddPage("B", FALSE) == 1; }, TRUE, 1, 2, "B"},
      {"add C", [&] { return toolbox.AddPage("C", FALSE) == 2; }, TRUE, 2, 3, "C"},
      {"activate A", [&] { return toolbox.ActivatePage(0); }, TRUE, 0, 3, "A"},
      {"activate past the end", [&] { return toolbox.ActivatePage(3); }, FALSE, 0, 3, "A"},
      {"activate -1", [&] { return toolbox.ActivatePage(-1); }, FALSE, 0, 3, "A"},
      {"rename the current page", [&] { return toolbox.SetActivePageCaption("Pumps"); }, TRUE, 0, 3, "Pumps"},
      {"remove the current page", [&] { return toolbox.RemovePage(0); }, TRUE, 0, 2, "B"},
      {"remove past the end", [&] { return toolbox.RemovePage(2); }, FALSE, 0, 2, "B"},
      {"activate the last", [&] { return toolbox.ActivatePage(1); }, TRUE, 1, 2, "C"},
      {"remove the last while current", [&] { return toolbox.RemovePage(1); }, TRUE, 0, 1, "B"},
      {"remove the only page", [&] { return toolbox.RemovePage(0); }, TRUE, -1, 0, nullptr},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.op(), s.bResult);
    EXPECT_EQ(toolbox.GetActiveIndex(), s.nActive);
    EXPECT_EQ(toolbox.GetPageCount(), s.nPages);
    CVEToolBoxPage* pShown = toolbox.GetToolBoxWnd()->GetCurrentPage();
    EXPECT_EQ(pShown, toolbox.GetActivePage());
    if (s.activeCaption) {
      EXPECT_EQ(toolbox.GetActivePage()->GetObjectCaption(), s.activeCaption);
    }
  }
  EXPECT_EQ(toolbox.m_nFactoryCalls, 1);
}

TEST_F(ToolBoxWindows, CaptionBarsStackAroundTheOpenPage)
{
  toolbox.AddPage("A", FALSE);
  toolbox.AddPage("B", FALSE);
  toolbox.AddPage("C", FALSE);
  toolbox.ActivatePage(1);
  guitest::Pump();
  const int h = CVEMultiToolBoxWnd::kCaptionHeight;
  EXPECT_EQ(toolbox.GetCaptionRect(0), CRect(0, 0, 240, h));
  EXPECT_EQ(toolbox.GetCaptionRect(1), CRect(0, h, 240, 2 * h));
  EXPECT_EQ(toolbox.GetCaptionRect(2), CRect(0, 400 - h, 240, 400));
  CRect page;
  toolbox.GetToolBoxWnd()->GetWindowRect(&page);
  toolbox.ScreenToClient(&page);
  EXPECT_EQ(page, CRect(0, 2 * h, 240, 400 - h));
  EXPECT_EQ(toolbox.RecalcLayout(), 0);  // nothing moved since

  // A click on a bar opens its page.
  const CPoint c = toolbox.GetCaptionRect(2).CenterPoint();
  toolbox.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  EXPECT_EQ(toolbox.GetActiveIndex(), 2);
  EXPECT_EQ(toolbox.GetCaptionRect(2), CRect(0, 2 * h, 240, 3 * h));
  toolbox.GetToolBoxWnd()->GetWindowRect(&page);
  toolbox.ScreenToClient(&page);
  EXPECT_EQ(page, CRect(0, 3 * h, 240, 400));
}

TEST_F(ToolBoxWindows, ViewStylesLayTheItemsOut)
{
  toolbox.AddPage("A", FALSE);
  FillPage(6);
  CVEToolBoxPageWnd* pPageWnd = toolbox.GetToolBoxWnd();
  CRect client;
  pPageWnd->GetClientRect(&client);
  ASSERT_EQ(client.Width(), 240);
  struct Case
  {
    int nStyle;
    CRect item1;
    CPoint probe;
    int nAtProbe;
  } cases[] = {
      {VE_TOOLBOX_ICONNAME, CRect(0, 40, 240, 80), CPoint(200, 85), 2},
      {VE_TOOLBOX_NAMEONLY, CRect(0, 22, 240, 44), CPoint(10, 50), 2},
      {VE_TOOLBOX_LARGEICON, CRect(56, 0, 112, 56), CPoint(60, 60), 5},  // four to a row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nStyle);
    toolbox.SetViewStyle(c.nStyle);
    EXPECT_EQ(toolbox.GetViewStyle(), c.nStyle);
    EXPECT_EQ(pPageWnd->GetItemRect(1), c.item1);
    EXPECT_EQ(pPageWnd->ItemFromPoint(c.probe), c.nAtProbe);
    EXPECT_EQ(pPageWnd->ItemFromPoint(CPoint(5, 390)), -1);
    EXPECT_EQ(pPageWnd->GetItemRect(6), CRect());
  }
  toolbox.SetViewStyle(1234);
  EXPECT_EQ(toolbox.GetViewStyle(), VE_TOOLBOX_LARGEICON);

  // A click selects; the selection follows the page.
  toolbox.SetViewStyle(VE_TOOLBOX_ICONNAME);
  pPageWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 50));
  pPageWnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 50));
  ASSERT_NE(pPageWnd->GetSelected(), nullptr);
  EXPECT_EQ(pPageWnd->GetSelected()->GetCaption(), "T1");
  EXPECT_FALSE(pPageWnd->IsDragging());
  toolbox.AddPage("B", FALSE);
  EXPECT_EQ(pPageWnd->GetSelected(), nullptr);
}

TEST_F(ToolBoxWindows, PageFilesReadBackWhatWasWrittenAndABadFileLeavesThePageEmpty)
{
  toolbox.AddPage("Pumps", TRUE);
  FillPage(3);
  CVEToolBoxPageWnd* pPageWnd = toolbox.GetToolBoxWnd();
  const std::string good = folder + "/Pumps.trs";
  ASSERT_TRUE(pPageWnd->SaveResFile(good.c_str()));
  EXPECT_EQ(toolbox.GetActivePage()->GetFileName(), good.c_str());

  toolbox.AddPage("new", FALSE);
  ASSERT_TRUE(pPageWnd->LoadResFile(good.c_str()));
  CVEToolBoxPage* pLoaded = toolbox.GetActivePage();
  ASSERT_EQ(pLoaded->GetItemCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pLoaded->GetItemAt(i)->GetShapeType(), static_cast<UINT>(10 + i));
    EXPECT_EQ(pLoaded->GetItemAt(i)->GetCaption(), CString(("T" + std::to_string(i)).c_str()));
    EXPECT_EQ(pLoaded->GetItemAt(i)->HasIcon(), i % 2 == 0);
  }
  EXPECT_EQ(pLoaded->GetFileName(), good.c_str());

  const std::string bad = folder + "/bad.trs";
  testenv::WriteFile(bad, "QTRS but not really a page");
  struct Case
  {
    const char* name;
    std::string path;
    std::string trace;  ///< what the toolbox trace says, once
  } cases[] = {
    {"a damaged file", bad, "toolbox: " + bad + ": it is not in the expected format (at byte 0, reading CVEToolBoxPage).\n"},
    {"a missing file", folder + "/none.trs",
     "toolbox: " + folder + "/none.trs: the file was not found (No such file or directory).\n"},
    {"no path", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toolbox.AddPage("Caption", FALSE);
    FillPage(2);
    SetTraceChannelsForTesting("toolbox");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(pPageWnd->LoadResFile(c.path.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.trace);
    SetTraceChannelsForTesting(nullptr);
    CVEToolBoxPage* pPage = toolbox.GetActivePage();
    EXPECT_EQ(pPage->GetItemCount(), 0);
    EXPECT_EQ(pPage->GetObjectCaption(), "Caption");
    EXPECT_FALSE(pPage->HasFile());
    EXPECT_FALSE(pPageWnd->SaveFile());  // nothing writes over the unreadable file
  }
  EXPECT_EQ(testenv::ReadFile(bad), "QTRS but not really a page");

  // A save that cannot be written changes nothing.
  toolbox.ActivatePage(0);
  EXPECT_FALSE(pPageWnd->SaveResFile((folder + "/missing/Pumps.trs").c_str()));
  EXPECT_EQ(toolbox.GetActivePage()->GetFileName(), good.c_str());
}

TEST_F(ToolBoxWindows, ToolBoxMenuCommandsReachTheProgramsWindowAndSaveGoesThroughThePageHook)
{
  toolbox.AddPage("Pumps", TRUE);
  FillPage(2);
  CVEToolBoxPageWnd* pPageWnd = toolbox.GetToolBoxWnd();
  const std::string path = folder + "/Pumps.trs";
  ASSERT_TRUE(pPageWnd->SaveResFile(path.c_str()));

  struct Case
  {
    const char* name;
    CWnd* pClicked;
    UINT nChoice;
    std::vector<std::string> commands;
  } cases[] = {
      {"close from the toolbox", &toolbox, ID_VE_TOOLBOX_CLOSE, {"close"}},
      {"new from the page window", pPageWnd, ID_VE_TOOLBOX_NEW, {"new"}},
      {"open from the page window", pPageWnd, ID_VE_TOOLBOX_OPEN, {"open"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_toolboxCommands.clear();
    CMenu::SetTrackPopupChoiceForTesting(static_cast<int>(c.nChoice));
    c.pClicked->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(c.pClicked->GetSafeHwnd()), MAKELPARAM(-1, -1));
    EXPECT_EQ(g_toolboxCommands, c.commands);
  }

  // Save is the library's: the page hook saves the page where it came from.
  toolbox.GetActivePage()->AddItem(new CVEToolBoxItem(77, "added"));
  CMenu::SetTrackPopupChoiceForTesting(static_cast<int>(ID_VE_TOOLBOX_SAVE));
  toolbox.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(toolbox.GetSafeHwnd()), MAKELPARAM(-1, -1));
  EXPECT_EQ(g_pageSaves, 1);
  CVEToolBoxPage reread;
  ASSERT_TRUE(reread.OpenDocument(path.c_str()));
  EXPECT_EQ(reread.GetItemCount(), 3);

  // A page without a file is not saved by the library.
  toolbox.AddPage("new", TRUE);
  EXPECT_FALSE(pPageWnd->SavePageFile());
}

// ---------------------------------------------------------------- rename dialog

TEST(RenameDialog, GivesTheTypedNameOnOKOnly)
{
  struct Case
  {
    const char* name;
    const char* typed;  ///< null: leave the preset
    UINT nButton;
    INT_PTR nResult;
    const char* after;
    BOOL bButtonEnds;
  } cases[] = {
      {"OK with a typed name", "Pumps", IDOK, IDOK, "Pumps", TRUE},
      {"OK with the preset", nullptr, IDOK, IDOK, "preset", TRUE},
      {"Cancel keeps the preset", "Valves", IDCANCEL, IDCANCEL, "preset", TRUE},
      {"a blank name is not taken", "   ", IDOK, IDCANCEL, "preset", FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CString shown;
    BOOL bEndedByButton = FALSE;
    CDialog::SetModalHookForTesting([&](CDialog& dlg) {
      CWnd* pEdit = dlg.GetDlgItem(IDC_VE_RENAME_EDIT);
      if (!pEdit)
        return IDABORT;
      shown = CWexControl::GetTextOf(pEdit);
      if (c.typed)
        CWexControl::SetTextOf(pEdit, c.typed);
      if (auto* pButton = dynamic_cast<CButton*>(dlg.GetDlgItem(static_cast<int>(c.nButton))))
        pButton->Click();
      bEndedByButton = dlg.IsEnded();
      return IDCANCEL;  // what closes a dialog the button left open
    });
    CVERenameDlg dlg;
    dlg.m_strName = "preset";
    EXPECT_EQ(dlg.DoModal(), c.nResult);
    CDialog::SetModalHookForTesting(nullptr);
    EXPECT_EQ(shown, "preset");
    EXPECT_EQ(dlg.m_strName, c.after);
    EXPECT_EQ(bEndedByButton, c.bButtonEnds);
  }
}
