// Guards Plotterra's start-up on a display: the file of the command line (none gives one new
// empty document; a quoted ".trs" page in capitals a new document and the page, unquoted, to
// the toolbox; a ".jmg" opens and no empty one is made; switches alone give a new document),
// a corrupt document refused with one message while the program runs on, a document that
// keeps every shape and property through save, close and reopen, "nSetVal14" and "nSetVal15"
// forced on, the DDE wait ending on a command, a quit or its time, and the render-mode
// dialog: closing at once at start-up unless asked to show, its first-start form, the stored
// choice, the menu commands that always keep it open, and documents told of the change; and
// a first start that puts its settings on disk with at most three syncs, as does its exit.

#include "common/RegistryKeyHolder.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "plotterra/AppLookDlg.h"
#include "plotterra/PlotterraApp.h"
#include "plotterra/PlotterraDoc.h"
#include "plotterra/MainFrame.h"
#include "plotterra/MyExtDataModel.h"
#include "res/plotterra/resource.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TestEnv.h"
#include "tests/plotterra/MainFrameFixture.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "tests/vediagram/ModelTestUtil.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEVisualProxy.h"
#include "wexgui/DdeServer.h"
#include "wexgui/Dialog.h"
#include "wexgui/DocManager.h"
#include "wexgui/DocTemplate.h"
#include "wexgui/Printing.h"
#include "wexgui/View.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

GUITEST_ENVIRONMENT();

namespace {

using guitest::Pump;

constexpr const char* kSection = "Quintora Software";

/// The application with the toolbox route observed.
class CTestApp : public CPlotterraApp
{
public:
  std::vector<CString> pages;
  void AddToolboxPage(const CString& strPath) override { pages.push_back(strPath); }
};

/// What the render-mode dialog looked like while it was open.
struct DialogSeen
{
  int nMode = -1;
  int nShow = -1;
  BOOL bCancelVisible = TRUE;
  BOOL bCancelEnabled = TRUE;
  bool bOkOnCancel = false;
  CString cancelText;
};

class StartupTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    folder = testenv::MakeDir("startup");
    boxes.Install();
    CDialog::SetModalHookForTesting([this](CDialog& dlg) { return OnDialog(dlg); });
  }

  void TearDown() override
  {
    boxes.answer = IDNO;
    plottest::StopProgram(app);
    CDialog::SetModalHookForTesting(nullptr);
  }

  /// Starts the program with these arguments after the program name.
  BOOL Start(std::vector<std::string> args = {})
  {
    app = new CTestApp;
    return plottest::StartProgram(*app, args);
  }

  int OnDialog(CDialog& dlg)
  {
    ++dialogs;
    if (auto* pLook = dynamic_cast<CAppLookDlg*>(&dlg)) {
      DialogSeen s;
      s.nMode = dlg.GetCheckedRadioButton(IDC_APPLOOK_GDI, IDC_APPLOOK_GDIPLUS) - IDC_APPLOOK_GDI;
      s.nShow = static_cast<int>(dlg.IsDlgButtonChecked(IDC_APPLOOK_SHOW));
      s.bCancelVisible = pLook->m_btnCancel.IsWindowVisible();
      s.bCancelEnabled = pLook->m_btnCancel.IsWindowEnabled();
      s.bOkOnCancel = pLook->m_btnOK.GetWxWindow()->GetRect() == pLook->m_btnCancel.GetWxWindow()->GetRect();
      if (user)
        user(*pLook);
      pLook->m_btnCancel.GetWindowText(s.cancelText);
      seen.push_back(s);
    }
    return answer;
  }

  CButton* Button(CDialog& dlg, int id) { return dynamic_cast<CButton*>(dlg.GetDlgItem(id)); }

  std::vector<CDocument*> Documents() const { return app->m_pDocManager->GetDocuments(); }
  static CPlotterraDoc* Doc(CDocument* p) { return DYNAMIC_DOWNCAST(CPlotterraDoc, p); }

  std::string SampleFile(const char* name)
  {
    CVEDataModel model;
    modeltest::FillSample(model);
    const std::string path = folder + "/" + name;
    testenv::WriteFile(path, modeltest::SaveDoc(model));
    return path;
  }

  plottest::ProgramTestHooks hooks;
  CTestApp* app = nullptr;
  std::string folder;
  guitest::MessageBoxes boxes;
  int dialogs = 0;
  std::vector<DialogSeen> seen;
  std::function<void(CAppLookDlg&)> user;
  int answer = IDOK;
};

// ---- the file of the command line ---------------------------------------------------------------

TEST_F(StartupTest, NoCommandLineGivesOneNewEmptyDocumentThenTheDialog)
{
  ASSERT_TRUE(Start());
  ASSERT_EQ(Documents().size(), 1u);
  CPlotterraDoc* pDoc = Doc(Documents()[0]);
  ASSERT_NE(pDoc, nullptr);
  EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
  EXPECT_EQ(pDoc->m_pDataModel->GetCompsCount(), 0);
  EXPECT_FALSE(pDoc->IsModified());
  EXPECT_EQ(pDoc->m_nRulerFlag, 1);
  EXPECT_EQ(pDoc->GetTitle(), CString("Plotterra1"));
  EXPECT_EQ(pDoc->m_pDataModel->GetDocTitle(), pDoc->GetTitle());
  EXPECT_EQ(seen.size(), 1u);  // the render-mode dialog ran last
  EXPECT_TRUE(app->m_pMainWnd->IsWindowVisible());
  EXPECT_EQ(CString(app->m_pszAppName), CString("Plotterra"));
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(StartupTest, ToolboxPageGivesNewDocumentAndGoesToTheToolboxUnquoted)
{
  const std::string page = folder + "/PUMPS.TRS";
  testenv::WriteFile(page, "not a document");
  struct Case
  {
    const char* name;
    std::string arg;
  };
  const Case cases[] = {{"quoted", "\"" + page + "\""}, {"plain", page}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Start({c.arg}));
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_TRUE(Documents()[0]->GetPathName().IsEmpty());
    EXPECT_EQ(app->pages, std::vector<CString>{CString(page.c_str())});
    EXPECT_TRUE(boxes.texts.empty());  // nothing tried to open it as a document
    TearDown();
    app = nullptr;
    SetUp();
  }
}

TEST_F(StartupTest, DocumentArgumentOpensItAndNoEmptyOne)
{
  const std::string path = SampleFile("plant.jmg");
  ASSERT_TRUE(Start({path}));
  ASSERT_EQ(Documents().size(), 1u);
  CPlotterraDoc* pDoc = Doc(Documents()[0]);
  ASSERT_NE(pDoc, nullptr);
  EXPECT_EQ(pDoc->GetPathName(), CString(path.c_str()));
  EXPECT_GT(pDoc->m_pDataModel->GetCompsCount(), 0);
  EXPECT_FALSE(pDoc->IsModified());
  EXPECT_TRUE(app->pages.empty());
}

TEST_F(StartupTest, SwitchesAloneGiveANewDocument)
{
  for (const char* sw : {"-R", "-s", "-n"}) {
    SCOPED_TRACE(sw);
    ASSERT_TRUE(Start({sw}));
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_TRUE(Documents()[0]->GetPathName().IsEmpty());
    EXPECT_TRUE(boxes.texts.empty());
    TearDown();
    app = nullptr;
    SetUp();
  }
}

TEST_F(StartupTest, PrintSwitchPrintsTheFileThenClosesAfterTheDialog)
{
  const std::string path = SampleFile("printed.jmg");
  std::vector<std::pair<CString, BOOL>> printed;
  WEXPSetPrintDestinationForTesting([&](CView* pView, BOOL bDirect) {
    printed.emplace_back(pView->GetDocument()->GetPathName(), bDirect);
    return CString((folder + "/printed.pdf").c_str());
  });
  const BOOL ok = Start({"-p", path});
  WEXPSetPrintDestinationForTesting(nullptr);
  ASSERT_TRUE(ok);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].first, CString(path.c_str()));
  EXPECT_TRUE(printed[0].second);
  EXPECT_EQ(seen.size(), 1u);  // the render-mode dialog still ran
  // The close posted after printing ends the program once the dialog is gone.
  const HWND hFrame = app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
  Pump();
  EXPECT_FALSE(IsWindow(hFrame));
  EXPECT_TRUE(Documents().empty());
}

TEST_F(StartupTest, CorruptDocumentIsRefusedAndTheProgramRunsOn)
{
  const std::string path = folder + "/broken.jmg";
  testenv::WriteFile(path, "QJMG\x01\x00\x00\x00garbage that is no model");
  ASSERT_TRUE(Start({path}));
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_TRUE(Documents().empty());
  EXPECT_EQ(seen.size(), 1u);  // the start-up went on to the dialog
  // A new document still works.
  app->m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW);
  Pump();
  EXPECT_EQ(Documents().size(), 1u);
  EXPECT_EQ(boxes.texts.size(), 1u);
}

/// Every top-level shape of the model with everything it holds, as the archive stores them.
std::string ShapeBytes(const CVEDataModel& model)
{
  return testenv::StoreArchive([&](CArchive& ar) {
    for (int i = 0; i < model.GetCompsCount(); ++i)
      ar.WriteObject(model.GetShapeAt(i));
  });
}

bool SameBytes(const std::string& a, const std::string& b, std::string& where)
{
  const auto d = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  where = "first difference at byte " + std::to_string(d.first - a.begin()) + " of " + std::to_string(a.size()) +
          " and " + std::to_string(b.size());
  return d.first == a.end() && d.second == b.end();
}

TEST_F(StartupTest, SavedClosedAndReopenedDocumentKeepsEveryShapeAndProperty)
{
  ASSERT_TRUE(Start());
  CPlotterraDoc* pDoc = Doc(Documents()[0]);
  ASSERT_NE(pDoc, nullptr);
  modeltest::FillSampleWithShared(*pDoc->m_pDataModel);
  // Every view's first update sets the grid the editor works with (2009 to 2011, 2014).
  CVEFormProperties& page = *pDoc->m_pDataModel->GetDefaultProperty();
  page.m_dGridX = page.m_dGridY = 10.0;
  page.m_nGridStyle = 0;
  page.m_nGridMajor = 3;
  pDoc->SetModifiedFlag();
  pDoc->m_nRulerFlag = 0;
  ASSERT_TRUE(pDoc->IsModified());
  const std::string path = folder + "/kept.jmg";
  ASSERT_TRUE(pDoc->OnSaveDocument(path.c_str()));
  EXPECT_FALSE(pDoc->IsModified());
  const std::string model = modeltest::ModelBytes(*pDoc->m_pDataModel);
  const std::string shapes = ShapeBytes(*pDoc->m_pDataModel);
  pDoc->OnCloseDocument();
  Pump();
  ASSERT_TRUE(Documents().empty());

  // The file holds the whole model, page included.
  std::string where;
  CMyExtDataModel fromFile;
  int nRuler = 1;
  modeltest::LoadDoc(fromFile, testenv::ReadFile(path), nRuler);
  EXPECT_TRUE(SameBytes(model, modeltest::ModelBytes(fromFile), where)) << where;
  EXPECT_EQ(nRuler, 0);

  // Reopened, every shape comes back as it was (the view sets its page settings anew).
  CPlotterraDoc* pAgain = Doc(app->OpenDocumentFile(path.c_str()));
  ASSERT_NE(pAgain, nullptr);
  EXPECT_TRUE(SameBytes(shapes, ShapeBytes(*pAgain->m_pDataModel), where)) << where;
  EXPECT_EQ(pAgain->m_nRulerFlag, 0);
  EXPECT_FALSE(pAgain->IsModified());
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(StartupTest, FailedSaveKeepsTheOldFileAndTheModifiedState)
{
  ASSERT_TRUE(Start());
  CPlotterraDoc* pDoc = Doc(Documents()[0]);
  const std::string path = folder + "/old.jmg";
  testenv::WriteFile(path, "old contents");
  modeltest::FillSample(*pDoc->m_pDataModel);
  pDoc->SetModifiedFlag();
  CFile::SetWriteFaultForTesting(64);
  const BOOL saved = pDoc->OnSaveDocument(path.c_str());
  CFile::SetWriteFaultForTesting(-1);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(pDoc->IsModified());
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(testenv::ReadFile(path), "old contents");
}

TEST_F(StartupTest, LoadedSwitches14And15AreOnAfterTheStart)
{
  {
    CPlotterraApp first;
    first.SaveIDESettings();
    CRegistryKeyHolder key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, "Software\\Quintora Software\\Plotterra\\IDE", KEY_WRITE));
    key.SetDWordValue("nSetVal14", 0);
    key.SetDWordValue("nSetVal15", 0);
  }
  ASSERT_TRUE(Start());
  EXPECT_TRUE(gfxData.m_bOption14);
  EXPECT_TRUE(gfxData.m_bOption15);
  app->ExitInstance();
  CRegistryKeyHolder key;
  ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, "Software\\Quintora Software\\Plotterra\\IDE", KEY_READ));
  DWORD v14 = 0, v15 = 0;
  ASSERT_TRUE(key.QueryDWordValue("nSetVal14", &v14));
  ASSERT_TRUE(key.QueryDWordValue("nSetVal15", &v15));
  EXPECT_EQ(v14, 1u);
  EXPECT_EQ(v15, 1u);
}

TEST_F(StartupTest, ShellAssociationIsWrittenAtTheStart)
{
  ASSERT_TRUE(Start());
  CString type, command;
  RegistryQueryCString(HKEY_CLASSES_ROOT, ".jmg", nullptr, type);
  EXPECT_EQ(type, CString("Plotterra.Document"));
  RegistryQueryCString(HKEY_CLASSES_ROOT, "Plotterra.Document\\shell\\open\\command", nullptr, command);
  EXPECT_EQ(command.Right(5), CString(" \"%1\""));
  EXPECT_EQ(command[0], '"');
  const char* xdg = std::getenv("XDG_DATA_HOME");
  ASSERT_NE(xdg, nullptr);
  EXPECT_NE(testenv::ReadFile(std::string(xdg) + "/applications/quintora-plotterra.desktop")
                .find("MimeType=application/x-plotterra-diagram;"),
            std::string::npos);
  EXPECT_NE(testenv::ReadFile(std::string(xdg) + "/mime/packages/quintora-plotterra.xml").find("\"*.jmg\""),
            std::string::npos);
}

TEST_F(StartupTest, FirstStartWithANewHomeFolderSyncsTheSettingsAtMostThreeTimes)
{
  // A first start: no configuration folder yet.
  const char* was = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = was ? was : "";
  const std::string config = folder + "/new-home/.config";
  ASSERT_EQ(setenv("XDG_CONFIG_HOME", config.c_str(), 1), 0);
  const std::string user = RegistryStoreFile(HKEY_CURRENT_USER).Str();
  const std::string classes = RegistryStoreFile(HKEY_CLASSES_ROOT).Str();

  const unsigned long before = RegistryForcedFlushCountForTesting();
  const BOOL started = Start();
  const unsigned long atStart = RegistryForcedFlushCountForTesting() - before;
  // Every value of the start is on disk once it is over.
  const std::string classesText = testenv::ReadFile(classes);
  const std::string userText = testenv::ReadFile(user);
  plottest::StopProgram(app);
  const unsigned long atExit = RegistryForcedFlushCountForTesting() - before - atStart;
  const std::string userAfterExit = testenv::ReadFile(user);
  RegistryForgetStoresForTesting();
  ASSERT_EQ(setenv("XDG_CONFIG_HOME", saved.c_str(), 1), 0);

  ASSERT_TRUE(started);
  EXPECT_LE(atStart, 3u);
  EXPECT_LE(atExit, 3u);
  EXPECT_NE(classesText.find("[.JMG]\n@ = sz \"Plotterra.Document\"\n"), std::string::npos) << classesText;
  EXPECT_NE(userText.find("\"nSetVal14\" = dword 1\n"), std::string::npos) << userText;
  EXPECT_NE(userAfterExit.find("\"nSetVal14\" = dword 1\n"), std::string::npos) << userAfterExit;
  for (const std::string& f : {user, classes})
    EXPECT_FALSE(std::filesystem::exists(f + ".new")) << f;
}

// ---- DDE wait -----------------------------------------------------------------------------------

TEST_F(StartupTest, DdeStartOpensWhatTheCommandAsksAndNoEmptyDocument)
{
  const std::string path = SampleFile("asked.jmg");
  const CString socket = WEXPDdeSocketPath("plotterra");
  ASSERT_FALSE(socket.IsEmpty());
  // The shell's command arrives through the socket once the frame listens on it.
  CString reply;
  std::thread shell([&] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (std::chrono::steady_clock::now() < end) {
      if (WEXPDdeSendCommand(socket, CString(("[open(\"" + path + "\")]").c_str()), reply, 2000))
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  const BOOL ok = Start({"-dde"});
  shell.join();
  ASSERT_TRUE(ok);
  EXPECT_EQ(reply, CString("ACK"));
  EXPECT_EQ(app->GetDDECommandCount(), 1);
  ASSERT_EQ(Documents().size(), 1u);  // no empty document beside it
  EXPECT_EQ(Documents()[0]->GetPathName(), CString(path.c_str()));
}

TEST_F(StartupTest, DdeWaitEndsOnItsTimeOrAtAQuit)
{
  ASSERT_TRUE(Start());
  EXPECT_FALSE(app->WaitForDDECommand(std::chrono::milliseconds(100)));
  wxTheApp->CallAfter([] { PostQuitMessage(0); });
  EXPECT_TRUE(app->WaitForDDECommand(std::chrono::seconds(5)));
  EXPECT_TRUE(AfxQuitPosted());
}

// ---- render-mode dialog -------------------------------------------------------------------------

TEST_F(StartupTest, FirstStartShowsTheDialogWithOkInCancelsPlace)
{
  ASSERT_TRUE(Start());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].nMode, 1);  // GDI+
  EXPECT_EQ(seen[0].nShow, 1);
  EXPECT_FALSE(seen[0].bCancelVisible);
  EXPECT_FALSE(seen[0].bCancelEnabled);
  EXPECT_TRUE(seen[0].bOkOnCancel);
  EXPECT_EQ(app->GetProfileInt(kSection, "AppLook", -1), 1u);
  EXPECT_EQ(app->GetProfileInt(kSection, "ShowAppLookAtStartup", -1), 1u);
}

TEST_F(StartupTest, StartupDialogClosesAtOnceUnlessAskedToShow)
{
  ASSERT_TRUE(Start());
  // The user unchecks "show" and presses OK.
  user = [this](CAppLookDlg& dlg) {
    Button(dlg, IDC_APPLOOK_SHOW)->Click();
    Button(dlg, IDOK)->Click();
  };
  seen.clear();
  CAppLookDlg first(TRUE, nullptr);
  EXPECT_EQ(first.DoModal(), IDOK);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(app->GetProfileInt(kSection, "ShowAppLookAtStartup", -1), 0u);

  // The next start applies the stored choice and is never seen.
  user = nullptr;
  seen.clear();
  modeltest::CCountingCanvas canvas;
  CPlotterraDoc* pDoc = Doc(Documents()[0]);
  canvas.SetCurrentModel(pDoc->m_pDataModel);
  canvas.notes.clear();
  gfxData.m_nPortsAndLinks = 0;
  CAppLookDlg next(TRUE, nullptr);
  EXPECT_EQ(next.DoModal(), IDCANCEL);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(std::any_of(canvas.notes.begin(), canvas.notes.end(),
                          [](const auto& n) { return n.lHint == PLOTTERRA_HINT_PROXY_CHANGED; }));
  EXPECT_EQ(gfxData.m_nPortsAndLinks, 0);
  canvas.SetCurrentModel(nullptr);
  gfxData.m_nPortsAndLinks = 1;
}

TEST_F(StartupTest, MenuCommandsKeepTheDialogOpenAndTheUsersShowValue)
{
  ASSERT_TRUE(Start());
  app->WriteProfileInt(kSection, "ShowAppLookAtStartup", 0);
  struct Case
  {
    const char* name;
    std::function<void()> open;
  };
  const Case cases[] = {
    {"40049", [this] { app->OnCmdMsg(ID_APP_LOOK, CN_COMMAND, nullptr, nullptr); }},
    {"the frame's 32783", [this] { app->ShowRenderModeDialog(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    c.open();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].nShow, 0);
    EXPECT_EQ(app->GetProfileInt(kSection, "ShowAppLookAtStartup", -1), 0u);
  }
  CCmdUI ui;
  ui.m_nID = ID_APP_LOOK;
  EXPECT_TRUE(app->OnCmdMsg(ID_APP_LOOK, CN_UPDATE_COMMAND_UI, &ui, nullptr));
  EXPECT_EQ(ui.m_nCheck, CVEPVisualProxy::GetInstance()->IsGDIPlus() ? 1 : 0);
}

TEST_F(StartupTest, ApplyStoresTheChoiceAndTellsEveryDocument)
{
  ASSERT_TRUE(Start());
  app->OnFileNew();
  ASSERT_EQ(Documents().size(), 2u);
  std::vector<std::unique_ptr<modeltest::CCountingCanvas>> canvases;
  for (CDocument* p : Documents()) {
    canvases.push_back(std::make_unique<modeltest::CCountingCanvas>());
    canvases.back()->SetCurrentModel(Doc(p)->m_pDataModel);
    canvases.back()->notes.clear();
  }
  // GDI and no links, with Apply; the dialog stays open and Cancel becomes "Close".
  user = [this](CAppLookDlg& dlg) {
    Button(dlg, IDC_APPLOOK_GDI)->Click();
    Button(dlg, IDC_APPLOOK_LINKS)->Click();
    Button(dlg, IDC_APPLOOK_APPLY)->Click();
    EXPECT_FALSE(dlg.IsEnded());
  };
  answer = IDCANCEL;
  seen.clear();
  CAppLookDlg dlg(FALSE, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].bCancelVisible);
  EXPECT_EQ(seen[0].cancelText, CString("Close"));
  EXPECT_EQ(app->GetProfileInt(kSection, "AppLook", -1), 0u);
  EXPECT_EQ(gfxData.m_nPortsAndLinks, 0);
  EXPECT_FALSE(CVEPVisualProxy::GetInstance()->IsGDIPlus());
  for (auto& canvas : canvases) {
    EXPECT_TRUE(std::any_of(canvas->notes.begin(), canvas->notes.end(),
                            [](const auto& n) { return n.lHint == PLOTTERRA_HINT_PROXY_CHANGED; }));
    canvas->SetCurrentModel(nullptr);
  }
  gfxData.m_nPortsAndLinks = 1;
}

}  // namespace
