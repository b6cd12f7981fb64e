#pragma once
// PlotterraView.h: CPlotterraView, the drawing view of every Plotterra document window: its
// set-up with the settings carried from view to view, the context menu, printing, the
// undo/redo relay and the texts it hands the main frame, and run mode.

#include "vediagram/ui/VEDrawView.h"

#include "platform/Types.h"
#include "wexgui/AfxDefs.h"

class CMyDrawWnd;
class CMyExtDataModel;
class CPlotterraApp;
class CPlotterraDoc;

/// The private message that undoes or redoes several steps at once: wParam the number of
/// steps, lParam WM_UNDOREDO_UNDO for undo, anything else for redo. The main frame posts it
/// on to the active view.
constexpr UINT WM_UNDOREDO_MACRO = WM_USER + 500;
constexpr LPARAM WM_UNDOREDO_UNDO = 5000;

class CPlotterraView : public CVEDrawView
{
  DECLARE_DYNCREATE(CPlotterraView)

public:
  CPlotterraView();
  /// Deletes the run-mode window when there is one.
  ~CPlotterraView() override;

  CPlotterraDoc* GetDocument() const;
  /// The document's model (the one the canvas is bound to), or null before the first update.
  CMyExtDataModel* GetDataModel() const;
  /// The run-mode window of the last run, or null before the first.
  CMyDrawWnd* GetRunWnd() const { return m_pRunWnd; }

  /// Binds the canvas to the document's model, sets the page up and applies the carried
  /// settings of the application; the document's ruler flag decides whether rulers show.
  void OnInitialUpdate() override;
  /// The library's update, then the shape list pane (when the frame has one) and, while the
  /// main window is visible, the frame's undo and redo texts are filled again.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  /// The model's notices: the library's handling, then the texts as OnUpdate refills them,
  /// so that every undo step, undo and redo reaches the frame.
  BOOL UpdateObserver(CObject* pSender, long lHint, CObject* pObject) override;
  /// Nothing to clean up after printing.
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  // ---- the canvas's hooks ------------------------------------------------------------------------
  /// The library's set-up of a composite shape the canvas built is not wanted here.
  void DoInitCompositeShape(CVECompositeShape* pShape, int nReserved) override;
  /// The rulers keep their own look; the library's ruler update is not wanted here.
  void DoUpdateRuler() override;
  /// The shape menu: the first popup of menu resource 115, which the canvas keeps; null when
  /// the resource is missing.
  VEPMENU CreateContextMenu() override;
  /// The page starts at the window's top-left corner.
  CSize GetCanvasOriginOffset() const override;
  /// Tells the main frame about the zoom (VEP_WM_VIEW_UPDATE 200) while the notification
  /// member is set.
  void DoZoomScaleChanging() override;

  /// The application's carried settings written into this view's canvas and model, and read
  /// back from them (the rubber-band setting is only applied, the port display only stored).
  void ApplyCarriedSettings(const CPlotterraApp& app);
  void StoreCarriedSettings(CPlotterraApp& app) const;

  // ---- message handlers ---------------------------------------------------------------------------
  /// Stores the carried settings into the application, then the library's handling.
  afx_msg void OnDestroy();
  /// The context menu at the screen point ((-1, -1): the client point (1, 1)): nothing while
  /// a framework popup menu is open; otherwise the ruler menu on a visible ruler, the point
  /// menu while one shape's points are edited, and CreateContextMenu elsewhere or when the
  /// library offers no such menu. Nothing shows when no menu can be made.
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  /// WM_UNDOREDO_MACRO: undoes (lParam WM_UNDOREDO_UNDO) or redoes wParam steps; 0.
  afx_msg LRESULT OnUndoRedoMacro(WPARAM wParam, LPARAM lParam);
  /// 57609: the framework's print preview.
  afx_msg void OnFilePrintPreview();
  /// 32813: run mode. Open edit boxes are finished and the drawing action reset; the previous
  /// run-mode window is deleted; the model leaves design mode and a new full-screen window
  /// shows it. When the window cannot be made the model goes back to design mode.
  afx_msg void OnRunMode();
  /// Checked in design mode.
  afx_msg void OnUpdateRunMode(CCmdUI* pCmdUI);
  /// 32774 does nothing; its item stays enabled.
  afx_msg void OnNothing();
  /// Update handlers of the format bar's ids that have no command here: 32803 and 32830 stay
  /// enabled; 32794, 32802, 32807, 32809 and 32823 are enabled in design mode.
  afx_msg void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
  afx_msg void OnUpdateEnabledInDesignMode(CCmdUI* pCmdUI);

protected:
  /// The shape list pane and the frame's undo and redo texts after a change.
  void RefreshFrameAfterUpdate();

  CMyDrawWnd* m_pRunWnd = nullptr;

  DECLARE_MESSAGE_MAP()
};
