// Guards saving: a replacement that fails half way leaves the old file as it was, and
// nothing of the attempt is left beside it.

#include "platform/File.h"
#include "platform/Folders.h"
#include "tests/support/TestEnv.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Saves over existing documents in a test directory, then reads the path back and counts the
// directory's entries, where a count of one shows that no temporary file is left. Failures are
// provoked through CFile's write fault, which is set for the class and not for one object, so it
// has to be switched off again. Further tests cover the causes reported by a failed open, file
// status, the memory file and the folder paths taken from the environment.
int FilesIn(const std::string& dir)
{
  return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

class FileTest : public testing::Test
{
protected:
  void SetUp() override { dir = testenv::MakeDir("files"); }
  // Runs after a failed test too. FailuresLeaveTheOldFile ends with its last fault still set and
  // relies on this.
  void TearDown() override { CFile::SetWriteFaultForTesting(-1); }
  std::string dir;
};

TEST_F(FileTest, CreateWritesOnlyOnClose)
{
  const std::string path = dir + "/doc.jmg";
  testenv::WriteFile(path, "old");
  CFile f(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
  f.Write("new contents", 12);
  EXPECT_EQ(testenv::ReadFile(path), "old");  // still the old file while writing
  EXPECT_EQ(f.GetLength(), 12u);
  f.SeekToBegin();
  char buf[3];
  // Reading sees the new contents before they have reached the path.
  EXPECT_EQ(f.Read(buf, 3), 3u);
  f.Close();
  EXPECT_EQ(testenv::ReadFile(path), "new contents");
  EXPECT_EQ(FilesIn(dir), 1);
}

TEST_F(FileTest, FailuresLeaveTheOldFile)
{
  const std::string path = dir + "/doc.jmg";
  // faultAfter is the number of bytes accepted before writing fails, and -1 means no fault: with
  // 5, the ten-byte write breaks in the middle.
  struct Case { const char* name; LONGLONG faultAfter; bool abort; bool destroyOnly; } cases[] = {
    {"disk full half way", 5, false, false},
    {"disk full at once", 0, false, false},
    {"aborted", -1, true, false},
    {"destroyed without Close", -1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testenv::WriteFile(path, "the old document");
    {
      CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
      CFile::SetWriteFaultForTesting(c.faultAfter);
      if (c.faultAfter >= 0) {
        EXPECT_THROW(f.Write("0123456789", 10), CFileException);
        f.Abort();
      } else if (c.abort) {
        f.Write("0123456789", 10);
        f.Abort();
      } else {
        f.Write("0123456789", 10);
      }
      // Switched off while f still exists, so its destruction at the end of the block runs without
      // a fault. The checks come after the block because one case depends on that destruction.
      CFile::SetWriteFaultForTesting(-1);
    }
    EXPECT_EQ(testenv::ReadFile(path), "the old document");
    EXPECT_EQ(FilesIn(dir), 1);
  }
  CFile::SetWriteFaultForTesting(3);
  CFileException e;
  // This helper reports through its result and e instead of throwing.
  EXPECT_FALSE(ReplaceFileContents(path.c_str(), "abcdef", &e));
  EXPECT_EQ(e.m_cause, CFileException::diskFull);
  EXPECT_EQ(testenv::ReadFile(path), "the old document");
  EXPECT_EQ(FilesIn(dir), 1);
}

TEST_F(FileTest, ReplaceKeepsModeAndFollowsLinks)
{
  const std::string real = dir + "/real.trs", link = dir + "/link.trs";
  testenv::WriteFile(real, "v1");
  chmod(real.c_str(), 0640);
  fs::create_symlink(real, link);
  ASSERT_TRUE(ReplaceFileContents(link.c_str(), "v2"));
  // Renaming a new file over the link itself would have turned it into a plain file and left the
  // real one at "v1".
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(testenv::ReadFile(real), "v2");
  struct stat st;
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  // The mask removes the file type bits and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FileTest, OpenErrors)
{
  struct Case { const char* name; std::string path; UINT flags; int cause; } cases[] = {
    {"missing file", dir + "/none.jmg", CFile::modeRead, CFileException::fileNotFound},
    {"missing folder", dir + "/no/such.jmg", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
    {"empty name", "", CFile::modeRead, CFileException::fileNotFound},
    {"a folder", dir, CFile::modeRead, CFileException::accessDenied},
    {"create over a folder", dir, CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(c.path.c_str(), c.flags, &e));
    EXPECT_EQ(e.m_cause, c.cause);
    EXPECT_FALSE(e.GetErrorMessage().IsEmpty());
  }
  // The constructor has no result to return, so the same error is thrown.
  EXPECT_THROW(CFile((dir + "/none").c_str(), CFile::modeRead), CFileException);
}

TEST_F(FileTest, StatusAndMemFile)
{
  const std::string path = dir + "/a.bin";
  testenv::WriteFile(path, "12345");
  CFileStatus st;
  ASSERT_TRUE(CFile::GetStatus(path.c_str(), st));
  EXPECT_EQ(st.m_size, 5u);
  EXPECT_NE(st.m_ctime, 0);
  EXPECT_FALSE(CFile::GetStatus((dir + "/b").c_str(), st));

  CMemFile m;
  m.Write("abcdef", 6);
  // Two before the end of six bytes is offset 4, so a read of eight returns just "ef"; the zeroed
  // buffer terminates it.
  m.Seek(-2, CFile::end);
  char buf[8] = {};
  EXPECT_EQ(m.Read(buf, 8), 2u);
  EXPECT_STREQ(buf, "ef");
  // The position is 6 after the read, and 6 - 10 would lie before the start.
  EXPECT_THROW(m.Seek(-10, CFile::current), CFileException);
}

TEST(Folders, FollowTheEnvironment)
{
  EXPECT_EQ(GetUserConfigFolder(), CString(std::getenv("XDG_CONFIG_HOME")) + "/quintora");
  EXPECT_EQ(GetProgramFolder(), CString(std::getenv("QUINTORA_PROGRAM_DIR")));
  // Copied into a string, because setenv may invalidate the pointer that getenv returned.
  std::string saved = std::getenv("XDG_DATA_HOME");
  setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
  EXPECT_EQ(GetUserDataFolder(), GetHomeFolder() + "/.local/share/quintora");
  setenv("XDG_DATA_HOME", saved.c_str(), 1);
  EXPECT_TRUE(EnsureFolder(CString(testenv::Root().c_str()) + "/x/y/z"));
  EXPECT_TRUE(fs::is_directory(testenv::Root() + "/x/y/z"));
}

} // namespace
