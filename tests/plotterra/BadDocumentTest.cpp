// Guards what a user meets opening a bad document in Plotterra, on the user's road: the
// ribbon's file button clicked with the pointer, Open chosen in its menu and the file chosen
// in the dialog. A drawing the program saved and that was then cut short, and a folder named
// like a drawing, each give one message: the framework's sentence, then the file, then the
// cause (for the archive its byte offset and class). Nothing stays open of the failed load.

#include "plotterra/MyExtDataModel.h"

#include "platform/LoadError.h"
#include "tests/plotterra/MainFrameFixture.h"
#include "tests/support/TestEnv.h"
#include "wexgui/DocManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

GUITEST_ENVIRONMENT();

namespace {

CPlotterraApp theApp;

/// The text as a pattern that matches only itself.
std::string Literal(const std::string& text)
{
  return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

class BadDocument : public plottest::MainFrameSuite
{
protected:
  static void SetUpTestSuite() { ShowFrame(theApp); }
  void SetUp() override
  {
    MainFrameSuite::SetUp();
    CDocManager::SetFileDialogHandlerForTesting([this](CString& name, BOOL, const CString&, const CString&) {
      name = m_strChosen.c_str();
      return TRUE;
    });
  }
  void TearDown() override
  {
    CDocManager::SetFileDialogHandlerForTesting(nullptr);
    MainFrameSuite::TearDown();
  }

  std::string m_strChosen;
};

TEST_F(BadDocument, FileOpenNamesTheFileAndTheCause)
{
  // A drawing made and saved through the program's own commands.
  ChooseFromApplicationMenu(ID_FILE_NEW);
  ASSERT_TRUE(guitest::PumpUntil([] { return theApp.GetOpenDocumentCount() == 1; }));
  auto* pDoc = dynamic_cast<CPlotterraDoc*>(theApp.m_pDocTemplate->GetDocuments().front());
  ASSERT_NE(pDoc, nullptr);
  pDoc->m_pDataModel->CreateShapeByTypeNew(VE_TYPE_RECT, CRect(40, 40, 200, 120));
  pDoc->m_pDataModel->CreateShapeByTypeNew(VE_TYPE_ELLIPSE, CRect(260, 60, 380, 180));
  const std::string path = testenv::MakeDir("drawings") + "/泵站 1.jmg";
  m_strChosen = path;
  ChooseFromApplicationMenu(ID_FILE_SAVE_AS);
  ASSERT_TRUE(guitest::PumpUntil([&] { return std::filesystem::exists(path); })) << "not saved";
  const std::string saved = testenv::ReadFile(path);
  ASSERT_GT(saved.size(), 40u);
  ChooseFromApplicationMenu(ID_FILE_CLOSE);
  ASSERT_TRUE(guitest::PumpUntil([] { return theApp.GetOpenDocumentCount() == 0; }));
  ASSERT_TRUE(m_boxes.texts.empty()) << m_boxes.texts.front().GetString();

  testenv::WriteFile(path, saved.substr(0, saved.size() - 3));
  const std::string folder = testenv::MakeDir("drawings/x.jmg");
  struct Case
  {
    const char* name;
    std::string path;
    std::string message;  ///< a pattern: the offset and class depend on the drawing's layout
  } cases[] = {
    {"a drawing cut short", path,
     "Unexpected file format\\.\n" + Literal(path) +
       "\nThe archive ends too early \\(at byte [0-9]+, reading C[A-Za-z0-9]+\\)\\."},
    {"a folder named like a drawing", folder, "Failed to open document " + Literal(folder) + "\\.\nIt is a folder, not a file\\."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_boxes.texts.clear();
    m_strChosen = c.path;
    ChooseFromApplicationMenu(ID_FILE_OPEN);
    ASSERT_TRUE(guitest::PumpUntil([&] { return !m_boxes.texts.empty(); })) << "no message";
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_TRUE(std::regex_match(m_boxes.texts[0].Str(), std::regex(c.message))) << m_boxes.texts[0].GetString();
    EXPECT_EQ(theApp.GetOpenDocumentCount(), 0);
    EXPECT_EQ(s_frame->GetMDIChildCount(), 0);
    // The open path's caller can tell why, as the message did.
    EXPECT_EQ(GetLastLoadError().m_strFileName.Str(), c.path);
  }
}

} // namespace
