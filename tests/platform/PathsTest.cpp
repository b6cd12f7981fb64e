// Guards reaching files through stored names written on Windows: a name in the wrong case
// or with "\" separators still finds its file, the choice among several case variants is
// stable, drive and UNC names count as missing, the join rule, and sorted listings.

#include "platform/Paths.h"
#include "tests/support/TestEnv.h"

#include <clocale>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Gives the lookup tests a small tree with mixed case, a blank in a folder name and nested
// folders. SetUp runs before each test, so a test may add to the tree.
class PathsTest : public testing::Test
{
protected:
  void SetUp() override
  {
    dir = testenv::MakeDir("paths");
    // The four Twins names differ only in case, so the tree needs a file system that tells case
    // apart. On one that does not, they would fall together into one file.
    for (const char* f : {"Shapes/Valves.trs", "Shapes/index.dat", "Shapes/Sub Dir/Deep/Pump.JMG", "Twins/aB.txt",
                          "Twins/AB.txt", "Twins/ab.txt", "Twins/Ab.txt"})
      testenv::WriteFile(dir + "/" + f, f);
    // The empty folder needs a call of its own because the loop above only names files. The "a
    // folder" row looks it up.
    fs::create_directories(dir + "/Empty Folder");
  }
  std::string dir;
};

TEST_F(PathsTest, LookupIgnoresCaseAndReadsBackslashes)
{
  // An empty expected path means not found, and the same field gives the answer wanted from
  // PathExists. Found paths come back in the spelling on disk, without doubled or trailing
  // separators but with "." and ".." kept.
  struct Case { const char* name; std::string stored; std::string expected; } cases[] = {
    {"exact", dir + "/Shapes/Valves.trs", dir + "/Shapes/Valves.trs"},
    {"other case of the file", dir + "/Shapes/valves.TRS", dir + "/Shapes/Valves.trs"},
    {"other case of folder and file", dir + "/SHAPES/VALVES.trs", dir + "/Shapes/Valves.trs"},
    {"nested missing components", dir + "/shapes/sub dir/DEEP/pump.jmg", dir + "/Shapes/Sub Dir/Deep/Pump.JMG"},
    {"backslash separators", dir + "\\shapes\\Sub Dir\\deep\\Pump.jmg", dir + "/Shapes/Sub Dir/Deep/Pump.JMG"},
    {"doubled and trailing separators", dir + "//shapes\\\\sub dir/deep/", dir + "/Shapes/Sub Dir/Deep"},
    {"a folder", dir + "/empty folder", dir + "/Empty Folder"},
    {"several matches: first in byte order", dir + "/twins/AB.TXT", dir + "/Twins/AB.txt"},
    {"an exact match wins over byte order", dir + "/Twins/ab.txt", dir + "/Twins/ab.txt"},
    {"dot components", dir + "/Shapes/./sub dir/../INDEX.DAT", dir + "/Shapes/./Sub Dir/../index.dat"},
    {"missing file", dir + "/Shapes/Tanks.trs", ""},
    {"missing folder", dir + "/Pages/Valves.trs", ""},
    {"file used as a folder", dir + "/Shapes/Valves.trs/x", ""},
    {"drive prefix", "C:\\Shapes\\Valves.trs", ""},
    {"drive prefix without separator", "c:Valves.trs", ""},
    {"UNC prefix", "\\\\server\\share\\Valves.trs", ""},
    {"UNC prefix written with one slash", "\\/server/share", ""},
    {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LookupPath(c.stored.c_str()), CString(c.expected));
    EXPECT_EQ(PathExists(c.stored.c_str()), !c.expected.empty());
  }
  // The stored text is only read.
  CString stored = CString(dir.c_str()) + "\\shapes\\valves.trs";
  // The stored name has both a backslash and the wrong case, the two things a lookup working in
  // place would rewrite.
  CString copy = stored;
  EXPECT_FALSE(LookupPath(stored).IsEmpty());
  EXPECT_EQ(stored, copy);
}

TEST_F(PathsTest, RelativeNamesAndRoots)
{
  // A relative name must stay relative: only the parts whose case differs are corrected, and the
  // leading part comes back as it was given.
  const std::string rel = fs::relative(dir).string();
  EXPECT_EQ(LookupPath((rel + "/SHAPES\\valves.trs").c_str()), CString(rel + "/Shapes/Valves.trs"));
  // "//" is a plain root on Linux, not a UNC prefix.
  EXPECT_EQ(LookupPath("//PROC/self"), CString("/proc/self"));
  EXPECT_FALSE(HasForeignRoot("//server/share"));
  // Two backslashes mark a foreign root, while two slashes do not. A letter with a colon is enough
  // without a separator after it, but a digit with a colon is an ordinary name.
  EXPECT_TRUE(HasForeignRoot("\\\\server"));
  EXPECT_TRUE(HasForeignRoot("Z:"));
  EXPECT_FALSE(HasForeignRoot("1:"));
}

TEST(Paths, StoredNameToPathChangesOnlySeparators)
{
  EXPECT_EQ(StoredNameToPath("a\\b/c\\"), CString("a/b/c/"));
  // No byte of a multi-byte UTF-8 character equals a backslash, so replacing separators byte by
  // byte leaves the Chinese names whole.
  EXPECT_EQ(StoredNameToPath("泵\\阀门.trs"), CString("泵/阀门.trs"));
}

TEST(Paths, JoinRule)
{
  // One "/" is added unless the folder is empty or already ends in either separator. An empty name
  // still gets it, so "/tmp" and "" give "/tmp/".
  struct Case { const char* name; const char* folder; const char* file; const char* expected; } cases[] = {
    {"plain folder", "/home/u/Images", "a.bmp", "/home/u/Images/a.bmp"},
    {"ends in slash", "/home/u/Images/", "a.bmp", "/home/u/Images/a.bmp"},
    {"ends in backslash", "C:\\temp\\", "a.bmp", "C:\\temp\\a.bmp"},
    {"empty folder", "", "a.bmp", "a.bmp"},
    {"root", "/", "a.bmp", "/a.bmp"},
    {"empty name", "/tmp", "", "/tmp/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JoinPath(c.folder, c.file), CString(c.expected));
  }
}

TEST(Paths, ExtensionsAndPatternsIgnoreCase)
{
  // The dot belongs to the extension, so the bare name "trs" has none, and an empty extension
  // matches nothing here.
  struct Ext { const char* name; const char* ext; bool expected; } exts[] = {
    {"Valves.TRS", ".trs", true}, {"valves.trs", ".TRS", true}, {"a.Jmg", ".jmg", true},
    {"trs", ".trs", false}, {"a.trsx", ".trs", false}, {"a.trs", "", false}, {"图.SVG", ".svg", true},
  };
  for (const auto& c : exts) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HasExtension(c.name, c.ext), c.expected);
  }
  struct Pat { const char* name; const char* pattern; bool expected; } pats[] = {
    {"Valves.TRS", "*.trs", true}, {"Valves.trs.bak", "*.trs", false}, {"noext", "*.*", true},
    {"a.b", "*", true}, {"", "*", true}, {"abc", "a?c", true}, {"ac", "a?c", false},
    {"xAbAbc", "*ab*c", true}, {"abab", "*ab*c", false}, {"index.DAT", "INDEX.dat", true},
    // Only "*" and "?" are special; "?" is one byte, and case is ASCII's alone.
    {"a[1].trs", "a[1].trs", true}, {"a1.trs", "a[1].trs", false}, {"a1.trs", "a[0-9].trs", false},
    {"a\\b", "a\\b", true}, {"ab", "a\\b", false}, {"a*b", "a\\*b", false}, {"!x", "[!a]x", false},
    {".hidden", "*", true}, {".hidden", "?hidden", true}, {"", "?", false}, {"abc", "", false},
    {"阀", "?", false}, {"阀", "???", true}, {"\xff\xfe", "??", true}, {"É.trs", "é.trs", false},
    {"a**b", "a**b", true}, {"aXb", "a**b", true}, {"x.trs", "*.*", true},
  };
  // The program runs in the user's locale; the answers must not depend on it.
  for (const char* locale : {"C", "C.UTF-8"}) {
    // setlocale gives null for a locale the system lacks. Going on would test the previous locale
    // again under the wrong label.
    ASSERT_NE(setlocale(LC_ALL, locale), nullptr) << locale;
    for (const auto& c : pats) {
      SCOPED_TRACE(std::string(locale) + ": " + c.name + " ~ " + c.pattern);
      EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.expected);
    }
  }
  // The locale belongs to the whole process, so leaving it changed would reach the tests that
  // follow.
  setlocale(LC_ALL, "C");
}

TEST_F(PathsTest, ListingsSortWithoutCaseThenByBytes)
{
  // A folder apart from the fixture's tree keeps the exact counts below independent of it.
  const std::string folder = testenv::MakeDir("listing");
  for (const char* f : {"b.trs", "B.trs", "a.TRS", "c.txt", "_x.trs", "Z.trs", "aa.trs"})
    testenv::WriteFile(folder + "/" + f, "");
  // A folder whose name fits the pattern shows that listings hold folders as well as files.
  fs::create_directories(folder + "/dir.trs");

  std::vector<std::string> names;
  for (const CFolderEntry& e : ListFolder(folder.c_str(), "*.trs"))
    names.push_back(e.m_strName.GetString());
  // "_" sorts before "a" but after "Z" in ASCII, so its first place shows that names are compared
  // in lower case. "B.trs" and "b.trs" are then equal, and the byte order puts the capital first.
  EXPECT_EQ(names, (std::vector<std::string>{"_x.trs", "a.TRS", "aa.trs", "B.trs", "b.trs", "dir.trs", "Z.trs"}));

  std::vector<CFolderEntry> all = ListFolder((folder + "\\").c_str(), "*.*");
  // Seven files and one folder make eight entries. "*.*" adds "c.txt", which lands at index 5,
  // behind both b names.
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all[5].m_strName, CString("c.txt"));
  EXPECT_EQ(all[6].m_strName, CString("dir.trs"));
  EXPECT_TRUE(all[6].m_bDirectory);
  EXPECT_FALSE(all[0].m_bDirectory);
  // The folder was given with a trailing backslash, yet the entry's path is joined with a single
  // "/".
  EXPECT_EQ(all[0].m_strPath, CString(folder + "/_x.trs"));

  // The folder itself is found through the same lookup.
  EXPECT_EQ(ListFolder((dir + "/SHAPES").c_str(), "*.TRS").size(), 1u);
  // A missing folder gives an empty list, so a caller cannot tell it from an empty folder by the
  // result alone.
  EXPECT_TRUE(ListFolder((dir + "/no such").c_str()).empty());
}

} // namespace
