// VEUndo.cpp: the library's undoable actions on shapes.

#include "vediagram/VEUndo.h"

#include "vediagram/VEDataModel.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVEAction, CObject)
IMPLEMENT_DYNAMIC(CVEShapesAction, CVEAction)
IMPLEMENT_DYNAMIC(CVEShapesPropAction, CVEShapesAction)
IMPLEMENT_DYNAMIC(CVEAddCompsAction, CVEShapesAction)
IMPLEMENT_DYNAMIC(CVERemoveCompsAction, CVEShapesAction)
IMPLEMENT_DYNAMIC(CVEGeometryAction, CVEShapesAction)
IMPLEMENT_DYNAMIC(CVEMoveCompsAction, CVEGeometryAction)
IMPLEMENT_DYNAMIC(CVEResizeCompsAction, CVEGeometryAction)
IMPLEMENT_DYNAMIC(CVEZOrderAction, CVEShapesAction)

namespace {

using Positions = std::vector<std::pair<int, CVEDrawShape*>>;

/// The listed shapes that are in the model, with their z-positions, ascending.
Positions PositionsInModel(const CVEDataModel& model, const CVECompList& shapes)
{
  Positions pos;
  for (CVEDrawShape* p : shapes) {
    const int i = model.GetShapeIndex(p);
    if (i >= 0)
      pos.emplace_back(i, p);
  }
  std::sort(pos.begin(), pos.end());
  return pos;
}

/// Puts shapes (out of the model) back at their z-positions; ascending order makes each
/// land where it was, as every shape below it is in place already.
void InsertAtPositions(CVEDataModel& model, const Positions& pos)
{
  for (const auto& [i, p] : pos)
    model.InsertShape(p, i, FALSE);
}

} // namespace

// ---------------------------------------------------------------------------------------

void CVEShapesAction::AddShapeOnce(CVEDrawShape* pShape)
{
  if (pShape && m_listed.insert(pShape).second)
    m_shapes.AddTail(pShape);
}

// ---------------------------------------------------------------------------------------
// CVEShapesPropAction

void CVEShapesPropAction::AddShapes(const CVEShapeRefList& list)
{
  for (CVEDrawShape* p : list)
    AddShapeOnce(p);
}

void CVEShapesPropAction::AddPropValue(int nPropID, const VE_VALUE& value)
{
  if (value.IsEmpty())
    return;
  for (Entry& e : m_entries)
    if (e.nPropID == nPropID) {
      e.value = value;
      return;
    }
  m_entries.push_back({nPropID, value});
}

BOOL CVEShapesPropAction::Execute()
{
  if (m_shapes.IsEmpty() || m_entries.empty())
    return FALSE;
  m_newProps.RemoveAll();
  for (const Entry& e : m_entries)
    m_newProps.PutPropValue(e.nPropID, e.value);
  m_old.clear();
  m_old.reserve(static_cast<size_t>(m_shapes.GetCount()) * m_entries.size());
  for (CVEDrawShape* p : m_shapes)
    for (const Entry& e : m_entries) {
      OldValue old{FALSE, VE_VALUE()};
      old.bHad = p->GetPropValue(old.value, e.nPropID) ? TRUE : FALSE;
      m_old.push_back(std::move(old));
    }
  Apply();
  return TRUE;
}

void CVEShapesPropAction::Apply()
{
  for (CVEDrawShape* p : m_shapes)
    for (const Entry& e : m_entries) {
      p->PutPropValue(e.nPropID, e.value);
      p->OnPropertyChange(e.nPropID, &m_newProps);
    }
}

void CVEShapesPropAction::Undo()
{
  const size_t nEntries = m_entries.size();
  for (int i = m_shapes.GetCount() - 1; i >= 0; --i) {
    CVEDrawShape* p = m_shapes.GetAt(i);
    for (size_t j = nEntries; j-- > 0;) {
      const OldValue& old = m_old[static_cast<size_t>(i) * nEntries + j];
      const int id = m_entries[j].nPropID;
      CVEPropList restored;
      if (old.bHad) {
        p->PutPropValue(id, old.value);
        restored.PutPropValue(id, old.value);
      } else {
        p->RemovePropValue(id);
      }
      p->OnPropertyChange(id, &restored);
    }
  }
}

void CVEShapesPropAction::Redo()
{
  Apply();
}

long CVEShapesPropAction::GetNotifyHint(BOOL) const
{
  return VEH_SHAPES_CHANGED;
}

// ---------------------------------------------------------------------------------------
// CVEAddCompsAction

CVEAddCompsAction::CVEAddCompsAction(CVEDataModel* pModel, const CVEShapeRefList& shapes) : CVEShapesAction(pModel)
{
  for (CVEDrawShape* p : shapes)
    AddShapeOnce(p);
}

CVEAddCompsAction::CVEAddCompsAction(CVEDataModel* pModel, CVEDrawShape* pShape) : CVEShapesAction(pModel)
{
  AddShapeOnce(pShape);
}

BOOL CVEAddCompsAction::Execute()
{
  KeepShapes([this](CVEDrawShape* p) { return m_pModel->GetShapeIndex(p) < 0; });
  if (m_shapes.IsEmpty())
    return FALSE;
  m_positions.clear();
  for (CVEDrawShape* p : m_shapes) {
    m_pModel->InsertShape(p, -1, FALSE);
    m_positions.emplace_back(m_pModel->GetCompsCount() - 1, p);
  }
  return TRUE;
}

void CVEAddCompsAction::Undo()
{
  for (CVEDrawShape* p : m_shapes)
    m_pModel->RemoveShape(p, FALSE);
}

void CVEAddCompsAction::Redo()
{
  InsertAtPositions(*m_pModel, m_positions);
}

long CVEAddCompsAction::GetNotifyHint(BOOL bUndo) const
{
  return bUndo ? VEH_SHAPES_REMOVED : VEH_SHAPES_ADDED;
}

// ---------------------------------------------------------------------------------------
// CVERemoveCompsAction

CVERemoveCompsAction::CVERemoveCompsAction(CVEDataModel* pModel, const CVEShapeRefList& shapes)
  : CVEShapesAction(pModel)
{
  for (CVEDrawShape* p : shapes)
    AddShapeOnce(p);
}

CVERemoveCompsAction::CVERemoveCompsAction(CVEDataModel* pModel, CVEDrawShape* pShape) : CVEShapesAction(pModel)
{
  AddShapeOnce(pShape);
}

BOOL CVERemoveCompsAction::Execute()
{
  KeepShapes([this](CVEDrawShape* p) { return m_pModel->GetShapeIndex(p) >= 0; });
  if (m_shapes.IsEmpty())
    return FALSE;
  m_positions = PositionsInModel(*m_pModel, m_shapes);
  Redo();
  return TRUE;
}

void CVERemoveCompsAction::Undo()
{
  InsertAtPositions(*m_pModel, m_positions);
}

void CVERemoveCompsAction::Redo()
{
  for (const auto& [i, p] : m_positions)
    m_pModel->RemoveShape(p, FALSE);
}

long CVERemoveCompsAction::GetNotifyHint(BOOL bUndo) const
{
  return bUndo ? VEH_SHAPES_ADDED : VEH_SHAPES_REMOVED;
}

// ---------------------------------------------------------------------------------------
// CVEShapeState and the geometry actions

CVEShapeState::CVEShapeState(const CVEDrawShape* pShape) : m_pCopy(new CVEDrawShape(*pShape)) {}

CVEShapeState::~CVEShapeState()
{
  if (m_pCopy)
    m_pCopy->Release();
}

void CVEShapeState::Restore(CVEDrawShape* pShape) const
{
  // The base assignment alone: the shape's class keeps what it adds of its own.
  pShape->CVEDrawShape::operator=(*m_pCopy);
  pShape->UpdateComp();
}

BOOL CVEGeometryAction::Execute()
{
  if (m_shapes.IsEmpty())
    return FALSE;
  m_before.clear();
  m_before.reserve(static_cast<size_t>(m_shapes.GetCount()));
  for (const CVEDrawShape* p : m_shapes)
    m_before.emplace_back(p);
  if (!Change()) {
    m_before.clear();
    return FALSE;
  }
  m_after.clear();
  m_after.reserve(m_before.size());
  for (const CVEDrawShape* p : m_shapes)
    m_after.emplace_back(p);
  return TRUE;
}

void CVEGeometryAction::Undo()
{
  for (int i = 0; i < m_shapes.GetCount(); ++i)
    m_before[static_cast<size_t>(i)].Restore(m_shapes.GetAt(i));
}

void CVEGeometryAction::Redo()
{
  for (int i = 0; i < m_shapes.GetCount(); ++i)
    m_after[static_cast<size_t>(i)].Restore(m_shapes.GetAt(i));
}

long CVEGeometryAction::GetNotifyHint(BOOL) const
{
  return VEH_SHAPES_CHANGED;
}

CVEMoveCompsAction::CVEMoveCompsAction(CVEDataModel* pModel, const CVEShapeRefList& shapes, CSize offset)
  : CVEGeometryAction(pModel), m_offset(offset)
{
  for (CVEDrawShape* p : shapes)
    AddShapeOnce(p);
}

BOOL CVEMoveCompsAction::Change()
{
  if (m_offset.cx == 0 && m_offset.cy == 0)
    return FALSE;
  for (CVEDrawShape* p : m_shapes)
    p->OffsetAllPoints(m_offset.cx, m_offset.cy);
  return TRUE;
}

CVEResizeCompsAction::CVEResizeCompsAction(CVEDataModel* pModel, CVEDrawShape* pShape, const CRect& rcNew)
  : CVEGeometryAction(pModel)
{
  AddShape(pShape, rcNew);
}

void CVEResizeCompsAction::AddShape(CVEDrawShape* pShape, const CRect& rcNew)
{
  const int before = m_shapes.GetCount();
  AddShapeOnce(pShape);
  if (m_shapes.GetCount() > before)
    m_rects.push_back(rcNew);
}

BOOL CVEResizeCompsAction::Change()
{
  for (int i = 0; i < m_shapes.GetCount(); ++i)
    m_shapes.GetAt(i)->PositionShape(m_rects[static_cast<size_t>(i)]);
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// CVEZOrderAction

CVEZOrderAction::CVEZOrderAction(CVEDataModel* pModel, const CVEShapeRefList& shapes, Kind kind)
  : CVEShapesAction(pModel), m_kind(kind)
{
  for (CVEDrawShape* p : shapes)
    AddShapeOnce(p);
}

std::vector<CVEDrawShape*> CVEZOrderAction::NewOrder() const
{
  std::vector<CVEDrawShape*> order(m_pModel->GetShapeSet().begin(), m_pModel->GetShapeSet().end());
  std::unordered_set<const CVEDrawShape*> moved;
  for (const auto& [i, p] : m_before)
    moved.insert(p);
  auto isMoved = [&](const CVEDrawShape* p) { return moved.count(p) != 0; };
  const int n = static_cast<int>(order.size());
  switch (m_kind) {
  case toFront:
    std::stable_partition(order.begin(), order.end(), [&](const CVEDrawShape* p) { return !isMoved(p); });
    break;
  case toBack:
    std::stable_partition(order.begin(), order.end(), isMoved);
    break;
  case forward:
    // From the top down, so that a run of moved shapes climbs over the next one together.
    for (int i = n - 2; i >= 0; --i)
      if (isMoved(order[static_cast<size_t>(i)]) && !isMoved(order[static_cast<size_t>(i + 1)]))
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(i + 1)]);
    break;
  case backward:
    for (int i = 1; i < n; ++i)
      if (isMoved(order[static_cast<size_t>(i)]) && !isMoved(order[static_cast<size_t>(i - 1)]))
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(i - 1)]);
    break;
  }
  return order;
}

void CVEZOrderAction::SetOrder(const Positions& positions)
{
  // The shapes not moved keep their order among themselves, so taking the moved ones out
  // and putting them in at their positions gives exactly the wanted order.
  for (const auto& [i, p] : positions)
    m_pModel->RemoveShape(p, FALSE);
  InsertAtPositions(*m_pModel, positions);
}

BOOL CVEZOrderAction::Execute()
{
  m_before = PositionsInModel(*m_pModel, m_shapes);
  if (m_before.empty())
    return FALSE;
  const std::vector<CVEDrawShape*> order = NewOrder();
  std::unordered_set<const CVEDrawShape*> moved;
  for (const auto& [i, p] : m_before)
    moved.insert(p);
  m_after.clear();
  for (size_t i = 0; i < order.size(); ++i)
    if (moved.count(order[i]))
      m_after.emplace_back(static_cast<int>(i), order[i]);
  if (m_after == m_before) {
    m_before.clear();
    m_after.clear();
    return FALSE;
  }
  KeepShapes([&](CVEDrawShape* p) { return moved.count(p) != 0; });
  SetOrder(m_after);
  return TRUE;
}

void CVEZOrderAction::Undo()
{
  SetOrder(m_before);
}

void CVEZOrderAction::Redo()
{
  SetOrder(m_after);
}

CString CVEZOrderAction::GetActionText() const
{
  switch (m_kind) {
  case toFront: return "Bring to Front";
  case toBack: return "Send to Back";
  case forward: return "Bring Forward";
  case backward: return "Send Backward";
  }
  return "Order";
}

long CVEZOrderAction::GetNotifyHint(BOOL) const
{
  return VEH_ZORDER_CHANGED;
}
