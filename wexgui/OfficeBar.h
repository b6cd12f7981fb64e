#pragma once
// OfficeBar.h: the ribbon CWEXPOfficeBar on the toolkit's ribbon bar: its categories (tabs)
// with panels, the application button with its menu (main category) or backstage view, the
// elements on the tab row and the quick-access buttons.
//
// The ribbon is built from its elements: after a change of structure the toolkit controls
// are made again (RecalcLayout, or by itself at the next idle time). The frame's idle update
// reaches every element through OnUpdateCmdUI.

#include "platform/CString.h"
#include "platform/GdiObjects.h"
#include "platform/Object.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/OfficeElements.h"

#include <memory>
#include <utility>
#include <vector>

class CWEXPOfficeBar;
class CWEXPOfficeCategory;
class wxRibbonBar;
class wxRibbonPage;
class wxRibbonPanel;
class wxRibbonPanelEvent;

/// The ribbon's usual id (59398).
constexpr UINT WEXP_IDW_RIBBON_BAR = 0xE806;

/// A panel of a category: elements in order, separators between them, and an optional launch
/// button in its caption.
class CWEXPOfficePanel : public CObject
{
  DECLARE_DYNCREATE(CWEXPOfficePanel)

public:
  CWEXPOfficePanel();
  ~CWEXPOfficePanel() override;
  CWEXPOfficePanel(const CWEXPOfficePanel&) = delete;
  CWEXPOfficePanel& operator=(const CWEXPOfficePanel&) = delete;

  /// Set by the category that makes the panel. The name is "caption\nkeys"; with
  /// bAutoDestroyIcon the panel frees hIcon.
  void Init(CWEXPOfficeCategory* pCategory, LPCTSTR lpszName, HICON hIcon, BOOL bAutoDestroyIcon);

  /// The panel owns the element from now on.
  virtual void Add(CWEXPOfficeBaseElement* pElem);
  virtual void Insert(CWEXPOfficeBaseElement* pElem, int nIndex);
  void AddSeparator();
  /// A tool bar resource (see CWEXPToolBarResource) as a group of small buttons, its gaps as
  /// separators; images from the tool bar's bitmap. The other ids are the framework's. Null
  /// when the resource does not load.
  CWEXPOfficeButtonsGroup* AddToolBar(UINT uiToolbarResID, UINT uiColdResID = 0, UINT uiHotResID = 0,
                                      UINT uiDisabledResID = 0);
  /// A launch button in the caption that sends uiCmdID; nIconIndex refers to the category's
  /// small images.
  void EnableLaunchButton(UINT uiCmdID, int nIconIndex = -1, LPCTSTR lpszKeys = nullptr);
  CWEXPOfficeButton* GetLaunchButton() const { return m_pLaunchButton.get(); }

  int GetCount() const { return static_cast<int>(m_elements.size()); }
  CWEXPOfficeBaseElement* GetElement(int i) const;
  const CString& GetName() const { return m_strName; }
  const CString& GetKeys() const { return m_strKeys; }
  HICON GetIcon() const { return m_hIcon; }
  CWEXPOfficeCategory* GetParentCategory() const { return m_pParent; }
  CWEXPOfficeBar* GetParentRibbonBar() const;

  CWEXPOfficeBaseElement* FindByID(UINT uiCmdID, BOOL bVisibleOnly = TRUE) const;
  void GetElementsByID(UINT uiCmdID, CWEXPOfficeElementArray& arElements) const;
  /// Every element of the panel, members of groups and sub-items included, the launch button
  /// last.
  void GetAllElements(std::vector<CWEXPOfficeBaseElement*>& arElements) const;

  /// Makes the panel's controls on a page (framework).
  virtual void Build(wxRibbonPage* pPage);
  /// Builds the panel's elements as menu items (the application menu).
  virtual void BuildMenu(CMenu& menu);
  void DetachControls();
  wxRibbonPanel* GetWxPanel() const { return m_pWxPanel; }

protected:
  void Adopt(CWEXPOfficeBaseElement* pElem);

  CWEXPOfficeCategory* m_pParent = nullptr;
  CString m_strName;
  CString m_strKeys;
  HICON m_hIcon = nullptr;
  BOOL m_bAutoDestroyIcon = FALSE;
  std::vector<CWEXPOfficeBaseElement*> m_elements;
  std::unique_ptr<CWEXPOfficeButton> m_pLaunchButton;
  wxRibbonPanel* m_pWxPanel = nullptr;
};

/// The recent-file list of the application menu: the framework's recent files, newest first,
/// each sending ID_FILE_MRU_FILE1 + its index.
class CWEXPOfficeRecentFilesList : public CWEXPOfficeBaseElement
{
  DECLARE_DYNCREATE(CWEXPOfficeRecentFilesList)

public:
  CWEXPOfficeRecentFilesList() = default;
  CWEXPOfficeRecentFilesList(LPCTSTR lpszLabel, int nWidth, BOOL bShowPins);
  int GetWidth() const { return m_nWidth; }
  BOOL IsShowPins() const { return m_bShowPins; }
  void OnUpdateCmdUI(CWEXPOfficeCmdUI*, CFrameWnd*, BOOL) override {}
  void AddToLayout(CWEXPOfficeLayout&) override {}
  void AddToMenu(CMenu& menu) override;

private:
  int m_nWidth = 300;
  BOOL m_bShowPins = FALSE;
};

/// The panel of the main category: the application menu's items, the recent-file list and
/// the buttons of its bottom row.
class CWEXPOfficeMainPanel : public CWEXPOfficePanel
{
  DECLARE_DYNCREATE(CWEXPOfficeMainPanel)

public:
  CWEXPOfficeMainPanel();
  ~CWEXPOfficeMainPanel() override;

  void AddRecentFilesList(LPCTSTR lpszLabel, int nWidth = 300, BOOL bShowPins = FALSE);
  CWEXPOfficeRecentFilesList* GetRecentFilesList() const { return m_pRecentFiles; }
  /// The panel owns the button.
  void AddToBottom(CWEXPOfficeMainPanelButton* pElem);
  int GetBottomCount() const { return static_cast<int>(m_bottom.size()); }
  CWEXPOfficeMainPanelButton* GetBottomElement(int i) const;

  /// Items in order, the recent files after them, then the bottom row.
  void BuildMenu(CMenu& menu) override;
  void Build(wxRibbonPage*) override {}

protected:
  CWEXPOfficeRecentFilesList* m_pRecentFiles = nullptr;  ///< one of the elements
  std::vector<CWEXPOfficeMainPanelButton*> m_bottom;
};

/// The backstage view's panel: its buttons, the recent view and the print preview entry.
class CWEXPOfficeBackstagePanel : public CWEXPOfficeMainPanel
{
  DECLARE_DYNCREATE(CWEXPOfficeBackstagePanel)

public:
  /// The recent files under a heading; nID, nImage and the last values are the framework's.
  void AddRecentView(UINT nID, LPCTSTR lpszText, int nImage = -1, int nReserved = 0, int nReserved2 = -1);
  /// An entry that sends nID (the print command); the last values are the framework's.
  void AddPrintPreview(UINT nID, LPCTSTR lpszText, int nSmallImage = -1, int nLargeImage = -1, int nZoom = 100);
};

/// A tab of the ribbon with its panels and image strips.
class CWEXPOfficeCategory : public CObject
{
  DECLARE_DYNCREATE(CWEXPOfficeCategory)

public:
  CWEXPOfficeCategory();
  ~CWEXPOfficeCategory() override;
  CWEXPOfficeCategory(const CWEXPOfficeCategory&) = delete;
  CWEXPOfficeCategory& operator=(const CWEXPOfficeCategory&) = delete;

  /// Set by the bar that makes the category. Strips that do not load stay empty.
  void Init(CWEXPOfficeBar* pBar, LPCTSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
            CSize sizeSmallImage, CSize sizeLargeImage);

  /// A new panel (of class pRTI, a CWEXPOfficePanel, when given) at nInsertAt (-1 appends).
  /// With bAutoDestroyIcon the panel frees hIcon.
  CWEXPOfficePanel* AddPanel(LPCTSTR lpszPanelName, HICON hIcon = nullptr, CRuntimeClass* pRTI = nullptr,
                             BOOL bAutoDestroyIcon = TRUE, int nInsertAt = -1);
  int GetPanelCount() const { return static_cast<int>(m_panels.size()); }
  CWEXPOfficePanel* GetPanel(int nIndex) const;
  const CString& GetName() const { return m_strName; }
  const CString& GetKeys() const { return m_strKeys; }
  CWEXPBarImages& GetSmallImages() { return m_smallImages; }
  CWEXPBarImages& GetLargeImages() { return m_largeImages; }
  CWEXPOfficeBar* GetParentRibbonBar() const { return m_pBar; }
  void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
  BOOL IsVisible() const { return m_bVisible; }

  CWEXPOfficeBaseElement* FindByID(UINT uiCmdID, BOOL bVisibleOnly = TRUE) const;
  void GetElementsByID(UINT uiCmdID, CWEXPOfficeElementArray& arElements) const;
  void GetAllElements(std::vector<CWEXPOfficeBaseElement*>& arElements) const;

  /// Makes the tab's page and panels (framework).
  void Build(wxRibbonBar* pBar);
  void DetachControls();
  wxRibbonPage* GetWxPage() const { return m_pWxPage; }

private:
  CWEXPOfficeBar* m_pBar = nullptr;
  CString m_strName;
  CString m_strKeys;
  CWEXPBarImages m_smallImages;
  CWEXPBarImages m_largeImages;
  std::vector<CWEXPOfficePanel*> m_panels;
  BOOL m_bVisible = TRUE;
  wxRibbonPage* m_pWxPage = nullptr;
};

/// The commands of the quick-access buttons with whether each shows.
class CWEXPOfficeQATDefaultState
{
public:
  void AddCommand(UINT uiCmd, BOOL bIsVisible = TRUE) { m_commands.emplace_back(uiCmd, bIsVisible); }
  void RemoveAll() { m_commands.clear(); }
  void CopyFrom(const CWEXPOfficeQATDefaultState& src) { m_commands = src.m_commands; }
  int GetCount() const { return static_cast<int>(m_commands.size()); }
  UINT GetCommand(int i) const { return m_commands[static_cast<size_t>(i)].first; }
  BOOL IsVisible(int i) const { return m_commands[static_cast<size_t>(i)].second; }

private:
  std::vector<std::pair<UINT, BOOL>> m_commands;
};

class CWEXPOfficeBar : public CControlBar
{
  DECLARE_DYNAMIC(CWEXPOfficeBar)

public:
  /// bReplaceFrameCaption is the framework's; the frame keeps the window manager's caption.
  explicit CWEXPOfficeBar(BOOL bReplaceFrameCaption = TRUE);
  ~CWEXPOfficeBar() override;

  /// Makes the ribbon at the top of pParentWnd (a frame). FALSE when it is no frame or the
  /// window could not be made.
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                      UINT nID = WEXP_IDW_RIBBON_BAR);
  wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent) override;
  wxRibbonBar* GetWxRibbonBar() const { return m_pWxBar; }

  // ---- application button, main category and backstage ----------------------------------------
  /// The application button at the left of the tab row (the caller keeps it, and may destroy
  /// it before the bar); sizeButton is its size before scaling (its height follows the tab row).
  void SetMainButton(CWEXPOfficeMainButton* pButton, CSize sizeButton);
  CWEXPOfficeMainButton* GetMainButton() const { return m_pMainButton; }
  /// The category of the application menu; returns its one panel.
  CWEXPOfficeMainPanel* AddMainCategory(LPCTSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                                        CSize sizeSmallImage = CSize(16, 16), CSize sizeLargeImage = CSize(32, 32),
                                        CRuntimeClass* pRTI = nullptr);
  CWEXPOfficeCategory* GetMainCategory() const { return m_pMainCategory.get(); }
  /// The category of the backstage view; returns its one panel.
  CWEXPOfficeBackstagePanel* AddBackstageCategory(LPCTSTR lpszName, UINT uiSmallImagesResID,
                                                  CSize sizeSmallImage = CSize(16, 16), CRuntimeClass* pRTI = nullptr);
  CWEXPOfficeCategory* GetBackstageCategory() const { return m_pBackstageCategory.get(); }
  /// With a backstage category, the application button opens the backstage view instead of
  /// the application menu.
  void SetBackstageMode(BOOL bSet = TRUE) { m_bBackstageMode = bSet; }
  BOOL IsBackstageMode() const { return m_bBackstageMode; }
  /// Opens the application menu (or the backstage view) under the application button.
  void ShowMainMenu();
  /// Builds the application menu (or backstage view) as the button shows it.
  void BuildMainMenu(CMenu& menu);

  // ---- tabs --------------------------------------------------------------------------------------------
  /// A new tab of class pRTI (a CWEXPOfficeCategory) when given; nInsertAt -1 appends.
  CWEXPOfficeCategory* AddCategory(LPCTSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                                   CSize sizeSmallImage = CSize(16, 16), CSize sizeLargeImage = CSize(32, 32),
                                   int nInsertAt = -1, CRuntimeClass* pRTI = nullptr);
  int GetCategoryCount() const { return static_cast<int>(m_categories.size()); }
  CWEXPOfficeCategory* GetCategory(int nIndex) const;
  int GetCategoryIndex(const CWEXPOfficeCategory* pCategory) const;
  CWEXPOfficeCategory* GetActiveCategory() const;
  BOOL SetActiveCategory(CWEXPOfficeCategory* pCategory);
  /// An element on the tab row, right of the tabs (the bar owns it).
  void AddToTabs(CWEXPOfficeBaseElement* pElement);
  int GetTabElementCount() const { return static_cast<int>(m_tabElements.size()); }
  CWEXPOfficeBaseElement* GetTabElement(int i) const;

  // ---- quick access ----------------------------------------------------------------------------------
  void SetQuickAccessDefaultState(const CWEXPOfficeQATDefaultState& state);
  /// The commands of the shown quick-access buttons, in order.
  void GetQuickAccessCommands(std::vector<UINT>& lstCommands) const;
  /// The quick-access button of a command, or null.
  CWEXPOfficeButton* GetQuickAccessButton(UINT uiCmdID) const;

  // ---- finding -----------------------------------------------------------------------------------------
  /// The first element with the id: in the tabs in order, then (unless bExcludeMainCategory)
  /// the main and backstage categories, the tab row, then (unless bExcludeQAT) the
  /// quick-access buttons. bVisibleOnly skips hidden tabs and elements.
  CWEXPOfficeBaseElement* FindByID(UINT uiCmdID, BOOL bVisibleOnly = TRUE, BOOL bExcludeQAT = FALSE,
                                   BOOL bExcludeMainCategory = FALSE) const;
  /// Every element with the id in the order FindByID searches; the quick-access buttons only
  /// with bIncludeQAT.
  void GetElementsByID(UINT uiCmdID, CWEXPOfficeElementArray& arElements, BOOL bIncludeQAT = FALSE) const;
  /// Every element of the bar (tabs, main and backstage categories, tab row, quick access).
  void GetAllElements(std::vector<CWEXPOfficeBaseElement*>& arElements) const;

  // ---- updates and layout ------------------------------------------------------------------------------
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  /// Makes the toolkit controls again when the structure changed since they were made.
  void RecalcLayout();
  /// The structure changed: the controls are made again at the next idle time.
  void SetDirty();
  BOOL IsDirty() const { return m_bDirty; }
  /// The font of the bar's texts (also WM_GETFONT).
  CFont* GetBarFont();
  /// The frame that gets the commands.
  CWnd* GetCommandTarget() const;

  /// A button bar item was clicked (button part, or arrow part with bDropDown). Framework.
  void OnButtonBarEvent(CWEXPOfficeBaseElement* pElement, BOOL bDropDown);

protected:
  afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()

private:
  void Rebuild();
  void BuildTabRow();
  void LayoutTabRow();
  void DetachAll();
  void UpdateElement(CWEXPOfficeBaseElement* pElem, CWEXPOfficeCmdUI& state, CFrameWnd* pTarget,
                     BOOL bDisableIfNoHndler);
  void FitFrameLayout();

  BOOL m_bReplaceFrameCaption;
  wxRibbonBar* m_pWxBar = nullptr;
  CWEXPOfficeMainButton* m_pMainButton = nullptr;
  CSize m_sizeMainButton{45, 45};
  std::unique_ptr<CWEXPOfficeCategory> m_pMainCategory;
  std::unique_ptr<CWEXPOfficeCategory> m_pBackstageCategory;
  BOOL m_bBackstageMode = FALSE;
  std::vector<CWEXPOfficeCategory*> m_categories;
  std::vector<CWEXPOfficeBaseElement*> m_tabElements;
  CWEXPOfficeQATDefaultState m_qatState;
  std::vector<CWEXPOfficeButton*> m_qatButtons;
  std::vector<wxWindow*> m_tabRowWindows;
  BOOL m_bDirty = TRUE;
  BOOL m_bRebuildPosted = FALSE;
  CFont m_font;
};
