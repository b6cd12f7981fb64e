// Guards Plotterra's application object without a display: the command-line table (switches
// only with "-", the first plain argument is the file, unquoted, and never reaches the
// framework), the path helpers, and the IDE settings: first start, round trip, values that
// are missing or of another type keeping their defaults, the snap switch read twice, and the
// marker rules.

#include "common/RegistryKeyHolder.h"
#include "plotterra/PlotterraApp.h"
#include "tests/support/TestEnv.h"
#include "vediagram/VEGlobal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs short-lived application objects against a registry store that belongs to the tests and
// checks what they parse, return, load and save. Settings have two homes: members of the
// application, which start afresh with each object, and the global gfxData, which outlives them
// and so has to be put back. The settings tests arrange stored values, build an application, let
// it load or save, then read the store through their own registry calls, so that a wrong save
// cannot be hidden by an equally wrong load. Values must be in the store before LoadIDESettings is
// called, since the marker found there decides whether it reads, writes or does neither.
constexpr const char* kIDEKey = "Software\\Quintora Software\\Plotterra\\IDE";

// ---- command line -------------------------------------------------------------------------------

struct CmdCase
{
  const char* name;
  // Without the program name, which the test puts in front.
  std::vector<const char*> args;
  BOOL bSplash;
  int nShellCommand;
  // Kept apart from the text, so that a row can tell "no file given" from "file given" without
  // judging by an empty name.
  bool bFileNamed;
  const char* file;
};

// Each row states the whole outcome, so a switch that should have no effect is proved by the
// unchanged defaults: FileNew with the splash on. Only "-n" turns the splash off, and "-p" changes
// the shell command while the file beside it is still taken.
const CmdCase kCmdCases[] = {
  {"nothing", {}, TRUE, CCommandLineInfo::FileNew, false, ""},
  {"no splash", {"-n"}, FALSE, CCommandLineInfo::FileNew, false, ""},
  {"R", {"-R"}, TRUE, CCommandLineInfo::FileNew, false, ""},
  {"r Rr rR s", {"-r", "-Rr", "-rR", "-s"}, TRUE, CCommandLineInfo::FileNew, false, ""},
  {"plus", {"+"}, TRUE, CCommandLineInfo::FileNew, false, ""},
  {"plain file", {"plant.jmg"}, TRUE, CCommandLineInfo::FileNew, true, "plant.jmg"},
  {"slash begins a path", {"/data/plant.jmg"}, TRUE, CCommandLineInfo::FileNew, true, "/data/plant.jmg"},
  {"quoted page", {"\"/data/PUMPS.TRS\""}, TRUE, CCommandLineInfo::FileNew, true, "/data/PUMPS.TRS"},
  {"first plain argument wins", {"a.jmg", "b.jmg"}, TRUE, CCommandLineInfo::FileNew, true, "a.jmg"},
  {"switches around the file", {"-s", "a.jmg", "-R"}, TRUE, CCommandLineInfo::FileNew, true, "a.jmg"},
  {"print", {"-p", "a.jmg"}, TRUE, CCommandLineInfo::FilePrint, true, "a.jmg"},
  {"dde", {"-dde"}, TRUE, CCommandLineInfo::FileDDE, false, ""},
  {"unknown switch goes to the framework", {"-x"}, TRUE, CCommandLineInfo::FileNew, false, ""},
};

TEST(PlotterraCommandLine, SwitchTable)
{
  for (const CmdCase& c : kCmdCases) {
    SCOPED_TRACE(c.name);
    // A new application for each row, so that no row inherits a file or switch from the one
    // before.
    CPlotterraApp app;
    CStringArray args;
    // Stands in the program's own place at the head of the list. The row "nothing" has this
    // element alone and still expects no file, so it must not count as the first plain argument.
    args.Add("plotterra");
    for (const char* a : c.args)
      args.Add(a);
    app.SetCommandLine(args);
    CAppCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_bShowSplash, c.bSplash);
    EXPECT_EQ(info.m_nShellCommand, c.nShellCommand);
    // The member is a BOOL, where any nonzero value means true; comparing with 0 first makes it a
    // real bool.
    EXPECT_EQ(info.m_bFileNamed != 0, c.bFileNamed);
    EXPECT_EQ(info.m_strFile, CString(c.file));
    // The file never reaches the framework, whose open and print paths stay unused.
    EXPECT_TRUE(info.m_strFileName.IsEmpty());
  }
}

// ---- path helpers -------------------------------------------------------------------------------

TEST(PlotterraApp, ConstructorSettings)
{
  CPlotterraApp app;
  // Earlier tests have built and destroyed applications of their own, so the instance has to
  // follow the newest object.
  EXPECT_EQ(&app, CPlotterraApp::GetInstance());
  ASSERT_NE(app.m_pCmdInfo, nullptr);
  for (int v : {app.m_nSetVal0, app.m_nSetVal2, app.m_nSetVal3, app.m_nSetVal4, app.m_nSetVal5, app.m_nSetVal6,
                app.m_nSetVal8, app.m_nSetVal9, app.m_nSetVal23, app.m_nSetVal24, app.m_nSetVal26, app.m_nSetVal27,
                app.m_nSetVal28, app.m_nRubberBand})
    EXPECT_EQ(v, 1);
  EXPECT_EQ(app.m_nSetVal1, 0);
  EXPECT_EQ(app.m_nSetVal7, 0);
  EXPECT_EQ(app.m_nSetVal30, 0);
  EXPECT_EQ(app.m_dImportScale, 1.0);
  EXPECT_EQ(app.m_nImportText, 1);
  EXPECT_EQ(app.m_nImportValue1, 34);
  EXPECT_EQ(app.m_nImportValue2, 68);
  // Must stop the test when it fails, as the next lines index element 0.
  ASSERT_EQ(app.GetThemes().size(), 1u);
  EXPECT_EQ(app.GetThemes()[0].nTheme, 32);
  EXPECT_EQ(app.GetThemes()[0].nResourceID, 32836u);
}

TEST(PlotterraApp, FileNameAndExtension)
{
  struct Case
  {
    const char* path;
    const char* name;
    const char* ext;
  };
  // The name begins after the last separator of either kind: "a/b\c" gives "c". The extension
  // begins after the last dot of that name, not of the path: "archive.tar.gz" gives "gz", while
  // "dir.d/noext" gives none because its dot belongs to the directory.
  const Case cases[] = {
    {"C:\\Images\\pump.BMP", "pump.BMP", "BMP"},
    {"/data/pages/Valves.trs", "Valves.trs", "trs"},
    {"C:\\mixed/dir\\tank.jpg", "tank.jpg", "jpg"},
    {"a/b\\c", "c", ""},
    {"noseparator.png", "noseparator.png", "png"},
    {"archive.tar.gz", "archive.tar.gz", "gz"},
    {"trailingdot.", "trailingdot.", ""},
    {"dir.d/noext", "noext", ""},
    {"ends/with/", "", ""},
    {"", "", ""},
  };
  CPlotterraApp app;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(app.GetFileName(c.path), CString(c.name));
    EXPECT_EQ(app.GetFileExt(c.path), CString(c.ext));
  }
}

TEST(PlotterraApp, DirectoriesAndFilesAsWindowsFindsThem)
{
  const std::string dir = testenv::MakeDir("paths");
  testenv::WriteFile(dir + "/Valves.trs", "x");
  CPlotterraApp app;
  EXPECT_TRUE(app.IsDirectory(dir.c_str()));
  EXPECT_FALSE(app.IsDirectory((dir + "/Valves.trs").c_str()));
  EXPECT_FALSE(app.IsDirectory((dir + "/missing").c_str()));
  EXPECT_TRUE(app.FileExists((dir + "/Valves.trs").c_str()));
  EXPECT_TRUE(app.FileExists((dir + "/VALVES.TRS").c_str()));  // letter case ignored
  EXPECT_FALSE(app.FileExists((dir + "/Pumps.trs").c_str()));
  EXPECT_FALSE(app.FileExists(""));

  // This test has no fixture to restore gfxData, so it does so itself. The check in between is an
  // EXPECT, which lets the test run on to the restoring line even when it fails.
  const CString saved = gfxData.m_strImageFolder;
  gfxData.m_strImageFolder = "/srv/images/";
  EXPECT_EQ(app.GetImageFolder(), CString("/srv/images/"));
  gfxData.m_strImageFolder = saved;
}

// ---- IDE settings -------------------------------------------------------------------------------

/// The gfxData fields the IDE settings store, put back after each test.
struct LibraryFields
{
  // The order matters: Take fills the struct by position, and as the BOOL and int members convert
  // freely, two swapped fields would still compile. The numbers match the stored names, so n17
  // goes with nSetVal17; snap is stored twice, as nSetVal12 and nSetVal25.
  BOOL b10, b11, snap, b13, b14, b15;
  int n17, n18, n19, n20, n21, n22;
  static LibraryFields Take()
  {
    return {gfxData.m_bOption10,     gfxData.m_bOption11,     gfxData.m_bSnapSwitch,  gfxData.m_bOption13,
            gfxData.m_bOption14,     gfxData.m_bOption15,     gfxData.m_nDefPortHeight, gfxData.m_nDefPortWidth,
            gfxData.m_nDefPortType,  gfxData.m_nDefPortSide,  gfxData.m_nApplyDefPort, gfxData.m_nOption22};
  }
  void Put() const
  {
    gfxData.m_bOption10 = b10;
    gfxData.m_bOption11 = b11;
    gfxData.m_bSnapSwitch = snap;
    gfxData.m_bOption13 = b13;
    gfxData.m_bOption14 = b14;
    gfxData.m_bOption15 = b15;
    gfxData.m_nDefPortHeight = n17;
    gfxData.m_nDefPortWidth = n18;
    gfxData.m_nDefPortType = n19;
    gfxData.m_nDefPortSide = n20;
    gfxData.m_nApplyDefPort = n21;
    gfxData.m_nOption22 = n22;
  }
};

// Gives each test an empty store and a copy of the gfxData fields. The store is cleared on the way
// in only, while the fields are put back in TearDown, which also runs after a failed ASSERT in the
// test body.
class IDESettingsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    testenv::ResetRegistryStore();
    saved = LibraryFields::Take();
  }
  void TearDown() override { saved.Put(); }

  // A failed ASSERT here leaves only this helper; the test that called it goes on and is reported
  // as failed.
  static void Put(const char* name, DWORD v)
  {
    CRegistryKeyHolder key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, kIDEKey, KEY_WRITE));
    ASSERT_TRUE(key.SetDWordValue(name, v));
  }
  // False when the key cannot be opened or the query fails. In the first case v keeps the caller's
  // value, because the query is then not made.
  static bool Get(const char* name, DWORD& v)
  {
    CRegistryKeyHolder key;
    return key.Open(HKEY_CURRENT_USER, kIDEKey, KEY_READ) && key.QueryDWordValue(name, &v);
  }
  // Counts whatever is under the key, including names no test expects; a key that cannot be opened
  // counts as 0.
  static UINT ValueCount()
  {
    CRegistryKeyHolder key;
    UINT n = 0;
    if (key.Open(HKEY_CURRENT_USER, kIDEKey, KEY_READ))
      key.QueryKeyInfo(nullptr, &n);
    return n;
  }
  /// Every value a save writes, with the setting it comes from.
  static std::vector<std::pair<std::string, int>> Expected(const CPlotterraApp& a)
  {
    // The marker comes first, as a fixed 1, because it belongs to no setting. With the 29 settings
    // after it the list has 30 entries.
    return {{"nTest0", 1},
            {"nSetVal0", a.m_nSetVal0},
            {"nSetVal1", a.m_nSetVal1},
            {"nSetVal2", a.m_nSetVal2},
            {"nSetVal3", a.m_nSetVal3},
            {"nSetVal4", a.m_nSetVal4},
            {"nSetVal5", a.m_nSetVal5},
            {"nSetVal6", a.m_nSetVal6},
            {"nSetVal7", a.m_nSetVal7},
            {"nSetVal8", a.m_nSetVal8},
            {"nSetVal9", a.m_nSetVal9},
            {"nSetVal10", gfxData.m_bOption10},
            {"nSetVal11", gfxData.m_bOption11},
            {"nSetVal12", gfxData.m_bSnapSwitch},
            {"nSetVal13", gfxData.m_bOption13},
            {"nSetVal14", gfxData.m_bOption14},
            {"nSetVal15", gfxData.m_bOption15},
            {"nSetVal17", gfxData.m_nDefPortHeight},
            {"nSetVal18", gfxData.m_nDefPortWidth},
            {"nSetVal19", gfxData.m_nDefPortType},
            {"nSetVal20", gfxData.m_nDefPortSide},
            {"nSetVal21", gfxData.m_nApplyDefPort},
            {"nSetVal22", gfxData.m_nOption22},
            {"nSetVal23", a.m_nSetVal23},
            {"nSetVal24", a.m_nSetVal24},
            {"nSetVal25", gfxData.m_bSnapSwitch},
            {"nSetVal26", a.m_nSetVal26},
            {"nSetVal27", a.m_nSetVal27},
            {"nSetVal28", a.m_nSetVal28},
            {"nSetVal30", a.m_nSetVal30}};
  }
  static void ExpectStored(const CPlotterraApp& a)
  {
    for (const auto& [name, value] : Expected(a)) {
      SCOPED_TRACE(name);
      // A value that no setting here uses, so a query that reports success without filling v is
      // noticed.
      DWORD v = 12345;
      ASSERT_TRUE(Get(name.c_str(), v));
      // The store holds unsigned values, so the setting is converted the same way before
      // comparing; -1 would be compared as 0xFFFFFFFF.
      EXPECT_EQ(v, static_cast<DWORD>(value));
    }
    DWORD v = 0;
    EXPECT_FALSE(Get("nSetVal16", v));
    EXPECT_FALSE(Get("nSetVal29", v));
    // The loop above finds missing or wrong values but not surplus ones; the total does.
    EXPECT_EQ(ValueCount(), 30u);
  }

  LibraryFields saved{};
};

TEST_F(IDESettingsTest, FirstStartWritesTheDefaults)
{
  CPlotterraApp app;
  app.LoadIDESettings();
  // Compares the store with the application only, so both could be wrong together. The checks that
  // follow pin one default of 0 and one of 1 as plain numbers.
  ExpectStored(app);
  DWORD v = 0;
  ASSERT_TRUE(Get("nSetVal1", v));
  EXPECT_EQ(v, 0u);
  ASSERT_TRUE(Get("nSetVal0", v));
  EXPECT_EQ(v, 1u);
}

TEST_F(IDESettingsTest, RoundTripOfEverySetting)
{
  {
    CPlotterraApp app;
    // Each of these starts as 1 and the next group as 0. Both are turned to the opposite, so a
    // setting that is not loaded later shows up as its default.
    for (int* p : {&app.m_nSetVal0, &app.m_nSetVal2, &app.m_nSetVal5, &app.m_nSetVal8, &app.m_nSetVal23,
                   &app.m_nSetVal27})
      *p = 0;
    for (int* p : {&app.m_nSetVal1, &app.m_nSetVal7, &app.m_nSetVal30})
      *p = 1;
    app.m_nRubberBand = 0;  // not stored
    gfxData.m_bOption10 = TRUE;
    gfxData.m_bOption11 = FALSE;
    gfxData.m_bSnapSwitch = FALSE;
    gfxData.m_bOption13 = TRUE;
    gfxData.m_nDefPortHeight = 35;
    gfxData.m_nDefPortWidth = 12;
    gfxData.m_nDefPortType = 3;
    gfxData.m_nDefPortSide = 4;
    gfxData.m_nApplyDefPort = 1;
    gfxData.m_nOption22 = 7;
    app.SaveIDESettings();
    ExpectStored(app);
  }
  // Has to be taken before the next line puts the old values back, or there would be nothing to
  // compare the loaded ones with.
  const LibraryFields written = LibraryFields::Take();
  // gfxData still holds what was just saved. Without this, a load that did nothing would pass.
  saved.Put();
  // Differs from the stored 35 whatever the restored height was.
  gfxData.m_nDefPortHeight = -1;
  CPlotterraApp app;
  app.LoadIDESettings();
  EXPECT_EQ(app.m_nSetVal0, 0);
  EXPECT_EQ(app.m_nSetVal1, 1);
  EXPECT_EQ(app.m_nSetVal2, 0);
  EXPECT_EQ(app.m_nSetVal3, 1);
  EXPECT_EQ(app.m_nSetVal5, 0);
  EXPECT_EQ(app.m_nSetVal7, 1);
  EXPECT_EQ(app.m_nSetVal8, 0);
  EXPECT_EQ(app.m_nSetVal23, 0);
  EXPECT_EQ(app.m_nSetVal27, 0);
  EXPECT_EQ(app.m_nSetVal30, 1);
  // Set to 0 before the save, yet 1 here: the new application has only its constructor's value.
  EXPECT_EQ(app.m_nRubberBand, 1);
  const LibraryFields loaded = LibraryFields::Take();
  EXPECT_EQ(loaded.b10, written.b10);
  EXPECT_EQ(loaded.b11, written.b11);
  EXPECT_EQ(loaded.snap, written.snap);
  EXPECT_EQ(loaded.b13, written.b13);
  EXPECT_EQ(loaded.n17, 35);
  EXPECT_EQ(loaded.n18, 12);
  EXPECT_EQ(loaded.n19, 3);
  EXPECT_EQ(loaded.n20, 4);
  EXPECT_EQ(loaded.n21, 1);
  EXPECT_EQ(loaded.n22, 7);
}

TEST_F(IDESettingsTest, ValuesAsRead)
{
  // Writes a full set with marker 1, so that the later load reads the values instead of writing
  // defaults over them.
  CPlotterraApp().SaveIDESettings();
  Put("nSetVal2", 35);   // a switch: only 1 is on
  Put("nSetVal17", 35);  // a number: as read
  Put("nSetVal12", 1);
  Put("nSetVal25", 0);  // read last, so it decides
  // The opposite of the expected result, so the FALSE below can only come from the load.
  gfxData.m_bSnapSwitch = TRUE;
  CPlotterraApp app;
  app.LoadIDESettings();
  EXPECT_EQ(app.m_nSetVal2, FALSE);
  EXPECT_EQ(gfxData.m_nDefPortHeight, 35);
  EXPECT_EQ(gfxData.m_bSnapSwitch, FALSE);
}

TEST_F(IDESettingsTest, MissingOrMistypedValueKeepsItsDefault)
{
  CPlotterraApp().SaveIDESettings();
  // Placed just before the missing nSetVal3, whose default is 1: a loader that reused its last
  // read value would give 0 there.
  Put("nSetVal2", 0);
  {
    CRegistryKeyHolder key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, kIDEKey, KEY_WRITE));
    ASSERT_TRUE(key.DeleteValue("nSetVal3"));  // deleted by hand after a 0
    // The default is 0, so a loader that converted the text would be caught by giving 1.
    ASSERT_TRUE(key.SetStringValue("nSetVal7", "1"));  // not a number value
    ASSERT_TRUE(key.DeleteValue("nSetVal18"));
  }
  Put("nSetVal17", 35);
  // For a setting kept in gfxData, the default is whatever the field holds when the load begins,
  // here 9.
  gfxData.m_nDefPortWidth = 9;
  CPlotterraApp app;
  app.LoadIDESettings();
  EXPECT_EQ(app.m_nSetVal2, 0);
  EXPECT_EQ(app.m_nSetVal3, 1);  // its default, not the 0 read before it
  EXPECT_EQ(app.m_nSetVal7, 0);
  EXPECT_EQ(gfxData.m_nDefPortWidth, 9);  // not the 35 read before it
}

TEST_F(IDESettingsTest, MarkerRules)
{
  struct Case
  {
    const char* name;
    // When false, dwMarker is ignored and the store has no marker at all.
    bool bWriteMarker;
    DWORD dwMarker;
    bool bLoads;
    bool bWritesAtStart;
  };
  const Case cases[] = {
    {"marker 1 loads", true, 1, true, false},
    {"marker 0 writes the defaults", true, 0, false, true},
    {"no marker writes the defaults", false, 0, false, true},
    {"marker 2 neither loads nor writes", true, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, so each case has to clear what the previous one saved.
    testenv::ResetRegistryStore();
    {
      CRegistryKeyHolder key;
      ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, kIDEKey, KEY_WRITE));
      if (c.bWriteMarker) {
        ASSERT_TRUE(key.SetDWordValue("nTest0", c.dwMarker));
      }
      // The opposite of the default 1, which makes this one value show both outcomes: the
      // application has 0 only if it loaded, and the store has 1 only if the defaults were written
      // over it.
      ASSERT_TRUE(key.SetDWordValue("nSetVal0", 0));
    }
    CPlotterraApp app;
    app.LoadIDESettings();
    EXPECT_EQ(app.m_nSetVal0, c.bLoads ? 0 : 1);
    DWORD v = 99;
    ASSERT_TRUE(Get("nSetVal0", v));
    EXPECT_EQ(v, c.bWritesAtStart ? 1u : 0u);
    // Untouched, the store still has just what the case put there: marker 2 leaves the marker and
    // nSetVal0, so 2 values. Writing the defaults brings it to 30.
    EXPECT_EQ(ValueCount(), c.bWritesAtStart ? 30u : (c.bWriteMarker ? 2u : 1u));
    // The exit writes everything with the marker 1 in every case.
    app.SaveIDESettings();
    ASSERT_TRUE(Get("nTest0", v));
    EXPECT_EQ(v, 1u);
    ExpectStored(app);
  }
}

}  // namespace
