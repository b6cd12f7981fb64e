// Guards the registry store: every value type comes back byte for byte after a save and a
// fresh read, names ignore case, HKEY_LOCAL_MACHINE stays empty and read-only, queries never
// write past the caller's buffer, two processes writing at once lose nothing, a damaged
// store file keeps its good values and a copy of itself, a failed save changes nothing, and
// the text form's escapes and hex stay exactly as they are. Batches: one write of each store
// with the bytes the changes one by one give, another program's writes meanwhile kept, and a
// store interrupted between two batches read whole.

#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/Utf8.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Path of the file behind HKEY_CURRENT_USER, which the tests read and write directly to check or
// prepare its text.
std::string UserFile()
{
  return RegistryStoreFile(HKEY_CURRENT_USER).Str();
}

// Starts each test from a reset store and wraps the registry calls in short helpers. The helpers
// are static, so lambdas run in forked children can use them without the fixture.
class RegistryTest : public testing::Test
{
protected:
  void SetUp() override
  {
    testenv::ResetRegistryStore();
  }
  // The write fault is a static setting of CFile and would outlast a test that stops at a failed
  // ASSERT, so it is switched off here for every test.
  void TearDown() override { CFile::SetWriteFaultForTesting(-1); }

  // Creates or opens a key and gives its handle, which the caller must close. A failure is
  // recorded without ending the test, and the handle is then whatever the call left.
  static HKEY Create(HKEY root, const char* sub, REGSAM sam = KEY_ALL_ACCESS, DWORD* disposition = nullptr)
  {
    HKEY k = nullptr;
    EXPECT_EQ(RegCreateKeyExA(root, sub, 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr, &k, disposition),
              ERROR_SUCCESS);
    return k;
  }
  // Passes exactly the bytes of the string and adds no terminator, so a test can see what the
  // store itself adds to "hello".
  static LONG Set(HKEY k, const char* name, DWORD type, const std::string& bytes)
  {
    return RegSetValueExA(k, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size()));
  }
  /// The value's bytes, read with a size query first; "<error N>" on failure.
  static std::string Query(HKEY k, const char* name, DWORD* type = nullptr)
  {
    // The first call has no buffer and asks for the size. The second gets a buffer of just that
    // size, so a store that reports too little shows up as an error here.
    DWORD size = 0;
    LONG rc = RegQueryValueExA(k, name, nullptr, type, nullptr, &size);
    // Putting the error into the returned text lets one comparison check both outcomes: "<error
    // 2>" is a missing value, "<error 5>" a denied access.
    if (rc != ERROR_SUCCESS)
      return "<error " + std::to_string(rc) + ">";
    std::string buf(size, '\0');
    rc = RegQueryValueExA(k, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buf.data()), &size);
    if (rc != ERROR_SUCCESS)
      return "<error " + std::to_string(rc) + ">";
    buf.resize(size);
    return buf;
  }
  static std::vector<std::string> SubKeys(HKEY k)
  {
    std::vector<std::string> names;
    char name[256];
    // Any result but success ends the loop, so an error looks like the end of the list. The buffer
    // has room for names of up to 255 bytes.
    for (DWORD i = 0; RegEnumKeyA(k, i, name, sizeof name) == ERROR_SUCCESS; ++i)
      names.push_back(name);
    return names;
  }
};

// Builds the run of bytes from the given one to 255. Strings start at 1, as a zero would end them;
// binary values start at 0. The counter is an int because a byte would wrap at 255 and the loop
// would not end.
std::string AllBytes(int from)
{
  std::string s;
  for (int b = from; b <= 255; ++b)
    s += static_cast<char>(b);
  return s;
}

TEST_F(RegistryTest, EveryValueTypeSurvivesARestart)
{
  // Mixes line breaks, quotes and valid UTF-8 with stray bytes that are not UTF-8, so plain
  // copying would break both the lines and the encoding of the store file.
  const std::string awkward = "line 1\nline 2\r\n\ttab \\ back \"quoted\" 中文 \x01\x7f\x80\xff\xc3";
  // Text types are normalized: cut at the first zero and given one terminator. A string list stops
  // at its first empty string and gets its final zero, so "a\0b" comes back as "a\0b\0\0". Other
  // types keep their bytes, even a dword of two. The s suffix keeps zeros inside the literals.
  struct Case { const char* name; DWORD type; std::string set; std::string want; } cases[] = {
    {"string", REG_SZ, "hello", "hello\0"s},
    {"string with its terminator", REG_SZ, "hello\0"s, "hello\0"s},
    {"string ends at its first zero", REG_SZ, "abc\0garbage\0"s, "abc\0"s},
    {"empty string", REG_SZ, "", "\0"s},
    {"awkward string", REG_SZ, awkward, awkward + '\0'},
    {"string of bytes 1 to 255", REG_SZ, AllBytes(1), AllBytes(1) + '\0'},
    {"expand string", REG_EXPAND_SZ, "%HOME%\\Shapes", "%HOME%\\Shapes\0"s},
    {"link", REG_LINK, "\\Registry\\Machine", "\\Registry\\Machine\0"s},
    {"dword", REG_DWORD, "\x2a\0\0\0"s, "\x2a\0\0\0"s},
    {"dword max", REG_DWORD, "\xff\xff\xff\xff", "\xff\xff\xff\xff"},
    {"dword of two bytes", REG_DWORD, "\x01\x02", "\x01\x02"},
    {"binary 0 to 255", REG_BINARY, AllBytes(0), AllBytes(0)},
    {"empty binary", REG_BINARY, "", ""},
    {"string list", REG_MULTI_SZ, "one\0二\0three\nlines\0\0"s, "one\0二\0three\nlines\0\0"s},
    {"string list without its end", REG_MULTI_SZ, "a\0b"s, "a\0b\0\0"s},
    {"string list ends at an empty string", REG_MULTI_SZ, "a\0\0b\0\0"s, "a\0\0"s},
    {"empty string list", REG_MULTI_SZ, "\0\0"s, "\0\0"s},
    {"string list of no bytes", REG_MULTI_SZ, "", "\0\0"s},
    {"string list of awkward strings", REG_MULTI_SZ, awkward + '\0' + AllBytes(1) + '\0', awkward + '\0' + AllBytes(1) + "\0\0"s},
    {"unknown type", 0x12345, "\0\x01\xff"s, "\0\x01\xff"s},
    {"none, empty", REG_NONE, "", ""},
    {"qword", REG_QWORD, "\x01\0\0\0\0\0\0\x80"s, "\x01\0\0\0\0\0\0\x80"s},
  };
  HKEY k = Create(HKEY_CURRENT_USER, "Software\\Quintora Software\\Types");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Set(k, c.name, c.type, c.set), ERROR_SUCCESS);
    DWORD type = 0;
    // The value is read back at once as well as after the restart below, so a difference between
    // memory and file can be told apart.
    EXPECT_EQ(Query(k, c.name, &type), c.want);
    EXPECT_EQ(type, c.type);
  }
  RegCloseKey(k);

  std::string text = testenv::ReadFile(UserFile());
  // Several values hold bytes such as 0x80 and 0xff, so the file can be valid UTF-8 only if those
  // are escaped.
  EXPECT_TRUE(Utf8IsValid(text));
  // The dword bytes 2a 00 00 00 appear as the decimal 42. A type without a name of its own is
  // written as its decimal number, 0x12345 being 74565, with the data in hex.
  for (const char* line : {"[Software\\Quintora Software\\Types]\n", "\"dword\" = dword 42\n",
                           "\"string\" = sz \"hello\"\n", "\"empty string list\" = multi_sz\n",
                           "\"unknown type\" = hex(74565) 0001ff\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;

  RegistryForgetStoresForTesting();  // as a program started afresh
  k = Create(HKEY_CURRENT_USER, "Software\\Quintora Software\\Types", KEY_READ);
  DWORD i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DWORD type = 0;
    EXPECT_EQ(Query(k, c.name, &type), c.want);
    EXPECT_EQ(type, c.type);
    char name[64];
    DWORD cch = sizeof name;
    // The index moves in step with the table, so the values must come back from the file in the
    // order they were set, not sorted.
    ASSERT_EQ(RegEnumValueA(k, i++, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, c.name);  // in the order first set
  }
  RegCloseKey(k);
}

TEST_F(RegistryTest, KeysCreateOpenEnumerateDelete)
{
  DWORD disposition = 0;
  // Creating "A\zeta" makes "A" on the way. The disposition tells a new key from one that was
  // already there.
  HKEY a = Create(HKEY_CURRENT_USER, "A\\zeta", KEY_ALL_ACCESS, &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(Create(HKEY_CURRENT_USER, "A\\zeta", KEY_ALL_ACCESS, &disposition));
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(Create(HKEY_CURRENT_USER, "A\\Beta\\Deep"));
  RegCloseKey(Create(HKEY_CURRENT_USER, "A\\alpha"));
  RegCloseKey(Create(HKEY_CURRENT_USER, "A\\\\b\\"));  // empty path parts are skipped

  HKEY parent = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "A", 0, KEY_READ | KEY_WRITE, &parent), ERROR_SUCCESS);
  // Sub keys come sorted without regard to case, not in the order of creation. Plain byte order
  // would put "Beta" before "alpha".
  EXPECT_EQ(SubKeys(parent), (std::vector<std::string>{"alpha", "b", "Beta", "zeta"}));
  // The count of values starts at 9 so that the 0 expected below shows the call really wrote it.
  // The longest name, "alpha", counts as 5, without a terminator.
  DWORD subKeys = 0, values = 9, maxSub = 0;
  ASSERT_EQ(RegQueryInfoKeyA(parent, nullptr, nullptr, nullptr, &subKeys, &maxSub, nullptr, &values, nullptr,
                             nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 4u);
  EXPECT_EQ(maxSub, 5u);
  EXPECT_EQ(values, 0u);

  // A handle that is not null going in shows that a failed open sets it to null.
  HKEY missing = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "A\\none", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(missing, nullptr);
  // Deleting is not recursive, so a caller has to remove the deepest keys first. The refused call
  // leaves Beta and Deep in place for the calls that follow.
  EXPECT_EQ(RegDeleteKeyA(parent, "Beta"), ERROR_ACCESS_DENIED);  // still has a sub key
  EXPECT_EQ(RegDeleteKeyA(parent, "Beta\\Deep"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(parent, "Beta"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(parent, "Beta"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(parent, "zeta"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(parent, ""), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Set(a, "x", REG_SZ, "y"), ERROR_KEY_DELETED);  // a named the deleted zeta
  // 1018 is ERROR_KEY_DELETED. A handle to a deleted key can no longer read or write, but it still
  // has to be closed, and closing it a second time is refused.
  EXPECT_EQ(Query(a, "x"), "<error 1018>");
  EXPECT_EQ(RegCloseKey(a), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(a), ERROR_INVALID_HANDLE);

  // Values: default value, deletion, and the default-value calls through a sub key.
  EXPECT_EQ(Set(parent, nullptr, REG_SZ, "default"), ERROR_SUCCESS);
  EXPECT_EQ(Set(parent, "second", REG_DWORD, "\1\0\0\0"s), ERROR_SUCCESS);
  char name[16];
  DWORD cch = sizeof name;
  // The default value is listed like any other, under an empty name. The length given back leaves
  // out the terminator, so it is 0 here.
  ASSERT_EQ(RegEnumValueA(parent, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(cch, 0u);
  EXPECT_EQ(RegEnumValueA(parent, 2, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegDeleteValueA(parent, ""), ERROR_SUCCESS);
  // An empty name and a null name both mean the default value, so the first deletion leaves
  // nothing for the second to find.
  EXPECT_EQ(RegDeleteValueA(parent, nullptr), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Query(parent, "second"), "\1\0\0\0"s);

  // One call creates the whole path of keys and sets the default value of the last one.
  EXPECT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, ".jmg\\shell\\open\\command", REG_SZ, "\"/opt/p\" \"%1\"", 3),
            ERROR_SUCCESS);
  char text[64];
  LONG size = sizeof text;
  EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, ".JMG\\Shell\\Open\\Command", text, &size), ERROR_SUCCESS);
  EXPECT_STREQ(text, "\"/opt/p\" \"%1\"");  // the whole text: the size given is ignored
  // The text has 13 characters, and the size counts the terminator as well.
  EXPECT_EQ(size, 14);
  // The call before overwrote size with 14, so it must be set to the buffer's room again.
  size = sizeof text;
  EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, ".jmg\\shell", text, &size), ERROR_SUCCESS);
  EXPECT_STREQ(text, "");  // a key without a default value
  EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, ".none", text, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_NE(testenv::ReadFile(RegistryStoreFile(HKEY_CLASSES_ROOT).Str()).find("[.jmg\\shell\\open\\command]"),
            std::string::npos);
  EXPECT_EQ(testenv::ReadFile(UserFile()).find(".jmg"), std::string::npos);  // a root of its own

  RegCloseKey(parent);
  RegistryForgetStoresForTesting();
  HKEY again = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "A", 0, KEY_READ, &again), ERROR_SUCCESS);
  // Beta and zeta were deleted before the store was read afresh, so their absence shows that
  // deletions reach the file too.
  EXPECT_EQ(SubKeys(again), (std::vector<std::string>{"alpha", "b"}));  // empty keys survive
  RegCloseKey(again);
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheFirstSpelling)
{
  // Each pair differs only in case, so folding has to go beyond ASCII. In the Greek name the final
  // "ς" and the capital "Σ" must count as the same letter.
  struct Case { const char* name; const char* written; const char* asked; } cases[] = {
    {"ASCII", "nTest0", "NTEST0"},
    {"Latin-1", "Ärger", "äRGER"},
    {"Latin Extended-A", "Łódź", "łÓDŹ"},
    {"Greek with final sigma", "Σίσυφος", "σΊΣΥΦΟΣ"},
    {"Cyrillic", "Привет", "пРИВЕТ"},
    {"Chinese", "设置", "设置"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string key = std::string("Software\\") + c.written;
    std::string asked = std::string("SOFTWARE\\") + c.asked;
    HKEY k = Create(HKEY_CURRENT_USER, key.c_str());
    EXPECT_EQ(Set(k, c.written, REG_SZ, "first"), ERROR_SUCCESS);
    HKEY again = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, asked.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &again,
                              &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    // Written through the second handle and read through the first under the other spelling, the
    // value can match only if both handles name one key and one value.
    EXPECT_EQ(Set(again, c.asked, REG_SZ, "second"), ERROR_SUCCESS);
    EXPECT_EQ(Query(k, c.written), "second\0"s);
    char name[64];
    DWORD cch = sizeof name;
    ASSERT_EQ(RegEnumValueA(k, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, c.written);
    // No second value may exist: one stored again under the new spelling would turn up at index 1.
    EXPECT_EQ(RegEnumValueA(k, 1, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(k);
    RegCloseKey(again);
  }
  HKEY software = Create(HKEY_CURRENT_USER, "software");
  // One sub key for each case means that asking for "SOFTWARE" and for the other spellings created
  // no duplicates.
  EXPECT_EQ(SubKeys(software).size(), std::size(cases));
  EXPECT_EQ(Query(software, "Ärger"), "<error 2>");  // values are per key
  RegCloseKey(software);
  EXPECT_NE(testenv::ReadFile(UserFile()).find("[Software\\Σίσυφος]"), std::string::npos);
}

TEST_F(RegistryTest, LocalMachineIsEmptyAndAccessMasksCount)
{
  HKEY k = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tools\\Info", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(k, nullptr);
  // A missing key is reported as missing even when write access is asked for. Only a key that
  // exists, such as the root itself further down, gives the access error.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_ALL_ACCESS, &k), ERROR_FILE_NOT_FOUND);
  // The key does not exist, so opening it would mean creating it, and this root refuses that even
  // for read access.
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\X", 0, nullptr, 0, KEY_READ, nullptr, &k, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(Set(HKEY_LOCAL_MACHINE, "v", REG_SZ, "x"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegSetValueA(HKEY_LOCAL_MACHINE, "Sub", REG_SZ, "x", 1), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, "v"), "<error 2>");
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, KEY_WRITE, &k), ERROR_ACCESS_DENIED);
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, nullptr, 0, KEY_READ, &k), ERROR_SUCCESS);
  EXPECT_TRUE(SubKeys(k).empty());
  RegCloseKey(k);
  EXPECT_TRUE(RegistryStoreFile(HKEY_LOCAL_MACHINE).IsEmpty());
  // The refused calls must not touch the other root's store either, so no file has appeared for
  // it.
  EXPECT_FALSE(fs::exists(UserFile()));

  HKEY readOnly = Create(HKEY_CURRENT_USER, "Masks", KEY_READ);  // creating needs no write access
  EXPECT_EQ(Set(readOnly, "v", REG_SZ, "x"), ERROR_ACCESS_DENIED);
  // Access belongs to the handle, not to the key. The same key can be open for reading in one
  // handle and for writing in another, and a value written through this one is visible through the
  // first.
  HKEY writeOnly = Create(HKEY_CURRENT_USER, "Masks", KEY_SET_VALUE);
  EXPECT_EQ(Set(writeOnly, "v", REG_SZ, "x"), ERROR_SUCCESS);
  EXPECT_EQ(Query(writeOnly, "v"), "<error 5>");
  EXPECT_EQ(Query(readOnly, "v"), "x\0"s);
  // Creating a sub key counts as a write to the parent, so the parent's handle decides, whatever
  // access is asked for the new key.
  EXPECT_EQ(RegCreateKeyExA(readOnly, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
            ERROR_ACCESS_DENIED);
  RegCloseKey(readOnly);
  RegCloseKey(writeOnly);
  // Closing a predefined root succeeds and has no effect, so code that closes whatever handle it
  // was given need not treat roots apart.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "nothing"), "<error 2>");  // a root stays usable
}

TEST_F(RegistryTest, QueriesStayInsideTheCallersBuffer)
{
  HKEY k = Create(HKEY_CURRENT_USER, "Bounds");
  ASSERT_EQ(Set(k, "text", REG_SZ, "hello"), ERROR_SUCCESS);
  RegCloseKey(Create(HKEY_CURRENT_USER, "Bounds\\subkey"));
  // "hello" and its terminator take 6 bytes. When the buffer is too small, the size comes back as
  // the room needed, not as the part that would have fitted.
  struct Case { const char* name; DWORD capacity; LONG rc; DWORD size; } cases[] = {
    {"no room", 0, ERROR_MORE_DATA, 6},
    {"room for the text but not its terminator", 5, ERROR_MORE_DATA, 6},
    {"exact room", 6, ERROR_SUCCESS, 6},
    {"more room", 12, ERROR_SUCCESS, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char buf[16];
    // A known filler makes stray writes visible. After a failure no byte may have changed, so the
    // check starts at 0; after success it starts behind the 6 bytes of the value.
    std::memset(buf, 'X', sizeof buf);
    DWORD size = c.capacity, type = 0;
    EXPECT_EQ(RegQueryValueExA(k, "text", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size), c.rc);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(type, REG_SZ);
    for (DWORD i = c.rc == ERROR_SUCCESS ? 6 : 0; i < sizeof buf; ++i) {
      EXPECT_EQ(buf[i], 'X') << "byte " << i;
    }
    if (c.rc == ERROR_SUCCESS) {
      EXPECT_STREQ(buf, "hello");
    }

    std::memset(buf, 'X', sizeof buf);
    LONG lsize = static_cast<LONG>(c.capacity);
    // The key has no default value, which reads as an empty text of one byte. Any room at all is
    // therefore enough, and a capacity of 0 gives ERROR_MORE_DATA.
    EXPECT_EQ(RegQueryValueA(HKEY_CURRENT_USER, "Bounds", buf, &lsize),
              c.capacity ? ERROR_SUCCESS : ERROR_MORE_DATA);
    EXPECT_EQ(lsize, 1);  // no default value: an empty text, when there is room for it
    EXPECT_EQ(buf[0], c.capacity ? '\0' : 'X');
    EXPECT_EQ(buf[1], 'X');

    // Enumeration: the name must fit with its terminator, and the data as well.
    char name[16], data[16];
    std::memset(name, 'X', sizeof name);
    std::memset(data, 'X', sizeof data);
    // The room for a name counts its terminator, so "text" needs 5. On success the length given
    // back is 4, without the terminator; on failure it is the 5 that are needed.
    DWORD cch = c.capacity, cb = sizeof data;
    EXPECT_EQ(RegEnumValueA(k, 0, name, &cch, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &cb),
              c.capacity >= 5 ? ERROR_SUCCESS : ERROR_MORE_DATA);
    if (c.capacity >= 5) {
      EXPECT_STREQ(name, "text");
      EXPECT_EQ(cch, 4u);
    } else {
      EXPECT_EQ(cch, 5u);
      EXPECT_EQ(name[0], 'X');
    }
    cch = sizeof name;
    cb = c.capacity;
    // Now the name has ample room and the data may not, so the result must be the one the direct
    // query gave for the same capacity.
    EXPECT_EQ(RegEnumValueA(k, 0, name, &cch, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &cb), c.rc);
    EXPECT_EQ(cb, c.size);
    cch = c.capacity;
    EXPECT_EQ(RegEnumKeyExA(k, 0, name, &cch, nullptr, nullptr, nullptr, nullptr),
              c.capacity >= 7 ? ERROR_SUCCESS : ERROR_MORE_DATA);
    // "subkey" follows the same rule as value names: it needs 7 with its terminator, and reports 6
    // once it has been copied.
    EXPECT_EQ(cch, c.capacity >= 7 ? 6u : 7u);
  }
  DWORD size = 0;
  // A null buffer with a size asks for the size and succeeds, unlike a real buffer with no room. A
  // buffer without a size is refused, as its length would be unknown.
  EXPECT_EQ(RegQueryValueExA(k, "text", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);
  char buf[8];
  EXPECT_EQ(RegQueryValueExA(k, "text", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), nullptr),
            ERROR_INVALID_PARAMETER);
  RegCloseKey(k);
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing)
{
  const int kValues = 1000;
  HKEY k = Create(HKEY_CURRENT_USER, "Software\\Race");
  ASSERT_EQ(Set(k, "before", REG_SZ, "parent"), ERROR_SUCCESS);  // this process has read the store

  // The pipe is a starting gate and carries no data. The children block in read until the last
  // write end is closed, so both begin writing at nearly the same time.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    // The child inherits the store as this process read it. It must look at the file again before
    // writing, or it would overwrite what the other child has saved.
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      // A child that kept its own copy of the write end would never see the end of the pipe and
      // would wait forever.
      close(go[1]);
      char c;
      int ok = read(go[0], &c, 1) == 0;  // released when the parent closes its end
      HKEY mine = nullptr;
      ok = ok && RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Race", 0, nullptr, 0, KEY_WRITE, nullptr, &mine,
                                 nullptr) == ERROR_SUCCESS;
      for (int i = 0; ok && i < kValues; ++i) {
        std::string name = "p" + std::to_string(p) + "_" + std::to_string(i);
        // The numbers of the two children cannot meet, as i stays below 100000: p0_5 holds 5 and
        // p1_5 holds 100005. A value saved under the wrong name is therefore noticed.
        DWORD v = static_cast<DWORD>(p * 100000 + i);
        ok = RegSetValueExA(mine, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4) == ERROR_SUCCESS;
      }
      // _exit leaves out the exit handlers and the test framework's cleanup, which belong to the
      // parent. The exit status carries the result, because a failed check in a child would not
      // reach the parent.
      _exit(ok ? 0 : 1);
    }
  }
  close(go[0]);
  close(go[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // The first round must notice that the file has changed since this process read it. The second
  // drops the store from memory, and the open handle k still has to find its key afterwards.
  for (bool fresh : {false, true}) {
    SCOPED_TRACE(fresh ? "fresh store" : "store of this process, re-read when changed");
    if (fresh)
      RegistryForgetStoresForTesting();
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKeyA(k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    // Two times 1000 values and the one called "before" make 2001.
    EXPECT_EQ(values, 2u * kValues + 1);
    int wrong = 0;
    for (int p = 0; p < 2; ++p)
      for (int i = 0; i < kValues; ++i) {
        DWORD v = 0, size = 4;
        std::string name = "p" + std::to_string(p) + "_" + std::to_string(i);
        // Mismatches are counted, so a broken store gives one message instead of up to 2000.
        if (RegQueryValueExA(k, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size) != ERROR_SUCCESS ||
            v != static_cast<DWORD>(p * 100000 + i))
          ++wrong;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Query(k, "before"), "parent\0"s);
  }
  RegCloseKey(k);
}

/// Runs body in a child process and waits for it; the child's status.
template <class F>
int InChild(F body)
{
  pid_t child = fork();
  if (child == 0) {
    // A body that returns gives status 0 and skips the exit handlers. One with a result to report,
    // or one that needs the handlers to run, has to end the process itself.
    body();
    _exit(0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  return status;
}

std::string ClassesFile()
{
  return RegistryStoreFile(HKEY_CLASSES_ROOT).Str();
}

TEST_F(RegistryTest, BatchWritesEachStoreOnceWithTheSameBytes)
{
  // What a start writes: settings one by one, some changed again, one deleted, two stores.
  auto writeAll = [] {
    // The same steps run once without a batch and once inside one. Values are stored in the order
    // they are set, so both runs must make the changes in the same order for the files to match.
    HKEY k = Create(HKEY_CURRENT_USER, "Software\\Batch\\IDE");
    for (DWORD i = 0; i < 40; ++i)
      RegSetValueExA(k, ("nSetVal" + std::to_string(i)).c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&i), 4);
    // Changes the type as well as the content, from dword to string. The value keeps its place in
    // the file either way, as the two files are compared byte for byte.
    Set(k, "nSetVal7", REG_SZ, "again");
    RegDeleteValueA(k, "nSetVal3");
    // This key was never created, so the deletion fails and must leave no trace in the batch.
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Batch\\IDE\\Gone");
    HKEY c = Create(HKEY_CLASSES_ROOT, ".jmg");
    Set(c, "", REG_SZ, "Plotterra.Document");
    RegCloseKey(c);
    RegCloseKey(k);
  };
  // Outside a batch each change is saved by itself, which gives the bytes to compare with. The
  // reset then lets the second run start from nothing as well.
  writeAll();
  const std::string userOneByOne = testenv::ReadFile(UserFile()), classesOneByOne = testenv::ReadFile(ClassesFile());
  testenv::ResetRegistryStore();

  // The counter runs on from earlier writes, so only the difference is meaningful.
  const unsigned long before = RegistryForcedFlushCountForTesting();
  RegistryBeginBatch();
  RegistryBeginBatch();  // nested: only the outermost end writes
  writeAll();
  // The inner end reports success although nothing has been written: the file is still missing and
  // the flush count unchanged just below.
  EXPECT_TRUE(RegistryEndBatch());
  HKEY k = Create(HKEY_CURRENT_USER, "Software\\Batch\\IDE");
  // The last value set by the loop is 39, which is 0x27. Reads inside a batch must see its
  // changes, although the disk does not have them yet.
  EXPECT_EQ(Query(k, "nSetVal39"), "\x27\0\0\0"s);  // read back before it is on disk
  EXPECT_EQ(Query(k, "nSetVal7"), "again\0"s);
  EXPECT_EQ(Query(k, "nSetVal3"), "<error 2>");
  EXPECT_FALSE(fs::exists(UserFile()));
  EXPECT_EQ(RegistryForcedFlushCountForTesting(), before);
  EXPECT_TRUE(RegistryEndBatch());
  // Each of the two store files is flushed once. The folder they share is flushed once for both,
  // which makes 3 and not 4.
  EXPECT_EQ(RegistryForcedFlushCountForTesting() - before, 3u) << "two files and their folder";
  EXPECT_EQ(testenv::ReadFile(UserFile()), userOneByOne);
  EXPECT_EQ(testenv::ReadFile(ClassesFile()), classesOneByOne);
  // The new version is written under this name and renamed over the store, so nothing may be left
  // of it.
  EXPECT_FALSE(fs::exists(UserFile() + ".new"));
  RegCloseKey(k);
}

TEST_F(RegistryTest, BatchKeepsWhatAnotherProgramWroteMeanwhile)
{
  HKEY k = Create(HKEY_CURRENT_USER, "Software\\Shared");
  ASSERT_EQ(Set(k, "both", REG_SZ, "before"), ERROR_SUCCESS);
  RegistryBeginBatch();
  ASSERT_EQ(Set(k, "mine", REG_SZ, "batched"), ERROR_SUCCESS);
  // "both" already has a saved value, so at the end the batch's value has to win over the one in
  // the file, not just fill a gap.
  ASSERT_EQ(Set(k, "both", REG_SZ, "mine"), ERROR_SUCCESS);
  // The other program, outside any batch of its own, writes while this batch is open. A
  // forked child is that: the batch it inherits stays this process's to write.
  int status = InChild([] {
    HKEY other = nullptr;
    bool ok = RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Shared\\Other", 0, nullptr, 0, KEY_WRITE, nullptr, &other,
                              nullptr) == ERROR_SUCCESS;
    ok = ok && Set(other, "theirs", REG_SZ, "written") == ERROR_SUCCESS;
    // The child ends here with its own status. Returning to InChild would report 0 even after a
    // failed write.
    _exit(ok ? 0 : 1);
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(testenv::ReadFile(UserFile()).find("batched"), std::string::npos) << "the child wrote this batch";
  HKEY other = nullptr;
  // The other program's key exists only in the file, so this open must read the file again in the
  // middle of the batch without dropping the changes still waiting.
  ASSERT_EQ(RegOpenKeyExA(k, "Other", 0, KEY_READ, &other), ERROR_SUCCESS);  // seen inside the batch ...
  EXPECT_EQ(Query(other, "theirs"), "written\0"s);
  EXPECT_EQ(Query(k, "mine"), "batched\0"s);  // ... on top of which the batch stays
  EXPECT_TRUE(RegistryEndBatch());
  // Dropping the store from memory makes the checks below read the file. It has to come after the
  // end of the batch, which is what puts the changes there.
  RegistryForgetStoresForTesting();
  EXPECT_EQ(Query(other, "theirs"), "written\0"s);
  EXPECT_EQ(Query(k, "mine"), "batched\0"s);
  EXPECT_EQ(Query(k, "both"), "mine\0"s);
  RegCloseKey(other);
  RegCloseKey(k);
}

TEST_F(RegistryTest, StoreInterruptedBetweenBatchesReadsWhole)
{
  // A program writes one batch, then ends inside the next one: killed, the file holds the
  // first batch whole; ended through exit(), the second one too.
  struct Case { const char* how; bool secondKept; } cases[] = {{"killed", false}, {"exit", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    testenv::ResetRegistryStore();
    const bool kill = !c.secondKept;
    int status = InChild([kill] {
      for (int batch = 1; batch <= 2; ++batch) {
        RegistryBeginBatch();
        HKEY k = Create(HKEY_CURRENT_USER, "Software\\Crash");
        for (int i = 0; i < 20; ++i)
          Set(k, ("v" + std::to_string(i)).c_str(), REG_SZ, std::to_string(batch * 100 + i));
        Set(k, ("only" + std::to_string(batch)).c_str(), REG_DWORD, "\1\0\0\0"s);
        RegCloseKey(k);
        // The second batch is left open on purpose, so that the program ends in the middle of it.
        if (batch == 1)
          RegistryEndBatch();
      }
      if (kill)
        raise(SIGKILL);
      // std::exit runs the exit handlers, which the _exit in InChild would skip. The open batch
      // reaches the file on this way out.
      std::exit(0);
    });
    EXPECT_TRUE(kill ? WIFSIGNALED(status) : WIFEXITED(status));
    RegistryForgetStoresForTesting();
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Crash", 0, KEY_READ, &k), ERROR_SUCCESS);
    const int batch = c.secondKept ? 2 : 1;
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(Query(k, ("v" + std::to_string(i)).c_str()), std::to_string(batch * 100 + i) + '\0') << i;
    EXPECT_EQ(Query(k, "only1"), "\1\0\0\0"s);
    // "only1" is there in both cases, because the second batch adds to the first. "only2" is there
    // just when the second batch was written.
    EXPECT_EQ(Query(k, "only2"), c.secondKept ? "\1\0\0\0"s : "<error 2>");
    RegCloseKey(k);
  }

  // Killed after the new version was written but before the rename: the old one is read, and
  // the next write goes over the leftover.
  const std::string whole = testenv::ReadFile(UserFile());
  // Half of a valid file is a plausible leftover. If it were read in place of the store, v19 at
  // the end of the list would be at risk first.
  testenv::WriteFile(UserFile() + ".new", whole.substr(0, whole.size() / 2));
  RegistryForgetStoresForTesting();
  HKEY k = Create(HKEY_CURRENT_USER, "Software\\Crash");
  EXPECT_EQ(Query(k, "v19"), "219\0"s);
  RegistryBeginBatch();
  ASSERT_EQ(Set(k, "after", REG_SZ, "crash"), ERROR_SUCCESS);
  EXPECT_TRUE(RegistryEndBatch());
  // The write reuses the name and renames it away, so the leftover is gone without a cleanup step
  // of its own.
  EXPECT_FALSE(fs::exists(UserFile() + ".new"));
  RegistryForgetStoresForTesting();
  EXPECT_EQ(Query(k, "after"), "crash\0"s);
  EXPECT_EQ(Query(k, "v19"), "219\0"s);
  RegCloseKey(k);
}

TEST_F(RegistryTest, DamagedStoreKeepsGoodValuesAndACopy)
{
  // Nine lines cannot be used: the garbage, five bad values, the key with an empty part, the value
  // under it and the last line. 4294967296 is one above the largest dword. A carriage return,
  // upper-case hex and blanks around a line are accepted, and "@" names the default value.
  const std::string damaged =
    "# Quintora registry store\n"
    "[Software\\Good]\r\n"
    "\"one\" = dword 1\n"
    "this line is garbage\n"
    "\"two\" = sz \"2\"\n"
    "\"bad number\" = dword 4294967296\n"
    "\"bad escape\" = sz \"\\q\"\n"
    "\"unterminated\" = sz \"x\n"
    "\"trailing\" = sz \"x\" y\n"
    "\"odd hex\" = binary 0a0\n"
    "[Software\\\\Empty part]\n"
    "\"lost with its key\" = dword 3\n"
    "[Software\\Good2]\n"
    "\"three\" = binary 0A0b\n"
    "  @ = expand_sz \"%x%\"  \n"
    "\xff\xfe garbage bytes\n";
  const std::string file = UserFile();
  testenv::WriteFile(file, damaged);

  // The store is read at the first open below, and that is when the report is written, so the
  // capture has to start before it.
  testing::internal::CaptureStderr();
  HKEY good = nullptr, good2 = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Good", 0, KEY_ALL_ACCESS, &good), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Good2", 0, KEY_ALL_ACCESS, &good2), ERROR_SUCCESS);
  EXPECT_EQ(Query(good, "one"), "\1\0\0\0"s);
  EXPECT_EQ(Query(good, "two"), "2\0"s);
  EXPECT_EQ(Query(good2, "three"), "\x0a\x0b"s);
  EXPECT_EQ(Query(good2, ""), "%x%\0"s);
  // A value that cannot be read is missing altogether. No shortened text or zero number is put in
  // its place.
  for (const char* lost : {"bad number", "bad escape", "unterminated", "trailing", "odd hex"})
    EXPECT_EQ(Query(good, lost), "<error 2>") << lost;
  HKEY software = Create(HKEY_CURRENT_USER, "Software", KEY_READ);
  // The key with the empty part is not created under a corrected name. The value after it is
  // dropped as well, instead of falling to the key before it.
  EXPECT_EQ(SubKeys(software), (std::vector<std::string>{"Good", "Good2"}));
  RegCloseKey(software);
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find(file), std::string::npos) << report;
  EXPECT_NE(report.find("9 line(s)"), std::string::npos) << report;
  // The first bad line is the fourth, after the comment, the key and "one". Lines are counted from
  // 1.
  EXPECT_NE(report.find("line 4"), std::string::npos) << report;
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << "reported once";
  EXPECT_FALSE(fs::exists(file + ".damaged"));  // reading alone keeps the file as it is

  testing::internal::CaptureStderr();
  // This save replaces the store file with one made from the good values. The copy must therefore
  // be taken before it, and hold the old bytes unchanged.
  EXPECT_EQ(Set(good, "four", REG_SZ, "4"), ERROR_SUCCESS);
  EXPECT_EQ(testenv::ReadFile(file + ".damaged"), damaged);
  // A second save must leave the copy alone. Copying again would replace the damaged original with
  // the cleaned file, and the lines that were dropped would be gone.
  EXPECT_EQ(Set(good, "five", REG_SZ, "5"), ERROR_SUCCESS);
  RegistryForgetStoresForTesting();
  EXPECT_EQ(Query(good, "one"), "\1\0\0\0"s);
  EXPECT_EQ(Query(good, "four"), "4\0"s);
  EXPECT_EQ(Query(good, "five"), "5\0"s);
  EXPECT_EQ(Query(good2, "three"), "\x0a\x0b"s);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // already reported; the new file is sound
  EXPECT_EQ(testenv::ReadFile(file + ".damaged"), damaged);
  EXPECT_EQ(testenv::ReadFile(file).find("garbage"), std::string::npos);
  RegCloseKey(good);
  RegCloseKey(good2);
}

TEST_F(RegistryTest, TextFormEscapesExactlyAndRefusesJunkHex)
{
  // Written: a key name escapes "%", control bytes, DEL and bytes outside UTF-8 as %HH; a
  // quoted text has its own escapes and \xHH; both keep valid UTF-8 as it is.
  HKEY k = Create(HKEY_CURRENT_USER, "Soft\x01%\x7f\xc3\xa9\xc3 \xe9\x98\\x");
  // "\xc0\xaf" is an overlong form and "\xf4\x90\x80\x80" lies above the last Unicode character,
  // so both are escaped although they look like sequences. "%" stays plain in a value name.
  ASSERT_EQ(Set(k, "n\\\"\n\r\t\x02\x7f%\xc0\xaf\xe9\x98\x80", REG_SZ, "\xf4\x90\x80\x80\xf0\x9f\x98\x80"), ERROR_SUCCESS);
  ASSERT_EQ(Set(k, "b", REG_BINARY, "\x0a\xff"), ERROR_SUCCESS);
  RegCloseKey(k);
  // The whole file is compared, blank lines included. The parent key has a section of its own
  // although it holds no value, which is how empty keys are kept.
  EXPECT_EQ(testenv::ReadFile(UserFile()),
            "# Quintora registry store\n\n"
            "[Soft%01%25%7f\xc3\xa9%c3 %e9%98]\n\n"
            "[Soft%01%25%7f\xc3\xa9%c3 %e9%98\\x]\n"
            "\"n\\\\\\\"\\n\\r\\t\\x02\\x7f%\\xc0\\xaf\xe9\x98\x80\" = sz \"\\xf4\\x90\\x80\\x80\xf0\x9f\x98\x80\"\n"
            "\"b\" = binary 0aff\n\n");

  // Read: exactly two hex digits, no sign, blank or prefix.
  struct Case { const char* line; std::string want; } cases[] = {
    {"\"v\" = binary 0A0b", "\x0a\x0b"},
    {"\"v\" = binary +1", "<error 2>"},
    {"\"v\" = binary -1", "<error 2>"},
    {"\"v\" = binary 0x0a", "<error 2>"},
    {"\"v\" = binary 1g", "<error 2>"},
    {"\"v\" = binary 1 2", "<error 2>"},
    {"\"v\" = sz \"\\x41\\x4B\"", "AK\0"s},
    {"\"v\" = sz \"\\x+4\"", "<error 2>"},
    {"\"v\" = sz \"\\x4\"", "<error 2>"},
    {"\"v\" = dword 4294967295", "\xff\xff\xff\xff"},
    {"\"v\" = dword +1", "<error 2>"},
    {"\"v\" = dword 4294967296", "<error 2>"},
    {"\"v\" = hex(4) 01", "\x01"},
    {"\"v\" = hex(-4) 01", "<error 2>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    testenv::ResetRegistryStore();
    // The file must be written after the reset and before the first registry call, so that this
    // text is what the store reads.
    testenv::WriteFile(UserFile(), std::string("[Software\\Hex]\n") + c.line + "\n");
    testing::internal::CaptureStderr();  // the damaged ones are reported
    HKEY hex = Create(HKEY_CURRENT_USER, "Software\\Hex", KEY_READ);
    EXPECT_EQ(Query(hex, "v"), c.want);
    RegCloseKey(hex);
    testing::internal::GetCapturedStderr();
  }
  // %41%4a gives "AJ". %00 is refused because a zero would end the name, and %5c because it would
  // put a separator inside a single name.
  struct KeyCase { const char* line; bool found; } keys[] = {
    {"[Software\\%41%4a]", true}, {"[Software\\%+4]", false}, {"[Software\\%4]", false},
    {"[Software\\% 41]", false}, {"[Software\\%00]", false}, {"[Software\\%5c]", false},
  };
  for (const auto& c : keys) {
    SCOPED_TRACE(c.line);
    testenv::ResetRegistryStore();
    testenv::WriteFile(UserFile(), std::string(c.line) + "\n\"v\" = dword 1\n");
    testing::internal::CaptureStderr();
    HKEY software = Create(HKEY_CURRENT_USER, "Software", KEY_READ);
    // For a refused line Software itself was created by the call above, so it has no sub keys. The
    // value that follows the line makes none either.
    EXPECT_EQ(SubKeys(software), c.found ? std::vector<std::string>{"AJ"} : std::vector<std::string>{});
    RegCloseKey(software);
    testing::internal::GetCapturedStderr();
  }
}

TEST_F(RegistryTest, FailedSaveChangesNothing)
{
  HKEY k = Create(HKEY_CURRENT_USER, "Software\\Saved");
  ASSERT_EQ(Set(k, "kept", REG_SZ, "old"), ERROR_SUCCESS);
  const std::string before = testenv::ReadFile(UserFile());
  CFile::SetWriteFaultForTesting(0);  // the disk is full
  // Replacing, adding and deleting take the same save, so each of them has to report the failure
  // and undo its change.
  EXPECT_EQ(Set(k, "kept", REG_SZ, "new"), ERROR_CANTWRITE);
  EXPECT_EQ(Set(k, "added", REG_SZ, "new"), ERROR_CANTWRITE);
  EXPECT_EQ(RegDeleteValueA(k, "kept"), ERROR_CANTWRITE);
  CFile::SetWriteFaultForTesting(-1);
  EXPECT_EQ(testenv::ReadFile(UserFile()), before);
  // The copy in memory has to go back as well. Otherwise this process would see "new" while the
  // file says "old", and the next save would write it after all.
  EXPECT_EQ(Query(k, "kept"), "old\0"s);
  EXPECT_EQ(Query(k, "added"), "<error 2>");
  // The failed attempts leave nothing behind that blocks a later save of the same value.
  EXPECT_EQ(Set(k, "added", REG_SZ, "later"), ERROR_SUCCESS);
  EXPECT_EQ(Query(k, "added"), "later\0"s);

  // A batch that cannot be written leaves the file as it was and keeps its changes for the
  // next write.
  const std::string beforeBatch = testenv::ReadFile(UserFile());
  RegistryBeginBatch();
  // Inside a batch a change succeeds as soon as it is in memory. A caller learns of a full disk
  // only from the result of the end of the batch.
  EXPECT_EQ(Set(k, "batched", REG_SZ, "b"), ERROR_SUCCESS);
  CFile::SetWriteFaultForTesting(0);
  EXPECT_FALSE(RegistryEndBatch());
  CFile::SetWriteFaultForTesting(-1);
  EXPECT_EQ(testenv::ReadFile(UserFile()), beforeBatch);
  EXPECT_FALSE(fs::exists(UserFile() + ".new"));
  // Here the change stays in memory, unlike a failed single change, because its caller has already
  // been told that it succeeded.
  EXPECT_EQ(Query(k, "batched"), "b\0"s);
  // The flush writes what the failed batch left waiting. It must come before the store is
  // forgotten, as until then the changes exist in memory alone.
  EXPECT_TRUE(RegistryFlush());
  RegistryForgetStoresForTesting();
  EXPECT_EQ(Query(k, "batched"), "b\0"s);
  EXPECT_EQ(Query(k, "added"), "later\0"s);
  RegCloseKey(k);
}

} // namespace
