// VEDataModel.cpp: page properties, the undo manager and the data model.

#include "vediagram/VEDataModel.h"

#include "vediagram/VECanvasCore.h"
#include "vediagram/VECompositeShape.h"
#include "vediagram/VEImageShape.h"
#include "vediagram/VEShapeRecord.h"
#include "vediagram/VEShapes.h"
#include "vediagram/VEStaticShape.h"

#include "platform/Archive.h"
#include "platform/File.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

// Keeps a diagram document's shapes, page settings and undo history, and stores the shapes and
// settings in an archive. An edit made as an undo step goes through Do, which runs the action,
// puts it on the done list and reports it to DoActionChange; the data model passes that on to the
// attached canvases through NotifyObserver. Undo and redo move actions between two lists, and the
// modified state compares the length of the done list with a clean position, plus a flag for
// direct writes. Loading, copying and assignment share Load, which reads a whole record into
// locals before it replaces the content.
IMPLEMENT_DYNAMIC(CVEDataModelBase, CObject)

namespace {

// Written on storing and passed as the highest accepted version on loading, so a change to the
// field list in Serialize needs a new number here.
constexpr DWORD kFormPropVersion = 1;

} // namespace

void VEWriteFormatHead(CArchive& ar, const char* pszMagic, DWORD dwVersion)
{
  ar.Write(pszMagic, 4);
  ar << dwVersion;
}

DWORD VEReadFormatHead(CArchive& ar, const char* pszMagic, DWORD dwMaxVersion, const char* pszWhat)
{
  char magic[4];
  ar.Read(magic, 4);
  // Compares exactly four bytes, without a terminator. This comes before the version is read, so a
  // foreign file is reported as a bad format and not as a newer version.
  if (std::memcmp(magic, pszMagic, 4) != 0)
    ar.ThrowException(CArchiveException::badFormat, pszWhat);
  return VELoadVersion<DWORD>(ar, dwMaxVersion, pszWhat);
}

// ---------------------------------------------------------------------------------------
// CVEFormProperties

BOOL CVEFormProperties::GetPageProp(int nPropID, VE_VALUE& value) const
{
  switch (nPropID) {
  case P_ID_FORM_SHOW_GRID: value.SetInt(m_nShowGrid); return TRUE;
  case P_ID_FORM_GRID_X: value.SetDouble(m_dGridX); return TRUE;
  case P_ID_FORM_GRID_Y: value.SetDouble(m_dGridY); return TRUE;
  case P_ID_FORM_GRID_STYLE: value.SetInt(m_nGridStyle); return TRUE;
  case P_ID_FORM_SHOW_PAGE: value.SetInt(m_nShowPage); return TRUE;
  case P_ID_FORM_SNAP_GRID: value.SetInt(m_nSnapToGrid); return TRUE;
  case P_ID_FORM_GRID_MAJOR: value.SetInt(m_nGridMajor); return TRUE;
  case P_ID_FORM_PAPER_COLOR: value.SetColor(m_crPaper); return TRUE;
  default: return FALSE;
  }
}

// Each TryGet call gets the member itself as its target, and its result is returned unchanged.
// Observers are not told from here; the caller does that through OnModelPropertyChange.
BOOL CVEFormProperties::SetPageProp(int nPropID, const VE_VALUE& value)
{
  switch (nPropID) {
  case P_ID_FORM_SHOW_GRID: return value.TryGetInt(m_nShowGrid);
  case P_ID_FORM_GRID_X: return value.TryGetDouble(m_dGridX);
  case P_ID_FORM_GRID_Y: return value.TryGetDouble(m_dGridY);
  case P_ID_FORM_GRID_STYLE: return value.TryGetInt(m_nGridStyle);
  case P_ID_FORM_SHOW_PAGE: return value.TryGetInt(m_nShowPage);
  case P_ID_FORM_SNAP_GRID: return value.TryGetInt(m_nSnapToGrid);
  case P_ID_FORM_GRID_MAJOR: return value.TryGetInt(m_nGridMajor);
  case P_ID_FORM_PAPER_COLOR: return value.TryGetColor(m_crPaper);
  default: return FALSE;
  }
}

void CVEFormProperties::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    // The fields carry no tags, so this order is the format: the reading chain below must name the
    // same members in the same order.
    ar << kFormPropVersion << m_bDesignMode << m_nShowGrid << m_dGridX << m_dGridY << m_nGridStyle << m_nShowPage
       << m_nSnapToGrid << m_nGridMajor << m_crPaper;
    return;
  }
  VELoadVersion<DWORD>(ar, kFormPropVersion, "CVEFormProperties");
  // Reads into a local object, so an exception halfway through the record leaves this one as it
  // was.
  CVEFormProperties p;
  ar >> p.m_bDesignMode >> p.m_nShowGrid >> p.m_dGridX >> p.m_dGridY >> p.m_nGridStyle >> p.m_nShowPage >>
    p.m_nSnapToGrid >> p.m_nGridMajor >> p.m_crPaper;
  // Any non-zero stored number becomes TRUE, so later comparisons with TRUE hold.
  p.m_bDesignMode = p.m_bDesignMode ? TRUE : FALSE;
  *this = p;
}

// ---------------------------------------------------------------------------------------
// CVEDataModelBase

CVEDataModelBase::~CVEDataModelBase() = default;

BOOL CVEDataModelBase::Do(CVEAction* pAction, BOOL bExecute)
{
  if (!pAction)
    return FALSE;
  // Runs before either list is touched: a refusal leaves the history, including the steps that
  // could be redone, as it was, and the caller still owns the action.
  if (bExecute && !pAction->Execute())
    return FALSE;
  m_done.emplace_back(pAction);
  m_undone.clear();
  // The clean position is checked against the new length. With the document saved at 5 steps and
  // two undone, 3 remain; a new step makes 4, and 5 >= 4 shows that the saved state was on the
  // dropped branch. Had it been saved at 3, that position would stay reachable by one undo.
  const long long pos = static_cast<long long>(m_done.size());
  if (m_nCleanPos >= pos)
    m_nCleanPos = -1;  // the saved state was among the dropped undone steps
  // Comes last, so that observers asking for the undo counts or the modified state already see the
  // new step.
  DoActionChange(pAction, stepDone);
  return TRUE;
}

// Takes steps from the back of the done list and appends them to the undone list, which therefore
// ends with the next one to redo. From done A, B, C, two steps leave done A and undone C, B; a
// following RedoMacro(1) takes B.
int CVEDataModelBase::UndoMacro(int nSteps)
{
  int n = 0;
  for (; n < nSteps && !m_done.empty(); ++n) {
    std::unique_ptr<CVEAction> a = std::move(m_done.back());
    m_done.pop_back();
    a->Undo();
    // The plain pointer is kept because the move below empties the unique_ptr; the action object
    // itself stays where it is, now owned by the undone list.
    CVEAction* p = a.get();
    m_undone.push_back(std::move(a));
    DoActionChange(p, stepUndone);
  }
  return n;
}

// The mirror of UndoMacro. It leaves the rest of the undone list alone, unlike Do, so further redo
// steps remain available.
int CVEDataModelBase::RedoMacro(int nSteps)
{
  int n = 0;
  for (; n < nSteps && !m_undone.empty(); ++n) {
    std::unique_ptr<CVEAction> a = std::move(m_undone.back());
    m_undone.pop_back();
    a->Redo();
    CVEAction* p = a.get();
    m_done.push_back(std::move(a));
    DoActionChange(p, stepRedone);
  }
  return n;
}

void CVEDataModelBase::GetUndoActionText(CStringArray& texts) const
{
  texts.RemoveAll();
  // Walks backwards because the newest step is at the back, which makes entry 0 the step that the
  // next undo takes.
  for (auto it = m_done.rbegin(); it != m_done.rend(); ++it)
    texts.Add((*it)->GetActionText());
}

void CVEDataModelBase::GetRedoActionText(CStringArray& texts) const
{
  texts.RemoveAll();
  for (auto it = m_undone.rbegin(); it != m_undone.rend(); ++it)
    texts.Add((*it)->GetActionText());
}

void CVEDataModelBase::ClearUndoHistory()
{
  // Must be read before the lists are cleared, since IsModified depends on the length of the done
  // list. With the clean position at 2 and 3 steps done, the document is modified; afterwards both
  // numbers are 0 and only the flag can still say so.
  const BOOL bModified = IsModified();
  m_undone.clear();
  m_done.clear();
  m_nCleanPos = 0;
  m_bModified = bModified;  // a change not yet saved stays one
}

void CVEDataModelBase::SetClean()
{
  m_nCleanPos = static_cast<long long>(m_done.size());
  m_bModified = FALSE;
}

void CVEDataModelBase::SetModifiedFlag(const BOOL& bModified)
{
  if (bModified)
    m_bModified = TRUE;
  else
    SetClean();
}

BOOL CVEDataModelBase::IsModified() const
{
  // Two independent sources: the flag for direct writes, which undoing cannot clear, and the
  // distance from the clean position. A position of -1 never equals a list length, so the document
  // then stays modified until SetClean.
  return m_bModified || m_nCleanPos != static_cast<long long>(m_done.size());
}

// ---------------------------------------------------------------------------------------
// CVEDataModel

IMPLEMENT_SERIAL(CVEDataModel, CVEDataModelBase, 0)

namespace {

// Versions the model record alone. The document head has its own number, because Serialize can
// also be used without that head, as Assign does.
constexpr DWORD kModelVersion = 1;
constexpr char kDocMagic[] = "QJMG";
constexpr DWORD kDocVersion = 1;
// The smallest stored top-level entry: a reference tag and its index.
constexpr UINT kMinShapeBytes = 5;

/// A box of this size stands in for an empty drop rectangle.
constexpr int kDefaultBoxWidth = 100;
constexpr int kDefaultBoxHeight = 60;
constexpr int kDefaultTextHeight = 30;
constexpr int kDefaultGroupSize = 100;

/// Lines and links may be flat: only a rectangle of one point is empty for them.
bool IsLineType(UINT nType)
{
  return nType == VE_TYPE_LINE || nType == VE_TYPE_LINK;
}

/// The default box of a type, centred on a point.
CRect DefaultBox(UINT nType, const CPoint& pt)
{
  int cx = kDefaultBoxWidth, cy = kDefaultBoxHeight;
  if (nType == VE_TYPE_STATIC || nType == VE_TYPE_LABEL)
    cy = kDefaultTextHeight;
  else if (nType == VE_TYPE_COMPOSITE || nType == VE_TYPE_GROUP)
    cx = cy = kDefaultGroupSize;
  else if (IsLineType(nType))
    cy = 0;
  // The far edges are computed as near edge plus size, so the box keeps its exact size even if a
  // size is odd. A rectangle dropped at (50, 50) gets (0, 20, 100, 80); a line gets (0, 50, 100,
  // 50).
  return CRect(pt.x - cx / 2, pt.y - cy / 2, pt.x - cx / 2 + cx, pt.y - cy / 2 + cy);
}

// Projects p onto the line through a and b and clamps the position t to the segment. For a (0, 0)
// and b (10, 0), the point (5, 3) gives t = 0.5 and distance 3; (13, 4) gives 1.3, clamped to 1,
// and distance 5 from b.
double DistanceToSegment(const CPoint& p, const CPoint& a, const CPoint& b)
{
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double len2 = dx * dx + dy * dy;
  // A segment of zero length has no direction to divide by; t = 0 then measures the distance to a.
  double t = len2 > 0 ? ((static_cast<double>(p.x) - a.x) * dx + (static_cast<double>(p.y) - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

/// TRUE when the shape's outline passes within dRadius of the point.
bool OutlineNear(const CVEDrawShape& shape, const CPoint& pt, double dRadius)
{
  VEPSimpleCompositePolygon path(16, 16);
  shape.GetPathSimplePolygon(path);
  for (int f = 0; f < path.GetCount(); ++f) {
    const VEPSimplePolygon& figure = path.GetAt(f);
    VEPCreatePolygon flat;
    // Turns the figure into a plain list of points, so that the tests below only deal with
    // straight segments. A figure without points passes through them without a match.
    const int n = flat.CreatePolygon(figure);
    const CPoint* p = flat.GetPoints();
    // A single point forms no segment, so the loop below would miss it.
    if (n == 1 && CVEDrawHelper::Distance(p[0], pt) <= dRadius)
      return true;
    for (int i = 0; i + 1 < n; ++i)
      if (DistanceToSegment(pt, p[i], p[i + 1]) <= dRadius)
        return true;
    // The loop covers neighbouring points only, so the edge from the last point back to the first
    // is tested here. With two points that edge is the one already tested.
    if (n > 2 && figure.IsClosed() && DistanceToSegment(pt, p[n - 1], p[0]) <= dRadius)
      return true;
  }
  return false;
}

} // namespace

// VEPContainer is a reference bound to this object's own m_shapes, so the old name always shows
// the current set. Binding it before m_shapes is constructed is allowed, as nothing is read
// through it yet.
CVEDataModel::CVEDataModel() : VEPContainer(m_shapes) {}

// The base is default-constructed, as its copy constructor is deleted: history does not travel
// with a copy. The reference member must bind to this object's set and not to that of src.
CVEDataModel::CVEDataModel(const CVEDataModel& src) : CVEDataModelBase(), CVEShapeOwner(), VEPContainer(m_shapes)
{
  Assign(src);
  SetClean();
}

CVEDataModel& CVEDataModel::operator=(const CVEDataModel& src)
{
  if (this != &src) {
    Assign(src);
    // Load, called by Assign, ends with SetClean, so the flag has to be set after it. The
    // observers are told last and see the final state.
    SetModifiedFlag(TRUE);
    NotifyObserver(VEH_MODEL_RESET, nullptr);
  }
  return *this;
}

CVEDataModel::~CVEDataModel()
{
  // The history goes first, while the model and its shapes still exist, because its actions were
  // made for them.
  ClearUndoHistory();
  CVEDrawShapeSet none;
  ReplaceShapes(none);
}

CVEDataModel* CVEDataModel::Copy() const
{
  return new CVEDataModel(*this);
}

void CVEDataModel::Assign(const CVEDataModel& src)
{
  // Through the archive form, so that shapes shared among the source's shapes (links to
  // ports, children held twice) are shared the same way among the copies.
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    // Serialize is not const because it also loads; the storing branch only reads the model, which
    // is why the cast is acceptable here.
    const_cast<CVEDataModel&>(src).Serialize(ar);
    ar.Close();
  }
  mem.SeekToBegin();
  CArchive ar(&mem, CArchive::load);
  // Calls Load and not Serialize, so that each caller decides whether observers are told.
  Load(ar);
  // These three members are not part of the archive record and are copied by hand. They follow
  // Load, so a failed load leaves them alone too.
  m_strDocTitle = src.m_strDocTitle;
  m_bKeepInsideCanvas = src.m_bKeepInsideCanvas;
  m_bPortShow = src.m_bPortShow;
}

void CVEDataModel::ReplaceShapes(CVEDrawShapeSet& shapes)
{
  // The links are cleared while the old set still holds its references. A shape that lives on with
  // another holder would otherwise keep pointing at a model that let it go. A shape whose link
  // names another owner keeps that link.
  for (CVEDrawShape* p : m_shapes) {
    --p->m_nTopLevelHolders;
    if (p->GetModelOwner() == this)
      p->SetModel(nullptr);
  }
  m_shapes = shapes;
  shapes.RemoveAll();
  // The next id is worked out afresh from the new shapes: ids 4 and 9 give 10, and an empty set
  // gives 1.
  m_dwNextShapeID = 1;
  for (CVEDrawShape* p : m_shapes) {
    ++p->m_nTopLevelHolders;
    p->SetModel(this);
    m_dwNextShapeID = std::max<DWORD>(m_dwNextShapeID, p->GetShapeID() + 1);
  }
}

// An id is drawn from the counter at this point, before insertion, so it stays used up even if the
// shape is never added.
void CVEDataModel::DoInitCreateShape(CVEDrawShape* pShape)
{
  if (!pShape)
    return;
  pShape->SetModel(this);
  if (pShape->GetShapeID() == 0)
    pShape->SetShapeID(m_dwNextShapeID++);
}

BOOL CVEDataModel::InsertShape(CVEDrawShape* pShape, int nIndex, BOOL bNotify)
{
  // The holder count spares new shapes the linear search. It is not enough alone, since it is kept
  // on the shape and not per model; only Find tells whether this model has it.
  if (!pShape || (pShape->m_nTopLevelHolders > 0 && m_shapes.Find(pShape) >= 0))
    return FALSE;
  m_shapes.InsertAt(nIndex, pShape);
  ++pShape->m_nTopLevelHolders;
  pShape->SetModel(this);
  // A shape that arrives with its own id pushes the counter past it, so the next new shape does
  // not get the same one.
  if (pShape->GetShapeID() >= m_dwNextShapeID)
    m_dwNextShapeID = pShape->GetShapeID() + 1;
  if (bNotify)
    NotifyObserver(VEH_SHAPES_ADDED, pShape);
  return TRUE;
}

BOOL CVEDataModel::RemoveShape(CVEDrawShape* pShape, BOOL bNotify)
{
  const int i = m_shapes.Find(pShape);
  if (i < 0)
    return FALSE;
  // Kept alive until the observers have heard of it.
  pShape->AddRef();
  if (pShape->GetModelOwner() == this)
    pShape->SetModel(nullptr);
  --pShape->m_nTopLevelHolders;
  m_shapes.RemoveAt(i);
  if (bNotify)
    NotifyObserver(VEH_SHAPES_REMOVED, pShape);
  pShape->Release();
  return TRUE;
}

CVEDrawShape* CVEDataModel::DoCreateShapeByType(UINT nType, CRect& rect, CString strText, CVEToolBoxItem* /*pItem*/)
{
  CRect box(rect);
  box.NormalizeRect();
  // A line with no width or no height is still a proper line, while other types need both. A drop
  // of 80 x 0 therefore stays as it is for a line but becomes the default box for a rectangle.
  const bool bEmpty = IsLineType(nType) ? box.Width() == 0 && box.Height() == 0 : box.IsRectEmpty() != FALSE;
  if (bEmpty)
    box = DefaultBox(nType, rect.TopLeft());
  const CString strName = GetUniqueName(nType);
  CVEDrawShape* pShape = nullptr;
  switch (nType) {
  case VE_TYPE_STATIC:
  case VE_TYPE_LABEL: {
    auto* pText = new CVEStaticShape;
    pText->SetText(strText.IsEmpty() ? GetUniqueCaption(nType) : strText);
    pShape = pText;
    break;
  }
  case VE_TYPE_RECT: pShape = new CVERectShape; break;
  case VE_TYPE_ELLIPSE: pShape = new CVEEllipseShape2; break;
  case VE_TYPE_POLYGON: pShape = new CVEPolygonShape; break;
  case VE_TYPE_IMAGE: pShape = new CVEImageShape; break;
  case VE_TYPE_COMPOSITE: pShape = new CVECompositeShape; break;
  case VE_TYPE_GROUP: pShape = new CVEGroupShape; break;
  case VE_TYPE_LINE: pShape = new CVELineShape; break;
  case VE_TYPE_LINK: pShape = new CVELinkShape; break;
  case VE_TYPE_PORTS: pShape = new CVEDrawPortsShape; break;
  case VE_TYPE_PORT: pShape = new CVEPortShape; break;
  default: return nullptr;
  }
  pShape->Create(box, strName);
  if (nType == VE_TYPE_PORTS)
    static_cast<CVEDrawPortsShape*>(pShape)->CreateDefaultPorts();
  // Two type ids share CVEStaticShape, so the class alone does not tell which was asked for; the
  // requested id is written explicitly.
  pShape->SetShapeType(static_cast<int>(nType));
  return pShape;
}

namespace {

/// Prepares a shape a tool made and adds it on top as one undo step; the model holds it
/// afterwards and the caller's reference is given back. The shape, or null when refused.
CVEDrawShape* AddAsStep(CVEDataModel& model, CVEDrawShape* pShape)
{
  model.DoInitCreateShape(pShape);
  auto* pAction = new CVEAddCompsAction(&model, pShape);
  // Do takes ownership of the action only when it accepts it; after a refusal the action must be
  // deleted here.
  if (!model.Do(pAction, TRUE))
    delete pAction;
  // Asked before the release below, which may destroy a shape that the model did not take. After
  // it, the returned pointer is kept alive by the model alone.
  const BOOL bIn = model.GetShapeIndex(pShape) >= 0;
  pShape->Release();
  return bIn ? pShape : nullptr;
}

} // namespace

CVEDrawShape* CVEDataModel::AddPolygonShape(UINT nType, CArray<CPoint, CPoint>* pPoints)
{
  if (nType == 0 || !pPoints || pPoints->GetSize() < 3)
    return nullptr;
  auto* pShape = new CVEPolygonShape;
  pShape->Create(pPoints);
  pShape->SetShapeType(static_cast<int>(nType));
  pShape->SetObjectName(GetUniqueName(nType));
  return AddAsStep(*this, pShape);
}

CVEDrawShape* CVEDataModel::AddPolylineShape(UINT nType, CArray<CPoint, CPoint>* pPoints, int nArrow)
{
  if (nType == 0 || !pPoints || pPoints->GetSize() < 2)
    return nullptr;
  auto* pShape = new CVELineShape;
  pShape->Create(pPoints);
  pShape->SetShapeType(static_cast<int>(nType));
  pShape->SetObjectName(GetUniqueName(nType));
  // The end object is built only once the arrow property has been accepted, so the two do not
  // disagree.
  if (nArrow != 0 && pShape->PutPropValue(P_ID_ENDARROW, VE_VALUE(CVELineEndObject::kArrowHead)) == 1)
    pShape->BuildLineEndObject(CVELineEndObject::kArrowHead);
  return AddAsStep(*this, pShape);
}

CVEDrawShape* CVEDataModel::CreateShapeByTypeNew(UINT nType, CRect rect)
{
  CVEDrawShape* pShape = DoCreateShapeByType(nType, rect, CString(), nullptr);
  return pShape ? AddAsStep(*this, pShape) : nullptr;
}

CString CVEDataModel::CreateBaseName(UINT nType)
{
  switch (nType) {
  case VE_TYPE_STATIC: return "Text";
  case VE_TYPE_RECT: return "Rectangle";
  case VE_TYPE_ELLIPSE: return "Ellipse";
  case VE_TYPE_LINE: return "Line";
  case VE_TYPE_POLYGON: return "Polygon";
  case VE_TYPE_LINK: return "Link";
  case VE_TYPE_IMAGE: return "Image";
  case VE_TYPE_COMPOSITE: return "Composite";
  case VE_TYPE_GROUP: return "Group";
  case VE_TYPE_LABEL: return "Text";
  case VE_TYPE_PORT: return "Port";
  case VE_TYPE_HOTSPOT_RECT:
  case VE_TYPE_HOTSPOT_ELLIPSE:
  case VE_TYPE_HOTSPOT_POLYGON: return "HotSpot";
  default: return "Shape";
  }
}

CString CVEDataModel::CreateBaseCaption(UINT nType)
{
  return CreateBaseName(nType);
}

CString CVEDataModel::UniqueText(const CString& strStem, BOOL bCaption) const
{
  // Numbers in use after the stem; only 1 to count + 1 matter, one of them is free.
  const size_t limit = static_cast<size_t>(m_shapes.GetCount()) + 1;
  std::vector<bool> used(limit + 1, false);
  const int stemLen = strStem.GetLength();
  // Marks the number of a text that is exactly the stem followed by digits. With object names
  // Rectangle1 and Rectangle3 the limit is 3, slots 1 and 3 are marked, and the new name is
  // Rectangle2.
  auto mark = [&](const CString& s) {
    if (s.GetLength() <= stemLen || s.GetLength() > stemLen + 10 || std::strncmp(s.GetString(), strStem.GetString(), static_cast<size_t>(stemLen)) != 0)
      return;
    const char* digits = s.GetString() + stemLen;
    // Generated numbers have no leading zero, so Text01 does not occupy number 1.
    if (*digits == '0')
      return;
    size_t n = 0;
    for (const char* p = digits; *p; ++p) {
      if (*p < '0' || *p > '9')
        return;
      n = n * 10 + static_cast<size_t>(*p - '0');
    }
    // Larger numbers have no slot in the table: with two shapes, Rectangle7 is ignored.
    if (n <= limit)
      used[n] = true;
  };
  for (const CVEDrawShape* p : m_shapes) {
    if (bCaption) {
      mark(p->GetObjectCaption());
      mark(p->GetLabelText());
    } else {
      mark(p->GetObjectName());
    }
  }
  size_t n = 1;
  while (used[n])
    ++n;
  return FormatString("%s%zu", strStem.GetString(), n);
}

CString CVEDataModel::GetUniqueName(UINT nType)
{
  // The stem comes from a virtual call, so a derived model that overrides CreateBaseName gets its
  // own names numbered by the same rule.
  return UniqueText(CreateBaseName(nType), FALSE);
}

CString CVEDataModel::GetUniqueCaption(UINT nType)
{
  return UniqueText(CreateBaseCaption(nType), TRUE);
}

CVEDrawShape* CVEDataModel::FindCompWithName(const CString& strName) const
{
  if (strName.IsEmpty())
    return nullptr;
  for (CVEDrawShape* p : m_shapes)
    if (p->GetObjectName() == strName)
      return p;
  return nullptr;
}

CVEDrawShape* CVEDataModel::FindShapeWithKey1(const CString& strKey) const
{
  if (strKey.IsEmpty())
    return nullptr;
  for (CVEDrawShape* p : m_shapes)
    if (p->GetKeyId1() == strKey)
      return p;
  return nullptr;
}

CRect CVEDataModel::GetTotalSnapRect() const
{
  if (m_shapes.IsEmpty())
    return CRect();
  // Starts from a real shape, because an empty starting rectangle would pull the point (0, 0) into
  // the result. The edges are merged by hand, as the usual rectangle union skips rectangles
  // without width or height.
  CRect total = m_shapes.GetHead()->GetSnapRect();
  for (const CVEDrawShape* p : m_shapes) {
    const CRect r = p->GetSnapRect();
    total.left = std::min(total.left, r.left);
    total.top = std::min(total.top, r.top);
    total.right = std::max(total.right, r.right);
    total.bottom = std::max(total.bottom, r.bottom);
  }
  return total;
}

int CVEDataModel::ShapesAtPt(const CPoint& pt, CVEDrawShapeSet& set, int nRadius) const
{
  set.RemoveAll();
  const double r = std::max(0, nRadius);
  // Runs from the last index down, since the last shape is drawn on top and must come first in the
  // result.
  for (int i = m_shapes.GetCount() - 1; i >= 0; --i) {
    CVEDrawShape* p = m_shapes.GetAt(i);
    if (!p->IsVisible())
      continue;
    // A cheap test that spares distant shapes the outline walk. The comparisons include the right
    // and bottom edges, which the usual point-in-rectangle test leaves out.
    CRect near = p->GetBoundRect();
    near.InflateRect(nRadius + 3, nRadius + 3);
    if (pt.x < near.left || pt.x > near.right || pt.y < near.top || pt.y > near.bottom)
      continue;
    if (p->HitTest(pt) || OutlineNear(*p, pt, r))
      set.AddTail(p);
  }
  return set.GetCount();
}

BOOL CVEDataModel::Ungroup(CVEDrawShape* pGroup)
{
  auto* pComp = pGroup ? DYNAMIC_DOWNCAST(CVECompositeShape, pGroup) : nullptr;
  if (!pComp || GetShapeIndex(pComp) < 0 || pComp->GetCompCount() == 0)
    return FALSE;
  // The undoable step's change, run without keeping it: observers get it once, as a step.
  CVEUngroupAction action(this, pComp);
  if (!action.Execute())
    return FALSE;
  // The action is a local object, so the pointer is valid for observers only during this call.
  // FALSE asks for the hint of the forward direction, as for a step that was done.
  NotifyObserver(action.GetNotifyHint(FALSE), &action);
  return TRUE;
}

CVEShapesPropAction* CVEDataModel::GetShapesPropAction()
{
  return new CVEShapesPropAction(this);
}

CVEShapesPropAction* CVEDataModel::GetShapesPropAction(const CVEShapeRefList& shapes, int nPropID,
                                                       const VE_VALUE& value)
{
  auto* pAction = new CVEShapesPropAction(this);
  pAction->AddShapes(shapes);
  pAction->AddPropValue(nPropID, value);
  return pAction;
}

namespace {

// Settles ownership for the ChangeShapes calls: the model keeps an accepted action, and a refused
// one is deleted here.
BOOL RunPropAction(CVEDataModel& model, CVEShapesPropAction* pAction)
{
  if (model.Do(pAction, TRUE))
    return TRUE;
  delete pAction;
  return FALSE;
}

} // namespace

BOOL CVEDataModel::ChangeShapesIntProp(const CVEShapeRefList& shapes, int nValue, int nPropID)
{
  return RunPropAction(*this, GetShapesPropAction(shapes, nPropID, VE_VALUE(nValue)));
}

BOOL CVEDataModel::ChangeShapesUINTProp(const CVEShapeRefList& shapes, UINT nValue, int nPropID)
{
  return RunPropAction(*this, GetShapesPropAction(shapes, nPropID, VE_VALUE(nValue)));
}

BOOL CVEDataModel::ChangeShapesBoolProp(const CVEShapeRefList& shapes, BOOL bValue, int nPropID)
{
  // BOOL is an ordinary integer type, so the named maker is needed to produce a boolean value; the
  // colour call below uses one for the same reason.
  return RunPropAction(*this, GetShapesPropAction(shapes, nPropID, VE_VALUE::Bool(bValue)));
}

BOOL CVEDataModel::ChangeShapesStringProp(const CVEShapeRefList& shapes, const CString& strValue, int nPropID)
{
  return RunPropAction(*this, GetShapesPropAction(shapes, nPropID, VE_VALUE(strValue)));
}

BOOL CVEDataModel::ChangeShapesColorProp(const CVEShapeRefList& shapes, COLORREF crValue, int nPropID)
{
  return RunPropAction(*this, GetShapesPropAction(shapes, nPropID, VE_VALUE::Color(crValue)));
}

void CVEDataModel::OnModelPropertyChange(int /*nPropID*/)
{
  NotifyObserver(VEH_PAGE_PROPERTY, nullptr);
}

BOOL CVEDataModel::ChangeModelColorProp(COLORREF crValue, int nPropID)
{
  // The id is tested first, so that no other page property can be handed a colour.
  if (nPropID != P_ID_FORM_PAPER_COLOR || !m_formProp.SetPageProp(nPropID, VE_VALUE::Color(crValue)))
    return FALSE;
  OnModelPropertyChange(nPropID);
  return TRUE;
}

void CVEDataModel::SetCanvasSize(const CSize& size)
{
  m_rcCanvas = CRect(0, 0, size.cx, size.cy);
}

void CVEDataModel::SetCanvasSize(double dWidth, double dHeight)
{
  if (!std::isfinite(dWidth) || !std::isfinite(dHeight) || dWidth < 0 || dHeight < 0)
    return;
  auto units = [](double d) {
    // The limit is applied before rounding, which keeps the result within int. 8.5 inches become
    // 816 units; 20000 inches would be 1920000 and are held at 1048575.
    return static_cast<int>(std::lround(std::min(d * kLogUnitsPerInch, static_cast<double>(kMaxCanvasUnits - 1))));
  };
  SetCanvasSize(CSize(units(dWidth), units(dHeight)));
}

void CVEDataModel::ResetContent()
{
  ClearUndoHistory();
  CVEDrawShapeSet none;
  ReplaceShapes(none);
  // The flag lives among the page properties, so it is carried over their reset by hand. The
  // canvas size and the title are not touched.
  const BOOL bDesign = m_formProp.m_bDesignMode;
  m_formProp = CVEFormProperties();
  m_formProp.m_bDesignMode = bDesign;
  SetClean();
  NotifyObserver(VEH_MODEL_RESET, nullptr);
}

void CVEDataModel::AttachObserver(CVEPCanvasCore* pCanvas)
{
  if (pCanvas && std::find(m_observers.begin(), m_observers.end(), pCanvas) == m_observers.end())
    m_observers.push_back(pCanvas);
}

void CVEDataModel::DetachObserver(CVEPCanvasCore* pCanvas)
{
  m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), pCanvas), m_observers.end());
}

void CVEDataModel::NotifyObserver(long lHint, CObject* pObject)
{
  // A canvas may detach itself (or another) while it is told.
  const std::vector<CVEPCanvasCore*> observers = m_observers;
  // Walks the copy but looks each canvas up in the live list before calling it. Only the pointer
  // value is compared, so one that was detached and destroyed meanwhile is never accessed. A
  // canvas attached during the round is first told at the next change.
  for (CVEPCanvasCore* p : observers)
    if (std::find(m_observers.begin(), m_observers.end(), p) != m_observers.end())
      p->UpdateObserver(this, lHint, pObject);
}

void CVEDataModel::DoActionChange(CVEAction* pAction, int nStep)
{
  // The hint depends on the direction, since undoing an addition means a removal for the canvases;
  // a redo counts as forward, like the first run.
  NotifyObserver(pAction->GetNotifyHint(nStep == stepUndone), pAction);
}

void CVEDataModel::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << kModelVersion;
    m_formProp.Serialize(ar);
    ar << static_cast<int>(m_rcCanvas.Width()) << static_cast<int>(m_rcCanvas.Height());
    ar.WriteCount(static_cast<DWORD>(m_shapes.GetCount()));
    for (const CVEDrawShape* p : m_shapes)
      ar.WriteObject(p);
    return;
  }
  Load(ar);
  // Reached only when Load did not throw, so observers are not told of a failed load.
  NotifyObserver(VEH_MODEL_RESET, nullptr);
}

void CVEDataModel::Load(CArchive& ar)
{
  VELoadVersion<DWORD>(ar, kModelVersion, "CVEDataModel");
  CVEFormProperties props;
  props.Serialize(ar);
  int cx, cy;
  ar >> cx >> cy;
  if (cx < 0 || cy < 0)
    ar.ThrowException(CArchiveException::badFormat, "CVEDataModel");
  const DWORD count = ar.ReadCount(kMinShapeBytes);
  CVEDrawShapeSet shapes(static_cast<int>(count));
  // Holds the top-level shapes read so far, and not those met inside other shapes.
  std::unordered_set<const CVEDrawShape*> seen;
  seen.reserve(count);
  for (DWORD i = 0; i < count; ++i) {
    BOOL bShared = FALSE;
    CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CVEDrawShape), &bShared);
    if (!pOb)
      ar.ThrowException(CArchiveException::badFormat, "CVEDataModel");
    auto* pShape = static_cast<CVEDrawShape*>(pOb);
    if (!bShared) {
      // The archive handed over the reference the shape was made with.
      shapes.AddTail(pShape);
      // The set took its own reference in AddTail, so the one from creation is given back; the set
      // is then the holder, and it lets the shapes go if a later entry throws.
      pShape->Release();
    } else {
      // Shared means that the archive has met the object before. That is fine if it was stored
      // inside another shape, but a shape already in this list would appear twice in the z-order.
      if (seen.count(pShape))
        ar.ThrowException(CArchiveException::badFormat, "CVEDataModel");
      shapes.AddTail(pShape);  // held already by the shape that stored it
    }
    seen.insert(pShape);
  }
  // A top-level shape belongs to the model alone. One that a composite holds as a child, or a
  // shape owns as a port, would sit in two places; the owner may have claimed it after the
  // model listed it, so this is known only now.
  for (CVEDrawShape* p : shapes)
    if (p->GetMainShape())
      ar.ThrowException(CArchiveException::badFormat, "CVEDataModel");
  // Everything was read: take it.
  ClearUndoHistory();
  // This includes the design-mode flag, so a loaded record also decides whether the model is being
  // edited or run.
  m_formProp = props;
  m_rcCanvas = CRect(0, 0, cx, cy);
  ReplaceShapes(shapes);
  SetClean();
}

void CVEDataModel::SerializeS2(CArchive& ar, int& nRulerFlag)
{
  if (ar.IsStoring()) {
    VEWriteFormatHead(ar, kDocMagic, kDocVersion);
    ar << nRulerFlag;
    Serialize(ar);
    return;
  }
  VEReadFormatHead(ar, kDocMagic, kDocVersion, "CVEDataModel");
  int ruler;
  ar >> ruler;
  Serialize(ar);
  // Assigned only after Serialize has returned, so an exception there leaves the caller's flag
  // unchanged.
  nRulerFlag = ruler;
}
