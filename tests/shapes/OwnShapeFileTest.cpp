// Guards how own shapes are stored: the single-shape files (round trip, the empty file that opens
// and changes nothing, a missing folder, a failed save that keeps the old file whole and leaves no
// temporary behind, another class's file, a cut file, loading that leaves the timer alone), the
// schemas in archive class tags (the versionable meter read whatever schema is stored, a wrong
// schema refused for the plain lamp), and both classes inside a document.

#include "shapes/ExtEllipseShape.h"
#include "shapes/ExtMeterShape.h"

#include "vediagram/VEDataModel.h"

#include "tests/shapes/ShapeTestUtil.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TestEnv.h"
#include "tests/vediagram/CanvasDouble.h"

#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using shapetest::Bytes;
using shapetest::Make;
using shapetest::Ref;

// Compares shapes by the bytes their Serialize writes, so a difference in any stored field shows
// without a check for each one. Several file tests take both classes from kClasses, save into
// folders under the test home and open the result in the same shape or another. The schema tests
// stay in memory: ObjectArchive writes a real tagged object, StoredSchema reads its tag, and
// WithSchema puts a hand-built tag in front of the real fields. Ref holds the creator's reference,
// so a shape is released even when a fatal assertion leaves a test early.
struct HandBytes : testenv::ArchiveBytesT<HandBytes>
{
};

/// A shape of each class, changed from its defaults so that a round trip shows.
struct ClassCase
{
  const char* name;
  // Both functions return a raw pointer carrying one reference, so callers hand it to a Ref at
  // once.
  std::function<CVEDrawShape*()> make;   ///< created and changed
  std::function<CVEDrawShape*()> blank;  ///< default-constructed
};

// AnotherClassesFileIsRefused takes the lamp as entry 0 and the meter as entry 1, so the order
// matters and new classes belong at the end.
const ClassCase kClasses[] = {
    {"lamp",
     [] {
       auto* p = Make<CExtEllipseShape>(CRect(10, 20, 130, 90));
       p->DoAnimate();  // green
       p->SetObjectName("Lamp7");
       // A new lamp has this property FALSE, so only TRUE can show that it was stored.
       p->PutPropBoolValue(P_ID_GAUGE_AUTO_START, TRUE);
       return static_cast<CVEDrawShape*>(p);
     },
     [] { return static_cast<CVEDrawShape*>(new CExtEllipseShape); }},
    {"meter",
     [] {
       auto* p = Make<CExtMeterShape>(CRect(0, 0, 200, 160));
       p->SetObjectName("Meter3");
       p->SetBkColor(RGB(10, 20, 30));
       return static_cast<CVEDrawShape*>(p);
     },
     [] { return static_cast<CVEDrawShape*>(new CExtMeterShape); }},
};

class OwnShapeFile : public shapetest::ProxyTest
{
protected:
  // The write fault is static state of CFile. Clearing it here also covers a test that ends early,
  // so an armed fault cannot reach the next test's saves.
  void TearDown() override { CFile::SetWriteFaultForTesting(-1); }
};

TEST_F(OwnShapeFile, SaveAndOpenRoundTrip)
{
  const std::string dir = testenv::MakeDir("roundtrip");
  for (const ClassCase& c : kClasses) {
    SCOPED_TRACE(c.name);
    Ref<CVEDrawShape> src(c.make());
    const std::string path = dir + "/" + c.name + ".shp";
    ASSERT_TRUE(src->SaveDocument(path.c_str()));
    Ref<CVEDrawShape> dst(c.blank());
    ASSERT_TRUE(dst->OpenDocument(path.c_str()));
    EXPECT_EQ(Bytes(*dst), Bytes(*src));
    EXPECT_EQ(dst->GetSnapRect(), src->GetSnapRect());
  }
}

// The blocks depend on their order: the full-disk block renames the shape, so comparisons with the
// state in before must come ahead of it.
TEST_F(OwnShapeFile, FailuresLeaveShapeAndFileAsTheyWere)
{
  const std::string dir = testenv::MakeDir("failures");
  for (const ClassCase& c : kClasses) {
    SCOPED_TRACE(c.name);
    Ref<CVEDrawShape> shape(c.make());
    const std::string before = Bytes(*shape);

    {
      SCOPED_TRACE("an empty file opens and reads nothing");
      const std::string path = dir + "/empty.shp";
      testenv::WriteFile(path, "");
      EXPECT_TRUE(shape->OpenDocument(path.c_str()));
      EXPECT_EQ(Bytes(*shape), before);
    }
    {
      SCOPED_TRACE("a missing folder");
      const std::string path = dir + "/no such folder/x.shp";
      EXPECT_FALSE(shape->SaveDocument(path.c_str()));
      // The failed save must not have created the folder either.
      EXPECT_FALSE(std::filesystem::exists(dir + "/no such folder"));
      EXPECT_FALSE(shape->OpenDocument(path.c_str()));
      EXPECT_EQ(Bytes(*shape), before);
    }
    {
      SCOPED_TRACE("a save that fails on a full disk keeps the old file");
      // Each class gets a folder of its own, because the entry count below expects x.shp and
      // nothing else.
      const std::string sub = testenv::MakeDir(std::string("full-") + c.name);
      const std::string path = sub + "/x.shp";
      ASSERT_TRUE(shape->SaveDocument(path.c_str()));
      const std::string old = testenv::ReadFile(path);
      // The new name makes the second save differ from the first. Without it the file would
      // compare equal to old even if the failed save had overwritten it.
      shape->SetObjectName("Changed");
      CFile::SetWriteFaultForTesting(10);
      EXPECT_FALSE(shape->SaveDocument(path.c_str()));
      // Disarmed before the next block, whose save has to succeed.
      CFile::SetWriteFaultForTesting(-1);
      EXPECT_EQ(testenv::ReadFile(path), old);
      int nEntries = 0;
      for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(sub))
        ++nEntries;
      EXPECT_EQ(nEntries, 1) << "no temporary file left behind";
    }
    {
      SCOPED_TRACE("a cut file");
      const std::string good = dir + "/good.shp";
      ASSERT_TRUE(shape->SaveDocument(good.c_str()));
      const std::string bytes = testenv::ReadFile(good);
      const std::string cut = dir + "/cut.shp";
      // Drops the last five bytes, so a 200-byte file keeps 195. The file must hold at least five:
      // with fewer, the unsigned subtraction wraps and substr returns everything uncut.
      testenv::WriteFile(cut, bytes.substr(0, bytes.size() - 5));
      Ref<CVEDrawShape> other(c.blank());
      // Taken before the open, so that fields read ahead of the cut would show up as a change if
      // they stayed in the shape.
      const std::string blank = Bytes(*other);
      EXPECT_FALSE(other->OpenDocument(cut.c_str()));
      EXPECT_EQ(Bytes(*other), blank);
    }
  }
}

// A lamp's file does not open as a meter, nor a meter's as a lamp, though both are ports shapes.
TEST_F(OwnShapeFile, AnotherClassesFileIsRefused)
{
  const std::string dir = testenv::MakeDir("classes");
  Ref<CVEDrawShape> lamp(kClasses[0].make());
  Ref<CVEDrawShape> meter(kClasses[1].make());
  const std::string lampPath = dir + "/lamp.shp", meterPath = dir + "/meter.shp";
  ASSERT_TRUE(lamp->SaveDocument(lampPath.c_str()));
  ASSERT_TRUE(meter->SaveDocument(meterPath.c_str()));
  const std::string lampBefore = Bytes(*lamp), meterBefore = Bytes(*meter);
  EXPECT_FALSE(meter->OpenDocument(lampPath.c_str()));
  EXPECT_FALSE(lamp->OpenDocument(meterPath.c_str()));
  EXPECT_EQ(Bytes(*lamp), lampBefore);
  EXPECT_EQ(Bytes(*meter), meterBefore);
  EXPECT_EQ(meter->GetShapeType(), 803);
}

// Opening a file into a shape whose timer runs neither stops it nor starts another.
TEST_F(OwnShapeFile, LoadingLeavesTheTimerAlone)
{
  const std::string path = testenv::MakeDir("timer") + "/lamp.shp";
  vetest::CanvasDouble canvas;
  vetest::OwnerDouble owner;
  owner.m_bDesign = FALSE;
  Ref<CExtEllipseShape> lamp(Make<CExtEllipseShape>(CRect(0, 0, 100, 60)));
  lamp->PutPropBoolValue(P_ID_GAUGE_AUTO_START, TRUE);
  // Saved before the shape has a model or a canvas; the file is only input for the later open.
  ASSERT_TRUE(lamp->SaveDocument(path.c_str()));
  lamp->SetModel(&owner);
  lamp->SetParentWnd(&canvas);
  CImageDC dc(120, 80);
  // This draw registers the timer: the model is in run mode, auto-start is on and a canvas is
  // attached.
  lamp->OnDraw(&dc);
  const int id = lamp->GetTimerID();
  ASSERT_GT(id, 0);
  EXPECT_TRUE(lamp->OpenDocument(path.c_str()));
  EXPECT_EQ(lamp->GetTimerID(), id);
  // An equal id alone would not rule out a timer dropped and registered again; one registration
  // and no removal do.
  EXPECT_EQ(canvas.m_nRegistered, 1);
  EXPECT_TRUE(canvas.m_unregistered.empty());
  // Detaching unregisters the timer, so it has to follow the check that m_unregistered is empty.
  lamp->SetParentWnd(nullptr);
  lamp->SetModel(nullptr);
}

// ---------------------------------------------------------------------------- schemas

/// The archive of one object: our head, the class tag (new class: schema and name), the fields.
std::string ObjectArchive(CVEDrawShape& shape)
{
  // WriteObject puts the class tag before the fields, whereas Bytes calls Serialize directly and
  // gets the fields without a tag.
  return testenv::StoreArchive([&](CArchive& ar) { ar.WriteObject(&shape); });
}

/// The same object's archive with another schema in its class tag.
std::string WithSchema(CVEDrawShape& shape, DWORD dwSchema)
{
  const std::string real = ObjectArchive(shape);
  const std::string name = shape.GetRuntimeClass()->m_lpszClassName;
  // Offset of the first field: 8 bytes of head, 1 tag byte, 4 of schema, 4 of name length, then
  // the name. For the 14 letters of CExtMeterShape that is 31.
  const size_t fields = 8 + 1 + 4 + 4 + name.size();
  HandBytes b;
  // HandBytes already starts with the 8-byte head, so only the tag is added; str writes the length
  // before the name.
  b.u8(1).u32(dwSchema).str(name);
  return b.s + real.substr(fields);
}

DWORD StoredSchema(const std::string& archive)
{
  DWORD d = 0;
  // The schema is at bytes 9 to 12, low byte first. The cast through unsigned char keeps a byte of
  // 0x80 or more from being sign-extended over the higher bits.
  for (int i = 0; i < 4; ++i)
    d |= static_cast<DWORD>(static_cast<unsigned char>(archive[9 + i])) << (8 * i);
  return d;
}

TEST_F(OwnShapeFile, ClassTagsCarryTheSchemas)
{
  struct Case
  {
    const char* name;
    CVEDrawShape* pShape;
    UINT nRuntimeSchema;
    // The versionable flag belongs to the runtime class only: 1 | VERSIONABLE_SCHEMA is stored as
    // plain 1.
    DWORD dwStored;
  };
  const Case cases[] = {
      {"CExtMeterShape", new CExtMeterShape, 1u | VERSIONABLE_SCHEMA, 1},
      {"CExtEllipseShape", new CExtEllipseShape, 0u, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<CVEDrawShape> shape(c.pShape);
    EXPECT_STREQ(shape->GetRuntimeClass()->m_lpszClassName, c.name);
    EXPECT_EQ(shape->GetRuntimeClass()->m_wSchema, c.nRuntimeSchema);
    EXPECT_EQ(CRuntimeClass::FromName(c.name), shape->GetRuntimeClass());
    const std::string archive = ObjectArchive(*shape);
    // StoredSchema reads up to index 12 without a check of its own, so the length is asserted
    // first.
    ASSERT_GT(archive.size(), 13u);
    EXPECT_EQ(archive[8], 1) << "a new-class tag";
    EXPECT_EQ(StoredSchema(archive), c.dwStored);
  }
}

TEST_F(OwnShapeFile, SchemaAcceptanceAndRefusal)
{
  struct Case
  {
    const char* name;
    std::function<CVEDrawShape*()> make;
    DWORD dwSchema;
    bool bLoads;
  };
  auto meter = [] { return static_cast<CVEDrawShape*>(Make<CExtMeterShape>(CRect(0, 0, 200, 160))); };
  auto lamp = [] { return static_cast<CVEDrawShape*>(Make<CExtEllipseShape>(CRect(0, 0, 100, 60))); };
  const Case cases[] = {
      {"meter, schema 1", meter, 1, true},
      {"meter, schema 0", meter, 0, true},
      {"meter, schema 2", meter, 2, true},
      {"meter, schema 77", meter, 77, true},
      {"lamp, schema 0", lamp, 0, true},
      {"lamp, schema 2", lamp, 2, false},
      {"lamp, schema 1", lamp, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<CVEDrawShape> shape(c.make());
    // Only the schema differs from what the shape itself would store, so the outcome depends on
    // that number alone.
    const std::string bytes = WithSchema(*shape, c.dwSchema);
    if (c.bLoads) {
      CObject* pLoaded = nullptr;
      ASSERT_NO_THROW(testenv::LoadArchive(bytes, [&](CArchive& ar) { pLoaded = ar.ReadObject(nullptr); }));
      auto* pShape = dynamic_cast<CVEDrawShape*>(pLoaded);
      ASSERT_NE(pShape, nullptr);
      EXPECT_EQ(pShape->GetRuntimeClass(), shape->GetRuntimeClass());
      EXPECT_EQ(Bytes(*pShape), Bytes(*shape));
      // The loaded object comes with a reference that no Ref holds, so it is released by hand.
      pShape->Release();
    } else {
      // Starts as none, so a load that throws nothing fails the check below.
      int nCause = CArchiveException::none;
      try {
        testenv::LoadArchive(bytes, [&](CArchive& ar) {
          // Reached only if the schema is wrongly accepted; the object is then released and the
          // test still fails on nCause.
          if (CObject* p = ar.ReadObject(nullptr))
            static_cast<CVEDrawShape*>(p)->Release();
        });
      } catch (const CArchiveException& e) {
        nCause = e.m_cause;
      }
      EXPECT_EQ(nCause, CArchiveException::badSchema);
    }
  }
}

// Inside a document both classes come back as themselves; what run mode left in the lamp's fill
// is kept, while the meter's sweep and value start again.
TEST_F(OwnShapeFile, InADocument)
{
  CVEDataModel model;
  Ref<CExtEllipseShape> lamp(Make<CExtEllipseShape>(CRect(10, 10, 110, 70)));
  Ref<CExtMeterShape> meter(Make<CExtMeterShape>(CRect(150, 10, 310, 170)));
  lamp->DoAnimate();
  // Seven steps of 0.2 bring the meter to 1.4, so the zeros expected after loading cannot simply
  // be an untouched start value.
  for (int i = 0; i < 7; ++i)
    meter->DoAnimate();
  model.InsertShape(lamp.p);
  model.InsertShape(meter.p);
  const std::string bytes = testenv::StoreArchive([&](CArchive& ar) { model.Serialize(ar); });

  CVEDataModel loaded;
  testenv::LoadArchive(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  ASSERT_EQ(loaded.GetCompsCount(), 2);
  // Shapes come back in the order of insertion. The pointers are borrowed from loaded and are not
  // released here.
  auto* pLamp = dynamic_cast<CExtEllipseShape*>(loaded.GetShapeAt(0));
  auto* pMeter = dynamic_cast<CExtMeterShape*>(loaded.GetShapeAt(1));
  ASSERT_NE(pLamp, nullptr);
  ASSERT_NE(pMeter, nullptr);
  EXPECT_EQ(pLamp->GetShapeType(), 804);
  EXPECT_EQ(pMeter->GetShapeType(), 803);
  EXPECT_EQ(pLamp->GetBkColor(), CExtEllipseShape::kGreen);
  EXPECT_TRUE(pLamp->GetLampFlag());
  EXPECT_EQ(pMeter->GetMeterValue(), 0.0);
  EXPECT_EQ(pMeter->GetRunningValue(), 0.0);
  EXPECT_EQ(pMeter->GetPortCount(), 1);
  EXPECT_EQ(pLamp->GetTimerID(), -1);
  EXPECT_EQ(pMeter->GetTimerID(), -1);
  EXPECT_EQ(Bytes(*pLamp), Bytes(*lamp));
  // Equal although the source meter has moved on and the loaded one stands at 0, because the
  // running value is not part of the stored record.
  EXPECT_EQ(Bytes(*pMeter), Bytes(*meter));
}

} // namespace
