#pragma once
// MainFrame.h: CMainFrame, Plotterra's main window: the MDI frame with document tabs, the
// ribbon, the status bar, the DDE execute commands, dropped documents, the relay of the
// undo/redo message to the active view and the library's view notices.

#include "plotterra/FXExtToolBar.h"
#include "plotterra/ToolBoxBar.h"

#include "wexgui/FrameWnd.h"
#include "wexgui/OfficeBar.h"
#include "wexgui/StatusBar.h"

#include "platform/Collections.h"
#include "platform/CString.h"
#include "platform/Types.h"

#include <memory>

class CWEXPDdeListener;
struct WEXPDdeCommand;

/// The main frame. The application makes it with LoadFrame(128) and lets it accept dropped
/// files; it lives until the program ends.
class CMainFrame : public CWEXPMDIFrameWnd
{
  DECLARE_DYNCREATE(CMainFrame)

public:
  CMainFrame();
  ~CMainFrame() override;

  /// The texts of the active document's undo and redo steps, newest first. The view refills
  /// them after each update while this window is visible; the frame does not read them.
  CStringArray m_arrUndoTexts;
  CStringArray m_arrRedoTexts;

  /// Position (0, 0), the screen's size, and exactly WS_OVERLAPPEDWINDOW | WS_MAXIMIZE |
  /// FWS_ADDTOTITLE; FALSE when the framework refuses.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // ---- for the view's format commands -----------------------------------------------------------
  /// One item of the styles gallery (command 32796): a fill and a line colour, -1 for none.
  struct StyleColors
  {
    COLORREF crFirst;   ///< written as the fill colour
    COLORREF crSecond;  ///< written as the line colour
  };
  static constexpr int kStyleCount = 21;
  /// The styles gallery's items in gallery order.
  static const StyleColors s_styleTable[kStyleCount];
  /// The colours of the item last chosen in the styles gallery. FALSE, leaving colors alone,
  /// when none was chosen (or the index names no item).
  static BOOL GetSelectedStyleColors(StyleColors& colors);
  /// The item last chosen in the gallery of nGalleryID, plus 1 (for the line-width gallery
  /// 40069 the width in points); -1 when none was chosen.
  static int GetGalleryLineWidth(UINT nGalleryID);
  /// The colour chosen in the first ribbon colour button with that id, or its automatic
  /// colour when none is chosen; -1 when the ribbon has no colour button with the id.
  int GetRibbonColor(UINT nID) const;
  /// Repaints the whole status bar at once; the argument is not used.
  void RedrawStatusBar(int nReserved = 0);

  // ---- DDE ---------------------------------------------------------------------------------------------
  /// The execute-command listener, started while the frame is created (none when another
  /// instance listens or there is no runtime folder). The start-up's DDE wait uses it.
  CWEXPDdeListener& GetDdeListener() { return *m_pDdeListener; }
  /// Whether a command is taken for execution ("ACK"): not while the frame is disabled.
  BOOL TakeDDECommand(const WEXPDdeCommand& cmd);
  /// Runs a taken command: a path ending in ".trs" (ASCII case ignored) is a toolbox page,
  /// opened by [open("...")] and [print("...")] alike with its path as given, through the
  /// application's AddToolboxPage; anything else goes unchanged to the application's
  /// OnDDECommand.
  void RunDDECommand(const WEXPDdeCommand& cmd);

  /// The toolbox pane; its window loads the index's pages while the frame is created.
  CToolBoxBar& GetToolBoxBar() { return m_wndToolBox; }
  /// The drawing toolbar pane (40192): the drawing tools, then the connection lines.
  CFXExtToolBar& GetDrawToolBar() { return m_wndDrawBar; }

  CWEXPOfficeBar* GetRibbonBar() { return &m_wndRibbonBar; }
  CWEXPOfficeStatusBar* GetStatusBar() { return &m_wndStatusBar; }

protected:
  /// The ribbon bar (59398); its content is a first category only.
  BOOL CreateRibbonBar();
  /// The status bar (59393) with its two count panes and the two shortcut groups.
  BOOL CreateStatusBar();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  /// Passed straight to default processing.
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  /// Every dropped ".jmg" file (ASCII case ignored) opens as a document, in drop order;
  /// other files are ignored.
  afx_msg void OnDropFiles(HDROP hDropInfo);
  /// WM_UNDOREDO_MACRO: posted on to the active drawing view with the same values; 0.
  afx_msg LRESULT OnRelayToActiveView(WPARAM wParam, LPARAM lParam);
  /// The library's registered view notices; each returns 1.
  afx_msg LRESULT OnViewValid(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnViewInvalid(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShapeChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnViewUpdate(WPARAM wParam, LPARAM lParam);
  /// 32776, 32777, 32790, 32814: enabled and doing nothing here (32814 is the framework's
  /// full-screen command).
  afx_msg void OnNothing();
  afx_msg void OnUpdateNothing(CCmdUI* pCmdUI);
  /// 32831, 32838: the active document's shapes and its view's selection ("Object Count: 4",
  /// "Selected Count: 2"); "None" without a document.
  afx_msg void OnUpdateObjectCount(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSelectedCount(CCmdUI* pCmdUI);
  /// 32783: the render-mode dialog, kept open.
  afx_msg void OnRenderMode();

  // ---- the toolbox pane and its page commands -------------------------------------------------
  /// 32791: shows or hides the toolbox pane; checked while its window is visible.
  afx_msg void OnViewToolBox();
  afx_msg void OnUpdateViewToolBox(CCmdUI* pCmdUI);
  /// 32815, 40017, 32816, 32817: new, save, remove and open a page of the toolbox.
  afx_msg void OnToolBoxNewPage();
  afx_msg void OnToolBoxSavePage();
  afx_msg void OnToolBoxRemovePage();
  afx_msg void OnToolBoxOpenPage();
  /// 40030, 40031, 40032: the toolbox's view style (1000, 1002, 1001), checked when current.
  afx_msg void OnToolBoxViewStyle(UINT nID);
  afx_msg void OnUpdateToolBoxViewStyle(CCmdUI* pCmdUI);

  CToolBoxBar m_wndToolBox;
  CFXExtToolBar m_wndDrawBar;
  CWEXPOfficeStatusBar m_wndStatusBar;
  CWEXPOfficeBar m_wndRibbonBar;
  CWEXPOfficeMainButton m_MainButton;
  // Held apart: the listener lives in the toolkit's event loop.
  std::unique_ptr<CWEXPDdeListener> m_pDdeListener;

  DECLARE_MESSAGE_MAP()
};
