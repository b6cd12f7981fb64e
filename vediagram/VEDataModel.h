#pragma once
// VEDataModel.h: the page properties (CVEFormProperties), the undo manager with the clean
// state (CVEDataModelBase) and the data model of a document (CVEDataModel).

#include "vediagram/VECompList.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEUndo.h"
#include "vediagram/VEValue.h"

#include "platform/CString.h"
#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

class CArchive;
class CVEPCanvasCore;
class CVEToolBoxItem;

/// Ids of the page properties, members of CVEFormProperties. The canvas maps them onto
/// its grid, page and snapping options; a write is followed by OnModelPropertyChange(id).
inline constexpr int P_ID_FORM_SHOW_GRID = 2008;    ///< int; grid drawn (non-zero)
inline constexpr int P_ID_FORM_GRID_X = 2009;       ///< double; grid spacing across, logical units
inline constexpr int P_ID_FORM_GRID_Y = 2010;       ///< double; grid spacing down, logical units
inline constexpr int P_ID_FORM_GRID_STYLE = 2011;   ///< int; pen style of the grid (PS_ values)
inline constexpr int P_ID_FORM_SHOW_PAGE = 2012;    ///< int; page (paper and its edge) drawn
inline constexpr int P_ID_FORM_SNAP_GRID = 2013;    ///< int; points snap to the grid
inline constexpr int P_ID_FORM_GRID_MAJOR = 2014;   ///< int; every n-th grid line is a major one
inline constexpr int P_ID_FORM_PAPER_COLOR = 2050;  ///< colour; paper colour

/// Hints of CVEDataModel::NotifyObserver; the object each one carries is named here.
/// 1000 and 1004 are fixed by the programs; the others are the library's own.
inline constexpr long VEH_MODEL_RESET = 1;          ///< content replaced (load, ResetContent, assignment); null
inline constexpr long VEH_SHAPES_ADDED = 2;         ///< shapes became top-level; the action, or the shape
inline constexpr long VEH_SHAPES_REMOVED = 3;       ///< shapes left the model; the action, or the shape
inline constexpr long VEH_SHAPES_CHANGED = 4;       ///< geometry or properties of shapes; the action
inline constexpr long VEH_ZORDER_CHANGED = 5;       ///< order of top-level shapes; the action
inline constexpr long VEH_PAGE_PROPERTY = 6;        ///< a page property; null
inline constexpr long VEH_SHAPES_REGROUPED = 7;     ///< top-level shapes went into or came out of a composite; the action
inline constexpr long VEH_PROXY_CHANGED = 1000;     ///< the visual proxy changed: repaint
inline constexpr long VEH_RUN_MODE_ENDED = 1004;    ///< run mode has ended

/// Writes the head of one of the library's file formats after the archive's own: the four
/// bytes of pszMagic and a DWORD format version.
void VEWriteFormatHead(CArchive& ar, const char* pszMagic, DWORD dwVersion);
/// Reads and checks such a head; returns the stored version. Bytes that are not our
/// archive, other magic bytes or version 0 throw CArchiveException::badFormat, a cut head
/// endOfFile, a version above dwMaxVersion newerVersion; pszWhat names the format.
DWORD VEReadFormatHead(CArchive& ar, const char* pszMagic, DWORD dwMaxVersion, const char* pszWhat);

/// The page properties of a model (its "default property" object) and its design-mode flag.
class CVEFormProperties
{
public:
  CVEFormProperties() = default;
  CVEFormProperties(const CVEFormProperties&) = default;
  CVEFormProperties& operator=(const CVEFormProperties&) = default;

  /// TRUE while the diagram is edited, FALSE in run mode.
  BOOL m_bDesignMode = TRUE;
  int m_nShowGrid = 1;                        ///< 2008
  double m_dGridX = 10.0;                     ///< 2009
  double m_dGridY = 10.0;                     ///< 2010
  int m_nGridStyle = 0;                       ///< 2011
  int m_nShowPage = 1;                        ///< 2012
  int m_nSnapToGrid = 1;                      ///< 2013
  int m_nGridMajor = 3;                       ///< 2014
  COLORREF m_crPaper = RGB(255, 255, 255);    ///< 2050

  /// The page property of an id (2008 to 2014, 2050) as a typed value; FALSE, value
  /// untouched, for any other id.
  BOOL GetPageProp(int nPropID, VE_VALUE& value) const;
  /// Writes a page property from a value that reads as its type (VE_VALUE's conversions);
  /// FALSE, nothing changed, for another id or a value that does not convert.
  BOOL SetPageProp(int nPropID, const VE_VALUE& value);

  friend bool operator==(const CVEFormProperties&, const CVEFormProperties&) = default;

  /// Layout: DWORD record version (1), BOOL design mode, then 2008 to 2014 in id order
  /// (ints, doubles for 2009 and 2010), then the paper colour. Loading replaces the
  /// members only when the whole record was read; a newer record version throws
  /// CArchiveException::newerVersion.
  void Serialize(CArchive& ar);
};

/// The undo manager of a model and its clean state.
///
/// The history is a list of done steps and a list of undone ones. The clean state is the
/// position in that history at which the document matches its file (SetClean); undoing or
/// redoing back to it makes the document unmodified again. A direct write that is no step
/// (SetModifiedFlag(TRUE)) keeps the document modified until the next SetClean or
/// SetModifiedFlag(FALSE), whatever is undone.
class CVEDataModelBase : public CObject
{
  DECLARE_DYNAMIC(CVEDataModelBase)

public:
  ~CVEDataModelBase() override;
  CVEDataModelBase(const CVEDataModelBase&) = delete;
  CVEDataModelBase& operator=(const CVEDataModelBase&) = delete;

  /// Runs an action as one undo step: with bExecute its Execute, else it counts as done
  /// already. On success the model owns the action, the undone steps are dropped and
  /// DoActionChange tells about it; TRUE. When Execute refuses, FALSE: nothing changed and
  /// the caller keeps (and deletes) the action. A null action is refused.
  BOOL Do(CVEAction* pAction, BOOL bExecute = TRUE);
  /// Undoes up to nSteps steps, newest first; each step is told to DoActionChange.
  /// Returns the number of steps undone (0 when there is nothing to undo or nSteps < 1).
  int UndoMacro(int nSteps);
  /// Redoes up to nSteps undone steps, the last undone first. Returns the number redone.
  int RedoMacro(int nSteps);
  /// Replaces the array's contents with the texts of the done steps, newest first: entry
  /// i is undone by UndoMacro(i + 1).
  void GetUndoActionText(CStringArray& texts) const;
  /// The texts of the undone steps, the next to redo first: entry i is redone by
  /// RedoMacro(i + 1).
  void GetRedoActionText(CStringArray& texts) const;
  int GetUndoCount() const { return static_cast<int>(m_done.size()); }
  int GetRedoCount() const { return static_cast<int>(m_undone.size()); }
  /// Drops the whole history; whether the document is modified stays as it was.
  void ClearUndoHistory();

  /// Marks the current state as the one saved in the file: not modified.
  void SetClean();
  /// TRUE: the document is modified whatever is undone, until SetClean. FALSE: the current
  /// state counts as saved (SetClean).
  void SetModifiedFlag(const BOOL& bModified);
  /// Modified when a direct write was flagged or the history stands away from the clean state.
  BOOL IsModified() const;

protected:
  CVEDataModelBase() = default;

  enum ActionStep
  {
    stepDone,
    stepUndone,
    stepRedone,
  };
  /// Called once after each step ran (Execute through Do, Undo, Redo).
  virtual void DoActionChange(CVEAction* pAction, int nStep) = 0;

private:
  std::vector<std::unique_ptr<CVEAction>> m_done;    ///< oldest first
  std::vector<std::unique_ptr<CVEAction>> m_undone;  ///< the next to redo last
  /// Count of done steps at which the document matches its file; -1 when that state
  /// cannot come back (its steps were dropped).
  long long m_nCleanPos = 0;
  BOOL m_bModified = FALSE;
};

/// The data model of one document: the top-level shapes in z-order (index 0 drawn first,
/// the last on top), the page properties, the canvas size, the observers (the canvases of
/// the views) and, from CVEDataModelBase, undo and the modified state.
///
/// The model holds one counted reference to each of its shapes and is their model link
/// (CVEShapeOwner). Edits that are undo steps go through Do with the actions of
/// VEUndo.h (GetShapesPropAction, the ChangeShapes...Prop calls, CVEAddCompsAction, ...).
/// InsertShape, AddShape, AddChildAtTail and RemoveShape change the shapes directly, as
/// the callers that dissolve composites or append imported shapes need; they are no undo
/// step, so those callers set the modified flag themselves.
///
/// Observers are told once per change: once for each step run, undone or redone (with the
/// action's hint and the action as object), once for each direct insertion or removal
/// (VEH_SHAPES_ADDED or VEH_SHAPES_REMOVED with the shape), once when the content is
/// replaced (VEH_MODEL_RESET) and once for each OnModelPropertyChange (VEH_PAGE_PROPERTY).
class CVEDataModel : public CVEDataModelBase, public CVEShapeOwner
{
  DECLARE_SERIAL(CVEDataModel)

public:
  CVEDataModel();
  /// A copy of the content of src (see operator=), not modified, without history or
  /// observers.
  CVEDataModel(const CVEDataModel& src);
  /// Takes over the content of src: its shapes copied with everything they share among
  /// themselves (the copy goes through the model's own archive form, so references between
  /// shapes point into the copy), the page properties, canvas size and title. The undo
  /// history is dropped; the model counts as modified; observers stay and are told once.
  /// A shape class without a runtime class for storing throws CArchiveException, and the
  /// model keeps what it had.
  CVEDataModel& operator=(const CVEDataModel& src);
  /// Drops the history, then the shapes (their model links are cleared first).
  ~CVEDataModel() override;
  /// A new model of the same content (the derived programs' models return their class).
  virtual CVEDataModel* Copy() const;

  // ---------------------------------------------------------------- shapes

  /// The top-level shapes in z-order; composite children are not in it. Read-only: the
  /// model's calls below change it.
  const CVEDrawShapeSet& GetShapeSet() const { return m_shapes; }
  /// The same set under the name the programs use (VEPContainer.GetCount(), GetAt(i)).
  const CVEDrawShapeSet& VEPContainer;
  int GetCompsCount() const { return m_shapes.GetCount(); }
  /// Shape i in z-order, or null.
  CVEDrawShape* GetShapeAt(int i) const { return m_shapes.GetAt(i); }
  /// Z-position of a top-level shape, or -1.
  int GetShapeIndex(const CVEDrawShape* pShape) const { return m_shapes.Find(pShape); }

  /// Prepares a new shape for this model before it is inserted: the model link, and a
  /// shape id when it has none (ids grow from 1 and are not reused).
  virtual void DoInitCreateShape(CVEDrawShape* pShape);
  /// Puts a shape into the model at z-position nIndex (below the shape there; -1 or past
  /// the end: on top). The model takes its own reference and becomes the shape's model
  /// link; the caller keeps its reference. FALSE for null or a shape in the model already.
  /// Observers get VEH_SHAPES_ADDED with the shape unless bNotify is FALSE (the actions
  /// tell once for their whole step). Not an undo step: Do(new CVEAddCompsAction(...))
  /// is one.
  BOOL InsertShape(CVEDrawShape* pShape, int nIndex = -1, BOOL bNotify = TRUE);
  /// InsertShape on top.
  BOOL AddShape(CVEDrawShape* pShape) { return InsertShape(pShape); }
  BOOL AddChildAtTail(CVEDrawShape* pShape) { return InsertShape(pShape); }
  /// Takes a shape out of the model: its model link is cleared and the model's reference
  /// given back (the shape lives on while another holder has it). FALSE when it was not
  /// in the model. Observers get VEH_SHAPES_REMOVED with the shape unless bNotify is FALSE.
  BOOL RemoveShape(CVEDrawShape* pShape, BOOL bNotify = TRUE);

  /// The factory hook: a new shape of the type id in the rectangle, with one reference for
  /// the caller and not yet inserted, named GetUniqueName(type). The library makes its own
  /// types (VE_SHAPE_TYPE of VEDrawShape.h), each keeping the type id asked for:
  /// - static text 2 and 888: a CVEStaticShape whose text is strText, or GetUniqueCaption(type)
  ///   when that is empty;
  /// - rectangle 10, ellipse 11, polygon 13 (the rectangle's four corners), image 15 (no
  ///   picture yet) and the ports shape 17, each with the current proxy's default ports;
  /// - line 12 and link 14 (free ends): from the rectangle's top-left to its bottom-right
  ///   corner;
  /// - composite 16 and group 18, without children;
  /// - port 90: a free port centred on the rectangle.
  /// Default geometry: a rectangle that is empty after normalising (for lines and links: one
  /// of a single point, since a straight line may have no width or no height) becomes a box
  /// centred on its top-left point: 100 x 30 for static text, 100 x 100 for composites and
  /// groups, a horizontal line 100 long for lines and links, 100 x 60 for the rest. Type 0
  /// and any other type give null (the hot spots 900 to 902 are the derived models'). The
  /// toolbox item is for derived factories.
  virtual CVEDrawShape* DoCreateShapeByType(UINT nType, CRect& rect, CString strText, CVEToolBoxItem* pItem);
  /// The end of the polygon tools: a CVEPolygonShape through the points (at least three) with
  /// the type id nType (so the tool's type stays known), the current proxy's default ports
  /// and the name GetUniqueName(nType), prepared and added on top as one undo step. Returns
  /// the shape, which the model holds (the caller takes no reference), or null for type 0 or
  /// fewer than three points. Derived models make their own classes for their types.
  virtual CVEDrawShape* AddPolygonShape(UINT nType, CArray<CPoint, CPoint>* pPoints);
  /// The end of the polyline tools: a CVELineShape through the points (at least two) with the
  /// type id nType and the name GetUniqueName(nType); when nArrow is not 0 it gets an arrow
  /// head at its end (P_ID_ENDARROW 3 and BuildLineEndObject(3)). Added on top as one undo
  /// step; the result as for AddPolygonShape.
  virtual CVEDrawShape* AddPolylineShape(UINT nType, CArray<CPoint, CPoint>* pPoints, int nArrow);
  /// Creates a shape through DoCreateShapeByType (no text, no item), prepares it and
  /// adds it on top as one undo step. Returns the shape, which the model holds (the
  /// caller takes no reference), or null when the factory made none.
  CVEDrawShape* CreateShapeByTypeNew(UINT nType, CRect rect);

  /// The stem of new names and captions of a type: "Rectangle", "Ellipse", "Line", ...,
  /// "Shape" for types the library does not know.
  virtual CString CreateBaseName(UINT nType);
  virtual CString CreateBaseCaption(UINT nType);
  /// The stem followed by the smallest number from 1 up that no top-level shape has as
  /// its object name.
  virtual CString GetUniqueName(UINT nType);
  /// The same for captions: the number no top-level shape has in its caption or label text.
  virtual CString GetUniqueCaption(UINT nType);

  /// The first top-level shape (from the bottom) whose object name, or first key, is the
  /// text (exact comparison); null when none, or for an empty text.
  CVEDrawShape* FindCompWithName(const CString& strName) const;
  CVEDrawShape* FindShapeWithKey1(const CString& strKey) const;
  /// The union of the top-level shapes' snap rectangles (empty ones included, since a
  /// straight line has no height); an empty rectangle for a model without shapes.
  CRect GetTotalSnapRect() const;
  /// Fills the set with the visible top-level shapes at the point, the topmost first: those
  /// the point lies on (CVEDrawShape::HitTest) or whose outline passes within nRadius logical
  /// units of it. The set is emptied first. Returns the count.
  int ShapesAtPt(const CPoint& pt, CVEDrawShapeSet& set, int nRadius) const;
  /// Dissolves a top-level composite (a group or any composite) into the model: its children
  /// take its z-position in child order and keep their places, and it leaves the model with
  /// its own ports. Not an undo step (as InsertShape; the caller sets the modified flag);
  /// observers are told once (VEH_SHAPES_REGROUPED with a CVEUngroupAction listing the
  /// children). FALSE, nothing changed, for a shape that is no composite of this model's top
  /// level or has no children. The canvas's DoUnGroupAction is the undoable form.
  BOOL Ungroup(CVEDrawShape* pGroup);

  // ---------------------------------------------------------------- undo helpers

  /// A new multi-shape property action of this model for the caller to fill and pass to
  /// Do; the caller owns it until Do accepts it.
  CVEShapesPropAction* GetShapesPropAction();
  /// The same with the shapes and one entry already added.
  CVEShapesPropAction* GetShapesPropAction(const CVEShapeRefList& shapes, int nPropID, const VE_VALUE& value);
  /// One property on many shapes, as one undo step; FALSE when refused (no shape).
  BOOL ChangeShapesIntProp(const CVEShapeRefList& shapes, int nValue, int nPropID);
  BOOL ChangeShapesUINTProp(const CVEShapeRefList& shapes, UINT nValue, int nPropID);
  BOOL ChangeShapesBoolProp(const CVEShapeRefList& shapes, BOOL bValue, int nPropID);
  BOOL ChangeShapesStringProp(const CVEShapeRefList& shapes, const CString& strValue, int nPropID);
  BOOL ChangeShapesColorProp(const CVEShapeRefList& shapes, COLORREF crValue, int nPropID);

  // ---------------------------------------------------------------- page and document

  /// The page properties with the design-mode flag; never null.
  CVEFormProperties* GetDefaultProperty() { return &m_formProp; }
  const CVEFormProperties* GetDefaultProperty() const { return &m_formProp; }
  /// Design mode on (editing) or off (run mode). Not a change of the document.
  void SetDesignMode(const BOOL& bDesign) { m_formProp.m_bDesignMode = bDesign ? TRUE : FALSE; }
  /// Tells the observers that page property nPropID changed (VEH_PAGE_PROPERTY).
  virtual void OnModelPropertyChange(int nPropID);
  /// Sets a colour page property (the paper colour, 2050) and applies it; FALSE for an id
  /// that is no colour page property. Not an undo step.
  BOOL ChangeModelColorProp(COLORREF crValue, int nPropID);

  /// The canvas: its rectangle (0, 0, width, height) in logical units.
  CRect m_rcCanvas{0, 0, 1000, 1000};
  /// Keeps shapes inside the canvas when they move (an option the views carry).
  BOOL m_bKeepInsideCanvas = FALSE;
  /// Six option words that the programs' views carry from one view to the next (their IDE
  /// values "nSetVal2", "nSetVal4", "nSetVal8", "nSetVal9", "nSetVal23" and "nSetVal24");
  /// the library keeps them for the programs.
  int m_nOptionWord2 = 1;
  int m_nOptionWord4 = 1;
  int m_nOptionWord8 = 1;
  int m_nOptionWord9 = 1;
  int m_nOptionWord23 = 1;
  int m_nOptionWord24 = 1;
  /// The unit of the user interface's lengths (the views set 10); kept for the programs.
  void SetUIUnit(int nUnit) { m_nUIUnit = nUnit; }
  int GetUIUnit() const { return m_nUIUnit; }
  void SetCanvasSize(const CSize& size);
  /// Logical units in an inch: at 100 % a logical unit is a pixel of a 96 dpi screen.
  static constexpr int kLogUnitsPerInch = 96;
  /// The canvas size in inches, the library's unit for sizes given as doubles: each becomes
  /// its nearest whole number of logical units (8.0 by 5.0 is 768 by 480). A value that is
  /// negative or not finite leaves the size as it is; sizes are held below kMaxCanvasUnits.
  void SetCanvasSize(double dWidth, double dHeight);
  static constexpr int kMaxCanvasUnits = 1 << 20;
  CSize GetCanvasSize() const { return m_rcCanvas.Size(); }

  /// The port display option (a carried view setting): TRUE shows the ports of every shape
  /// while the diagram is edited, FALSE only those of the selected shapes.
  BOOL m_bPortShow = FALSE;
  BOOL IsPortShow() const { return m_bPortShow; }
  void SetPortShow(BOOL bShow) { m_bPortShow = bShow ? TRUE : FALSE; }

  void SetDocTitle(const CString& strTitle) { m_strDocTitle = strTitle; }
  const CString& GetDocTitle() const { return m_strDocTitle; }

  /// Empties the model for a new or closed document: no shapes, no history, page
  /// properties as new (design mode kept), not modified. Observers are told once.
  virtual void ResetContent();

  // ---------------------------------------------------------------- observers

  /// Adds a canvas to be told of changes (once; null is ignored). The model does not own it.
  void AttachObserver(CVEPCanvasCore* pCanvas);
  void DetachObserver(CVEPCanvasCore* pCanvas);
  int GetObserverCount() const { return static_cast<int>(m_observers.size()); }
  /// The first attached canvas, or null.
  CVEPCanvasCore* GetFirstObserver() const { return m_observers.empty() ? nullptr : m_observers.front(); }
  /// Calls UpdateObserver(this, lHint, pObject) on each canvas attached when the call
  /// starts and still attached when its turn comes.
  virtual void NotifyObserver(long lHint, CObject* pObject);

  // ---------------------------------------------------------------- storage

  /// The model alone: DWORD record version (1), the page properties, the canvas width and
  /// height, DWORD shape count, then each top-level shape as an archive object in z-order.
  /// Loading reads everything into a fresh set and only then replaces the content (shapes,
  /// page properties, canvas size), drops the history and counts as saved; observers are
  /// told once. A record of another kind, a newer one, a cut one, an unknown class, a
  /// non-shape object, a shape listed twice or a top-level shape that a composite or a ports
  /// shape also holds (its child or port) throw CArchiveException and leave the model as it
  /// was. Shapes that the archive stores once and refers to again (a shape that
  /// another one also holds) get a reference of the model's own.
  void Serialize(CArchive& ar) override;
  /// A whole .jmg document: four bytes "QJMG", DWORD format version (1), int ruler flag,
  /// then Serialize. The ruler flag is written from, and on a successful load read into,
  /// nRulerFlag; a failed load leaves it and the model unchanged. Bytes after the
  /// document are the caller's.
  void SerializeS2(CArchive& ar, int& nRulerFlag);

  // CVEShapeOwner
  BOOL IsDesignMode() const override { return m_formProp.m_bDesignMode; }
  CVEDataModel* GetDataModel() override { return this; }

protected:
  void DoActionChange(CVEAction* pAction, int nStep) override;

private:
  void Assign(const CVEDataModel& src);
  /// The loading half of Serialize, without telling the observers.
  void Load(CArchive& ar);
  /// Replaces the shapes; old ones lose their model link before the model lets them go.
  void ReplaceShapes(CVEDrawShapeSet& shapes);
  CString UniqueText(const CString& strStem, BOOL bCaption) const;

  CVEDrawShapeSet m_shapes;
  CVEFormProperties m_formProp;
  CString m_strDocTitle;
  int m_nUIUnit = 10;
  DWORD m_dwNextShapeID = 1;
  std::vector<CVEPCanvasCore*> m_observers;
};
