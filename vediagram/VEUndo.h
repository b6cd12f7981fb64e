#pragma once
// VEUndo.h: CVEAction, the undoable step that the data model's undo manager runs, and the
// library's actions on shapes: properties, add, remove, move, resize and z-order.

#include "vediagram/VECompList.h"
#include "vediagram/VEPropList.h"
#include "vediagram/VEValue.h"

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <memory>
#include <unordered_set>
#include <vector>

class CVECompositeShape;
class CVEDataModel;
class CVEDrawShape;

/// One undoable change of a document.
///
/// The model runs it with CVEDataModelBase::Do and owns it from then on; Undo and Redo are
/// called by the model only, alternately, the first Undo after Execute. An action keeps
/// what it needs to give back the exact state before it (and after it), and holds counted
/// references to the shapes it names, so that a shape removed from the model still lives
/// while a step can bring it back.
class CVEAction : public CObject
{
  DECLARE_DYNAMIC(CVEAction)

public:
  ~CVEAction() override = default;

  /// Applies the change the first time. FALSE: refused, and nothing was changed (the
  /// model then leaves the action to its caller, who deletes it).
  virtual BOOL Execute() = 0;
  /// Gives back the state from before Execute.
  virtual void Undo() = 0;
  /// Applies the change again after Undo.
  virtual void Redo() = 0;
  /// The short text the Undo and Redo lists show, in English ("Move", "Properties").
  virtual CString GetActionText() const = 0;
  /// The hint under which the model tells its observers about this step run forwards
  /// (Execute, Redo) or, with bUndo, backwards (VEH_ values of VEDataModel.h). The action
  /// itself travels as the notification's object.
  virtual long GetNotifyHint(BOOL bUndo) const = 0;

protected:
  CVEAction() = default;
};

/// An action on a list of shapes of one model. Observers that get it with a notification
/// find the shapes the step touched in GetShapes().
class CVEShapesAction : public CVEAction
{
  DECLARE_DYNAMIC(CVEShapesAction)

public:
  /// The shapes, in the order given; the action holds a reference to each.
  const CVECompList& GetShapes() const { return m_shapes; }
  /// Every shape the step changed: the listed ones and those that changed with them (the
  /// links that follow moved shapes). Observers repaint these.
  virtual void GetAffectedShapes(CVECompList& list) const;
  CVEDataModel* GetModel() const { return m_pModel; }

protected:
  /// Shapes with their z-positions.
  using Positions = std::vector<std::pair<int, CVEDrawShape*>>;

  explicit CVEShapesAction(CVEDataModel* pModel) : m_pModel(pModel) {}
  /// Adds the shape unless it is null or listed already.
  void AddShapeOnce(CVEDrawShape* pShape);
  /// AddShapeOnce for each shape of the list, in its order.
  void AddShapesOnce(const CVEShapeRefList& list);
  /// Keeps the listed shapes that are in the model and notes their z-positions, ascending.
  /// FALSE when none is.
  BOOL KeepShapesInModel(Positions& positions);

  /// Keeps only the listed shapes that pass the test, in their order.
  template <typename Pred>
  void KeepShapes(Pred keep)
  {
    CVECompList kept;
    for (CVEDrawShape* p : m_shapes)
      if (keep(p))
        kept.AddTail(p);
    m_shapes = kept;
    m_listed.clear();
    for (CVEDrawShape* p : m_shapes)
      m_listed.insert(p);
  }

  CVEDataModel* m_pModel;
  CVECompList m_shapes;

private:
  std::unordered_set<const CVEDrawShape*> m_listed;
};

/// Sets properties on a list of shapes as one step: entries of a property id and a typed
/// value, applied to every shape in list order, each shape's entries in the order added.
/// Undo gives each shape back exactly the value (and type) it had, and removes a property
/// that the shape did not have before. Shapes are told with OnPropertyChange.
/// Text "Properties". Refused when it has no shape or no entry.
class CVEShapesPropAction : public CVEShapesAction
{
  DECLARE_DYNAMIC(CVEShapesPropAction)

public:
  explicit CVEShapesPropAction(CVEDataModel* pModel) : CVEShapesAction(pModel) {}

  /// Adds a shape to change (a null one or one listed already is ignored).
  void AddShape(CVEDrawShape* pShape) { AddShapeOnce(pShape); }
  void AddShapes(const CVEShapeRefList& list) { AddShapesOnce(list); }
  /// Adds an entry; an id given twice keeps the last value. An empty value is ignored.
  void AddPropValue(int nPropID, const VE_VALUE& value);
  void AddIntProp(int nPropID, int n) { AddPropValue(nPropID, VE_VALUE(n)); }
  void AddUIntProp(int nPropID, UINT u) { AddPropValue(nPropID, VE_VALUE(u)); }
  void AddBoolProp(int nPropID, BOOL b) { AddPropValue(nPropID, VE_VALUE::Bool(b)); }
  void AddDoubleProp(int nPropID, double d) { AddPropValue(nPropID, VE_VALUE(d)); }
  void AddColorProp(int nPropID, COLORREF c) { AddPropValue(nPropID, VE_VALUE::Color(c)); }
  void AddStringProp(int nPropID, const CString& s) { AddPropValue(nPropID, VE_VALUE(s)); }
  int GetPropCount() const { return static_cast<int>(m_entries.size()); }

  BOOL Execute() override;
  void Undo() override;
  void Redo() override;
  CString GetActionText() const override { return "Properties"; }
  long GetNotifyHint(BOOL bUndo) const override;

private:
  struct Entry
  {
    int nPropID;
    VE_VALUE value;
  };
  /// What one shape had for one entry before the step.
  struct OldValue
  {
    BOOL bHad;
    VE_VALUE value;
  };
  void Apply();

  std::vector<Entry> m_entries;
  std::vector<OldValue> m_old;  ///< shape-major: shape i, entry j at i * entries + j
  CVEPropList m_newProps;       ///< the entries, for OnPropertyChange
};

/// Adding shapes and deleting them, each the other undone: the shapes go in at the
/// z-positions noted and come out again.
class CVEShapesInOutAction : public CVEShapesAction
{
  DECLARE_DYNAMIC(CVEShapesInOutAction)

public:
  BOOL Execute() override;
  void Undo() override;
  void Redo() override;
  CString GetActionText() const override { return m_bAdd ? "Add" : "Delete"; }
  long GetNotifyHint(BOOL bUndo) const override;

protected:
  CVEShapesInOutAction(CVEDataModel* pModel, BOOL bAdd, const CVEShapeRefList& shapes);
  CVEShapesInOutAction(CVEDataModel* pModel, BOOL bAdd, CVEDrawShape* pShape);

private:
  void PutIn();
  void TakeOut();

  const BOOL m_bAdd;
  Positions m_positions;  ///< the shapes' z-positions in the model, ascending
};

/// Puts shapes on top of the model (in list order) or at the positions they had; undo
/// takes them out again. Text "Add". Refused when no shape can be added (none given, or
/// all in the model already).
class CVEAddCompsAction : public CVEShapesInOutAction
{
  DECLARE_DYNAMIC(CVEAddCompsAction)

public:
  CVEAddCompsAction(CVEDataModel* pModel, const CVEShapeRefList& shapes) : CVEShapesInOutAction(pModel, TRUE, shapes) {}
  CVEAddCompsAction(CVEDataModel* pModel, CVEDrawShape* pShape) : CVEShapesInOutAction(pModel, TRUE, pShape) {}
};

/// Takes shapes out of the model; undo puts each back at its z-position. Text "Delete".
/// Refused when none of the shapes is in the model; shapes not in it are left out.
class CVERemoveCompsAction : public CVEShapesInOutAction
{
  DECLARE_DYNAMIC(CVERemoveCompsAction)

public:
  CVERemoveCompsAction(CVEDataModel* pModel, const CVEShapeRefList& shapes)
    : CVEShapesInOutAction(pModel, FALSE, shapes) {}
  CVERemoveCompsAction(CVEDataModel* pModel, CVEDrawShape* pShape) : CVEShapesInOutAction(pModel, FALSE, pShape) {}
};

/// The geometry of one shape as it stood, with everything that moves with it: CVEDrawShape's
/// own part (points, anchor point, matrix, rotation, names, keys, flags, properties, kept as a
/// copy of that part), the relative positions of its ports, and for a composite its frame and
/// the state of each child in the same way (nested composites, the children's ports and the
/// links among them included). Restoring gives back exactly these values, where moving back
/// by the opposite offset or scaling back could round; the shape keeps its identity, its
/// model and canvas links. The children are restored by position: the state fits the same
/// children, which an undo history guarantees (later steps are undone first).
class CVEShapeState
{
public:
  explicit CVEShapeState(const CVEDrawShape* pShape);
  CVEShapeState(CVEShapeState&& o) noexcept;
  CVEShapeState(const CVEShapeState&) = delete;
  CVEShapeState& operator=(const CVEShapeState&) = delete;
  ~CVEShapeState();
  /// Writes the kept data back into the shape and brings what depends on it up to date.
  void Restore(CVEDrawShape* pShape) const;

private:
  CVEDrawShape* m_pCopy;
  std::vector<std::pair<double, double>> m_portScales;  ///< a ports shape's ports, in order
  BOOL m_bComposite = FALSE;
  CRect m_rcFrame;
  std::vector<CVEShapeState> m_children;
};

/// A geometry change of shapes, undone and redone by restoring each shape's state from
/// before and after the step (CVEShapeState). The links that end on ports of the shapes
/// (at any depth) but are not themselves among them or inside them follow the shapes; they
/// are kept and restored the same way, after the shapes, and belong to GetAffectedShapes.
/// A link among the shapes keeps its joined ends on their ports: the change reaches its inner
/// points only.
class CVEGeometryAction : public CVEShapesAction
{
  DECLARE_DYNAMIC(CVEGeometryAction)

public:
  BOOL Execute() override;
  void Undo() override;
  void Redo() override;
  long GetNotifyHint(BOOL bUndo) const override;
  void GetAffectedShapes(CVECompList& list) const override;
  /// The links that followed the shapes (each held by the action).
  const CVECompList& GetFollowers() const { return m_followers; }

protected:
  explicit CVEGeometryAction(CVEDataModel* pModel) : CVEShapesAction(pModel) {}
  /// Changes the shapes the first time; FALSE when there is nothing to change.
  virtual BOOL Change() = 0;

private:
  void CollectFollowers();
  /// Gives the shapes, then the followers, the states in that order.
  void Restore(const std::vector<CVEShapeState>& states);

  CVECompList m_followers;
  std::vector<CVEShapeState> m_before;  ///< the shapes in list order, then the followers
  std::vector<CVEShapeState> m_after;
};

/// Moves shapes by an offset. Text "Move". Refused without shapes or with a zero offset.
class CVEMoveCompsAction : public CVEGeometryAction
{
  DECLARE_DYNAMIC(CVEMoveCompsAction)

public:
  CVEMoveCompsAction(CVEDataModel* pModel, const CVEShapeRefList& shapes, CSize offset);
  CString GetActionText() const override { return "Move"; }

protected:
  BOOL Change() override;

private:
  CSize m_offset;
};

/// Gives shapes new snap rectangles (CVEDrawShape::PositionShape). Text "Resize".
/// Refused without shapes.
class CVEResizeCompsAction : public CVEGeometryAction
{
  DECLARE_DYNAMIC(CVEResizeCompsAction)

public:
  CVEResizeCompsAction(CVEDataModel* pModel, CVEDrawShape* pShape, const CRect& rcNew);
  /// Adds one more shape with its rectangle (ignored when the shape is listed already).
  void AddShape(CVEDrawShape* pShape, const CRect& rcNew);
  CString GetActionText() const override { return "Resize"; }

protected:
  BOOL Change() override;

private:
  std::vector<CRect> m_rects;
};

/// Changes the z-order of shapes; undo gives every shape its old z-position. Texts
/// "Bring to Front", "Send to Back", "Bring Forward", "Send Backward". Refused when no
/// shape of the list is in the model or the order would not change.
class CVEZOrderAction : public CVEShapesAction
{
  DECLARE_DYNAMIC(CVEZOrderAction)

public:
  enum Kind
  {
    toFront,   ///< on top of all others, keeping their order among themselves
    toBack,    ///< below all others
    forward,   ///< each one step up, above the next shape that is not moved
    backward,  ///< each one step down
  };
  CVEZOrderAction(CVEDataModel* pModel, const CVEShapeRefList& shapes, Kind kind);

  BOOL Execute() override;
  void Undo() override;
  void Redo() override;
  CString GetActionText() const override;
  long GetNotifyHint(BOOL bUndo) const override;

private:
  /// The model's order with the step applied to the shapes of m_before.
  std::vector<CVEDrawShape*> NewOrder() const;
  void SetOrder(const std::vector<std::pair<int, CVEDrawShape*>>& positions);

  Kind m_kind;
  std::vector<std::pair<int, CVEDrawShape*>> m_before;  ///< ascending z-positions of the moved shapes
  std::vector<std::pair<int, CVEDrawShape*>> m_after;
};

/// Grouping and ungrouping: each holds its composite and tells VEH_SHAPES_REGROUPED; the
/// affected shapes are the children and the composite.
class CVEGroupingAction : public CVEShapesAction
{
  DECLARE_DYNAMIC(CVEGroupingAction)

public:
  ~CVEGroupingAction() override;

  long GetNotifyHint(BOOL bUndo) const override;
  void GetAffectedShapes(CVECompList& list) const override;
  CVECompositeShape* GetComposite() const { return m_pComposite; }

protected:
  CVEGroupingAction(CVEDataModel* pModel, CVECompositeShape* pComposite);

  CVECompositeShape* m_pComposite;  ///< a reference
};

/// Builds a composite of top-level shapes as one step: the shapes of the list that are in the
/// model leave it and become the composite's children in their z-order (so they draw as
/// before), the composite's outline becomes their extent with no child moving, and the
/// composite takes the z-position of the topmost of them. Undo takes the children out and
/// puts each back at its z-position; the composite leaves the model. Text "Group". Refused
/// when the composite is null, in the model already or has children, or when no shape of the
/// list is in the model. The caller makes the composite (one reference, kept) and prepares
/// it for the model (DoInitCreateShape).
class CVECompositeAction : public CVEGroupingAction
{
  DECLARE_DYNAMIC(CVECompositeAction)

public:
  CVECompositeAction(CVEDataModel* pModel, CVECompositeShape* pComposite, const CVEShapeRefList& shapes);

  BOOL Execute() override;
  void Undo() override;
  void Redo() override;
  CString GetActionText() const override { return "Group"; }

private:
  Positions m_positions;  ///< z-positions of the children before, ascending
};

/// Dissolves a top-level composite as one step: its children take its z-position, in child
/// order and where they are, and it leaves the model (with its own ports). Undo puts the
/// children back into the composite in their order and the composite at its z-position.
/// GetShapes lists the children. Text "Ungroup". Refused when the composite is not in the
/// model or has no children.
class CVEUngroupAction : public CVEGroupingAction
{
  DECLARE_DYNAMIC(CVEUngroupAction)

public:
  CVEUngroupAction(CVEDataModel* pModel, CVECompositeShape* pComposite) : CVEGroupingAction(pModel, pComposite) {}

  BOOL Execute() override;
  void Undo() override;
  void Redo() override;
  CString GetActionText() const override { return "Ungroup"; }

private:
  int m_nIndex = -1;  ///< the composite's z-position
};
