// Guards the compiled-in resources: files by type and id or name, and the string table's escapes.

#include "platform/CString.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Resources, FilesByTypeAndId)
{
  const ResourceEntry* e = FindResourceEntry("CompsRes", 135u);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e->data), e->size), std::string("abc\0def", 7));
  EXPECT_NE(FindResourceEntry("compsres", 135u), nullptr);  // types ignore ASCII case
  EXPECT_EQ(FindResourceEntry("CompsRes", 136u), nullptr);
  EXPECT_EQ(FindResourceEntry("BITMAP", 135u), nullptr);

  const ResourceEntry* named = FindResourceEntry("Bitmap", "IDB_LOGO");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(named->data), named->size), "logo");
}

TEST(Resources, StringTable)
{
  CString s;
  EXPECT_TRUE(s.LoadString(106));
  EXPECT_STREQ(s, "Plotterra\nDocument\tTab\\");
  EXPECT_TRUE(s.LoadString(200));
  EXPECT_STREQ(s, "关闭(&C)");
  EXPECT_FALSE(s.LoadString(999));
  EXPECT_TRUE(s.IsEmpty());
}

} // namespace
