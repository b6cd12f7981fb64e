// Guards the file-type registration: the record and the association write exactly their
// HKEY_CLASSES_ROOT entries (and nothing for empty fields or bad arguments); the desktop
// entry and MIME package make the desktop's own tools pick the program for the type, and a
// program path with blanks, quotes and shell characters reaches the program unsplit, with the
// file as one argument.

#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/support/TestEnv.h"
#include "vediagram/VEFileTypeAccess.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

extern char** environ;

namespace {

struct Entry
{
  const char* key;
  std::string value;
};

/// The default value of a key below HKEY_CLASSES_ROOT; nullopt-like "<missing>" when absent.
std::string DefaultOf(const char* key)
{
  HKEY h = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
    return "<missing key>";
  char buf[1024];
  DWORD size = sizeof buf, type = 0;
  LONG r = RegQueryValueExA(h, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(h);
  if (r != ERROR_SUCCESS)
    return "<no default value>";
  return type == REG_SZ ? std::string(buf) : "<not REG_SZ>";
}

DWORD CountOf(const char* key, bool values)
{
  HKEY h = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
    return 9999;
  DWORD nKeys = 0, nValues = 0;
  RegQueryInfoKeyA(h, nullptr, nullptr, nullptr, &nKeys, nullptr, nullptr, &nValues, nullptr, nullptr, nullptr,
                   nullptr);
  RegCloseKey(h);
  return values ? nValues : nKeys;
}

/// Runs argv (no shell) and returns its standard output; *pStatus its exit status.
std::string Capture(const std::vector<std::string>& args, int* pStatus = nullptr)
{
  const std::string out = testenv::Root() + "/capture.txt";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0)
    waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&fa);
  if (pStatus)
    *pStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::string s = testenv::ReadFile(out);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
    s.pop_back();
  return s;
}

std::string XdgDataHome()
{
  std::string s = GetUserDataFolder().Str();
  return s.substr(0, s.size() - std::string("/quintora").size());
}

class FileTypeTest : public testing::Test
{
protected:
  void SetUp() override
  {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT})
      fs::remove(RegistryStoreFile(root).Str());
    RegistryForgetStoresForTesting();
  }
};

void FillAsPlotterra(CVEFileTypeAccess& rec, const CString& path)
{
  const CString command = MakeShellOpenCommand(path);
  rec.SetExtension("JMG");
  rec.SetShellOpenCommand(command);
  rec.SetDocumentId("Plotterra.Document");
  rec.SetDocumentDefaultIcon(path + ",0");
  rec.SetSecondCommand(command);
}

TEST_F(FileTypeTest, RecordWritesItsFiveEntries)
{
  CVEFileTypeAccess rec;
  FillAsPlotterra(rec, "/opt/my apps/plotterra");
  EXPECT_TRUE(rec.RegSetAllInfo());
  const std::string cmd = "\"/opt/my apps/plotterra\" \"%1\"";
  const Entry entries[] = {
    {".JMG", "Plotterra.Document"},
    {".jmg", "Plotterra.Document"},  // keys ignore case
    {".JMG\\shell\\open\\command", cmd},
    {"Plotterra.Document", ""},  // empty display name
    {"Plotterra.Document\\DefaultIcon", "/opt/my apps/plotterra,0"},
    {"Plotterra.Document\\shell\\open\\command", cmd},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.key);
    EXPECT_EQ(DefaultOf(e.key), e.value);
  }
  EXPECT_EQ(CountOf("", false), 2u);  // ".JMG" and the type, nothing else

  // An emptied record writes nothing.
  fs::remove(RegistryStoreFile(HKEY_CLASSES_ROOT).Str());
  RegistryForgetStoresForTesting();
  rec.ClearAllData();
  EXPECT_TRUE(rec.RegSetAllInfo());
  EXPECT_EQ(CountOf("", false), 0u);
  // A command without extension or type id lands nowhere.
  rec.SetShellOpenCommand("\"/x\" \"%1\"");
  rec.SetDocumentDefaultIcon("/x,0");
  EXPECT_TRUE(rec.RegSetAllInfo());
  EXPECT_EQ(CountOf("", false), 0u);
  EXPECT_EQ(CountOf("", true), 0u);
}

TEST_F(FileTypeTest, AssociationWritesItsFourEntriesAndFollowsAMovedProgram)
{
  for (const char* path : {"/usr/bin/plotterra", "/home/u/new place/plotterra"}) {
    SCOPED_TRACE(path);
    WriteShellAssociation(path, ".jmg", "Plotterra.Document");
    const std::string cmd = "\"" + std::string(path) + "\" \"%1\"";
    const Entry entries[] = {
      {".jmg", "Plotterra.Document"},
      {"Plotterra.Document\\shell\\open\\command", cmd},
      {".jmg\\OpenWithList\\plotterra", "<no default value>"},
      {"Applications\\plotterra\\shell\\open\\command", cmd},
    };
    for (const Entry& e : entries) {
      SCOPED_TRACE(e.key);
      EXPECT_EQ(DefaultOf(e.key), e.value);
    }
    EXPECT_EQ(CountOf(".jmg\\OpenWithList\\plotterra", true), 0u);
    EXPECT_EQ(CountOf(".jmg\\OpenWithList\\plotterra", false), 0u);
  }
}

TEST_F(FileTypeTest, SetRegValueRefusesBadArguments)
{
  struct Case
  {
    const char* name;
    HKEY root;
    const char* subKey;
    const char* valueName;
    const char* text;
    BOOL expected;
  };
  const Case cases[] = {
    {"null root", nullptr, "K", "", "t", FALSE},
    {"null sub key", HKEY_CLASSES_ROOT, nullptr, "", "t", FALSE},
    {"empty sub key", HKEY_CLASSES_ROOT, "", "", "t", FALSE},
    {"null value name", HKEY_CLASSES_ROOT, "K", nullptr, "t", FALSE},
    {"null text", HKEY_CLASSES_ROOT, "K", "", nullptr, FALSE},
    {"read-only root", HKEY_LOCAL_MACHINE, "K", "", "t", FALSE},
    {"good", HKEY_CLASSES_ROOT, "K", "", "t", TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CVEFileTypeAccess::SetRegValue(c.root, c.subKey, c.valueName, c.text), c.expected);
  }
  EXPECT_EQ(CountOf("", false), 1u);
  EXPECT_EQ(DefaultOf("K"), "t");
  EXPECT_FALSE(SetClassesRootDefault("K", nullptr));
  EXPECT_TRUE(WriteRegKeyValue(HKEY_CLASSES_ROOT, "K", "named", "v"));
  EXPECT_FALSE(WriteRegKeyValue(HKEY_LOCAL_MACHINE, "K", nullptr, "v"));
}

// A program's type as the caller gives it; the library knows no program of its own.
constexpr const char* kSampleMimeType = "application/x-quintora-sample";

VEDesktopFileType SampleType(const std::string& program)
{
  VEDesktopFileType t;
  t.strProgramPath = program.c_str();
  t.strExtension = "SMP";
  t.strMimeType = kSampleMimeType;
  t.strDesktopId = "quintora-sample";
  t.strAppName = "Sample";
  t.strComment = "Sample diagram";
  return t;
}

TEST_F(FileTypeTest, DesktopToolsOpenTheTypeWithTheProgram)
{
  // A program path that a naive Exec line would split or expand.
  // ("%" is left out: it is written as "%%", as the entry rules ask, but GLib looks for the
  // program before it expands that.)
  const std::string dir = testenv::MakeDir("it's a \"dir\" $HOME `x` \\ here");
  const std::string program = dir + "/plot terra";
  const std::string record = testenv::Root() + "/launched.txt";
  testenv::WriteFile(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + record + ".tmp' && mv '" + record +
                                  ".tmp' '" + record + "'\n");
  chmod(program.c_str(), 0755);

  ASSERT_TRUE(RegisterDesktopFileType(SampleType(program), TRUE));
  const std::string data = XdgDataHome();
  const std::string desktop = data + "/applications/quintora-sample.desktop";
  ASSERT_TRUE(fs::exists(desktop));
  ASSERT_TRUE(fs::exists(data + "/mime/packages/quintora-sample.xml"));
  int status = -1;
  std::string problems = Capture({"desktop-file-validate", desktop}, &status);
  EXPECT_EQ(status, 0) << problems;

  EXPECT_EQ(Capture({"xdg-mime", "query", "default", kSampleMimeType}), "quintora-sample.desktop");

  // The MIME database knows the extension in any letter case.
  const std::string doc = testenv::MakeDir("docs") + "/My Plan.Smp";
  testenv::WriteFile(doc, "not a real document");
  EXPECT_EQ(Capture({"gio", "info", "-a", "standard::content-type", doc}).find(kSampleMimeType) !=
                std::string::npos,
            true);

  // The desktop's launcher runs the program with the file as its one argument.
  Capture({"gio", "launch", desktop, doc}, &status);
  for (int i = 0; i < 200 && !fs::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_EQ(testenv::ReadFile(record), program + "\n" + doc + "\n");

  // Registering again (the next start) keeps one entry.
  ASSERT_TRUE(RegisterDesktopFileType(SampleType(program), TRUE));
  EXPECT_EQ(Capture({"xdg-mime", "query", "default", kSampleMimeType}), "quintora-sample.desktop");
}

TEST(DesktopExec, QuotesThePathAndPassesTheFileAsOneArgument)
{
  struct Case
  {
    const char* path;
    const char* exec;
  };
  const Case cases[] = {
    {"/usr/bin/plotterra", "\"/usr/bin/plotterra\" %f"},
    {"/a b/c", "\"/a b/c\" %f"},
    {"/q\"$`\\/p", "\"/q\\\"\\$\\`\\\\/p\" %f"},
    {"/100%/p", "\"/100%%/p\" %f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(MakeDesktopExec(c.path).Str(), c.exec);
  }
}

TEST_F(FileTypeTest, BadDesktopFieldsWriteNothing)
{
  struct Case
  {
    const char* name;
    void (*spoil)(VEDesktopFileType&);
  };
  const Case cases[] = {
    {"relative program", [](VEDesktopFileType& t) { t.strProgramPath = "bin/plotterra"; }},
    {"empty program", [](VEDesktopFileType& t) { t.strProgramPath.Empty(); }},
    {"glob in extension", [](VEDesktopFileType& t) { t.strExtension = "j*g"; }},
    {"empty extension", [](VEDesktopFileType& t) { t.strExtension.Empty(); }},
    {"type without slash", [](VEDesktopFileType& t) { t.strMimeType = "plotterra"; }},
    {"type with quote", [](VEDesktopFileType& t) { t.strMimeType = "application/x\"y"; }},
    {"id leaving the folder", [](VEDesktopFileType& t) { t.strDesktopId = "../evil"; }},
    {"id with slash", [](VEDesktopFileType& t) { t.strDesktopId = "a/b"; }},
    {"no name", [](VEDesktopFileType& t) { t.strAppName.Empty(); }},
  };
  const std::string data = XdgDataHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VEDesktopFileType t = SampleType("/usr/bin/plotterra");
    t.strDesktopId = "bad-case";
    c.spoil(t);
    EXPECT_FALSE(RegisterDesktopFileType(t, TRUE));
    EXPECT_FALSE(fs::exists(data + "/applications/bad-case.desktop"));
    EXPECT_FALSE(fs::exists(data + "/evil.desktop"));
  }
}

} // namespace
