// Guards the toolbox in the running program: the pages that index.dat lists are loaded while
// the main frame is created (captions from file names, missing and broken files as empty
// pages, a file listed twice loaded once), a new page named with the rename dialog is saved,
// listed and found again after a restart, taken names and cancel, saving a loaded page in
// place, a failed save reported without a caption or index change, removal by the page's own
// file (Pumps.TRS), opening a page without a duplicate line, a page named on the command line
// or by a DDE command shown in the toolbox but not listed, the pane and view-style commands,
// and a toolbox item dragged onto the view making its shape.

#include "plotterra/MainFrame.h"
#include "plotterra/MyExtDataModel.h"
#include "plotterra/PlotterraApp.h"
#include "plotterra/PlotterraDoc.h"
#include "plotterra/PlotterraView.h"
#include "plotterra/ToolBoxBar.h"

#include "platform/File.h"
#include "platform/Folders.h"
#include "tests/support/TestEnv.h"
#include "tests/plotterra/MainFrameFixture.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEToolBox.h"
#include "vediagram/ui/VERenameDlg.h"
#include "wexgui/DdeListener.h"
#include "wexgui/DdeServer.h"
#include "wexgui/Dialog.h"
#include "wexgui/DocManager.h"
#include "wexgui/DocTemplate.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

// Runs the whole program in-process and drives its toolbox through window messages, DDE commands
// and a mouse drag. A test that needs listed pages writes the page files and index.dat before
// calling Start, because the index is read while the frame is created. Afterwards it sends
// commands and compares the captions, the raw index text and the files on disk. Dialogs are
// answered by a hook that takes rename names from a queue, and message box texts are collected, so
// a test can check what the user would have been told. Restart keeps the files, which shows what
// really persists.
GUITEST_ENVIRONMENT();

namespace {

using namespace std::chrono_literals;

using guitest::PumpUntil;
using guitest::Settle;

// The ID_TOOLBOX_ commands are sent to the toolbox window and the ID_FRAME_ ones to the main
// frame, so new and save are exercised along both routes.
constexpr UINT ID_TOOLBOX_CLOSE = 41100;
constexpr UINT ID_TOOLBOX_OPEN = 41071;
constexpr UINT ID_TOOLBOX_NEW = 41072;
constexpr UINT ID_TOOLBOX_SAVE = 41073;
constexpr UINT ID_FRAME_NEW_PAGE = 32815;
constexpr UINT ID_FRAME_SAVE_PAGE = 40017;

// SetUp deletes this folder with all it holds, so nothing a test needs may be put here before
// SetUp has run.
std::string Shapes() { return std::string(GetProgramFolder()) + "/Shapes"; }

/// Writes a page file with one item of each given type.
void WritePage(const std::string& path, std::vector<UINT> types)
{
  // The caption inside the file differs from every file name on purpose: if loading took it
  // instead of the file name, the caption checks would show "stored caption".
  CVEToolBoxPage page("stored caption");
  for (UINT t : types)
    page.AddItem(new CVEToolBoxItem(t, "tool"));
  // SetUp has removed the Shapes folder, so the first page written has to create it again.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(page.SaveDocument(path.c_str()));
}

// Holds one running program at a time, together with the canned answers for its dialogs. Pages and
// frame are looked up through app at each call, since a restart replaces the program.
class ToolBoxTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // An index left by an earlier test would load its pages into this one, so the folder goes
    // before any Start.
    std::filesystem::remove_all(Shapes());
    boxes.answer = IDNO;
    boxes.Install();
    // The hook has to be in place before Start, because the program already shows a dialog while
    // starting.
    CDialog::SetModalHookForTesting([this](CDialog& dlg) { return OnDialog(dlg); });
  }

  void TearDown() override
  {
    // The program stops while the hooks are still installed, so a dialog raised during closing is
    // still answered by the test.
    Stop();
    // The chooser is static and may capture locals of the test body by reference, so it must not
    // outlive the test.
    CToolBoxWnd::SetOpenPageChooser({});
    CFile::SetWriteFaultForTesting(-1);
    CDialog::SetModalHookForTesting(nullptr);
  }

  /// Starts the program with these arguments after its name.
  void Start(std::vector<std::string> args = {})
  {
    app = new CPlotterraApp;
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its
    // next line.
    ASSERT_TRUE(plottest::StartProgram(*app, args));
  }

  /// Ends the program as the user would: documents close unsaved.
  void Stop() { plottest::StopProgram(app); }

  // The Shapes folder is left as it is, so the second run sees exactly what the first one wrote.
  // Stop comes first because Start overwrites app.
  void Restart(std::vector<std::string> args = {})
  {
    Stop();
    Start(std::move(args));
  }

  // Answers each modal dialog in place of a user. A rename dialog takes the next queued name, and
  // an empty queue means cancel. This also ends the repeated asking after taken names once the
  // queue has run out.
  int OnDialog(CDialog& dlg)
  {
    auto* pRename = dynamic_cast<CVERenameDlg*>(&dlg);
    if (!pRename)
      return IDOK;  // the render-mode dialog at the start
    // Counted before the queue is looked at, so a cancelled dialog counts as well.
    ++renameDialogs;
    if (names.empty())
      return IDCANCEL;
    const CString name = names.front();
    names.pop_front();
    EXPECT_TRUE(pRename->m_strName.IsEmpty()) << "the dialog starts empty";
    // The name goes through the edit control and the dialog's own OK handler, so the path from
    // typed text to result is tested too.
    pRename->GetDlgItem(IDC_VE_RENAME_EDIT)->SetWindowText(name);
    pRename->OnOK();
    return IDOK;
  }

  CMainFrame* Frame() const { return DYNAMIC_DOWNCAST(CMainFrame, app->m_pMainWnd); }
  CToolBoxBar& Bar() const { return Frame()->GetToolBoxBar(); }
  CToolBoxWnd& Box() const { return Bar().GetToolBoxWnd(); }
  std::vector<CString> Captions() const
  {
    std::vector<CString> out;
    for (int i = 0; i < Box().GetPageCount(); ++i)
      out.push_back(Box().GetPage(i)->GetObjectCaption());
    return out;
  }
  // Settle lets work that the command posted finish before the caller checks the result.
  void ToolBoxCommand(UINT nID)
  {
    Box().SendMessage(WM_COMMAND, nID);
    Settle();
  }
  void FrameCommand(UINT nID)
  {
    Frame()->SendMessage(WM_COMMAND, nID);
    Settle();
  }
  std::vector<CDocument*> Documents() const { return app->m_pDocManager->GetDocuments(); }
  // Gives the bytes as they are on disk, so comparisons also cover line ends and numbering.
  std::string Index() const { return testenv::ReadFile(Shapes() + "/index.dat"); }

  plottest::ProgramTestHooks hooks;
  CPlotterraApp* app = nullptr;
  guitest::MessageBoxes boxes;
  std::deque<CString> names;
  int renameDialogs = 0;
};

// ---- pages of the index -----------------------------------------------------------------------------

TEST_F(ToolBoxTest, NoIndexGivesOneEmptyNewPage)
{
  Start();
  EXPECT_EQ(Captions(), std::vector<CString>{"新页"});
  EXPECT_FALSE(Box().GetActivePage()->HasFile());
  EXPECT_TRUE(Bar().GetEntries().empty());
  EXPECT_EQ(Box().GetDlgCtrlID(), 1232);
  EXPECT_TRUE(Box().IsWindowVisible());
}

// Of the eight lines, five are accepted: the blank one, "#x.trs" (no number) and "7#" (no file)
// are dropped. "a#b#valves.trs" splits at its last #, giving number "a#b". "4#PUMPS.TRS" keeps its
// entry but adds no page, as pumps.trs is already loaded, so five entries make four pages.
TEST_F(ToolBoxTest, IndexPagesLoadWhileTheFrameIsCreated)
{
  WritePage(Shapes() + "/pumps.trs", {VE_TYPE_RECT, VE_TYPE_ELLIPSE});
  WritePage(Shapes() + "/valves.trs", {VE_TYPE_RECT});
  testenv::WriteFile(Shapes() + "/broken.trs", "not a page");
  testenv::WriteFile(Shapes() + "/index.dat",
                     "12#pumps.trs\r\n\r\na#b#valves.trs\n#x.trs\r\n7#\r\n3#missing.trs\r\n4#PUMPS.TRS\r\n5#broken.trs\r\n");
  Start();

  EXPECT_EQ(Captions(), (std::vector<CString>{"pumps", "valves", "missing", "broken"}));
  EXPECT_EQ(Box().GetActiveIndex(), 0);
  EXPECT_EQ(Box().GetPage(0)->GetItemCount(), 2);
  EXPECT_EQ(Box().GetPage(1)->GetItemCount(), 1);
  EXPECT_EQ(Box().GetPage(0)->GetFileName(), CString(Shapes() + "/pumps.trs"));
  // The missing and the broken page are shown empty and without a file.
  for (int i : {2, 3}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Box().GetPage(i)->GetItemCount(), 0);
    EXPECT_FALSE(Box().GetPage(i)->HasFile());
  }
  // Loading must not rewrite a file it could not read.
  EXPECT_EQ(testenv::ReadFile(Shapes() + "/broken.trs"), "not a page");

  // The entries keep every accepted line, numbered from 100.
  ASSERT_EQ(Bar().GetEntries().size(), 5u);
  ASSERT_NE(Bar().FindPageEntry(101), nullptr);
  EXPECT_EQ(Bar().FindPageEntry(101)->m_strNumber, CString("a#b"));
  EXPECT_EQ(Bar().FindPageEntry(103)->m_strFileName, CString("PUMPS.TRS"));
  // Five entries take the ids 100 to 104, so 99 and 105 lie just outside on either side.
  EXPECT_EQ(Bar().FindPageEntry(105), nullptr);
  EXPECT_EQ(Bar().FindPageEntry(99), nullptr);
}

// ---- saving -------------------------------------------------------------------------------------------

TEST_F(ToolBoxTest, NewPageSavedUnderANameIsFoundAgainAfterARestart)
{
  Start();
  FrameCommand(ID_FRAME_NEW_PAGE);
  ASSERT_EQ(Captions(), (std::vector<CString>{"新页", "新页"}));
  ASSERT_EQ(Box().GetActiveIndex(), 1);
  Box().GetActivePage()->AddItem(new CVEToolBoxItem(VE_TYPE_ELLIPSE, "Ellipse"));

  names = {"Valves"};
  ToolBoxCommand(ID_TOOLBOX_SAVE);
  EXPECT_EQ(renameDialogs, 1);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(Captions(), (std::vector<CString>{"新页", "Valves"}));
  EXPECT_TRUE(std::filesystem::exists(Shapes() + "/Valves.trs"));
  EXPECT_EQ(Index(), "0#Valves.trs\r\n");

  Restart();
  // The unsaved page is gone, and no empty one is added, because the index supplied a page.
  EXPECT_EQ(Captions(), std::vector<CString>{"Valves"});
  ASSERT_EQ(Box().GetActivePage()->GetItemCount(), 1);
  EXPECT_EQ(Box().GetActivePage()->GetItemAt(0)->GetShapeType(), static_cast<UINT>(VE_TYPE_ELLIPSE));
}

// Only a real .trs ending, in any case, counts as typed by the user. "Pumps.TRS" is kept as it is,
// while "abctrs" ends in the letters without the dot and becomes "abctrs.trs".
TEST_F(ToolBoxTest, TypedNamesGiveFileAndCaption)
{
  struct Case
  {
    const char* typed;
    const char* file;
    const char* caption;
  };
  const Case cases[] = {
      {"Valves", "Valves.trs", "Valves"},
      {"Pumps.TRS", "Pumps.TRS", "Pumps"},
      {"abctrs", "abctrs.trs", "abctrs"},
  };
  Start();
  std::string index;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FrameCommand(ID_FRAME_NEW_PAGE);
    names = {c.typed};
    FrameCommand(ID_FRAME_SAVE_PAGE);
    EXPECT_EQ(Box().GetActivePage()->GetObjectCaption(), CString(c.caption));
    EXPECT_TRUE(std::filesystem::exists(Shapes() + "/" + c.file));
    // Saved pages are numbered from 0 in the order of saving, and each save must leave the earlier
    // lines alone.
    index += std::to_string(n++) + "#" + c.file + "\r\n";
    EXPECT_EQ(Index(), index);
  }
}

TEST_F(ToolBoxTest, TakenNameAsksAgainAndCancelSavesNothing)
{
  // The file is in the folder but in no index, so a name is taken as soon as its file exists,
  // listed or not.
  WritePage(Shapes() + "/Valves.TRS", {VE_TYPE_RECT});
  Start();

  // Valves is taken (by Valves.TRS, as on Windows): the dialog comes back until a free name.
  names = {"Valves", "valves.trs", "Tanks"};
  ToolBoxCommand(ID_TOOLBOX_SAVE);
  EXPECT_EQ(renameDialogs, 3);
  EXPECT_EQ(Box().GetActivePage()->GetObjectCaption(), CString("Tanks"));
  EXPECT_EQ(Index(), "0#Tanks.trs\r\n");
  EXPECT_TRUE(boxes.texts.empty());

  // Cancel: no file, no caption, no index line.
  FrameCommand(ID_FRAME_NEW_PAGE);
  // The three names are used up by now, so the next dialog is cancelled.
  renameDialogs = 0;
  ToolBoxCommand(ID_TOOLBOX_SAVE);
  EXPECT_EQ(renameDialogs, 1);
  EXPECT_EQ(Box().GetActivePage()->GetObjectCaption(), CString("新页"));
  EXPECT_FALSE(Box().GetActivePage()->HasFile());
  EXPECT_EQ(Index(), "0#Tanks.trs\r\n");

  // The library's own save of the page window answers what happened.
  auto* pPageWnd = dynamic_cast<CToolBoxPageWnd*>(Box().GetToolBoxWnd());
  ASSERT_NE(pPageWnd, nullptr);
  // The queue is empty again, so this is the cancelled case and must answer FALSE. With "Pipes"
  // queued the same unnamed page is saved, and its line gets the next number, 1.
  EXPECT_FALSE(pPageWnd->SavePageFile());
  names = {"Pipes"};
  EXPECT_TRUE(pPageWnd->SavePageFile());
  EXPECT_EQ(Box().GetActivePage()->GetObjectCaption(), CString("Pipes"));
  EXPECT_EQ(Index(), "0#Tanks.trs\r\n1#Pipes.trs\r\n");
}

TEST_F(ToolBoxTest, LoadedPageIsSavedInPlaceAndTheIndexStays)
{
  WritePage(Shapes() + "/pumps.trs", {VE_TYPE_RECT});
  // The number 9 and the bare \n differ from what the toolbox writes itself (numbers from 0,
  // \r\n), so a needless rewrite would show in the comparison.
  const std::string index = "9#pumps.trs\n";
  testenv::WriteFile(Shapes() + "/index.dat", index);
  Start();
  Box().GetActivePage()->AddItem(new CVEToolBoxItem(VE_TYPE_ELLIPSE, "Ellipse"));
  FrameCommand(ID_FRAME_SAVE_PAGE);
  EXPECT_EQ(renameDialogs, 0);
  EXPECT_EQ(Index(), index);

  // Read into a separate page from disk, because the page in memory would show two items even if
  // nothing had been written.
  CVEToolBoxPage reread;
  ASSERT_TRUE(reread.OpenDocument((Shapes() + "/pumps.trs").c_str()));
  EXPECT_EQ(reread.GetItemCount(), 2);
  EXPECT_FALSE(Box().GetActivePage()->IsModified());
}

TEST_F(ToolBoxTest, FailedSaveIsReportedAndChangesNothing)
{
  testenv::WriteFile(Shapes() + "/index.dat", "0#a.trs\r\n");
  Start();
  FrameCommand(ID_FRAME_NEW_PAGE);
  names = {"Valves"};
  // The fault covers only this one command and is lifted before the first ASSERT, so an early
  // return cannot leave it on.
  CFile::SetWriteFaultForTesting(0);
  ToolBoxCommand(ID_TOOLBOX_SAVE);
  CFile::SetWriteFaultForTesting(-1);

  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].Find("Valves.trs"), -1) << boxes.texts[0].GetString();
  EXPECT_EQ(Box().GetActivePage()->GetObjectCaption(), CString("新页"));
  EXPECT_FALSE(Box().GetActivePage()->HasFile());
  EXPECT_FALSE(std::filesystem::exists(Shapes() + "/Valves.trs"));
  EXPECT_EQ(Index(), "0#a.trs\r\n");

  // A page file written while its index cannot be: the message names the index.
  boxes.texts.clear();
  // The same name is free again, since the failed save left no file behind.
  names = {"Valves"};
  const auto blocked = Shapes() + "/index.dat";
  // The index file has to go first, because the folder takes its exact path.
  std::filesystem::remove(blocked);
  std::filesystem::create_directory(blocked);  // a folder where the index should be
  ToolBoxCommand(ID_TOOLBOX_SAVE);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].Find("index.dat"), -1) << boxes.texts[0].GetString();
  // The page file itself was written, so the page keeps its new caption although the index could
  // not be updated.
  EXPECT_EQ(Box().GetActivePage()->GetObjectCaption(), CString("Valves"));
}

// ---- removing and opening -----------------------------------------------------------------------------

TEST_F(ToolBoxTest, RemovingAPageDropsTheLinesOfItsOwnFile)
{
  WritePage(Shapes() + "/Valves.trs", {VE_TYPE_RECT});
  WritePage(Shapes() + "/Pumps.TRS", {VE_TYPE_RECT});
  // The last two lines name the same file in different case. They give one page, and removing that
  // page has to drop both lines.
  testenv::WriteFile(Shapes() + "/index.dat", "0#Valves.trs\r\n1#Pumps.TRS\r\n2#pumps.trs\r\n");
  Start();
  ASSERT_EQ(Captions(), (std::vector<CString>{"Valves", "Pumps"}));

  Box().ActivatePage(1);
  ToolBoxCommand(ID_TOOLBOX_CLOSE);
  EXPECT_EQ(Captions(), std::vector<CString>{"Valves"});
  EXPECT_EQ(Index(), "0#Valves.trs\r\n");
  EXPECT_TRUE(std::filesystem::exists(Shapes() + "/Pumps.TRS"));

  // The last page stays, and so does the index.
  ToolBoxCommand(ID_TOOLBOX_CLOSE);
  EXPECT_EQ(Captions(), std::vector<CString>{"Valves"});
  EXPECT_EQ(Index(), "0#Valves.trs\r\n");

  // A page without a file goes without touching the index.
  ToolBoxCommand(ID_TOOLBOX_NEW);
  // With the index deleted, any write to it during the close would bring the file back and be
  // noticed.
  std::filesystem::remove(Shapes() + "/index.dat");
  ToolBoxCommand(ID_TOOLBOX_CLOSE);
  EXPECT_EQ(Captions(), std::vector<CString>{"Valves"});
  EXPECT_FALSE(std::filesystem::exists(Shapes() + "/index.dat"));

  Restart();
  // Valves.trs is still in the folder, but without an index no page file is picked up.
  EXPECT_EQ(Captions(), std::vector<CString>{"新页"});
}

TEST_F(ToolBoxTest, OpenedPageIsListedOnce)
{
  WritePage(Shapes() + "/a.trs", {VE_TYPE_RECT});
  WritePage(Shapes() + "/Tanks.trs", {VE_TYPE_RECT, VE_TYPE_RECT});
  testenv::WriteFile(Shapes() + "/index.dat", "0#a.trs\r\n#bad\r\n");
  std::vector<std::vector<CString>> offered;
  // Stands in for the user's choice: it records the captions of the open pages it is given and
  // picks "Tanks" each time.
  CToolBoxWnd::SetOpenPageChooser([&](const CStringArray& open, CString& name) {
    std::vector<CString> captions;
    for (int i = 0; i < open.GetSize(); ++i)
      captions.push_back(open[i]);
    offered.push_back(captions);
    name = "Tanks";
    return TRUE;
  });
  Start();
  // The spaces and capitals show that the chooser gets captions trimmed and in lower case: "  A
  // Page " arrives as "a page".
  Box().SetActivePageCaption("  A Page ");

  ToolBoxCommand(ID_TOOLBOX_OPEN);
  EXPECT_EQ(Captions(), (std::vector<CString>{"  A Page ", "Tanks"}));
  EXPECT_EQ(Box().GetActivePage()->GetItemCount(), 2);
  // Listing the new page rewrites the index from its accepted entries, so the "#bad" line
  // disappears.
  EXPECT_EQ(Index(), "0#a.trs\r\n1#Tanks.trs\r\n");

  // Opens "Tanks" a second time, now through the frame, and the index must not gain another line
  // for it.
  FrameCommand(32817);
  EXPECT_EQ(Index(), "0#a.trs\r\n1#Tanks.trs\r\n");
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0], std::vector<CString>{"a page"});
  EXPECT_EQ(offered[1], (std::vector<CString>{"tanks", "a page"}));
}

// ---- pages from outside ---------------------------------------------------------------------------

TEST_F(ToolBoxTest, PageNamedOnTheCommandLineAppearsInTheToolboxOnly)
{
  // The page lies outside the Shapes folder and is passed in quotes, as a shell would hand over a
  // path.
  const std::string page = testenv::MakeDir("pages") + "/Valves.TRS";
  WritePage(page, {VE_TYPE_RECT, VE_TYPE_ELLIPSE, VE_TYPE_RECT});
  Start({"\"" + page + "\""});
  EXPECT_EQ(Captions(), (std::vector<CString>{"新页", "Valves"}));
  EXPECT_EQ(Box().GetActiveIndex(), 1);
  EXPECT_EQ(Box().GetActivePage()->GetItemCount(), 3);
  EXPECT_EQ(Documents().size(), 1u);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_FALSE(std::filesystem::exists(Shapes() + "/index.dat"));

  Restart();
  EXPECT_EQ(Captions(), std::vector<CString>{"新页"});
}

using plottest::DdeCommand;

TEST_F(ToolBoxTest, DdeCommandsSendPagesToTheToolboxAndDocumentsToTheApplication)
{
  const std::string folder = testenv::MakeDir("ddepages");
  WritePage(folder + "/Valves.TRS", {VE_TYPE_RECT, VE_TYPE_RECT});
  Start();
  ASSERT_TRUE(Frame()->GetDdeListener().IsListening());
  const size_t docs = Documents().size();

  const std::string head = "[open(\"" + folder + "/";
  const std::string tail = ".trs\")]";
  // Fills the file name so that the whole command is exactly 519 bytes; one more "a" makes the
  // refused 520. The folder is part of head, so the fill adapts to its length.
  const std::string fill519(519 - head.size() - tail.size(), 'a');
  struct Case
  {
    const char* name;
    std::string command;
    const char* reply;
    std::vector<CString> captions;  // after the command
  };
  const std::vector<Case> cases = {
      {"open a page", "[open(\"" + folder + "/Valves.TRS\")]", "ACK", {"新页", "Valves"}},
      {"print a page opens it", "[print(\"" + folder + "/valves.trs\")]", "ACK", {"新页", "Valves", "valves"}},
      {"520 bytes are refused", head + fill519 + "a" + tail, "NAK", {"新页", "Valves", "valves"}},
      {"519 bytes are taken", head + fill519 + tail, "ACK", {"新页", "Valves", "valves", CString(fill519)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DdeCommand(c.command).Reply(), c.reply);
    // The page may appear only after the reply, so the test pumps events until the count fits. For
    // the refused command the count fits already, and the caption check shows that nothing was
    // added.
    EXPECT_TRUE(PumpUntil([&] { return Captions().size() == c.captions.size(); }));
    EXPECT_EQ(Captions(), c.captions);
    EXPECT_EQ(Documents().size(), docs);
  }
  // The page named in another case is found as on Windows and loads its items.
  ASSERT_EQ(Box().GetPageCount(), 4);
  EXPECT_EQ(Box().GetPage(2)->GetItemCount(), 2);
  EXPECT_FALSE(std::filesystem::exists(Shapes() + "/index.dat"));

  // A document goes to the application.
  const std::string doc = folder + "/plant.jmg";
  {
    CPlotterraDoc* pDoc = DYNAMIC_DOWNCAST(CPlotterraDoc, Documents()[0]);
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(pDoc->OnSaveDocument(doc.c_str()));
  }
  // With the documents closed first, a count of one shows that the DDE command really opened the
  // file.
  app->CloseAllDocuments(TRUE);
  Settle();
  EXPECT_EQ(DdeCommand("[open(\"" + doc + "\")]").Reply(), "ACK");
  EXPECT_TRUE(PumpUntil([&] { return Documents().size() == 1; }));
  EXPECT_EQ(Box().GetPageCount(), 4);
}

// ---- the frame's commands ---------------------------------------------------------------------------

TEST_F(ToolBoxTest, PaneToggleAndViewStyles)
{
  Start();
  // Asks the frame for a command's state as a menu or button would, with a fresh CCmdUI so that no
  // earlier check mark carries over.
  auto checked = [&](UINT nID) {
    CCmdUI ui;
    ui.m_nID = nID;
    ui.DoUpdate(Frame(), FALSE);
    return ui.m_nCheck;
  };
  EXPECT_EQ(checked(32791), 1);
  FrameCommand(32791);
  EXPECT_FALSE(Bar().IsWindowVisible());
  EXPECT_EQ(checked(32791), 0);
  FrameCommand(32791);
  EXPECT_EQ(checked(32791), 1);

  struct Case
  {
    UINT nID;
    int nStyle;
  };
  // The styles do not follow the order of the commands: 40031 gives 1002 and 40032 gives 1001.
  // After each command only its own button may be checked.
  for (const Case& c : {Case{40030, 1000}, Case{40031, 1002}, Case{40032, 1001}}) {
    SCOPED_TRACE(c.nID);
    FrameCommand(c.nID);
    EXPECT_EQ(Box().GetViewStyle(), c.nStyle);
    for (UINT other : {40030u, 40031u, 40032u})
      EXPECT_EQ(checked(other), other == c.nID ? 1 : 0);
  }
}

// ---- dragging an item -------------------------------------------------------------------------------

TEST_F(ToolBoxTest, ItemDraggedOntoTheViewCreatesItsShape)
{
  WritePage(Shapes() + "/shapes.trs", {VE_TYPE_ELLIPSE});
  testenv::WriteFile(Shapes() + "/index.dat", "0#shapes.trs\r\n");
  Start();
  // The layout has to be final before the drag points are computed, because they are screen
  // positions.
  Frame()->ShowWindow(SW_SHOWMAXIMIZED);
  Frame()->RecalcLayout();
  Settle();
  ASSERT_EQ(Documents().size(), 1u);
  auto* pDoc = DYNAMIC_DOWNCAST(CPlotterraDoc, Documents()[0]);
  ASSERT_NE(pDoc, nullptr);
  auto* pView = dynamic_cast<CPlotterraView*>(pDoc->GetViews().front());
  ASSERT_NE(pView, nullptr);
  CVEToolBoxPageWnd* pPageWnd = Box().GetToolBoxWnd();
  ASSERT_NE(pPageWnd, nullptr);
  ASSERT_EQ(Box().GetActivePage()->GetItemCount(), 1);

  CPoint from = pPageWnd->GetItemRect(0).CenterPoint();
  pPageWnd->ClientToScreen(&from);
  // The logical point is first turned into view pixels and then into screen coordinates, which the
  // drag uses for both ends.
  CPoint to = pView->LPtoDP(CPoint(300, 250));
  pView->ClientToScreen(&to);

  guitest::Drag(from, to);

  // The drop is handled in the event loop, so the shape is waited for. The ASSERT guards the
  // GetShapeAt(0) calls below, which need a shape to exist.
  ASSERT_TRUE(PumpUntil([&] { return pDoc->m_pDataModel->GetCompsCount() == 1; }));
  EXPECT_EQ(pDoc->m_pDataModel->GetShapeAt(0)->GetShapeType(), VE_TYPE_ELLIPSE);
  EXPECT_TRUE(pView->IsSelected(pDoc->m_pDataModel->GetShapeAt(0)));
}

} // namespace
