// Guards the ribbon's element tree without a display: elements are found by command id in the
// order the frame relies on, texts split into label and key tip, combo boxes select by index and
// text (and report typed text), the font box selects faces, galleries remember the item the
// user chose (and only that), colour buttons report -1 for "none", the click/arrow rule of menu
// buttons, copies of elements, and the application menu's items.

#include "tests/wexgui/RibbonSample.h"

#include "platform/DC.h"
#include "wexgui/BarImages.h"
#include "wexgui/OfficeBar.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Checks ribbon elements, image strips and tool bar resources by calling them directly and
// comparing pointers, texts and pixels. The fixture builds a sample ribbon in m_bar for each test
// and keeps pointers to its elements in m_s, so a test can click, change or clear them without
// affecting the next one. The items last chosen in galleries are static and outlive a ribbon, so
// they are reset before each build. The BarImages tests at the end need no ribbon: they load
// strips by resource id and compare pixels with StripColor, the rule by which the test pictures
// are coloured.
class RibbonModelTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A choice made in one test would otherwise still be there in the next, and the gallery test
    // expects -1 at its start.
    CWEXPOfficePaletteButton::ResetLastSelectedItems();
    BuildSampleRibbon(m_bar, m_s);
  }
  CWEXPOfficeBar m_bar{TRUE};
  RibbonSample m_s;
};

TEST_F(RibbonModelTest, FindByIdSearchesTabsThenMainCategoryThenTabRow)
{
  // The rows name the expected element itself, not just its id, because some ids occur more than
  // once. For 57602 only the pointer shows that the first of the two was found.
  const struct
  {
    const char* name;
    UINT id;
    BOOL bExcludeMain;
    CWEXPOfficeBaseElement* expected;
  } cases[] = {
    {"button of a tab", 57635, FALSE, m_s.pCut},
    {"combo box inside a group", 32832, TRUE, m_s.pSize},
    {"font box inside a group", 32829, TRUE, m_s.pFont},
    {"tool of a tool bar resource", 32863, TRUE, m_s.pToolBar->GetButton(3)},
    {"colour button", 40071, TRUE, m_s.pFontColor},
    {"sub-item of a colour button", 32818, TRUE, m_s.pFillColor->GetSubItem(0)},
    {"check box", 41197, TRUE, m_s.pDragDrop},
    {"tab row element", 57664, TRUE, m_s.pAbout},
    {"launch button of a panel", 32827, TRUE, m_s.pHome->GetPanel(2)->GetLaunchButton()},
    {"main category: the first 57602 wins", 57602, FALSE, m_s.pMainPanel->GetElement(2)},
    {"main category excluded", 57602, TRUE, nullptr},
    {"sub-item in the main category", 57609, FALSE, m_s.pPrint->GetSubItem(2)},
    {"bottom row of the main category", 57665, FALSE, m_s.pMainPanel->GetBottomElement(0)},
    {"backstage", 57612, FALSE, m_s.pBackstage->GetElement(2)},
    {"nothing has it", 12345, FALSE, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m_bar.FindByID(c.id, TRUE, FALSE, c.bExcludeMain), c.expected);
  }
}

TEST_F(RibbonModelTest, GetElementsByIdCollectsEveryCopy)
{
  const struct
  {
    UINT id;
    int count;
  } cases[] = {
    {57602, 2},  // twice in the main panel
    {57607, 3},  // the print button, its sub-item and the backstage print entry
    {40071, 1},
    {32818, 1},
    {99999, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // A new array for each row, so that no count can include earlier finds.
    CWEXPOfficeElementArray found;
    m_bar.GetElementsByID(c.id, found, FALSE);
    EXPECT_EQ(found.GetSize(), c.count);
    for (CWEXPOfficeBaseElement* p : found)
      EXPECT_EQ(p->GetID(), c.id);
  }
  CWEXPOfficeElementArray colors;
  m_bar.GetElementsByID(32800, colors, FALSE);
  ASSERT_EQ(colors.GetSize(), 1);
  // The cast gives null for an object of another class, so this also checks the type of the
  // element found.
  EXPECT_NE(DYNAMIC_DOWNCAST(CWEXPOfficeColorButton, colors[0]), nullptr);
}

TEST_F(RibbonModelTest, TextsSplitIntoLabelAndKeyTip)
{
  EXPECT_STREQ(m_s.pPaste->GetText(), "粘贴");
  EXPECT_STREQ(m_s.pPaste->GetKeys(), "v");
  // An empty label does not swallow the key tip.
  EXPECT_STREQ(m_s.pFontColor->GetText(), "");
  EXPECT_STREQ(m_s.pFontColor->GetKeys(), "v");
  // The ampersand and the dots stay part of the label; the key tip is held apart from it.
  EXPECT_STREQ(m_s.pPrint->GetText(), "打印(&P)...");
  EXPECT_STREQ(m_s.pPrint->GetKeys(), "p");
  // The button has two key tips, "p" for itself and "w" for its menu.
  EXPECT_STREQ(m_s.pPrint->GetMenuKeys(), "w");
  EXPECT_STREQ(m_s.pHome->GetPanel(0)->GetName(), "剪贴板");
  EXPECT_STREQ(m_s.pHome->GetPanel(0)->GetKeys(), "zc");
}

TEST_F(RibbonModelTest, ElementsKnowTheirCategoryAndImages)
{
  EXPECT_EQ(m_s.pCut->GetParentCategory(), m_s.pHome);
  // The direct parent is the group, whereas the category and the bar are found further up the
  // tree.
  EXPECT_EQ(m_s.pSize->GetParent(), m_s.pFontGroup);
  EXPECT_EQ(m_s.pSize->GetTopLevelRibbonBar(), &m_bar);
  CBitmap pic;
  // The first argument picks the size: FALSE gives the picture 16 pixels wide, TRUE the one of 32.
  ASSERT_TRUE(m_s.pCut->GetPicture(FALSE, pic));
  EXPECT_EQ(pic.Width(), 16);
  EXPECT_FALSE(m_s.pCut->IsLarge());
  EXPECT_TRUE(m_s.pPaste->IsLarge());
  ASSERT_TRUE(m_s.pPaste->GetPicture(TRUE, pic));
  EXPECT_EQ(pic.Width(), 32);
  // Buttons of a tool bar resource draw from the tool bar's own strip (16 x 15).
  auto* pTool = static_cast<CWEXPOfficeButton*>(m_s.pToolBar->GetButton(0));
  ASSERT_TRUE(pTool->GetPicture(FALSE, pic));
  EXPECT_EQ(pic.Height(), 15);
  // The About button draws its own icon.
  ASSERT_TRUE(m_s.pAbout->GetPicture(FALSE, pic));
  // The value is RGB(120, 100, 140), the same as StripColor(6). The pixel lies away from the
  // transparent corner.
  EXPECT_EQ(pic.GetPixel(5, 5), RGB(6 * 20, 100, 200 - 6 * 10));
}

TEST_F(RibbonModelTest, ToolBarResourceBecomesAGroupWithGaps)
{
  ASSERT_NE(m_s.pToolBar, nullptr);
  ASSERT_EQ(m_s.pToolBar->GetCount(), 6);
  // Zero marks the gap. It takes an index in the group just as a button does, so six entries hold
  // five commands.
  const UINT ids[] = {32861, 32859, 0, 32863, 32862, 32873};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    CWEXPOfficeBaseElement* p = m_s.pToolBar->GetButton(i);
    EXPECT_EQ(p->IsSeparator(), ids[i] == 0);
    if (ids[i]) {
      EXPECT_EQ(p->GetID(), ids[i]);
    }
  }
  // The tip comes from the string table's short text.
  EXPECT_STREQ(m_s.pToolBar->GetButton(0)->GetToolTipText(), "Grow Font");
  // An unknown resource id yields no group, and the caller gets null.
  EXPECT_EQ(m_s.pHome->GetPanel(1)->AddToolBar(4711), nullptr);
}

TEST_F(RibbonModelTest, ComboBoxSelection)
{
  CWEXPOfficeComboBox& size = *m_s.pSize;
  EXPECT_EQ(size.GetCount(), 12);
  EXPECT_STREQ(size.GetItem(-1), "14");  // item 5 as the ribbon starts
  // Twelve items have the indexes 0 to 11, so 12 is the first one outside.
  EXPECT_EQ(size.GetItem(12), nullptr);

  EXPECT_TRUE(size.SelectItem("20"));
  EXPECT_EQ(size.GetCurSel(), 7);
  EXPECT_FALSE(size.SelectItem("13"));
  EXPECT_EQ(size.GetCurSel(), 7);  // unchanged
  // An index past the end is refused, while -1 is a valid argument that clears the selection.
  EXPECT_FALSE(size.SelectItem(12));
  EXPECT_TRUE(size.SelectItem(-1));
  EXPECT_STREQ(size.GetItem(-1), "");

  // Typed text that matches no item is the current text; one that matches selects it.
  size.OnEditEnter("13");
  EXPECT_EQ(size.GetCurSel(), -1);
  EXPECT_STREQ(size.GetItem(-1), "13");
  size.OnEditEnter("36");
  EXPECT_EQ(size.GetCurSel(), 10);
  EXPECT_STREQ(size.GetItem(-1), "36");

  // Deleting keeps the selected item selected.
  EXPECT_TRUE(size.DeleteItem(0));
  EXPECT_EQ(size.GetCurSel(), 9);
  EXPECT_STREQ(size.GetItem(-1), "36");
  EXPECT_TRUE(size.DeleteItem(9));
  EXPECT_EQ(size.GetCurSel(), -1);

  // The first two names differ only in case, so the result shows which kind of match is tried
  // first.
  CWEXPOfficeComboBox names(1, FALSE);
  names.AddItem("Alpha", 7);
  names.AddItem("alpha", 8);
  names.AddItem("Beta", 9);
  EXPECT_TRUE(names.SelectItem("alpha"));
  EXPECT_EQ(names.GetCurSel(), 1);  // exact match first
  EXPECT_TRUE(names.SelectItem("BETA"));
  EXPECT_EQ(names.GetCurSel(), 2);  // then without case
  // The cast chooses the overload that searches by item data; a plain 7 would be taken as an
  // index. The data 7 belongs to item 0.
  EXPECT_TRUE(names.SelectItem(static_cast<DWORD_PTR>(7)));
  EXPECT_EQ(names.GetCurSel(), 0);
  EXPECT_EQ(names.GetItemData(-1), 7u);
}

TEST_F(RibbonModelTest, FontBoxSelectsInstalledFaces)
{
  CWEXPOfficeFontComboBox& font = *m_s.pFont;
  // Stops here on a machine without fonts, since the steps below pick a face from the list.
  ASSERT_GT(font.GetCount(), 0) << "no fonts installed";
  // Neighbours are compared without regard to case, and equal names pass.
  for (int i = 1; i < font.GetCount(); ++i)
    EXPECT_LE(CString(font.GetItem(i - 1)).CompareNoCase(font.GetItem(i)), 0) << "not sorted at " << i;

  // Taking a face from the list avoids naming one that may not be installed here.
  CString face = font.GetItem(font.GetCount() / 2);
  EXPECT_TRUE(font.SelectItem(face));
  ASSERT_NE(font.GetFontDesc(), nullptr);
  EXPECT_STREQ(font.GetFontDesc()->m_strName, face);
  CString lower = face;
  lower.MakeLower();
  // Clears the selection first. Otherwise the face selected before would satisfy the check even if
  // the lower-case name changed nothing.
  font.SelectItem(-1);
  EXPECT_TRUE(font.SelectItem(lower));
  EXPECT_STREQ(font.GetFontDesc()->m_strName, face);

  // A face that is not installed: nothing selected, the box reads the name.
  EXPECT_FALSE(font.SelectItem("No Such Face 4711"));
  EXPECT_EQ(font.GetFontDesc(), nullptr);
  EXPECT_STREQ(font.GetItem(-1), "No Such Face 4711");

  // Only fixed-pitch faces with FIXED_PITCH.
  CWEXPOfficeFontComboBox fixed(1, 7, 1, 1);
  // The filter can only shorten the list. With no fixed-pitch face installed the list is empty and
  // the loop below checks nothing.
  EXPECT_LE(fixed.GetCount(), font.GetCount());
  for (int i = 0; i < fixed.GetCount(); ++i)
    EXPECT_EQ(fixed.GetFontDesc(i)->m_nPitchAndFamily, 1);
}

TEST_F(RibbonModelTest, GalleryRemembersOnlyWhatTheUserChose)
{
  CWEXPOfficePaletteButton& styles = *m_s.pStyles;
  EXPECT_EQ(styles.GetIconsCount(), 5);
  EXPECT_EQ(styles.GetIconSize(), CSize(40, 40));
  EXPECT_EQ(CWEXPOfficePaletteButton::GetLastSelectedItem(32796), -1);

  // Acts as a click by the user, which both selects the item and stores it under the gallery's
  // command id.
  styles.OnClickPaletteIcon(3);
  EXPECT_EQ(CWEXPOfficePaletteButton::GetLastSelectedItem(32796), 3);
  EXPECT_EQ(styles.GetSelectedItem(), 3);

  styles.SelectItem(1);  // from code: shown, not remembered
  EXPECT_EQ(styles.GetSelectedItem(), 1);
  EXPECT_EQ(CWEXPOfficePaletteButton::GetLastSelectedItem(32796), 3);

  // Five icons have the indexes 0 to 4, so 9 must change nothing.
  styles.OnClickPaletteIcon(9);  // outside: ignored
  EXPECT_EQ(CWEXPOfficePaletteButton::GetLastSelectedItem(32796), 3);
  // The memory is kept per command id: another id still reads -1 after the choice made here.
  EXPECT_EQ(CWEXPOfficePaletteButton::GetLastSelectedItem(40069), -1);

  styles.Clear();
  EXPECT_EQ(styles.GetIconsCount(), 0);
  EXPECT_EQ(styles.GetSelectedItem(), -1);
}

TEST_F(RibbonModelTest, ColorButtonChosenColour)
{
  CWEXPOfficeColorButton& fill = *m_s.pFillColor;
  // The ten theme colours take the indexes 0 to 9, the fifty shades 10 to 59 and the last four
  // colours 60 to 63. Index 13 is therefore shade 13 - 10 = 3.
  EXPECT_EQ(fill.GetIconsCount(), 10 + 50 + 4);
  EXPECT_EQ(fill.GetIconsInRow(), 10);
  EXPECT_EQ(fill.GetColorByIndex(13), m_s.shades[3]);
  EXPECT_EQ(fill.GetAutomaticColor(), RGB(128, 128, 128));

  fill.OnClickPaletteIcon(63);
  EXPECT_EQ(fill.GetColor(), RGB(0, 36, 95));
  EXPECT_EQ(CWEXPOfficePaletteButton::GetLastSelectedItem(32800), 63);
  EXPECT_STREQ(fill.GetItemToolTip(63), "Black");
  EXPECT_STREQ(fill.GetItemToolTip(1), "Black, Text 1");

  fill.OnChooseAutomatic();
  // The button reports -1 and not its automatic colour RGB(128, 128, 128), so a caller can tell
  // "automatic" from a grey picked by hand.
  EXPECT_EQ(fill.GetColor(), static_cast<COLORREF>(-1));

  fill.SetColor(RGB(1, 2, 3));  // from a selected shape
  EXPECT_EQ(fill.GetColor(), RGB(1, 2, 3));

  // The later name of a colour wins.
  CWEXPColorBar::m_ColorNames.SetAt(RGB(0, 36, 95), "Navy");
  EXPECT_STREQ(fill.GetItemToolTip(63), "Navy");
}

TEST_F(RibbonModelTest, ClickRunsTheCommandUnlessTheButtonOnlyOpensItsMenu)
{
  CMenu* pMenu = MakeSampleMenu({100, 101});
  // A click runs the command if the button has one and either has no menu or has a menu with a
  // default command. The last row shows that bDefault alone is not enough: without a command the
  // click only opens the menu.
  const struct
  {
    const char* name;
    UINT id;
    bool bMenu;
    BOOL bDefault;
    BOOL bClickRuns;
  } cases[] = {
    {"plain button", 41000, false, FALSE, TRUE},
    {"menu with default command", 41155, true, TRUE, TRUE},
    {"menu without default command", 41155, true, FALSE, FALSE},
    {"menu-only button", WEXP_NO_COMMAND, true, TRUE, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CWEXPOfficeButton button(c.id, "x");
    if (c.bMenu)
      button.SetMenu(pMenu->GetSafeHmenu(), c.bDefault, FALSE);
    EXPECT_EQ(button.HasMenu(), c.bMenu ? TRUE : FALSE);
    EXPECT_EQ(button.IsClickCommand(), c.bClickRuns);
  }
  // The copy of the menu outlives the caller's.
  CWEXPOfficeButton button(41155, "x");
  button.SetMenu(pMenu->GetSafeHmenu(), TRUE, FALSE);
  // Deleted before the button's menu is read, so a button that had merely kept the handle would
  // fail here.
  delete pMenu;
  ASSERT_NE(button.GetMenu(), nullptr);
  EXPECT_EQ(button.GetMenu()->GetMenuItemCount(), 2);
}

TEST_F(RibbonModelTest, CopiesTakeSubItemsAndGalleryState)
{
  // The runtime class creates an empty object of the same kind as the source, which CopyFrom then
  // fills.
  auto* pCopy = static_cast<CWEXPOfficeButton*>(m_s.pPrint->GetRuntimeClass()->CreateObject());
  pCopy->CopyFrom(*m_s.pPrint);
  EXPECT_EQ(pCopy->GetID(), 57607u);
  EXPECT_STREQ(pCopy->GetText(), "打印(&P)...");
  ASSERT_EQ(pCopy->GetSubItemCount(), 4);
  // A different pointer with the same id: the sub-items are copied, not shared between the two
  // buttons.
  EXPECT_NE(pCopy->GetSubItem(2), m_s.pPrint->GetSubItem(2));
  EXPECT_EQ(pCopy->GetSubItem(2)->GetID(), 57609u);
  EXPECT_TRUE(pCopy->GetSubItem(0)->IsKindOf(RUNTIME_CLASS(CWEXPOfficeLabel)));
  delete pCopy;

  // Makes a choice first, so that the copy has some gallery state to take over.
  m_s.pFillColor->OnClickPaletteIcon(4);
  auto* pColor = static_cast<CWEXPOfficeColorButton*>(m_s.pFillColor->GetRuntimeClass()->CreateObject());
  pColor->CopyFrom(*m_s.pFillColor);
  EXPECT_EQ(pColor->GetColor(), m_s.theme[4]);
  EXPECT_EQ(pColor->GetIconsCount(), m_s.pFillColor->GetIconsCount());
  EXPECT_EQ(pColor->GetSubItemCount(), 1);
  delete pColor;
}

TEST_F(RibbonModelTest, ApplicationMenuHoldsTheMainPanel)
{
  CMenu menu;
  // BuildMainMenu adds to a menu that is already made, so the popup has to be created before it.
  menu.CreatePopupMenu();
  m_bar.BuildMainMenu(menu);
  std::vector<UINT> ids;
  CMenu* pPrint = nullptr;
  // Remembers the popup, skips separators and collects the other ids in menu order.
  for (const CMenu::Item& item : menu.Items()) {
    if (item.pSubMenu)
      pPrint = item.pSubMenu;
    else if (!(item.nFlags & MF_SEPARATOR))
      ids.push_back(item.nID);
  }
  // No recent files yet, so no list; the exit button after a separator.
  EXPECT_EQ(ids, (std::vector<UINT>{57600, 57601, 57602, 57602, 57665}));
  ASSERT_NE(pPrint, nullptr);
  ASSERT_EQ(pPrint->GetMenuItemCount(), 4);
  EXPECT_EQ(pPrint->Items()[0].nFlags & MF_GRAYED, MF_GRAYED);  // the label is a heading
  EXPECT_EQ(pPrint->Items()[2].nID, 57609u);

  // The mode has to be switched before the menu is built, since it decides where the same call
  // takes its items from.
  m_bar.SetBackstageMode(TRUE);
  CMenu backstage;
  backstage.CreatePopupMenu();
  m_bar.BuildMainMenu(backstage);
  // A set is enough here, because only the presence of two ids is checked and not their order.
  std::set<UINT> backIds;
  for (const CMenu::Item& item : backstage.Items())
    backIds.insert(item.nID);
  EXPECT_TRUE(backIds.count(57612));
  EXPECT_TRUE(backIds.count(57607));
  EXPECT_TRUE(m_s.pBackstage->GetElement(0)->IsKindOf(RUNTIME_CLASS(CWEXPOfficeButton)));
  EXPECT_TRUE(static_cast<CWEXPOfficeButton*>(m_s.pBackstage->GetElement(0))->IsBackstageViewMode());
}

TEST_F(RibbonModelTest, QuickAccessShowsTheVisibleCommands)
{
  std::vector<UINT> commands;
  m_bar.GetQuickAccessCommands(commands);
  // Compared as a vector, so the order of the commands counts as well.
  EXPECT_EQ(commands, (std::vector<UINT>{57603, 57608, 57643}));
}

// ---- image strips --------------------------------------------------------------------------------

/// Colour of picture i in the test strips (its top-left pixel is transparent).
COLORREF StripColor(int i)
{
  // Red rises and blue falls with i, so neighbouring pictures differ in colour: picture 5 is
  // RGB(100, 100, 150). The rule holds up to i = 12; at 13 red would be 260 and no longer fit a
  // byte.
  return RGB(i * 20, 100, 200 - i * 10);
}

TEST(BarImages, StripsCountPicturesAndCutThem)
{
  CWEXPBarImages images;
  EXPECT_FALSE(images.Load(4711));
  EXPECT_EQ(images.GetCount(), 0);

  // Set before Load, because the size decides how the strip is cut into pictures.
  images.SetImageSize(CSize(16, 16));
  ASSERT_TRUE(images.Load(100));
  EXPECT_EQ(images.GetCount(), 10);
  CBitmap pic;
  ASSERT_TRUE(images.GetImage(7, pic));
  EXPECT_EQ(pic.GetSize(), CSize(16, 16));
  EXPECT_EQ(pic.GetPixel(3, 3), StripColor(7));
  // Ten pictures have the indexes 0 to 9, so 10 and -1 lie just outside at either end.
  EXPECT_FALSE(images.GetImage(10, pic));
  EXPECT_FALSE(images.GetImage(-1, pic));

  // Without a size the pictures are square.
  CWEXPBarImages square;
  ASSERT_TRUE(square.Load(102));
  EXPECT_EQ(square.GetImageSize(), CSize(40, 40));
  EXPECT_EQ(square.GetCount(), 5);

  // Scaling keeps the count and scales the size.
  images.Scale(2.0);
  EXPECT_EQ(images.GetImageSize(), CSize(32, 32));
  EXPECT_EQ(images.GetCount(), 10);
  ASSERT_TRUE(images.GetImage(2, pic));
  // The middle of the enlarged picture, away from the edges where scaling could mix in other
  // colours.
  EXPECT_EQ(pic.GetPixel(16, 16), StripColor(2));

  // Copied after the scaling, so the copy must have the new size and not the 16 x 16 it was loaded
  // with.
  CWEXPBarImages copy;
  images.CopyTo(copy);
  EXPECT_EQ(copy.GetCount(), 10);
  EXPECT_EQ(copy.GetImageSize(), CSize(32, 32));

  // The caller owns the icon, so it is destroyed below, after its bitmap has been read.
  HICON hIcon = square.ExtractIconA(4);
  ASSERT_NE(hIcon, nullptr);
  EXPECT_EQ(WEXPIconBitmap(hIcon)->GetPixel(20, 20), StripColor(4));
  WEXPDestroyIcon(hIcon);
  EXPECT_EQ(square.ExtractIconA(5), nullptr);
}

TEST(BarImages, DrawExAlignsAndKeepsTransparency)
{
  CWEXPBarImages images;
  images.SetImageSize(CSize(16, 16));
  ASSERT_TRUE(images.Load(100));
  CImageDC dc(40, 20, RGB(255, 255, 255));
  // The free space is 40 - 16 = 24 across and 20 - 16 = 4 down. Half of each puts the picture's
  // corner at (12, 2).
  ASSERT_TRUE(images.DrawEx(&dc, CRect(0, 0, 40, 20), 5, CWEXPBarImages::ImageAlignHorzCenter,
                            CWEXPBarImages::ImageAlignVertCenter));
  EXPECT_EQ(dc.GetPixel(13, 3), StripColor(5));  // centred: x 12..27, y 2..17
  EXPECT_EQ(dc.GetPixel(27, 17), StripColor(5));
  EXPECT_EQ(dc.GetPixel(12, 2), RGB(255, 255, 255));  // the picture's transparent corner
  // This pixel and the one at x 28 lie just outside the picture on either side and must keep the
  // background.
  EXPECT_EQ(dc.GetPixel(11, 3), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(28, 10), RGB(255, 255, 255));
  CImageDC dc2(16, 16, RGB(255, 255, 255));
  // The rectangle is exactly as large as the picture, so (0, 0) is its transparent corner and (1,
  // 0) already shows its colour.
  ASSERT_TRUE(images.DrawEx(&dc2, CRect(0, 0, 16, 16), 0));
  EXPECT_EQ(dc2.GetPixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(dc2.GetPixel(1, 0), StripColor(0));
  EXPECT_FALSE(images.DrawEx(&dc2, CRect(0, 0, 16, 16), 10));
}

TEST(BarImages, ToolBarResources)
{
  const struct
  {
    const char* name;
    UINT id;
    BOOL ok;
    size_t count;
  } cases[] = {
    {"good", 211, TRUE, 6},
    {"misspelt line", 212, FALSE, 0},
    {"SIZE after the first line", 213, FALSE, 0},
    {"missing", 4711, FALSE, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CWEXPToolBarResource toolbar;
    EXPECT_EQ(toolbar.Load(c.id), c.ok);
    // Entries and picture size are compared for the good resource only; for the others the refusal
    // is the whole check.
    if (c.ok) {
      EXPECT_EQ(toolbar.items.size(), c.count);
      EXPECT_EQ(toolbar.sizeImage, CSize(16, 15));
    }
  }

  // The collection is static and shared, so it is emptied here to make the first lookup fail, and
  // again at the end to leave nothing for later tests.
  CWEXPBar::ResetImageCollection();
  CBitmap image;
  EXPECT_FALSE(CWEXPBar::GetCommandImage(32863, image));
  EXPECT_TRUE(CWEXPBar::AddToolBarForImageCollection(211, 211, 0, 0, 0, 0));
  ASSERT_TRUE(CWEXPBar::GetCommandImage(32863, image));  // the third picture: the gap takes none
  // Counting the gap as a picture would give number 3, RGB(60, 100, 170), instead of number 2,
  // RGB(40, 100, 180).
  EXPECT_EQ(image.GetPixel(5, 5), StripColor(2));
  // The resource refused by Load in the table above is refused here too, and the caller learns of
  // it.
  EXPECT_FALSE(CWEXPBar::AddToolBarForImageCollection(212));
  CWEXPBar::ResetImageCollection();
}

} // namespace
