// Guards the toolbox page file: a page of items (type, caption, icon, carried shape, a
// shape two items share) reads back identical; a file that is not a page, a newer or cut
// one, or one with an unknown class is refused and the page keeps what it had; a failed
// save leaves the old file.

#include "tests/vediagram/ModelTestUtil.h"

#include "vediagram/VECompositeShape.h"
#include "vediagram/VEToolBox.h"

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/LoadError.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace modeltest;

namespace {

// Writes toolbox pages to memory and to disk and compares them as raw bytes, so that a difference
// in a stored field shows without a check of its own. PageBytes gives the stored form of a page,
// and the archive must be closed before the memory is read, since it may still hold buffered data.
// The load tests take a good page, damage it at a known place, and expect the last load error to
// name the reason and the byte. A page that refuses a file must give the same bytes as before the
// attempt. Items and pages hold shapes by reference count, which the tests follow through sharing,
// replacing and releasing.
std::string PageBytes(CVEToolBoxPage& page)
{
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  page.Serialize(ar);
  ar.Close();
  return mem.Data();
}

TEST(ToolBoxPage, FileReadsBackIdentical)
{
  const std::string path = testenv::MakeDir("pages") + "/Valves.trs";
  CVEToolBoxPage page;
  FillPage(page);
  // The flag is raised first so that the check for a clean page after saving proves that
  // SaveDocument cleared it; the same is done before OpenDocument below.
  page.SetModifyFlag(TRUE);
  CString error;
  ASSERT_TRUE(page.SaveDocument(path.c_str(), &error)) << error.GetString();
  EXPECT_EQ(page.GetFileName(), path.c_str());
  EXPECT_TRUE(page.HasFile());
  EXPECT_FALSE(page.IsModified());
  const std::string bytes = testenv::ReadFile(path);
  EXPECT_EQ(bytes, PageBytes(page));
  // The four-character page tag stands at bytes 8 to 11, which is what tells a page from a
  // document in the bad-file cases.
  EXPECT_EQ(bytes.compare(8, 4, "QTRS"), 0);

  CVEToolBoxPage back;
  back.SetModifyFlag(TRUE);
  ASSERT_TRUE(back.OpenDocument(path.c_str())) << GetLastLoadError().GetText().GetString();
  EXPECT_EQ(PageBytes(back), bytes);
  EXPECT_FALSE(back.IsModified());
  EXPECT_EQ(back.GetFileName(), path.c_str());
  EXPECT_EQ(back.GetObjectCaption(), "阀门 Valves");
  ASSERT_EQ(back.GetItemCount(), 4);
  EXPECT_EQ(back.GetItemAt(0)->GetShapeType(), static_cast<UINT>(VE_TYPE_RECT));
  EXPECT_FALSE(back.GetItemAt(0)->HasIcon());
  EXPECT_EQ(back.GetItemAt(0)->GetCompositeShape(), nullptr);
  EXPECT_EQ(back.GetItemAt(1)->GetCaption(), "Motor");
  const std::vector<DWORD> want = Icon(7);
  EXPECT_EQ(std::vector<DWORD>(back.GetItemAt(1)->GetIconPixels(),
                               back.GetItemAt(1)->GetIconPixels() + CVEToolBoxItem::kIconPixels),
            want);
  CVEDrawShape* shape = back.GetItemAt(2)->GetCompositeShape();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetRuntimeClass(), RUNTIME_CLASS(CVEEllipseShape2));
  EXPECT_EQ(shape->GetBkColor(), RGB(0, 0, 255));
  // Sharing must survive the file: both items point to one object, not to two equal copies. The
  // count of 2 is one reference for each item, so the loader has kept none for itself.
  EXPECT_EQ(back.GetItemAt(3)->GetCompositeShape(), shape);
  EXPECT_EQ(shape->GetRefCount(), 2);
  EXPECT_EQ(back.GetItemAt(9), nullptr);
  EXPECT_EQ(back.GetItemAt(-1), nullptr);
}

TEST(ToolBoxPage, ItemSetOwnsItsItems)
{
  CVEToolBoxPage page("Pumps");
  EXPECT_FALSE(page.HasFile());
  EXPECT_EQ(page.AddItem(new CVEToolBoxItem(1, "a")), 0);
  EXPECT_EQ(page.AddItem(new CVEToolBoxItem(2, "b")), 1);
  // Deleting index 0 moves the later items down, so "b", added at index 1, is found at index 0
  // afterwards.
  EXPECT_TRUE(page.DeleteItem(0));
  EXPECT_FALSE(page.DeleteItem(5));
  ASSERT_EQ(page.GetItemCount(), 1);
  EXPECT_EQ(page.GetItemAt(0)->GetCaption(), "b");
  CVEDrawShape* s = NewRect(CRect(0, 0, 4, 4), "s");
  page.GetItemAt(0)->SetCompositeShape(s);
  // One reference belongs to the test, which created the shape, and one to the item. Setting null
  // gives back the item's share, and the test must then release its own.
  EXPECT_EQ(s->GetRefCount(), 2);
  page.GetItemAt(0)->SetCompositeShape(nullptr);
  EXPECT_EQ(s->GetRefCount(), 1);
  s->Release();
  page.GetItemAt(0)->SetIconPixels(Icon(1).data());
  EXPECT_TRUE(page.GetItemAt(0)->HasIcon());
  page.GetItemAt(0)->SetIconPixels(nullptr);
  EXPECT_FALSE(page.GetItemAt(0)->HasIcon());
  page.DeleteAllItems();
  EXPECT_EQ(page.GetItemCount(), 0);
}

TEST(ToolBoxPage, BadFilesAreRefusedAndChangeNothing)
{
  CVEToolBoxPage sample;
  FillPage(sample);
  const std::string good = PageBytes(sample);
  CVEDataModel model;
  Put(model, NewRect(CRect(0, 0, 5, 5), "x"));
  const std::string doc = SaveDoc(model);
  // Changes the first place where the text occurs. The replacements have the length of the text
  // they replace, so the byte positions expected in the errors stay those of the good page; a text
  // that is not found would make replace throw.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // The second item names a child of the first item's composite: one shape in two places.
  const std::string partShared = [] {
    CVEToolBoxPage p("Parts");
    auto* comp = new CVECompositeShape;
    CRect r(0, 0, 40, 40);
    comp->Create(r, "C");
    CVEDrawShape* child = NewRect(CRect(0, 0, 10, 10), "child");
    comp->AddShape(child);
    auto* first = new CVEToolBoxItem(16, "whole");
    first->SetCompositeShape(comp);
    auto* second = new CVEToolBoxItem(10, "part");
    second->SetCompositeShape(child);
    p.AddItem(first);
    p.AddItem(second);
    // The composite and the child are held by the items by now, so the creation references are
    // dropped here. The bytes are taken while the page still lives.
    comp->Release();
    child->Release();
    return PageBytes(p);
  }();
  struct Case
  {
    const char* name;
    std::string bytes;
    std::string reason;  ///< the last load error's reason
  };
  // The positions tell how far reading got. A newer page is changed at byte 12 and reported at 16,
  // after the four bytes of the number were read; the item count starts at 16 + 4 + 13 = 33 and is
  // reported at 37 in the same way. A document gets past the opening bytes and fails at 12, just
  // after the tag.
  const Case cases[] = {
    {"empty file", "", "the archive ends too early (at byte 0, reading CVEToolBoxPage)"},
    {"an item naming a part of another item's shape", partShared,
     "it is not in the expected format (at byte 592, reading CVEToolBoxItem)"},
    {"text", "12#pumps.trs\r\n", "it is not in the expected format (at byte 0, reading CVEToolBoxPage)"},
    {"a document", doc, "it is not in the expected format (at byte 12, reading CVEToolBoxPage)"},
    {"newer page", std::string(good).replace(12, 4, std::string("\x02\x00\x00\x00", 4)),
     "it was written by a newer version of the program (at byte 16, reading CVEToolBoxPage)"},
    {"unknown class", replaced("CVEToolBoxItem", "CVEToolBoxItey"),
     "it holds an unknown or unexpected class (at byte 60, reading CVEToolBoxItey)"},
    {"shape class unknown", replaced("CVEEllipseShape2", "CVEEllipseShape7"),
     "it holds an unknown or unexpected class (at byte 8341, reading CVEEllipseShape7)"},
    {"item count beyond the file", std::string(good).replace(16 + 4 + 13, 4, std::string("\xff\xff\x00\x00", 4)),
     "it is not in the expected format (at byte 37, reading CVEToolBoxPage)"},
    {"bytes after the page", good + "x",
     "it is not in the expected format (at byte " + std::to_string(good.size()) + ", reading CVEToolBoxPage)"},
  };
  const std::string dir = testenv::MakeDir("badpages");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/bad.trs";
    testenv::WriteFile(path, c.bytes);
    CVEToolBoxPage page("Kept");
    // The page gets an item, a file name and a raised modify flag first, so that a load which
    // clears or overwrites one of them before it fails is noticed.
    page.AddItem(new CVEToolBoxItem(5, "kept item"));
    page.SetFileName("/old/place.trs");
    page.SetModifyFlag(TRUE);
    const std::string before = PageBytes(page);
    EXPECT_FALSE(page.OpenDocument(path.c_str()));
    EXPECT_EQ(GetLastLoadError().m_strFileName.Str(), path);
    EXPECT_EQ(GetLastLoadError().m_strReason.Str(), c.reason);
    EXPECT_EQ(PageBytes(page), before);
    EXPECT_EQ(page.GetFileName(), "/old/place.trs");
    EXPECT_TRUE(page.IsModified());
  }
  // Every cut of a good page as well.
  for (size_t n = 0; n < good.size(); n += 7) {
    SCOPED_TRACE(n);
    testenv::WriteFile(dir + "/cut.trs", good.substr(0, n));
    CVEToolBoxPage page("Kept");
    EXPECT_FALSE(page.OpenDocument((dir + "/cut.trs").c_str()));
    EXPECT_EQ(page.GetItemCount(), 0);
    EXPECT_EQ(page.GetObjectCaption(), "Kept");
  }
  CVEToolBoxPage page;
  EXPECT_FALSE(page.OpenDocument((dir + "/missing.trs").c_str()));
  EXPECT_EQ(GetLastLoadError().m_kind, CLoadError::fileError);
}

TEST(ToolBoxPage, FailedSaveLeavesTheOldFile)
{
  const std::string path = testenv::MakeDir("fullpages") + "/Pumps.trs";
  testenv::WriteFile(path, "old page");
  CVEToolBoxPage page("Pumps");
  FillPage(page);
  page.SetModifyFlag(TRUE);
  CFile::SetWriteFaultForTesting(100);
  CString error;
  const BOOL ok = page.SaveDocument(path.c_str(), &error);
  // The write fault is set on the CFile class, not on one file object, so it is switched off
  // before the checks; otherwise it would still be in force for code that writes files later.
  CFile::SetWriteFaultForTesting(-1);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.IsEmpty());
  EXPECT_EQ(testenv::ReadFile(path), "old page");
  // The page never had a file, and a failed save must not give it one. It also stays modified, so
  // the user's changes still count as unsaved.
  EXPECT_FALSE(page.HasFile());
  EXPECT_TRUE(page.IsModified());
}

} // namespace
