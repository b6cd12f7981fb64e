// Guards a shape's property list: reads find what was written (custom entries included)
// and leave the caller's preset alone when they cannot; the custom list keeps its order and
// never repeats an id; the archive form reads back into identical bytes, and a cut or
// corrupt record is refused without touching the list.

#include "vediagram/VEPropList.h"

#include "vediagram/VEPropIds.h"

#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string Store(CVEPropList& list)
{
  return testenv::StoreArchive([&](CArchive& ar) { list.Serialize(ar); });
}

void Load(CVEPropList& list, const std::string& bytes)
{
  testenv::LoadArchive(bytes, [&](CArchive& ar) {
    list.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
  });
}

/// A shape's list as a constructor and DoAddCustProp leave it, written out of id order.
CVEPropList SampleList()
{
  CVEPropList list;
  list.PutPropValue(P_ID_LINE_WIDTH, 2);
  list.PutPropValue(P_ID_BK_COLOR, VE_VALUE::Color(0xF4EEF1));
  list.PutPropBoolValue(P_ID_ROTATEPROTECT, TRUE);
  list.PutPropValue(P_ID_TEXT_HORZ, 1u);
  list.PutPropDoubleValue(P_ID_EXT_MAXVALUE, 250.5);
  list.PutPropValue(P_ID_TOOPTIP, "阀门 1");
  list.PutPropValue(P_ID_NAME, CString(std::string(40, 'n')));
  list.AddCustProp(P_ID_GAUGE_AUTO_START, VE_VALUE::Bool(FALSE));
  list.AddCustProp(1915, VE_VALUE::Color(0), "first scale colour");
  list.AddCustProp(15101, -1);
  list.AddCustProp(15102, "");
  return list;
}

enum Read { kBool, kInt, kDouble, kColor, kString };

struct GetCase
{
  const char* name;
  int id;
  Read read;
  bool found;
  double expect;           // numeric reads; the preset 77 when not found
  const char* expectText;  // string reads; the preset "preset" when not found
};

TEST(VEPropList, TypedReadsFindOrKeepThePreset)
{
  const CVEPropList list = SampleList();
  const GetCase cases[] = {
    {"int", P_ID_LINE_WIDTH, kInt, true, 2, nullptr},
    {"int as bool", P_ID_LINE_WIDTH, kBool, true, TRUE, nullptr},
    {"colour", P_ID_BK_COLOR, kColor, true, 0xF4EEF1, nullptr},
    {"bool", P_ID_ROTATEPROTECT, kBool, true, TRUE, nullptr},
    {"uint read as int", P_ID_TEXT_HORZ, kInt, true, 1, nullptr},
    {"double", P_ID_EXT_MAXVALUE, kDouble, true, 250.5, nullptr},
    {"int read as double", P_ID_LINE_WIDTH, kDouble, true, 2.0, nullptr},
    {"string", P_ID_TOOPTIP, kString, true, 0, "阀门 1"},
    {"custom bool", P_ID_GAUGE_AUTO_START, kBool, true, FALSE, nullptr},
    {"custom int", 15101, kInt, true, -1, nullptr},
    {"custom empty text", 15102, kString, true, 0, ""},
    {"missing bool", P_ID_VISIBLE, kBool, false, 77, nullptr},
    {"missing int", P_ID_FONT_POINTSIZE, kInt, false, 77, nullptr},
    {"missing colour", P_ID_FONT_COLOR, kColor, false, 77, nullptr},
    {"missing double", P_ID_EXT_MINVALUE, kDouble, false, 77, nullptr},
    {"missing string", P_ID_EVENT_STRING, kString, false, 0, "preset"},
    {"string read as int", P_ID_TOOPTIP, kInt, false, 77, nullptr},
    {"double read as int", P_ID_EXT_MAXVALUE, kInt, false, 77, nullptr},
    {"bool read as string", P_ID_ROTATEPROTECT, kString, false, 0, "preset"},
  };
  for (const GetCase& c : cases) {
    SCOPED_TRACE(c.name);
    BOOL b = 77;
    int n = 77;
    double d = 77;
    COLORREF col = 77;
    CString s("preset");
    BOOL ok = FALSE;
    double got = 0;
    switch (c.read) {
    case kBool: ok = list.GetPropBoolValue(c.id, b); got = b; break;
    case kInt: ok = list.GetPropIntValue(c.id, n); got = n; break;
    case kDouble: ok = list.GetPropDoubleValue(c.id, d); got = d; break;
    case kColor: ok = list.GetPropColorValue(c.id, col); got = col; break;
    case kString: ok = list.GetPropStringValue(c.id, s); break;
    }
    EXPECT_EQ(ok != FALSE, c.found);
    if (c.read == kString)
      EXPECT_STREQ(s, c.expectText);
    else
      EXPECT_EQ(got, c.expect);

    VE_VALUE v(CString("untouched"));
    bool present = list.HasProp(c.id);
    EXPECT_EQ(list.GetPropValue(v, c.id), present ? 1 : 0);
    if (!present) {
      EXPECT_TRUE(v == VE_VALUE("untouched"));
    }
  }
}

TEST(VEPropList, PutStoresReplacesAndRefusesOnlyEmpty)
{
  CVEPropList list;
  EXPECT_EQ(list.PutPropValue(P_ID_ENDARROW, 3), 1);
  EXPECT_EQ(list.PutPropValue(P_ID_ENDARROW, 3), 1);  // the same value again is still stored
  EXPECT_EQ(list.PutPropValue(P_ID_ENDARROW, "three"), 1);
  VE_VALUE v;
  EXPECT_EQ(list.GetPropValue(v, P_ID_ENDARROW), 1);
  EXPECT_EQ(v.GetType(), VE_VT_STRING);  // a write replaces the type too
  EXPECT_EQ(list.PutPropValue(P_ID_ENDARROW, VE_VALUE()), 0);
  EXPECT_EQ(list.PutPropValue(P_ID_STARTARROW, VE_VALUE()), 0);
  EXPECT_FALSE(list.HasProp(P_ID_STARTARROW));
  EXPECT_EQ(list.GetPropCount(), 1);
  EXPECT_TRUE(list.FindProp(P_ID_ENDARROW)->GetString() == "three");

  // Many ids in scrambled order all come back.
  for (int i = 0; i < 60; ++i)
    list.PutPropValue(1000 + (i * 37) % 60, i);
  for (int i = 0; i < 60; ++i) {
    int n = -1;
    EXPECT_TRUE(list.GetPropIntValue(1000 + (i * 37) % 60, n));
    EXPECT_EQ(n, i);
  }
  EXPECT_TRUE(list.RemoveProp(1001));
  EXPECT_FALSE(list.RemoveProp(1001));
  EXPECT_FALSE(list.HasProp(1001));
  EXPECT_TRUE(list.HasProp(1000));
  EXPECT_TRUE(list.HasProp(1002));
}

TEST(VEPropList, CustomListKeepsOrderAndNeverRepeatsAnId)
{
  CVEPropList list;
  list.PutPropValue(P_ID_PIPE_LINE_WIDTH, 6);  // set before the custom list is built
  auto build = [&list] {
    // What a shape's DoAddCustProp does: the base entry, then its own.
    list.AddCustProp(P_ID_GAUGE_AUTO_START, VE_VALUE::Bool(FALSE));
    list.AddCustProp(P_ID_PIPE_FLOW_COLOR, VE_VALUE::Color(0xFF0000), "flow");
    list.AddCustProp(P_ID_PIPE_LINE_WIDTH, 4, "width");
  };
  build();
  ASSERT_EQ(list.GetCustPropCount(), 3);
  EXPECT_EQ(list.GetPropCount(), 3);  // the ordinary 1606 became the custom one
  EXPECT_EQ(list.GetCustPropAt(0).nPropID, P_ID_GAUGE_AUTO_START);
  EXPECT_TRUE(list.GetCustPropAt(0).strName.IsEmpty());
  EXPECT_EQ(list.GetCustPropAt(1).nPropID, P_ID_PIPE_FLOW_COLOR);
  EXPECT_EQ(list.GetCustPropAt(2).nPropID, P_ID_PIPE_LINE_WIDTH);
  EXPECT_STREQ(list.GetCustPropAt(2).strName, "width");
  int width = 0;
  EXPECT_TRUE(list.GetPropIntValue(P_ID_PIPE_LINE_WIDTH, width));
  EXPECT_EQ(width, 6);  // the value the shape held wins over the default

  // The auto-start gate presets TRUE; the added FALSE must win.
  BOOL autoStart = TRUE;
  EXPECT_TRUE(list.GetPropBoolValue(P_ID_GAUGE_AUTO_START, autoStart));
  EXPECT_FALSE(autoStart);
  EXPECT_EQ(list.PutPropBoolValue(P_ID_GAUGE_AUTO_START, TRUE), 1);
  EXPECT_EQ(list.GetCustPropCount(), 3);
  EXPECT_TRUE(list.GetCustPropAt(0).value == VE_VALUE::Bool(TRUE));
  EXPECT_EQ(list.GetCustPropAt(0).value.GetType(), VE_VT_BOOL);

  // Building the list again adds nothing and resets nothing.
  const CVEPropList before = list;
  build();
  EXPECT_FALSE(list.AddCustProp(P_ID_GAUGE_AUTO_START, VE_VALUE::Bool(FALSE)));
  EXPECT_FALSE(list.AddCustProp(P_ID_IMAGE_INDEX, VE_VALUE()));
  EXPECT_TRUE(list == before);

  EXPECT_TRUE(list.RemoveProp(P_ID_PIPE_FLOW_COLOR));
  ASSERT_EQ(list.GetCustPropCount(), 2);
  EXPECT_EQ(list.GetCustPropAt(1).nPropID, P_ID_PIPE_LINE_WIDTH);
  EXPECT_EQ(list.FindCustProp(P_ID_PIPE_FLOW_COLOR), nullptr);
}

TEST(VEPropList, CopiesAreEqualAndIndependent)
{
  const CVEPropList original = SampleList();
  CVEPropList copy = original;
  EXPECT_TRUE(copy == original);
  copy.PutPropValue(P_ID_TOOPTIP, "changed");
  copy.PutPropBoolValue(P_ID_GAUGE_AUTO_START, TRUE);
  EXPECT_FALSE(copy == original);
  CString tip;
  original.GetPropStringValue(P_ID_TOOPTIP, tip);
  EXPECT_STREQ(tip, "阀门 1");

  // Same properties, custom entries in another order: not the same list.
  CVEPropList a, b;
  a.AddCustProp(1, 1);
  a.AddCustProp(2, 2);
  b.AddCustProp(2, 2);
  b.AddCustProp(1, 1);
  EXPECT_FALSE(a == b);
}

TEST(VEPropList, ArchiveRoundTripGivesIdenticalBytes)
{
  CVEPropList list = SampleList();
  const std::string bytes = Store(list);
  CVEPropList loaded;
  loaded.PutPropValue(P_ID_SHADOW, 1);  // loading replaces what was there
  loaded.AddCustProp(P_ID_IMAGE_INDEX, 1);
  Load(loaded, bytes);
  EXPECT_TRUE(loaded == list);
  EXPECT_FALSE(loaded.HasProp(P_ID_SHADOW));
  EXPECT_EQ(Store(loaded), bytes);

  CVEPropList empty;
  CVEPropList emptyLoaded = SampleList();
  Load(emptyLoaded, Store(empty));
  EXPECT_EQ(emptyLoaded.GetPropCount(), 0);
}

TEST(VEPropList, TruncatedRecordIsRefusedAndChangesNothing)
{
  CVEPropList full = SampleList();
  const std::string bytes = Store(full);
  const size_t head = 8;
  for (size_t cut = head; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    CVEPropList target;
    target.PutPropValue(P_ID_LINE_COLOR, VE_VALUE::Color(7));
    const CVEPropList before = target;
    EXPECT_THROW(Load(target, bytes.substr(0, cut)), CArchiveException);
    EXPECT_TRUE(target == before);
  }
}

struct Bytes : testenv::ArchiveBytesT<Bytes>
{
  Bytes& intProp(int id, int v) { return u32(static_cast<DWORD>(id)).u8(VE_VT_INT).u32(static_cast<DWORD>(v)); }
  Bytes& custInt(int id, int v) { return intProp(id, v).u32(0); }
};

TEST(VEPropList, CorruptRecordsAreRefused)
{
  struct Case
  {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
    {"count beyond the file", Bytes().u32(0x10000000).intProp(1, 1).u32(0).s},
    {"ids out of order", Bytes().u32(2).intProp(5, 1).intProp(4, 1).u32(0).s},
    {"id repeated", Bytes().u32(2).intProp(5, 1).intProp(5, 2).u32(0).s},
    {"empty value", Bytes().u32(1).u32(5).u8(VE_VT_EMPTY).u32(0).s},
    {"unknown tag", Bytes().u32(1).u32(5).u8(9).u32(0).u32(0).s},
    {"custom count beyond the file", Bytes().u32(0).u32(1000).custInt(1, 1).s},
    {"custom id repeated", Bytes().u32(0).u32(3).custInt(7, 1).custInt(3, 1).custInt(7, 2).s},
    {"custom id also ordinary", Bytes().u32(2).intProp(3, 1).intProp(8, 1).u32(1).custInt(8, 1).s},
    {"custom empty value", Bytes().u32(0).u32(1).u32(7).u8(VE_VT_EMPTY).u32(0).s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVEPropList target = SampleList();
    const CVEPropList before = target;
    try {
      Load(target, c.bytes);
      ADD_FAILURE() << "loaded";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
    }
    EXPECT_TRUE(target == before);
  }

  // The hand-made form itself loads, so the refusals above come from the faults alone.
  CVEPropList ok;
  Load(ok, Bytes().u32(2).intProp(3, 1).intProp(8, 2).u32(1).custInt(9, 3).s);
  EXPECT_EQ(ok.GetPropCount(), 3);
}

} // namespace
