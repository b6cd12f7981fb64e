// Guards the base shape: reference counts and counted lists, properties (with the name and
// keys held as members), the stored form through Serialize and Copy (re-saved bytes
// equal), defensive loading that leaves a shape unchanged, the single-shape file cases,
// timers, repaints and clicks through the canvas, and the point operations.

#include "vediagram/VECompList.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEShapes.h"

#include "CanvasDouble.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TestEnv.h"

#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/File.h"
#include "platform/GdiObjects.h"
#include "platform/LoadError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace shapetest {

// Counts destructions across the whole file. Other tests also destroy counted shapes, so a test
// that compares exact values must set it to zero first.
int g_nDeleted = 0;

/// A rectangle that counts its deletions and adds a custom property, as own classes do.
class CTestCountedShape : public CVERectShape
{
  DECLARE_SERIAL(CTestCountedShape)

public:
  CTestCountedShape() = default;
  // The base is default-constructed and then assigned, so what a copy carries is decided by
  // CVERectShape's assignment. The tests expect stored data to travel this way and the new shape
  // to start with a reference count of 1.
  CTestCountedShape(const CTestCountedShape& s) : CVERectShape() { CVERectShape::operator=(s); }
  ~CTestCountedShape() override { ++g_nDeleted; }
  // Must name this class itself, because PropertiesTravelThroughSerializeAndCopy checks the
  // dynamic type of the result.
  CVEDrawShape* Copy() const override { return new CTestCountedShape(*this); }
  void DoAddCustProp() override
  {
    CVERectShape::DoAddCustProp();
    // Added as FALSE, so that a TRUE read back after loading cannot be mistaken for this starting
    // value.
    AddCustProp(P_ID_GAUGE_AUTO_START, VE_VALUE::Bool(FALSE));
  }
};

/// An animated rectangle with the plain run-mode timer rule of own classes (100 ms).
class CTestTimedShape : public CVERectShape
{
  DECLARE_SERIAL(CTestTimedShape)

public:
  // Covers a shape destroyed while still on its canvas. After SetParentWnd(nullptr) the id is
  // already -1 and nothing is unregistered twice.
  ~CTestTimedShape() override
  {
    if (m_nTimerID != -1)
      UnregisterTimerEvent(m_nTimerID);
  }
  void SetParentWnd(CVEPCanvasCore* pCanvas) override
  {
    // The timer is dropped before m_pParentWnd changes, because UnregisterTimerEvent reaches the
    // timer through the current canvas. With the pointer cleared first, the canvas would keep a
    // timer for a shape that has left it.
    if (!pCanvas && m_pParentWnd && m_nTimerID != -1) {
      UnregisterTimerEvent(m_nTimerID);
      m_nTimerID = -1;
    }
    m_pParentWnd = pCanvas;
  }
  // Drawing is what drives the timer rule: each draw compares the mode with the timer held, so a
  // mode change takes effect at the next draw and not at once.
  void OnDrawFlat(CDC* pDC) override
  {
    CVERectShape::OnDrawFlat(pDC);
    UpdateTimerEvent();
  }
  void OnTimer(UINT nID) override
  {
    // Only the shape's own timer advances the steps; other ids go on to the base class.
    if (static_cast<int>(nID) == m_nTimerID) {
      ++m_nSteps;
      UpdateControl();
    } else {
      CVERectShape::OnTimer(nID);
    }
  }
  void UpdateTimerEvent()
  {
    // Without a data model there is no mode to follow, so a timer is neither started nor dropped.
    if (!GetModelOwner())
      return;
    if (IsDesignMode()) {
      // The check makes the drop happen once. The repaint requested below leads to another draw,
      // which then finds -1 and asks for nothing, so design mode does not repaint forever.
      if (m_nTimerID != -1) {
        UnregisterTimerEvent(m_nTimerID);
        m_nTimerID = -1;
        UpdateControl();
      }
    } else if (m_nTimerID <= 0) {
      // Zero counts as no timer as well as -1, because RegisterTimerEvent returns 0 when there is
      // no canvas; a later draw then tries again. A positive id stops further registrations.
      m_nTimerID = RegisterTimerEvent(this, 100);
    }
  }

  // Starts at -1 for no timer; a registered timer has a positive id.
  int m_nTimerID = -1;
  int m_nSteps = 0;
};

IMPLEMENT_SERIAL(CTestCountedShape, CVERectShape, 0)
IMPLEMENT_SERIAL(CTestTimedShape, CVERectShape, 0)

}  // namespace shapetest

namespace {

using shapetest::CTestCountedShape;
using shapetest::CTestTimedShape;
using shapetest::g_nDeleted;

// Stored bytes serve as the equality test between shapes throughout this file. Anything Serialize
// does not write goes unnoticed by such a comparison.
std::string Bytes(CVEDrawShape& s)
{
  return testenv::StoreArchive([&](CArchive& ar) { s.Serialize(ar); });
}

/// A rectangle with something in every field of the base data.
void Fill(CVEDrawShape& s)
{
  // Create takes the rectangle by reference and normalises it in place, so it has to be a variable
  // and not a temporary.
  CRect r(10, 20, 110, 80);
  s.Create(r, "Pump1");
  s.SetObjectCaption("Feed pump");
  s.SetLabelText("P-1");
  s.SetLabelFlag(TRUE);
  s.SetKeyId1("K1");
  s.SetKeyId2("K2");
  // Text outside ASCII shows that strings survive storage with their encoding intact.
  s.SetKeyId3("键三");
  s.LockComp(TRUE);
  s.SetOrderLineFlag(TRUE);
  s.SetShapeID(77);
  // Angles are in tenths of a degree, so this is 12.3 degrees. The turn leaves fractional corner
  // points, which would be lost if only the integer points were stored. It must follow Create,
  // which supplies the points to turn.
  s.RotateFromCenter(123.0);  // doubles that are not integers
  s.SetAnchorPoint(VEPPoint(12.25, 33.5));
  CVEMatrix m;
  m.Rotate(15.0);
  m.Move(3.0, 4.0);
  s.SetMatrixData(&m);
  s.PutPropValue(P_ID_BK_COLOR, VE_VALUE::Color(RGB(1, 2, 3)));
  s.PutPropValue(P_ID_LINE_WIDTH, 3);
  s.PutPropValue(P_ID_EXT_MAXVALUE, 2.5);
  s.PutPropValue(P_ID_TOOPTIP, "tip");
  s.PutPropBoolValue(P_ID_SHADOW, TRUE);
}

// ---------------------------------------------------------------- reference counts

TEST(ShapeLifetime, ReleaseDeletesAtZeroAndListsHoldTheirOwnReferences)
{
  // Needed because the expectations below are absolute counts, whatever ran before.
  g_nDeleted = 0;
  auto* a = new CTestCountedShape;
  auto* b = new CTestCountedShape;
  EXPECT_EQ(a->GetRefCount(), 1) << "the creator's reference";
  {
    // The inner scope makes the list's destructor run before the checks that follow it.
    CVECompList list;
    list.AddTail(a);
    list.AddTail(b);
    EXPECT_EQ(a->GetRefCount(), 2);
    // Copying a list takes a further reference on each shape, so a goes from 2 to 3 and clearing
    // the copy brings it back to 2.
    CVECompList copy(list);
    EXPECT_EQ(a->GetRefCount(), 3);
    copy.RemoveAll();
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(g_nDeleted, 0) << "plain removal keeps shapes that others hold";

    // Gives up the creator's reference: b drops from 2 to 1 and must not be used through this
    // pointer once the list lets go.
    b->Release();  // now only the list holds b
    EXPECT_EQ(g_nDeleted, 0);
    // Takes a from 2 to 1 and b from 1 to 0, so just b is deleted.
    list.RemoveAllExt();
    EXPECT_EQ(g_nDeleted, 1) << "the releasing removal frees what only the list held";
    EXPECT_EQ(a->GetRefCount(), 1);
    // Raises a to 2 again, so that the end of the scope has a reference to give back.
    list.AddTail(a);
  }
  EXPECT_EQ(g_nDeleted, 1) << "the list's destructor gives back its reference";
  // AddRef and Release return the count after the change, which lets a caller see from a 0 that
  // the object is gone.
  EXPECT_EQ(a->AddRef(), 2);
  EXPECT_EQ(a->Release(), 1);
  EXPECT_EQ(a->Release(), 0);
  EXPECT_EQ(g_nDeleted, 2);
}

TEST(ShapeLifetime, ListRemoveFindAndNullEntries)
{
  auto* a = new CVERectShape;
  CVEDrawShapeSet set;
  // A null entry is refused with -1 and takes no place, so the count below is 2 and not 3.
  EXPECT_EQ(set.AddTail(nullptr), -1);
  set.AddTail(a);
  // The same shape may be listed twice, and each entry holds its own reference: one from the
  // creator plus two entries makes 3.
  set.AddHead(a);
  EXPECT_EQ(set.GetCount(), 2);
  EXPECT_EQ(a->GetRefCount(), 3);
  EXPECT_EQ(set.Find(a), 0);
  EXPECT_EQ(set.GetAt(5), nullptr);
  // Removes one entry, not every match: the count falls from 3 to 2, and RemoveAll then gives back
  // the other entry's reference.
  EXPECT_TRUE(set.Remove(a));
  EXPECT_EQ(a->GetRefCount(), 2);
  set.RemoveAll();
  EXPECT_EQ(a->Release(), 0);
}

// ---------------------------------------------------------------- properties

TEST(ShapeProperties, MissingLeavesTheOutValueAndKeysAreMembers)
{
  CVERectShape s;
  // Preset to TRUE, the opposite of what a cleared output would show, so an overwritten value
  // would be seen.
  BOOL b = TRUE;
  EXPECT_FALSE(s.GetPropBoolValue(P_ID_GAUGE_AUTO_START, b));
  EXPECT_TRUE(b) << "a missing property leaves the preset";
  int n = 42;
  EXPECT_FALSE(s.GetPropIntValue(P_ID_LINE_WIDTH, n));
  EXPECT_EQ(n, 42);
  // The general getter follows the same rule: it returns 0 for a missing property and leaves the 7
  // in place.
  VE_VALUE v(7);
  EXPECT_EQ(s.GetPropValue(v, P_ID_BK_COLOR), 0);
  EXPECT_EQ(v.GetInt(), 7);

  EXPECT_EQ(s.PutPropValue(P_ID_LINE_WIDTH, 4), 1);
  EXPECT_TRUE(s.GetPropIntValue(P_ID_LINE_WIDTH, n));
  EXPECT_EQ(n, 4);
  EXPECT_EQ(s.PutPropValue(P_ID_LINE_WIDTH, VE_VALUE()), 0) << "an empty value is refused";

  // Name and keys are reached both through their own accessors and through property ids, but live
  // in members. The two routes must agree in both directions, which is why one key is set by
  // accessor and another by id.
  s.SetKeyId1("A");
  ASSERT_EQ(s.GetPropValue(v, P_ID_ID1), 1);
  EXPECT_EQ(v.GetString(), CString("A"));
  EXPECT_EQ(s.PutPropValue(P_ID_ID2, "B"), 1);
  EXPECT_EQ(s.GetKeyId2(), CString("B"));
  EXPECT_EQ(s.PutPropValue(P_ID_ID3, 5), 0) << "a key is text";
  EXPECT_EQ(s.PutPropValue(P_ID_NAME, "Tank"), 1);
  EXPECT_EQ(s.GetObjectName(), CString("Tank"));
  EXPECT_FALSE(s.GetPropList().HasProp(P_ID_ID2)) << "no second copy in the list";
  // Removing a key by its id empties the member, as there is no list entry to take out.
  EXPECT_TRUE(s.RemovePropValue(P_ID_ID2));
  EXPECT_TRUE(s.GetKeyId2().IsEmpty());
}

TEST(ShapeProperties, AccessorsReadTheirIdsWithTheirDefaults)
{
  CVEEllipseShape2 s;
  EXPECT_TRUE(s.IsVisible()) << "missing counts as visible";
  EXPECT_FALSE(s.IsSelectProtect());
  // The range defaults to 0 to 100 while its properties are missing; setting one end to -5 below
  // does not need the other to be set.
  EXPECT_EQ(s.GetMinValue(), 0.0);
  EXPECT_EQ(s.GetMaxValue(), 100.0);
  s.SetVisible(FALSE);
  s.SetSelectProtect(TRUE);
  s.SetBkColor(RGB(0, 204, 255));
  s.SetPatternColor(RGB(9, 9, 9));
  s.SetStateType("On");
  s.PutPropValue(P_ID_EVENT_STRING, "open x");
  s.PutPropValue(P_ID_EXT_MINVALUE, -5.0);
  EXPECT_FALSE(s.IsVisible());
  EXPECT_TRUE(s.IsSelectProtect());
  EXPECT_EQ(s.GetBkColor(), RGB(0, 204, 255));
  EXPECT_EQ(s.GetPatternColor(), RGB(9, 9, 9));
  EXPECT_EQ(s.GetStateType(), CString("On"));
  EXPECT_EQ(s.GetEventString(), CString("open x"));
  EXPECT_EQ(s.GetMinValue(), -5.0);
  s.PutPropBoolValue(P_ID_NULL_PEN, TRUE);
  EXPECT_FALSE(s.HasLine());
  // The fill is switched off by colour alone here, without the transparent property.
  s.PutPropValue(P_ID_BK_COLOR, VE_VALUE::Color(kVENoColor));
  EXPECT_FALSE(s.HasFill()) << "a fill colour of -1 draws no fill";
}

TEST(ShapeProperties, CachedBrushFollowsTheFillColour)
{
  CVERectShape s;
  s.SetBkColor(RGB(255, 0, 0));
  LOGBRUSH lb{};
  // The first request builds the brush, so the colour change further down meets a cached one and
  // not an empty cache.
  ASSERT_NE(s.GetBrushObject(), nullptr);
  s.GetBrushObject()->GetLogBrush(&lb);
  EXPECT_EQ(lb.lbColor, RGB(255, 0, 0));
  s.SetBkColor(RGB(0, 255, 0));
  // The brush is fetched again after the change; a pointer kept from before would refer to the
  // dropped brush.
  s.GetBrushObject()->GetLogBrush(&lb);
  EXPECT_EQ(lb.lbColor, RGB(0, 255, 0)) << "a new fill colour drops the cached brush";
  s.PutPropBoolValue(P_ID_TRANSPARENT, TRUE);
  // No brush is a normal result for a transparent shape, so callers must be ready for null.
  EXPECT_EQ(s.GetBrushObject(), nullptr);
}

// ---------------------------------------------------------------- stored form

TEST(ShapeStorage, PropertiesTravelThroughSerializeAndCopy)
{
  CTestCountedShape s;
  Fill(s);
  // Differs from the FALSE that DoAddCustProp adds and from the preset of b below, so the final
  // TRUE must have come out of the archive.
  s.PutPropValue(P_ID_GAUGE_AUTO_START, VE_VALUE::Bool(TRUE));
  const std::string bytes = Bytes(s);

  CTestCountedShape loaded;
  testenv::LoadArchive(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(Bytes(loaded), bytes) << "re-saved bytes equal";
  EXPECT_EQ(loaded.GetKeyId3(), CString("键三"));
  EXPECT_EQ(loaded.GetObjectCaption(), CString("Feed pump"));
  EXPECT_EQ(loaded.GetRotateAngle(), 123);
  EXPECT_EQ(loaded.GetSnapRect(), s.GetSnapRect());
  EXPECT_EQ(loaded.GetFormatVersion(), CVEDrawShape::kFormatVersion);
  ASSERT_NE(loaded.GetPropList().FindCustProp(P_ID_GAUGE_AUTO_START), nullptr);
  BOOL b = FALSE;
  EXPECT_TRUE(loaded.GetPropBoolValue(P_ID_GAUGE_AUTO_START, b));
  EXPECT_TRUE(b);

  CVEDrawShape* pCopy = s.Copy();
  ASSERT_NE(dynamic_cast<CTestCountedShape*>(pCopy), nullptr) << "Copy makes the same class";
  EXPECT_EQ(Bytes(*pCopy), bytes);
  EXPECT_EQ(pCopy->GetRefCount(), 1);
  pCopy->Release();
}

TEST(ShapeStorage, CopyLeavesLinksAndReferencesBehind)
{
  // Canvas and owner are declared before the shape, so they are destroyed after it and its links
  // stay valid to the end.
  vetest::CanvasDouble canvas;
  vetest::OwnerDouble owner;
  CVERectShape s;
  Fill(s);
  s.SetParentWnd(&canvas);
  s.SetModel(&owner);
  CVEDrawShape* c = s.Copy();
  EXPECT_EQ(c->GetRefCount(), 1);
  EXPECT_EQ(c->GetParentWnd(), nullptr);
  EXPECT_EQ(c->GetModelOwner(), nullptr);
  EXPECT_EQ(c->GetShapeType(), VE_TYPE_RECT);
  c->Release();
}

TEST(ShapeStorage, ArchiveObjectsComeBackAsTheirClass)
{
  CVEEllipseShape2 e;
  CRect r(0, 0, 40, 30);
  e.Create(r, "Lamp");
  // Streaming the pointer stores the class along with the data, unlike a direct Serialize call.
  // That is what allows the load to create the right object from a plain CObject pointer.
  const std::string bytes = testenv::StoreArchive([&](CArchive& ar) { ar << &e; });
  CObject* pOb = nullptr;
  testenv::LoadArchive(bytes, [&](CArchive& ar) { ar >> pOb; });
  auto* pShape = DYNAMIC_DOWNCAST(CVEEllipseShape2, pOb);
  ASSERT_NE(pShape, nullptr);
  EXPECT_EQ(pShape->GetObjectName(), CString("Lamp"));
  EXPECT_EQ(pShape->GetShapeType(), VE_TYPE_ELLIPSE);
  // The loaded object belongs to the reader, who gives back its reference.
  pShape->Release();
}

// The base record alone: the plain shape's record is nothing else (a rectangle adds its ports).
TEST(ShapeStorage, EveryTruncationIsRefusedAndChangesNothing)
{
  CVEDrawShape src;
  Fill(src);
  const std::string bytes = Bytes(src);

  CVEDrawShape target;
  CRect r(1, 2, 3, 4);
  target.Create(r, "Other");
  target.PutPropValue(P_ID_LINE_COLOR, VE_VALUE::Color(RGB(9, 8, 7)));
  const std::string before = Bytes(target);
  // Starts with zero bytes, which must throw here, although OpenDocument accepts an empty file.
  // Each shorter length cuts the record inside or between fields, so a load that applied fields as
  // it read them would be caught.
  for (size_t n = 0; n < bytes.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_THROW(testenv::LoadArchive(bytes.substr(0, n), [&](CArchive& ar) { target.Serialize(ar); }),
                 CArchiveException);
    // Stops at the first change, since later lengths would otherwise start from an already altered
    // target.
    ASSERT_EQ(Bytes(target), before);
  }
}

/// The base record of a shape, built by hand so each field can be made wrong.
struct ShapeRecord : testenv::ArchiveBytesT<ShapeRecord>
{
  // Writes the fields up to the snap rectangle in stored order and stops just before the point
  // count, so each case supplies its own count and points and then calls tail.
  ShapeRecord& head(int version, int nRotate = 0, int nRight = 10)
  {
    // Signed values are written as their 32-bit pattern, so an nRight of -1 is stored as
    // 0xFFFFFFFF and reads back as -1, left of the rectangle's left edge at 0.
    u32(static_cast<DWORD>(version)).u32(VE_TYPE_RECT).u32(0);
    str("n").str("c").str("l").u32(0).str("").str("").str("").u32(0).u32(0);
    u32(static_cast<DWORD>(nRotate));
    return u32(0).u32(0).u32(static_cast<DWORD>(nRight)).u32(10);  // snap rectangle
  }
  // A stored point holds two integers followed by the same two values as doubles, 24 bytes in all.
  ShapeRecord& point(double x, double y)
  {
    // Converting a NaN to int is undefined in C++, so the integer half gets 0 and the bad value
    // sits in the double alone. The cast cuts fractions off, so pass whole numbers to keep both
    // halves equal.
    const auto i = [](double d) { return std::isfinite(d) ? static_cast<DWORD>(static_cast<int>(d)) : 0u; };
    return u32(i(x)).u32(i(y)).f64(x).f64(y);
  }
  // The middle one of the three closing numbers is the property count, which the last corrupt case
  // replaces.
  ShapeRecord& tail() { return point(0, 0).u32(0).u32(0).u32(0); }
};

TEST(ShapeStorage, CorruptRecordsAreRefusedWithTheirCause)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case
  {
    const char* name;
    std::string bytes;
    int cause;
  };
  // Version 50 is the newest accepted: 47 loads, 51 is reported as newer and 0 as bad format. A
  // rotation of 3600 tenths is a full turn and already out of range. The claimed 0x10000000 points
  // would take about 6 GB at 24 bytes each, so the count has to be refused against the bytes
  // present.
  const Case cases[] = {
    {"good record loads", ShapeRecord().head(50).u32(1).point(5, 6).tail().s, CArchiveException::none},
    {"an older version loads", ShapeRecord().head(47).u32(0).tail().s, CArchiveException::none},
    {"newer version", ShapeRecord().head(51).u32(0).tail().s, CArchiveException::newerVersion},
    {"version 0", ShapeRecord().head(0).u32(0).tail().s, CArchiveException::badFormat},
    {"point count beyond the file", ShapeRecord().head(50).u32(0x10000000).tail().s, CArchiveException::badFormat},
    {"rotation out of range", ShapeRecord().head(50, 3600).u32(0).tail().s, CArchiveException::badFormat},
    {"snap rectangle not normalised", ShapeRecord().head(50, 0, -1).u32(0).tail().s, CArchiveException::badFormat},
    {"nan point", ShapeRecord().head(50).u32(1).point(nan, 0).tail().s, CArchiveException::badFormat},
    {"property count beyond the file",
     ShapeRecord().head(50).u32(0).point(0, 0).u32(0).u32(0xFFFFFF).u32(0).s, CArchiveException::badFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVEDrawShape target;
    CRect r(1, 2, 3, 4);
    target.Create(r, "Other");
    const std::string before = Bytes(target);
    // Stays at none when nothing is thrown, which is the expected result of the two good records.
    int cause = CArchiveException::none;
    try {
      testenv::LoadArchive(c.bytes, [&](CArchive& ar) { target.Serialize(ar); });
    } catch (const CArchiveException& e) {
      cause = e.m_cause;
    }
    EXPECT_EQ(cause, c.cause);
    if (cause != CArchiveException::none)
      EXPECT_EQ(Bytes(target), before);
    else
      EXPECT_EQ(target.GetObjectName(), CString("n"));
  }
}

// ---------------------------------------------------------------- single-shape files

class ShapeFile : public ::testing::Test
{
protected:
  void SetUp() override { dir = testenv::MakeDir("shapefiles"); }
  // The write fault is static and would outlive the test, so it is switched off after each one.
  void TearDown() override { CFile::SetWriteFaultForTesting(-1); }
  std::string dir;
};

TEST_F(ShapeFile, SavedShapeOpensIntoAnother)
{
  const std::string path = dir + "/pump.shp";
  CVERectShape s;
  Fill(s);
  ASSERT_TRUE(s.SaveDocument(path.c_str()));
  CVERectShape t;
  ASSERT_TRUE(t.OpenDocument(path.c_str()));
  EXPECT_EQ(Bytes(t), Bytes(s));
}

TEST_F(ShapeFile, EdgeCasesGiveTheirResultAndLeaveTheShapeAlone)
{
  CVERectShape saved;
  Fill(saved);
  const std::string good = dir + "/good.shp";
  ASSERT_TRUE(saved.SaveDocument(good.c_str()));
  // The genuine file contents are the raw material for the cut and lengthened files below.
  const std::string full = testenv::ReadFile(good);
  CVEEllipseShape2 ellipse;
  CRect er(0, 0, 5, 5);
  ellipse.Create(er, "E");
  const std::string other = dir + "/ellipse.shp";
  ASSERT_TRUE(ellipse.SaveDocument(other.c_str()));

  struct Case
  {
    const char* name;
    std::string file;      ///< written with the contents first; empty: a path of its own
    std::string contents;
    BOOL result;
    std::string reason;    ///< the last load error's reason after a failure
  };
  // Reported positions are where the failing read began: a file of 10 bytes fails at byte 8, and
  // surplus bytes are reported at the old end of the file. The fixed position in the truncated
  // case depends on how much Fill writes, so changing Fill can move it. The reason names the
  // target's class, except for another class, where it names the one found.
  const Case cases[] = {
    {"empty file opens and changes nothing", "empty.shp", "", TRUE, ""},
    {"missing file", "", "", FALSE, "the file was not found (No such file or directory)"},
    {"not one of our archives", "text.shp", "hello, world", FALSE,
     "it is not in the expected format (at byte 0, reading CVERectShape)"},
    {"an archive without our magic", "plain.shp", testenv::StoreArchive([](CArchive& ar) { ar << 5; }), FALSE,
     "it is not in the expected format (at byte 12, reading CVERectShape)"},
    {"truncated", "cut.shp", full.substr(0, full.size() - 7), FALSE,
     "the archive ends too early (at byte 381, reading CVERectShape)"},
    {"cut in the head", "head.shp", full.substr(0, 10), FALSE, "the archive ends too early (at byte 8, reading CVERectShape)"},
    {"bytes left over", "long.shp", full + "xyz", FALSE,
     "it is not in the expected format (at byte " + std::to_string(full.size()) + ", reading CVERectShape)"},
    {"another class", "", "", FALSE, "it holds an unknown or unexpected class (at byte 34, reading CVEEllipseShape2)"},
    {"a folder", "", "", FALSE, "it is a folder, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir + "/missing.shp";
    // Cases without a file name are told apart by their name text, so renaming one of them sends
    // it to the missing path instead.
    if (!c.file.empty()) {
      path = dir + "/" + c.file;
      testenv::WriteFile(path, c.contents);
    } else if (std::string(c.name) == "another class") {
      path = other;
    } else if (std::string(c.name) == "a folder") {
      path = dir;
    }
    CVERectShape target;
    CRect r(1, 2, 30, 40);
    target.Create(r, "Target");
    target.SetKeyId1("keep");
    const std::string before = Bytes(target);
    // The last load error persists between calls. Clearing it shows that a failure set it anew and
    // that the empty file left it empty.
    SetLastLoadError(CLoadError());
    EXPECT_EQ(target.OpenDocument(path.c_str()), c.result);
    EXPECT_EQ(Bytes(target), before);
    if (!c.result) {
      EXPECT_EQ(GetLastLoadError().m_strFileName.Str(), path);
      EXPECT_EQ(GetLastLoadError().m_strReason.Str(), c.reason);
    } else {
      EXPECT_TRUE(GetLastLoadError().IsEmpty());
    }
  }
}

TEST_F(ShapeFile, FailedSavesReportFalseAndKeepTheOldFile)
{
  CVERectShape s;
  Fill(s);
  EXPECT_FALSE(s.SaveDocument((dir + "/no/such/folder/x.shp").c_str())) << "missing folder";

  const std::string path = dir + "/old.shp";
  testenv::WriteFile(path, "the old shape");
  CFile::SetWriteFaultForTesting(20);
  EXPECT_FALSE(s.SaveDocument(path.c_str())) << "disk full while writing";
  CFile::SetWriteFaultForTesting(-1);
  // The earlier contents must survive a save that breaks off partway, so a save may not overwrite
  // the target before the new data is complete.
  EXPECT_EQ(testenv::ReadFile(path), "the old shape");
}

// ---------------------------------------------------------------- canvas and model

TEST(ShapeCanvas, TimersRepaintsAndClicksReachTheCanvas)
{
  CVERectShape s;
  // Zero is the answer for no timer, and valid ids are positive, as checked once a canvas is set.
  EXPECT_EQ(s.RegisterTimerEvent(&s, 100), 0) << "no canvas, no timer";
  s.UpdateControl();  // no canvas: nothing to reach, nothing breaks
  EXPECT_FALSE(s.DoClickEvent());

  vetest::CanvasDouble canvas;
  s.SetParentWnd(&canvas);
  const int id = s.RegisterTimerEvent(&s, 250);
  EXPECT_GT(id, 0);
  ASSERT_EQ(canvas.m_running.count(id), 1u);
  EXPECT_EQ(canvas.m_running[id].nElapse, 250u);
  s.UnregisterTimerEvent(id);
  EXPECT_TRUE(canvas.m_running.empty());

  s.UpdateControl();
  ASSERT_EQ(canvas.m_invalidated.size(), 1u);
  EXPECT_EQ(canvas.m_invalidated[0], &s);
  // OnAction reaches the canvas as one recorded click, carrying -1 as its second value.
  EXPECT_TRUE(s.OnAction());
  ASSERT_EQ(canvas.m_clicks.size(), 1u);
  EXPECT_EQ(canvas.m_clicks[0].second, -1);
  EXPECT_FALSE(s.DoAnimate()) << "the base shape does not animate";
}

TEST(ShapeCanvas, RunModeTimerRuleThroughTheCanvas)
{
  vetest::CanvasDouble canvas;
  vetest::OwnerDouble owner;
  CImageDC dc(80, 80);
  // Created on the heap because the shape's life ends through Release at the bottom of the test.
  auto* s = new CTestTimedShape;
  CRect r(10, 10, 60, 60);
  s->Create(r, "T");
  s->SetParentWnd(&canvas);

  s->OnDrawFlat(&dc);
  EXPECT_EQ(canvas.m_nRegistered, 0) << "in no data model nothing happens";

  s->SetModel(&owner);
  // The owner double starts in design mode, so attaching it does not yet start a timer.
  EXPECT_TRUE(s->IsDesignMode());
  owner.m_bDesign = FALSE;
  // The first draw gets a positive id and the other four find it, so the registration count stays
  // at 1.
  for (int i = 0; i < 5; ++i)
    s->OnDrawFlat(&dc);
  EXPECT_EQ(canvas.m_nRegistered, 1) << "drawing many times registers one timer";
  EXPECT_EQ(canvas.m_running.begin()->second.nElapse, 100u);
  // Each tick runs OnTimer, which adds a step and asks for a repaint: two ticks give two steps and
  // two invalidations.
  canvas.Tick();
  canvas.Tick();
  EXPECT_EQ(s->m_nSteps, 2);
  EXPECT_EQ(canvas.m_invalidated.size(), 2u);

  owner.m_bDesign = TRUE;
  s->OnDrawFlat(&dc);
  EXPECT_TRUE(canvas.m_running.empty());
  EXPECT_EQ(canvas.m_invalidated.size(), 3u) << "dropping the timer asks for one repaint";
  // The id is already -1, so this draw requests nothing and the count stays at 3.
  s->OnDrawFlat(&dc);
  EXPECT_EQ(canvas.m_invalidated.size(), 3u);

  owner.m_bDesign = FALSE;
  s->OnDrawFlat(&dc);
  ASSERT_EQ(canvas.m_running.size(), 1u);
  // CTestTimedShape has no Copy of its own, so the inherited one cannot carry m_nTimerID over. The
  // copy is made while the timer runs and released later without touching it.
  CVEDrawShape* c = s->Copy();
  s->SetParentWnd(nullptr);
  EXPECT_TRUE(canvas.m_running.empty()) << "leaving the canvas drops the timer";
  c->Release();
  s->Release();
}

// ---------------------------------------------------------------- points and geometry

TEST(ShapeGeometry, CreateMoveScaleAndRotate)
{
  CVERectShape s;
  CRect r(50, 40, 10, 20);  // not normalised
  s.Create(r, "R");
  EXPECT_EQ(r, CRect(10, 20, 50, 40));
  ASSERT_EQ(s.GetSpotCount(), 4);
  // Point 2 is the corner at right and bottom, opposite the top left.
  EXPECT_EQ(s.GetPointAt(2), CPoint(50, 40));
  EXPECT_EQ(s.GetPointAt(9), CPoint()) << "out of range reads (0, 0)";
  EXPECT_EQ(s.GetSnapRect(), CRect(10, 20, 50, 40));

  s.MoveTo(0, 0);
  EXPECT_EQ(s.GetSnapRect(), CRect(0, 0, 40, 20));
  // The size of 40 by 20 is kept, so the centre at (100, 100) gives 80 to 120 across and 90 to 110
  // down.
  s.MoveCenterTo(CPoint(100, 100));
  EXPECT_EQ(s.GetSnapRect(), CRect(80, 90, 120, 110));
  s.PositionShape(CRect(0, 0, 80, 10));
  EXPECT_EQ(s.GetSnapRect(), CRect(0, 0, 80, 10));
  // Scales about the origin: the width goes from 80 to 40 and the height from 10 to 20.
  s.ScaleShape(0.5, 2.0, 0.0, 0.0);
  EXPECT_EQ(s.GetSnapRect(), CRect(0, 0, 40, 20));

  s.RotateShape(900.0, 20.0, 10.0);  // a quarter turn about the centre
  // Half extents of 20 and 10 swap places about the centre (20, 10), giving 10 to 30 across and
  // -10 to 30 down.
  EXPECT_EQ(s.GetSnapRect(), CRect(10, -10, 30, 30));
  EXPECT_EQ(s.GetRotateAngle(), 900);
  s.RotateFromCenter(-1800.0);
  // 900 - 1800 is -900, which is brought back into range by adding a full turn of 3600.
  EXPECT_EQ(s.GetRotateAngle(), 2700);
  // The half turn leaves the snap rectangle as it was, and the bound rectangle is one unit larger
  // on each side.
  EXPECT_EQ(s.GetBoundRect(), CRect(9, -11, 31, 31)) << "half the pen plus one";
}

TEST(ShapeGeometry, PointTwinsOutlineAndHitTest)
{
  CVEDrawShape s;
  s.AllocMemory(3);
  s.SetDPointAt(0, VEPPoint(0.0, 0.0));
  s.SetDPointAt(1, VEPPoint(40.5, 0.0));
  s.SetDPointAt(2, VEPPoint(0.0, 30.0));
  EXPECT_EQ(s.GetPointAt(1), CPoint(41, 0)) << "halves round away from zero";
  // Changes the integer twin alone; ValidatePoints must follow to bring the double in line, here
  // from 30.0 to 32.0.
  s.GetPoints()[2] = CPoint(0, 32);  // a direct edit of the integers
  s.ValidatePoints();
  EXPECT_EQ(s.GetDPointAt(2).y, 32.0);
  EXPECT_EQ(s.GetSnapRect(), CRect(0, 0, 41, 32));

  VEPSimpleCompositePolygon path(16, 16);
  s.GetPathSimplePolygon(path);
  ASSERT_EQ(path.GetCount(), 1);
  EXPECT_EQ(path.GetAt(0).GetPointCount(), 3);
  EXPECT_TRUE(path.GetAt(0).IsClosed());

  EXPECT_TRUE(s.HitTest(CPoint(5, 5)));
  // The edge runs from (41, 0) to (0, 32) and passes x = 20 at about y = 16.4, so this point lies
  // roughly half a unit outside and is still accepted. The next one is about 18 units away.
  EXPECT_TRUE(s.HitTest(CPoint(20, 17))) << "near the slanted edge";
  EXPECT_FALSE(s.HitTest(CPoint(35, 28)));

  CVEArea area;
  // Fills the area with the shape's outline, whose bounds must agree with the snap rectangle.
  s.GeometryUpdated(&area);
  EXPECT_EQ(area.GetPolygonCount(), 1);
  EXPECT_EQ(s.GetSnapRect(), area.GetBoundRect());

  CVEEllipseShape2 e;
  CRect r(0, 0, 100, 50);
  e.Create(r, "E");
  EXPECT_TRUE(e.HitTest(CPoint(50, 25)));
  // With half axes of 50 and 25, (48/50)² + (23/25)² is about 1.77, well over 1, though the point
  // is inside the snap rectangle.
  EXPECT_FALSE(e.HitTest(CPoint(2, 2))) << "the corner is outside the ellipse";
}

}  // namespace
