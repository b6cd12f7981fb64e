// Guards the window framework with a skeleton MDI program on a display: command routing in
// MFC's order with the same ids (view, document, template, child frame, application, main
// frame), update handlers that enable, check and name, documents in tabs, the ask-to-save
// path at close and exit, open and save through the file commands, a bad file refused with
// the open documents unchanged, dropped file URIs, docking panes, timers, posted and
// registered messages, popup menus, and the copy of image DCs onto toolkit DCs.

#include "platform/Archive.h"
#include "platform/DC.h"
#include "tests/support/TestEnv.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "tests/wexgui/NoteDoc.h"
#include "wexgui/DockingControlBar.h"
#include "wexgui/DocManager.h"
#include "wexgui/DocTemplate.h"
#include "wexgui/Document.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/Menu.h"
#include "wexgui/PaintDC.h"
#include "wexgui/View.h"
#include "wexgui/WexUtils.h"
#include "wexgui/WinApp.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include <chrono>
#include <string>
#include <vector>

// Runs a small document program inside the test process and drives it with the messages a user's
// actions would cause. The program's classes pass the ids 1001 to 1007 to Route, which logs who
// took an id in g_route, so a test compares that log with the order it expects. The fixture builds
// a new application and main frame for a test, answers message boxes and file dialogs from its own
// fields, and tears both down again. Work that is posted or deferred shows only after Pump or
// PumpUntil has run the event loop. The last two tests need no program and check pixel copying and
// scaling on their own.
GUITEST_ENVIRONMENT();

namespace {

using guitest::Pump;
using guitest::PumpUntil;

// Shared log of handled commands. SetUp empties it, but tests clear it again just before the step
// they check, since creating documents comes first.
std::vector<std::string> g_route;
std::vector<std::string> g_dropped;
// The counters from here to g_panePaints are not reset by SetUp, so a test sets one to zero before
// it relies on an exact value.
int g_timerHits = 0;
int g_relayed = 0;
int g_pings = 0;
int g_panePaints = 0;
// Rises in the frame's constructor and falls in its destructor, which shows whether a frame object
// is really gone and not just its window. SetUp leaves it alone because it must match the live
// objects.
int g_framesAlive = 0;
// Makes CSkelFrame::OnCreate fail after the base class has succeeded. It must be false while SetUp
// creates the fixture's own frame.
bool g_failFrameCreate = false;
// Chooses what CSkelFrame::OnDropFiles does: false records the paths in g_dropped, true lets the
// framework open the files.
bool g_frameOpensDrops = false;
// The timer test registers the same name in other letter case and expects the same message id, so
// the name matters here only without regard to case.
UINT g_msgPing = RegisterWindowMessage("Skeleton.Ping");

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_SKELTYPE = 106;
constexpr UINT ID_ROUTE_FIRST = 1001;  // 1001 to 1007: see RoutingFollowsMfcOrder
constexpr UINT ID_ROUTE_LAST = 1007;
constexpr UINT ID_UPD_CHECKED = 2001;
constexpr UINT ID_UPD_DISABLED = 2002;
constexpr UINT ID_UPD_HANDLER_ONLY = 2003;
constexpr UINT ID_UPD_NOBODY = 2004;
constexpr UINT ID_UPD_TEXT = 2005;
constexpr UINT ID_PANE_TOOLBOX = 32791;
constexpr UINT ID_PANE_LIST = 40068;
constexpr UINT ID_PANE_PAN = 40067;
constexpr UINT ID_FULLSCREEN = 32814;

/// Logs "who:id" when id is one of the ids the owner handles.
BOOL Route(const char* who, UINT nID, UINT nLastHandled)
{
  // Returning FALSE tells the router to try the next target. For 1003 the view (last 1001) and the
  // document (last 1002) decline, then the template (last 1003) logs "template:1003". The id 1007
  // is let through to the next check because it lies above everyone's limit.
  if (nID > nLastHandled && nID != ID_ROUTE_LAST)
    return FALSE;
  // Leaves 1007 to the application alone, which proves that a command gets past all the other
  // targets when they decline it.
  if (nID == ID_ROUTE_LAST && std::string(who) != "app")
    return FALSE;
  g_route.push_back(std::string(who) + ":" + std::to_string(nID));
  return TRUE;
}

// ---- the skeleton program -----------------------------------------------------------------------

class CSkelDoc : public CNoteDoc
{
  // The template creates documents from their runtime class, so the class needs a dynamic-creation
  // record.
  DECLARE_DYNCREATE(CSkelDoc)

public:
  // The document's limit includes 1001, yet the view logs that id because it is asked first. The
  // limits overlap on purpose: the order of the targets decides, not the ids.
  BOOL OnRoute(UINT nID) { return Route("doc", nID, 1002); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSkelDoc, CDocument)  // the note document keeps no class record of its own
BEGIN_MESSAGE_MAP(CSkelDoc, CDocument)
  ON_COMMAND_EX_RANGE(ID_ROUTE_FIRST, ID_ROUTE_LAST, OnRoute)
END_MESSAGE_MAP()

class CSkelView : public CView
{
  DECLARE_DYNCREATE(CSkelView)

public:
  // Counted before the base call; the tab test expects exactly one initial update for a new
  // document's view.
  int m_nInitialUpdates = 0;
  int m_nActivations = 0;
  void OnDraw(CDC* pDC) override
  {
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
  }
  void OnInitialUpdate() override
  {
    ++m_nInitialUpdates;
    CView::OnInitialUpdate();
  }
  // Counts only activations, not the matching deactivations, so switching to another tab and back
  // adds one for this view.
  void OnActivateView(BOOL bActivate, CView* pActivate, CView* pDeactive) override
  {
    if (bActivate)
      ++m_nActivations;
    CView::OnActivateView(bActivate, pActivate, pDeactive);
  }
  BOOL OnRoute(UINT nID) { return Route("view", nID, 1001); }
  // The view has no command handler for this id or for the text one. The item therefore gets its
  // check or text but still ends up disabled, as the update test expects.
  void OnUpdateChecked(CCmdUI* p) { p->SetCheck(1); }
  void OnUpdateText(CCmdUI* p) { p->SetText("Zoom 100%"); }
  // Logs the title as well, so the DDE test can tell that the right document was printed.
  void OnFilePrintDirect() { g_route.push_back("view:print " + GetDocument()->GetTitle().Str()); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSkelView, CView)
BEGIN_MESSAGE_MAP(CSkelView, CView)
  ON_COMMAND_EX_RANGE(ID_ROUTE_FIRST, ID_ROUTE_LAST, OnRoute)
  ON_UPDATE_COMMAND_UI(ID_UPD_CHECKED, OnUpdateChecked)
  ON_UPDATE_COMMAND_UI(ID_UPD_TEXT, OnUpdateText)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect)
END_MESSAGE_MAP()

class CSkelTemplate : public CMultiDocTemplate
{
public:
  // The frame class given here is only a first value; InitInstance replaces it with CSkelChild
  // before a document is made.
  CSkelTemplate()
    : CMultiDocTemplate(IDR_SKELTYPE, RUNTIME_CLASS(CSkelDoc), RUNTIME_CLASS(CWEXPMDIChildWnd),
                        RUNTIME_CLASS(CSkelView))
  {
    // Seven fields separated by line breaks, the first one empty. The second gives untitled
    // documents their base name, hence "Skel1" and "Skel2", and the fifth is the file extension.
    // The order is fixed, so an empty field must keep its line break.
    SetDocString("\nSkel\nSkel\nSkel Files (*.skd)\n.skd\nSkel.Document\nSkel Document");
  }
  BOOL OnRoute(UINT nID) { return Route("template", nID, 1003); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSkelTemplate, CMultiDocTemplate)
  ON_COMMAND_EX_RANGE(ID_ROUTE_FIRST, ID_ROUTE_LAST, OnRoute)
END_MESSAGE_MAP()

class CSkelChild : public CWEXPMDIChildWnd
{
  DECLARE_DYNCREATE(CSkelChild)

public:
  // The style is assigned after the base call, so it replaces whatever style the base chose
  // instead of adding to it.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override
  {
    if (!CWEXPMDIChildWnd::PreCreateWindow(cs))
      return FALSE;
    cs.style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    return TRUE;
  }
  // Ignores the requested show state so that a child always opens maximised; the tab test checks
  // WS_MAXIMIZE on the active child.
  void ActivateFrame(int) override { CWEXPMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED); }
  // Returning -1 makes window creation fail. Docking is enabled only once the base has set up the
  // window.
  int OnCreate(LPCREATESTRUCT lpcs)
  {
    if (CWEXPMDIChildWnd::OnCreate(lpcs) == -1)
      return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    return 0;
  }
  BOOL OnRoute(UINT nID) { return Route("child", nID, 1004); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSkelChild, CWEXPMDIChildWnd)
BEGIN_MESSAGE_MAP(CSkelChild, CWEXPMDIChildWnd)
  ON_WM_CREATE()
  ON_COMMAND_EX_RANGE(ID_ROUTE_FIRST, ID_ROUTE_LAST, OnRoute)
END_MESSAGE_MAP()

class CSkelPane : public CWEXPDockingControlBar
{
public:
  int m_nUpdates = 0;
  // Counts the paint and then leaves the drawing to the base, so the docking test can see that a
  // repaint comes through this virtual method.
  void DoPaint(CDC* pDC) override
  {
    ++g_panePaints;
    CWEXPDockingControlBar::DoPaint(pDC);
  }
  // Lets the docking test see that idle processing reaches the pane as well as the frame.
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisable) override
  {
    ++m_nUpdates;
    CWEXPDockingControlBar::OnUpdateCmdUI(pTarget, bDisable);
  }
};

// The main frame. It owns its three panes as members, so they live exactly as long as the frame
// object, and it is created with new because it deletes itself once its window is gone or its
// creation fails.
class CSkelFrame : public CWEXPMDIFrameWnd
{
public:
  CSkelFrame() { ++g_framesAlive; }
  ~CSkelFrame() override { --g_framesAlive; }

  CSkelPane m_wndToolbox;
  CSkelPane m_wndPan;
  CSkelPane m_wndList;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override
  {
    // Fixed place and size, set before the base call so that the base sees them. The layout then
    // does not depend on the desktop's default window position.
    cs.x = cs.y = 0;
    cs.cx = 900;
    cs.cy = 700;
    return CWEXPMDIFrameWnd::PreCreateWindow(cs);
  }
  // Builds the bars in a fixed order: base window, tabbed client, panes, permission to dock,
  // docking, then visibility. A step that returns -1 abandons the whole frame, and LoadFrame then
  // reports FALSE.
  int OnCreate(LPCREATESTRUCT lpcs)
  {
    if (CWEXPMDIFrameWnd::OnCreate(lpcs) == -1)
      return -1;
    // Fails only after the base part exists, so the test covers the clean-up of a half-built frame
    // and not just a refused one.
    if (g_failFrameCreate)
      return -1;
    wexData.m_bUseSystemFont = TRUE;
    CWEXPMDITabParams params;
    params.m_style = 3;
    params.m_nTabBorderSize = 3;
    params.m_bTabCloseButton = TRUE;
    params.m_bDocumentMenu = TRUE;
    EnableMDITabbedGroups(TRUE, params);
    // Pane sizes are given for an unscaled display and grow with it: at a scale of 1.5, 250
    // becomes 375.
    const CRect big(0, 0, wexUtils.ScaleByDPI(250), wexUtils.ScaleByDPI(250));
    const CRect narrow(0, 0, wexUtils.ScaleByDPI(120), wexUtils.ScaleByDPI(250));
    if (!m_wndToolbox.Create("工具盒", this, big, TRUE, ID_PANE_TOOLBOX, 0x56001440, 32, 15, nullptr))
      return -1;
    if (!m_wndPan.Create("缩微图", this, big, TRUE, ID_PANE_PAN, 0x56001440, 32, 15, nullptr))
      return -1;
    if (!m_wndList.Create("列表", this, narrow, TRUE, ID_PANE_LIST, 0x46004140, 32, 15, nullptr))
      return -1;
    m_wndPan.EnableDocking(CBRS_ALIGN_ANY);
    m_wndToolbox.EnableDocking(CBRS_ALIGN_ANY);
    m_wndList.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    // No side is passed to these calls. The docking test expects the toolbox on the left and the
    // list on the right.
    DockControlBar(&m_wndToolbox);
    DockControlBar(&m_wndList);
    DockControlBar(&m_wndPan);
    // Moves the pan pane below the toolbox, so the toolbox has to be docked first. The pan pane
    // then reports the toolbox's side, left, as its alignment.
    m_wndPan.DockToWindow(&m_wndToolbox, CBRS_ALIGN_BOTTOM, nullptr);
    // Hidden only after docking, so the pane already has its place when it is shown later.
    ShowControlBar(&m_wndPan, FALSE, FALSE, FALSE);
    // Gives this id to the framework. The message map below also names a handler for it, and the
    // update test checks that the framework wins and that handler never logs.
    EnableFullScreenMode(ID_FULLSCREEN);
    return 0;
  }
  void OnDropFiles(HDROP hDrop)
  {
    // The base handler gets the drop handle and this branch returns at once, without a DragFinish
    // of its own.
    if (g_frameOpensDrops) {
      CWEXPMDIFrameWnd::OnDropFiles(hDrop);
      return;
    }
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT n = DragQueryFile(hDrop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
      char buf[512];
      DragQueryFile(hDrop, i, buf, sizeof buf);
      g_dropped.push_back(buf);
    }
    // Releases the drop data, so it must come after the last DragQueryFile.
    DragFinish(hDrop);
  }
  void OnTimer(UINT_PTR nIDEvent)
  {
    // Counts only the test's own timer; the base may run timers with other ids, which is why the
    // call is passed on in either case.
    if (nIDEvent == 7)
      ++g_timerHits;
    CWEXPMDIFrameWnd::OnTimer(nIDEvent);
  }
  LRESULT OnRelay(WPARAM wParam, LPARAM lParam)
  {
    // Adding both parameters shows that neither was lost on the way: posting 2 and 3 must give 5.
    g_relayed += static_cast<int>(wParam + lParam);
    return 0;
  }
  // Returns the new count, so the sender sees from the result that the handler ran and how often.
  LRESULT OnPing(WPARAM, LPARAM) { return ++g_pings; }
  // The limit covers 1005, but with a document open the application is asked before the main frame
  // and takes it. Without a document the frame comes first and logs "main:1005".
  BOOL OnRoute(UINT nID) { return Route("main", nID, 1006); }
  // Its log entry would show that a disabled command ran; the tests expect never to find it.
  void OnDisabledCommand() { g_route.push_back("main:disabled-ran"); }
  void OnUpdateDisabled(CCmdUI* p) { p->Enable(FALSE); }
  // Shows a hidden pane or hides a visible one, then recalculates the layout so that the
  // neighbours take up or give back the space. Through the message map it receives 40067 or 40068.
  void OnTogglePane(UINT nID)
  {
    CWEXPDockingControlBar* pPane = nID == ID_PANE_LIST ? &m_wndList : nID == ID_PANE_PAN ? &m_wndPan : &m_wndToolbox;
    ShowControlBar(pPane, !pPane->IsVisible(), FALSE, TRUE);
    RecalcLayout(TRUE);
  }
  void OnUpdatePane(CCmdUI* p)
  {
    // The choice of pane must stay in step with OnTogglePane, or the check mark would show the
    // state of another pane.
    CWEXPDockingControlBar* pPane =
      p->m_nID == ID_PANE_LIST ? &m_wndList : p->m_nID == ID_PANE_PAN ? &m_wndPan : &m_wndToolbox;
    p->SetCheck(pPane->IsVisible());
  }
  void OnFullScreenEmpty() { g_route.push_back("main:fullscreen-own"); }
  DECLARE_MESSAGE_MAP()
};
// The pane range runs from the lower id to the higher, 40067 (pan) to 40068 (list). It works
// because the two are neighbours; renumbering one could draw other commands into the range.
BEGIN_MESSAGE_MAP(CSkelFrame, CWEXPMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_DROPFILES()
  ON_WM_TIMER()
  ON_MESSAGE(WM_USER + 500, OnRelay)
  ON_REGISTERED_MESSAGE(g_msgPing, OnPing)
  ON_COMMAND_EX_RANGE(ID_ROUTE_FIRST, ID_ROUTE_LAST, OnRoute)
  ON_COMMAND(ID_UPD_DISABLED, OnDisabledCommand)
  ON_UPDATE_COMMAND_UI(ID_UPD_DISABLED, OnUpdateDisabled)
  ON_COMMAND(ID_PANE_TOOLBOX, OnFullScreenEmpty)
  ON_COMMAND_RANGE(ID_PANE_PAN, ID_PANE_LIST, OnTogglePane)
  ON_UPDATE_COMMAND_UI_RANGE(ID_PANE_PAN, ID_PANE_LIST, OnUpdatePane)
  ON_COMMAND(ID_FULLSCREEN, OnFullScreenEmpty)
END_MESSAGE_MAP()

class CSkelApp : public CWEXPWinApp
{
public:
  // The theme added here is the one GetVisualTheme reports at the start, and the only entry in the
  // theme list.
  CSkelApp() : CWEXPWinApp(1) { AddVisualTheme(32, 32836, 0, nullptr); }
  CSkelTemplate* m_pTemplate = nullptr;

  // The order matters: name and registry key, then the stored settings, then the template, then
  // the main frame. The application is ready for File New as soon as this returns TRUE.
  BOOL InitInstance() override
  {
    SetAppName("Skel");
    SetRegistryKey("quintora\\Skel");
    // Loads a recent-file list of four entries from the profile, so the registry key has to be set
    // before this line.
    LoadStdProfileSettings(4);
    m_pTemplate = new CSkelTemplate;
    // Must happen before the first document opens, since the template creates its child frames
    // from this class.
    m_pTemplate->m_pFrameClass = RUNTIME_CLASS(CSkelChild);
    AddDocTemplate(m_pTemplate);
    EnableShellOpen();
    auto* pFrame = new CSkelFrame;
    // When this fails the frame has already deleted itself, so there is nothing to free here and
    // the pointer must not be used again.
    if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
      return FALSE;
    // Set only after the frame loaded, so it never points to a frame that deleted itself. It goes
    // back to null when the main window closes.
    m_pMainWnd = pFrame;
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    pFrame->DragAcceptFiles(TRUE);
    return TRUE;
  }
  // Takes ids up to 1005, plus 1007 through the exception in Route, and declines 1006 so that it
  // reaches the main frame.
  BOOL OnRoute(UINT nID) { return Route("app", nID, 1005); }
  // A command without an update handler, which the update test expects to find enabled just
  // because a handler exists.
  void OnHandlerOnly() { g_route.push_back("app:handler-only"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSkelApp, CWEXPWinApp)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
  ON_COMMAND_EX_RANGE(ID_ROUTE_FIRST, ID_ROUTE_LAST, OnRoute)
  ON_COMMAND(ID_UPD_HANDLER_ONLY, OnHandlerOnly)
END_MESSAGE_MAP()

// ---- fixture ------------------------------------------------------------------------------------

class SkeletonTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Has to precede InitInstance, which reads the recent files; entries left by an earlier test
    // would otherwise appear in this one.
    testenv::ResetRegistryStore();
    // An earlier test may have ended its program and left the quit state set, so it is cleared
    // before a new program starts.
    AfxClearQuitForTesting();
    folder = testenv::MakeDir("skel");
    g_route.clear();
    g_dropped.clear();
    g_failFrameCreate = false;
    g_frameOpensDrops = false;
    // Records the text of a message box and answers with the next queued reply. With no reply
    // queued it answers IDOK, so a test must queue one for each yes, no or cancel question it
    // wants answered differently.
    CWinApp::SetMessageBoxHandlerForTesting([this](const CString& text, UINT) {
      shown.push_back(text.Str());
      if (replies.empty())
        return IDOK;
      const int r = replies.front();
      replies.erase(replies.begin());
      return r;
    });
    // An empty dialogAnswer acts as a cancelled dialog. Otherwise the answer serves both open and
    // save, and it stays set until the test changes it.
    CDocManager::SetFileDialogHandlerForTesting([this](CString& name, BOOL, const CString&, const CString&) {
      if (dialogAnswer.empty())
        return FALSE;
      name = dialogAnswer.c_str();
      return TRUE;
    });
    app = new CSkelApp;
    ASSERT_TRUE(app->InitInstance());
    frame = static_cast<CSkelFrame*>(app->m_pMainWnd);
    // The handle is kept apart from the pointer: after a test has closed the frame,
    // IsWindow(hFrame) can still be asked while frame may dangle.
    hFrame = frame->GetSafeHwnd();
    Pump();
  }

  void TearDown() override
  {
    replies.clear();
    // Whatever is left closes without questions.
    CWinApp::SetMessageBoxHandlerForTesting([](const CString&, UINT) { return IDNO; });
    // Some tests have already closed the main window, so the frame pointer is used only while the
    // handle is valid.
    if (IsWindow(hFrame))
      frame->SendMessage(WM_CLOSE);
    // Lets work left over from closing finish while the application object still exists.
    Pump();
    delete app;
    CWinApp::SetMessageBoxHandlerForTesting(nullptr);
    // The handler from SetUp captured this fixture, so it must not outlive it.
    CDocManager::SetFileDialogHandlerForTesting(nullptr);
    CMenu::SetTrackPopupChoiceForTesting(-1);
    Pump();
  }

  // Sends the real File New command through the routing and returns the active child's document,
  // relying on the newest child being the active one. Returns null when there is no active child,
  // so callers that use the pointer should check it.
  CSkelDoc* NewDoc()
  {
    const int before = app->GetOpenDocumentCount();
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    Pump();
    EXPECT_EQ(app->GetOpenDocumentCount(), before + 1);
    CMDIChildWnd* pChild = frame->MDIGetActive();
    return pChild ? static_cast<CSkelDoc*>(pChild->GetActiveDocument()) : nullptr;
  }

  CString FrameTitle()
  {
    CString s;
    frame->GetWindowText(s);
    return s;
  }

  CSkelApp* app = nullptr;
  // Not owned by the fixture: the frame deletes itself when its window closes.
  CSkelFrame* frame = nullptr;
  HWND hFrame = nullptr;
  std::string folder;
  std::vector<std::string> shown;
  // Used from the front, in the order the questions appear.
  std::vector<int> replies;
  std::string dialogAnswer;
};

// ---- tests --------------------------------------------------------------------------------------

TEST_F(SkeletonTest, TwoDocumentsOpenInTabs)
{
  CSkelDoc* pFirst = NewDoc();
  CSkelDoc* pSecond = NewDoc();
  ASSERT_TRUE(pFirst && pSecond);
  EXPECT_EQ(frame->GetMDIChildCount(), 2);
  EXPECT_EQ(frame->GetMDIClient()->GetPageCount(), 2u);
  EXPECT_EQ(pFirst->GetTitle(), "Skel1");
  // The number comes from the template's count of untitled documents, which goes up with each new
  // one.
  EXPECT_EQ(pSecond->GetTitle(), "Skel2");
  EXPECT_EQ(frame->GetMDIClient()->GetPageText(0), "Skel1");
  EXPECT_EQ(frame->GetMDIClient()->GetPageText(1), "Skel2");
  // The newest is the active one, maximised, and the frame's title names it.
  CMDIChildWnd* pActive = frame->MDIGetActive();
  ASSERT_NE(pActive, nullptr);
  EXPECT_EQ(pActive->GetActiveDocument(), pSecond);
  EXPECT_TRUE(pActive->IsKindOf(RUNTIME_CLASS(CSkelChild)));
  EXPECT_TRUE(pActive->GetStyle() & WS_MAXIMIZE);
  EXPECT_EQ(FrameTitle(), "Skel2 - Skel");
  auto* pView = static_cast<CSkelView*>(pActive->GetActiveView());
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->GetDocument(), pSecond);
  EXPECT_EQ(pView->m_nInitialUpdates, 1);
  // The view fills its tab.
  CRect rcView, rcChild;
  pView->GetClientRect(&rcView);
  pActive->GetClientRect(&rcChild);
  EXPECT_EQ(rcView.Size(), rcChild.Size());
  // Choosing the other tab makes it active and names it in the title.
  frame->MDIActivate(frame->GetMDIChild(0));
  Pump();
  EXPECT_EQ(frame->MDIGetActive()->GetActiveDocument(), pFirst);
  EXPECT_EQ(FrameTitle(), "Skel1 - Skel");
  auto* pFirstView = static_cast<CSkelView*>(frame->MDIGetActive()->GetActiveView());
  // At least two: one activation when the document was created and another when its tab was chosen
  // again.
  EXPECT_GE(pFirstView->m_nActivations, 2);
}

TEST_F(SkeletonTest, RoutingFollowsMfcOrder)
{
  // Each target handles the ids up to its own: view 1001, document 1002, template 1003,
  // child frame 1004, application 1005, main frame 1006; 1007 only the application.
  struct Case
  {
    const char* name;
    bool bDocument;
    UINT nID;
    std::string handler;
  } cases[] = {
    {"view first", true, 1001, "view:1001"},
    {"then its document", true, 1002, "doc:1002"},
    {"then the document's template", true, 1003, "template:1003"},
    {"then the child frame", true, 1004, "child:1004"},
    {"then the application, before the main frame", true, 1005, "app:1005"},
    {"then the main frame", true, 1006, "main:1006"},
    {"only the application", true, 1007, "app:1007"},
    {"no document: the main frame before the application", false, 1005, "main:1005"},
    {"no document, only the application", false, 1007, "app:1007"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opens a document only if none is there, so the first seven cases share one. The cases
    // without a document come last and close it.
    if (c.bDocument && app->GetOpenDocumentCount() == 0)
      NewDoc();
    if (!c.bDocument)
      app->CloseAllDocuments(FALSE);
    g_route.clear();
    frame->SendMessage(WM_COMMAND, c.nID);
    EXPECT_EQ(g_route, std::vector<std::string>{c.handler});
  }
}

TEST_F(SkeletonTest, UpdateHandlersEnableCheckAndName)
{
  NewDoc();
  struct Case
  {
    const char* name;
    UINT nID;
    BOOL bEnabled;
    int nCheck;
    const char* text;
  } cases[] = {
    {"view checks", ID_UPD_CHECKED, FALSE, 1, ""},  // an update handler but no command
    {"main frame disables", ID_UPD_DISABLED, FALSE, 0, ""},
    {"application handler only: enabled", ID_UPD_HANDLER_ONLY, TRUE, 0, ""},
    {"nobody: disabled", ID_UPD_NOBODY, FALSE, 0, ""},
    {"view names it", ID_UPD_TEXT, FALSE, 0, "Zoom 100%"},
    {"pane toggle shows the pane's state", ID_PANE_LIST, TRUE, 0, ""},
    {"full-screen command belongs to the framework", ID_FULLSCREEN, TRUE, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCmdUI ui;
    ui.m_nID = c.nID;
    // TRUE asks for items without a command handler to be disabled, which is why the checked and
    // the named items are expected to be disabled.
    ui.DoUpdate(frame, TRUE);
    EXPECT_EQ(ui.m_bEnabled, c.bEnabled);
    EXPECT_EQ(ui.m_nCheck, c.nCheck);
    EXPECT_EQ(ui.m_strText, c.text);
  }
  // A disabled command does not run, whoever sends it.
  g_route.clear();
  frame->SendMessage(WM_COMMAND, ID_UPD_DISABLED);
  EXPECT_TRUE(g_route.empty());
  // The full-screen id reaches the framework, not the frame's own empty handler.
  frame->SendMessage(WM_COMMAND, ID_FULLSCREEN);
  EXPECT_TRUE(frame->IsFullScreen());
  frame->SendMessage(WM_COMMAND, ID_FULLSCREEN);
  EXPECT_FALSE(frame->IsFullScreen());
  EXPECT_TRUE(g_route.empty());
}

TEST_F(SkeletonTest, ToolkitMenuAndUpdateEventsReachTheRouting)
{
  NewDoc();
  g_route.clear();
  wxCommandEvent menu(wxEVT_MENU, 1004);
  menu.SetEventObject(frame->GetWxWindow());
  frame->GetWxWindow()->GetEventHandler()->ProcessEvent(menu);
  EXPECT_EQ(g_route, std::vector<std::string>{"child:1004"});

  wxUpdateUIEvent update(ID_UPD_DISABLED);
  update.SetEventObject(frame->GetWxWindow());
  frame->GetWxWindow()->GetEventHandler()->ProcessEvent(update);
  // First checks that a handler gave an answer at all; without it, a disabled item could not be
  // told from one nobody updated.
  EXPECT_TRUE(update.GetSetEnabled());
  EXPECT_FALSE(update.GetEnabled());
  wxUpdateUIEvent text(ID_UPD_TEXT);
  text.SetEventObject(frame->GetWxWindow());
  frame->GetWxWindow()->GetEventHandler()->ProcessEvent(text);
  EXPECT_TRUE(text.GetSetText());
  EXPECT_EQ(text.GetText(), "Zoom 100%");
}

TEST_F(SkeletonTest, AskToSaveWhenADocumentWindowCloses)
{
  struct Case
  {
    const char* name;
    int reply;
    bool bStaysOpen;
    bool bWritten;
  } cases[] = {
    {"yes saves and closes", IDYES, false, true},
    {"no discards and closes", IDNO, false, false},
    {"cancel keeps it open", IDCANCEL, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left open without asking to save. The cancel case comes last
    // and leaves its document to TearDown, which answers no.
    app->CloseAllDocuments(FALSE);
    CSkelDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    const std::string path = folder + "/ask.skd";
    // Removes the file saved by the case before, so that finding content later proves this case
    // wrote it.
    std::remove(path.c_str());
    dialogAnswer = path;
    pDoc->m_strText = "edited";
    pDoc->SetModifiedFlag();
    shown.clear();
    replies = {c.reply};
    frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    Pump();
    // The untitled number rises from case to case, so the expected text is built from the
    // template's counter and not fixed as "Skel1".
    EXPECT_EQ(shown, std::vector<std::string>{"Save changes to Skel" + std::to_string(app->m_pTemplate->m_nUntitledCount) +
                                              "?"});
    EXPECT_EQ(app->GetOpenDocumentCount(), c.bStaysOpen ? 1 : 0);
    EXPECT_EQ(frame->GetMDIChildCount(), c.bStaysOpen ? 1 : 0);
    EXPECT_EQ(!testenv::ReadFile(path).empty(), c.bWritten);
  }
}

TEST_F(SkeletonTest, AskToSaveAtExitAndCancelKeepsTheProgram)
{
  CSkelDoc* pA = NewDoc();
  NewDoc();
  CSkelDoc* pC = NewDoc();
  pA->SetModifiedFlag();
  pC->SetModifiedFlag();
  // Cancel on the first modified document stops the exit.
  replies = {IDCANCEL};
  frame->SendMessage(WM_CLOSE);
  Pump();
  ASSERT_TRUE(IsWindow(hFrame));
  // One question only: the cancel ends the round before the third document is asked about, and
  // nothing closes.
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(app->GetOpenDocumentCount(), 3);
  // No to both: every document closes, then the frame, and the program ends.
  shown.clear();
  replies = {IDNO, IDNO};
  frame->SendMessage(WM_COMMAND, ID_APP_EXIT);
  Pump();
  // The second document is unmodified and closes without a question, so two replies are enough for
  // three documents.
  EXPECT_EQ(shown, (std::vector<std::string>{"Save changes to Skel1?", "Save changes to Skel3?"}));
  EXPECT_FALSE(IsWindow(hFrame));
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  EXPECT_EQ(app->GetOpenDocumentCount(), 0);
  EXPECT_TRUE(AfxQuitPosted());
  // The frame object may be deleted later than its window, so the test runs the event loop until
  // the count reaches zero.
  EXPECT_TRUE(PumpUntil([] { return g_framesAlive == 0; }));
}

TEST_F(SkeletonTest, SaveCloseAndReopenThroughTheFileCommands)
{
  CSkelDoc* pDoc = NewDoc();
  ASSERT_NE(pDoc, nullptr);
  pDoc->m_strText = "pump 3";
  pDoc->m_nValue = 17;
  pDoc->SetModifiedFlag();
  const std::string path = folder + "/Round.skd";
  dialogAnswer = path;
  // The document has no path yet, so the save goes through the file dialog and takes its name from
  // dialogAnswer.
  frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
  EXPECT_FALSE(pDoc->IsModified());
  EXPECT_EQ(pDoc->GetPathName(), path.c_str());
  EXPECT_EQ(pDoc->GetTitle(), "Round.skd");
  EXPECT_EQ(frame->GetMDIClient()->GetPageText(0), "Round.skd");
  frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
  Pump();
  EXPECT_EQ(app->GetOpenDocumentCount(), 0);
  // The save cleared the modified flag, so closing asks nothing.
  EXPECT_TRUE(shown.empty());

  dialogAnswer = path;
  frame->SendMessage(WM_COMMAND, ID_FILE_OPEN);
  Pump();
  ASSERT_EQ(app->GetOpenDocumentCount(), 1);
  auto* pBack = static_cast<CSkelDoc*>(frame->MDIGetActive()->GetActiveDocument());
  EXPECT_EQ(pBack->m_strText, "pump 3");
  EXPECT_EQ(pBack->m_nValue, 17);
  EXPECT_FALSE(pBack->IsModified());
  EXPECT_EQ((*app->m_pRecentFileList)[0], path.c_str());

  // The same file named again, quoted or in other letter case, is the open document.
  struct Case
  {
    const char* name;
    std::string text;
  } again[] = {
    {"quoted", "\"" + path + "\""},
    {"other case", folder + "/ROUND.SKD"},
    {"backslash", folder + "\\Round.skd"},
  };
  for (const Case& c : again) {
    SCOPED_TRACE(c.name);
    // Expects the very same document pointer, not just an equal document: a second copy of one
    // file would let edits overwrite each other.
    EXPECT_EQ(app->OpenDocumentFile(c.text.c_str()), pBack);
    EXPECT_EQ(app->GetOpenDocumentCount(), 1);
  }
  // The recent-file command opens it too, and survives the program.
  frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
  Pump();
  frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
  Pump();
  EXPECT_EQ(app->GetOpenDocumentCount(), 1);
  // Called directly so that the recent list is written to the profile while the test can still
  // read it back.
  app->ExitInstance();
  EXPECT_EQ(app->GetProfileString("Recent File List", "File1", ""), path.c_str());
}

TEST_F(SkeletonTest, BadFileIsRefusedAndTheOpenDocumentsStay)
{
  CSkelDoc* pDoc = NewDoc();
  const std::string bad = folder + "/bad.skd";
  // The content is wrong from its first byte, hence "at byte 0" in the expected message.
  testenv::WriteFile(bad, "QARX not a skeleton document");
  shown.clear();
  EXPECT_EQ(app->OpenDocumentFile(bad.c_str()), nullptr);
  Pump();
  EXPECT_EQ(shown, std::vector<std::string>{"Unexpected file format.\n" + bad +
                                            "\nIt is not in the expected format (at byte 0, reading CSkelDoc)."});
  EXPECT_EQ(app->GetOpenDocumentCount(), 1);
  EXPECT_EQ(frame->GetMDIChildCount(), 1);
  EXPECT_EQ(frame->MDIGetActive()->GetActiveDocument(), pDoc);
  EXPECT_EQ(FrameTitle(), "Skel1 - Skel");
  // A bad recent entry leaves the list.
  EXPECT_NE((*app->m_pRecentFileList)[0], bad.c_str());
}

TEST_F(SkeletonTest, DroppedFileUrisReachTheDropHandler)
{
  // Three lines go in and two paths come out: the http address is skipped, "%20" becomes a space,
  // the letter case of "C.SID" is kept and the line break at the end adds no empty entry.
  frame->DropUris("file:///work/a%20b.jmg\r\nhttp://example.org/x.jmg\r\nfile:///work/C.SID\r\n");
  EXPECT_EQ(g_dropped, (std::vector<std::string>{"/work/a b.jmg", "/work/C.SID"}));
  g_dropped.clear();
  frame->DropUris("https://example.org/only.jmg");
  EXPECT_TRUE(g_dropped.empty());
  // The framework's own handler opens what was dropped.
  const std::string path = folder + "/dropped.skd";
  {
    // A document on the stack, without template or window, is enough to write the file that is
    // dropped next.
    CSkelDoc doc;
    doc.m_strText = "dropped";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  }
  g_frameOpensDrops = true;
  frame->DropUris(("file://" + path).c_str());
  Pump();
  ASSERT_EQ(app->GetOpenDocumentCount(), 1);
  EXPECT_EQ(static_cast<CSkelDoc*>(frame->MDIGetActive()->GetActiveDocument())->m_strText, "dropped");
}

TEST_F(SkeletonTest, DockingPanesShowHideAndStack)
{
  EXPECT_TRUE(frame->m_wndToolbox.IsVisible());
  EXPECT_FALSE(frame->m_wndPan.IsVisible());
  EXPECT_FALSE(frame->m_wndList.IsVisible());
  EXPECT_FALSE(frame->m_wndToolbox.IsFloating());
  EXPECT_EQ(frame->m_wndToolbox.GetCurrentAlignment(), CBRS_ALIGN_LEFT);
  EXPECT_EQ(frame->m_wndList.GetCurrentAlignment(), CBRS_ALIGN_RIGHT);
  EXPECT_EQ(frame->m_wndPan.GetCurrentAlignment(), CBRS_ALIGN_LEFT);  // below the toolbox
  EXPECT_EQ(frame->m_wndPan.GetCaption(), "缩微图");
  EXPECT_EQ(frame->m_wndToolbox.GetDlgCtrlID(), static_cast<int>(ID_PANE_TOOLBOX));
  // The toggle command and its check mark follow the pane.
  frame->SendMessage(WM_COMMAND, ID_PANE_LIST);
  EXPECT_TRUE(frame->m_wndList.IsVisible());
  CCmdUI ui;
  ui.m_nID = ID_PANE_LIST;
  ui.DoUpdate(frame, TRUE);
  EXPECT_EQ(ui.m_nCheck, 1);
  frame->SendMessage(WM_COMMAND, ID_PANE_LIST);
  EXPECT_FALSE(frame->m_wndList.IsVisible());
  // Panes take part in the idle-time update and paint through DoPaint.
  const int before = frame->m_wndToolbox.m_nUpdates;
  app->OnIdle(0);
  EXPECT_GT(frame->m_wndToolbox.m_nUpdates, before);
  g_panePaints = 0;
  frame->m_wndToolbox.Invalidate();
  frame->m_wndToolbox.UpdateWindow();
  // The paint may come from the event loop and not from UpdateWindow itself, so the test waits for
  // it.
  EXPECT_TRUE(PumpUntil([] { return g_panePaints > 0; }));
}

TEST_F(SkeletonTest, TimersPostedAndRegisteredMessages)
{
  g_timerHits = 0;
  EXPECT_EQ(frame->SetTimer(7, 10, nullptr), 7u);
  EXPECT_TRUE(PumpUntil([] { return g_timerHits >= 2; }));
  EXPECT_TRUE(frame->KillTimer(7));
  // The second call has no timer left to stop and must say so.
  EXPECT_FALSE(frame->KillTimer(7));
  // Lets a tick that was already waiting arrive before the count is taken, so the later comparison
  // sees only new ticks.
  Pump();
  const int hits = g_timerHits;
  guitest::PumpPast(std::chrono::milliseconds(40));  // four of its periods
  EXPECT_EQ(g_timerHits, hits);

  g_relayed = 0;
  EXPECT_TRUE(PostMessage(hFrame, WM_USER + 500, 2, 3));
  EXPECT_EQ(g_relayed, 0);  // not before the event loop runs
  Pump();
  EXPECT_EQ(g_relayed, 5);

  g_pings = 0;
  EXPECT_EQ(SendMessage(hFrame, g_msgPing, 0, 0), 1);
  EXPECT_EQ(SendMessage(hFrame, RegisterWindowMessage("skeleton.ping"), 0, 0), 2);

  // A message posted to a window that goes before it arrives is dropped.
  auto* pChild = new CWnd;
  ASSERT_TRUE(pChild->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), frame, 77));
  HWND hChild = pChild->GetSafeHwnd();
  EXPECT_EQ(frame->GetDlgItem(77), pChild);
  // Left in the queue on purpose: the window is deleted further down, before the next Pump could
  // deliver it.
  EXPECT_TRUE(PostMessage(hChild, WM_USER + 1, 0, 0));
  // A window made by someone else gets a stand-in that a CWnd of its own replaces.
  auto* pRaw = new wxWindow(pChild->GetWxWindow(), 78);
  // The raw window is a child of window 77 and not of the frame, so this lookup also shows that
  // the search goes below the direct children.
  CWnd* pStandIn = frame->GetDlgItem(78);
  ASSERT_NE(pStandIn, nullptr);
  EXPECT_EQ(pStandIn->GetWxWindow(), pRaw);
  CWnd own;
  EXPECT_TRUE(own.Attach(pRaw));
  EXPECT_EQ(frame->GetDlgItem(78), &own);
  // The toolkit deletes a window's children with it, so the stack object lets go of the raw window
  // before its parent is deleted.
  own.Detach();
  delete pChild;
  EXPECT_FALSE(IsWindow(hChild));
  Pump();
  // A handle whose window is gone is harmless to use: sending gives 0 and posting gives FALSE.
  EXPECT_EQ(SendMessage(hChild, WM_USER + 1, 0, 0), 0);
  EXPECT_FALSE(PostMessage(hChild, WM_USER + 1, 0, 0));
}

TEST_F(SkeletonTest, PopupMenuCommandsGoToTheOwner)
{
  NewDoc();
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 1004, "&Child");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_UPD_DISABLED, "&Disabled");
  EXPECT_EQ(menu.GetMenuItemCount(), 3);
  g_route.clear();
  CMenu::SetTrackPopupChoiceForTesting(1004);
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, frame));
  EXPECT_EQ(g_route, std::vector<std::string>{"child:1004"});
  // The update handlers grayed the disabled item, so it cannot be chosen.
  EXPECT_TRUE(menu.GetMenuState(ID_UPD_DISABLED, MF_BYCOMMAND) & MF_GRAYED);
  CMenu::SetTrackPopupChoiceForTesting(ID_UPD_DISABLED);
  EXPECT_FALSE(menu.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, frame));
  // With TPM_RETURNCMD the id comes back and nothing runs.
  g_route.clear();
  CMenu::SetTrackPopupChoiceForTesting(1004);
  // The result is the chosen id here, not a success flag, and the caller has to act on it.
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, frame), 1004);
  EXPECT_TRUE(g_route.empty());
}

TEST_F(SkeletonTest, ToolkitMenusCarryCommandIdsTheToolkitRefuses)
{
  // Library and framework commands lie at 41000 and 57600, above the toolkit's id limit.
  auto* sub = new CMenu;  // the menu it is appended to owns it
  ASSERT_TRUE(sub->CreatePopupMenu());
  sub->AppendMenu(MF_STRING, 57600, "&New");
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 41058, "&Grid");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub->GetSafeHmenu()), "&File");
  // Receives the real command ids in menu order, including those of submenus; separators and the
  // popup entry add none. The toolkit items carry small ids in their place.
  std::vector<UINT> ids;
  std::unique_ptr<wxMenu> wx(menu.BuildWxMenu(ids));
  EXPECT_EQ(ids, (std::vector<UINT>{41058, 57600}));
  for (wxMenuItem* item : wx->GetMenuItems()) {
    if (!item->IsSeparator() && !item->IsSubMenu()) {
      EXPECT_LT(item->GetId(), 32767);
    }
  }
}

TEST_F(SkeletonTest, FrameWhoseCreationFailsIsGone)
{
  g_failFrameCreate = true;
  // The fixture's own frame is already counted, so the test compares with this value and not with
  // zero.
  const int alive = g_framesAlive;
  auto* pFrame = new CSkelFrame;
  EXPECT_FALSE(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
  // It deleted itself, as MFC frames do.
  EXPECT_EQ(g_framesAlive, alive);
  g_failFrameCreate = false;
}

TEST_F(SkeletonTest, DdeOpenAndPrintCommands)
{
  const std::string path = folder + "/dde.skd";
  {
    CSkelDoc doc;
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  }
  // The command goes in as a writable character buffer, so it is kept in a string and passed by
  // data().
  std::string open = "[open(\"" + path + "\")]";
  EXPECT_TRUE(app->OnDDECommand(open.data()));
  EXPECT_EQ(app->GetOpenDocumentCount(), 1);
  // Printing a document that was not open opens it, prints it and closes it again.
  app->CloseAllDocuments(FALSE);
  g_route.clear();
  std::string print = "[print(\"" + path + "\")]";
  EXPECT_TRUE(app->OnDDECommand(print.data()));
  Pump();
  EXPECT_EQ(g_route, std::vector<std::string>{"view:print dde.skd"});
  EXPECT_EQ(app->GetOpenDocumentCount(), 0);
  // One that was open stays open.
  app->OpenDocumentFile(path.c_str());
  EXPECT_TRUE(app->OnDDECommand(print.data()));
  EXPECT_EQ(app->GetOpenDocumentCount(), 1);
  // In turn: a path without quotes, no brackets at all, a missing closing bracket, an unknown
  // command and an empty text.
  for (std::string bad : {"[open(" + path + ")]", "open(\"" + path + "\")", "[open(\"" + path + "\")",
                          std::string("[frob(\"x\")]"), std::string("")}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(app->OnDDECommand(bad.data()));
  }
}

TEST_F(SkeletonTest, CloseArrivingDuringAModalDialogWaitsForIt)
{
  // Posted before the dialog exists, so it is waiting when the dialog's own event loop starts.
  PostMessage(hFrame, WM_CLOSE, 0, 0);
  bool bAliveInside = false;
  {
    wxDialog dlg(frame->GetWxWindow(), wxID_ANY, "modal");
    // Runs inside the modal loop. The references it captures stay valid because ShowModal returns
    // only after EndModal is called here.
    wxTheApp->CallAfter([&] {
      Pump();
      bAliveInside = IsWindow(hFrame);
      dlg.EndModal(wxID_OK);
    });
    dlg.ShowModal();
  }
  EXPECT_TRUE(bAliveInside);
  EXPECT_TRUE(IsWindow(hFrame));
  // With the dialog gone, the waiting close is carried out at last.
  Pump();
  EXPECT_FALSE(IsWindow(hFrame));
}

TEST_F(SkeletonTest, AcceleratorKeysSendTheirCommands)
{
  NewDoc();
  const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'K', 1004}, {FVIRTKEY, VK_F5, 1006}};
  ASSERT_TRUE(frame->SetAcceleratorTable(keys, 2));
  EXPECT_EQ(frame->GetAccelerators().size(), 2u);
  // The simulator produces input for whichever window has the focus, so the frame is raised and
  // the view focused before any key is sent.
  frame->GetWxWindow()->Raise();
  frame->MDIGetActive()->GetActiveView()->SetFocus();
  Pump();
  g_route.clear();
  wxUIActionSimulator sim;
  sim.Char('k', wxMOD_CONTROL);
  sim.Char(WXK_F5);
  EXPECT_TRUE(PumpUntil([] { return g_route.size() >= 2; }));
  EXPECT_EQ(g_route, (std::vector<std::string>{"child:1004", "main:1006"}));
}

TEST_F(SkeletonTest, ThemeIsKept)
{
  EXPECT_EQ(app->GetVisualTheme(), 32);
  app->SetVisualTheme(29, nullptr);
  EXPECT_EQ(app->GetVisualTheme(), 29);
  // Choosing theme 29 does not add it to the list, which still holds just the entry from the
  // constructor.
  EXPECT_EQ(app->GetThemes().size(), 1u);
}

TEST(PaintImageDC, CopiesPixelsOntoAToolkitDC)
{
  CImageDC image(20, 10, RGB(255, 255, 255));
  image.FillSolidRect(5, 2, 4, 3, RGB(200, 10, 30));
  wxBitmap target(30, 20, 24);
  {
    // The memory DC has the bitmap selected, so it must go out of scope before the bitmap is
    // converted.
    wxMemoryDC dc(target);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    PaintImageDC(dc, image, 3, 4);
  }
  const wxImage out = target.ConvertToImage();
  // The image lands at (3, 4), so its pixel (6, 3) shows up at (9, 7). That pixel lies in the red
  // rectangle, which covers x 5 to 8 and y 2 to 4.
  EXPECT_EQ(out.GetRed(3 + 6, 4 + 3), 200);
  EXPECT_EQ(out.GetGreen(3 + 6, 4 + 3), 10);
  EXPECT_EQ(out.GetBlue(3 + 6, 4 + 3), 30);
  EXPECT_EQ(out.GetRed(3, 4), 255);  // the image's white corner
  EXPECT_EQ(out.GetRed(1, 1), 0);    // outside stays as it was
}

TEST(DpiScaling, ScalesRoundingHalfAwayFromZero)
{
  wexUtils.SetDPIScaleForTesting(1.5);
  EXPECT_EQ(wexUtils.ScaleByDPI(250), 375);
  // 3 times 1.5 is 4.5 and becomes 5; the negative case gives -4.5 and becomes -5, so both signs
  // scale to the same size.
  EXPECT_EQ(wexUtils.ScaleByDPI(3), 5);
  EXPECT_EQ(wexUtils.ScaleByDPI(-3), -5);
  EXPECT_EQ(wexUtils.ScaleByDPI(CSize(120, 250)), CSize(180, 375));
  // wexUtils is shared by the whole program, so the test scale is dropped again; the scale then
  // reported is at least 1.
  wexUtils.SetDPIScaleForTesting(0);
  EXPECT_GE(wexUtils.GetDPIScale(), 1.0);
}

}  // namespace
