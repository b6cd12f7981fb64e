#pragma once
// VEDrawView.h: CVEDrawView, the document view that is a drawing canvas, and VEGetActiveView.

#include "vediagram/VECanvasCore.h"
#include "vediagram/ui/VEDropData.h"
#include "wexgui/View.h"

#include <memory>

class CMenu;
class CVEDrawShape;
class CVEToolBoxItem;
class CVEPCanvasWindowGlue;

/// A document view showing and editing a data model.
///
/// The view is the canvas: it derives from CView and from CVEPCanvasCore, so derived views
/// override the canvas's hooks (AddToSelection, DoGenInitItems, CreateContextMenu ...) as
/// their own members and callers reach canvas members through the view. The view itself is
/// the canvas window the library's messages carry (VEPWND is the CVEDrawView*).
///
/// The window side: the canvas draws into its back buffer, which a paint copies to the
/// screen; mouse, keys and the wheel (Ctrl zooms, Shift scrolls sideways) go to the canvas;
/// the window's scroll bars follow the zoomed page; the shapes' timers run on toolkit
/// timers; the canvas's damage becomes a repaint of the same device rectangle. The library
/// commands the canvas knows (CVEPCanvasCore::DoCommand: tools, zoom, grid, z-order, nudge,
/// delete, select all, undo 57643 and redo 57644) go through the message map; ids the canvas
/// does not know route on.
///
/// Members that CWnd and the canvas both have are resolved here: the message handlers
/// (OnLButtonDown, OnSize, OnKeyDown, OnTimer ...) are the window's and pass the message on
/// to the canvas; GetWindow, SetScrollPos and GetScrollPos keep both overloads.
class CVEDrawView : public CView, public CVEPCanvasCore
{
  DECLARE_DYNCREATE(CVEDrawView)

public:
  CVEDrawView();
  /// Stops the timers and gives the canvas's resources up before the window goes.
  ~CVEDrawView() override;

  /// A flag of derived editor views (Plotterra's view sets it to 1); the library only keeps it.
  int m_bEditorView = 0;

  using CWnd::GetWindow;
  using CVEPCanvasCore::GetWindow;
  using CWnd::SetScrollPos;
  using CVEPCanvasCore::SetScrollPos;
  using CWnd::GetScrollPos;
  using CVEPCanvasCore::GetScrollPos;

  /// Adds the scroll bars to the style.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  /// Asked whether a command has a handler, the library's command ranges answer only for the
  /// commands the canvas knows, so that the others show disabled.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // ---------------------------------------------------------------- drop of toolbox items

  /// DROPEFFECT_COPY while the data carries a toolbox item and the model is edited.
  virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual void OnDragLeave();
  /// Places a dropped toolbox item at the client point (DropToolBoxItem); FALSE when the
  /// data carries no item or nothing was made.
  virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
  /// Makes the item's shape through the model's DoCreateShapeByType (with the item) in the
  /// drop rectangle: centred on the client point, as large as the item's own shape, or the
  /// factory's default box when the item carries none. The shape goes into the model as one
  /// undo step and is selected. Returns it (held by the model), or null when the model is
  /// missing, not in design mode, or the factory made nothing.
  CVEDrawShape* DropToolBoxItem(CVEToolBoxItem* pItem, CPoint ptClient);

  // ---------------------------------------------------------------- view hooks

  /// The base, then the canvas takes the page of its model again and repaints. Derived views
  /// bind the canvas to their document's model (SetCurrentModel) before calling it.
  void OnInitialUpdate() override;
  /// Tells the main frame that this view became valid (VEP_WM_VIEWVALID) or that it goes
  /// (VEP_WM_VIEWINVALID), then the base.
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  /// Repaints the whole canvas.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  /// The canvas's Draw into the DC.
  void OnDraw(CDC* pDC) override;
  /// One page; DoPreparePrinting.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  /// The page of the model (DrawPage), scaled to fit the printable rectangle.
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  /// Repaints the view; bRepaintCanvas first marks the whole canvas dirty.
  void Invalidate(BOOL bErase = TRUE, BOOL bRepaintCanvas = TRUE);

  // ---------------------------------------------------------------- context menu support

  /// The menu for a click on a ruler; the library has none (null).
  virtual VEPMENU CreateRulerMenu();
  /// The menu while points are edited; the library has none (null).
  virtual VEPMENU CreatePolyContextMenu();
  /// Adds the OLE verbs of the selection; there are no OLE objects here, so nothing.
  virtual void AddOleToMenu(CMenu* pMenu);
  /// Gives a client DC the canvas's mapping, so client points convert to logical ones.
  void PrepareCornerDC(CDC* pDC) const;
  /// The window that owns the canvas's menus: the view.
  CWnd* GetMenuParentWnd() { return this; }
  /// TRUE while the canvas is in its point-editing state.
  BOOL IsPointEditing() const { return m_nCurrentDrawAction == VEP_ACTION_EDIT_POINTS; }

  // ---------------------------------------------------------------- message handlers

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  /// Ctrl: zoom about the pointer; Shift: scroll sideways; otherwise scroll up or down.
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  /// The canvas's menu for the point (ruler menu on a ruler, otherwise CreateContextMenu),
  /// shown with the view as owner; a position of (-1, -1) means the client point (1, 1).
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  /// Losing the focus ends a running gesture.
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  /// Window timers of derived views; the shapes' timers do not come this way.
  afx_msg void OnTimer(UINT_PTR nIDEvent);

  // ---------------------------------------------------------------- library commands

  /// A library command of the canvas; FALSE (route on) for ids it does not know.
  afx_msg BOOL OnVEPCommand(UINT nID);
  /// Enables and checks by the canvas; other ids route on.
  afx_msg void OnUpdateVEPCommand(CCmdUI* pCmdUI);
  /// The insert-object command (32837): there are no OLE or OCX controls to insert, so it
  /// only tells the user.
  afx_msg void OnVEPInsertObject2();
  /// The export command: the page as a bitmap file chosen in a save dialog.
  afx_msg void OnVeFileExport();

  /// The toolkit timers the shapes' timers run on.
  CVEPTimerSource* GetWxTimerSource() const;

  DECLARE_MESSAGE_MAP()

private:
  std::unique_ptr<CVEPCanvasWindowGlue> m_pGlue;
};

/// The drawing view of the main frame's active document window, or null.
CVEDrawView* VEGetActiveView();

/// Makes the library's messages (VEPMessageSend) reach the main frame as window messages:
/// the message with the window as wParam and the value as lParam, sent to AfxGetMainWnd().
/// The first drawing view or window installs it once (VEInstallFrameMessageSinkOnce); tests
/// may replace it afterwards.
void VEInstallFrameMessageSink();
void VEInstallFrameMessageSinkOnce();
