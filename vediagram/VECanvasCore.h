#pragma once
// VECanvasCore.h: CVEPCanvasCore, the canvas that shapes are drawn on and that hosts their timers:
// drawing into a back buffer, hit testing, selection, tracking, drawing tools, zoom, rulers and
// grid, with no window of its own.

#include "vediagram/VECanvasIds.h"
#include "vediagram/VECanvasMapping.h"
#include "vediagram/VECanvasTimer.h"
#include "vediagram/VECompList.h"
#include "vediagram/VEGeometry.h"
#include "vediagram/VEMessages.h"

#include "platform/CString.h"
#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CDC;
class CImageDC;
class CObject;
class CVEAction;
class CVECompositeShape;
class CVEDataModel;
class CVEDrawShape;
class CVEPCanvasTool;
class CVEPortShape;

/// An extra handle drawn beside a selected shape (key setting, event setting ...). The canvas
/// owns it once added; a click on it makes its type the canvas's current handle type and calls
/// DoWhenClickAddi.
class CVEPSelectHandleItem
{
public:
  explicit CVEPSelectHandleItem(UINT nType) : m_nType(nType) {}
  virtual ~CVEPSelectHandleItem() = default;
  UINT GetHandleType() const { return m_nType; }
  /// Where the canvas drew it last, device pixels (empty before the first draw).
  CRect m_rcDevice;

private:
  UINT m_nType;
};

/// A menu as the window layer makes it; the canvas only hands it on.
using VEPMENU = void*;

/// What lies under a point of the window (CVEPCanvasCore::HitTest).
struct VEPHitInfo
{
  enum Kind
  {
    none,       ///< the page or the desk around it
    shape,      ///< the body or outline of pShape
    handle,     ///< normal handle nHandleKind (VEP_HANDLE_*) of the selected pShape
    additional, ///< the additional handle pAddi beside the selected pShape
    ruler,      ///< a ruler band (nHandleKind 1 horizontal, 2 vertical, 3 the corner)
    port,       ///< the connection port pPort of the top-level pShape (the port itself when free)
  };
  Kind nKind = none;
  CVEDrawShape* pShape = nullptr;
  int nHandleKind = 0;
  CVEPSelectHandleItem* pAddi = nullptr;
  CVEPortShape* pPort = nullptr;
};

/// The canvas engine behind a drawing view (CVEDrawView) and a drawing window (CVEPDrawWnd).
///
/// The window layer owns the window and forwards to the canvas: its size (OnSize), its mouse
/// and keys as plain calls with device points (OnLButtonDown and the others), its paint
/// (Draw), and its timers through a CVEPTimerSource. The canvas tells the window what to
/// repaint through the damage sink (device rectangles) and which cursor to show
/// (GetCurrentCursor after each call).
///
/// Drawing goes into a back buffer of the client size: a repaint request marks rectangles of
/// it as dirty, and only dirty parts are drawn again; Draw brings the dirty parts up to date
/// and copies the buffer to the DC. Zoom and scroll reach every shape as the DC's transform
/// (CVEPCanvasMapping), so shapes draw in logical units.
///
/// Every change of the diagram goes through the model's undo actions; the canvas learns about
/// changes as an observer of its model (UpdateObserver) and repaints.
///
/// Shapes of the bound model take this canvas as their parent canvas (for timers, repaints
/// and button clicks) when it binds to the model, and new ones when they first reach it.
/// Leaving the model or the canvas (removal, another model, teardown) drops a shape's timers
/// and its parent link.
class CVEPCanvasCore
{
public:
  CVEPCanvasCore();
  CVEPCanvasCore(const CVEPCanvasCore&) = delete;
  CVEPCanvasCore& operator=(const CVEPCanvasCore&) = delete;
  /// Stops every timer, gives the shapes' parent links back and stops observing the model.
  /// A model must outlive the canvases bound to it (or they unbind first).
  virtual ~CVEPCanvasCore();

  // ================================================================ model

  /// Binds the canvas to a model (null unbinds): it observes the model, takes its page size
  /// and grid, makes itself the parent canvas of the model's shapes and repaints. The
  /// selection, the running tool and the timers of the previous model's shapes end.
  virtual void SetCurrentModel(CVEDataModel* pModel);
  CVEDataModel* GetCurrentModel() const { return m_pModel; }
  /// The model's notifications (hints VEH_* of VEDataModel.h). Returns TRUE.
  virtual BOOL UpdateObserver(CObject* pSender, long lHint, CObject* pObject);
  /// Called by SetCurrentModel with the new model: takes the page size from the model's
  /// canvas size. The designer's view sets the size its own way.
  virtual void DoChangeModel(CVEDataModel* pModel);
  /// TRUE while the bound model is edited (its design-mode flag); TRUE without a model.
  BOOL IsDesignMode() const;

  // ================================================================ window layer

  /// The window the canvas is shown in (for a drawing view, the view), passed on with the
  /// library's messages.
  void SetWindow(VEPWND pWnd) { m_pWnd = pWnd; }
  VEPWND GetWindow() const { return m_pWnd; }
  /// The window became the active view: VEP_WM_VIEWVALID with it.
  void DoViewActivated();
  /// The window stops being shown as the active view while pActiveWnd (possibly null) is:
  /// VEP_WM_VIEWINVALID with pActiveWnd and, as lParam, this window.
  void DoViewInvalidated(VEPWND pActiveWnd);
  /// The notification member: when set, zoom changes send VEP_WM_VIEW_UPDATE 200 with the
  /// canvas window (DoZoomScaleChanging). Null means no zoom notification.
  VEPWND m_pNotifyWnd = nullptr;

  /// The timers of the canvas's window (not owned; null stops delivery). Running shape timers
  /// move to the new source. A source destroyed while in use is forgotten.
  void SetTimerSource(CVEPTimerSource* pSource);
  CVEPTimerSource* GetTimerSource() const { return m_pTimerSource; }
  /// Receives the device rectangles that must reach the screen again.
  using DamageSink = std::function<void(const CRect& rcDevice)>;
  void SetDamageSink(DamageSink sink) { m_damage = std::move(sink); }

  /// The client area's new size in device pixels.
  void OnSize(int cx, int cy);
  CSize GetClientSize() const { return m_map.GetClientSize(); }
  /// The cursor id the window shows now (VEP_CURSOR_* or a program's cursor resource).
  int GetCurrentCursor() const { return m_nCursor; }

  // ---- input: device points of the client area; nFlags are MK_* bits --------------------------
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnRButtonUp(UINT nFlags, CPoint point);
  /// nFlags carry MK_SHIFT and MK_CONTROL as the modifiers held.
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  /// The mouse was taken away (capture lost, window deactivated): a running gesture ends
  /// without a change.
  void OnCancelMode();
  /// A timer of the window fired (the source's fire handler ends here).
  void OnTimer(UINT nIDEvent);

  // ================================================================ mapping, zoom, scroll

  const CVEPCanvasMapping& GetMapping() const { return m_map; }
  CPoint LPtoDP(CPoint pt) const { return m_map.LPtoDP(pt); }
  CPoint DPtoLP(CPoint pt) const { return m_map.DPtoLP(pt); }
  CRect LPtoDP(const CRect& rc) const { return m_map.LPtoDP(rc); }
  CRect DPtoLP(const CRect& rc) const { return m_map.DPtoLP(rc); }
  /// Gives a DC the canvas's mapping (logical units, zoom, scroll).
  void PrepareDC(CDC* pDC) const { m_map.PrepareDC(pDC); }

  /// 1.0 is 100 %.
  double GetZoomScale() const { return m_map.GetZoomScale(); }
  int GetZoomPercent() const { return m_map.GetZoomPercent(); }
  /// Zooms to the percentage (held within 5 % to 1000 %). With bKeepCenter the logical point
  /// at the centre of the window stays there, otherwise the top-left one. With bRedraw the
  /// window is repainted and DoZoomScaleChanging runs; both only when the zoom changed.
  void SetNewZoomScale(int nPercent, BOOL bKeepCenter, BOOL bRedraw);
  /// Zooms so that the logical point under the device point stays under it.
  void ZoomToPoint(int nPercent, CPoint ptDevice);
  /// The next zoom step up or down, about the window's centre.
  void ZoomIn();
  void ZoomOut();
  /// The whole page in the window.
  void ZoomToFit();
  /// The logical rectangle as large as it fits, centred.
  void ZoomToRect(const CRect& rcLogical);
  /// Scrolls so that the logical point is at the window's centre (as far as the page allows).
  void SetLogCenter(CPoint ptLogical);
  /// The scroll position in device pixels over the zoomed page, and its range.
  void SetScrollPos(CPoint pt);
  CPoint GetScrollPos() const { return m_map.GetScrollPos(); }
  CSize GetScrollExtent() const { return m_map.GetScrollExtent(); }
  /// Called after every zoom change that repaints. The library's handling: when the
  /// notification member is set, VEPMessageSend(VEP_WM_VIEW_UPDATE, canvas window, 200).
  virtual void DoZoomScaleChanging();
  /// Where the page's top-left corner sits in the unscrolled window, right of and below the
  /// rulers: the library keeps a margin of kPageMargin pixels around the page.
  virtual CSize GetCanvasOriginOffset() const;
  static constexpr int kPageMargin = 20;

  // ================================================================ rulers and grid

  void SetRulerUnit(int nUnit);
  int GetRulerUnit() const { return m_rulers.nUnit; }
  void ShowRulers(BOOL bShow);
  BOOL IsRulerVisible() const { return m_rulers.bVisible; }
  /// Takes the page size and the origin again (scroll bars follow GetScrollExtent).
  void UpdateScrollBarSize();
  /// Recomputes the rulers' mapping and repaints them (DoUpdateRuler).
  void UpdateRulerMap();
  /// The library's ruler update: repaints both ruler bands.
  virtual void DoUpdateRuler();
  /// 0 outside the rulers, 1 the horizontal band, 2 the vertical one, 3 their corner.
  int HitTestRuler(CPoint ptDevice) const;
  const VEPRulerState& GetRulers() const { return m_rulers; }

  /// The grid as the model's page properties give it (2008 to 2011, 2013, 2014).
  const VEPGrid& GetGrid() const { return m_grid; }
  /// The nearest grid point while snapping is on (page property 2013 and the global snap
  /// switch of gfxData); the point itself otherwise.
  CPoint SnapPoint(CPoint ptLogical) const;
  BOOL IsSnapOn() const;

  // ================================================================ drawing and repaint

  /// Brings the dirty parts of the back buffer up to date (page, grid, shapes in z-order,
  /// selection handles, tracking, rulers) and copies the buffer to pDC's device pixels. A DC
  /// of another size than the client area sets the client size from it first, when the
  /// window gave none.
  void Draw(CDC* pDC);
  /// The back buffer (client size); valid after the first Draw or repaint.
  const CImageDC* GetBackBuffer() const { return m_pBuffer.get(); }
  /// While locked, repaint requests only gather; unlocking repaints what they asked for.
  void LockUpdate(BOOL bLock);
  BOOL IsUpdateLocked() const { return m_nLock > 0; }

  /// Repaints the bounds of each shape of the list, and the same bounds moved by the logical
  /// offset (where the shapes were before a move of that offset) when it is not (0, 0).
  void UpdateShapes(const CVECompList& list, CPoint ptOffset = CPoint(0, 0));
  /// The same for the visible shapes of the list only; shapes outside the window are skipped.
  /// Pixels outside the shapes' rectangles stay as they were.
  void UpdateVisibleShapes(const CVECompList& list, CPoint ptOffset = CPoint(0, 0));
  /// Repaints the whole window. bUpdateModel first takes the page and grid from the model
  /// again; bRulers asks for the ruler update as well; bNow repaints the back buffer at once
  /// instead of at the next Draw.
  void VEPInvalidate(int bUpdateModel, int bRulers, int bNow);
  /// Repaints a logical rectangle, widened by the handles' size.
  void InvalidateRectExtend(const CRect& rcLogical);
  /// Repaints the shape's bounds (CVEDrawShape::UpdateControl ends here).
  virtual void InvalidateShape(CVEDrawShape* pShape);
  /// Repaints a device rectangle of the client area.
  void InvalidateDeviceRect(const CRect& rcDevice);
  /// The device rectangle a shape covers on screen: its bounds, and its handles while selected.
  CRect GetShapeDeviceRect(CVEDrawShape* pShape) const;
  /// The same, from the shape's bound rectangle when the caller already has it.
  CRect GetShapeDeviceRect(CVEDrawShape* pShape, const CRect& rcBound) const;

  /// Draws the page of the model at 100 % into pDC from its logical (0, 0): paper, grid and
  /// page edge by the page properties, and the shapes in z-order; no selection. Used by the
  /// export and by printing.
  void DrawPage(CDC* pDC);
  /// Writes the page as a BMP file of the page size. FALSE when the image cannot be made or
  /// written; the file is replaced only when all of it was written.
  BOOL ExportAsBmpfile(const CString& strPath);

  // ================================================================ hit testing

  /// What lies under a device point: the rulers, then (while the diagram is edited) an
  /// additional handle or a handle of a selected shape, then a port, then the topmost visible
  /// shape. A click on a port selects its shape as a click on the shape would.
  VEPHitInfo HitTest(CPoint ptDevice) const;
  /// The port under a device point, or null: the ports of the visible top-level shapes from
  /// the top down, their own and those of their visible children at any depth, and free
  /// ports, each hit within kPortHitTolerance pixels of its box. ppTopShape receives the
  /// top-level shape the port belongs to. Ports are found whether they are drawn or not.
  CVEPortShape* HitTestPort(CPoint ptDevice, CVEDrawShape** ppTopShape = nullptr) const;
  static constexpr int kPortHitTolerance = 3;
  /// The topmost visible shape under a logical point, or null.
  CVEDrawShape* ShapeAtPoint(CPoint ptLogical) const;
  /// The visible shapes whose snap rectangle lies inside the logical rectangle, in z-order.
  void ShapesInRect(const CRect& rcLogical, CVECompList& list) const;

  // ================================================================ selection

  /// The selected shapes in selection order; select-all empties and refills it directly.
  CVECompList m_selection;
  /// The shapes selected before the last select-all.
  CVECompList m_prevSelection;
  int GetSelectionCount() const { return m_selection.GetCount(); }
  /// The shape selected last, or null.
  CVEDrawShape* GetCurrentSelectedShape() const { return m_selection.GetTail(); }
  BOOL IsSelected(const CVEDrawShape* pShape) const { return m_selection.Find(pShape) >= 0; }

  /// Adds a shape to the selection (once), gives it the selected look and repaints it.
  virtual void AddToSelection(CVEDrawShape* pShape);
  /// Takes a shape out of the selection and repaints it.
  virtual void RemoveFromSelection(CVEDrawShape* pShape);
  /// Empties the selection. bKeepPrevious keeps the shapes in m_prevSelection; bRepaint
  /// repaints them; bNotify runs CheckSelectionChange.
  void RemoveAllFromSelection(int bKeepPrevious, int bRepaint, int bNotify);
  /// Makes one shape the whole selection and runs CheckSelectionChange.
  void SelectOnly(CVEDrawShape* pShape);
  /// RemoveAllFromSelection(0, 1, 1).
  virtual void ClearSelection();
  /// Selects every visible, unprotected top-level shape.
  void SelectAll();
  /// Makes the selection follow model order.
  void DoCorrectTabOrder();
  /// The group frame of a multiple selection: the handle point above it (-1, -1 for none) and
  /// its eight points clockwise from the top-left corner.
  CPoint m_ptGroupHandle{-1, -1};
  CArray<CPoint> m_groupFrame;
  /// How far the group handle stands above the frame, logical units.
  int GetOutLength() const { return 20; }
  /// Leaves any drawing tool: select mode, arrow cursor.
  void ResetToSelectMode();
  /// Calls OnSelectionChanged when the selection differs from the one seen last time.
  void CheckSelectionChange(int nReserved);
  /// Called by CheckSelectionChange; the library does nothing more.
  virtual void OnSelectionChanged() {}
  /// The shape that stands for the selection in property editing: the current selected one.
  CVEDrawShape* GetCorrectSelectPropShape() const { return GetCurrentSelectedShape(); }

  // ---- additional handles and the library's hooks ----------------------------------------------
  void ClearAllAdditionalHandle();
  /// Takes ownership of the handle and shows it beside the selected shape.
  void AddNewAdditionalHandle(CVEPSelectHandleItem* pItem);
  int GetAdditionalHandleCount() const { return static_cast<int>(m_addi.size()); }
  CVEPSelectHandleItem* GetAdditionalHandle(int i) const;
  /// The type of the additional handle clicked last.
  UINT m_nCurrentHandleType = 0;

  /// Builds the extra handles of a shape that became the only selected one: the library adds
  /// the key-setting handle (VEP_ADDI_KEY_SETTING).
  virtual void DoGenInitItems(CVEDrawShape* pShape);
  /// A click on an additional handle (its type is m_nCurrentHandleType). The library's own
  /// handle types carry no action of the library's.
  virtual void DoWhenClickAddi();
  /// The library's request to show a shape's event properties (a double click on it while
  /// the diagram is edited). The library has no dialog of its own.
  virtual void DoShowEventPropDlg(CVEDrawShape* pShape);
  /// A shape's event fired (a click on it in run mode, or a button click): nCode is its event
  /// type, strText its event string. No code has an action of the library's.
  virtual void DoEventAtAllGeometryUp(CVEDrawShape* pShape, const int& nCode, const CString& strText);
  /// A shape acting as a button reports a click (nValue -1): its event fires.
  virtual void DoButtonClickEvent(CVEDrawShape* pShape, const int& nValue);
  /// Prepares a composite shape the canvas built (DoCompositeAction), after the step that
  /// built it; the library lays it out (UpdateComp). The views override it with nothing.
  virtual void DoInitCompositeShape(CVECompositeShape* pShape, int nReserved);
  /// The context menu for a right click. The library has no menu of its own without a window:
  /// null.
  virtual VEPMENU CreateContextMenu();
  /// Keeps the view's menu object until the next one replaces it (the previous one is
  /// destroyed first) or the canvas ends.
  void KeepContextMenu(std::shared_ptr<void> menu);

  // ================================================================ drawing tools

  /// The shape type the next drawing creates, the drawing action (VEP_ACTION_*) and the
  /// second drawing flag. Programs write them directly; the action decides the gesture when
  /// the mouse goes down.
  UINT m_nCurrentDrawShapeType = 0;
  int m_nCurrentDrawAction = VEP_ACTION_NONE;
  int m_bDrawFlag = 0;
  /// The drawing type and custom shape id of custom drawing (VEP_DRAWTYPE_CUSTOM, 103).
  int m_nDrawType = VEP_DRAWTYPE_NONE;
  int m_nCustomShapeID = 0;
  /// The relative point of AddShapePort.
  double m_dPortScaleX = 0.5;
  double m_dPortScaleY = 0.5;
  /// The last point a track line went through, logical units.
  CPoint m_ptLastTrack;

  /// Arms a drawing tool with a cursor: leaves select mode and sets the box gesture, which
  /// the caller may replace by writing m_nCurrentDrawAction.
  void SetCurrentDrawingCursor(int nCursorID);
  int GetCurrentDrawingCursor() const { return m_nDrawCursor; }
  BOOL IsSelectMode() const { return m_nCurrentDrawAction == VEP_ACTION_NONE && m_nDrawType == VEP_DRAWTYPE_NONE; }
  /// Custom drawing by id (VEP_CUSTOM_PORT_AT: a click on a shape adds a port to it).
  void StartCustomShapeID(int nID);
  void AddShapePort(double dScaleX, double dScaleY);
  /// Ends what is open: a polyline or polygon being clicked is finished (made when it has
  /// enough points).
  void FinishAllBox(int nReserved, CPoint pt);
  /// Drops the running gesture and returns to select mode.
  void RestoreActionState(int nReserved);
  /// The running tool, or null.
  CVEPCanvasTool* GetRunningTool() const { return m_pTool.get(); }

  // ================================================================ commands and edits

  /// Runs a library command (ID_VEP_*); FALSE when the id is not one of them.
  BOOL DoCommand(UINT nID);
  /// Whether a library command is enabled and checked now; FALSE for other ids.
  BOOL GetCommandState(UINT nID, BOOL& bEnabled, BOOL& bChecked) const;

  /// Builds a composite of the list's top-level shapes as one undo step (CVECompositeAction):
  /// the composite comes from the model's factory (VE_TYPE_COMPOSITE), takes their z-place and
  /// becomes the only selected shape; DoInitCompositeShape follows. FALSE, nothing changed,
  /// with fewer than two shapes of the model in the list, or without a model.
  BOOL DoCompositeAction(const CVECompList& list);
  /// Dissolves a top-level composite as one undo step (CVEUngroupAction); its children become
  /// the selection. Null takes the last composite of the selection. FALSE when there is none,
  /// it is not in the model or has no children.
  BOOL DoUnGroupAction(CVECompositeShape* pComposite = nullptr);
  /// Moves the selection by a logical offset as one undo step; FALSE when nothing moved.
  BOOL MoveSelection(int dx, int dy);
  /// Fits a shape into a logical rectangle as one undo step.
  BOOL ResizeShape(CVEDrawShape* pShape, const CRect& rcLogical);
  /// Removes the selected shapes as one undo step.
  BOOL DeleteSelection();
  /// Inserts a shape the canvas made (the caller keeps its own reference) as one undo step
  /// and selects it.
  BOOL InsertNewShape(CVEDrawShape* pShape);
  /// Runs an action of the model as one undo step; an action the model refuses is deleted.
  BOOL DoAction(CVEAction* pAction);

  // ================================================================ timers

  /// Starts a repeating timer for the shape; the id (above 0) later arrives in the shape's
  /// OnTimer. The canvas holds a reference to the shape while its timer runs. 0 for a null
  /// shape or a period of 0.
  virtual int RegisterTimerEvent(CVEDrawShape* pShape, UINT nElapse);
  /// Stops the timer; an id that is not running is ignored.
  virtual void UnregisterTimerEvent(int nTimerID);
  int GetTimerCount() const { return static_cast<int>(m_timers.size()); }
  BOOL IsTimerRegistered(int nTimerID) const { return m_timers.count(nTimerID) != 0; }
  /// Stops every timer of the shape.
  void DropShapeTimers(CVEDrawShape* pShape);

  // ================================================================ teardown

  /// Gives up everything the canvas holds for a window that has closed: the gesture, the
  /// selection and its handles, the additional handles, the shapes' timers and parent links,
  /// the back buffer, the kept menu and the library's cached drawing objects, and it stops
  /// observing its model and unbinds from it. Safe to run again; SetCurrentModel binds the
  /// canvas anew.
  void ReleaseCanvasResources();

  // ================================================================ options

  /// Two option words and the rubber-band selection word that views carry from one to the
  /// next. The rubber band selects only while its word is non-zero.
  int m_nOptionWord1 = 0;
  int m_nOptionWord7 = 0;
  int m_nRubberBandSelect = 1;

  // ================================================================ for the tools

  /// Repaints the device rectangle the running tool drew last and the one it draws now.
  void UpdateTracking();
  /// A new shape of a type from the model's factory (one reference for the caller), not yet
  /// inserted; null without a model or when the factory has no class for the type. An empty
  /// rectangle asks for the factory's default box at its top-left point.
  CVEDrawShape* CreateShapeByType(UINT nType, const CRect& rcLogical);
  /// How MakePointShape ends a figure.
  enum PointShapeKind
  {
    pointsLine,     ///< a shape of the type from the factory, given the points, as one undo step
    pointsPolyline, ///< the model's AddPolylineShape (arrow: the second drawing flag)
    pointsPolygon,  ///< the model's AddPolygonShape
  };
  /// Makes a shape of logical points and selects it; FALSE when nothing was made. The one
  /// place where the point tools end.
  BOOL MakePointShape(UINT nType, const CPoint* pPoints, int nCount, PointShapeKind nKind);
  /// Makes a link of the type from one shape to another through the two logical points, as
  /// one undo step, and selects it. A CVELinkShape from the factory is joined to the ports
  /// given (either may be null: that end stays at its point); another class just takes the
  /// two points. FALSE when the factory has no shape of the type.
  BOOL MakeLink(UINT nType, CVEDrawShape* pFrom, CPoint ptFrom, CVEDrawShape* pTo, CPoint ptTo,
                CVEPortShape* pFromPort = nullptr, CVEPortShape* pToPort = nullptr);
  /// TRUE while the ports of every shape are drawn: the model's port display option is on,
  /// or the link tool is armed. Otherwise only the selected shapes show their ports. Ports
  /// are drawn only while the diagram is edited.
  BOOL IsShowingAllPorts() const;
  /// The shapes of the model in z-order (bottom first); empty without a model.
  int GetShapeCount() const;
  CVEDrawShape* GetShapeAt(int i) const;

protected:
  /// The page rectangle in logical units: (0, 0) and the model's canvas size.
  CRect GetPageRect() const { return CRect(CPoint(0, 0), m_map.GetPageSize()); }
  void SetPageSize(CSize size);

private:
  struct TimerEntry
  {
    CVEDrawShape* pShape;  ///< holds a reference
    UINT nElapse;
  };

  // drawing
  CImageDC& Buffer();
  void RepaintDirty();
  void PaintDeviceRect(CImageDC& dc, const CRect& rc);
  void DrawPaper(CDC* pDC, const CRect& rcClipLogical, BOOL bScreen);
  void DrawGrid(CDC* pDC, const CRect& rcClipDevice, const CVEPCanvasMapping& map);
  void DrawShapes(CDC* pDC, const CRect& rcClipLogical, BOOL bAdopt);
  void DrawPorts(CDC* pDC, const CRect& rcClipLogical);
  void DrawSelection(CDC* pDC, const CRect& rcClipDevice);
  void DrawRulers(CDC* pDC);
  void Damage(const CRect& rcDevice);
  void InvalidateAll();
  void UpdateOrigin();
  void ApplyZoom(int nPercent, CPoint ptKeepDevice, BOOL bRedraw);

  // selection and handles
  void AfterSelectionChange();
  void LayoutAdditionalHandles();
  void GetShapeHandles(CVEDrawShape* pShape, CVEPHandleList& list) const;

  // input
  void StartToolForAction(UINT nFlags, CPoint ptDevice);
  template <typename F>
  void CallTool(F f);
  void AfterToolEvent();
  void DropTool();
  void ReleaseRunPressed();
  CVEDrawShape* RunModeTarget(CPoint ptLogical) const;

  // model
  void ReadPageProperties();
  void Reconcile();
  void Adopt(CVEDrawShape* pShape, BOOL bForce);
  void DetachShape(CVEDrawShape* pShape);
  void DetachAllShapes();
  void DropAllTimers();
  void RepaintShapes(const CVECompList& list, CPoint ptOffset, BOOL bVisibleOnly);
  void InvalidateForNotice(CObject* pObject);

  CVEDataModel* m_pModel = nullptr;
  VEPWND m_pWnd = nullptr;
  CVEPTimerSource* m_pTimerSource = nullptr;
  DamageSink m_damage;

  CVEPCanvasMapping m_map;
  VEPRulerState m_rulers;
  VEPGrid m_grid;
  BOOL m_bShowPage = TRUE;
  BOOL m_bPageShadow = TRUE;
  COLORREF m_crPaper = RGB(255, 255, 255);
  int m_nGridStyle = 0;
  int m_nGridMajor = 3;

  std::unique_ptr<CImageDC> m_pBuffer;
  std::vector<CRect> m_dirty;
  int m_nLock = 0;

  int m_nCursor = VEP_CURSOR_ARROW;
  int m_nDrawCursor = VEP_CURSOR_ARROW;
  std::unique_ptr<CVEPCanvasTool> m_pTool;
  int m_nInTool = 0;   ///< depth of calls into the tool; it is dropped only outside them
  CRect m_rcTracking;  ///< device rectangle the tool drew last

  std::vector<std::unique_ptr<CVEPSelectHandleItem>> m_addi;
  std::vector<const CVEDrawShape*> m_lastSeenSelection;

  /// Shapes whose parent canvas this canvas made itself; each holds a reference.
  std::unordered_set<CVEDrawShape*> m_adopted;
  /// Where each shape was drawn last (device), so that a change repaints the place it left.
  std::unordered_map<const CVEDrawShape*, CRect> m_drawnRects;
  std::map<int, TimerEntry> m_timers;
  int m_nNextTimerID = 1;

  CVEDrawShape* m_pRunPressed = nullptr;  ///< run mode: the shape the left button went down on (a reference)
  std::shared_ptr<void> m_keptMenu;
};
