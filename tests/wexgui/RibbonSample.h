/*
 * Fills a caller's ribbon bar with an application menu, a backstage, two categories, tab row
 * buttons and quick-access defaults, and keeps pointers to chosen elements so that tests can click
 * and query them. The caller supplies both the bar and the struct; the icon list and the main
 * button live in the struct itself, while the other elements are created on the heap. Icons are
 * loaded first and colours are computed before the colour buttons that list them. Tests rely on
 * command IDs, panel positions and item indexes set here, so reordering can break them.
 */
#pragma once
// RibbonSample.h: a ribbon built the way the editor builds its own, in small, with every kind of
// element; the ribbon tests share it. Images come from the test resources (ribbontest).

#include "wexgui/Menu.h"
#include "wexgui/OfficeBar.h"

#include <tuple>
#include <vector>

/// What the tests look at after building.
struct RibbonSample
{
  // The bar receives the address of this member, so the struct must not move while the bar uses
  // it.
  CWEXPOfficeMainButton mainButton;
  CWEXPBarImages frameSmall;
  // The pointers from here on are null until BuildSampleRibbon sets them, and the struct never
  // deletes what they point to.
  CWEXPOfficeMainPanel* pMainPanel = nullptr;
  CWEXPOfficeBackstagePanel* pBackstage = nullptr;
  CWEXPOfficeCategory* pHome = nullptr;
  CWEXPOfficeCategory* pEdit = nullptr;
  CWEXPOfficeButton* pPaste = nullptr;
  CWEXPOfficeButton* pCut = nullptr;
  CWEXPOfficeButton* pPrint = nullptr;
  CWEXPOfficeButtonsGroup* pFontGroup = nullptr;
  CWEXPOfficeFontComboBox* pFont = nullptr;
  CWEXPOfficeComboBox* pSize = nullptr;
  CWEXPOfficeButtonsGroup* pToolBar = nullptr;
  CWEXPOfficeColorButton* pFontColor = nullptr;
  CWEXPOfficeColorButton* pFillColor = nullptr;
  CWEXPOfficePaletteButton* pStyles = nullptr;
  CWEXPOfficeCheckBox* pGrid = nullptr;
  CWEXPOfficeCheckBox* pDragDrop = nullptr;
  CWEXPOfficeButton* pLink = nullptr;
  CWEXPOfficeButton* pStyleMenu = nullptr;
  CWEXPOfficeButton* pAbout = nullptr;
  CWEXPOfficeLabel* pLabel = nullptr;
  // Ten theme colours, fifty shades (five rows of ten) and four standard colours.
  std::vector<COLORREF> theme, shades, standard;
};

// The caller must delete the returned menu. An ID of 0 becomes a separator, so {40020, 41058, 0,
// 32783} gives two items, a line and one more item. The items share one text because the tests
// choose them by ID.
inline CMenu* MakeSampleMenu(std::initializer_list<UINT> ids)
{
  auto* pMenu = new CMenu;
  pMenu->CreatePopupMenu();
  for (UINT id : ids) {
    if (id == 0)
      pMenu->AppendMenu(MF_SEPARATOR);
    else
      pMenu->AppendMenu(MF_STRING, id, "item");
  }
  return pMenu;
}

inline void BuildSampleRibbon(CWEXPOfficeBar& bar, RibbonSample& s)
{
  // Loaded before any panel exists, because panels and the About button take their icons from this
  // list by index.
  s.frameSmall.SetImageSize(CSize(16, 16));
  s.frameSmall.Load(100);

  s.mainButton.SetImage(9, 0);
  s.mainButton.SetToolTipText("文件");
  s.mainButton.SetText("文件\n");
  s.mainButton.SetScenicText("文件\n");
  bar.SetMainButton(&s.mainButton, CSize(45, 45));

  // Main category: the application menu.
  s.pMainPanel = bar.AddMainCategory("File", 100, 101, CSize(16, 16), CSize(32, 32));
  s.pMainPanel->Add(new CWEXPOfficeButton(57600, "新建(&N)", 0, 0));
  s.pMainPanel->Add(new CWEXPOfficeButton(57601, "打开(&O)...", -1, -1));
  s.pMainPanel->Add(new CWEXPOfficeButton(57602, "关闭(&C)", -1, -1));
  s.pMainPanel->AddSeparator();
  s.pPrint = new CWEXPOfficeButton(57607, "打印(&P)...", 4, 4);
  s.pPrint->SetKeys("p", "w");
  // The sub-item after this label repeats command 57607 of its parent, and the backstage print
  // view uses it too, so the ID alone does not single out one element.
  s.pPrint->AddSubItem(new CWEXPOfficeLabel("打印文档(&V)", FALSE), -1);
  s.pPrint->AddSubItem(new CWEXPOfficeButton(57607, "打印(&P)...", 7, 7, TRUE), -1);
  s.pPrint->AddSubItem(new CWEXPOfficeButton(57609, "打印预览(&V)", 6, 6, TRUE), -1);
  s.pPrint->AddSubItem(new CWEXPOfficeButton(57606, "打印设置(&R)...", -1, -1, FALSE), -1);
  s.pMainPanel->Add(s.pPrint);
  s.pMainPanel->AddSeparator();
  s.pMainPanel->Add(new CWEXPOfficeButton(57602, "关闭(&C)", 5, 5));
  s.pMainPanel->AddRecentFilesList("最近文件", 300, TRUE);
  s.pMainPanel->AddToBottom(new CWEXPOfficeMainPanelButton(57665, "退出(&X)", 11));

  s.pBackstage = bar.AddBackstageCategory("File", 100, CSize(16, 16));
  // Only the first entry names std::tuple; it fixes the element type, with the text as a plain
  // char pointer, and the bare braces after it convert to that type.
  for (auto [id, text, image] : {std::tuple{57603u, "保存(&S)", 2}, {57604u, "另存为(&A)...", 3}, {57612u, "发送", 8}}) {
    auto* pButton = new CWEXPOfficeButton(id, text, image, -1);
    pButton->SetBackstageViewMode();
    s.pBackstage->Add(pButton);
  }
  s.pBackstage->AddRecentView(0, "最近", 3, 0, -1);
  s.pBackstage->AddPrintPreview(57607, "打印", 0, -1, 100);
  s.pBackstage->Add(new CWEXPOfficeButton(57665, "退出", 9, -1));

  // Home: buttons, the font panel with its group, tool bar and colour button, the styles panel.
  s.pHome = bar.AddCategory("开始", 100, 101, CSize(16, 16), CSize(32, 32), -1, nullptr);
  CWEXPOfficePanel* pClip = s.pHome->AddPanel("剪贴板\nzc", s.frameSmall.ExtractIconA(0), nullptr, TRUE, -1);
  s.pPaste = new CWEXPOfficeButton(57637, "粘贴\nv", 0, 0);
  s.pCut = new CWEXPOfficeButton(57635, "剪切\nx", 1, -1);
  pClip->Add(s.pPaste);
  pClip->Add(s.pCut);
  pClip->Add(new CWEXPOfficeButton(57634, "复制\nc", 2, -1));

  CWEXPOfficePanel* pFontPanel = s.pHome->AddPanel("字体", nullptr, nullptr, TRUE, -1);
  s.pFontGroup = new CWEXPOfficeButtonsGroup;
  s.pFont = new CWEXPOfficeFontComboBox(32829, 7, 1, 0, -1);
  s.pSize = new CWEXPOfficeComboBox(32832, TRUE, 20, nullptr, -1, 0);
  for (const char* size : {"8", "9", "10", "11", "12", "14", "16", "20", "24", "28", "36", "48"})
    s.pSize->AddItem(size);
  // An index counted from zero: "8" is 0, so 5 selects "14", the value the tests expect at the
  // start. The overload taking a string selects by text instead.
  s.pSize->SelectItem(5);
  s.pFontGroup->AddButton(s.pFont, -1);
  s.pFontGroup->AddButton(s.pSize, -1);
  pFontPanel->Add(s.pFontGroup);
  // The tests click the button at index 3 of this bar and expect command 32863, so the order
  // inside resource 211 matters.
  s.pToolBar = pFontPanel->AddToolBar(211, 0, 0, 0);

  // The order matters: the gallery test clicks colour box 4 and expects theme[4], RGB(79, 129,
  // 189).
  s.theme = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(238, 236, 225), RGB(31, 73, 125), RGB(79, 129, 189),
             RGB(192, 80, 77), RGB(155, 187, 89), RGB(128, 100, 162), RGB(75, 172, 198), RGB(245, 150, 70)};
  // The loop appends, so without this a second build into the same struct would hold a hundred
  // shades; the other two lists are assigned whole.
  s.shades.clear();
  // Row 0 repeats the theme and each further row drops a fifth of the brightness, down to one
  // fifth in row 4. Integer division rounds down: RGB(31, 73, 125) in row 2 is scaled by 3/5 to
  // RGB(18, 43, 75). The shade of theme colour i in a row sits at row * 10 + i.
  for (int row = 0; row < 5; ++row) {
    for (COLORREF c : s.theme)
      s.shades.push_back(RGB((GetRValue(c) * (5 - row)) / 5, (GetGValue(c) * (5 - row)) / 5, (GetBValue(c) * (5 - row)) / 5));
  }
  s.standard = {RGB(200, 15, 18), RGB(255, 20, 24), RGB(255, 191, 40), RGB(0, 36, 95)};
  // This table is static and so shared by all bars in the process; it is emptied first so that
  // names from an earlier build do not stay.
  CWEXPColorBar::m_ColorNames.RemoveAll();
  CWEXPColorBar::m_ColorNames.SetAt(RGB(0, 0, 0), "Black, Text 1");
  CWEXPColorBar::m_ColorNames.SetAt(RGB(0, 36, 95), "Black");

  // Reads the colour lists through s, so they must be filled before the first call. The theme
  // group goes in first, which makes popup item i the theme colour i for the first ten; the
  // automatic button does not shift that count.
  auto setUpColor = [&](CWEXPOfficeColorButton* pButton, COLORREF automatic, LPCTSTR lpszOther, LPCTSTR lpszTitle) {
    pButton->EnableAutomaticButton("自动", automatic, TRUE, nullptr, TRUE, FALSE);
    pButton->EnableOtherButton("更多...", lpszOther);
    pButton->SetColorBoxSize(CSize(17, 17));
    pButton->AddColorsGroup(lpszTitle, s.theme, FALSE);
    pButton->AddColorsGroup("", s.shades, TRUE);
    pButton->AddColorsGroup("标准", s.standard, FALSE);
  };
  s.pFontColor = new CWEXPOfficeColorButton(40071, "\nv", 6, RGB(0, 0, 0));
  setUpColor(s.pFontColor, RGB(0, 0, 0), "More Colors", "皮肤颜色");
  pFontPanel->Add(s.pFontColor);
  pFontPanel->Add(new CWEXPOfficeButton(32782, "\nx", 3, -1));

  CWEXPOfficePanel* pStylePanel = s.pHome->AddPanel("风格\nzs", s.frameSmall.ExtractIconA(8), nullptr, TRUE, -1);
  // The tests expect five items of 40 by 40 from the last two arguments.
  s.pStyles = new CWEXPOfficePaletteButton(32796, "风格类型\nk", 0, 0, 102, 40);
  pStylePanel->Add(s.pStyles);
  s.pFillColor = new CWEXPOfficeColorButton(32800, "填充色\nsf", 0, 2, -1, RGB(0, 0, 0));
  setUpColor(s.pFillColor, RGB(128, 128, 128), "More Fill Colors", "皮肤");
  // Sub-items are counted apart from the colour boxes: this one is sub-item 0 and sends its own
  // 32818, not the button's 32800.
  s.pFillColor->AddSubItem(new CWEXPOfficeButton(32818, "无\nn", 2, -1), -1);
  pStylePanel->Add(s.pFillColor);
  // This must stay the third panel of its category, since the tests reach its launch button
  // through GetPanel(2).
  pStylePanel->EnableLaunchButton(32827, 6, "fa");

  // Edit: check boxes, a label, the button with a drop-down menu.
  s.pEdit = bar.AddCategory("编辑", 100, 101, CSize(16, 16), CSize(32, 32), -1, nullptr);
  CWEXPOfficePanel* pShow = s.pEdit->AddPanel("显示/隐藏\nzs", s.frameSmall.ExtractIconA(4), nullptr, TRUE, -1);
  s.pGrid = new CWEXPOfficeCheckBox(41011, "网格线\ng", 0, TRUE);
  // The test frame leaves 41197 out of its command ranges, so the idle update is expected to
  // disable this box.
  s.pDragDrop = new CWEXPOfficeCheckBox(41197, "允许拖放\ng", 0, TRUE);
  pShow->Add(s.pGrid);
  pShow->Add(s.pDragDrop);
  s.pLabel = new CWEXPOfficeLabel("标签");
  pShow->Add(s.pLabel);
  CWEXPOfficePanel* pLinks = s.pEdit->AddPanel("连接线\nzw", s.frameSmall.ExtractIconA(5), nullptr, TRUE, -1);
  // Has both a command and a menu: a click on the button part sends 41155, and the arrow opens the
  // menu.
  s.pLink = new CWEXPOfficeButton(41155, "连接线\ns", 1, 1);
  CMenu* pMenu154 = MakeSampleMenu({40020, 41058, 0, 32783});
  s.pLink->SetMenu(pMenu154->GetSafeHmenu(), TRUE, FALSE);
  delete pMenu154;  // the button keeps its own copy
  pLinks->Add(s.pLink);

  // The tab row and the quick-access buttons.
  s.pStyleMenu = new CWEXPOfficeButton(WEXP_NO_COMMAND, "风格\ns", -1, -1, FALSE);
  CMenu* pMenu151 = MakeSampleMenu({41300, 40023, 0, 57632});
  s.pStyleMenu->SetMenu(pMenu151->GetSafeHmenu(), TRUE, FALSE);
  delete pMenu151;
  bar.AddToTabs(s.pStyleMenu);
  s.pAbout = new CWEXPOfficeButton(57664, "\na", s.frameSmall.ExtractIconA(6), FALSE, nullptr, TRUE, TRUE);
  bar.AddToTabs(s.pAbout);

  CWEXPOfficeQATDefaultState qat;
  // FALSE lists the command without showing it: 57600 still has a quick-access element, but that
  // element gets no window. Commands added without the argument, such as 57603, are shown.
  qat.AddCommand(57600, FALSE);
  qat.AddCommand(57601, FALSE);
  qat.AddCommand(57603);
  qat.AddCommand(57608);
  qat.AddCommand(57609, FALSE);
  qat.AddCommand(57643);
  bar.SetQuickAccessDefaultState(qat);
}
