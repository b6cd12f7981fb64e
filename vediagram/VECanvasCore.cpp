// VECanvasCore.cpp: the canvas engine: model binding, back buffer, hit testing, selection,
// gestures, zoom, rulers, timers, export and teardown.

#include "vediagram/VECanvasCore.h"

#include "vediagram/VEBoxTool.h"
#include "vediagram/VECanvasTool.h"
#include "vediagram/VECompositeShape.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VELineTool.h"
#include "vediagram/VELinkTool.h"
#include "vediagram/VEPortShapes.h"
#include "vediagram/VEPolyTool.h"
#include "vediagram/VESelectTool.h"
#include "vediagram/VEUndo.h"
#include "vediagram/VEVisualProxy.h"

#include "platform/DC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

constexpr COLORREF kDeskColor = RGB(160, 160, 160);
constexpr COLORREF kPageShadowColor = RGB(96, 96, 96);
constexpr COLORREF kGridMinorColor = RGB(225, 225, 225);
constexpr COLORREF kGridMajorColor = RGB(190, 190, 190);
constexpr COLORREF kRulerColor = RGB(240, 240, 240);
constexpr int kHandleSize = 7;        ///< selection handles, device pixels
constexpr int kAddiSize = 16;         ///< additional handles, device pixels
constexpr int kAddiGap = 4;
constexpr int kPageShadowOffset = 5;  ///< logical units
constexpr int kMaxDirtyRects = 64;
constexpr int kMaxMainShapeDepth = 64;

CRect HandleSquare(CPoint ptDevice)
{
  return CRect(ptDevice.x - kHandleSize / 2, ptDevice.y - kHandleSize / 2, ptDevice.x + kHandleSize / 2 + 1,
               ptDevice.y + kHandleSize / 2 + 1);
}

/// Overlap with edges included, so that a shape of no width (a straight line) still meets.
bool Touches(const CRect& a, const CRect& b)
{
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void SetDeviceMapping(CDC* pDC)
{
  pDC->SetMapMode(MM_TEXT);
  pDC->SetWindowOrg(0, 0);
  pDC->SetViewportOrg(0, 0);
}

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
    m_pTimerSource->SetFireHandler({});
    m_pTimerSource->SetGoneHandler({});
  }
  if (m_pModel)
    m_pModel->DetachObserver(this);
}

// ======================================================================== model

void CVEPCanvasCore::SetCurrentModel(CVEDataModel* pModel)
{
  if (pModel && pModel == m_pModel) {
    for (CVEDrawShape* p : m_pModel->GetShapeSet())
      Adopt(p, TRUE);
    InvalidateAll();
    return;
  }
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
    for (int depth = 0; p && depth < kMaxMainShapeDepth; ++depth, p = p->GetMainShape())
      if (top.count(p))
        return true;
    return false;
  };

  BOOL bSelectionLeft = FALSE;
  for (int i = m_selection.GetCount() - 1; i >= 0; --i) {
    CVEDrawShape* p = m_selection.GetAt(i);
    if (!inModel(p)) {
      p->SetSelectedMode(FALSE);
      m_selection.RemoveAt(i);
      bSelectionLeft = TRUE;
    }
  }
  if (bSelectionLeft) {
    ClearAllAdditionalHandle();
    if (m_selection.GetCount() == 1)
      DoGenInitItems(m_selection.GetHead());
  }
  for (int i = m_prevSelection.GetCount() - 1; i >= 0; --i)
    if (!inModel(m_prevSelection.GetAt(i)))
      m_prevSelection.RemoveAt(i);

  std::vector<CVEDrawShape*> gone;
  for (const auto& [id, entry] : m_timers)
    if (!inModel(entry.pShape))
      gone.push_back(entry.pShape);
  for (CVEDrawShape* p : m_adopted)
    if (!inModel(p))
      gone.push_back(p);
  // DetachShape may free a shape; each is looked up again by address only.
  std::sort(gone.begin(), gone.end());
  gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
  for (CVEDrawShape* p : gone)
    DetachShape(p);

  for (CVEDrawShape* p : m_pModel->GetShapeSet())
    if (!p->GetParentWnd())
      Adopt(p, FALSE);
  // Only addresses are compared here: a shape that left may be gone already.
  for (auto it = m_drawnRects.begin(); it != m_drawnRects.end();)
    it = top.count(it->first) ? std::next(it) : m_drawnRects.erase(it);

  if (m_pRunPressed && !inModel(m_pRunPressed))
    ReleaseRunPressed();
}

void CVEPCanvasCore::Adopt(CVEDrawShape* pShape, BOOL bForce)
{
  if (!pShape)
    return;
  if (pShape->GetParentWnd() != this && (bForce || !pShape->GetParentWnd()))
    pShape->SetParentWnd(this);
  if (pShape->GetParentWnd() == this && m_adopted.insert(pShape).second)
    pShape->AddRef();
}

void CVEPCanvasCore::DetachShape(CVEDrawShape* pShape)
{
  // Keep the shape alive through the calls below, whoever lets it go.
  pShape->AddRef();
  DropShapeTimers(pShape);
  if (pShape->GetParentWnd() == this)
    pShape->SetParentWnd(nullptr);
  m_drawnRects.erase(pShape);
  if (m_adopted.erase(pShape))
    pShape->Release();
  pShape->Release();
}

void CVEPCanvasCore::DetachAllShapes()
{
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

// ======================================================================== input

template <typename F>
void CVEPCanvasCore::CallTool(F f)
{
  if (!m_pTool)
    return;
  ++m_nInTool;
  f(*m_pTool);
  --m_nInTool;
  AfterToolEvent();
}

void CVEPCanvasCore::AfterToolEvent()
{
  if (!m_pTool || m_nInTool > 0)
    return;
  if (m_pTool->IsRunning()) {
    UpdateTracking();
    m_nCursor = m_pTool->GetCursor();
    return;
  }
  const BOOL bMade = m_pTool->HasMadeShape();
  InvalidateDeviceRect(m_rcTracking);
  m_rcTracking.SetRectEmpty();
  m_pTool.reset();
  if (!IsSelectMode() && bMade && !gfxData.m_bContinueDraw)
    ResetToSelectMode();
  m_nCursor = IsSelectMode() ? VEP_CURSOR_ARROW : m_nDrawCursor;
}

void CVEPCanvasCore::DropTool()
{
  if (!m_pTool)
    return;
  InvalidateDeviceRect(m_rcTracking);
  m_rcTracking.SetRectEmpty();
  if (m_nInTool > 0)
    m_pTool->Cancel();  // dropped when the running call returns
  else
    m_pTool.reset();
}

void CVEPCanvasCore::ReleaseRunPressed()
{
  if (m_pRunPressed) {
    CVEDrawShape* p = std::exchange(m_pRunPressed, nullptr);
    p->Release();
  }
}

void CVEPCanvasCore::StartToolForAction(UINT nFlags, CPoint ptDevice)
{
  if (m_nDrawType == VEP_DRAWTYPE_CUSTOM) {
    // Custom drawing (a port added to the shape under the click) has no gesture in this
    // library build yet: the click selects nothing and makes nothing.
    return;
  }
  switch (m_nCurrentDrawAction) {
  case VEP_ACTION_DRAW_BOX:
  case VEP_ACTION_DRAW_ELLIPSE:
  case VEP_ACTION_DRAW_TEXT:
  case VEP_ACTION_DRAW_POINT:
    m_pTool = std::make_unique<CVEPBoxTool>(*this, m_nCurrentDrawAction);
    break;
  case VEP_ACTION_DRAW_LINE:
    m_pTool = std::make_unique<CVEPLineTool>(*this);
    break;
  case VEP_ACTION_DRAW_POLYLINE:
    m_pTool = std::make_unique<CVEPPolyTool>(*this, FALSE);
    break;
  case VEP_ACTION_DRAW_POLYGON:
    m_pTool = std::make_unique<CVEPPolyTool>(*this, TRUE);
    break;
  case VEP_ACTION_DRAW_LINK:
    m_pTool = std::make_unique<CVEPLinkTool>(*this);
    break;
  case VEP_ACTION_DRAW_PORT:
    // Ports are made by the designer's model, which this library build does not have.
    return;
  default:
    m_pTool = std::make_unique<CVEPSelectTool>(*this);
    break;
  }
  CallTool([&](CVEPCanvasTool& t) { t.OnPress(nFlags, ptDevice); });
}

CVEDrawShape* CVEPCanvasCore::RunModeTarget(CPoint ptLogical) const { return ShapeAtPoint(ptLogical); }

void CVEPCanvasCore::OnLButtonDown(UINT nFlags, CPoint point)
{
  if (!IsDesignMode()) {
    const CPoint pt = DPtoLP(point);
    ReleaseRunPressed();
    if (CVEDrawShape* p = RunModeTarget(pt)) {
      m_pRunPressed = p;
      p->AddRef();
      p->OnLButtonDown(nFlags, pt);
    }
    return;
  }
  if (m_pTool && m_pTool->IsRunning()) {
    CallTool([&](CVEPCanvasTool& t) { t.OnPress(nFlags, point); });
    return;
  }
  m_pTool.reset();
  StartToolForAction(nFlags, point);
}

void CVEPCanvasCore::OnLButtonUp(UINT nFlags, CPoint point)
{
  if (!IsDesignMode()) {
    const CPoint pt = DPtoLP(point);
    if (!m_pRunPressed)
      return;
    CVEDrawShape* p = m_pRunPressed;
    p->AddRef();
    ReleaseRunPressed();
    p->OnLButtonUp(nFlags, pt);
    // A click on a shape that carries an event fires it.
    if (ShapeAtPoint(pt) == p && p->GetEventType() != 0)
      DoEventAtAllGeometryUp(p, p->GetEventType(), p->GetEventString());
    p->Release();
    return;
  }
  CallTool([&](CVEPCanvasTool& t) { t.OnRelease(nFlags, point); });
}

void CVEPCanvasCore::OnLButtonDblClk(UINT nFlags, CPoint point)
{
  if (!IsDesignMode()) {
    const CPoint pt = DPtoLP(point);
    if (CVEDrawShape* p = RunModeTarget(pt))
      p->OnLButtonDblClk(nFlags, pt);
    return;
  }
  if (!m_pTool || !m_pTool->IsRunning()) {
    if (!IsSelectMode())
      return;
    m_pTool = std::make_unique<CVEPSelectTool>(*this);
  }
  CallTool([&](CVEPCanvasTool& t) { t.OnDoubleClick(nFlags, point); });
}

void CVEPCanvasCore::OnMouseMove(UINT nFlags, CPoint point)
{
  if (!IsDesignMode()) {
    const CPoint pt = DPtoLP(point);
    CVEDrawShape* p = m_pRunPressed ? m_pRunPressed : RunModeTarget(pt);
    m_nCursor = (p && p->GetCursorType() != 0) ? p->GetCursorType() : VEP_CURSOR_ARROW;
    if (p)
      p->OnMouseMove(nFlags, pt);
    return;
  }
  if (m_pTool && m_pTool->IsRunning()) {
    CallTool([&](CVEPCanvasTool& t) { t.OnMove(nFlags, point); });
    return;
  }
  if (!IsSelectMode()) {
    m_nCursor = m_nDrawCursor;
    return;
  }
  const VEPHitInfo hit = HitTest(point);
  switch (hit.nKind) {
  case VEPHitInfo::handle:
    switch (hit.nHandleKind) {
    case VEP_HANDLE_TOPLEFT:
    case VEP_HANDLE_BOTTOMRIGHT: m_nCursor = VEP_CURSOR_SIZE_NWSE; break;
    case VEP_HANDLE_TOPRIGHT:
    case VEP_HANDLE_BOTTOMLEFT: m_nCursor = VEP_CURSOR_SIZE_NESW; break;
    case VEP_HANDLE_LEFT:
    case VEP_HANDLE_RIGHT: m_nCursor = VEP_CURSOR_SIZE_WE; break;
    case VEP_HANDLE_TOP:
    case VEP_HANDLE_BOTTOM: m_nCursor = VEP_CURSOR_SIZE_NS; break;
    default: m_nCursor = VEP_CURSOR_ARROW; break;
    }
    break;
  case VEPHitInfo::shape:
  case VEPHitInfo::port:
    m_nCursor = IsSelected(hit.pShape) ? VEP_CURSOR_MOVE : VEP_CURSOR_ARROW;
    break;
  default:
    m_nCursor = VEP_CURSOR_ARROW;
    break;
  }
}

void CVEPCanvasCore::OnRButtonDown(UINT nFlags, CPoint point)
{
  const CPoint pt = DPtoLP(point);
  if (!IsDesignMode()) {
    if (CVEDrawShape* p = RunModeTarget(pt))
      p->OnRButtonDown(nFlags, pt);
    return;
  }
  if (m_pTool && m_pTool->IsRunning()) {
    // A right click ends a figure being clicked, as a double click does.
    CallTool([](CVEPCanvasTool& t) { t.Finish(); });
    return;
  }
  // The context menu acts on the shape under the mouse.
  CVEDrawShape* p = ShapeAtPoint(pt);
  if (p && !IsSelected(p) && !p->IsSelectProtect()) {
    RemoveAllFromSelection(0, 1, 0);
    AddToSelection(p);
    CheckSelectionChange(0);
  }
}

void CVEPCanvasCore::OnRButtonUp(UINT nFlags, CPoint point)
{
  if (!IsDesignMode()) {
    const CPoint pt = DPtoLP(point);
    if (CVEDrawShape* p = RunModeTarget(pt))
      p->OnRButtonUp(nFlags, pt);
  }
}

void CVEPCanvasCore::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
  if (!IsDesignMode()) {
    if (m_pRunPressed)
      m_pRunPressed->OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  if (m_pTool && m_pTool->IsRunning()) {
    BOOL bUsed = FALSE;
    CallTool([&](CVEPCanvasTool& t) { bUsed = t.OnKey(nChar, nFlags); });
    if (bUsed)
      return;
  }
  const int reps = static_cast<int>(std::max(1u, nRepCnt));
  int step = 1;
  if (nFlags & MK_SHIFT)
    step = std::max(1, static_cast<int>(std::lround(m_grid.dSpaceX)));
  switch (nChar) {
  case VK_ESCAPE:
    if (!IsSelectMode())
      ResetToSelectMode();
    else
      ClearSelection();
    break;
  case VK_DELETE:
    DeleteSelection();
    break;
  case VK_LEFT: MoveSelection(-step * reps, 0); break;
  case VK_RIGHT: MoveSelection(step * reps, 0); break;
  case VK_UP: MoveSelection(0, -step * reps); break;
  case VK_DOWN: MoveSelection(0, step * reps); break;
  default: break;
  }
}

void CVEPCanvasCore::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
  if (!IsDesignMode() && m_pRunPressed)
    m_pRunPressed->OnKeyUp(nChar, nRepCnt, nFlags);
}

void CVEPCanvasCore::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
  if (!IsDesignMode() && m_pRunPressed)
    m_pRunPressed->OnChar(nChar, nRepCnt, nFlags);
}

void CVEPCanvasCore::OnCancelMode()
{
  if (m_pRunPressed) {
    m_pRunPressed->OnCancelMode();
    ReleaseRunPressed();
  }
  CallTool([](CVEPCanvasTool& t) { t.Cancel(); });
}

// ======================================================================== zoom and scroll

void CVEPCanvasCore::UpdateOrigin()
{
  const int ruler = m_rulers.bVisible ? m_rulers.nThickness : 0;
  const CSize off = GetCanvasOriginOffset();
  m_map.SetOrigin(CSize(ruler + off.cx, ruler + off.cy));
}

CSize CVEPCanvasCore::GetCanvasOriginOffset() const { return CSize(kPageMargin, kPageMargin); }

void CVEPCanvasCore::ApplyZoom(int nPercent, CPoint ptKeepDevice, BOOL bRedraw)
{
  const int before = m_map.GetZoomPercent();
  m_map.ZoomAt(nPercent, ptKeepDevice);
  if (m_map.GetZoomPercent() == before)
    return;
  InvalidateAll();
  if (bRedraw) {
    if (!IsUpdateLocked())
      RepaintDirty();
    DoZoomScaleChanging();
  }
}

void CVEPCanvasCore::SetNewZoomScale(int nPercent, BOOL bKeepCenter, BOOL bRedraw)
{
  const CSize client = m_map.GetClientSize();
  ApplyZoom(nPercent, bKeepCenter ? CPoint(client.cx / 2, client.cy / 2) : CPoint(0, 0), bRedraw);
}

void CVEPCanvasCore::ZoomToPoint(int nPercent, CPoint ptDevice) { ApplyZoom(nPercent, ptDevice, TRUE); }

void CVEPCanvasCore::ZoomIn() { SetNewZoomScale(CVEPCanvasMapping::NextZoomStep(GetZoomPercent(), 1), TRUE, TRUE); }

void CVEPCanvasCore::ZoomOut() { SetNewZoomScale(CVEPCanvasMapping::NextZoomStep(GetZoomPercent(), -1), TRUE, TRUE); }

void CVEPCanvasCore::ZoomToFit()
{
  SetNewZoomScale(m_map.GetFitPercent(), FALSE, TRUE);
  SetScrollPos(CPoint(0, 0));
}

void CVEPCanvasCore::ZoomToRect(const CRect& rcLogical)
{
  CRect r(rcLogical);
  r.NormalizeRect();
  const CSize client = m_map.GetClientSize();
  const CSize origin = m_map.GetOrigin();
  const int cx = client.cx - origin.cx, cy = client.cy - origin.cy;
  if (r.Width() <= 0 || r.Height() <= 0 || cx <= 0 || cy <= 0)
    return;
  const long long p = std::min(static_cast<long long>(cx) * 100 / r.Width(), static_cast<long long>(cy) * 100 / r.Height());
  SetNewZoomScale(CVEPCanvasMapping::ClampZoom(static_cast<int>(std::min<long long>(p, VEP_ZOOM_MAX))), FALSE, TRUE);
  SetLogCenter(r.CenterPoint());
}

void CVEPCanvasCore::SetLogCenter(CPoint ptLogical)
{
  const CPoint before = m_map.GetScrollPos();
  m_map.SetLogCenter(ptLogical);
  if (!(m_map.GetScrollPos() == before)) {
    InvalidateAll();
    VEPMessageSend(VEP_WM_VIEW_UPDATE, m_pWnd, VEP_VIEW_UPDATE_MARK);
  }
}

void CVEPCanvasCore::SetScrollPos(CPoint pt)
{
  const CPoint before = m_map.GetScrollPos();
  m_map.SetScrollPos(pt);
  if (!(m_map.GetScrollPos() == before)) {
    InvalidateAll();
    VEPMessageSend(VEP_WM_VIEW_UPDATE, m_pWnd, VEP_VIEW_UPDATE_MARK);
  }
}

void CVEPCanvasCore::DoZoomScaleChanging()
{
  if (m_pNotifyWnd)
    VEPMessageSend(VEP_WM_VIEW_UPDATE, m_pWnd, VEP_VIEW_UPDATE_ZOOM);
}

// ======================================================================== rulers and grid

void CVEPCanvasCore::SetRulerUnit(int nUnit)
{
  m_rulers.nUnit = std::max(1, nUnit);
  UpdateRulerMap();
}

void CVEPCanvasCore::ShowRulers(BOOL bShow)
{
  const BOOL b = bShow ? TRUE : FALSE;
  if (b == m_rulers.bVisible)
    return;
  m_rulers.bVisible = b;
  UpdateOrigin();
  InvalidateAll();
}

void CVEPCanvasCore::UpdateScrollBarSize()
{
  if (m_pModel)
    m_map.SetPageSize(m_pModel->GetCanvasSize());
  UpdateOrigin();
}

void CVEPCanvasCore::UpdateRulerMap() { DoUpdateRuler(); }

void CVEPCanvasCore::DoUpdateRuler()
{
  if (!m_rulers.bVisible)
    return;
  const CSize client = m_map.GetClientSize();
  InvalidateDeviceRect(CRect(0, 0, client.cx, m_rulers.nThickness));
  InvalidateDeviceRect(CRect(0, 0, m_rulers.nThickness, client.cy));
}

int CVEPCanvasCore::HitTestRuler(CPoint ptDevice) const
{
  if (!m_rulers.bVisible)
    return 0;
  const BOOL bTop = ptDevice.y >= 0 && ptDevice.y < m_rulers.nThickness;
  const BOOL bLeft = ptDevice.x >= 0 && ptDevice.x < m_rulers.nThickness;
  if (bTop && bLeft)
    return 3;
  return bTop ? 1 : bLeft ? 2 : 0;
}

BOOL CVEPCanvasCore::IsSnapOn() const { return m_grid.bSnap && gfxData.m_bSnapSwitch; }

CPoint CVEPCanvasCore::SnapPoint(CPoint ptLogical) const { return IsSnapOn() ? m_grid.Snap(ptLogical) : ptLogical; }

// ======================================================================== repaint

void CVEPCanvasCore::Damage(const CRect& rcDevice)
{
  if (m_damage && !rcDevice.IsRectEmpty())
    m_damage(rcDevice);
}

void CVEPCanvasCore::InvalidateAll()
{
  const CSize client = m_map.GetClientSize();
  const CRect all(0, 0, client.cx, client.cy);
  m_dirty.clear();
  if (!all.IsRectEmpty())
    m_dirty.push_back(all);
  Damage(all);
}

void CVEPCanvasCore::InvalidateDeviceRect(const CRect& rcDevice)
{
  const CSize client = m_map.GetClientSize();
  CRect r;
  const CRect all(0, 0, client.cx, client.cy);
  if (!r.IntersectRect(&rcDevice, &all))
    return;
  for (const CRect& d : m_dirty)
    if (d.left <= r.left && d.top <= r.top && d.right >= r.right && d.bottom >= r.bottom)
      return;
  if (static_cast<int>(m_dirty.size()) >= kMaxDirtyRects) {
    CRect u = r;
    for (const CRect& d : m_dirty)
      u.UnionRect(&u, &d);
    m_dirty.assign(1, u);
  } else {
    m_dirty.push_back(r);
  }
  Damage(r);
}

CRect CVEPCanvasCore::GetShapeDeviceRect(CVEDrawShape* pShape) const
{
  return pShape ? GetShapeDeviceRect(pShape, pShape->GetBoundRect()) : CRect();
}

CRect CVEPCanvasCore::GetShapeDeviceRect(CVEDrawShape* pShape, const CRect& rcBound) const
{
  if (!pShape)
    return CRect();
  CRect r = LPtoDP(rcBound);
  r.InflateRect(2, 2);
  if (IsSelected(pShape)) {
    CVEPHandleList handles;
    GetShapeHandles(pShape, handles);
    for (int i = 0; i < handles.GetCount(); ++i) {
      CRect h = HandleSquare(LPtoDP(handles.GetAt(i).pt));
      h.InflateRect(1, 1);
      r.UnionRect(&r, &h);
    }
    if (pShape == GetCurrentSelectedShape() && !m_addi.empty()) {
      // Additional handles stand in a column right of the shape's top-right corner.
      const CRect snap = LPtoDP(pShape->GetSnapRect());
      const int n = static_cast<int>(m_addi.size());
      const CRect col(snap.right + kAddiGap, snap.top, snap.right + kAddiGap + kAddiSize + 1,
                      snap.top + n * (kAddiSize + kAddiGap) + 1);
      r.UnionRect(&r, &col);
    }
  }
  return r;
}

void CVEPCanvasCore::LockUpdate(BOOL bLock)
{
  if (bLock) {
    ++m_nLock;
    return;
  }
  if (m_nLock > 0 && --m_nLock == 0)
    RepaintDirty();
}

void CVEPCanvasCore::RepaintShapes(const CVECompList& list, CPoint ptOffset, BOOL bVisibleOnly)
{
  const CSize client = m_map.GetClientSize();
  const CRect all(0, 0, client.cx, client.cy);
  for (CVEDrawShape* p : list) {
    if (!p)
      continue;
    const CRect bound = p->GetBoundRect();
    const CRect now = GetShapeDeviceRect(p, bound);
    if (bVisibleOnly && (!p->IsVisible() || !Touches(now, all)))
      continue;
    auto it = m_drawnRects.find(p);
    if (it != m_drawnRects.end() && !(it->second == now))
      InvalidateDeviceRect(it->second);
    InvalidateDeviceRect(now);
    if (ptOffset.x != 0 || ptOffset.y != 0) {
      CRect before = bound;
      before.OffsetRect(ptOffset);
      CRect d = LPtoDP(before);
      d.InflateRect(2 + kHandleSize, 2 + kHandleSize);
      InvalidateDeviceRect(d);
    }
  }
  if (!IsUpdateLocked())
    RepaintDirty();
}

void CVEPCanvasCore::UpdateShapes(const CVECompList& list, CPoint ptOffset) { RepaintShapes(list, ptOffset, FALSE); }

void CVEPCanvasCore::UpdateVisibleShapes(const CVECompList& list, CPoint ptOffset) { RepaintShapes(list, ptOffset, TRUE); }

void CVEPCanvasCore::VEPInvalidate(int bUpdateModel, int bRulers, int bNow)
{
  if (bUpdateModel && m_pModel) {
    m_map.SetPageSize(m_pModel->GetCanvasSize());
    ReadPageProperties();
    UpdateOrigin();
  }
  InvalidateAll();
  if (bRulers)
    DoUpdateRuler();
  if (bNow && !IsUpdateLocked())
    RepaintDirty();
}

void CVEPCanvasCore::InvalidateRectExtend(const CRect& rcLogical)
{
  CRect r(rcLogical);
  r.NormalizeRect();
  CRect d = LPtoDP(r);
  d.InflateRect(kHandleSize + 2, kHandleSize + 2);
  InvalidateDeviceRect(d);
}

void CVEPCanvasCore::InvalidateShape(CVEDrawShape* pShape)
{
  if (!pShape)
    return;
  auto it = m_drawnRects.find(pShape);
  if (it != m_drawnRects.end())
    InvalidateDeviceRect(it->second);
  InvalidateDeviceRect(GetShapeDeviceRect(pShape));
}

void CVEPCanvasCore::UpdateTracking()
{
  if (!m_pTool)
    return;
  const CRect now = m_pTool->IsRunning() ? m_pTool->GetTrackingRect() : CRect();
  InvalidateDeviceRect(m_rcTracking);
  InvalidateDeviceRect(now);
  m_rcTracking = now;
}

// ======================================================================== drawing

CImageDC& CVEPCanvasCore::Buffer()
{
  const CSize client = m_map.GetClientSize();
  const int cx = std::max<LONG>(1, client.cx), cy = std::max<LONG>(1, client.cy);
  if (!m_pBuffer || m_pBuffer->Width() != cx || m_pBuffer->Height() != cy) {
    m_pBuffer = std::make_unique<CImageDC>(cx, cy, kDeskColor);
    m_dirty.assign(1, CRect(0, 0, cx, cy));
  }
  return *m_pBuffer;
}

void CVEPCanvasCore::RepaintDirty()
{
  CImageDC& dc = Buffer();
  if (m_dirty.empty())
    return;
  std::vector<CRect> dirty;
  dirty.swap(m_dirty);
  for (const CRect& r : dirty)
    PaintDeviceRect(dc, r);
}

void CVEPCanvasCore::Draw(CDC* pDC)
{
  if (!pDC)
    return;
  if (m_map.GetClientSize().cx <= 0 || m_map.GetClientSize().cy <= 0) {
    const CSize sz = pDC->GetSurfaceSize();
    if (sz.cx > 0 && sz.cy > 0)
      OnSize(sz.cx, sz.cy);
  }
  if (!IsUpdateLocked())
    RepaintDirty();
  CImageDC& buf = Buffer();
  const int saved = pDC->SaveDC();
  SetDeviceMapping(pDC);
  pDC->BitBlt(0, 0, buf.Width(), buf.Height(), &buf, 0, 0, SRCCOPY);
  pDC->RestoreDC(saved);
}

void CVEPCanvasCore::PaintDeviceRect(CImageDC& dc, const CRect& rc)
{
  const int saved = dc.SaveDC();
  SetDeviceMapping(&dc);
  dc.SelectClipRgn(nullptr);
  dc.IntersectClipRect(rc);
  // The paper covers the page, so the desk is filled only around it (a pixel into it, lest the
  // two mappings round apart).
  CRect paper = m_map.LPtoDP(GetPageRect());
  paper.DeflateRect(1, 1);
  if (paper.IsRectEmpty() || !paper.IntersectRect(&paper, &rc)) {
    dc.FillSolidRect(rc, kDeskColor);
  } else {
    dc.FillSolidRect(CRect(rc.left, rc.top, rc.right, paper.top), kDeskColor);
    dc.FillSolidRect(CRect(rc.left, paper.bottom, rc.right, rc.bottom), kDeskColor);
    dc.FillSolidRect(CRect(rc.left, paper.top, paper.left, paper.bottom), kDeskColor);
    dc.FillSolidRect(CRect(paper.right, paper.top, rc.right, paper.bottom), kDeskColor);
  }

  m_map.PrepareDC(&dc);
  CRect rcLog = m_map.DPtoLP(rc);
  rcLog.InflateRect(2, 2);
  DrawPaper(&dc, rcLog, TRUE);
  DrawGrid(&dc, rc, m_map);
  m_map.PrepareDC(&dc);
  DrawShapes(&dc, rcLog, TRUE);
  if (IsDesignMode()) {
    DrawPorts(&dc, rcLog);
    DrawSelection(&dc, rc);
  }
  if (m_pTool && m_pTool->IsRunning()) {
    m_map.PrepareDC(&dc);
    m_pTool->DrawTracking(&dc);
  }
  if (m_rulers.bVisible)
    DrawRulers(&dc);
  dc.RestoreDC(saved);
}

void CVEPCanvasCore::DrawPaper(CDC* pDC, const CRect& /*rcClipLogical*/, BOOL bScreen)
{
  const CRect page = GetPageRect();
  if (page.IsRectEmpty())
    return;
  if (bScreen && m_bShowPage && m_bPageShadow) {
    CRect shadow(page);
    shadow.OffsetRect(kPageShadowOffset, kPageShadowOffset);
    pDC->FillSolidRect(shadow, kPageShadowColor);
  }
  pDC->FillSolidRect(page, m_crPaper == kVENoColor ? RGB(255, 255, 255) : m_crPaper);
  if (m_bShowPage) {
    CBrush edge(RGB(0, 0, 0));
    pDC->FrameRect(page, &edge);
  }
}

void CVEPCanvasCore::DrawGrid(CDC* pDC, const CRect& rcClipDevice, const CVEPCanvasMapping& map)
{
  if (!m_grid.bShow || m_nGridStyle == static_cast<int>(PS_NULL))
    return;
  const CRect page = GetPageRect();
  CRect area = map.LPtoDP(page);
  if (!area.IntersectRect(&area, &rcClipDevice))
    return;
  const double scale = map.GetZoomScale();
  const double dx = m_grid.dSpaceX, dy = m_grid.dSpaceY;
  if (!(dx >= 1.0) || !(dy >= 1.0))
    return;
  const int major = std::max(1, m_nGridMajor);
  // Lines closer than this on screen would only grey the page: minor ones are left out.
  const BOOL bMinor = dx * scale >= 4.0 && dy * scale >= 4.0;
  if (!bMinor && (dx * major * scale < 4.0 || dy * major * scale < 4.0))
    return;
  const int saved = pDC->SaveDC();
  SetDeviceMapping(pDC);
  const int style = (m_nGridStyle >= 0 && m_nGridStyle <= 4) ? m_nGridStyle : 0;
  CPen penMinor(style, 0, kGridMinorColor), penMajor(style, 0, kGridMajorColor);
  const CRect clipLog = map.DPtoLP(area);
  auto lines = [&](double space, int from, int to, bool vertical) {
    long long k0 = static_cast<long long>(std::ceil(from / space));
    const long long k1 = static_cast<long long>(std::floor(to / space));
    k0 = std::max(k0, 1LL);  // the page edge is drawn by the paper
    for (long long k = k0; k <= k1; ++k) {
      const bool bMajor = k % major == 0;
      if (!bMajor && !bMinor)
        continue;
      pDC->SelectObject(bMajor ? &penMajor : &penMinor);
      const int v = static_cast<int>(std::lround(k * space));
      if (vertical) {
        const int x = map.LPtoDP(CPoint(v, 0)).x;
        pDC->MoveTo(x, area.top);
        pDC->LineTo(x, area.bottom);
      } else {
        const int y = map.LPtoDP(CPoint(0, v)).y;
        pDC->MoveTo(area.left, y);
        pDC->LineTo(area.right, y);
      }
    }
  };
  lines(dx, std::max<LONG>(clipLog.left, page.left), std::min<LONG>(clipLog.right, page.right - 1), true);
  lines(dy, std::max<LONG>(clipLog.top, page.top), std::min<LONG>(clipLog.bottom, page.bottom - 1), false);
  pDC->RestoreDC(saved);
}

void CVEPCanvasCore::DrawShapes(CDC* pDC, const CRect& rcClipLogical, BOOL bAdopt)
{
  if (!m_pModel)
    return;
  for (CVEDrawShape* p : m_pModel->GetShapeSet()) {
    const CRect b = p->GetBoundRect();
    if (!Touches(b, rcClipLogical))
      continue;
    if (bAdopt) {
      if (!p->GetParentWnd())
        Adopt(p, FALSE);
      m_drawnRects[p] = GetShapeDeviceRect(p, b);
    }
    // A shape's drawing must not leak its DC state into the next one.
    const int saved = pDC->SaveDC();
    p->OnDraw(pDC);
    pDC->RestoreDC(saved);
  }
}

namespace {

/// A shape's ports at any depth: its own, and those of its visible children.
template <typename F>
void ForEachPort(CVEDrawShape* pShape, const F& f, int nDepth = 0)
{
  if (nDepth > 64)
    return;
  if (auto* pPorts = DYNAMIC_DOWNCAST(CVEDrawPortsShape, pShape))
    for (int i = 0; i < pPorts->GetPortCount(); ++i)
      if (f(pPorts->GetPortAt(i)))
        return;
  if (auto* pComp = DYNAMIC_DOWNCAST(CVECompositeShape, pShape))
    for (int i = pComp->GetCompCount() - 1; i >= 0; --i) {
      CVEDrawShape* pChild = pComp->GetShapeAt(i);
      if (pChild->IsVisible())
        ForEachPort(pChild, f, nDepth + 1);
    }
}

} // namespace

BOOL CVEPCanvasCore::IsShowingAllPorts() const
{
  return (m_pModel && m_pModel->IsPortShow()) || m_nCurrentDrawAction == VEP_ACTION_DRAW_LINK;
}

void CVEPCanvasCore::DrawPorts(CDC* pDC, const CRect& rcClipLogical)
{
  if (!m_pModel)
    return;
  auto draw = [&](CVEDrawShape* pShape) {
    if (!pShape->IsVisible() || !Touches(pShape->GetBoundRect(), rcClipLogical))
      return;
    ForEachPort(pShape, [&](CVEPortShape* pPort) {
      const int saved = pDC->SaveDC();
      pPort->OnDraw(pDC);
      pDC->RestoreDC(saved);
      return false;
    });
  };
  if (IsShowingAllPorts()) {
    for (CVEDrawShape* p : m_pModel->GetShapeSet())
      draw(p);
  } else {
    for (CVEDrawShape* p : m_selection)
      draw(p);
  }
}

CVEPortShape* CVEPCanvasCore::HitTestPort(CPoint ptDevice, CVEDrawShape** ppTopShape) const
{
  if (ppTopShape)
    *ppTopShape = nullptr;
  if (!m_pModel)
    return nullptr;
  const CVEDrawShapeSet& set = m_pModel->GetShapeSet();
  auto hits = [&](CVEPortShape* pPort) {
    CRect r = LPtoDP(pPort->GetSnapRect());
    r.InflateRect(kPortHitTolerance, kPortHitTolerance);
    return r.left <= ptDevice.x && ptDevice.x <= r.right && r.top <= ptDevice.y && ptDevice.y <= r.bottom;
  };
  for (int i = set.GetCount() - 1; i >= 0; --i) {
    CVEDrawShape* p = set.GetAt(i);
    if (!p->IsVisible())
      continue;
    CVEPortShape* pFound = nullptr;
    if (auto* pFree = DYNAMIC_DOWNCAST(CVEPortShape, p)) {
      if (hits(pFree))
        pFound = pFree;
    } else {
      ForEachPort(p, [&](CVEPortShape* pPort) {
        if (!hits(pPort))
          return false;
        pFound = pPort;
        return true;
      });
    }
    if (pFound) {
      if (ppTopShape)
        *ppTopShape = p;
      return pFound;
    }
  }
  return nullptr;
}

void CVEPCanvasCore::GetShapeHandles(CVEDrawShape* pShape, CVEPHandleList& list) const
{
  list.Clear();
  pShape->GetNormalSpotLocation(list);
  pShape->GetPlusSpotLocation(list);
}

void CVEPCanvasCore::LayoutAdditionalHandles()
{
  CVEDrawShape* p = GetCurrentSelectedShape();
  if (!p || m_selection.GetCount() != 1)
    return;
  const CRect snap = LPtoDP(p->GetSnapRect());
  int y = snap.top;
  for (auto& item : m_addi) {
    item->m_rcDevice = CRect(snap.right + kAddiGap, y, snap.right + kAddiGap + kAddiSize, y + kAddiSize);
    y += kAddiSize + kAddiGap;
  }
}

void CVEPCanvasCore::DrawSelection(CDC* pDC, const CRect& rcClipDevice)
{
  if (m_selection.IsEmpty())
    return;
  const int saved = pDC->SaveDC();
  SetDeviceMapping(pDC);
  CVEPHandleList handles;
  for (CVEDrawShape* p : m_selection) {
    if (!Touches(GetShapeDeviceRect(p), rcClipDevice))
      continue;
    GetShapeHandles(p, handles);
    const COLORREF fill = p->IsLocked() ? RGB(160, 160, 160) : RGB(255, 255, 255);
    for (int i = 0; i < handles.GetCount(); ++i) {
      const VEPHandleItem& h = handles.GetAt(i);
      CRect sq = HandleSquare(LPtoDP(h.pt));
      pDC->FillSolidRect(sq, RGB(0, 0, 0));
      sq.DeflateRect(1, 1);
      pDC->FillSolidRect(sq, h.nKind == VEP_HANDLE_PLUS ? RGB(255, 255, 0) : fill);
    }
  }
  if (m_selection.GetCount() > 1 && m_groupFrame.GetSize() == 8) {
    CPen pen(PS_DOT, 0, RGB(0, 0, 255));
    pDC->SelectObject(&pen);
    CPoint ring[9];
    for (int i = 0; i < 8; ++i)
      ring[i] = LPtoDP(m_groupFrame[i]);
    ring[8] = ring[0];
    pDC->Polyline(ring, 9);
  }
  if (m_selection.GetCount() == 1) {
    LayoutAdditionalHandles();
    CVEPVisualProxy* proxy = CVEPVisualProxy::GetInstance();
    for (auto& item : m_addi) {
      int type = static_cast<int>(item->GetHandleType());
      if (proxy)
        proxy->DoDrawAddiWithType(pDC, item->m_rcDevice, type);
      else
        pDC->Draw3dRect(item->m_rcDevice, RGB(255, 255, 255), RGB(64, 64, 64));
    }
  }
  pDC->RestoreDC(saved);
}

void CVEPCanvasCore::DrawRulers(CDC* pDC)
{
  const int saved = pDC->SaveDC();
  SetDeviceMapping(pDC);
  const CSize client = m_map.GetClientSize();
  const int t = m_rulers.nThickness;
  pDC->FillSolidRect(CRect(0, 0, client.cx, t), kRulerColor);
  pDC->FillSolidRect(CRect(0, 0, t, client.cy), kRulerColor);
  CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
  pDC->SelectObject(&pen);
  pDC->MoveTo(t, t - 1);
  pDC->LineTo(client.cx, t - 1);
  pDC->MoveTo(t - 1, t);
  pDC->LineTo(t - 1, client.cy);
  pDC->SelectObject(&gfxData.m_fontGlobal);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(RGB(0, 0, 0));
  for (const VEPRulerState::Tick& tick : m_rulers.GetTicks(m_map, TRUE)) {
    const int len = tick.bMajor ? t / 2 : t / 5;
    pDC->MoveTo(tick.nPos, t - 1 - len);
    pDC->LineTo(tick.nPos, t - 1);
    if (tick.bMajor) {
      CString label;
      label.Format("%d", tick.nValue);
      pDC->TextOut(tick.nPos + 2, 1, label);
    }
  }
  for (const VEPRulerState::Tick& tick : m_rulers.GetTicks(m_map, FALSE)) {
    const int len = tick.bMajor ? t / 2 : t / 5;
    pDC->MoveTo(t - 1 - len, tick.nPos);
    pDC->LineTo(t - 1, tick.nPos);
    if (tick.bMajor) {
      CString label;
      label.Format("%d", tick.nValue);
      pDC->TextOut(1, tick.nPos + 1, label);
    }
  }
  pDC->RestoreDC(saved);
}

void CVEPCanvasCore::DrawPage(CDC* pDC)
{
  if (!pDC)
    return;
  const int saved = pDC->SaveDC();
  SetDeviceMapping(pDC);
  const CRect page = GetPageRect();
  DrawPaper(pDC, page, FALSE);
  CVEPCanvasMapping flat;
  flat.SetPageSize(page.Size());
  flat.SetClientSize(page.Size());
  DrawGrid(pDC, CRect(CPoint(0, 0), page.Size()), flat);
  SetDeviceMapping(pDC);
  DrawShapes(pDC, page, FALSE);
  pDC->RestoreDC(saved);
}

BOOL CVEPCanvasCore::ExportAsBmpfile(const CString& strPath)
{
  const CSize page = m_map.GetPageSize();
  if (page.cx <= 0 || page.cy <= 0 || strPath.IsEmpty())
    return FALSE;
  CImageDC dc;
  if (!dc.Create(page.cx, page.cy, m_crPaper == kVENoColor ? RGB(255, 255, 255) : m_crPaper))
    return FALSE;
  DrawPage(&dc);
  return dc.SaveBmp(strPath);
}

// ======================================================================== hit testing

VEPHitInfo CVEPCanvasCore::HitTest(CPoint ptDevice) const
{
  VEPHitInfo hit;
  if (const int ruler = HitTestRuler(ptDevice)) {
    hit.nKind = VEPHitInfo::ruler;
    hit.nHandleKind = ruler;
    return hit;
  }
  if (IsDesignMode()) {
    if (m_selection.GetCount() == 1) {
      for (const auto& item : m_addi)
        if (item->m_rcDevice.PtInRect(ptDevice)) {
          hit.nKind = VEPHitInfo::additional;
          hit.pShape = GetCurrentSelectedShape();
          hit.pAddi = item.get();
          return hit;
        }
    }
    CVEPHandleList handles;
    for (int s = m_selection.GetCount() - 1; s >= 0; --s) {
      CVEDrawShape* p = m_selection.GetAt(s);
      GetShapeHandles(p, handles);
      for (int i = 0; i < handles.GetCount(); ++i) {
        CRect sq = HandleSquare(LPtoDP(handles.GetAt(i).pt));
        sq.InflateRect(1, 1);
        if (sq.PtInRect(ptDevice)) {
          hit.nKind = VEPHitInfo::handle;
          hit.pShape = p;
          hit.nHandleKind = handles.GetAt(i).nKind;
          return hit;
        }
      }
    }
  }
  CVEDrawShape* pTop = nullptr;
  if (CVEPortShape* pPort = HitTestPort(ptDevice, &pTop)) {
    hit.nKind = VEPHitInfo::port;
    hit.pShape = pTop;
    hit.pPort = pPort;
    return hit;
  }
  if (CVEDrawShape* p = ShapeAtPoint(DPtoLP(ptDevice))) {
    hit.nKind = VEPHitInfo::shape;
    hit.pShape = p;
  }
  return hit;
}

CVEDrawShape* CVEPCanvasCore::ShapeAtPoint(CPoint ptLogical) const
{
  if (!m_pModel)
    return nullptr;
  const CVEDrawShapeSet& set = m_pModel->GetShapeSet();
  for (int i = set.GetCount() - 1; i >= 0; --i) {
    CVEDrawShape* p = set.GetAt(i);
    if (!p->IsVisible())
      continue;
    CRect b = p->GetBoundRect();
    b.InflateRect(3, 3);
    if (!Touches(b, CRect(ptLogical, ptLogical)))
      continue;
    if (p->HitTest(ptLogical))
      return p;
  }
  return nullptr;
}

void CVEPCanvasCore::ShapesInRect(const CRect& rcLogical, CVECompList& list) const
{
  if (!m_pModel)
    return;
  CRect r(rcLogical);
  r.NormalizeRect();
  for (CVEDrawShape* p : m_pModel->GetShapeSet()) {
    if (!p->IsVisible())
      continue;
    const CRect s = p->GetSnapRect();
    if (s.left >= r.left && s.top >= r.top && s.right <= r.right && s.bottom <= r.bottom)
      list.AddTail(p);
  }
}

// ======================================================================== selection

void CVEPCanvasCore::AfterSelectionChange()
{
  // The group frame of a multiple selection.
  const CRect oldFrame = m_groupFrame.GetSize() == 8 ? CRect(m_groupFrame[0], m_groupFrame[4]) : CRect();
  if (m_selection.GetCount() > 1) {
    CRect r;
    for (CVEDrawShape* p : m_selection)
      r = CVEDrawHelper::GetMaxRectExt(r, p->GetSnapRect());
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    m_ptGroupHandle = CPoint(cx, r.top - GetOutLength());
    m_groupFrame.SetSize(8);
    m_groupFrame[0] = CPoint(r.left, r.top);
    m_groupFrame[1] = CPoint(cx, r.top);
    m_groupFrame[2] = CPoint(r.right, r.top);
    m_groupFrame[3] = CPoint(r.right, cy);
    m_groupFrame[4] = CPoint(r.right, r.bottom);
    m_groupFrame[5] = CPoint(cx, r.bottom);
    m_groupFrame[6] = CPoint(r.left, r.bottom);
    m_groupFrame[7] = CPoint(r.left, cy);
  } else {
    m_ptGroupHandle = CPoint(-1, -1);
    m_groupFrame.RemoveAll();
  }
  if (!oldFrame.IsRectNull())
    InvalidateRectExtend(oldFrame);
  if (m_groupFrame.GetSize() == 8)
    InvalidateRectExtend(CRect(m_groupFrame[0], m_groupFrame[4]));
}

void CVEPCanvasCore::AddToSelection(CVEDrawShape* pShape)
{
  if (!pShape || IsSelected(pShape))
    return;
  if (CVEDrawShape* pOld = GetCurrentSelectedShape())
    InvalidateDeviceRect(GetShapeDeviceRect(pOld));  // its additional handles go
  ClearAllAdditionalHandle();
  m_selection.AddTail(pShape);
  pShape->SetSelectedMode(TRUE);
  AfterSelectionChange();
  if (m_selection.GetCount() == 1 && !(m_nCurrentDrawAction == VEP_ACTION_EDIT_POINTS))
    DoGenInitItems(pShape);
  InvalidateDeviceRect(GetShapeDeviceRect(pShape));
}

void CVEPCanvasCore::RemoveFromSelection(CVEDrawShape* pShape)
{
  const int i = m_selection.Find(pShape);
  if (i < 0)
    return;
  InvalidateDeviceRect(GetShapeDeviceRect(pShape));
  pShape->AddRef();
  ClearAllAdditionalHandle();
  m_selection.RemoveAt(i);
  pShape->SetSelectedMode(FALSE);
  AfterSelectionChange();
  if (m_selection.GetCount() == 1)
    DoGenInitItems(m_selection.GetHead());
  pShape->Release();
}

void CVEPCanvasCore::RemoveAllFromSelection(int bKeepPrevious, int bRepaint, int bNotify)
{
  if (bKeepPrevious)
    m_prevSelection = m_selection;
  if (bRepaint)
    for (CVEDrawShape* p : m_selection)
      InvalidateDeviceRect(GetShapeDeviceRect(p));
  ClearAllAdditionalHandle();
  CVECompList old;
  std::swap(old, m_selection);
  for (CVEDrawShape* p : old)
    p->SetSelectedMode(FALSE);
  AfterSelectionChange();
  if (bNotify)
    CheckSelectionChange(0);
}

void CVEPCanvasCore::ClearSelection() { RemoveAllFromSelection(0, 1, 1); }

void CVEPCanvasCore::SelectAll()
{
  RemoveAllFromSelection(1, 1, 0);
  for (int i = 0; i < GetShapeCount(); ++i) {
    CVEDrawShape* p = GetShapeAt(i);
    if (!p->IsVisible() || p->IsSelectProtect())
      continue;
    m_selection.AddTail(p);
    p->SetSelectedMode(TRUE);
    InvalidateDeviceRect(GetShapeDeviceRect(p));
  }
  AfterSelectionChange();
  if (m_selection.GetCount() == 1)
    DoGenInitItems(m_selection.GetHead());
  CheckSelectionChange(0);
}

void CVEPCanvasCore::DoCorrectTabOrder()
{
  if (!m_pModel || m_selection.GetCount() < 2)
    return;
  std::vector<std::pair<int, CVEDrawShape*>> order;
  for (CVEDrawShape* p : m_selection)
    order.emplace_back(m_pModel->GetShapeIndex(p), p);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  CVECompList sorted;
  for (const auto& e : order)
    sorted.AddTail(e.second);
  m_selection = sorted;
}

void CVEPCanvasCore::ResetToSelectMode()
{
  if (m_nCurrentDrawAction == VEP_ACTION_DRAW_LINK && !(m_pModel && m_pModel->IsPortShow()))
    InvalidateAll();  // the ports the link tool showed go
  DropTool();
  m_nCurrentDrawAction = VEP_ACTION_NONE;
  m_nCurrentDrawShapeType = 0;
  m_bDrawFlag = 0;
  m_nDrawType = VEP_DRAWTYPE_NONE;
  m_nCustomShapeID = 0;
  m_nDrawCursor = VEP_CURSOR_ARROW;
  m_nCursor = VEP_CURSOR_ARROW;
}

void CVEPCanvasCore::CheckSelectionChange(int /*nReserved*/)
{
  std::vector<const CVEDrawShape*> now(m_selection.begin(), m_selection.end());
  if (now == m_lastSeenSelection)
    return;
  m_lastSeenSelection = std::move(now);
  OnSelectionChanged();
}

// ---- additional handles and hooks ----------------------------------------------------------

void CVEPCanvasCore::ClearAllAdditionalHandle()
{
  for (const auto& item : m_addi)
    InvalidateDeviceRect(item->m_rcDevice);
  m_addi.clear();
}

void CVEPCanvasCore::AddNewAdditionalHandle(CVEPSelectHandleItem* pItem)
{
  if (!pItem)
    return;
  m_addi.emplace_back(pItem);
  LayoutAdditionalHandles();
  InvalidateDeviceRect(m_addi.back()->m_rcDevice);
}

CVEPSelectHandleItem* CVEPCanvasCore::GetAdditionalHandle(int i) const
{
  return i >= 0 && i < static_cast<int>(m_addi.size()) ? m_addi[static_cast<size_t>(i)].get() : nullptr;
}

void CVEPCanvasCore::DoGenInitItems(CVEDrawShape* pShape)
{
  if (pShape)
    AddNewAdditionalHandle(new CVEPSelectHandleItem(VEP_ADDI_KEY_SETTING));
}

void CVEPCanvasCore::DoWhenClickAddi() {}

void CVEPCanvasCore::DoShowEventPropDlg(CVEDrawShape* /*pShape*/) {}

void CVEPCanvasCore::DoEventAtAllGeometryUp(CVEDrawShape* /*pShape*/, const int& /*nCode*/, const CString& /*strText*/) {}

void CVEPCanvasCore::DoButtonClickEvent(CVEDrawShape* pShape, const int& /*nValue*/)
{
  if (pShape && pShape->GetEventType() != 0)
    DoEventAtAllGeometryUp(pShape, pShape->GetEventType(), pShape->GetEventString());
}

void CVEPCanvasCore::DoInitCompositeShape(CVECompositeShape* pShape, int /*nReserved*/)
{
  if (pShape)
    pShape->UpdateComp();
}

VEPMENU CVEPCanvasCore::CreateContextMenu() { return nullptr; }

void CVEPCanvasCore::KeepContextMenu(std::shared_ptr<void> menu)
{
  m_keptMenu.reset();
  m_keptMenu = std::move(menu);
}

// ======================================================================== drawing tools

void CVEPCanvasCore::SetCurrentDrawingCursor(int nCursorID)
{
  const BOOL bAllPorts = IsShowingAllPorts();
  DropTool();
  m_nDrawCursor = nCursorID;
  m_nCursor = nCursorID;
  m_nDrawType = VEP_DRAWTYPE_NONE;
  m_nCurrentDrawAction = VEP_ACTION_DRAW_BOX;
  if (IsShowingAllPorts() != bAllPorts)
    InvalidateAll();
}

void CVEPCanvasCore::StartCustomShapeID(int nID)
{
  DropTool();
  m_nCurrentDrawAction = VEP_ACTION_NONE;
  m_nDrawType = VEP_DRAWTYPE_CUSTOM;
  m_nCustomShapeID = nID;
  m_nDrawCursor = m_nCursor = VEP_CURSOR_DRAW;
}

void CVEPCanvasCore::AddShapePort(double dScaleX, double dScaleY)
{
  m_dPortScaleX = dScaleX;
  m_dPortScaleY = dScaleY;
}

void CVEPCanvasCore::FinishAllBox(int /*nReserved*/, CPoint /*pt*/)
{
  CallTool([](CVEPCanvasTool& t) {
    if (t.IsRunning())
      t.Finish();
  });
}

void CVEPCanvasCore::RestoreActionState(int /*nReserved*/) { ResetToSelectMode(); }

CVEDrawShape* CVEPCanvasCore::CreateShapeByType(UINT nType, const CRect& rcLogical)
{
  if (!m_pModel || nType == 0)
    return nullptr;
  CRect r(rcLogical);
  return m_pModel->DoCreateShapeByType(nType, r, CString(), nullptr);
}

BOOL CVEPCanvasCore::MakePointShape(UINT nType, const CPoint* pPoints, int nCount, PointShapeKind nKind)
{
  if (!m_pModel || !pPoints || nCount < 2)
    return FALSE;
  if (nKind == pointsPolyline || nKind == pointsPolygon) {
    CArray<CPoint, CPoint> points;
    for (int i = 0; i < nCount; ++i)
      points.Add(pPoints[i]);
    CVEDrawShape* pShape = nKind == pointsPolygon ? m_pModel->AddPolygonShape(nType, &points)
                                                  : m_pModel->AddPolylineShape(nType, &points, m_bDrawFlag);
    // The model holds what it made (a derived model may insert it without an undo step).
    if (!pShape || m_pModel->GetShapeIndex(pShape) < 0)
      return FALSE;
    RemoveAllFromSelection(0, 1, 0);
    AddToSelection(pShape);
    CheckSelectionChange(0);
    return TRUE;
  }
  CRect box(pPoints[0], pPoints[0]);
  for (int i = 1; i < nCount; ++i) {
    box.left = std::min(box.left, pPoints[i].x);
    box.top = std::min(box.top, pPoints[i].y);
    box.right = std::max(box.right, pPoints[i].x);
    box.bottom = std::max(box.bottom, pPoints[i].y);
  }
  CVEDrawShape* pShape = CreateShapeByType(nType, box);
  if (!pShape)
    return FALSE;
  pShape->SetPoints(pPoints, nCount);
  const BOOL bDone = InsertNewShape(pShape);
  pShape->Release();
  return bDone;
}

BOOL CVEPCanvasCore::MakeLink(UINT nType, CVEDrawShape* /*pFrom*/, CPoint ptFrom, CVEDrawShape* /*pTo*/, CPoint ptTo,
                              CVEPortShape* pFromPort, CVEPortShape* pToPort)
{
  const CPoint pts[2] = {ptFrom, ptTo};
  CRect box(ptFrom, ptTo);
  box.NormalizeRect();
  CVEDrawShape* pShape = CreateShapeByType(nType, box);
  if (!pShape)
    return FALSE;
  if (auto* pLink = DYNAMIC_DOWNCAST(CVELinkShape, pShape))
    pLink->Create(pts, 2, pFromPort, pToPort);
  else
    pShape->SetPoints(pts, 2);
  const BOOL bDone = InsertNewShape(pShape);
  pShape->Release();
  return bDone;
}

BOOL CVEPCanvasCore::DoCompositeAction(const CVECompList& list)
{
  if (!m_pModel)
    return FALSE;
  // The list may be the selection itself, which changes below.
  CVECompList shapes;
  CRect all;
  for (CVEDrawShape* p : list)
    if (p && m_pModel->GetShapeIndex(p) >= 0 && shapes.Find(p) < 0) {
      shapes.AddTail(p);
      all = CVEDrawHelper::GetMaxRectExt(all, p->GetSnapRect());
    }
  if (shapes.GetCount() < 2)
    return FALSE;
  CVEDrawShape* pShape = CreateShapeByType(VE_TYPE_COMPOSITE, all);
  auto* pComp = pShape ? DYNAMIC_DOWNCAST(CVECompositeShape, pShape) : nullptr;
  if (!pComp) {
    if (pShape)
      pShape->Release();
    return FALSE;
  }
  m_pModel->DoInitCreateShape(pComp);
  RemoveAllFromSelection(0, 1, 0);
  const BOOL bDone = DoAction(new CVECompositeAction(m_pModel, pComp, shapes));
  if (bDone) {
    DoInitCompositeShape(pComp, 0);
    AddToSelection(pComp);
  }
  CheckSelectionChange(0);
  pComp->Release();
  return bDone;
}

BOOL CVEPCanvasCore::DoUnGroupAction(CVECompositeShape* pComposite)
{
  if (!m_pModel)
    return FALSE;
  if (!pComposite)
    for (int i = m_selection.GetCount() - 1; i >= 0 && !pComposite; --i)
      pComposite = DYNAMIC_DOWNCAST(CVECompositeShape, m_selection.GetAt(i));
  if (!pComposite || m_pModel->GetShapeIndex(pComposite) < 0 || pComposite->GetCompCount() == 0)
    return FALSE;
  pComposite->AddRef();
  RemoveAllFromSelection(0, 1, 0);
  auto* pAction = new CVEUngroupAction(m_pModel, pComposite);
  const BOOL bDone = DoAction(pAction);
  if (bDone)
    for (CVEDrawShape* p : pAction->GetShapes())
      AddToSelection(p);
  CheckSelectionChange(0);
  pComposite->Release();
  return bDone;
}

// ======================================================================== commands and edits

int CVEPCanvasCore::GetShapeCount() const { return m_pModel ? m_pModel->GetCompsCount() : 0; }

CVEDrawShape* CVEPCanvasCore::GetShapeAt(int i) const { return m_pModel ? m_pModel->GetShapeAt(i) : nullptr; }

BOOL CVEPCanvasCore::DoAction(CVEAction* pAction)
{
  if (!pAction)
    return FALSE;
  if (!m_pModel || !m_pModel->Do(pAction, TRUE)) {
    delete pAction;
    return FALSE;
  }
  return TRUE;
}

BOOL CVEPCanvasCore::MoveSelection(int dx, int dy)
{
  if (!m_pModel || (dx == 0 && dy == 0))
    return FALSE;
  CVECompList list;
  CRect all;
  for (CVEDrawShape* p : m_selection)
    if (!p->IsLocked()) {
      list.AddTail(p);
      all = CVEDrawHelper::GetMaxRectExt(all, p->GetSnapRect());
    }
  if (list.IsEmpty())
    return FALSE;
  if (m_pModel->m_bKeepInsideCanvas) {
    // The moved shapes' bounds stay inside the canvas rectangle.
    const CRect canvas = m_pModel->m_rcCanvas;
    if (all.Width() <= canvas.Width())
      dx = std::clamp<int>(dx, canvas.left - all.left, canvas.right - all.right);
    if (all.Height() <= canvas.Height())
      dy = std::clamp<int>(dy, canvas.top - all.top, canvas.bottom - all.bottom);
    if (dx == 0 && dy == 0)
      return FALSE;
  }
  return DoAction(new CVEMoveCompsAction(m_pModel, list, CSize(dx, dy)));
}

BOOL CVEPCanvasCore::ResizeShape(CVEDrawShape* pShape, const CRect& rcLogical)
{
  if (!m_pModel || !pShape || pShape->IsLocked())
    return FALSE;
  CRect r(rcLogical);
  r.NormalizeRect();
  if (r == pShape->GetSnapRect())
    return FALSE;
  return DoAction(new CVEResizeCompsAction(m_pModel, pShape, r));
}

BOOL CVEPCanvasCore::DeleteSelection()
{
  if (!m_pModel)
    return FALSE;
  CVECompList list;
  for (CVEDrawShape* p : m_selection)
    if (!p->IsLocked())
      list.AddTail(p);
  if (list.IsEmpty())
    return FALSE;
  return DoAction(new CVERemoveCompsAction(m_pModel, list));
}

BOOL CVEPCanvasCore::InsertNewShape(CVEDrawShape* pShape)
{
  if (!m_pModel || !pShape)
    return FALSE;
  m_pModel->DoInitCreateShape(pShape);
  if (!DoAction(new CVEAddCompsAction(m_pModel, pShape)))
    return FALSE;
  RemoveAllFromSelection(0, 1, 0);
  AddToSelection(pShape);
  CheckSelectionChange(0);
  return TRUE;
}

BOOL CVEPCanvasCore::DoCommand(UINT nID)
{
  auto arm = [this](UINT nType, int nCursor, int nAction) {
    m_nCurrentDrawShapeType = nType;
    SetCurrentDrawingCursor(nCursor);
    m_nCurrentDrawAction = nAction;
    m_bDrawFlag = 0;
    if (nAction == VEP_ACTION_DRAW_LINK)
      InvalidateAll();  // every port shows while links are drawn
    return TRUE;
  };
  auto zorder = [this](CVEZOrderAction::Kind kind) {
    if (!m_pModel || m_selection.IsEmpty())
      return TRUE;
    DoAction(new CVEZOrderAction(m_pModel, m_selection, kind));
    return TRUE;
  };
  switch (nID) {
  case ID_VEP_TOOL_SELECT: ResetToSelectMode(); return TRUE;
  case ID_VEP_DRAW_LINE: return arm(VE_TYPE_LINE, VEP_CURSOR_DRAW, VEP_ACTION_DRAW_LINE);
  case ID_VEP_DRAW_POLYLINE: return arm(VE_TYPE_LINE, VEP_CURSOR_POLY, VEP_ACTION_DRAW_POLYLINE);
  case ID_VEP_DRAW_RECT: return arm(VE_TYPE_RECT, VEP_CURSOR_DRAW, VEP_ACTION_DRAW_BOX);
  case ID_VEP_DRAW_ELLIPSE: return arm(VE_TYPE_ELLIPSE, VEP_CURSOR_DRAW, VEP_ACTION_DRAW_ELLIPSE);
  case ID_VEP_DRAW_POLYGON: return arm(VE_TYPE_POLYGON, VEP_CURSOR_POLY, VEP_ACTION_DRAW_POLYGON);
  case ID_VEP_DRAW_TEXT: return arm(VE_TYPE_STATIC, VEP_CURSOR_TEXT, VEP_ACTION_DRAW_TEXT);
  case ID_VEP_DRAW_LINK: return arm(VE_TYPE_LINK, VEP_CURSOR_LINK, VEP_ACTION_DRAW_LINK);
  case ID_VEP_GRID:
  case ID_VEP_SNAP_GRID:
    if (m_pModel) {
      CVEFormProperties* props = m_pModel->GetDefaultProperty();
      int& value = nID == ID_VEP_GRID ? props->m_nShowGrid : props->m_nSnapToGrid;
      value = value ? 0 : 1;
      m_pModel->OnModelPropertyChange(nID == ID_VEP_GRID ? P_ID_FORM_SHOW_GRID : P_ID_FORM_SNAP_GRID);
    }
    return TRUE;
  case ID_VEP_ZOOM_100: SetNewZoomScale(100, TRUE, TRUE); return TRUE;
  case ID_VEP_ZOOM_IN: ZoomIn(); return TRUE;
  case ID_VEP_ZOOM_OUT: ZoomOut(); return TRUE;
  case ID_VEP_ZOOM_FIT: ZoomToFit(); return TRUE;
  case ID_VEP_ZOOM_SELECTION:
    if (!m_selection.IsEmpty()) {
      CRect r;
      for (CVEDrawShape* p : m_selection)
        r = CVEDrawHelper::GetMaxRectExt(r, p->GetSnapRect());
      ZoomToRect(r);
    }
    return TRUE;
  case ID_VEP_BRING_TO_FRONT: return zorder(CVEZOrderAction::toFront);
  case ID_VEP_SEND_TO_BACK: return zorder(CVEZOrderAction::toBack);
  case ID_VEP_BRING_FORWARD: return zorder(CVEZOrderAction::forward);
  case ID_VEP_SEND_BACKWARD: return zorder(CVEZOrderAction::backward);
  case ID_VEP_MOVE_LEFT: MoveSelection(-1, 0); return TRUE;
  case ID_VEP_MOVE_RIGHT: MoveSelection(1, 0); return TRUE;
  case ID_VEP_MOVE_UP: MoveSelection(0, -1); return TRUE;
  case ID_VEP_MOVE_DOWN: MoveSelection(0, 1); return TRUE;
  case ID_VEP_EDIT_DELETE: DeleteSelection(); return TRUE;
  case ID_VEP_EDIT_SELECT_ALL: SelectAll(); return TRUE;
  case ID_VEP_EDIT_UNDO:
    if (m_pModel)
      m_pModel->UndoMacro(1);
    return TRUE;
  case ID_VEP_EDIT_REDO:
    if (m_pModel)
      m_pModel->RedoMacro(1);
    return TRUE;
  default:
    return FALSE;
  }
}

BOOL CVEPCanvasCore::GetCommandState(UINT nID, BOOL& bEnabled, BOOL& bChecked) const
{
  const BOOL bEdit = m_pModel && IsDesignMode();
  const BOOL bSel = bEdit && !m_selection.IsEmpty();
  bChecked = FALSE;
  auto tool = [&](UINT nType, int nAction) {
    bEnabled = bEdit;
    bChecked = m_nCurrentDrawShapeType == nType && m_nCurrentDrawAction == nAction;
    return TRUE;
  };
  switch (nID) {
  case ID_VEP_TOOL_SELECT:
    bEnabled = m_pModel != nullptr;
    bChecked = IsSelectMode();
    return TRUE;
  case ID_VEP_DRAW_LINE: return tool(VE_TYPE_LINE, VEP_ACTION_DRAW_LINE);
  case ID_VEP_DRAW_POLYLINE: return tool(VE_TYPE_LINE, VEP_ACTION_DRAW_POLYLINE);
  case ID_VEP_DRAW_RECT: return tool(VE_TYPE_RECT, VEP_ACTION_DRAW_BOX);
  case ID_VEP_DRAW_ELLIPSE: return tool(VE_TYPE_ELLIPSE, VEP_ACTION_DRAW_ELLIPSE);
  case ID_VEP_DRAW_POLYGON: return tool(VE_TYPE_POLYGON, VEP_ACTION_DRAW_POLYGON);
  case ID_VEP_DRAW_TEXT: return tool(VE_TYPE_STATIC, VEP_ACTION_DRAW_TEXT);
  case ID_VEP_DRAW_LINK: return tool(VE_TYPE_LINK, VEP_ACTION_DRAW_LINK);
  case ID_VEP_GRID:
    bEnabled = m_pModel != nullptr;
    bChecked = m_grid.bShow;
    return TRUE;
  case ID_VEP_SNAP_GRID:
    bEnabled = m_pModel != nullptr;
    bChecked = m_grid.bSnap;
    return TRUE;
  case ID_VEP_ZOOM_100:
    bEnabled = TRUE;
    bChecked = GetZoomPercent() == 100;
    return TRUE;
  case ID_VEP_ZOOM_IN: bEnabled = GetZoomPercent() < VEP_ZOOM_MAX; return TRUE;
  case ID_VEP_ZOOM_OUT: bEnabled = GetZoomPercent() > VEP_ZOOM_MIN; return TRUE;
  case ID_VEP_ZOOM_FIT: bEnabled = TRUE; return TRUE;
  case ID_VEP_ZOOM_SELECTION: bEnabled = !m_selection.IsEmpty(); return TRUE;
  case ID_VEP_BRING_TO_FRONT:
  case ID_VEP_SEND_TO_BACK:
  case ID_VEP_BRING_FORWARD:
  case ID_VEP_SEND_BACKWARD:
  case ID_VEP_MOVE_LEFT:
  case ID_VEP_MOVE_RIGHT:
  case ID_VEP_MOVE_UP:
  case ID_VEP_MOVE_DOWN:
  case ID_VEP_EDIT_DELETE: bEnabled = bSel; return TRUE;
  case ID_VEP_EDIT_SELECT_ALL: bEnabled = bEdit && GetShapeCount() > 0; return TRUE;
  case ID_VEP_EDIT_UNDO: bEnabled = bEdit && m_pModel->GetUndoCount() > 0; return TRUE;
  case ID_VEP_EDIT_REDO: bEnabled = bEdit && m_pModel->GetRedoCount() > 0; return TRUE;
  default:
    return FALSE;
  }
}

// ======================================================================== timers

int CVEPCanvasCore::RegisterTimerEvent(CVEDrawShape* pShape, UINT nElapse)
{
  if (!pShape || nElapse == 0)
    return 0;
  int id = m_nNextTimerID;
  while (m_timers.count(id))
    id = id == INT_MAX ? 1 : id + 1;
  m_nNextTimerID = id == INT_MAX ? 1 : id + 1;
  pShape->AddRef();
  m_timers[id] = TimerEntry{pShape, nElapse};
  if (m_pTimerSource)
    m_pTimerSource->SetTimer(static_cast<UINT>(id), nElapse);
  return id;
}

void CVEPCanvasCore::UnregisterTimerEvent(int nTimerID)
{
  auto it = m_timers.find(nTimerID);
  if (it == m_timers.end())
    return;
  CVEDrawShape* p = it->second.pShape;
  m_timers.erase(it);
  if (m_pTimerSource)
    m_pTimerSource->KillTimer(static_cast<UINT>(nTimerID));
  p->Release();
}

void CVEPCanvasCore::DropShapeTimers(CVEDrawShape* pShape)
{
  std::vector<int> ids;
  for (const auto& [id, entry] : m_timers)
    if (entry.pShape == pShape)
      ids.push_back(id);
  for (int id : ids)
    UnregisterTimerEvent(id);
}

void CVEPCanvasCore::DropAllTimers()
{
  std::map<int, TimerEntry> timers;
  timers.swap(m_timers);
  for (const auto& [id, entry] : timers) {
    if (m_pTimerSource)
      m_pTimerSource->KillTimer(static_cast<UINT>(id));
    entry.pShape->Release();
  }
}

void CVEPCanvasCore::OnTimer(UINT nIDEvent)
{
  auto it = m_timers.find(static_cast<int>(nIDEvent));
  if (it == m_timers.end())
    return;
  CVEDrawShape* p = it->second.pShape;
  // The shape may stop its timer, or leave the model, while it handles the call.
  p->AddRef();
  p->OnTimer(nIDEvent);
  p->Release();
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
    m_pModel = nullptr;
  }
  m_pBuffer.reset();
  m_dirty.clear();
  m_keptMenu.reset();
  gfxData.FreeObjectCache();
  ResetToSelectMode();
}
