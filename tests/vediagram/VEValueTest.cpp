// Guards VE_VALUE: every type survives the archive with its tag, a foreign tag is refused,
// reads convert only where nothing is invented, and copies across types keep the string
// member's lifetime right (the sanitizer build catches a slip there).

#include "vediagram/VEValue.h"

#include "platform/Archive.h"
#include "platform/File.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// The length is given because the text contains zero bytes; without it the string would end after
// the fifth byte.
const std::string kHead("QARC\x01\x00\x00\x00", 8);

// Takes its argument by value because the same Serialize call both stores and loads, so it needs
// an object it may modify.
std::string Store(VE_VALUE v)
{
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  v.Serialize(ar);
  // Closed before the bytes are taken, so that nothing the archive may still hold is missing from
  // the result.
  ar.Close();
  return mem.Data();
}

VE_VALUE Load(const std::string& bytes)
{
  CMemFile mem(bytes);
  CArchive ar(&mem, CArchive::load);
  VE_VALUE v;
  v.Serialize(ar);
  // Unread bytes would mean that load and store disagree on the size, which would shift whatever
  // follows in a real archive.
  EXPECT_EQ(ar.GetRemaining(), 0u);
  return v;
}

struct RoundTripCase
{
  const char* name;
  VE_VALUE value;
  VE_VALUE_TYPE type;
  // A string counts 4 length bytes plus its UTF-8 bytes: six characters of 3 bytes and one "@"
  // give the 19 in the table.
  size_t valueBytes;  // after the tag
};

TEST(VEValue, EachTypeRoundTripsWithItsTag)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const RoundTripCase cases[] = {
    {"empty", VE_VALUE(), VE_VT_EMPTY, 0},
    {"bool true", VE_VALUE::Bool(TRUE), VE_VT_BOOL, 4},
    {"bool false", VE_VALUE::Bool(FALSE), VE_VT_BOOL, 4},
    {"int negative", VE_VALUE(-900), VE_VT_INT, 4},
    {"int min", VE_VALUE(std::numeric_limits<int>::min()), VE_VT_INT, 4},
    {"uint max", VE_VALUE(0xFFFFFFFFu), VE_VT_UINT, 4},
    {"double", VE_VALUE(100.25), VE_VT_DOUBLE, 8},
    {"double nan", VE_VALUE(nan), VE_VT_DOUBLE, 8},
    {"double -0", VE_VALUE(-0.0), VE_VT_DOUBLE, 8},
    {"colour", VE_VALUE::Color(RGB(0x12, 0x34, 0x56)), VE_VT_COLOR, 4},
    {"string empty", VE_VALUE(""), VE_VT_STRING, 4},
    {"string utf8", VE_VALUE("复合图形@状态"), VE_VT_STRING, 4 + 19},
    {"string long", VE_VALUE(CString(std::string(300, 'k'))), VE_VT_STRING, 4 + 300},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = Store(c.value);
    // Head, one tag byte, then the value: an int takes 8 + 1 + 4 = 13 bytes.
    ASSERT_EQ(bytes.size(), kHead.size() + 1 + c.valueBytes);
    // The cast avoids a sign-extended char being compared with the tag.
    EXPECT_EQ(static_cast<BYTE>(bytes[kHead.size()]), c.type);
    VE_VALUE back = Load(bytes);
    EXPECT_EQ(back.GetType(), c.type);
    EXPECT_TRUE(back == c.value);
    // Storing the loaded value again compares raw bytes, which is stricter than equality, since
    // equality treats some different types as alike.
    EXPECT_EQ(Store(back), bytes);
  }
}

TEST(VEValue, TextTagsAreTheStoredNumbers)
{
  // Stored custom properties use 1 for text and 2 for int.
  EXPECT_EQ(VE_VT_STRING, 1);
  // Written as literals on purpose: renumbering the enum would still pass a round trip but would
  // misread data already stored.
  EXPECT_EQ(VE_VT_INT, 2);
}

TEST(VEValue, LoadRefusesForeignOrCutRecords)
{
  struct Case
  {
    const char* name;
    std::string body;
    int cause;
  };
  // Each body starts with the tag. In "bool 2" the size is right but the value is neither 0 nor 1.
  // The long string claims 0x7FFFFFFF bytes with 3 present and is expected to fail as a bad
  // format, not as an end of file. Its literal is split because the letters "abc" would otherwise
  // be read as more hex digits of the escape.
  const Case cases[] = {
    {"tag 7", std::string("\x07\x00\x00\x00\x00", 5), CArchiveException::badFormat},
    {"tag 255", std::string("\xFF\x01\x00\x00\x00", 5), CArchiveException::badFormat},
    {"bool 2", std::string("\x03\x02\x00\x00\x00", 5), CArchiveException::badFormat},
    {"int cut", std::string("\x02\x01\x00", 3), CArchiveException::endOfFile},
    {"double cut", std::string("\x05\x00\x00\x00\x00", 5), CArchiveException::endOfFile},
    {"string longer than file", std::string("\x01\xFF\xFF\xFF\x7F" "abc", 8), CArchiveException::badFormat},
    {"no tag", std::string(), CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMemFile mem(kHead + c.body);
    CArchive ar(&mem, CArchive::load);
    // Starts with a string, so a failed load that cleared or retyped the value too early would be
    // seen below.
    VE_VALUE v(CString("before"));
    try {
      v.Serialize(ar);
      ADD_FAILURE() << "loaded";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause);
    }
    EXPECT_TRUE(v == VE_VALUE("before"));
  }
}

enum Read { kBool, kInt, kUInt, kDouble, kColor, kString };

struct ConvertCase
{
  const char* name;
  VE_VALUE value;
  Read read;
  bool converts;
  // A double holds each 32-bit integer exactly, so one field serves all the numeric reads,
  // 4294967295 included.
  double expect;  // numeric reads
};

TEST(VEValue, ReadsConvertOnlyWithoutGuessing)
{
  const ConvertCase cases[] = {
    {"int as bool", VE_VALUE(7), kBool, true, TRUE},
    {"int 0 as bool", VE_VALUE(0), kBool, true, FALSE},
    {"bool as int", VE_VALUE::Bool(TRUE), kInt, true, 1},
    {"uint as int", VE_VALUE(2u), kInt, true, 2},
    {"int -1 as uint", VE_VALUE(-1), kUInt, true, 4294967295.0},
    {"int as colour", VE_VALUE(0xFF), kColor, true, 0xFF},
    {"colour as uint", VE_VALUE::Color(0xFF0000), kUInt, true, 0xFF0000},
    {"int as double", VE_VALUE(-3), kDouble, true, -3.0},
    {"uint as double", VE_VALUE(0xFFFFFFFFu), kDouble, true, 4294967295.0},
    {"double as double", VE_VALUE(2.5), kDouble, true, 2.5},
    {"double as int", VE_VALUE(2.5), kInt, false, 0},
    {"double as bool", VE_VALUE(1.0), kBool, false, 0},
    {"string as int", VE_VALUE("12"), kInt, false, 0},
    {"string as bool", VE_VALUE("1"), kBool, false, 0},
    {"int as string", VE_VALUE(12), kString, false, 0},
    {"empty as int", VE_VALUE(), kInt, false, 0},
    {"empty as string", VE_VALUE(), kString, false, 0},
  };
  for (const ConvertCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Presets that no case expects, to see them kept on failure.
    BOOL b = 55;
    int n = 55;
    UINT u = 55;
    double d = 55;
    COLORREF col = 55;
    CString s("keep");
    BOOL ok = FALSE;
    double got = 55;
    // The variable is copied into the result even when the read fails, so a refused read must
    // still show 55.
    switch (c.read) {
    case kBool: ok = c.value.TryGetBool(b); got = b; break;
    case kInt: ok = c.value.TryGetInt(n); got = n; break;
    case kUInt: ok = c.value.TryGetUInt(u); got = u; break;
    case kDouble: ok = c.value.TryGetDouble(d); got = d; break;
    case kColor: ok = c.value.TryGetColor(col); got = col; break;
    case kString: ok = c.value.TryGetString(s); break;
    }
    EXPECT_EQ(ok != FALSE, c.converts);
    // None of the string cases converts, so the text must be unchanged; a successful string read
    // is checked after the loop.
    if (c.read == kString)
      EXPECT_STREQ(s, "keep");
    else
      EXPECT_EQ(got, c.converts ? c.expect : 55);
  }
  EXPECT_STREQ(VE_VALUE("abc").GetString(), "abc");
  // The plain getters have no way to report a failure: a type that does not convert gives an empty
  // string or 0.
  EXPECT_TRUE(VE_VALUE(5).GetString().IsEmpty());
  EXPECT_EQ(VE_VALUE("5").GetInt(), 0);
}

TEST(VEValue, EqualityIsKindAndValue)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case
  {
    const char* name;
    VE_VALUE a, b;
    bool equal;
  };
  // Integer kinds compare by their 32 bits, so -1 equals 0xFFFFFFFF. A bool is stored as 0 or 1,
  // so TRUE differs from 7 although 7 reads as true. For doubles, NaN equals itself and 0.0
  // differs from -0.0, unlike the built-in comparison, which lets a stored NaN pass the round trip
  // above.
  const Case cases[] = {
    {"int and uint alike", VE_VALUE(1), VE_VALUE(1u), true},
    {"int -1 and uint max", VE_VALUE(-1), VE_VALUE(0xFFFFFFFFu), true},
    {"int values differ", VE_VALUE(1), VE_VALUE(2), false},
    {"bool TRUE and int 1", VE_VALUE::Bool(TRUE), VE_VALUE(1), true},
    {"bool TRUE and int 7", VE_VALUE::Bool(TRUE), VE_VALUE(7), false},
    {"colour and uint alike", VE_VALUE::Color(RGB(1, 2, 3)), VE_VALUE(RGB(1, 2, 3)), true},
    {"setbool keeps 0 or 1", VE_VALUE::Bool(42), VE_VALUE::Bool(TRUE), true},
    {"nan equals nan", VE_VALUE(nan), VE_VALUE(nan), true},
    {"zero signs differ", VE_VALUE(0.0), VE_VALUE(-0.0), false},
    {"double is not int", VE_VALUE(1.0), VE_VALUE(1), false},
    {"int 0 is not empty", VE_VALUE(0), VE_VALUE(), false},
    {"strings", VE_VALUE("a"), VE_VALUE(CString("a")), true},
    {"strings differ", VE_VALUE("a"), VE_VALUE("A"), false},
    {"empty string is not empty", VE_VALUE(""), VE_VALUE(), false},
    {"empties", VE_VALUE(), VE_VALUE(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a == c.b, c.equal);
    // Checked in both orders, because mixed types could otherwise give a different answer
    // depending on the side.
    EXPECT_EQ(c.b == c.a, c.equal);
  }
}

TEST(VEValue, AssignmentAcrossTypesKeepsBothIntact)
{
  const std::vector<VE_VALUE> samples = {
    VE_VALUE(), VE_VALUE(3), VE_VALUE(2.5), VE_VALUE::Color(9), VE_VALUE("short"),
    VE_VALUE(CString(std::string(64, 'L'))),  // beyond the string's inline buffer
  };
  // Six samples give 36 ordered pairs, covering string over number, number over string, and string
  // over string.
  for (size_t i = 0; i < samples.size(); ++i) {
    for (size_t j = 0; j < samples.size(); ++j) {
      SCOPED_TRACE(testing::Message() << i << " <- " << j);
      VE_VALUE a = samples[i];
      a = samples[j];
      EXPECT_TRUE(a == samples[j]);
      VE_VALUE b = samples[i];
      VE_VALUE source = samples[j];
      // The source is not looked at after the move; it only has to remain fit for destruction at
      // the end of the loop body.
      b = std::move(source);
      EXPECT_TRUE(b == samples[j]);
      VE_VALUE moved(std::move(b));
      EXPECT_TRUE(moved == samples[j]);
      // Going through a const reference selects the copy assignment with the object as its own
      // source. Releasing the old string before copying would lose the text here.
      const VE_VALUE& self = moved;
      moved = self;
      EXPECT_TRUE(moved == samples[j]);
    }
  }
  VE_VALUE v("text");
  // The setters change type in place: the text must be released here, a string created anew by the
  // next call, and then replaced by a longer one.
  v.SetInt(4);
  EXPECT_EQ(v.GetType(), VE_VT_INT);
  v.SetString("again");
  v.SetString(CString(std::string(40, 'x')));
  EXPECT_EQ(v.GetString().GetLength(), 40);
  v.Clear();
  EXPECT_TRUE(v.IsEmpty());
}

} // namespace
