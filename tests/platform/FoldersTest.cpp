// Guards the folder rules: Shapes files are written to the program's Shapes folder only
// when that may be written, otherwise to the user's, which then reads the program's as a
// fallback; nothing is created by a lookup; the default image and export folders.

#include "platform/Folders.h"
#include "tests/support/TestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

/// Points the program folder and the user's data folder at fresh folders for one test.
class FoldersTest : public testing::Test
{
protected:
  // Both variables must already be set, since their values go straight into strings. They are kept
  // as copies because Reset overwrites them.
  void SetUp() override
  {
    savedProgram = std::getenv("QUINTORA_PROGRAM_DIR");
    savedData = std::getenv("XDG_DATA_HOME");
    Reset();
  }
  void TearDown() override
  {
    // Null brings back the real check of the file system.
    SetFolderWritableTestForTesting(nullptr);
    setenv("QUINTORA_PROGRAM_DIR", savedProgram.c_str(), 1);
    setenv("XDG_DATA_HOME", savedData.c_str(), 1);
  }
  // Creates the program folder only. Shapes and the user's data folder are merely named, so a test
  // can see whether a lookup creates them. Tests with several cases call this again for each one.
  void Reset()
  {
    root = testenv::MakeDir("folders");
    program = root + "/program";
    fs::create_directories(program);
    setenv("QUINTORA_PROGRAM_DIR", program.c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    userShapes = root + "/data/quintora/Shapes";
    programShapes = program + "/Shapes";
  }
  /// Only the folders named are writable.
  void Writable(bool programWritable, bool shapesWritable)
  {
    // The lambda copies these locals. Naming the members in it would capture the object instead,
    // and the paths would then change with the next Reset.
    std::string p = program, s = programShapes;
    SetFolderWritableTestForTesting([=](const CString& folder) {
      return (folder == p.c_str() && programWritable) || (folder == s.c_str() && shapesWritable);
    });
  }

  std::string savedProgram, savedData, root, program, programShapes, userShapes;
};

TEST_F(FoldersTest, ShapesFolderRule)
{
  enum Layout { Missing, Folder, PlainFile, ProgramMissing };
  struct Case
  {
    const char* name;
    Layout shapes;
    // Once Shapes exists, its own flag decides; while it is missing, the program folder's does.
    // "Shapes read-only" therefore goes to the user's folder although the program folder is
    // writable.
    bool programWritable, shapesWritable;
    bool writesToProgram;
  } cases[] = {
    {"Shapes missing, program folder writable", Missing, true, false, true},
    {"Shapes missing, program folder read-only", Missing, false, false, false},
    {"Shapes writable", Folder, false, true, true},
    {"Shapes read-only", Folder, true, false, false},
    {"Shapes is a plain file", PlainFile, true, true, false},
    {"program folder itself missing (real test)", ProgramMissing, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    if (c.shapes == Folder)
      fs::create_directories(programShapes);
    if (c.shapes == PlainFile)
      testenv::WriteFile(programShapes, "x");
    if (c.shapes == ProgramMissing)
      fs::remove_all(program);
    else
      Writable(c.programWritable, c.shapesWritable);

    const std::string expected = c.writesToProgram ? programShapes : userShapes;
    EXPECT_EQ(GetShapesFolder(), CString(expected));
    CStringArray read = GetShapesReadFolders();
    // Writing to the program's folder leaves one place to read; otherwise the user's folder comes
    // first and the program's second.
    ASSERT_EQ(read.GetSize(), c.writesToProgram ? 1 : 2);
    EXPECT_EQ(read[0], CString(expected));
    if (!c.writesToProgram) {
      EXPECT_EQ(read[1], CString(programShapes));
    }
    // A lookup creates nothing.
    EXPECT_FALSE(fs::exists(userShapes));
    EXPECT_EQ(fs::exists(programShapes), c.shapes == Folder || c.shapes == PlainFile);
    // Without this, the case that uses the real check would still see the answers of the case
    // before it.
    SetFolderWritableTestForTesting(nullptr);
  }
}

TEST_F(FoldersTest, RealWritableTestPicksTheProgramFolder)
{
  // As root every existing folder passes the real test.
  EXPECT_EQ(GetShapesFolder(), CString(programShapes));
  fs::create_directories(programShapes);
  EXPECT_EQ(GetShapesFolder(), CString(programShapes));
}

TEST_F(FoldersTest, UserFolderFirstThenProgramFallback)
{
  fs::create_directories(programShapes);
  // Neither program folder may be written, which makes the user's folder the first to be searched.
  Writable(false, false);
  testenv::WriteFile(programShapes + "/index.dat", "program");
  testenv::WriteFile(programShapes + "/Valves.trs", "program valves");
  testenv::WriteFile(programShapes + "/Pumps.trs", "program pumps");
  testenv::WriteFile(programShapes + "/readme.txt", "");

  // The user's folder does not exist at this point, so each hit comes from the program's. A name
  // found nowhere gives an empty path.
  struct Case { const char* name; const char* file; std::string expected; } before[] = {
    {"index.dat from the program folder while the user has none", "index.dat", programShapes + "/index.dat"},
    {"found without case", "VALVES.TRS", programShapes + "/Valves.trs"},
    {"missing everywhere", "tanks.trs", ""},
    {"empty name", "", ""},
  };
  for (const auto& c : before) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindShapesFile(c.file), CString(c.expected));
  }

  testenv::WriteFile(userShapes + "/index.dat", "user");
  testenv::WriteFile(userShapes + "/valves.TRS", "user valves");
  testenv::WriteFile(userShapes + "/Tanks.trs", "user tanks");
  EXPECT_EQ(FindShapesFile("index.dat"), CString(userShapes + "/index.dat"));
  // The program's folder has this exact spelling, yet the user's file wins: the order of the
  // folders counts before the case of the letters.
  EXPECT_EQ(FindShapesFile("Valves.trs"), CString(userShapes + "/valves.TRS"));

  // One entry a page name; the user's copy wins over the program's.
  std::vector<CFolderEntry> pages = ListShapesFolders("*.trs");
  // Four files match the pattern, but the two spellings of Valves count as one page. The result is
  // ordered by name across both folders.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].m_strPath, CString(programShapes + "/Pumps.trs"));
  EXPECT_EQ(pages[1].m_strPath, CString(userShapes + "/Tanks.trs"));
  EXPECT_EQ(pages[2].m_strPath, CString(userShapes + "/valves.TRS"));
}

TEST_F(FoldersTest, ImageAndExportFolders)
{
  EXPECT_EQ(GetDefaultImageFolder(), CString(root + "/data/quintora/Images"));
  fs::create_directories(program + "/Images");
  // The program's Images folder is preferred as soon as it exists.
  EXPECT_EQ(GetDefaultImageFolder(), CString(program + "/Images"));
  EXPECT_EQ(GetDefaultExportFolder(), GetHomeFolder() + "/temp");
  EXPECT_FALSE(fs::exists((GetHomeFolder() + "/temp").GetString()));
}

} // namespace
