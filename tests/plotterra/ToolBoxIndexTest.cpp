// Guards the toolbox page index: how index.dat lines become page entries, the three
// rewrites (save under a new name, open, remove) with their kept lines, numbers and the
// no-duplicate rule, page names and captions, the Shapes folder rule with its read-only
// fallback, and that a failed write leaves the old index as it was.

#include "plotterra/ToolBoxIndex.h"

#include "platform/File.h"
#include "platform/Folders.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the toolbox index through real files: a test writes index bytes into a Shapes folder, loads
// them, applies one rewrite in memory, saves, and compares the bytes on disk. Parsing and name
// rules are checked as tables without touching files. The fixture empties both Shapes folders
// before each of its tests, because the read and write paths depend on what exists there. Folder
// access and write failures are steered by process-wide test hooks, so these must be reset between
// tests.
struct EntryText
{
  // Text, not an integer: everything before the last hash counts, so "a#b#valves.trs" gives "a#b".
  const char* number;
  const char* file;
  // Given by position among the usable lines, starting at 100, and unrelated to the number in the
  // file.
  int id;
};

class ToolBoxIndexTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // An empty function removes the override, so a test starts with the program's Shapes folder as
    // the write target unless it calls UseUserFolder.
    SetFolderWritableTestForTesting({});
    std::filesystem::remove_all(ProgramShapes());
    std::filesystem::remove_all(UserShapes());
  }
  void TearDown() override
  {
    SetFolderWritableTestForTesting({});
    // Disarms the write fault here as well, so a test that ends early cannot make later file
    // writes fail.
    CFile::SetWriteFaultForTesting(-1);
  }

  static std::string ProgramShapes() { return std::string(GetProgramFolder()) + "/Shapes"; }
  static std::string UserShapes() { return std::string(GetUserDataFolder()) + "/Shapes"; }
  /// Makes the program folder read-only for the Shapes rule, so writes go to the user folder.
  static void UseUserFolder()
  {
    // Captured by value below, because the hook is still called after this function has returned.
    const CString program = GetProgramFolder();
    SetFolderWritableTestForTesting([program](const CString& folder) {
      // Both the program folder and its Shapes subfolder must be refused, whichever of them the
      // rule asks about. Other folders, the user's included, count as writable.
      return !(folder == program || folder == JoinPath(program, "Shapes"));
    });
  }
};

void ExpectEntries(const CToolBoxIndex& index, const std::vector<EntryText>& want)
{
  const std::vector<CToolBoxIndexEntry> got = index.GetEntries();
  // Stops the loop from indexing past the shorter list. A fatal failure leaves only this helper,
  // so the calling test goes on with its next check.
  ASSERT_EQ(want.size(), got.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CString(want[i].number), got[i].m_strNumber);
    EXPECT_EQ(CString(want[i].file), got[i].m_strFileName);
    EXPECT_EQ(want[i].id, got[i].m_nId);
  }
}

TEST_F(ToolBoxIndexTest, ParsingTable)
{
  struct Case
  {
    const char* name;
    std::string bytes;
    std::vector<EntryText> entries;
    size_t nLines;  // non-empty lines kept for a save rewrite
  };
  // Text is decoded line by line: in the code page 936 row the first line is converted to UTF-8
  // while the second, already UTF-8, stays as it is. Lines without a usable number and file still
  // count in nLines but take no id, so of four lines "#x.trs", "7#", "nohash.trs" and "3#ok.trs"
  // only the last is an entry, with id 100.
  const std::vector<Case> cases = {
      {"number and file", "12#pumps.trs\r\n", {{"12", "pumps.trs", 100}}, 1},
      {"split at the last hash", "a#b#valves.trs\r\n", {{"a#b", "valves.trs", 100}}, 1},
      {"missing parts use no id", "#x.trs\r\n7#\r\nnohash.trs\r\n3#ok.trs\r\n", {{"3", "ok.trs", 100}}, 4},
      {"blank lines and white space", "\r\n  \t\r\n  5#a.trs  \r\n\n6#b.trs\n", {{"5", "a.trs", 100}, {"6", "b.trs", 101}}, 2},
      {"LF only", "1#a.trs\n2#b.trs\n", {{"1", "a.trs", 100}, {"2", "b.trs", 101}}, 2},
      {"last line without an end", "1#a.trs\r\n2#b.trs", {{"1", "a.trs", 100}, {"2", "b.trs", 101}}, 2},
      {"numbers are not unique", "0#a.trs\r\n0#b.trs\r\n", {{"0", "a.trs", 100}, {"0", "b.trs", 101}}, 2},
      {"code page 936 line", "4#\xB1\xC3\xD5\xBE.trs\r\n5#\xE6\xB3\xB5.trs\r\n",
       {{"4", "\xE6\xB3\xB5\xE7\xAB\x99.trs", 100}, {"5", "\xE6\xB3\xB5.trs", 101}}, 2},
      {"undecodable line names no page", "1#\xFF\xFE.trs\r\n2#b.trs\r\n", {{"2", "b.trs", 100}}, 2},
      {"empty file", "", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CToolBoxIndex index = CToolBoxIndex::FromBytes(c.bytes);
    ExpectEntries(index, c.entries);
    EXPECT_EQ(c.nLines, index.GetLines().size());
  }
}

TEST_F(ToolBoxIndexTest, LoadReadsTheShapesFolderAndMissingIndexGivesNothing)
{
  CToolBoxIndex index;
  // A missing index makes Load return false and leaves the object empty, so it can still be used
  // for a rewrite.
  EXPECT_FALSE(index.Load());
  EXPECT_TRUE(index.GetEntries().empty());

  testenv::WriteFile(ProgramShapes() + "/INDEX.DAT", "12#pumps.trs\r\n");
  ASSERT_TRUE(index.Load());
  ExpectEntries(index, {{"12", "pumps.trs", 100}});
  // The file found without case is also the one written over.
  EXPECT_EQ(CString(ProgramShapes() + "/INDEX.DAT"), CToolBoxIndex::GetWritePath());
}

TEST_F(ToolBoxIndexTest, RewriteRulesTable)
{
  // The rules differ on malformed lines: save keeps them, while open and remove drop them.
  enum Rule
  {
    save,
    open,
    remove
  };
  struct Case
  {
    const char* name;
    Rule rule;
    std::string before;
    const char* fileName;  // the saved, opened or removed page's file
    // Decides which spellings mean the same page. With only "Pumps.TRS" present, a line naming
    // "pumps.trs" refers to it too; with both files present each name stands for its own file.
    std::vector<const char*> filesOnDisk;
    std::string after;
  };
  // An added line is numbered with the count of lines kept before it, not with the highest number
  // plus one. Saving over "#x.trs" and "7#" keeps two lines and adds "2#P.trs"; opening over those
  // two and "1#a.trs" keeps one and adds "1#b.trs". Output lines end in CRLF whatever the input
  // used.
  const std::vector<Case> cases = {
      {"save keeps lines and appends the count", save, "1#a.trs\r\n\r\n2#b.trs\r\n", "Pumps.trs", {},
       "1#a.trs\r\n2#b.trs\r\n2#Pumps.trs\r\n"},
      {"save keeps lines with missing parts", save, "#x.trs\n7#\n", "P.trs", {}, "#x.trs\r\n7#\r\n2#P.trs\r\n"},
      {"save into an empty index", save, "", "P.trs", {}, "0#P.trs\r\n"},
      {"save of a listed file adds no line", save, "0#Pumps.trs\n", "Pumps.trs", {}, "0#Pumps.trs\r\n"},
      {"open drops lines with missing parts", open, "#x.trs\n7#\n1#a.trs\n", "b.trs", {}, "1#a.trs\r\n1#b.trs\r\n"},
      {"open of a listed file adds no line", open, "1#a.trs\n2#b.trs\n", "a.trs", {"a.trs"}, "1#a.trs\r\n2#b.trs\r\n"},
      {"open finds a listing in another case", open, "1#A.TRS\n", "a.trs", {"A.TRS"}, "1#A.TRS\r\n"},
      {"remove drops every line of the page's file", remove, "0#Valves.trs\r\n1#Pumps.TRS\r\n2#pumps.trs\r\n#bad\r\n",
       "Pumps.TRS", {"Pumps.TRS", "Valves.trs"}, "0#Valves.trs\r\n"},
      {"remove keeps a distinct file of another case", remove, "0#Pumps.trs\r\n1#Pumps.TRS\r\n", "Pumps.TRS",
       {"Pumps.TRS", "Pumps.trs"}, "0#Pumps.trs\r\n"},
      {"remove of an unlisted file", remove, "0#a.trs\n", "b.trs", {"a.trs", "b.trs"}, "0#a.trs\r\n"},
      {"code page 936 lines are written as UTF-8", save, "1#\xB1\xC3.trs\r\n", "b.trs", {},
       "1#\xE6\xB3\xB5.trs\r\n1#b.trs\r\n"},
      {"undecodable lines keep their bytes", save, "1#\xFF.trs\r\n", "b.trs", {}, "1#\xFF.trs\r\n1#b.trs\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Page files left from the previous row would change how names match, so each row starts from
    // an empty folder.
    std::filesystem::remove_all(ProgramShapes());
    std::filesystem::create_directories(ProgramShapes());
    for (const char* f : c.filesOnDisk)
      testenv::WriteFile(ProgramShapes() + "/" + f, "page");
    if (!c.before.empty())
      testenv::WriteFile(ProgramShapes() + "/index.dat", c.before);

    CToolBoxIndex index;
    // The result is ignored on purpose: a row with empty "before" has no index file, and the
    // rewrite then starts from no lines.
    index.Load();
    // Built from the page's path on disk, so the row's files must already be written.
    const auto match = ToolBoxFileMatch(ToolBoxPageReadPath(c.fileName));
    switch (c.rule) {
    case save: index.ApplySave(c.fileName, match); break;
    case open: index.ApplyOpen(c.fileName, match); break;
    case remove: index.ApplyRemove(match); break;
    }
    ASSERT_TRUE(index.Save());
    EXPECT_EQ(c.after, testenv::ReadFile(ProgramShapes() + "/index.dat"));
  }
}

TEST_F(ToolBoxIndexTest, FailedWriteKeepsTheOldIndex)
{
  const std::string before = "1#a.trs\r\n2#b.trs\r\n";
  testenv::WriteFile(ProgramShapes() + "/index.dat", before);
  CToolBoxIndex index;
  ASSERT_TRUE(index.Load());
  // Makes the index in memory differ from the file; a save that got through would leave only
  // "2#b.trs".
  index.ApplyRemove(ToolBoxFileMatch(ToolBoxPageReadPath("a.trs")));

  CFile::SetWriteFaultForTesting(3);
  CString error;
  // Non-fatal, so the fault is still disarmed below before the files are read back.
  EXPECT_FALSE(index.Save(&error));
  EXPECT_FALSE(error.IsEmpty());
  CFile::SetWriteFaultForTesting(-1);
  EXPECT_EQ(before, testenv::ReadFile(ProgramShapes() + "/index.dat"));
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(ProgramShapes()))
    left.push_back(e.path().filename().string());
  EXPECT_EQ(std::vector<std::string>{"index.dat"}, left) << "no temporary file is left behind";
}

TEST_F(ToolBoxIndexTest, ReadOnlyProgramShapesIsReadAndTheUserFolderWritten)
{
  testenv::WriteFile(ProgramShapes() + "/index.dat", "0#base.trs\r\n");
  testenv::WriteFile(ProgramShapes() + "/base.trs", "page");
  UseUserFolder();

  // Reading and writing part ways here: the Shapes folder is now the user's, yet the index and
  // base.trs are still found in the program folder because the user folder has neither.
  EXPECT_EQ(CString(UserShapes()), GetShapesFolder());
  CToolBoxIndex index;
  ASSERT_TRUE(index.Load());
  ExpectEntries(index, {{"0", "base.trs", 100}});
  EXPECT_EQ(CString(ProgramShapes() + "/base.trs"), ToolBoxPageReadPath("base.trs"));
  EXPECT_TRUE(ToolBoxPageFileExists("BASE.trs"));
  EXPECT_EQ(CString(UserShapes() + "/new.trs"), ToolBoxPageWritePath("new.trs"));

  // The first rewrite makes the user folder's index, which is read from then on.
  index.ApplySave("new.trs", ToolBoxFileMatch(ToolBoxPageWritePath("new.trs")));
  // Writes the merged list, not just the new page: the base line is carried over and the new one
  // gets number 1, the count of lines kept. The program folder's index stays untouched.
  ASSERT_TRUE(index.Save());
  EXPECT_EQ("0#base.trs\r\n1#new.trs\r\n", testenv::ReadFile(UserShapes() + "/index.dat"));
  EXPECT_EQ("0#base.trs\r\n", testenv::ReadFile(ProgramShapes() + "/index.dat"));
  EXPECT_EQ(CString(UserShapes() + "/index.dat"), CToolBoxIndex::GetReadPath());

  // A page of the user folder wins over one of the same name in the program folder.
  testenv::WriteFile(UserShapes() + "/Base.trs", "mine");
  // The path comes back in the spelling found on disk, "Base.trs", not in the one asked for.
  EXPECT_EQ(CString(UserShapes() + "/Base.trs"), ToolBoxPageReadPath("base.trs"));
}

TEST(ToolBoxNames, TypedNameToFileAndCaption)
{
  struct Case
  {
    const char* typed;
    const char* file;
    const char* caption;
  };
  // The extension is added only when the typed name does not already end in ".trs" in either case,
  // and a typed "TRS" keeps its capitals. "abctrs" has no dot, so it becomes "abctrs.trs" and its
  // caption keeps all six letters.
  const Case cases[] = {
      {"Valves", "Valves.trs", "Valves"},
      {"Valves.TRS", "Valves.TRS", "Valves"},
      {"Pumps.trs", "Pumps.trs", "Pumps"},
      {"abctrs", "abctrs.trs", "abctrs"},
      {"\xE6\xB3\xB5\xE7\xAB\x99", "\xE6\xB3\xB5\xE7\xAB\x99.trs", "\xE6\xB3\xB5\xE7\xAB\x99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CString file, caption;
    ToolBoxNamesFromTyped(c.typed, file, caption);
    EXPECT_EQ(CString(c.file), file);
    EXPECT_EQ(CString(c.caption), caption);
  }
}

TEST(ToolBoxNames, PathToFileNameAndCaption)
{
  struct Case
  {
    const char* path;
    const char* file;
    const char* caption;
  };
  // The file name starts after the last slash or backslash, whichever comes later, so mixed paths
  // work both ways round. The caption drops four characters without needing a ".trs" there, which
  // is why "abc", shorter than that, gives an empty caption.
  const Case cases[] = {
      {"C:\\Pages\\Valves.TRS", "Valves.TRS", "Valves"},
      {"/srv/pages/pumps.trs", "pumps.trs", "pumps"},
      {"/a/b\\c.trs", "c.trs", "c"},
      {"/a\\b/c.trs", "c.trs", "c"},
      {"x.trs", "x.trs", "x"},
      {"/pages/\xE6\xB3\xB5.trs", "\xE6\xB3\xB5.trs", "\xE6\xB3\xB5"},  // four characters less, not bytes
      {"/pages/abc", "abc", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const CString file = ToolBoxFileNameOfPath(c.path);
    EXPECT_EQ(CString(c.file), file);
    EXPECT_EQ(CString(c.caption), ToolBoxCaptionOfFileName(file));
  }
}

} // namespace
