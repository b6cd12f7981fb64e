// Guards the menu resources: the script form builds popups, items with their ids and texts
// (escapes decoded), separators and nested popups in order; every malformed line (an
// unclosed text, a missing or bad id, an END too many or too few, an unknown word) refuses
// the whole menu and leaves it unmade; a missing resource is refused too.

#include "wexgui/Menu.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuResource, BuildsPopupsItemsAndSeparatorsInOrder)
{
  CMenu menu;
  ASSERT_TRUE(menu.ParseMenuResource("# a comment\r\n"
                                     "POPUP \"shape\"\r\n"
                                     "  MENUITEM \"构建(&M)\", 40050\n"
                                     "  MENUITEM SEPARATOR\n"
                                     "\n"
                                     "  POPUP \"more\"  # nested\n"
                                     "    MENUITEM \"删除(&D)\\tDEL\", 57632\n"
                                     "    MENUITEM \"say \\\"hi\\\" \\\\\",1\n"
                                     "  END\n"
                                     "END\n"
                                     "POPUP \"pop\"\n"
                                     "  MENUITEM \"关闭(&C)\", 32824\n"
                                     "END"));
  ASSERT_EQ(menu.GetMenuItemCount(), 2);
  CMenu* pShape = menu.GetSubMenu(0);
  ASSERT_NE(pShape, nullptr);
  ASSERT_EQ(pShape->GetMenuItemCount(), 3);
  EXPECT_EQ(pShape->GetMenuItemID(0), 40050u);
  EXPECT_TRUE(pShape->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR);
  CString text;
  pShape->GetMenuString(40050, text, MF_BYCOMMAND);
  EXPECT_EQ(text, CString("构建(&M)"));
  CMenu* pMore = pShape->GetSubMenu(2);
  ASSERT_NE(pMore, nullptr);
  pMore->GetMenuString(57632, text, MF_BYCOMMAND);
  EXPECT_EQ(text, CString("删除(&D)\tDEL"));
  pMore->GetMenuString(1, text, MF_BYCOMMAND);
  EXPECT_EQ(text, CString("say \"hi\" \\"));
  ASSERT_NE(menu.GetSubMenu(1), nullptr);
  EXPECT_EQ(menu.GetSubMenu(1)->GetMenuItemID(0), 32824u);
}

TEST(MenuResource, RefusesMalformedScripts)
{
  struct Case
  {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
    {"unclosed text", "POPUP \"a\n END"},
    {"missing id", "POPUP \"a\"\n MENUITEM \"x\"\nEND"},
    {"id not a number", "POPUP \"a\"\n MENUITEM \"x\", abc\nEND"},
    {"id zero", "POPUP \"a\"\n MENUITEM \"x\", 0\nEND"},
    {"id too large", "POPUP \"a\"\n MENUITEM \"x\", 70000\nEND"},
    {"text after the id", "POPUP \"a\"\n MENUITEM \"x\", 5 extra\nEND"},
    {"END too many", "POPUP \"a\"\nEND\nEND"},
    {"END missing", "POPUP \"a\"\n MENUITEM \"x\", 5"},
    {"unknown word", "POPUP \"a\"\n ITEM \"x\", 5\nEND"},
    {"popup without text", "POPUP\nEND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMenu menu;
    EXPECT_FALSE(menu.ParseMenuResource(c.text));
    EXPECT_EQ(menu.GetSafeHmenu(), nullptr);
    // The menu can still be made afterwards.
    EXPECT_TRUE(menu.ParseMenuResource("MENUITEM \"ok\", 7"));
    EXPECT_EQ(menu.GetMenuItemID(0), 7u);
  }
}

TEST(MenuResource, MissingResourceOrMadeMenuIsRefused)
{
  CMenu menu;
  EXPECT_FALSE(menu.LoadMenu(64999));
  EXPECT_EQ(menu.GetSafeHmenu(), nullptr);
  ASSERT_TRUE(menu.CreatePopupMenu());
  EXPECT_FALSE(menu.ParseMenuResource("MENUITEM \"x\", 5"));
}

}  // namespace
