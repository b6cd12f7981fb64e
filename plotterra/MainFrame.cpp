// MainFrame.cpp: Plotterra's main frame.

#include "plotterra/MainFrame.h"

#include "plotterra/PlotterraApp.h"
#include "plotterra/PlotterraView.h"

#include "vediagram/VEDataModel.h"
#include "vediagram/VEMessages.h"
#include "vediagram/ui/VEDrawView.h"
#include "wexgui/BarImages.h"
#include "wexgui/DdeListener.h"
#include "wexgui/OfficeElements.h"
#include "wexgui/WexUtils.h"
#include "wexgui/WinApp.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// Command ids of the frame.
constexpr UINT ID_VIEW_DRAWBAR = 32776;
constexpr UINT ID_VIEW_FORMATBAR = 32777;
constexpr UINT ID_FRAME_RESERVED = 32790;
constexpr UINT ID_VIEW_FULLSCREEN = 32814;
constexpr UINT ID_RENDER_MODE = 32783;
constexpr UINT ID_OBJECT_STYLES = 32796;
constexpr UINT ID_OBJECT_COUNT = 32831;
constexpr UINT ID_SELECTED_COUNT = 32838;
// This id and the next have no entry in the frame's message map; here they only identify the
// status bar's shortcut buttons, so another command target has to answer them.
constexpr UINT ID_VEP_GRID_LINES = 41011;
constexpr UINT ID_VEP_STRAIGHT_LINE = 41082;
constexpr UINT ID_VIEW_TOOLBOX = 32791;
constexpr UINT ID_TOOLBOX_NEW_PAGE = 32815;
constexpr UINT ID_TOOLBOX_SAVE_PAGE = 40017;
constexpr UINT ID_TOOLBOX_REMOVE_PAGE = 32816;
constexpr UINT ID_TOOLBOX_OPEN_PAGE = 32817;
// The three view-style ids must stay consecutive, with this one first and ID_TOOLBOX_NAMES_ONLY
// last, because the message map handles them as one range.
constexpr UINT ID_TOOLBOX_LARGE_ICONS = 40030;   // view style 1000
constexpr UINT ID_TOOLBOX_ICONS_NAMES = 40031;   // view style 1002
constexpr UINT ID_TOOLBOX_NAMES_ONLY = 40032;    // view style 1001
constexpr DWORD kLeftPaneStyle = 0x56001440;     // child, visible, clipping, left, right border, floats
constexpr DWORD kRightPaneStyle = 0x56004140;    // child, visible, clipping, right, left border, floats
constexpr UINT ID_VIEW_DRAWTOOLBAR = 40192;
// Commands of the connection-line menu that show keys: tag order, find, find and replace.
constexpr UINT ID_VEP_TAG_ORDER = 41034;
constexpr UINT ID_VEP_FIND = 41347;
constexpr UINT ID_VEP_FIND_REPLACE = 41348;

/// The frame's keys: the standard commands and the keys the menus show beside their items.
/// A key whose command nobody handles yet does nothing.
constexpr ACCEL kFrameKeys[] = {
  {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
  {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
  {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
  {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
  {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
  {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},
  {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
  {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
  {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
  {FVIRTKEY | FCONTROL, 'A', ID_EDIT_SELECT_ALL},
  {FVIRTKEY, VK_DELETE, ID_EDIT_CLEAR},
  {FVIRTKEY | FCONTROL, 'D', ID_VEP_TAG_ORDER},
  {FVIRTKEY | FCONTROL, 'F', ID_VEP_FIND},
  {FVIRTKEY | FCONTROL, 'H', ID_VEP_FIND_REPLACE},
};
constexpr UINT IDR_DRAW_TOOLBAR = 18042;

// Turns a view-style command into the toolbox's style value. The ids and the styles do not run in
// the same order (40031 gives 1002, 40032 gives 1001), so subtracting an offset would not do.
int ToolBoxViewStyleOf(UINT nID)
{
  switch (nID) {
  case ID_TOOLBOX_LARGE_ICONS: return VE_TOOLBOX_LARGEICON;
  case ID_TOOLBOX_ICONS_NAMES: return VE_TOOLBOX_ICONNAME;
  // Stands for ID_TOOLBOX_NAMES_ONLY; the message map passes no id outside the three.
  default: return VE_TOOLBOX_NAMEONLY;
  }
}

// Resources.
constexpr UINT IDR_RIBBON_IMAGES_TOOLBAR = 28373;
constexpr UINT IDB_RIBBON_IMAGE_COLLECTION = 153;
constexpr UINT IDB_STATUS_PREVIEW = 8;
constexpr UINT IDB_STATUS_SHORTCUTS = 10;
constexpr UINT IDW_STATUS_BAR = 59393;
constexpr UINT IDW_RIBBON_BAR = 59398;
constexpr DWORD kRibbonStyle = 0x50002800;  // WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM

// Compares the last characters without regard to case. For "a.JMG" and ".jmg", n is 4 and the last
// four characters match; "jmg" has only three characters and fails the length test before Right is
// called.
BOOL EndsWithNoCase(const CString& str, const char* pszSuffix)
{
  const int n = static_cast<int>(std::char_traits<char>::length(pszSuffix));
  return str.GetLength() >= n && str.Right(n).CompareNoCase(pszSuffix) == 0;
}

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CWEXPMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CWEXPMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_DROPFILES()
  ON_MESSAGE(WM_UNDOREDO_MACRO, OnRelayToActiveView)
  ON_REGISTERED_MESSAGE(VEP_WM_VIEWVALID, OnViewValid)
  ON_REGISTERED_MESSAGE(VEP_WM_VIEWINVALID, OnViewInvalid)
  ON_REGISTERED_MESSAGE(VEP_WM_SHAPECHANGED, OnShapeChanged)
  ON_REGISTERED_MESSAGE(VEP_WM_VIEW_UPDATE, OnViewUpdate)
  ON_COMMAND(ID_VIEW_DRAWBAR, OnNothing)
  ON_UPDATE_COMMAND_UI(ID_VIEW_DRAWBAR, OnUpdateNothing)
  ON_COMMAND(ID_VIEW_FORMATBAR, OnNothing)
  ON_UPDATE_COMMAND_UI(ID_VIEW_FORMATBAR, OnUpdateNothing)
  ON_COMMAND(ID_FRAME_RESERVED, OnNothing)
  ON_UPDATE_COMMAND_UI(ID_FRAME_RESERVED, OnUpdateNothing)
  ON_COMMAND(ID_VIEW_FULLSCREEN, OnNothing)
  ON_UPDATE_COMMAND_UI(ID_VIEW_FULLSCREEN, OnUpdateNothing)
  ON_COMMAND(ID_RENDER_MODE, OnRenderMode)
  ON_UPDATE_COMMAND_UI(ID_OBJECT_COUNT, OnUpdateObjectCount)
  ON_UPDATE_COMMAND_UI(ID_SELECTED_COUNT, OnUpdateSelectedCount)
  ON_COMMAND(ID_VIEW_TOOLBOX, OnViewToolBox)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBOX, OnUpdateViewToolBox)
  ON_COMMAND(ID_TOOLBOX_NEW_PAGE, OnToolBoxNewPage)
  ON_COMMAND(ID_TOOLBOX_SAVE_PAGE, OnToolBoxSavePage)
  ON_COMMAND(ID_TOOLBOX_REMOVE_PAGE, OnToolBoxRemovePage)
  ON_COMMAND(ID_TOOLBOX_OPEN_PAGE, OnToolBoxOpenPage)
  ON_COMMAND_RANGE(ID_TOOLBOX_LARGE_ICONS, ID_TOOLBOX_NAMES_ONLY, OnToolBoxViewStyle)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TOOLBOX_LARGE_ICONS, ID_TOOLBOX_NAMES_ONLY, OnUpdateToolBoxViewStyle)
END_MESSAGE_MAP()

const CMainFrame::StyleColors CMainFrame::s_styleTable[CMainFrame::kStyleCount] = {
  {RGB(64, 64, 64), RGB(0, 0, 0)},
  {RGB(85, 140, 205), RGB(61, 97, 140)},
  {RGB(207, 86, 82), RGB(143, 61, 59)},
  {RGB(168, 203, 96), RGB(116, 141, 66)},
  {RGB(145, 113, 184), RGB(97, 77, 121)},
  {RGB(77, 179, 206), RGB(56, 129, 149)},
  {RGB(249, 151, 70), RGB(212, 107, 22)},
  {RGB(0, 0, 0), static_cast<COLORREF>(-1)},
  {RGB(78, 128, 188), static_cast<COLORREF>(-1)},
  {RGB(191, 79, 76), static_cast<COLORREF>(-1)},
  {RGB(154, 186, 88), static_cast<COLORREF>(-1)},
  {RGB(127, 99, 161), static_cast<COLORREF>(-1)},
  {RGB(74, 171, 197), static_cast<COLORREF>(-1)},
  {RGB(246, 149, 69), static_cast<COLORREF>(-1)},
  {static_cast<COLORREF>(-1), RGB(0, 0, 0)},
  {static_cast<COLORREF>(-1), RGB(78, 128, 188)},
  {static_cast<COLORREF>(-1), RGB(191, 79, 76)},
  {static_cast<COLORREF>(-1), RGB(154, 186, 88)},
  {static_cast<COLORREF>(-1), RGB(127, 99, 161)},
  {static_cast<COLORREF>(-1), RGB(74, 171, 197)},
  {static_cast<COLORREF>(-1), RGB(246, 149, 69)},
};

// The listener object exists from here on, so GetDdeListener can be called before the window is
// created; listening itself starts at the end of OnCreate.
CMainFrame::CMainFrame() : m_wndRibbonBar(TRUE), m_pDdeListener(std::make_unique<CWEXPDdeListener>())
{
  EnableWindowsNavigator(TRUE);
  m_bCanConvertControlBarToMDIChild = FALSE;
  m_bDisableSetRedraw = TRUE;
}

CMainFrame::~CMainFrame()
{
  m_arrUndoTexts.RemoveAll();
  m_arrRedoTexts.RemoveAll();
}

// The rectangle goes in before the base class runs and the style after it, so the base can still
// adjust the rectangle but has no say in the final style.
BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
  cs.x = 0;
  cs.y = 0;
  cs.cx = GetSystemMetrics(SM_CXSCREEN);
  cs.cy = GetSystemMetrics(SM_CYSCREEN);
  if (!CWEXPMDIFrameWnd::PreCreateWindow(cs))
    return FALSE;
  // An assignment, not an addition: style bits set by the caller or the base class are dropped.
  cs.style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | FWS_ADDTOTITLE;
  return TRUE;
}

// Builds the frame's parts in dependency order: images, tabs and theme, ribbon, status bar, the
// two panes, docking, keys and last the DDE listener. Any return of -1 makes Windows give up the
// window, and the listener has not been started at that point.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  if (CWEXPMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
    return -1;
  wexData.m_bUseSystemFont = TRUE;
  // Ribbon commands take their pictures from the connection-line bar's images; a program
  // without those resources shows the commands without pictures.
  CWEXPBar::AddToolBarForImageCollection(IDR_RIBBON_IMAGES_TOOLBAR, IDB_RIBBON_IMAGE_COLLECTION, 0, 0, 0, 0);

  CWEXPMDITabParams params;
  params.m_style = 3;
  params.m_nTabBorderSize = 3;
  params.m_bActiveTabCloseButton = TRUE;
  params.m_bDocumentMenu = TRUE;
  // DYNAMIC_DOWNCAST gives null for an application of another class; the theme is then left alone
  // and creation goes on.
  if (auto* pApp = DYNAMIC_DOWNCAST(CWEXPWinApp, AfxGetApp()))
    pApp->SetVisualTheme(29, nullptr);
  EnableMDITabbedGroups(TRUE, params);
  // Both flags repeat the constructor's values, so they hold here whatever the base creation and
  // the tab set-up did to them.
  m_bCanConvertControlBarToMDIChild = FALSE;
  m_bDisableSetRedraw = TRUE;

  if (!CreateRibbonBar())
    return -1;
  if (!CreateStatusBar())
    return -1;

  const CSize toolBoxSize = wexUtils.ScaleByDPI(CSize(250, 250));
  // The pane's window id is the number of the command that shows and hides it, 32791.
  if (!m_wndToolBox.Create("工具盒", this, CRect(0, 0, toolBoxSize.cx, toolBoxSize.cy), TRUE, ID_VIEW_TOOLBOX,
                           kLeftPaneStyle, 32, 15, nullptr))
    return -1;
  const CSize drawBarSize = wexUtils.ScaleByDPI(CSize(120, 250));
  if (!m_wndDrawBar.Create("绘图", this, CRect(0, 0, drawBarSize.cx, drawBarSize.cy), TRUE, ID_VIEW_DRAWTOOLBAR,
                           kRightPaneStyle, 32, 15, nullptr))
    return -1;
  m_wndDrawBar.LoadToolBar(IDR_DRAW_TOOLBAR);
  // Reuses the toolbar resource that supplied the ribbon's images above. It is added after
  // LoadToolBar, so the connection lines follow the drawing tools.
  m_wndDrawBar.AddToolBar(IDR_RIBBON_IMAGES_TOOLBAR, "连接线");
  // Docking has to be allowed on each pane and on the frame before DockControlBar can place the
  // panes.
  m_wndToolBox.EnableDocking(CBRS_ALIGN_ANY);
  m_wndDrawBar.EnableDocking(CBRS_ALIGN_ANY);

  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBox);
  DockControlBar(&m_wndDrawBar);
  EnableFullScreenMode(ID_VIEW_FULLSCREEN);
  EnableFullScreenMainMenu(FALSE);
  // The count comes from the array itself, so a new key needs only its line in kFrameKeys.
  SetAcceleratorTable(kFrameKeys, static_cast<int>(std::size(kFrameKeys)));

  // Started last, so that a command arriving at once finds the bars and the toolbox in place. The
  // first callback says whether a command is accepted, the second carries it out. Both hold a
  // plain this pointer, so the listener must be stopped before the frame goes away; OnDestroy does
  // that.
  m_pDdeListener->Start(
    "plotterra", [this](const WEXPDdeCommand& cmd) { return TakeDDECommand(cmd); },
    [this](const WEXPDdeCommand& cmd) { RunDDECommand(cmd); });
  return 0;
}

void CMainFrame::OnDestroy()
{
  // Comes before the base class tears the window down, so that no callback reaches a frame already
  // half destroyed.
  m_pDdeListener->Stop();
  CWEXPMDIFrameWnd::OnDestroy();
}

// Fails only when the bar's window cannot be created. Elements made with new go straight to their
// panel and no pointer to them is kept, so nothing here deletes them.
BOOL CMainFrame::CreateRibbonBar()
{
  if (!m_wndRibbonBar.Create(this, kRibbonStyle, IDW_RIBBON_BAR))
    return FALSE;

  m_MainButton.SetToolTipText("文件");
  m_MainButton.SetText("文件\n");
  m_MainButton.SetScenicText("文件\n");
  m_wndRibbonBar.SetMainButton(&m_MainButton, CSize(45, 45));

  // The buttons below carry the image index -1 and no picture of their own, which is why OnCreate
  // registers the image collection before it calls this function.
  CWEXPOfficeMainPanel* pMain = m_wndRibbonBar.AddMainCategory("File", 0, 0, CSize(16, 16), CSize(32, 32));
  pMain->Add(new CWEXPOfficeButton(ID_FILE_NEW, "新建(&N)", -1, -1, FALSE));
  pMain->Add(new CWEXPOfficeButton(ID_FILE_OPEN, "打开(&O)...", -1, -1, FALSE));
  pMain->AddSeparator();
  pMain->Add(new CWEXPOfficeButton(ID_FILE_SAVE, "保存(&S)", -1, -1, FALSE));
  pMain->Add(new CWEXPOfficeButton(ID_FILE_SAVE_AS, "另存为(&A)...", -1, -1, FALSE));
  pMain->AddSeparator();
  pMain->Add(new CWEXPOfficeButton(ID_FILE_PRINT, "打印(&P)...", -1, -1, FALSE));
  pMain->Add(new CWEXPOfficeButton(ID_FILE_PRINT_PREVIEW, "打印预览(&V)", -1, -1, FALSE));
  pMain->AddSeparator();
  pMain->Add(new CWEXPOfficeButton(ID_FILE_CLOSE, "关闭(&C)", -1, -1, FALSE));
  pMain->AddRecentFilesList("最近文件", 300, TRUE);
  pMain->AddToBottom(new CWEXPOfficeMainPanelButton(ID_APP_EXIT, "退出(&X)", -1));

  CWEXPOfficeCategory* pHome = m_wndRibbonBar.AddCategory("开始", 0, 0, CSize(16, 16), CSize(32, 32), -1, nullptr);
  CWEXPOfficePanel* pClipboard = pHome->AddPanel("剪贴板\nzc", nullptr, nullptr, TRUE, -1);
  pClipboard->Add(new CWEXPOfficeButton(ID_EDIT_PASTE, "粘贴\nv", -1, -1, FALSE));
  pClipboard->Add(new CWEXPOfficeButton(ID_EDIT_CUT, "剪切\nx", -1, -1, FALSE));
  pClipboard->Add(new CWEXPOfficeButton(ID_EDIT_COPY, "复制\nc", -1, -1, FALSE));
  pClipboard->Add(new CWEXPOfficeButton(ID_EDIT_CLEAR, "删除\nt", -1, -1, FALSE));
  CWEXPOfficePanel* pActions = pHome->AddPanel("操作\nzo", nullptr, nullptr, TRUE, -1);
  pActions->Add(new CWEXPOfficeButton(ID_EDIT_UNDO, "取消\nx", -1, -1, FALSE));
  pActions->Add(new CWEXPOfficeButton(ID_EDIT_REDO, "重复\nc", -1, -1, FALSE));
  return TRUE;
}

// Fails only when the bar's window cannot be created; a shortcut bitmap that does not load costs
// the pictures, not the bar.
BOOL CMainFrame::CreateStatusBar()
{
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, IDW_STATUS_BAR))
    return FALSE;

  // The id ties the pane to OnUpdateObjectCount, which replaces this first text. The wording
  // equals what CountText gives without a view, so the pane does not change until a document is
  // active.
  m_wndStatusBar.AddElement(
    new CWEXPOfficeStatusBarPane(ID_OBJECT_COUNT, "Object Count: None", TRUE, nullptr, nullptr, FALSE),
    "Object Count: None", TRUE);
  m_wndStatusBar.AddElement(
    new CWEXPOfficeStatusBarPane(ID_SELECTED_COUNT, "Selected Count: None", TRUE, nullptr, nullptr, FALSE),
    "Selected Count: None", TRUE);

  struct GroupDef
  {
    UINT nImagesID;
    std::vector<std::pair<UINT, int>> buttons;  // command id, image index
  };
  // Each image index counts within its own group's bitmap, so 0 appears in both groups and means
  // different pictures.
  const GroupDef groups[] = {
    {IDB_STATUS_PREVIEW, {{ID_FILE_PRINT_PREVIEW, 0}}},
    {IDB_STATUS_SHORTCUTS, {{ID_VEP_GRID_LINES, 0}, {ID_VEP_STRAIGHT_LINE, 1}}},
  };
  for (const GroupDef& def : groups) {
    auto* pGroup = new CWEXPOfficeButtonsGroup;
    CWEXPBarImages images;
    // The cell size is set before the bitmap is loaded, since the images are addressed by index in
    // cells of this size.
    images.SetImageSize(CSize(14, 14));
    // On failure the group still gets its buttons, with the same command ids.
    if (images.Load(def.nImagesID))
      pGroup->SetImages(&images);
    for (const auto& [nID, nImage] : def.buttons)
      pGroup->AddButton(new CWEXPOfficeButton(nID, "", nImage, -1, FALSE), -1);
    m_wndStatusBar.AddExtendedElement(pGroup, "View Shortcuts", TRUE);
  }
  return TRUE;
}

// Default() works on the message being handled, so the timer id is not needed, and the base
// class's own OnTimer is not called.
void CMainFrame::OnTimer(UINT_PTR)
{
  Default();
}

void CMainFrame::OnDropFiles(HDROP hDropInfo)
{
  // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
  const UINT nFiles = DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < nFiles; ++i) {
    // Without a buffer the call returns the name's length, not counting the terminator. The next
    // call therefore passes one more: for "C:\a.jmg" it returns 8 and 9 is passed, while
    // GetBufferSetLength(8) keeps room for the terminator as well.
    const UINT nLength = DragQueryFileA(hDropInfo, i, nullptr, 0);
    CString strPath;
    DragQueryFileA(hDropInfo, i, strPath.GetBufferSetLength(static_cast<int>(nLength)), nLength + 1);
    strPath.ReleaseBuffer(static_cast<int>(nLength));
    if (EndsWithNoCase(strPath, ".jmg"))
      AfxGetApp()->OpenDocumentFile(strPath);
  }
  // Frees the memory behind the drop handle, so it must follow the last DragQueryFileA and run
  // even when no file was opened.
  DragFinish(hDropInfo);
}

// Posts rather than sends: the frame has returned before the view acts on the message. Without an
// active view the message is dropped and the answer is still 0.
LRESULT CMainFrame::OnRelayToActiveView(WPARAM wParam, LPARAM lParam)
{
  if (CVEDrawView* pView = VEGetActiveView())
    pView->PostMessage(WM_UNDOREDO_MACRO, wParam, lParam);
  return 0;
}

// The pan and zoom pane follows the active view through these notices; until the pane is
// part of the frame they are answered and have nothing to update.
LRESULT CMainFrame::OnViewValid(WPARAM, LPARAM)
{
  return 1;
}

LRESULT CMainFrame::OnViewInvalid(WPARAM, LPARAM)
{
  return 1;
}

LRESULT CMainFrame::OnShapeChanged(WPARAM, LPARAM)
{
  return 1;
}

LRESULT CMainFrame::OnViewUpdate(WPARAM, LPARAM)
{
  return 1;
}

namespace {
/// "<label>: <count>", or "<label>: None" without an active drawing view.
CString CountText(const char* pszLabel, const CVEDrawView* pView, int nCount)
{
  CString text;
  // The view serves only as a yes-or-no here. The callers also pass null when a view exists but
  // has no model.
  if (pView)
    text.Format("%s: %d", pszLabel, nCount);
  else
    text.Format("%s: None", pszLabel);
  return text;
}
}  // namespace

void CMainFrame::OnUpdateObjectCount(CCmdUI* pCmdUI)
{
  const CVEDrawView* pView = VEGetActiveView();
  const CVEDataModel* pModel = pView ? pView->GetCurrentModel() : nullptr;
  // A view without a model thus reads "Object Count: None", while an empty model reads "Object
  // Count: 0".
  pCmdUI->SetText(CountText("Object Count", pModel ? pView : nullptr, pModel ? pModel->GetCompsCount() : 0));
}

// Follows the same rule as the object count: "None" without a view or model, and "Selected Count:
// 0" when a model is there but nothing is selected.
void CMainFrame::OnUpdateSelectedCount(CCmdUI* pCmdUI)
{
  const CVEDrawView* pView = VEGetActiveView();
  const bool bModel = pView && pView->GetCurrentModel();
  pCmdUI->SetText(CountText("Selected Count", bModel ? pView : nullptr, bModel ? pView->GetSelectionCount() : 0));
}

void CMainFrame::OnNothing() {}

void CMainFrame::OnUpdateNothing(CCmdUI*) {}

void CMainFrame::OnRenderMode()
{
  if (CPlotterraApp* pApp = CPlotterraApp::GetInstance())
    pApp->ShowRenderModeDialog();
}

BOOL CMainFrame::GetSelectedStyleColors(StyleColors& colors)
{
  const int nItem = CWEXPOfficePaletteButton::GetLastSelectedItem(ID_OBJECT_STYLES);
  // Keeps the index inside the table; with 21 entries the last usable item is 20.
  if (nItem < 0 || nItem >= kStyleCount)
    return FALSE;
  // Either part of the copied pair can be -1, so callers must test each one. Item 1 gives a fill
  // and a line colour, item 7 a black fill with line -1, and item 14 a fill of -1 with a black
  // line.
  colors = s_styleTable[nItem];
  return TRUE;
}

int CMainFrame::GetGalleryLineWidth(UINT nGalleryID)
{
  const int nItem = CWEXPOfficePaletteButton::GetLastSelectedItem(nGalleryID);
  // Item 0 gives width 1 and item 2 gives 3. Nothing chosen stays -1; adding 1 to it would give 0.
  return nItem < 0 ? -1 : nItem + 1;
}

// Asks the ribbon for every element with the id, as one command may appear in several places, and
// answers from the first that is a colour button.
int CMainFrame::GetRibbonColor(UINT nID) const
{
  CWEXPOfficeElementArray elements;
  m_wndRibbonBar.GetElementsByID(nID, elements, FALSE);
  for (int i = 0; i < elements.GetSize(); ++i) {
    if (auto* pButton = DYNAMIC_DOWNCAST(CWEXPOfficeColorButton, elements[i])) {
      const COLORREF cr = pButton->GetColor();
      // GetColor returns -1 while the button stands on automatic, and the automatic colour takes
      // its place. Should that be -1 too, the caller cannot tell it from a missing button.
      return static_cast<int>(cr == static_cast<COLORREF>(-1) ? pButton->GetAutomaticColor() : cr);
    }
  }
  return -1;
}

void CMainFrame::RedrawStatusBar(int)
{
  // Before the bar has a window there is nothing to paint.
  if (!m_wndStatusBar.GetSafeHwnd())
    return;
  m_wndStatusBar.Invalidate(TRUE);
  // Paints now instead of waiting for the message loop, so the new text shows even while the
  // caller is still busy.
  m_wndStatusBar.UpdateWindow();
}

BOOL CMainFrame::TakeDDECommand(const WEXPDdeCommand&)
{
  // A modal dialog disables its owner window, so a command is refused while such a dialog is open
  // over the frame.
  return IsWindowEnabled();
}

void CMainFrame::RunDDECommand(const WEXPDdeCommand& cmd)
{
  if (EndsWithNoCase(cmd.path, ".trs")) {
    // Without an application instance the toolbox command ends here; it does not fall through to
    // OnDDECommand.
    if (CPlotterraApp* pApp = CPlotterraApp::GetInstance()) {
      pApp->AddToolboxPage(cmd.path);
      pApp->NoteDDECommandHandled();
    }
    return;
  }
  // OnDDECommand gets a writable buffer while cmd is const, so it works on a copy. ReleaseBuffer
  // then measures the text again, because the call may have changed its length.
  CString strText = cmd.text;
  AfxGetApp()->OnDDECommand(strText.GetBuffer(0));
  strText.ReleaseBuffer();
}

// ---- the toolbox pane and its page commands -----------------------------------------------------

void CMainFrame::OnViewToolBox()
{
  ShowControlBar(&m_wndToolBox, !m_wndToolBox.IsVisible(), FALSE, TRUE);
  // Lays the frame out again, so that the document area takes up or gives back the pane's space.
  RecalcLayout(TRUE);
}

void CMainFrame::OnUpdateViewToolBox(CCmdUI* pCmdUI)
{
  // The handle is tested first, so the item is simply unchecked while the pane has no window.
  pCmdUI->SetCheck(m_wndToolBox.GetSafeHwnd() && m_wndToolBox.IsWindowVisible() ? 1 : 0);
}

// This and the next three commands go to the toolbox window inside the pane; the frame keeps no
// page state of its own.
void CMainFrame::OnToolBoxNewPage() { m_wndToolBox.GetToolBoxWnd().AddNewPage(); }

void CMainFrame::OnToolBoxSavePage() { m_wndToolBox.GetToolBoxWnd().SaveCurrentPageAs(); }

void CMainFrame::OnToolBoxRemovePage() { m_wndToolBox.GetToolBoxWnd().RemoveCurrentPage(); }

void CMainFrame::OnToolBoxOpenPage() { m_wndToolBox.GetToolBoxWnd().OpenPageFile(); }

void CMainFrame::OnToolBoxViewStyle(UINT nID) { m_wndToolBox.GetToolBoxWnd().SetViewStyle(ToolBoxViewStyleOf(nID)); }

void CMainFrame::OnUpdateToolBoxViewStyle(CCmdUI* pCmdUI)
{
  // Maps the menu item's id the same way as the command does, so the check mark follows the
  // toolbox's current style. For 40031 it is set exactly when that style is VE_TOOLBOX_ICONNAME.
  pCmdUI->SetCheck(m_wndToolBox.GetToolBoxWnd().GetViewStyle() == ToolBoxViewStyleOf(pCmdUI->m_nID) ? 1 : 0);
}
