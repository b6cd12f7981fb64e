#pragma once
// FrameWnd.h: frames: CFrameWnd, the MDI frame and child (CMDIFrameWnd, CMDIChildWnd) and
// the framework's CWEXPMDIFrameWnd and CWEXPMDIChildWnd with tabbed document windows and
// docking panes; CControlBar, the base of the bars a frame lays out and updates.
//
// Command routing is MFC's: an MDI frame asks its active child first, a frame asks its
// active view (which asks its document, which asks its template), then itself, then the
// application. So with a document open the order is view, document, template, child frame,
// application, main frame.
//
// The MDI frame's client is a tab control: every document window is a tab, shown maximised.
// Docking panes, the ribbon and the status bar are panes of the frame's layout manager.

#include "platform/CString.h"
#include "platform/Object.h"
#include "wexgui/Wnd.h"

#include <vector>

class wxFrame;
class wxAuiManager;
class wxAuiNotebook;
class CView;
class CDocument;
class CDocTemplate;
class CFrameWnd;
class CMDIChildWnd;
class CMDIFrameWnd;
class CWEXPDockingControlBar;

/// What a frame needs to make its view: given by the document template.
struct CCreateContext
{
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

/// Base of the bars a frame lays out and updates at idle time (docking panes, tool bars,
/// the status bar, the ribbon).
class CControlBar : public CWnd
{
  DECLARE_DYNAMIC(CControlBar)

public:
  CControlBar();
  ~CControlBar() override;

  /// Idle-time update of the bar's items through pTarget (the frame); bDisableIfNoHndler
  /// disables items whose command nobody handles. The base does nothing.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
  DWORD GetBarStyle() const { return m_dwBarStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
  /// Sides the bar may dock to (CBRS_ALIGN_...).
  void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
  DWORD GetEnabledAlignment() const { return m_dwDockStyle; }
  virtual BOOL IsVisible() const;
  virtual BOOL IsFloating() const { return FALSE; }
  CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
  /// The frame the bar belongs to; set when it is created on the frame.
  CFrameWnd* m_pDockSite = nullptr;

protected:
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override;
  DWORD m_dwBarStyle = 0;
  DWORD m_dwDockStyle = 0;

  DECLARE_MESSAGE_MAP()
};

class CFrameWnd : public CWnd
{
  DECLARE_DYNCREATE(CFrameWnd)

public:
  static const CRect rectDefault;
  CFrameWnd();
  ~CFrameWnd() override;

  /// Makes the frame: nIDResource names its title (the string of that id, when there is
  /// one) and, for MDI frames, its document menu; FALSE when the window could not be made
  /// or OnCreate returned -1.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
              DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent) override;
  /// The toolkit frame of a top-level frame, or null (MDI children are not toolkit frames).
  wxFrame* GetWxFrame() const;
  BOOL IsFrameWnd() const override { return TRUE; }

  // ---- views and documents -------------------------------------------------------------------------
  virtual CView* GetActiveView() const { return m_pViewActive; }
  /// Makes pViewNew the active view; with bNotify the old and new views get OnActivateView.
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  /// The frame that holds the active view: the active MDI child for an MDI frame, else this.
  virtual CFrameWnd* GetActiveFrame() { return this; }
  /// Makes the view of pContext in this frame.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  /// Shows and activates the frame; -1 shows it as it was made.
  virtual void ActivateFrame(int nCmdShow = -1);
  /// After a document is made or opened: picks the view, sends it OnInitialUpdate, shows the
  /// frame when bMakeVisible.
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible = TRUE);
  /// Asks the document to save before the frame closes (WM_CLOSE); the main frame asks
  /// for every document and ends the program.
  afx_msg void OnClose();

  // ---- title ------------------------------------------------------------------------------------------
  CString GetTitle() const { return m_strTitle; }
  void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
  /// With FWS_ADDTOTITLE: "title - document" ("document - title" with FWS_PREFIXTITLE).
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);

  // ---- bars and layout -----------------------------------------------------------------------------
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  /// Sides bars may dock to on this frame.
  void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
  DWORD GetDockingSides() const { return m_dwDockStyle; }
  /// Bars updated at idle time (OnUpdateCmdUI); a bar is added when it is created on the
  /// frame and removed when it goes.
  void AddControlBar(CControlBar* pBar);
  void RemoveControlBar(CControlBar* pBar);
  const std::vector<CControlBar*>& GetControlBars() const { return m_bars; }
  /// Idle-time update of every bar and of the frame's title.
  virtual void OnIdleUpdateCmdUI();

  // ---- accelerators -------------------------------------------------------------------------------
  /// Keys that send command ids to the frame (replaces an earlier table).
  BOOL SetAcceleratorTable(const ACCEL* pAccel, int nCount);
  const std::vector<ACCEL>& GetAccelerators() const { return m_accel; }

  /// The routing described at the top of this file.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Whether new menu items without handlers are disabled by the update.
  BOOL m_bAutoMenuEnable = TRUE;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  /// Opens each dropped file as a document (through the application).
  afx_msg void OnDropFiles(HDROP hDropInfo);
  void PostNcDestroy() override;

  CView* m_pViewActive = nullptr;
  CString m_strTitle;
  UINT m_nIDHelp = 0;
  DWORD m_dwDockStyle = 0;
  std::vector<CControlBar*> m_bars;
  std::vector<ACCEL> m_accel;

  DECLARE_MESSAGE_MAP()
};

class CMDIFrameWnd : public CFrameWnd
{
  DECLARE_DYNAMIC(CMDIFrameWnd)

public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;

  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  /// Makes the tab control that holds the document windows.
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  /// The active document window, or null. pbMaximized, when given, is always TRUE.
  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
  void MDIActivate(CWnd* pWndActivate);
  void MDINext();
  void MDIPrev();
  /// The document windows in tab order.
  int GetMDIChildCount() const;
  CMDIChildWnd* GetMDIChild(int nIndex) const;
  /// The tab control, or null before the frame is made.
  wxAuiNotebook* GetMDIClient() const { return m_pMDIClient; }
  CFrameWnd* GetActiveFrame() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  void OnIdleUpdateCmdUI() override;

  /// The tab control calls these as tabs are chosen and closed.
  void OnChildActivated(CMDIChildWnd* pChild);
  void OnChildClosing(CMDIChildWnd* pChild);

protected:
  wxAuiNotebook* m_pMDIClient = nullptr;
  CMDIChildWnd* m_pActiveChild = nullptr;
};

class CMDIChildWnd : public CFrameWnd
{
  DECLARE_DYNCREATE(CMDIChildWnd)

public:
  CMDIChildWnd();
  ~CMDIChildWnd() override;

  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
              DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
              CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  /// A page of the MDI frame's tab control.
  wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent) override;
  BOOL DestroyWindow() override;
  CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
  void MDIDestroy() { DestroyWindow(); }
  void MDIActivate();
  void MDIMaximize() {}
  void MDIRestore() {}
  /// Shows the tab and makes it the active one; every show state is a maximised tab.
  void ActivateFrame(int nCmdShow = -1) override;
  /// The tab text: the document title.
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  CMDIFrameWnd* m_pMDIFrame = nullptr;

  DECLARE_MESSAGE_MAP()
};

/// Look of the document tabs. The values are the framework's; tabs work with any of them.
class CWEXPMDITabParams
{
public:
  int m_style = 0;
  int m_tabLocation = 0;
  int m_nTabBorderSize = 0;
  BOOL m_bTabCloseButton = FALSE;
  BOOL m_bActiveTabCloseButton = FALSE;
  BOOL m_bTabIcons = FALSE;
  BOOL m_bAutoColor = FALSE;
  BOOL m_bDocumentMenu = FALSE;
  BOOL m_bEnableTabSwap = TRUE;
  BOOL m_bFlatFrame = TRUE;
  BOOL m_bTabCustomTooltips = FALSE;
};

/// The framework's MDI frame: document tabs, docking panes on the frame's layout manager,
/// a full-screen command.
class CWEXPMDIFrameWnd : public CMDIFrameWnd
{
  DECLARE_DYNAMIC(CWEXPMDIFrameWnd)

public:
  CWEXPMDIFrameWnd();
  ~CWEXPMDIFrameWnd() override;

  /// Tabs with the given look (the tabs are there either way).
  void EnableMDITabbedGroups(BOOL bEnable, const CWEXPMDITabParams& params);
  BOOL AreMDITabs() const { return m_bMDITabs; }
  const CWEXPMDITabParams& GetMDITabParams() const { return m_tabParams; }
  /// Ctrl+Tab moves between document tabs when enabled.
  void EnableWindowsNavigator(BOOL bEnable = TRUE) { m_bNavigator = bEnable; }
  /// The command id that toggles full-screen mode.
  void EnableFullScreenMode(UINT nFullScreenCmdID) { m_nFullScreenCmdID = nFullScreenCmdID; }
  void EnableFullScreenMainMenu(BOOL bEnable) { m_bFullScreenMainMenu = bEnable; }
  BOOL IsFullScreen() const;
  void ShowFullScreen();
  /// Frame settings passed through without meaning of their own.
  BOOL m_bCanConvertControlBarToMDIChild = FALSE;
  BOOL m_bDisableSetRedraw = TRUE;

  /// Docks a pane at the side its style names (left unless it says right, top or bottom).
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  /// Shows or hides a pane; the layout is redone at once unless bDelay.
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate = FALSE);
  void RecalcLayout(BOOL bNotify = TRUE) override;
  /// Puts a fixed bar (ribbon, status bar, tool bar) at the top or bottom edge of the frame.
  BOOL AddFixedBar(CControlBar* pBar, DWORD dwAlign);
  /// Registers a pane made on this frame with the layout manager (CWEXPDockingControlBar
  /// does this in Create).
  BOOL AddDockingPane(CWEXPDockingControlBar* pBar, LPCTSTR lpszCaption, const CSize& size, DWORD dwAlign);
  void RemovePane(CControlBar* pBar);
  wxAuiManager* GetDockManager() const { return m_pDockManager; }
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  /// Passed to default processing, so that derived frames can call through.
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  /// The layout manager lays the frame out itself as it is resized.
  afx_msg void OnSize(UINT nType, int cx, int cy);

  wxAuiManager* m_pDockManager = nullptr;
  CWEXPMDITabParams m_tabParams;
  BOOL m_bMDITabs = FALSE;
  BOOL m_bNavigator = FALSE;
  BOOL m_bFullScreenMainMenu = TRUE;
  UINT m_nFullScreenCmdID = 0;

  DECLARE_MESSAGE_MAP()
};

/// The framework's document window: a maximised tab of the MDI frame.
class CWEXPMDIChildWnd : public CMDIChildWnd
{
  DECLARE_DYNCREATE(CWEXPMDIChildWnd)

public:
  CWEXPMDIChildWnd();
  ~CWEXPMDIChildWnd() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void ActivateFrame(int nCmdShow = -1) override;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

  DECLARE_MESSAGE_MAP()
};
