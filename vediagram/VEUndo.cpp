// VEUndo.cpp: the library's undoable actions on shapes.

#include "vediagram/VEUndo.h"

#include "vediagram/VECompositeShape.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEPortShapes.h"

#include <algorithm>
#include <utility>

// Carries out, reverses and repeats changes to a diagram's shapes: property values, presence in
// the model, geometry, z-order and grouping. Execute refuses a step that has nothing to work on,
// and otherwise records old values, z-positions or whole shape states along with making the
// change. Undo and Redo work from those records without testing again, so they rely on the model
// standing as the neighbouring step left it. Shapes out of the model live on through the counted
// references in m_shapes, while the position lists hold plain pointers to the same shapes.
IMPLEMENT_DYNAMIC(CVEAction, CObject)
IMPLEMENT_DYNAMIC(CVEShapesAction, CVEAction)
IMPLEMENT_DYNAMIC(CVEShapesPropAction, CVEShapesAction)
IMPLEMENT_DYNAMIC(CVEShapesInOutAction, CVEShapesAction)
IMPLEMENT_DYNAMIC(CVEAddCompsAction, CVEShapesInOutAction)
IMPLEMENT_DYNAMIC(CVERemoveCompsAction, CVEShapesInOutAction)
IMPLEMENT_DYNAMIC(CVEGeometryAction, CVEShapesAction)
IMPLEMENT_DYNAMIC(CVEMoveCompsAction, CVEGeometryAction)
IMPLEMENT_DYNAMIC(CVEResizeCompsAction, CVEGeometryAction)
IMPLEMENT_DYNAMIC(CVEZOrderAction, CVEShapesAction)
IMPLEMENT_DYNAMIC(CVEGroupingAction, CVEShapesAction)
IMPLEMENT_DYNAMIC(CVECompositeAction, CVEGroupingAction)
IMPLEMENT_DYNAMIC(CVEUngroupAction, CVEGroupingAction)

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
  // Pairs compare by index first, and two shapes of one model have different indexes, so the
  // pointers do not decide the order.
  std::sort(pos.begin(), pos.end());
  return pos;
}

/// Puts shapes (out of the model) back at their z-positions; ascending order makes each
/// land where it was, as every shape below it is in place already.
void InsertAtPositions(CVEDataModel& model, const Positions& pos)
{
  // With A B C D and B (1) and D (3) taken out, A C is left: B goes in at 1 giving A B C, then D
  // at 3. Starting with D would ask for position 3 in a list of two.
  for (const auto& [i, p] : pos)
    model.InsertShape(p, i, FALSE);
}

/// Every port of a shape at any depth: its own ports, its children's (composites), and the
/// shape itself when it is a port.
void CollectPorts(CVEDrawShape* pShape, std::vector<CVEPortShape*>& ports)
{
  if (auto* pPort = DYNAMIC_DOWNCAST(CVEPortShape, pShape)) {
    ports.push_back(pPort);
    return;
  }
  // This test and the composite test below are independent, not alternatives: a shape that passes
  // both gives its own ports as well as those of its children.
  if (auto* pPorts = DYNAMIC_DOWNCAST(CVEDrawPortsShape, pShape))
    for (int i = 0; i < pPorts->GetPortCount(); ++i)
      ports.push_back(pPorts->GetPortAt(i));
  if (auto* pComp = DYNAMIC_DOWNCAST(CVECompositeShape, pShape))
    for (int i = 0; i < pComp->GetCompCount(); ++i)
      CollectPorts(pComp->GetShapeAt(i), ports);
}

/// Takes every child out of a composite, in order; the list takes over the references.
void TakeChildren(CVECompositeShape* pComp, CVECompList& children)
{
  while (pComp->GetCompCount() > 0) {
    CVEDrawShape* p = pComp->RemoveShapeAt(0);
    // The list takes its reference before the one handed over by RemoveShapeAt is released; the
    // other way round, the count could reach zero and the child would be gone.
    children.AddTail(p);
    p->Release();
  }
}

} // namespace

// ---------------------------------------------------------------------------------------

void CVEShapesAction::GetAffectedShapes(CVECompList& list) const
{
  list = m_shapes;
}

void CVEShapesAction::AddShapeOnce(CVEDrawShape* pShape)
{
  // The null test comes first, so null does not enter the set. The set answers whether a shape is
  // listed without a walk through m_shapes, and both must change together for that to hold.
  if (pShape && m_listed.insert(pShape).second)
    m_shapes.AddTail(pShape);
}

void CVEShapesAction::AddShapesOnce(const CVEShapeRefList& list)
{
  for (CVEDrawShape* p : list)
    AddShapeOnce(p);
}

BOOL CVEShapesAction::KeepShapesInModel(Positions& positions)
{
  // Shapes not in the model leave m_shapes for good, so GetShapes later reports just what the step
  // worked on. m_shapes keeps the order given while positions is sorted by z, so the same index in
  // the two may mean different shapes.
  KeepShapes([this](CVEDrawShape* p) { return m_pModel->GetShapeIndex(p) >= 0; });
  positions = PositionsInModel(*m_pModel, m_shapes);
  return !m_shapes.IsEmpty();
}

// ---------------------------------------------------------------------------------------
// CVEShapesPropAction

void CVEShapesPropAction::AddPropValue(int nPropID, const VE_VALUE& value)
{
  if (value.IsEmpty())
    return;
  // A repeated id overwrites the value in place and keeps the entry's first position: 5=a, 7=b,
  // 5=c ends as 5=c, 7=b. One entry per id also means that Undo has one old value to put back for
  // each.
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
  // All old values are read before Apply writes the first new one, so nothing that a shape does in
  // OnPropertyChange can get in among them. The nesting, shapes outside and entries inside, fixes
  // the layout that Undo indexes.
  for (CVEDrawShape* p : m_shapes)
    for (const Entry& e : m_entries) {
      OldValue old{FALSE, VE_VALUE()};
      // bHad separates a property that was absent from one that was present, which decides between
      // removing and writing back in Undo.
      old.bHad = p->GetPropValue(old.value, e.nPropID) ? TRUE : FALSE;
      m_old.push_back(std::move(old));
    }
  Apply();
  return TRUE;
}

void CVEShapesPropAction::Apply()
{
  // A shape is told after each single write, but gets the full list of new values: with two
  // entries, the first call already carries the second value although the shape itself does not
  // hold it yet.
  for (CVEDrawShape* p : m_shapes)
    for (const Entry& e : m_entries) {
      p->PutPropValue(e.nPropID, e.value);
      p->OnPropertyChange(e.nPropID, &m_newProps);
    }
}

void CVEShapesPropAction::Undo()
{
  const size_t nEntries = m_entries.size();
  // Runs backwards through shapes and entries, the mirror image of Apply. With 2 entries, entry 1
  // of shape 2 is found at 2 * 2 + 1 = 5.
  for (int i = m_shapes.GetCount() - 1; i >= 0; --i) {
    CVEDrawShape* p = m_shapes.GetAt(i);
    // j is unsigned, so the test and the decrement are one expression: the body sees nEntries - 1
    // down to 0 and the loop ends before j could be used wrapped around.
    for (size_t j = nEntries; j-- > 0;) {
      const OldValue& old = m_old[static_cast<size_t>(i) * nEntries + j];
      const int id = m_entries[j].nPropID;
      // Holds just the property being restored, and stays empty when that property is removed, so
      // the shape can tell the two cases apart.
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
// CVEShapesInOutAction

CVEShapesInOutAction::CVEShapesInOutAction(CVEDataModel* pModel, BOOL bAdd, const CVEShapeRefList& shapes)
  : CVEShapesAction(pModel), m_bAdd(bAdd)
{
  AddShapesOnce(shapes);
}

CVEShapesInOutAction::CVEShapesInOutAction(CVEDataModel* pModel, BOOL bAdd, CVEDrawShape* pShape)
  : CVEShapesAction(pModel), m_bAdd(bAdd)
{
  AddShapeOnce(pShape);
}

BOOL CVEShapesInOutAction::Execute()
{
  if (!m_bAdd) {
    if (!KeepShapesInModel(m_positions))
      return FALSE;
    TakeOut();
    return TRUE;
  }
  // The reverse of the filter for deleting: a shape already in the model is dropped, as inserting
  // it again would list it twice and Undo would then take out a shape that this step did not add.
  KeepShapes([this](CVEDrawShape* p) { return m_pModel->GetShapeIndex(p) < 0; });
  if (m_shapes.IsEmpty())
    return FALSE;
  m_positions.clear();
  for (CVEDrawShape* p : m_shapes) {
    // Index -1 puts the shape on top, so its position is the new count less one: in a model of 5
    // shapes, two added ones are noted at 5 and 6. Redo inserts at these numbers.
    m_pModel->InsertShape(p, -1, FALSE);
    m_positions.emplace_back(m_pModel->GetCompsCount() - 1, p);
  }
  return TRUE;
}

void CVEShapesInOutAction::Undo()
{
  m_bAdd ? TakeOut() : PutIn();
}

void CVEShapesInOutAction::Redo()
{
  m_bAdd ? PutIn() : TakeOut();
}

long CVEShapesInOutAction::GetNotifyHint(BOOL bUndo) const
{
  // Add run forwards and delete undone give ADDED; add undone and delete run forwards give
  // REMOVED. The two flags are compared as integers, so bUndo has to be exactly TRUE or FALSE, not
  // just non-zero.
  return bUndo == m_bAdd ? VEH_SHAPES_REMOVED : VEH_SHAPES_ADDED;
}

void CVEShapesInOutAction::PutIn()
{
  InsertAtPositions(*m_pModel, m_positions);
}

void CVEShapesInOutAction::TakeOut()
{
  // Removal goes by pointer, so positions that shift as shapes leave do not matter here.
  // m_positions stays as it is for PutIn.
  for (const auto& [i, p] : m_positions)
    m_pModel->RemoveShape(p, FALSE);
}

// ---------------------------------------------------------------------------------------
// CVEShapeState and the geometry actions

CVEShapeState::CVEShapeState(const CVEDrawShape* pShape) : m_pCopy(new CVEDrawShape(*pShape))
{
  // The copy above holds the CVEDrawShape part alone, so port scales, frame and children are
  // gathered separately. The const_cast serves the cast macro; the shape is just read.
  if (const auto* pPorts = DYNAMIC_DOWNCAST(CVEDrawPortsShape, const_cast<CVEDrawShape*>(pShape)))
    for (int i = 0; i < pPorts->GetPortCount(); ++i)
      m_portScales.emplace_back(pPorts->GetPortAt(i)->GetScaleX(), pPorts->GetPortAt(i)->GetScaleY());
  if (const auto* pComp = DYNAMIC_DOWNCAST(CVECompositeShape, const_cast<CVEDrawShape*>(pShape))) {
    m_bComposite = TRUE;
    m_rcFrame = pComp->GetFrameRect();
    m_children.reserve(static_cast<size_t>(pComp->GetCompCount()));
    // Each emplace_back runs this constructor on a child, which descends through nested composites
    // to any depth.
    for (int i = 0; i < pComp->GetCompCount(); ++i)
      m_children.emplace_back(pComp->GetShapeAt(i));
  }
}

// The source gives up its pointer, so its destructor releases nothing and the copy is released
// once. The states are kept in vectors, which move their elements when they grow.
CVEShapeState::CVEShapeState(CVEShapeState&& o) noexcept
  : m_pCopy(std::exchange(o.m_pCopy, nullptr)), m_portScales(std::move(o.m_portScales)), m_bComposite(o.m_bComposite),
    m_rcFrame(o.m_rcFrame), m_children(std::move(o.m_children))
{
}

CVEShapeState::~CVEShapeState()
{
  if (m_pCopy)
    m_pCopy->Release();
}

void CVEShapeState::Restore(CVEDrawShape* pShape) const
{
  // The base assignment alone: the shape's class keeps what it adds of its own. It takes
  // the snap rectangle as it was without laying anything out.
  pShape->CVEDrawShape::operator=(*m_pCopy);
  if (auto* pPorts = DYNAMIC_DOWNCAST(CVEDrawPortsShape, pShape)) {
    // The smaller count bounds the loop, so a differing number of ports leaves the surplus alone
    // instead of reading past the end.
    const int n = std::min(pPorts->GetPortCount(), static_cast<int>(m_portScales.size()));
    for (int i = 0; i < n; ++i) {
      CVEPortShape* pPort = pPorts->GetPortAt(i);
      if (pPort->GetScaleX() != m_portScales[static_cast<size_t>(i)].first ||
          pPort->GetScaleY() != m_portScales[static_cast<size_t>(i)].second)
        pPort->SetScale(m_portScales[static_cast<size_t>(i)].first, m_portScales[static_cast<size_t>(i)].second);
    }
  }
  auto* pComp = m_bComposite ? DYNAMIC_DOWNCAST(CVECompositeShape, pShape) : nullptr;
  if (pComp) {
    // The children exactly as they were, then the frame they were laid out on: the layout
    // below then finds nothing to map, where mapping from the changed frame could round.
    const int n = std::min(pComp->GetCompCount(), static_cast<int>(m_children.size()));
    for (int i = 0; i < n; ++i)
      m_children[static_cast<size_t>(i)].Restore(pComp->GetShapeAt(i));
    pComp->RestoreFrame(m_rcFrame);
  }
  // Comes last, when points, ports, children and frame are all back. In a composite the children
  // have had their own call by now, through the recursion.
  pShape->UpdateComp();
}

void CVEGeometryAction::CollectFollowers()
{
  m_followers.RemoveAll();
  std::unordered_set<const CVEDrawShape*> listed(m_shapes.begin(), m_shapes.end());
  // Climbs from a shape through its main shapes until one is listed: a link inside a moved
  // composite is found this way and is left to the composite's own state. The depth limit ends the
  // climb after 64 levels.
  auto inside = [&](const CVEDrawShape* p) {
    for (int depth = 0; p && depth < 64; ++depth, p = p->GetMainShape())
      if (listed.count(p))
        return true;
    return false;
  };
  std::unordered_set<const CVEDrawShape*> taken;
  std::vector<CVEPortShape*> ports;
  for (CVEDrawShape* p : m_shapes)
    CollectPorts(p, ports);
  for (CVEPortShape* pPort : ports)
    for (int i = 0; i < pPort->GetLinkCount(); ++i) {
      CVELinkShape* pLink = pPort->GetLinkAt(i);
      // A link with both ends on ports of the moved shapes turns up twice, once from each port;
      // the taken set lets it in once.
      if (!inside(pLink) && taken.insert(pLink).second)
        m_followers.AddTail(pLink);
    }
}

BOOL CVEGeometryAction::Execute()
{
  if (m_shapes.IsEmpty())
    return FALSE;
  // Followers must be known before Change, because their state from before the step has to be
  // saved too.
  CollectFollowers();
  const size_t n = static_cast<size_t>(m_shapes.GetCount() + m_followers.GetCount());
  m_before.clear();
  m_before.reserve(n);
  for (const CVEDrawShape* p : m_shapes)
    m_before.emplace_back(p);
  for (const CVEDrawShape* p : m_followers)
    m_before.emplace_back(p);
  // A refusal drops the saved states and the followers, so the action does not report links that
  // have not moved.
  if (!Change()) {
    m_before.clear();
    m_followers.RemoveAll();
    return FALSE;
  }
  // A link moved or sized with the others keeps its ends on its ports: only its inner
  // points take the change.
  for (CVEDrawShape* p : m_shapes)
    if (auto* pLink = DYNAMIC_DOWNCAST(CVELinkShape, p))
      pLink->Relayout();
  // Taken after Relayout, so these states hold the final geometry. Redo writes them back and does
  // not call Change again.
  m_after.clear();
  m_after.reserve(n);
  for (const CVEDrawShape* p : m_shapes)
    m_after.emplace_back(p);
  for (const CVEDrawShape* p : m_followers)
    m_after.emplace_back(p);
  return TRUE;
}

void CVEGeometryAction::Restore(const std::vector<CVEShapeState>& states)
{
  // The shapes first: the links after them end on the ports where the shapes put them.
  size_t k = 0;
  // One counter runs on through both lists, in the order Execute saved them: with 3 shapes and 2
  // followers, states 0 to 2 go to the shapes, 3 and 4 to the links. Neither list may change after
  // Execute.
  for (CVEDrawShape* p : m_shapes)
    states[k++].Restore(p);
  for (CVEDrawShape* p : m_followers)
    states[k++].Restore(p);
}

void CVEGeometryAction::Undo()
{
  Restore(m_before);
}

void CVEGeometryAction::Redo()
{
  Restore(m_after);
}

void CVEGeometryAction::GetAffectedShapes(CVECompList& list) const
{
  list = m_shapes;
  for (CVEDrawShape* p : m_followers)
    list.AddTail(p);
}

long CVEGeometryAction::GetNotifyHint(BOOL) const
{
  return VEH_SHAPES_CHANGED;
}

CVEMoveCompsAction::CVEMoveCompsAction(CVEDataModel* pModel, const CVEShapeRefList& shapes, CSize offset)
  : CVEGeometryAction(pModel), m_offset(offset)
{
  AddShapesOnce(shapes);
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
  // AddShapeOnce does not say whether it took the shape, but growth of the list does. Storing the
  // rectangle just then keeps m_rects[i] paired with m_shapes[i], which Change relies on.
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
  AddShapesOnce(shapes);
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
  // Index 0 is the bottom. With A B C D and A, C moved, the unmoved shapes come first: B D A C.
  // The stable partition keeps the order within both halves.
  case toFront:
    std::stable_partition(order.begin(), order.end(), [&](const CVEDrawShape* p) { return !isMoved(p); });
    break;
  case toBack:
    std::stable_partition(order.begin(), order.end(), isMoved);
    break;
  // With A B C D and A, B moved: B passes C (A C B D), then A passes C (C A B D). A moved shape at
  // the top, or right below another moved one that is stuck there, stays put.
  case forward:
    // From the top down, so that a run of moved shapes climbs over the next one together.
    for (int i = n - 2; i >= 0; --i)
      if (isMoved(order[static_cast<size_t>(i)]) && !isMoved(order[static_cast<size_t>(i + 1)]))
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(i + 1)]);
    break;
  // The mirror image, from the bottom up: with C, D moved, A B C D becomes A C B D and then A C D
  // B.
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
  // Walking the new order by index makes m_after ascending, as InsertAtPositions needs.
  for (size_t i = 0; i < order.size(); ++i)
    if (moved.count(order[i]))
      m_after.emplace_back(static_cast<int>(i), order[i]);
  // Equal lists mean that no moved shape changes place, as when the topmost shape is brought to
  // front; the step is refused before the model is touched.
  if (m_after == m_before) {
    m_before.clear();
    m_after.clear();
    return FALSE;
  }
  // Done after the last refusal and before SetOrder. The references in m_shapes keep the shapes
  // alive while SetOrder has them out of the model.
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

// ---------------------------------------------------------------------------------------
// CVEGroupingAction

CVEGroupingAction::CVEGroupingAction(CVEDataModel* pModel, CVECompositeShape* pComposite)
  : CVEShapesAction(pModel), m_pComposite(pComposite)
{
  // The composite needs a reference of its own, as it is out of the model before grouping and
  // after ungrouping and is not kept in m_shapes.
  if (m_pComposite)
    m_pComposite->AddRef();
}

CVEGroupingAction::~CVEGroupingAction()
{
  if (m_pComposite)
    m_pComposite->Release();
}

long CVEGroupingAction::GetNotifyHint(BOOL) const
{
  return VEH_SHAPES_REGROUPED;
}

void CVEGroupingAction::GetAffectedShapes(CVECompList& list) const
{
  list = m_shapes;
  list.AddTail(m_pComposite);
}

// ---------------------------------------------------------------------------------------
// CVECompositeAction

CVECompositeAction::CVECompositeAction(CVEDataModel* pModel, CVECompositeShape* pComposite, const CVEShapeRefList& shapes)
  : CVEGroupingAction(pModel, pComposite)
{
  for (CVEDrawShape* p : shapes)
    if (p != m_pComposite)
      AddShapeOnce(p);
}

BOOL CVECompositeAction::Execute()
{
  if (!m_pComposite || m_pModel->GetShapeIndex(m_pComposite) >= 0 || m_pComposite->GetCompCount() > 0)
    return FALSE;
  // Success here means at least one position, which Redo needs when it reads the last one.
  if (!KeepShapesInModel(m_positions))
    return FALSE;
  Redo();
  return TRUE;
}

void CVECompositeAction::Redo()
{
  for (const auto& [i, p] : m_positions)
    m_pModel->RemoveShape(p, FALSE);
  // Children are added in ascending z-order, whatever order the caller listed them in, so they
  // stack inside the composite as they did in the model.
  for (const auto& [i, p] : m_positions)
    m_pComposite->AddShape(p);
  m_pComposite->FitToChildren();
  // Where the topmost child was, now that the others below it are gone.
  const int nAt = m_positions.back().first - static_cast<int>(m_positions.size()) + 1;
  // With children at 1, 3 and 4 of six shapes, nAt is 4 - 3 + 1 = 2: the shapes once at 0 and 2
  // stay below the composite, the one at 5 above.
  m_pModel->InsertShape(m_pComposite, nAt, FALSE);
}

void CVECompositeAction::Undo()
{
  // The composite goes first, since the noted positions count the model without it. Emptying it
  // also readies it for Redo, which adds the children anew.
  m_pModel->RemoveShape(m_pComposite, FALSE);
  CVECompList children;
  TakeChildren(m_pComposite, children);
  InsertAtPositions(*m_pModel, m_positions);
}

// ---------------------------------------------------------------------------------------
// CVEUngroupAction

BOOL CVEUngroupAction::Execute()
{
  if (!m_pComposite || m_pComposite->GetCompCount() == 0)
    return FALSE;
  m_nIndex = m_pModel->GetShapeIndex(m_pComposite);
  if (m_nIndex < 0)
    return FALSE;
  m_shapes.RemoveAll();
  // The children are listed before Redo empties the composite; this list gives Undo their order
  // and holds them meanwhile.
  for (int i = 0; i < m_pComposite->GetCompCount(); ++i)
    AddShapeOnce(m_pComposite->GetShapeAt(i));
  Redo();
  return TRUE;
}

void CVEUngroupAction::Redo()
{
  m_pModel->RemoveShape(m_pComposite, FALSE);
  CVECompList children;
  TakeChildren(m_pComposite, children);
  // With the composite out of position 2, three children go in at 2, 3 and 4, and the shape that
  // was at 3 ends at 5.
  int i = m_nIndex;
  for (CVEDrawShape* p : children)
    m_pModel->InsertShape(p, i++, FALSE);
}

void CVEUngroupAction::Undo()
{
  for (CVEDrawShape* p : m_shapes)
    m_pModel->RemoveShape(p, FALSE);
  for (CVEDrawShape* p : m_shapes)
    m_pComposite->AddShape(p);
  // By now the children are gone from the model, so the shapes below m_nIndex are the same as
  // before the step and the old index fits again.
  m_pModel->InsertShape(m_pComposite, m_nIndex, FALSE);
}
