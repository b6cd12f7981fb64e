// Guards the registry helper: every typed value written through the key holder reads back
// the same, text reads always end with a zero and never pass the caller's capacity, string
// lists parse only within their stored size, a failed read leaves the caller's data alone,
// deleting a sub key takes its whole tree, and Open/Create never leak the key held before.

#include "common/RegistryKeyHolder.h"
#include "platform/Registry.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// SetUp creates this path under HKEY_CURRENT_USER, and the last holder test opens it again with
// KEY_READ alone.
constexpr const char* kKey = "Software\\Quintora Software\\Test";

// Each test gets an open, writable and empty key in holder. The counts and the "no values yet"
// checks in the tests hold only because nothing survives from an earlier test.
class RegistryKeyHolderTest : public testing::Test
{
protected:
  void SetUp() override
  {
    // The reset has to come before Create. The other way round, the key just created would be
    // wiped from under the holder. A failed ASSERT here also keeps the test body from running.
    testenv::ResetRegistryStore();
    ASSERT_NE(holder.Create(HKEY_CURRENT_USER, kKey, KEY_READ | KEY_WRITE), nullptr);
  }
  // Enumeration is ended by a free function that takes no key, so its state lives outside the
  // holder. Ending it here covers a test that stops at an ASSERT in mid enumeration, which would
  // otherwise pass its state on to the next test.
  void TearDown() override { RegistryEnumEnd(); }

  CRegistryKeyHolder holder;
};

// Each case writes through one setter and reads through the getters of its type, on the held
// key and on a sub key of it.
struct RoundTripCase
{
  const char* name;
  // A null sub means the held key itself, and a null value means the default value of the key. The
  // lambdas pick the overload from sub alone and hand value on as it is.
  std::function<BOOL(CRegistryKeyHolder&, LPCSTR sub, LPCSTR value)> write;
  // Returns void because the ASSERT macros leave the function they stand in with a plain return. A
  // failed ASSERT therefore ends only this check, and the loop goes on with the next combination.
  std::function<void(CRegistryKeyHolder&, LPCSTR sub, LPCSTR value)> check;
};

BOOL Write(CRegistryKeyHolder& h, LPCSTR sub, LPCSTR value, DWORD v)
{
  return sub ? h.SetDWordValue(sub, value, v) : h.SetDWordValue(value, v);
}

const RoundTripCase kRoundTrips[] = {
  {"dword",
   [](CRegistryKeyHolder& h, LPCSTR s, LPCSTR v) { return Write(h, s, v, 0xDEADBEEF); },
   [](CRegistryKeyHolder& h, LPCSTR s, LPCSTR v) {
     DWORD d = 0;
     EXPECT_TRUE(s ? h.QueryDWordValue(s, v, &d) : h.QueryDWordValue(v, &d));
     EXPECT_EQ(d, 0xDEADBEEFu);
   }},
  {"string",
   [](CRegistryKeyHolder& h, LPCSTR s, LPCSTR v) {
     return s ? h.SetStringValue(s, v, "héllo") : h.SetStringValue(v, "héllo");
   },
   [](CRegistryKeyHolder& h, LPCSTR s, LPCSTR v) {
     CString str;
     EXPECT_TRUE(s ? h.QueryCStringValue(s, v, str) : h.QueryCStringValue(v, str));
     EXPECT_EQ(str.Str(), "héllo");  // the stored terminator is not part of the text
     // Filling the buffer with 'x' means EXPECT_STREQ can pass only if the read itself wrote the
     // ending zero.
     char buf[16];
     std::memset(buf, 'x', sizeof buf);
     EXPECT_TRUE(s ? h.QueryStringValue(s, v, buf, sizeof buf) : h.QueryStringValue(v, buf, sizeof buf));
     EXPECT_STREQ(buf, "héllo");
     char* p = nullptr;
     int size = -1;
     EXPECT_TRUE(s ? h.QueryStringValueAlloc(s, v, &p, &size) : h.QueryStringValueAlloc(v, &p, &size));
     ASSERT_NE(p, nullptr);
     EXPECT_STREQ(p, "héllo");
     // In UTF-8 the é takes two bytes, so the text is 6 bytes long and the stored zero makes 7.
     // The size reported is the stored size, not the text length.
     EXPECT_EQ(size, 7);
     std::free(p);
   }},
  {"binary",
   [](CRegistryKeyHolder& h, LPCSTR s, LPCSTR v) {
     static const char bytes[] = {1, 0, 2, 0, 3};
     return s ? h.SetBinaryValue(s, v, bytes, 5) : h.SetBinaryValue(v, bytes, 5);
   },
   [](CRegistryKeyHolder& h, LPCSTR s, LPCSTR v) {
     char buf[5] = {};
     EXPECT_TRUE(s ? h.QueryBinaryValue(s, v, buf, 5) : h.QueryBinaryValue(v, buf, 5));
     // The s suffix keeps the zeros inside the literal. A plain C string would end after the first
     // byte and the comparison would miss the rest.
     EXPECT_EQ(std::string(buf, 5), "\1\0\2\0\3"s);
     void* p = nullptr;
     int size = 0;
     EXPECT_TRUE(s ? h.QueryBinaryValueAlloc(s, v, &p, &size) : h.QueryBinaryValueAlloc(v, &p, &size));
     ASSERT_EQ(size, 5);
     EXPECT_EQ(std::memcmp(p, buf, 5), 0);
     std::free(p);
   }},
  {"string list",
   [](CRegistryKeyHolder& h, LPCSTR s, LPCSTR v) {
     CStringArray a;
     a.Add("one");
     a.Add("two words");
     return s ? h.SetCStringArrayValue(s, v, a) : h.SetCStringArrayValue(v, a);
   },
   [](CRegistryKeyHolder& h, LPCSTR s, LPCSTR v) {
     CStringArray a;
     // The read must replace the array, not append to it. With "stale" kept, the size would be 3
     // instead of 2.
     a.Add("stale");
     EXPECT_TRUE(s ? h.QueryCStringArrayValue(s, v, a) : h.QueryCStringArrayValue(v, a));
     ASSERT_EQ(a.GetSize(), 2);
     EXPECT_EQ(a[0].Str(), "one");
     EXPECT_EQ(a[1].Str(), "two words");
     char** pp = nullptr;
     int n = 0;
     EXPECT_TRUE(s ? h.QueryMultiStringValueAlloc(s, v, &pp, &n) : h.QueryMultiStringValueAlloc(v, &pp, &n));
     ASSERT_EQ(n, 2);
     EXPECT_STREQ(pp[1], "two words");
     // Each text is its own allocation, and so is the pointer array, so the caller frees the texts
     // first and the array last.
     for (int i = 0; i < n; ++i)
       std::free(pp[i]);
     std::free(pp);
     char* fixed[2] = {};
     EXPECT_TRUE(s ? h.QueryMultiStringValue(s, v, fixed, 2) : h.QueryMultiStringValue(v, fixed, 2));
     EXPECT_STREQ(fixed[0], "one");
     std::free(fixed[0]);
     std::free(fixed[1]);
     // Two texts do not fit one slot. The read must fail as a whole and leave the slot null, so a
     // caller has nothing to free after a failure.
     char* tooFew[1] = {};
     EXPECT_FALSE(s ? h.QueryMultiStringValue(s, v, tooFew, 1) : h.QueryMultiStringValue(v, tooFew, 1));
     EXPECT_EQ(tooFew[0], nullptr);
   }},
  {"empty string list",
   [](CRegistryKeyHolder& h, LPCSTR s, LPCSTR v) {
     return s ? h.SetMultiStringValue(s, v, nullptr, 0) : h.SetMultiStringValue(v, nullptr, 0);
   },
   [](CRegistryKeyHolder& h, LPCSTR s, LPCSTR v) {
     CRegistryValue rv;
     EXPECT_TRUE(s ? h.QueryValue(s, v, &rv) : h.QueryValue(v, &rv));
     EXPECT_EQ(rv.GetType(), static_cast<int>(REG_MULTI_SZ));
     // An empty list is stored as two zero bytes, not as no data. The length is passed to
     // std::string because the bytes start with a zero.
     EXPECT_EQ(std::string(static_cast<const char*>(rv.GetData()), rv.GetSize()), "\0\0"s);
     CStringArray a;
     a.Add("stale");
     EXPECT_TRUE(rv.GetCStringArray(a));
     EXPECT_EQ(a.GetSize(), 0);
   }},
  {"record",
   [](CRegistryKeyHolder& h, LPCSTR s, LPCSTR v) {
     CRegistryValue rv;
     rv.SetString("first");
     rv.SetString("second");  // frees "first" (the leak check would see it)
     return s ? h.SetValue(s, v, &rv) : h.SetValue(v, &rv);
   },
   [](CRegistryKeyHolder& h, LPCSTR s, LPCSTR v) {
     CString str;
     EXPECT_TRUE(s ? h.QueryCStringValue(s, v, str) : h.QueryCStringValue(v, str));
     EXPECT_EQ(str.Str(), "second");
   }},
};

TEST_F(RegistryKeyHolderTest, EveryTypeRoundTripsOnHeldKeyAndSubKey)
{
  // The store is not reset between rounds, so each case writes over the same names with a new
  // type, for example binary over string. This also checks that a write replaces the old type and
  // size. Six cases on two keys and two value names give 24 writes, each checked twice.
  for (const RoundTripCase& c : kRoundTrips) {
    // The cast is needed because a braced list in a range-for must have one element type, and a
    // bare nullptr next to a string literal would not compile.
    for (const char* sub : {static_cast<const char*>(nullptr), "Sub\\Deeper"}) {
      for (const char* value : {"Name", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(std::string(c.name) + (sub ? " on sub key" : " on held key") +
                     (value ? " named" : " default"));
        ASSERT_TRUE(c.write(holder, sub, value));
        c.check(holder, sub, value);
        // The holder is not reopened after this call, so the second check also requires that the
        // held key stays usable.
        RegistryForgetStoresForTesting();  // and again from the file
        c.check(holder, sub, value);
      }
    }
  }
}

TEST_F(RegistryKeyHolderTest, WrongTypeAndMissingValuesLeaveOutputsUnchanged)
{
  // The text looks like a number on purpose: a DWORD read must go by the stored type and fail, not
  // convert "12".
  ASSERT_TRUE(holder.SetStringValue("Text", "12"));
  ASSERT_TRUE(holder.SetDWordValue("Number", 7));
  struct Case
  {
    const char* name;
    std::function<BOOL()> read;
  };
  DWORD d = 99;
  char buf[8] = "keep";
  CStringArray a;
  a.Add("keep");
  // A marker address that is neither null nor a real block, so both a new allocation and a reset
  // to null would show. It must never be freed or read.
  void* p = reinterpret_cast<void*>(1);
  const Case cases[] = {
    {"dword from text", [&] { return holder.QueryDWordValue("Text", &d); }},
    {"dword missing", [&] { return holder.QueryDWordValue("Missing", &d); }},
    {"dword in missing sub key", [&] { return holder.QueryDWordValue("NoSuchKey", "Number", &d); }},
    {"string from dword", [&] { return holder.QueryStringValue("Number", buf, sizeof buf); }},
    {"binary from text", [&] { return holder.QueryBinaryValueAlloc("Text", &p, nullptr); }},
    {"list from text", [&] { return holder.QueryCStringArrayValue("Text", a); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.read());
  }
  EXPECT_EQ(d, 99u);
  EXPECT_STREQ(buf, "keep");
  EXPECT_EQ(a.GetSize(), 1);
  EXPECT_EQ(p, reinterpret_cast<void*>(1));
  // The one documented exception: a failed CString read empties the string.
  CString s("keep");
  EXPECT_FALSE(holder.QueryCStringValue("Number", s));
  EXPECT_TRUE(s.IsEmpty());
  // No sub key was created by the failed read.
  UINT nSub = 9, nVal = 9;
  EXPECT_TRUE(holder.QueryKeyInfo(&nSub, &nVal));
  EXPECT_EQ(nSub, 0u);
  EXPECT_EQ(nVal, 2u);
}

TEST_F(RegistryKeyHolderTest, StringReadsAreBoundedAndTerminated)
{
  ASSERT_TRUE(holder.SetStringValue("T", "abcd"));  // stored size 5 with its zero
  struct Case
  {
    const char* name;
    UINT capacity;
    bool ok;
  };
  const Case cases[] = {{"exact", 5, true}, {"one short", 4, false}, {"roomy", 8, true}, {"zero", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One byte larger than the largest capacity tried, 8, so a write just past the end lands in
    // buf[8] and is seen.
    char buf[9];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(holder.QueryStringValue("T", buf, c.capacity), c.ok ? TRUE : FALSE);
    if (c.ok) {
      EXPECT_STREQ(buf, "abcd");
    }
    // After a good read, bytes 5 to 8 must still be 'x', so the spare room is not padded with
    // zeros. After a failed read the check starts at 0: with capacity 4, not even a cut "abc" or a
    // lone zero may appear.
    for (UINT i = c.ok ? 5 : 0; i < sizeof buf; ++i)
      EXPECT_EQ(buf[i], 'x') << "byte " << i << " written past the result";
  }
  // The record getter adds its own zero, so it needs one byte more than the size.
  CRegistryValue rv;
  ASSERT_TRUE(holder.QueryValue("T", &rv));
  char buf[6];
  // The stored size is 5 including its zero, and the getter's own zero makes 6, so 5 must fail and
  // 6 must pass.
  EXPECT_FALSE(rv.GetString(buf, 5));
  EXPECT_TRUE(rv.GetString(buf, 6));
  EXPECT_STREQ(buf, "abcd");
}

TEST_F(RegistryKeyHolderTest, ListParsingStaysWithinStoredSize)
{
  struct Case
  {
    const char* name;
    std::string bytes;
    std::vector<std::string> want;
  };
  // A text ends at a zero or at the stored size, whichever comes first: the 4 bytes of "a\0bc"
  // still give "bc". An empty text ends the list, so "b" in the last case is never reached.
  const Case cases[] = {
    {"well formed", "a\0bc\0\0"s, {"a", "bc"}},
    {"no final zeros", "a\0bc"s, {"a", "bc"}},
    {"one zero", "\0"s, {}},
    {"no bytes", ""s, {}},
    {"stops at empty string", "a\0\0b\0\0"s, {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Exactly sized heap buffer, so a read past it is caught by the sanitizer build.
    void* p = std::malloc(c.bytes.size() ? c.bytes.size() : 1);
    std::memcpy(p, c.bytes.data(), c.bytes.size());
    CRegistryValue rv;
    // The test does not free p, because the record takes the block over and releases it.
    rv.AdoptBuffer(static_cast<int>(REG_MULTI_SZ), p, static_cast<UINT>(c.bytes.size()));
    CStringArray a;
    ASSERT_TRUE(rv.GetCStringArray(a));
    ASSERT_EQ(a.GetSize(), static_cast<int>(c.want.size()));
    for (size_t i = 0; i < c.want.size(); ++i)
      EXPECT_EQ(a[static_cast<int>(i)].Str(), c.want[i]);
    CString s;
    // A list also counts as text for this getter, even with no bytes at all, while a binary record
    // is refused in the last test.
    EXPECT_TRUE(rv.GetCString(s));
  }
}

TEST_F(RegistryKeyHolderTest, RecordQueryReplacesAndFreesEarlierContents)
{
  ASSERT_TRUE(holder.SetDWordValue("N", 5));
  CRegistryValue rv;
  rv.SetString("a text that must be freed");
  ASSERT_TRUE(holder.QueryValue("N", &rv));
  DWORD d = 0;
  EXPECT_TRUE(rv.GetDWord(&d));
  EXPECT_EQ(d, 5u);
  // A DWORD is kept in the record itself, so no buffer may be left from the text it held before.
  EXPECT_EQ(rv.GetData(), nullptr);
  // A failed query keeps the record.
  EXPECT_FALSE(holder.QueryValue("Missing", &rv));
  EXPECT_EQ(rv.GetType(), static_cast<int>(REG_DWORD));
  // Free returns the type the record had before it was emptied.
  EXPECT_EQ(rv.Free(), static_cast<int>(REG_DWORD));
  EXPECT_EQ(rv.GetType(), 0);  // Free empties every type
  // An empty record has type 0 and nothing to store, so writing it must fail.
  EXPECT_FALSE(holder.SetValue("Empty", &rv));
}

TEST_F(RegistryKeyHolderTest, DeletingSubKeyRemovesWholeTree)
{
  ASSERT_TRUE(holder.SetDWordValue("Tree\\A\\A1", "v", 1));
  ASSERT_TRUE(holder.SetDWordValue("Tree\\A\\A2", "v", 2));
  ASSERT_TRUE(holder.SetDWordValue("Tree\\B", "v", 3));
  ASSERT_TRUE(holder.SetDWordValue("Keep", "v", 4));
  ASSERT_TRUE(holder.SetDWordValue("Tree", "x", 5));

  EXPECT_TRUE(holder.DeleteValue("Tree", "x"));  // a value of the sub key only
  UINT nSub = 0, nVal = 9;
  EXPECT_TRUE(holder.QueryKeyInfo("Tree", &nSub, &nVal));
  // Only direct sub keys count: A and B make 2, while A1 and A2 below A are left out.
  EXPECT_EQ(nSub, 2u);
  EXPECT_EQ(nVal, 0u);

  // With a sub key given, a null value name means the sub key itself, not its default value, and
  // everything below it goes too.
  EXPECT_TRUE(holder.DeleteValue("Tree", nullptr));
  EXPECT_FALSE(holder.QueryKeyInfo("Tree", &nSub, &nVal));
  // Unlike the typed reads, a failed key query does write its outputs: nSub goes from 2 to 0.
  EXPECT_EQ(nSub, 0u);
  EXPECT_EQ(nVal, 0u);
  EXPECT_TRUE(holder.QueryKeyInfo(&nSub, nullptr));
  EXPECT_EQ(nSub, 1u);

  // Neither a sub key nor a value name: nothing is deleted.
  EXPECT_FALSE(RegistryDelete(holder.GetKey(), nullptr, nullptr));
  // With one argument, null is refused. It deletes neither the default value nor the held key.
  EXPECT_FALSE(holder.DeleteValue(nullptr));
  EXPECT_TRUE(holder.QueryKeyInfo(&nSub, nullptr));
  EXPECT_EQ(nSub, 1u);

  EXPECT_TRUE(holder.DeleteAllSubKeys());
  EXPECT_TRUE(holder.QueryKeyInfo(&nSub, nullptr));
  EXPECT_EQ(nSub, 0u);
  EXPECT_FALSE(holder.DeleteValue("Missing"));
}

TEST_F(RegistryKeyHolderTest, EnumeratesValuesInOrder)
{
  char* name = nullptr;
  CRegistryValue rv;
  EXPECT_FALSE(holder.EnumFirstValue(&name, &rv));  // no values yet
  ASSERT_TRUE(holder.SetDWordValue("first", 1));
  ASSERT_TRUE(holder.SetStringValue("a much longer second name", "two"));
  ASSERT_TRUE(holder.EnumFirstValue(&name, &rv));
  // The order is that of writing, not of the alphabet, which would put "a much longer second name"
  // first.
  EXPECT_STREQ(name, "first");
  DWORD d = 0;
  EXPECT_TRUE(rv.GetDWord(&d));
  EXPECT_EQ(d, 1u);
  ASSERT_TRUE(holder.EnumNextValue(&name, &rv));
  EXPECT_STREQ(name, "a much longer second name");
  CString s;
  EXPECT_TRUE(rv.GetCString(s));
  EXPECT_EQ(s.Str(), "two");
  EXPECT_FALSE(holder.EnumNextValue(&name, &rv));
  holder.EnumEnd();
  // After EnumEnd, a next call must fail and not start again at the first value.
  EXPECT_FALSE(holder.EnumNextValue(&name, &rv));
}

TEST_F(RegistryKeyHolderTest, OpenAndCreateReplaceTheHeldKey)
{
  // Create on an existing key opens it, and the holder keeps the returned key.
  ASSERT_TRUE(holder.SetDWordValue("Existing", "v", 3));
  // The parent passed in is the key the holder is about to replace, so it must stay open until the
  // sub key has been opened.
  HKEY h = holder.Create(holder.GetKey(), "Existing", KEY_READ | KEY_WRITE);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(holder.GetKey(), h);
  DWORD d = 0;
  // The same holder now reads inside "Existing", so "v" needs no sub key name.
  EXPECT_TRUE(holder.QueryDWordValue("v", &d));
  EXPECT_EQ(d, 3u);

  // A failed Open holds nothing; reads then fail cleanly.
  EXPECT_EQ(holder.Open(HKEY_CURRENT_USER, "No\\Such\\Key"), nullptr);
  EXPECT_EQ(holder.GetKey(), nullptr);
  EXPECT_FALSE(holder.QueryDWordValue("v", &d));
  EXPECT_FALSE(holder.SetDWordValue("v", 1));

  // A read-only key refuses writes.
  ASSERT_NE(holder.Open(HKEY_CURRENT_USER, kKey, KEY_READ), nullptr);
  EXPECT_FALSE(holder.SetDWordValue("w", 1));
  EXPECT_TRUE(holder.QueryDWordValue("Existing", "v", &d));

  // The holder still has the read-only key at this point, so the null below shows that a failed
  // Connect drops it, as a failed Open does.
  EXPECT_EQ(holder.Connect("elsewhere", HKEY_CURRENT_USER), nullptr);
  EXPECT_EQ(holder.GetKey(), nullptr);
  // HKEY_LOCAL_MACHINE is read-only and empty: its writes fail.
  EXPECT_EQ(holder.Create(HKEY_LOCAL_MACHINE, "Software\\X"), nullptr);
}

// A plain TEST without the fixture: these functions work on a record in memory and need no key.
TEST(RegistryValueTest, SettersAndRecordFunctions)
{
  CRegistryValue rv;
  EXPECT_FALSE(RegistryValueSetString(nullptr, "x"));
  EXPECT_FALSE(RegistryValueSetString(&rv, nullptr));
  EXPECT_EQ(rv.GetType(), 0);
  const char* texts[] = {"a", nullptr, "", "b"};
  ASSERT_TRUE(RegistryValueSetMultiString(&rv, const_cast<char**>(texts), 4));
  // NULL and empty texts are left out: an empty one would end the list for every reader.
  EXPECT_EQ(std::string(static_cast<const char*>(rv.GetData()), rv.GetSize()), "a\0b\0\0"s);
  char* out = nullptr;
  int size = 0;
  ASSERT_TRUE(RegistryValueGetStringAlloc(&rv, &out, &size));
  // The stored bytes are a, 0, b, 0, 0, which makes 5. The copy has one more zero at index 5 that
  // the size does not count, so it is terminated whatever the data holds.
  EXPECT_EQ(size, 5);
  EXPECT_EQ(out[5], 0);
  std::free(out);
  ASSERT_TRUE(RegistryValueSetBinary(&rv, "\0\1", 2));
  char b2[1];
  // Two bytes do not fit into one, and the read must fail and not return a cut copy.
  EXPECT_FALSE(RegistryValueGetBinary(&rv, b2, 1));
  CString s;
  EXPECT_FALSE(RegistryValueGetCString(&rv, s));  // not a text type
  EXPECT_EQ(RegistryValueFree(&rv), static_cast<int>(REG_BINARY));
  EXPECT_TRUE(RegistryValueInit(&rv));
  EXPECT_EQ(rv.GetType(), 0);
}

} // namespace
