// Guards the archive: every value kind and object graphs read back as written, schemas
// are honoured, and truncated or corrupt archives are refused with CArchiveException
// instead of crashing or allocating what the file claims.

#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/platform/ArchiveTestClasses.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TestEnv.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

using testenv::LoadArchive;
using testenv::StoreArchive;

// Builds archive bytes by hand, so a test can hold tags, counts and schemas that CArchive itself
// would not write. Passing Bytes to the base template lets the inherited writers return Bytes&, so
// they chain with newClass and node. The finished bytes are in s.
struct Bytes : testenv::ArchiveBytesT<Bytes>
{
  // Tag 1 introduces a class: schema, then name. The object's body must follow at once, as in
  // newClass("CTestNode", 0).node(5).
  Bytes& newClass(const char* name, DWORD schema) { return u8(1).u32(schema).str(name); }
  /// A CTestNode body without children or links.
  Bytes& node(int v) { return u32(static_cast<DWORD>(v)).f64(0).str("").u32(0).u32(0); }
};

// Returns the cause of the first refusal. Reading goes on past the last object, so even
// well-formed bytes end in endOfFile; none comes back after 1000 objects without an exception.
// Each object is deleted as soon as it is read, so the bytes must not hold a later reference to
// it.
int Cause(const std::string& bytes, const CRuntimeClass* requested = nullptr)
{
  try {
    LoadArchive(bytes, [&](CArchive& ar) {
      for (int i = 0; i < 1000; ++i)  // read objects until the archive gives out
        delete ar.ReadObject(requested);
    });
  } catch (const CArchiveException& e) {
    EXPECT_FALSE(e.GetErrorMessage().IsEmpty());
    return e.m_cause;
  }
  return CArchiveException::none;
}

TEST(Archive, ValuesRoundTrip)
{
  const std::string big(70000, 'x');
  // The explicit length keeps the NUL and the b; without it the string would end after "a".
  const std::string withNul("a\0b", 3);
  BYTE raw[60];
  for (int i = 0; i < 60; ++i)
    raw[i] = static_cast<BYTE>(i * 7);
  // Values carry no type tag, so the reader below has to extract the same types in the same order.
  std::string bytes = StoreArchive([&](CArchive& ar) {
    ar << BYTE(0xFE) << WORD(0xBEEF) << short(-2) << int(-123456) << DWORD(0xFFFFFFFFu) << TRUE
       << LONGLONG(-(1LL << 40)) << 1.5f << -0.0 << std::numeric_limits<double>::infinity()
       << std::numeric_limits<double>::quiet_NaN() << 1e-300 << CString() << CString("关闭(&C)")
       << CString(withNul) << CString(big) << true;
    ar.Write(raw, sizeof raw);
  });
  LoadArchive(bytes, [&](CArchive& ar) {
    BYTE b; WORD w; short sh; int i; DWORD d; BOOL flag; LONGLONG ll; float f; double neg0, inf, nan, tiny;
    CString empty, chinese, nul, large;
    bool yes;
    ar >> b >> w >> sh >> i >> d >> flag >> ll >> f >> neg0 >> inf >> nan >> tiny >> empty >> chinese >> nul
       >> large >> yes;
    EXPECT_EQ(b, 0xFE);
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_EQ(sh, -2);
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(d, 0xFFFFFFFFu);
    EXPECT_EQ(flag, TRUE);
    EXPECT_EQ(ll, -(1LL << 40));
    EXPECT_EQ(f, 1.5f);
    EXPECT_TRUE(neg0 == 0.0 && std::signbit(neg0));
    EXPECT_TRUE(std::isinf(inf));
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_EQ(tiny, 1e-300);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_STREQ(chinese, "关闭(&C)");
    // Compared as std::string, because a C string comparison would stop at the NUL.
    EXPECT_EQ(nul.Str(), withNul);
    EXPECT_EQ(large.GetLength(), 70000);
    EXPECT_TRUE(yes);
    BYTE back[60];
    EXPECT_EQ(ar.Read(back, 60), 60u);
    EXPECT_EQ(std::memcmp(raw, back, 60), 0);
    EXPECT_EQ(ar.GetRemaining(), 0u);
  });
  EXPECT_EQ(bytes.substr(0, 4), "QARC");
  // The values start at offset 8, after the header. FE is the BYTE, EF BE the WORD 0xBEEF, and the
  // last FE is the low byte of short(-2), 0xFFFE.
  EXPECT_EQ(bytes.substr(8, 4), std::string("\xFE\xEF\xBE\xFE", 4));  // little-endian
}

/// A file in memory that records the size of every call.
struct CCountingFile : CMemFile
{
  using CMemFile::CMemFile;
  std::vector<UINT> writes, reads;
  void Write(const void* p, UINT n) override
  {
    writes.push_back(n);
    CMemFile::Write(p, n);
  }
  UINT Read(void* p, UINT n) override
  {
    reads.push_back(n);
    return CMemFile::Read(p, n);
  }
};

// Several blocks of small values, strings and records across the blocks' edges and a record
// larger than a block: few file calls each way, every value back, positions exact.
TEST(Archive, LargeArchivesGoThroughWholeBlocks)
{
  const std::string huge(CArchive::kBlockSize + CArchive::kBlockSize / 2, 'h');
  constexpr int kRounds = 60000;
  // Lengths run from 0 to 36, so empty strings occur too; i = 40 gives "ooo" (40 % 37 = 3, 'a' +
  // 14).
  auto text = [](int i) { return CString(std::string(static_cast<size_t>(i % 37), static_cast<char>('a' + i % 26))); };
  CCountingFile out;
  ULONGLONG midPos = 0;
  {
    CArchive ar(&out, CArchive::store);
    for (int i = 0; i < kRounds; ++i) {
      // A record takes 27 bytes plus its text, so block edges fall at changing places within the
      // records.
      ar << BYTE(i) << WORD(i) << i << static_cast<double>(i) / 3 << text(i) << static_cast<LONGLONG>(i) * -7;
      if (i == kRounds / 2) {
        ar << CString(huge);
        midPos = ar.GetPosition();
      }
    }
    EXPECT_LE(ar.GetPosition() - out.GetLength(), CArchive::kBlockSize);  // never more than a block held back
    // The total is taken after Close, which writes out what is still held back.
    ar.Close();
  }
  const ULONGLONG total = out.GetLength();
  ASSERT_GT(total, 4ull * CArchive::kBlockSize);
  // The division drops the last part block; the two spare calls leave room for it and for a block
  // cut short around the oversized string.
  EXPECT_LE(out.writes.size(), total / CArchive::kBlockSize + 2);

  CCountingFile in(out.Data());
  CArchive ar(&in, CArchive::load);
  for (int i = 0; i < kRounds; ++i) {
    BYTE b;
    WORD w;
    int n;
    double d;
    CString t;
    LONGLONG ll;
    ar >> b >> w >> n >> d >> t >> ll;
    // d can be compared exactly, since the same division yields the same bits. ASSERT stops at the
    // first bad round, because what is read after it could be shifted as well.
    ASSERT_TRUE(b == BYTE(i) && w == WORD(i) && n == i && d == static_cast<double>(i) / 3 && t == text(i) &&
                ll == static_cast<LONGLONG>(i) * -7)
      << "round " << i;
    if (i == kRounds / 2) {
      CString h;
      ar >> h;
      EXPECT_TRUE(h.Str() == huge);
      EXPECT_EQ(ar.GetPosition(), midPos);
    }
  }
  EXPECT_EQ(ar.GetRemaining(), 0u);
  EXPECT_LE(in.reads.size(), total / CArchive::kBlockSize + 3);
  // A small archive's buffer is as small as the file.
  CCountingFile small(StoreArchive([](CArchive& a) { a << 42; }));
  CArchive sar(&small, CArchive::load);
  int v = 0;
  sar >> v;
  EXPECT_EQ(v, 42);
  ASSERT_EQ(small.reads.size(), 1u);
  // Eight bytes of header and four of the int, fetched in one call.
  EXPECT_EQ(small.reads[0], 12u);
}

TEST(Archive, ObjectGraphKeepsSharedReferences)
{
  // root -> a, b; a and b both link to a shared node; b links back to root (a cycle).
  auto root = std::make_unique<CTestNode>();
  root->m_strName = "root";
  auto* a = new CTestNode;
  auto* b = new CTestLeaf;
  auto* shared = new CTestVersioned;
  shared->m_strText = "shared";
  a->m_nValue = 1;
  b->m_nValue = 2;
  b->m_dValue = 2.25;
  // The order matters. A node's links are written with its body, before its next sibling, so
  // shared has to come before a and b. After them, a's link would store it as a new object, which
  // CTestNode::Serialize refuses for a link.
  root->m_children = {shared, a, b, nullptr};
  a->m_links = {shared};
  // b links to root and to itself while both are still being read, so an object must have its
  // index before its body is loaded.
  b->m_links = {shared, root.get(), b};
  std::string bytes = StoreArchive([&](CArchive& ar) { ar << root.get(); });

  LoadArchive(bytes, [&](CArchive& ar) {
    CTestNode* loaded = nullptr;
    ar >> loaded;
    // Deleting the root frees the graph once: the destructor deletes children and leaves links
    // alone.
    std::unique_ptr<CTestNode> owner(loaded);
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->m_strName, "root");
    ASSERT_EQ(loaded->m_children.size(), 4u);
    auto* la = DYNAMIC_DOWNCAST(CTestNode, loaded->m_children[1]);
    auto* lb = DYNAMIC_DOWNCAST(CTestLeaf, loaded->m_children[2]);
    ASSERT_TRUE(la && lb);
    EXPECT_EQ(loaded->m_children[3], nullptr);
    EXPECT_EQ(la->m_nValue, 1);
    EXPECT_EQ(lb->m_dValue, 2.25);
    CObject* lshared = loaded->m_children[0];
    EXPECT_TRUE(lshared->IsKindOf(RUNTIME_CLASS(CTestVersioned)));
    EXPECT_EQ(la->m_links[0], lshared);
    EXPECT_EQ(lb->m_links[0], lshared);
    EXPECT_EQ(lb->m_links[1], loaded);
    EXPECT_EQ(lb->m_links[2], lb);
  });
}

TEST(Archive, ManyObjectsKeepTheirIndexes)
{
  // Enough objects to grow the table of stored objects many times, spread over far heap
  // regions too; every link, stored in a scrambled order, must come back as its own object.
  auto root = std::make_unique<CTestNode>();
  // Kept until the test ends, so that later nodes cannot reuse the memory: 30 blocks of 3 MiB.
  std::vector<std::unique_ptr<char[]>> gaps;
  constexpr int kCount = 30000;
  for (int i = 0; i < kCount; ++i) {
    auto* c = new CTestNode;
    c->m_nValue = i;
    root->m_children.push_back(c);
    if (i % 1000 == 0)
      gaps.emplace_back(new char[3u << 20]);  // the next objects a few megabytes further on
  }
  // 7919 shares no factor with 30000, so each child is linked exactly once; i = 4 gives 31676 %
  // 30000 = 1676.
  for (int i = 0; i < kCount; ++i)
    root->m_links.push_back(root->m_children[(static_cast<size_t>(i) * 7919) % kCount]);
  root->m_links.push_back(root.get());
  std::string bytes = StoreArchive([&](CArchive& ar) { ar << root.get(); });

  LoadArchive(bytes, [&](CArchive& ar) {
    CTestNode* loaded = nullptr;
    ar >> loaded;
    std::unique_ptr<CTestNode> owner(loaded);
    ASSERT_EQ(loaded->m_children.size(), static_cast<size_t>(kCount));
    ASSERT_EQ(loaded->m_links.size(), static_cast<size_t>(kCount) + 1);
    for (int i = 0; i < kCount; ++i) {
      const size_t j = (static_cast<size_t>(i) * 7919) % kCount;
      ASSERT_EQ(loaded->m_links[i], loaded->m_children[j]) << "link " << i;
      // The number proves that the link reached the right node, not just that both lists agree.
      ASSERT_EQ(static_cast<CTestNode*>(loaded->m_children[j])->m_nValue, static_cast<int>(j));
    }
    EXPECT_EQ(loaded->m_links.back(), loaded);
  });
}

TEST(Archive, Schemas)
{
  // A versionable class reads any stored schema and tells it; others must match exactly.
  struct Case { const char* name; const char* cls; DWORD schema; int cause; } cases[] = {
    {"versionable, own schema", "CTestVersioned", 1, CArchiveException::none},
    {"versionable, older", "CTestVersioned", 0, CArchiveException::none},
    {"versionable, newer", "CTestVersioned", 7, CArchiveException::none},
    {"fixed, same", "CTestNode", 0, CArchiveException::none},
    {"fixed, different", "CTestNode", 2, CArchiveException::badSchema},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b;
    b.newClass(c.cls, c.schema);
    if (std::string(c.cls) == "CTestNode")
      b.node(5);
    else
      b.str("text");
    // Good archives are read with a single ReadObject, since Cause would run on into endOfFile.
    if (c.cause != CArchiveException::none) {
      EXPECT_EQ(Cause(b.s), c.cause);
      continue;
    }
    LoadArchive(b.s, [&](CArchive& ar) {
      std::unique_ptr<CObject> ob(ar.ReadObject(nullptr));
      ASSERT_NE(ob, nullptr);
      if (auto* v = DYNAMIC_DOWNCAST(CTestVersioned, ob.get())) {
        EXPECT_EQ(v->m_nLoadedSchema, c.schema);
      }
    });
  }
  std::string bytes = StoreArchive([](CArchive& ar) {
    CTestVersioned v;
    ar << &v;
  });
  // Tag 1 and schema 1 as four bytes. The VERSIONABLE_SCHEMA flag given to IMPLEMENT_SERIAL must
  // not get into the file. The explicit length 5 keeps the NULs in the search string.
  EXPECT_NE(bytes.find(std::string("\x01\x01\x00\x00\x00", 5)), std::string::npos);  // schema 1 in the tag
}

TEST(Archive, TruncatedArchivesAreRefused)
{
  CTestNode root;
  auto* child = new CTestVersioned;
  child->m_strText = "some text";
  // The children are on the heap because root's destructor deletes them. child comes first, so
  // that root's link refers to an object already read.
  root.m_children = {child, new CTestNode};
  root.m_links = {child};
  root.m_strName = "泵站";
  // The second root is stored as a reference to the first, so the archive's last bytes belong to
  // that reference and every shorter archive fails in one of the two reads.
  const std::string bytes = StoreArchive([&](CArchive& ar) { ar << &root << &root; });
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    try {
      LoadArchive(bytes.substr(0, cut), [](CArchive& ar) {
        // Held by a unique_ptr, so the first object is freed when the second read throws; again is
        // a plain pointer to the same object.
        std::unique_ptr<CObject> a(ar.ReadObject(RUNTIME_CLASS(CTestNode)));
        CObject* again = ar.ReadObject(RUNTIME_CLASS(CTestNode));
        EXPECT_EQ(again, a.get());
      });
      ADD_FAILURE() << "a cut archive was read";
    } catch (const CArchiveException& e) {
      // badFormat is also possible: a cut header, or a count larger than the bytes left.
      EXPECT_TRUE(e.m_cause == CArchiveException::endOfFile || e.m_cause == CArchiveException::badFormat)
        << e.m_cause;
      EXPECT_LE(e.m_nOffset, cut);
    }
  }
}

TEST(Archive, CorruptArchivesAreRefused)
{
  // So close to the 32-bit limit that adding 16 gives 0; a length check written as a 32-bit sum
  // would let it through.
  const DWORD huge = 0xFFFFFFF0u;
  Bytes deep;
  // 5000 levels: node 0 introduces the class, later ones name it by tag 2 and index 0. If nesting
  // had no limit, the bytes would run out and the cause would be endOfFile, not badFormat.
  for (int i = 0; i < 5000; ++i)  // each node's first child is the next node
    (i ? deep.u8(2).u32(0) : deep.newClass("CTestNode", 0)).u32(0).f64(0).str("").u32(1);
  struct Case { const char* name; std::string bytes; int cause; const CRuntimeClass* requested = nullptr; } cases[] = {
    {"empty", "", CArchiveException::endOfFile},
    {"not ours", "PK\x03\x04 zip or anything", CArchiveException::badFormat},
    {"short head", "QAR", CArchiveException::badFormat},
    {"newer format", std::string("QARC\x02\x00\x00\x00\x00", 9), CArchiveException::newerVersion},
    {"unknown tag", Bytes().u8(9).s, CArchiveException::badFormat},
    {"unknown class", Bytes().newClass("CNoSuchShape", 0).s, CArchiveException::badClass},
    {"not serialisable", Bytes().newClass("CObject", 0xFFFF).s, CArchiveException::badClass},
    {"empty class name", Bytes().u8(1).u32(0).str("").s, CArchiveException::badFormat},
    {"huge class name", Bytes().u8(1).u32(0).u32(huge).s, CArchiveException::badFormat},
    {"class index out of range", Bytes().u8(2).u32(3).s, CArchiveException::badIndex},
    {"reference out of range", Bytes().u8(3).u32(0).s, CArchiveException::badIndex},
    {"huge string", Bytes().newClass("CTestNode", 0).u32(1).f64(0).u32(huge).s, CArchiveException::badFormat},
    {"huge count", Bytes().newClass("CTestNode", 0).u32(1).f64(0).str("n").u32(huge).s,
     CArchiveException::badFormat},
    {"wrong class asked", Bytes().newClass("CTestVersioned", 1).str("v").s, CArchiveException::badClass,
     RUNTIME_CLASS(CTestNode)},
    {"base where derived asked", Bytes().newClass("CTestNode", 0).node(1).s, CArchiveException::badClass,
     RUNTIME_CLASS(CTestLeaf)},
    {"reference of the wrong class", Bytes().newClass("CTestVersioned", 1).str("v").u8(3).u32(0).s,
     CArchiveException::badClass, RUNTIME_CLASS(CTestVersioned)},
    {"nested without end", deep.s, CArchiveException::badFormat},
    {"owned child that is itself", Bytes().newClass("CTestNode", 0).u32(1).f64(0).str("").u32(1).u8(3).u32(0).s,
     CArchiveException::badIndex},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cause cannot run this one: it asks for a single class and deletes the first object before
    // the reference to it is read.
    if (std::string(c.name) == "reference of the wrong class") {
      // The first object is of the class asked; the reference to it is then asked as a node.
      LoadArchive(c.bytes, [&](CArchive& ar) {
        std::unique_ptr<CObject> first(ar.ReadObject(c.requested));
        try {
          ar.ReadObject(RUNTIME_CLASS(CTestNode));
          ADD_FAILURE();
        } catch (const CArchiveException& e) {
          EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        }
      });
      continue;
    }
    EXPECT_EQ(Cause(c.bytes, c.requested), c.cause);
  }
}

TEST(Archive, FilesOnDiskNameTheFileInErrors)
{
  const std::string path = testenv::MakeDir("archive") + "/doc.jmg";
  {
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
    // bNoFlushOnDelete keeps the destructor from flushing, so Close has to be called, and before f
    // is closed, since it still writes through f.
    CArchive ar(&f, CArchive::store | CArchive::bNoFlushOnDelete, 4096);
    CTestNode n;
    n.m_nValue = 77;
    ar << &n;
    ar.Close();
    f.Close();
  }
  {
    CFile f(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    CArchive ar(&f, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
    CTestNode* n = nullptr;
    ar >> n;
    std::unique_ptr<CTestNode> owner(n);
    EXPECT_EQ(n->m_nValue, 77);
    try {
      ar >> n;
      ADD_FAILURE();
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
      EXPECT_STREQ(e.m_strFileName, path.c_str());
      EXPECT_NE(e.GetErrorMessage().Find("doc.jmg"), -1);
    }
  }
  // Writing a load archive, or reading a store archive, is refused.
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  int v = 0;
  EXPECT_THROW(ar >> v, CArchiveException);
}

} // namespace
