// Guards the stored forms against any change in how they are read, written and held: documents,
// toolbox pages, shape files and composite resources, as the tests' writers make them, are the
// bytes kept under tests/data/formats, and every stored file of the test data (those, the
// document fuzz seeds, the starter pages the build writes) opens and saves back to the same
// bytes through files, as the program does. A large document, too long to keep, crosses many of
// the archive's blocks and is pinned by its length and hash.
//
// After a deliberate change of a stored form, run once with QUINTORA_WRITE_FORMATS=1: the kept
// files are written anew and the large document's new pin is printed.

#include "plotterra/MyExtDataModel.h"

#include "shapes/ExtEllipseShape.h"
#include "shapes/ExtMeterShape.h"

#include "tests/support/TestEnv.h"
#include "tests/vediagram/ModelTestUtil.h"

#include "vediagram/VECompositeShape.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEToolBox.h"

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/LoadError.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace modeltest;

namespace {

const std::string kDir = QUINTORA_FORMATS_DIR;

bool Rewriting()
{
  return std::getenv("QUINTORA_WRITE_FORMATS") != nullptr;
}

class StoredFormats : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    int gui = 1;
    ASSERT_TRUE(VEInit(nullptr, gui));
  }
  static void TearDownTestSuite() { VETerm(); }
};

/// Saves the model as the document does: a replacement file, the archive's own buffer.
void SaveDocFile(CVEDataModel& model, const std::string& path, int nRuler = 1)
{
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
  CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
  model.SerializeS2(ar, nRuler);
  ar.Close();
  file.Close();
}

void OpenDocFile(CVEDataModel& model, const std::string& path, int& nRuler)
{
  CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
  model.SerializeS2(ar, nRuler);
  EXPECT_EQ(ar.GetRemaining(), 0u);
  ar.Close();
}

/// Opens the document file and saves it again; the bytes must not move.
void ExpectDocRoundTrip(const std::string& path)
{
  const std::string bytes = testenv::ReadFile(path);
  ASSERT_FALSE(bytes.empty());
  CMyExtDataModel model;
  int ruler = 0;
  ASSERT_NO_THROW(OpenDocFile(model, path, ruler));
  const std::string again = testenv::MakeDir("again") + "/doc.jmg";
  SaveDocFile(model, again, ruler);
  EXPECT_TRUE(testenv::ReadFile(again) == bytes) << "a document does not save back to its bytes";
  EXPECT_TRUE(SaveDoc(model, ruler) == bytes) << "saving to memory differs from saving to a file";
}

/// The kept file must hold what the writer makes now (or is written anew when rewriting).
void ExpectKept(const std::string& name, const std::string& made, const std::string& dir = kDir)
{
  const std::string path = dir + "/" + name;
  if (Rewriting()) {
    ASSERT_TRUE(ReplaceFileContents(path.c_str(), made));
  }
  const std::string kept = testenv::ReadFile(path);
  ASSERT_FALSE(kept.empty()) << path << " is missing; write it with QUINTORA_WRITE_FORMATS=1";
  EXPECT_TRUE(kept == made) << name << ": the writer's bytes moved (" << made.size() << " bytes, kept "
                            << kept.size() << ")";
}

/// A document of shapes from this program's own classes as well as the library's.
void FillOwnShapes(CVEDataModel& model)
{
  FillEveryClass(model);
  auto* lamp = new CExtEllipseShape;
  CRect r1(10, 700, 130, 770);
  lamp->Create(r1, "Lamp7");
  lamp->DoAnimate();
  lamp->PutPropBoolValue(P_ID_GAUGE_AUTO_START, TRUE);
  Put(model, lamp);
  auto* meter = new CExtMeterShape;
  CRect r2(200, 700, 400, 860);
  meter->Create(r2, "Meter3");
  meter->SetBkColor(RGB(10, 20, 30));
  Put(model, meter);
}

/// The mix of a large plant display, as the model bench makes it.
void FillPlant(CVEDataModel& m, int count)
{
  for (int i = 0; i < count; ++i) {
    CVEDrawShape* p = (i % 2) ? static_cast<CVEDrawShape*>(new CVEEllipseShape2) : new CVERectShape;
    const int x = (i * 37) % 2900, y = (i * 53) % 2900;
    CRect r(x, y, x + 20 + i % 80, y + 10 + i % 60);
    p->Create(r, m.CreateBaseName(static_cast<UINT>(p->GetShapeType())) + std::to_string(i).c_str());
    p->PutPropValue(P_ID_LINE_WIDTH, 1 + i % 4);
    p->PutPropValue(P_ID_LINE_COLOR, VE_VALUE::Color(RGB(i % 256, 0, 0)));
    p->PutPropValue(P_ID_FONT_FACENAME, "Arial");
    p->PutPropValue(P_ID_TOOPTIP, i % 3 ? "tank level" : "流量 flow");
    p->AddCustProp(P_ID_GAUGE_AUTO_START, VE_VALUE::Bool(i % 2));
    if (i % 10 == 0)
      p->RotateFromCenter(150.0);
    m.DoInitCreateShape(p);
    m.InsertShape(p);
    p->Release();
  }
}

/// Opens the page file and saves it again; the bytes must not move.
void ExpectPageRoundTrip(const std::string& path)
{
  const std::string bytes = testenv::ReadFile(path);
  ASSERT_FALSE(bytes.empty());
  CVEToolBoxPage page;
  ASSERT_TRUE(page.OpenDocument(path.c_str())) << GetLastLoadError().GetText().GetString();
  const std::string again = testenv::MakeDir("again") + "/page.trs";
  ASSERT_TRUE(page.SaveDocument(again.c_str()));
  EXPECT_TRUE(testenv::ReadFile(again) == bytes) << "a page does not save back to its bytes";
}

/// 64-bit FNV-1a.
unsigned long long Hash(const std::string& s)
{
  unsigned long long h = 14695981039346656037ull;
  for (unsigned char c : s)
    h = (h ^ c) * 1099511628211ull;
  return h;
}

TEST_F(StoredFormats, DocumentsAreTheKeptBytesAndSaveBackUnchanged)
{
  struct Case
  {
    const char* file;
    std::function<void(CVEDataModel&)> fill;
    std::string dir;
  };
  // Two are the document fuzz target's seeds, kept there.
  const Case cases[] = {
    {"every-class.jmg", FillEveryClass, QUINTORA_SEED_DIR},
    {"shared.jmg", FillSampleWithShared, QUINTORA_SEED_DIR},
    {"own-shapes.jmg", FillOwnShapes, kDir},
    {"plant-20.jmg", [](CVEDataModel& m) { FillPlant(m, 20); }, kDir},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CMyExtDataModel made;
    c.fill(made);
    const std::string path = testenv::MakeDir("made") + "/" + c.file;
    SaveDocFile(made, path);
    ExpectKept(c.file, testenv::ReadFile(path), c.dir);
    ExpectDocRoundTrip(c.dir + "/" + c.file);
  }
  // The seeds are stored documents too.
  for (const auto& entry : std::filesystem::directory_iterator(QUINTORA_SEED_DIR)) {
    SCOPED_TRACE(entry.path().string());
    ExpectDocRoundTrip(entry.path().string());
  }
}

TEST_F(StoredFormats, ALargeDocumentKeepsItsPinnedBytes)
{
  constexpr size_t kLength = 3801026;
  constexpr unsigned long long kHash = 0x388ffe786632da46ull;
  CMyExtDataModel made;
  FillPlant(made, 3000);
  const std::string path = testenv::MakeDir("large") + "/plant.jmg";
  SaveDocFile(made, path);
  const std::string bytes = testenv::ReadFile(path);
  if (Rewriting())
    std::printf("plant.jmg: kLength = %zu, kHash = 0x%llxull\n", bytes.size(), Hash(bytes));
  EXPECT_EQ(bytes.size(), kLength);
  EXPECT_EQ(Hash(bytes), kHash);
  ExpectDocRoundTrip(path);
}

TEST_F(StoredFormats, PagesAreTheKeptBytesAndSaveBackUnchanged)
{
  CVEToolBoxPage page;
  FillPage(page);
  const std::string path = testenv::MakeDir("pages") + "/Valves.trs";
  ASSERT_TRUE(page.SaveDocument(path.c_str()));
  ExpectKept("valves.trs", testenv::ReadFile(path));
  ExpectPageRoundTrip(kDir + "/valves.trs");
  // The pages the build ships, made by the program's own writer.
  int starter = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QUINTORA_STARTER_SHAPES)) {
    if (entry.path().extension() != ".trs")
      continue;
    SCOPED_TRACE(entry.path().string());
    ExpectPageRoundTrip(entry.path().string());
    ++starter;
  }
  EXPECT_GT(starter, 0);
}

// Each top-level shape of a document of every class, this program's own ones included, in a
// shape file of its own, and the composites as resources.
TEST_F(StoredFormats, ShapeFilesAndResourcesAreTheKeptBytesAndSaveBackUnchanged)
{
  CMyExtDataModel model;
  FillOwnShapes(model);
  const std::string dir = testenv::MakeDir("shapes");
  int files = 0, resources = 0;
  for (int i = 0; i < model.GetCompsCount(); ++i) {
    CVEDrawShape* shape = model.GetShapeAt(i);
    if (shape->IsKindOf(RUNTIME_CLASS(CVELinkShape)))
      continue;  // a link is stored with the shapes whose ports it joins
    const std::string name = "shape-" + std::to_string(i) + "-" + shape->GetRuntimeClass()->m_lpszClassName;
    SCOPED_TRACE(name);
    const std::string path = dir + "/" + name + ".shp";
    ASSERT_TRUE(shape->SaveDocument(path.c_str()));
    ExpectKept(name + ".shp", testenv::ReadFile(path));
    const std::string kept = testenv::ReadFile(kDir + "/" + name + ".shp");
    auto* back = static_cast<CVEDrawShape*>(shape->GetRuntimeClass()->CreateObject());
    ASSERT_TRUE(back->OpenDocument((kDir + "/" + name + ".shp").c_str()))
      << GetLastLoadError().GetText().GetString();
    const std::string again = dir + "/again.shp";
    ASSERT_TRUE(back->SaveDocument(again.c_str()));
    EXPECT_TRUE(testenv::ReadFile(again) == kept) << "a shape file does not save back to its bytes";
    back->Release();
    ++files;
    if (auto* comp = DYNAMIC_DOWNCAST(CVECompositeShape, shape)) {
      const std::string res = name + ".comp";
      ExpectKept(res, comp->GetCompositeResourceBytes());
      const std::string bytes = testenv::ReadFile(kDir + "/" + res);
      auto* c = new CVECompositeShape;
      ASSERT_TRUE(c->LoadFromMemory(bytes.data(), bytes.size()));
      const std::string path2 = dir + "/again.comp";
      ASSERT_TRUE(c->SaveCompositeResource(path2.c_str()));
      EXPECT_TRUE(testenv::ReadFile(path2) == bytes) << "a resource does not save back to its bytes";
      c->Release();
      ++resources;
    }
  }
  EXPECT_GE(files, 10);
  EXPECT_GE(resources, 1);
}

} // namespace
