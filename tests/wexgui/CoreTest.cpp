// Guards the parts of the window framework that need no display: message-map dispatch and
// the update-UI rules, the command-line switches (only "-" starts one), quote stripping,
// file URIs of drops, profile values and the recent-file list in the registry store, and a
// document's open, save and ask-to-save paths with their messages.

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/LoadError.h"
#include "platform/Registry.h"
#include "platform/Trace.h"
#include "tests/support/TestEnv.h"
#include "tests/wexgui/NoteDoc.h"
#include "wexgui/DocManager.h"
#include "wexgui/DocTemplate.h"
#include "wexgui/Document.h"
#include "wexgui/WinApp.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

// ---- message maps without windows ---------------------------------------------------------------

class CMapDoc : public CDocument
{
public:
  BOOL m_bEnableSave = TRUE;
  BOOL m_bDeclineEx = FALSE;
  void OnPlain() { g_calls.push_back("doc:plain"); }
  BOOL OnEx(UINT nID)
  {
    g_calls.push_back("doc:ex" + std::to_string(nID));
    return !m_bDeclineEx;
  }
  void OnRange(UINT nID) { g_calls.push_back("doc:range" + std::to_string(nID)); }
  void OnUpdatePlain(CCmdUI* p)
  {
    p->Enable(m_bEnableSave);
    p->SetCheck(1);
    p->SetText("Plain text");
  }
  void OnUpdatePassOn(CCmdUI* p) { p->ContinueRouting(); }
  LRESULT OnAnything(WPARAM, LPARAM) { return 0; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMapDoc, CDocument)
  ON_COMMAND(100, OnPlain)
  ON_UPDATE_COMMAND_UI(100, OnUpdatePlain)
  ON_COMMAND_EX(101, OnEx)
  ON_COMMAND_RANGE(110, 119, OnRange)
  ON_UPDATE_COMMAND_UI(120, OnUpdatePassOn)
END_MESSAGE_MAP()

class CMapTemplate : public CMultiDocTemplate
{
public:
  CMapTemplate() : CMultiDocTemplate(900, nullptr, nullptr, nullptr) {}
  void OnEx() { g_calls.push_back("template:ex"); }
  void OnUpdate120(CCmdUI* p) { p->Enable(FALSE); }
  void OnOnlyHere() { g_calls.push_back("template:only"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMapTemplate, CMultiDocTemplate)
  ON_COMMAND(101, OnEx)
  ON_UPDATE_COMMAND_UI(120, OnUpdate120)
  ON_COMMAND(130, OnOnlyHere)
END_MESSAGE_MAP()

TEST(MessageMap, CommandsReachTheirHandlersAndThenTheTemplate)
{
  CMapTemplate tmpl;
  CMapDoc doc;
  tmpl.AddDocument(&doc);
  struct Case
  {
    const char* name;
    UINT nID;
    BOOL bDecline;
    BOOL bHandled;
    std::vector<std::string> calls;
  } cases[] = {
    {"plain command", 100, FALSE, TRUE, {"doc:plain"}},
    {"EX handler that takes it", 101, FALSE, TRUE, {"doc:ex101"}},
    {"EX handler that declines passes on", 101, TRUE, TRUE, {"doc:ex101", "template:ex"}},
    {"range gets its id", 115, FALSE, TRUE, {"doc:range115"}},
    {"range ends at its last id", 119, FALSE, TRUE, {"doc:range119"}},
    {"past the range is nobody's", 120, FALSE, FALSE, {}},
    {"only the template has it", 130, FALSE, TRUE, {"template:only"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_calls.clear();
    doc.m_bDeclineEx = c.bDecline;
    EXPECT_EQ(doc.OnCmdMsg(c.nID, CN_COMMAND, nullptr, nullptr), c.bHandled);
    EXPECT_EQ(g_calls, c.calls);
  }
  tmpl.RemoveDocument(&doc);
}

TEST(MessageMap, HandlerInfoOnlyAsksAndCallsNothing)
{
  CMapDoc doc;
  g_calls.clear();
  AFX_CMDHANDLERINFO info;
  EXPECT_TRUE(doc.OnCmdMsg(100, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &doc);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(doc.OnCmdMsg(555, CN_COMMAND, nullptr, &info));
}

TEST(MessageMap, UpdateUiEnablesChecksAndNames)
{
  CMapTemplate tmpl;
  CMapDoc doc;
  tmpl.AddDocument(&doc);
  struct Case
  {
    const char* name;
    UINT nID;
    BOOL bEnableSave;
    BOOL bEnabled;
    int nCheck;
    const char* text;
  } cases[] = {
    {"update handler enables, checks and names", 100, TRUE, TRUE, 1, "Plain text"},
    {"update handler disables", 100, FALSE, FALSE, 1, "Plain text"},
    {"command handler only: enabled", 101, TRUE, TRUE, 0, ""},
    {"neither: disabled", 555, TRUE, FALSE, 0, ""},
    {"continue routing reaches the template", 120, TRUE, FALSE, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.m_bEnableSave = c.bEnableSave;
    CCmdUI ui;
    ui.m_nID = c.nID;
    ui.DoUpdate(&doc, TRUE);
    EXPECT_EQ(ui.m_bEnabled, c.bEnabled);
    EXPECT_EQ(ui.m_nCheck, c.nCheck);
    EXPECT_EQ(ui.m_strText, c.text);
  }
  tmpl.RemoveDocument(&doc);
}

// ---- registered messages -------------------------------------------------------------------------

TEST(RegisteredMessage, OneNumberPerNameIgnoringCase)
{
  const UINT a = RegisterWindowMessage("Quintora.Test.A");
  EXPECT_GE(a, WM_REGISTERED_FIRST);
  EXPECT_EQ(RegisterWindowMessage("quintora.test.a"), a);
  EXPECT_NE(RegisterWindowMessage("Quintora.Test.B"), a);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

// ---- command line -------------------------------------------------------------------------------

TEST(CommandLine, FrameworkSwitchesStartWithDashOnly)
{
  struct Case
  {
    const char* name;
    std::vector<const char*> args;
    int nShellCommand;
    const char* file;
    BOOL bEmbedded;
    BOOL bAutomated;
    BOOL bSplash;
  } cases[] = {
    {"nothing: a new document", {}, CCommandLineInfo::FileNew, "", FALSE, FALSE, TRUE},
    {"a file opens", {"plant.jmg"}, CCommandLineInfo::FileOpen, "plant.jmg", FALSE, FALSE, TRUE},
    {"slash begins a path, not a switch", {"/home/u/plant.jmg"}, CCommandLineInfo::FileOpen, "/home/u/plant.jmg",
     FALSE, FALSE, TRUE},
    {"the first plain argument is the file", {"a.jmg", "b.jmg"}, CCommandLineInfo::FileOpen, "a.jmg", FALSE, FALSE,
     TRUE},
    {"print", {"-p", "a.jmg"}, CCommandLineInfo::FilePrint, "a.jmg", FALSE, FALSE, TRUE},
    {"print to", {"-pt", "a.jmg", "Printer"}, CCommandLineInfo::FilePrintTo, "a.jmg", FALSE, FALSE, TRUE},
    {"dde", {"-dde"}, CCommandLineInfo::FileDDE, "", FALSE, FALSE, TRUE},
    {"dde with a file stays dde", {"-dde", "a.jmg"}, CCommandLineInfo::FileDDE, "a.jmg", FALSE, FALSE, TRUE},
    {"print switch in upper case is not print", {"-P", "a.jmg"}, CCommandLineInfo::FileOpen, "a.jmg", FALSE, FALSE,
     TRUE},
    {"embedding, any case", {"-embedding"}, CCommandLineInfo::FileNew, "", TRUE, FALSE, FALSE},
    {"automation", {"-Automation"}, CCommandLineInfo::FileNew, "", FALSE, TRUE, FALSE},
    {"unregister", {"-Unregister"}, CCommandLineInfo::AppUnregister, "", FALSE, FALSE, TRUE},
    {"regserver", {"-regserver"}, CCommandLineInfo::AppRegister, "", FALSE, FALSE, TRUE},
    {"unknown switch ignored", {"-zz", "a.jmg"}, CCommandLineInfo::FileOpen, "a.jmg", FALSE, FALSE, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWinApp app("Skel");
    CStringArray args;
    args.Add("/usr/bin/skel");
    for (const char* a : c.args)
      args.Add(a);
    app.SetCommandLine(args);
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, c.nShellCommand);
    EXPECT_EQ(info.m_strFileName, c.file);
    EXPECT_EQ(info.m_bRunEmbedded, c.bEmbedded);
    EXPECT_EQ(info.m_bRunAutomated, c.bAutomated);
    if (!c.args.empty()) {
      EXPECT_EQ(info.m_bShowSplash, c.bSplash);
    }
  }
}

TEST(CommandLine, PrintToTakesPrinterDriverAndPort)
{
  CWinApp app("Skel");
  CStringArray args;
  for (const char* a : {"skel", "-pt", "a.jmg", "Office", "pdf", "lpt"})
    args.Add(a);
  app.SetCommandLine(args);
  CCommandLineInfo info;
  app.ParseCommandLine(info);
  EXPECT_EQ(info.m_strPrinterName, "Office");
  EXPECT_EQ(info.m_strDriverName, "pdf");
  EXPECT_EQ(info.m_strPortName, "lpt");
  EXPECT_STREQ(app.m_lpCmdLine, "-pt a.jmg Office pdf lpt");
}

TEST(CommandLine, DerivedParserSeesSwitchesWithoutTheDash)
{
  struct CAppInfo : CCommandLineInfo
  {
    std::vector<std::string> seen;
    void ParseParam(const char* p, BOOL bFlag, BOOL bLast) override
    {
      seen.push_back(std::string(bFlag ? "flag:" : "arg:") + p + (bLast ? "!" : ""));
      if (bFlag && CString(p) == "n")
        return;
      CCommandLineInfo::ParseParam(p, bFlag, bLast);
    }
  } info;
  CWinApp app("Skel");
  CStringArray args;
  for (const char* a : {"skel", "-n", "-", "x y.jmg"})
    args.Add(a);
  app.SetCommandLine(args);
  app.ParseCommandLine(info);
  EXPECT_EQ(info.seen, (std::vector<std::string>{"flag:n", "flag:", "arg:x y.jmg!"}));
  EXPECT_STREQ(app.m_lpCmdLine, "-n - \"x y.jmg\"");
}

TEST(QuoteStripping, OneLeadingAndOneTrailingQuote)
{
  struct Case
  {
    const char* in;
    const char* out;
  } cases[] = {
    {"\"/a b/c.jmg\"", "/a b/c.jmg"}, {"\"/a.jmg", "/a.jmg"}, {"/a.jmg\"", "/a.jmg"}, {"\"\"/a.jmg\"\"", "\"/a.jmg\""},
    {"/a.jmg", "/a.jmg"},             {"\"", ""},            {"\"\"", ""},         {"", ""},
    {"/a\"b.jmg", "/a\"b.jmg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(AfxStripQuotes(c.in), c.out);
  }
}

// ---- file URIs ------------------------------------------------------------------------------------

TEST(DroppedFiles, FileUrisDecodeToPathsAndOthersAreIgnored)
{
  struct Case
  {
    const char* name;
    const char* list;
    std::vector<std::string> paths;
  } cases[] = {
    {"percent escapes", "file:///tmp/a%20b.jmg\r\n", {"/tmp/a b.jmg"}},
    {"utf-8 escapes", "file:///d/%E4%B8%AD.sid", {"/d/中.sid"}},
    {"localhost", "file://localhost/x.jmg", {"/x.jmg"}},
    {"scheme in capitals", "FILE:///A.SID", {"/A.SID"}},
    {"one slash form", "file:/single.jmg", {"/single.jmg"}},
    {"order kept, comments skipped", "# from the desktop\r\nfile:///a\r\nfile:///b\n", {"/a", "/b"}},
    {"another machine", "file://server/share/x.jmg", {}},
    {"not a file", "http://example.org/x.jmg\r\nsmb://h/x", {}},
    {"cut escape", "file:///bad%2", {}},
    {"bad escape", "file:///bad%zz", {}},
    {"a zero byte is refused", "file:///n%00ul", {}},
    {"query ends the path", "file:///a.jmg?x=1", {"/a.jmg"}},
    {"fragment ends the path", "file:///a.jmg#top", {"/a.jmg"}},
    {"an escaped slash names no file", "file:///a%2Fb.jmg", {}},
    {"blank lines and spaces around", "\r\n  file:///a.jmg  \r\n\r\nfile:///b.jmg", {"/a.jmg", "/b.jmg"}},
    {"host in capitals", "file://LOCALHOST/x.jmg", {"/x.jmg"}},
    {"plain path is no URI", "/tmp/a.jmg", {}},
    {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStringArray got = DecodeFileUriList(c.list);
    std::vector<std::string> paths;
    for (int i = 0; i < got.GetSize(); ++i)
      paths.push_back(got[i].Str());
    EXPECT_EQ(paths, c.paths);
  }
}

TEST(DroppedFiles, DropHandleGivesCountLengthsAndCutsAtCharacters)
{
  CStringArray paths;
  paths.Add("/a/中.jmg");
  paths.Add("/b.jmg");
  HDROP h = AfxCreateDropHandle(paths);
  EXPECT_EQ(DragQueryFile(h, 0xFFFFFFFF, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFile(h, 0, nullptr, 0), static_cast<UINT>(paths[0].GetLength()));
  char buf[64];
  EXPECT_EQ(DragQueryFile(h, 1, buf, sizeof buf), 6u);
  EXPECT_STREQ(buf, "/b.jmg");
  // Room for "/a/" and one byte of the three of 中: the cut falls before the character.
  EXPECT_EQ(DragQueryFile(h, 0, buf, 5), 3u);
  EXPECT_STREQ(buf, "/a/");
  EXPECT_EQ(DragQueryFile(h, 2, buf, sizeof buf), 0u);
  DragFinish(h);
  EXPECT_EQ(DragQueryFile(h, 0xFFFFFFFF, nullptr, 0), 0u);  // a finished handle is nothing
}

// ---- profile and recent files ---------------------------------------------------------------------

class ProfileTest : public ::testing::Test
{
protected:
  void SetUp() override { testenv::ResetRegistryStore(); }
  void TearDown() override { testenv::ResetRegistryStore(); }
};

TEST_F(ProfileTest, ValuesLiveUnderTheRegistryKeyAndSurviveARestart)
{
  {
    CWEXPWinApp app(1);
    app.SetAppName("Skel");
    app.SetRegistryKey("quintora\\Skel");
    EXPECT_EQ(app.GetProfileKeyPath(), "Software\\quintora\\Skel\\Skel");
    EXPECT_EQ(app.GetProfileInt("Quintora Software", "AppLook", 1), 1u);  // missing: the default
    EXPECT_TRUE(app.WriteProfileInt("Quintora Software", "AppLook", 0));
    EXPECT_TRUE(app.WriteProfileInt("Quintora Software", "Negative", -5));
    EXPECT_TRUE(app.WriteProfileString("Quintora Software", "Name", "值"));
  }
  RegistryForgetStoresForTesting();
  CWEXPWinApp app(1);
  app.SetAppName("Skel");
  app.SetRegistryKey("quintora\\Skel");
  EXPECT_EQ(app.GetProfileInt("Quintora Software", "AppLook", 1), 0u);
  EXPECT_EQ(static_cast<int>(app.GetProfileInt("Quintora Software", "Negative", 0)), -5);
  EXPECT_EQ(app.GetProfileString("Quintora Software", "Name", ""), "值");
  // A text where a number is expected reads as the default, and the reverse.
  EXPECT_EQ(app.GetProfileInt("Quintora Software", "Name", 7), 7u);
  EXPECT_EQ(app.GetProfileString("Quintora Software", "AppLook", "d"), "d");
  // The value sits where the registry helper of other programs finds it.
  HKEY hKey = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\quintora\\Skel\\Skel\\Quintora Software", 0, KEY_READ, &hKey),
            ERROR_SUCCESS);
  DWORD type = 0, value = 9, size = sizeof value;
  EXPECT_EQ(RegQueryValueExA(hKey, "AppLook", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(value, 0u);
  RegCloseKey(hKey);
  // Deleting an entry, then the section.
  EXPECT_TRUE(app.WriteProfileString("Quintora Software", "Name", nullptr));
  EXPECT_EQ(app.GetProfileString("Quintora Software", "Name", "gone"), "gone");
  EXPECT_TRUE(app.WriteProfileString("Quintora Software", nullptr, nullptr));
  EXPECT_EQ(app.GetProfileInt("Quintora Software", "AppLook", 3), 3u);
}

TEST(AbbreviatePath, KeepsTheRootAndTheLastFoldersThatFitOrTheEndsOfTheName)
{
  struct Case
  {
    const char* path;
    int nMax;
    const char* shown;
  };
  const Case cases[] = {
    {"/d/e.jmg", 20, "/d/e.jmg"},
    {"/home/ann/plant/north/lines/boiler.jmg", 30, "/.../north/lines/boiler.jmg"},
    {"/home/ann/plant/north/lines/boiler.jmg", 21, "/.../lines/boiler.jmg"},
    {"/home/ann/plant/north/lines/boiler.jmg", 20, "/.../boiler.jmg"},
    {"plant/north/lines/boiler.jmg", 22, ".../lines/boiler.jmg"},
    // The name alone does not fit: its start and end, the extension kept.
    {"/home/ann/boiler-feedwater-overview.jmg", 20, "boiler-f...rview.jmg"},
    // Characters, not bytes: a cut never splits one.
    {"/home/ann/设备/锅炉给水/总貌图.jmg", 18, "/.../锅炉给水/总貌图.jmg"},
    {"/h/锅炉给水与凝结水回收总貌图.jmg", 12, "锅炉给水...图.jmg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(AfxAbbreviatePath(c.path, c.nMax), CString(c.shown));
  }
}

TEST_F(ProfileTest, RecentFilesNewestFirstWithoutRepeatsAndPersisted)
{
  {
    CWinApp app("Skel");
    app.SetRegistryKey("quintora\\Skel");
    app.LoadStdProfileSettings(4);
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    for (const char* p : {"/d/a.jmg", "/d/b.jmg", "/d/c.jmg", "/d/d.jmg", "/d/e.jmg", "/d/b.jmg", "/d/B.jmg"})
      app.AddToRecentFileList(p);
    const CRecentFileList& list = *app.m_pRecentFileList;
    EXPECT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list[0], "/d/B.jmg");  // names differing in case are different files here
    EXPECT_EQ(list[1], "/d/b.jmg");
    EXPECT_EQ(list[2], "/d/e.jmg");
    EXPECT_EQ(list[3], "/d/d.jmg");
    CString name;
    EXPECT_TRUE(list.GetDisplayName(name, 2));
    EXPECT_EQ(name, "/d/e.jmg");  // short paths show whole
    app.ExitInstance();
  }
  RegistryForgetStoresForTesting();
  CWinApp app("Skel");
  app.SetRegistryKey("quintora\\Skel");
  EXPECT_EQ(app.GetProfileString("Recent File List", "File1", ""), "/d/B.jmg");
  app.LoadStdProfileSettings(4);
  const CRecentFileList& list = *app.m_pRecentFileList;
  EXPECT_EQ(list[0], "/d/B.jmg");
  EXPECT_EQ(list[3], "/d/d.jmg");
  // Removing one and saving again leaves no stale last entry behind.
  app.m_pRecentFileList->Remove(0);
  app.ExitInstance();
  EXPECT_EQ(app.GetProfileString("Recent File List", "File4", "none"), "none");
  EXPECT_EQ(app.GetProfileString("Recent File List", "File1", ""), "/d/b.jmg");
}

// ---- documents ------------------------------------------------------------------------------------

/// A document too big for the memory there is.
class CGreedyDoc : public CNoteDoc
{
public:
  void Serialize(CArchive& ar) override
  {
    if (ar.IsLoading())
      throw std::bad_alloc();
    CNoteDoc::Serialize(ar);
  }
};

struct Answers
{
  std::vector<std::string> shown;
  std::vector<int> replies;  // taken in order; IDOK when they run out
};

class DocumentTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    folder = testenv::MakeDir("docs");
    CWinApp::SetMessageBoxHandlerForTesting([this](const CString& text, UINT) {
      answers.shown.push_back(text.Str());
      if (answers.replies.empty())
        return IDOK;
      const int r = answers.replies.front();
      answers.replies.erase(answers.replies.begin());
      return r;
    });
    CDocManager::SetFileDialogHandlerForTesting(
      [this](CString& name, BOOL bOpen, const CString& filter, const CString& ext) {
        dialogs.push_back({name.Str(), bOpen != FALSE, filter.Str(), ext.Str()});
        if (dialogAnswer.empty())
          return FALSE;
        name = dialogAnswer.c_str();
        return TRUE;
      });
    app.AddDocTemplate(pTemplate = new CMultiDocTemplate(901, nullptr, nullptr, nullptr));
    pTemplate->SetDocString("\nNote\nNote\nNote Files (*.note)\n.note\nNote.Document\nNote Document");
  }
  void TearDown() override
  {
    CWinApp::SetMessageBoxHandlerForTesting(nullptr);
    CDocManager::SetFileDialogHandlerForTesting(nullptr);
    CFile::SetWriteFaultForTesting(-1);
  }

  struct Dialog
  {
    std::string name;
    bool bOpen;
    std::string filter;
    std::string ext;
  };
  CWinApp app{"Note"};
  CMultiDocTemplate* pTemplate = nullptr;
  std::string folder;
  Answers answers;
  std::vector<Dialog> dialogs;
  std::string dialogAnswer;
};

TEST_F(DocumentTest, SaveAndOpenRoundTrip)
{
  const std::string path = folder + "/round.note";
  CNoteDoc doc;
  doc.m_strText = "Tank 1 — 水";
  doc.m_nValue = 42;
  doc.SetModifiedFlag();
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  EXPECT_FALSE(doc.IsModified());
  CNoteDoc back;
  back.m_nValue = 7;
  ASSERT_TRUE(back.OnOpenDocument(path.c_str()));
  EXPECT_EQ(back.m_strText, "Tank 1 — 水");
  EXPECT_EQ(back.m_nValue, 42);
  EXPECT_FALSE(back.IsModified());
  EXPECT_TRUE(answers.shown.empty());
}

TEST_F(DocumentTest, OpenFailuresGiveOneMessageNamingFileAndReason)
{
  const std::string garbage = folder + "/garbage.note";
  testenv::WriteFile(garbage, "this is not an archive at all");
  const std::string cut = folder + "/cut.note";
  {
    CNoteDoc doc;
    doc.m_strText = "a long enough text to be cut";
    ASSERT_TRUE(doc.OnSaveDocument(cut.c_str()));
  }
  const std::string whole = testenv::ReadFile(cut);
  testenv::WriteFile(cut, whole.substr(0, whole.size() - 2));
  const std::string missing = folder + "/missing.note";
  const std::string dir = testenv::MakeDir("docs/x.note");
  CNoteDoc note;
  CGreedyDoc greedy;
  struct Case
  {
    const char* name;
    CNoteDoc& doc;
    std::string path;
    std::string message;
  } cases[] = {
    {"not an archive", note, garbage,
     "Unexpected file format.\n" + garbage + "\nIt is not in the expected format (at byte 0, reading CDocument)."},
    {"cut short", note, cut,
     "Unexpected file format.\n" + cut + "\nThe archive ends too early (at byte " + std::to_string(whole.size() - 4)
       + ", reading CDocument)."},
    {"missing", note, missing, missing + " was not found."},
    {"a folder", note, dir, "Failed to open document " + dir + ".\nIt is a folder, not a file."},
    {"out of memory", greedy, cut, "Out of memory.\n" + cut + "\nThere is not enough memory to load it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers.shown.clear();
    SetTraceChannelsForTesting("archive");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(c.doc.OnOpenDocument(c.path.c_str()));
    const std::string trace = testing::internal::GetCapturedStderr();
    SetTraceChannelsForTesting(nullptr);
    EXPECT_EQ(answers.shown, std::vector<std::string>{c.message});
    // The trace has it once, and the caller of the open can ask for it.
    EXPECT_EQ(trace, "archive: " + GetLastLoadError().GetText().Str() + "\n");
    EXPECT_EQ(GetLastLoadError().m_strFileName.Str(), c.path);
  }
}

TEST(DocumentMessages, TheFrameworkSentenceThenTheFileThenTheReason)
{
  const char* path = "/d/Pump 1.jmg";
  const CArchiveException cut(CArchiveException::endOfFile, 96, "CVELineShape", path);
  const CArchiveException newer(CArchiveException::newerVersion, 8, nullptr, path);
  const CFileException missing(CFileException::fileNotFound, ENOENT, path);
  const CFileException folder(CFileException::accessDenied, EISDIR, path);
  const CFileException denied(CFileException::accessDenied, EACCES, path);
  const CFileException full(CFileException::diskFull, ENOSPC, path);
  const CFileException broken(CFileException::hardIO, EIO, path);
  const CMemoryException memory;
  struct Case
  {
    const char* name;
    const CException* e;
    BOOL bSaving;
    UINT nIDPDefault;
    UINT nIDP;
    std::string text;
  } cases[] = {
    {"archive cut short", &cut, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC, AFX_IDP_FAILED_INVALID_FORMAT,
     "Unexpected file format.\n/d/Pump 1.jmg\nThe archive ends too early (at byte 96, reading CVELineShape)."},
    {"newer file", &newer, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC, AFX_IDP_FAILED_INVALID_FORMAT,
     "Unexpected file format.\n/d/Pump 1.jmg\nIt was written by a newer version of the program (at byte 8)."},
    {"missing: the sentence says it all", &missing, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC, AFX_IDP_FILE_NOT_FOUND,
     "/d/Pump 1.jmg was not found."},
    {"folder opened", &folder, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC, AFX_IDP_FAILED_TO_OPEN_DOC,
     "Failed to open document /d/Pump 1.jmg.\nIt is a folder, not a file."},
    {"folder saved over", &folder, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC, AFX_IDP_FAILED_TO_SAVE_DOC,
     "Failed to save document /d/Pump 1.jmg.\nIt is a folder, not a file."},
    {"access denied", &denied, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC, AFX_IDP_FAILED_ACCESS_READ,
     "/d/Pump 1.jmg cannot be opened: access is denied."},
    {"disk full", &full, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC, AFX_IDP_FAILED_DISK_FULL,
     "There is not enough room on the disk to save /d/Pump 1.jmg."},
    {"input/output error", &broken, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC, AFX_IDP_FAILED_TO_OPEN_DOC,
     "Failed to open document /d/Pump 1.jmg.\nA hardware input/output error occurred (Input/output error)."},
    {"out of memory on open", &memory, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC, AFX_IDP_FAILED_MEMORY_ALLOC,
     "Out of memory.\n/d/Pump 1.jmg\nThere is not enough memory to load it."},
    {"out of memory on save", &memory, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC, AFX_IDP_FAILED_MEMORY_ALLOC,
     "Out of memory.\n/d/Pump 1.jmg\nThere is not enough memory to save it."},
    {"no exception", nullptr, FALSE, AFX_IDP_FAILED_INVALID_FORMAT, AFX_IDP_FAILED_INVALID_FORMAT,
     "Unexpected file format.\n/d/Pump 1.jmg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UINT nIDP = 0;
    EXPECT_EQ(AfxLoadSaveMessage(path, c.e, c.bSaving, c.nIDPDefault, &nIDP).Str(), c.text);
    EXPECT_EQ(nIDP, c.nIDP);
  }
}

TEST_F(DocumentTest, FailedSaveKeepsTheOldFileAndNamesIt)
{
  const std::string path = folder + "/keep.note";
  {
    CNoteDoc doc;
    doc.m_strText = "old";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  }
  const std::string before = testenv::ReadFile(path);
  CNoteDoc doc;
  doc.m_strText = std::string(10000, 'n').c_str();
  doc.SetModifiedFlag();
  CFile::SetWriteFaultForTesting(100);
  EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
  CFile::SetWriteFaultForTesting(-1);
  EXPECT_EQ(testenv::ReadFile(path), before);
  EXPECT_TRUE(doc.IsModified());
  ASSERT_EQ(answers.shown.size(), 1u);
  EXPECT_NE(answers.shown[0].find(path), std::string::npos);
}

TEST_F(DocumentTest, AskToSaveYesNoCancel)
{
  struct Case
  {
    const char* name;
    bool bHasPath;
    int reply;
    std::string dialogAnswer;
    BOOL bMayClose;
    bool bWritten;
    size_t nDialogs;
  } cases[] = {
    {"yes saves to its file", true, IDYES, "", TRUE, true, 0},
    {"yes on a new document asks for a name", false, IDYES, "named.note", TRUE, true, 1},
    {"yes, then the name dialog cancelled, keeps it open", false, IDYES, "", FALSE, false, 1},
    {"no discards", true, IDNO, "", TRUE, false, 0},
    {"cancel keeps it open", true, IDCANCEL, "", FALSE, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "/ask.note";
    const std::string named = folder + "/named.note";
    std::remove(path.c_str());
    std::remove(named.c_str());
    answers.shown.clear();
    dialogs.clear();
    answers.replies = {c.reply};
    dialogAnswer = c.dialogAnswer.empty() ? "" : folder + "/" + c.dialogAnswer;
    CNoteDoc doc;
    pTemplate->AddDocument(&doc);
    if (c.bHasPath)
      doc.SetPathName(path.c_str(), FALSE);
    else
      pTemplate->SetDefaultTitle(&doc);
    doc.m_strText = "edited";
    doc.SetModifiedFlag();
    EXPECT_EQ(doc.SaveModified(), c.bMayClose);
    ASSERT_FALSE(answers.shown.empty());
    EXPECT_EQ(answers.shown[0], c.bHasPath ? "Save changes to ask.note?" : "Save changes to Note1?");
    const std::string target = c.bHasPath ? path : named;
    EXPECT_EQ(!testenv::ReadFile(target).empty(), c.bWritten);
    ASSERT_EQ(dialogs.size(), c.nDialogs);
    if (c.nDialogs) {
      // Save As proposes the title with the template's extension and filter.
      EXPECT_EQ(dialogs[0].name, "Note1.note");
      EXPECT_FALSE(dialogs[0].bOpen);
      EXPECT_EQ(dialogs[0].filter, "Note Files (*.note)|*.note|");
      EXPECT_EQ(dialogs[0].ext, ".note");
    }
    pTemplate->RemoveDocument(&doc);
  }
}

TEST_F(DocumentTest, UnmodifiedDocumentClosesWithoutAsking)
{
  CNoteDoc doc;
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_TRUE(answers.shown.empty());
}

TEST_F(DocumentTest, DefaultTitlesCountUp)
{
  CNoteDoc a, b;
  pTemplate->SetDefaultTitle(&a);
  ++static_cast<CMultiDocTemplate*>(pTemplate)->m_nUntitledCount;
  pTemplate->SetDefaultTitle(&b);
  EXPECT_EQ(a.GetTitle(), "Note1");
  EXPECT_EQ(b.GetTitle(), "Note2");
  CString s;
  EXPECT_TRUE(pTemplate->GetDocString(s, CDocTemplate::regFileTypeId));
  EXPECT_EQ(s, "Note.Document");
  EXPECT_TRUE(pTemplate->GetDocString(s, CDocTemplate::windowTitle));
  EXPECT_EQ(s, "");
  EXPECT_FALSE(pTemplate->GetDocString(s, static_cast<CDocTemplate::DocStringIndex>(9)));
}

TEST_F(DocumentTest, MessageBoxesGoThroughTheApplication)
{
  answers.replies = {IDNO};
  EXPECT_EQ(AfxMessageBox("Really?", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(answers.shown, std::vector<std::string>{"Really?"});
}

TEST_F(DocumentTest, WaitCursorEndsNeverGoBelowZero)
{
  {
    CWaitCursor outer;
    CWaitCursor inner;
    EXPECT_EQ(app.GetWaitCursorCount(), 2);
  }
  EXPECT_EQ(app.GetWaitCursorCount(), 0);
  app.DoWaitCursor(-1);
  EXPECT_EQ(app.GetWaitCursorCount(), 0);
}

}  // namespace
