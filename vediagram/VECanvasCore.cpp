// VECanvasCore.cpp: the canvas engine's lifetime, its binding to the model and to its
// window, and teardown.

#include "vediagram/VECanvasCore.h"

#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VESelectTool.h"

#include "platform/DC.h"

#include <algorithm>

namespace {

// Ties the canvas to one model, one timer source and the shapes it shows, and undoes those ties
// again. Binding adopts the model's shapes: the canvas becomes their parent and keeps one
// reference to each in m_adopted. Later changes arrive in UpdateObserver, which for shape changes
// first reconciles selection, timers and adopted shapes with the model's set and then repaints.
// Every way out ends the tool and the pressed shape first, then timers, then parent links, and
// stops observing the model after that.
constexpr int kMaxMainShapeDepth = 64;

} // namespace

// ======================================================================== lifetime

CVEPCanvasCore::CVEPCanvasCore() { UpdateOrigin(); }

CVEPCanvasCore::~CVEPCanvasCore()
{
  m_pTool.reset();
  ReleaseRunPressed();
  DropAllTimers();
  DetachAllShapes();
  if (m_pTimerSource) {
    // Both handlers capture this, and the source is not owned, so it may outlive the canvas and
    // would then call into a destroyed object.
    m_pTimerSource->SetFireHandler({});
    m_pTimerSource->SetGoneHandler({});
  }
  if (m_pModel)
    m_pModel->DetachObserver(this);
}

// ======================================================================== model

void CVEPCanvasCore::SetCurrentModel(CVEDataModel* pModel)
{
  // Binding the same model again keeps selection, tool and timers. The forced Adopt takes over
  // shapes whose parent has become another canvas.
  if (pModel && pModel == m_pModel) {
    for (CVEDrawShape* p : m_pModel->GetShapeSet())
      Adopt(p, TRUE);
    InvalidateAll();
    return;
  }
  // Everything that points at the old model's shapes ends while m_pModel still names that model;
  // only then is the pointer replaced.
  DropTool();
  ReleaseRunPressed();
  RemoveAllFromSelection(0, 0, 0);
  m_prevSelection.RemoveAll();
  ClearAllAdditionalHandle();
  DropAllTimers();
  DetachAllShapes();
  m_drawnRects.clear();
  if (m_pModel)
    m_pModel->DetachObserver(this);
  m_pModel = pModel;
  if (m_pModel) {
    m_pModel->AttachObserver(this);
    DoChangeModel(m_pModel);
    ReadPageProperties();
    for (CVEDrawShape* p : m_pModel->GetShapeSet())
      Adopt(p, TRUE);
  }
  UpdateOrigin();
  InvalidateAll();
}

void CVEPCanvasCore::DoChangeModel(CVEDataModel* pModel)
{
  if (pModel)
    SetPageSize(pModel->GetCanvasSize());
}

BOOL CVEPCanvasCore::IsDesignMode() const { return m_pModel ? m_pModel->IsDesignMode() : TRUE; }

void CVEPCanvasCore::SetPageSize(CSize size)
{
  m_map.SetPageSize(size);
  InvalidateAll();
}

void CVEPCanvasCore::ReadPageProperties()
{
  if (!m_pModel)
    return;
  const CVEFormProperties* p = m_pModel->GetDefaultProperty();
  m_grid.bShow = p->m_nShowGrid != 0;
  m_grid.bSnap = p->m_nSnapToGrid != 0;
  m_grid.dSpaceX = p->m_dGridX;
  m_grid.dSpaceY = p->m_dGridY;
  m_nGridStyle = p->m_nGridStyle;
  m_nGridMajor = p->m_nGridMajor;
  m_bShowPage = p->m_nShowPage != 0;
  m_crPaper = p->m_crPaper;
}

BOOL CVEPCanvasCore::UpdateObserver(CObject* pSender, long lHint, CObject* pObject)
{
  if (!m_pModel || pSender != m_pModel)
    return TRUE;
  switch (lHint) {
  case VEH_MODEL_RESET:
    DropTool();
    RemoveAllFromSelection(0, 0, 1);
    m_prevSelection.RemoveAll();
    Reconcile();
    DoChangeModel(m_pModel);
    ReadPageProperties();
    InvalidateAll();
    VEPMessageSend(VEP_WM_SHAPECHANGED, m_pWnd, 0);
    break;
  case VEH_SHAPES_ADDED:
  case VEH_SHAPES_REMOVED:
  case VEH_SHAPES_CHANGED:
  case VEH_ZORDER_CHANGED:
  case VEH_SHAPES_REGROUPED:
    // Comes first, so that the selection steps below no longer meet shapes that have left the
    // model.
    Reconcile();
    InvalidateForNotice(pObject);
    AfterSelectionChange();
    CheckSelectionChange(0);
    VEPMessageSend(VEP_WM_SHAPECHANGED, m_pWnd, 0);
    break;
  case VEH_PAGE_PROPERTY:
    DoChangeModel(m_pModel);
    ReadPageProperties();
    InvalidateAll();
    break;
  case VEH_PROXY_CHANGED:
  case VEH_RUN_MODE_ENDED:
  default:
    InvalidateAll();
    break;
  }
  return TRUE;
}

void CVEPCanvasCore::InvalidateForNotice(CObject* pObject)
{
  CVECompList shapes;
  if (auto* pAction = DYNAMIC_DOWNCAST(CVEShapesAction, pObject))
    pAction->GetAffectedShapes(shapes);  // the links that followed moved shapes too
  else if (auto* pShape = DYNAMIC_DOWNCAST(CVEDrawShape, pObject))
    shapes.AddTail(pShape);
  else {
    InvalidateAll();
    return;
  }
  for (CVEDrawShape* p : shapes) {
    // A moved shape needs two repaints: the rectangle it was last drawn in and the one it covers
    // now. A shape without an entry has not been drawn yet, so only its present place is marked.
    auto it = m_drawnRects.find(p);
    if (it != m_drawnRects.end())
      InvalidateDeviceRect(it->second);
    const CRect now = GetShapeDeviceRect(p);
    InvalidateDeviceRect(now);
    if (it != m_drawnRects.end())
      it->second = now;
  }
}

void CVEPCanvasCore::Reconcile()
{
  if (!m_pModel)
    return;
  std::unordered_set<const CVEDrawShape*> top;
  for (CVEDrawShape* p : m_pModel->GetShapeSet())
    top.insert(p);
  auto inModel = [&](const CVEDrawShape* p) {
    // A child of a composite is not in the top-level set itself, so the walk climbs its main
    // shapes until one is. The limit checks the shape and at most 63 ancestors, which also ends a
    // circular chain.
    for (int depth = 0; p && depth < kMaxMainShapeDepth; ++depth, p = p->GetMainShape())
      if (top.count(p))
        return true;
    return false;
  };

  BOOL bSelectionLeft = FALSE;
  // Runs backwards because RemoveAt shifts the later entries down; the indexes still to visit stay
  // valid.
  for (int i = m_selection.GetCount() - 1; i >= 0; --i) {
    CVEDrawShape* p = m_selection.GetAt(i);
    if (!inModel(p)) {
      p->SetSelectedMode(FALSE);
      m_selection.RemoveAt(i);
      bSelectionLeft = TRUE;
    }
  }
  // The additional handles belong to a single selected shape. When a selection of two shrinks to
  // one, they are built anew for the one that remains.
  if (bSelectionLeft) {
    ClearAllAdditionalHandle();
    if (m_selection.GetCount() == 1)
      DoGenInitItems(m_selection.GetHead());
  }
  for (int i = m_prevSelection.GetCount() - 1; i >= 0; --i)
    if (!inModel(m_prevSelection.GetAt(i)))
      m_prevSelection.RemoveAt(i);

  // Collected first and detached afterwards, since DetachShape erases from m_adopted and would
  // invalidate a loop running over it.
  std::vector<CVEDrawShape*> gone;
  for (const auto& [id, entry] : m_timers)
    if (!inModel(entry.pShape))
      gone.push_back(entry.pShape);
  for (CVEDrawShape* p : m_adopted)
    if (!inModel(p))
      gone.push_back(p);
  // DetachShape may free a shape; each is looked up again by address only.
  std::sort(gone.begin(), gone.end());
  // A shape that is adopted and also has a timer was collected twice, and a second DetachShape
  // could reach a freed object. Sorting puts the duplicates side by side, the only ones unique
  // drops.
  gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
  for (CVEDrawShape* p : gone)
    DetachShape(p);

  // Shapes new to the model are taken on only when they have no parent; those of another canvas
  // stay with it.
  for (CVEDrawShape* p : m_pModel->GetShapeSet())
    if (!p->GetParentWnd())
      Adopt(p, FALSE);
  // Only addresses are compared here: a shape that left may be gone already.
  for (auto it = m_drawnRects.begin(); it != m_drawnRects.end();)
    it = top.count(it->first) ? std::next(it) : m_drawnRects.erase(it);

  // The pressed shape carries its own reference, so inModel can still follow its main shapes after
  // the detaching above.
  if (m_pRunPressed && !inModel(m_pRunPressed))
    ReleaseRunPressed();
}

void CVEPCanvasCore::Adopt(CVEDrawShape* pShape, BOOL bForce)
{
  if (!pShape)
    return;
  // Without bForce a shape that already has another parent is left alone; with it the link is
  // taken over.
  if (pShape->GetParentWnd() != this && (bForce || !pShape->GetParentWnd()))
    pShape->SetParentWnd(this);
  // The insert succeeds once per shape, so repeated calls never add a second reference.
  if (pShape->GetParentWnd() == this && m_adopted.insert(pShape).second)
    pShape->AddRef();
}

void CVEPCanvasCore::DetachShape(CVEDrawShape* pShape)
{
  // Keep the shape alive through the calls below, whoever lets it go.
  pShape->AddRef();
  DropShapeTimers(pShape);
  // Another canvas may have taken the shape over since; its link must not be cleared.
  if (pShape->GetParentWnd() == this)
    pShape->SetParentWnd(nullptr);
  m_drawnRects.erase(pShape);
  if (m_adopted.erase(pShape))
    pShape->Release();
  pShape->Release();
}

void CVEPCanvasCore::DetachAllShapes()
{
  // The set is moved out before the loop, so a call that comes back into the canvas during
  // SetParentWnd or Release finds m_adopted empty and cannot disturb the iteration.
  std::unordered_set<CVEDrawShape*> adopted;
  adopted.swap(m_adopted);
  for (CVEDrawShape* p : adopted) {
    if (p->GetParentWnd() == this)
      p->SetParentWnd(nullptr);
    p->Release();
  }
  m_drawnRects.clear();
}

// ======================================================================== window layer

void CVEPCanvasCore::SetTimerSource(CVEPTimerSource* pSource)
{
  if (pSource == m_pTimerSource)
    return;
  if (m_pTimerSource) {
    // Only the window timers stop here. The entries stay in m_timers with their ids and periods,
    // and the loop below starts them on the new source; with a null source they wait.
    for (const auto& [id, entry] : m_timers)
      m_pTimerSource->KillTimer(static_cast<UINT>(id));
    m_pTimerSource->SetFireHandler({});
    m_pTimerSource->SetGoneHandler({});
  }
  m_pTimerSource = pSource;
  if (m_pTimerSource) {
    m_pTimerSource->SetFireHandler([this](UINT nIDEvent) { OnTimer(nIDEvent); });
    // A source that ends first is forgotten; the timers wait for the next one.
    m_pTimerSource->SetGoneHandler([this] { m_pTimerSource = nullptr; });
    for (const auto& [id, entry] : m_timers)
      m_pTimerSource->SetTimer(static_cast<UINT>(id), entry.nElapse);
  }
}

void CVEPCanvasCore::DoViewActivated() { VEPMessageSend(VEP_WM_VIEWVALID, m_pWnd, 0); }

void CVEPCanvasCore::DoViewInvalidated(VEPWND pActiveWnd)
{
  VEPMessageSend(VEP_WM_VIEWINVALID, pActiveWnd, reinterpret_cast<LPARAM>(m_pWnd));
}

void CVEPCanvasCore::OnSize(int cx, int cy)
{
  m_map.SetClientSize(CSize(cx, cy));
  UpdateOrigin();
  InvalidateAll();
}

// ======================================================================== teardown

void CVEPCanvasCore::ReleaseCanvasResources()
{
  DropTool();
  ReleaseRunPressed();
  RemoveAllFromSelection(0, 0, 0);
  m_prevSelection.RemoveAll();
  m_lastSeenSelection.clear();
  ClearAllAdditionalHandle();
  m_groupFrame.RemoveAll();
  m_ptGroupHandle = CPoint(-1, -1);
  DropAllTimers();
  DetachAllShapes();
  if (m_pModel) {
    m_pModel->DetachObserver(this);
    // Cleared so that neither a second run nor the destructor detaches from the model again.
    m_pModel = nullptr;
  }
  m_pBuffer.reset();
  m_dirty.clear();
  m_keptMenu.reset();
  gfxData.FreeObjectCache();
  ResetToSelectMode();
}
