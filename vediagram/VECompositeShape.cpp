// VECompositeShape.cpp: composites, groups and composite archives.

#include "vediagram/VECompositeShape.h"

#include "vediagram/VEGlobal.h"
#include "vediagram/VEShapeRecord.h"

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Resources.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <strings.h>

// Builds a shape out of counted child shapes and keeps them in step with its outline. A change of
// outline reaches UpdatePosition, which maps the children from m_rcFrame, the rectangle they were
// last laid out on, to the new snap rectangle. Methods that place the children themselves raise
// m_nLayoutHold around the base call, so that mapping stays off, and then take the outline as the
// frame. Loading reads into a ChildRefs first and swaps the children in once reading has
// succeeded. Copying duplicates the children and then moves their links to the copied ports.
IMPLEMENT_SERIAL(CVECompositeShape, CVEDrawPortsShape, 0)
IMPLEMENT_SERIAL(CVEGroupShape, CVECompositeShape, 0)

namespace {

// Each version is written by one store path and checked by the matching load path. They count
// separately: a group record carries the composite version and, after the children, its own.
constexpr WORD kCompositeRecordVersion = 1;
constexpr WORD kGroupRecordVersion = 1;
constexpr WORD kResourceVersion = 1;
constexpr const char* kResourceMagic = "VECOMPS";

constexpr double kPi = 3.14159265358979323846;
// The tangent has no bound near 90 degrees, so slants stop at 89 degrees, where it is about 57.3.
constexpr double kMaxSkewTenths = 890.0;

/// Children read from an archive, given back unless committed.
class ChildRefs
{
public:
  ChildRefs() = default;
  ChildRefs(const ChildRefs&) = delete;
  ChildRefs& operator=(const ChildRefs&) = delete;
  ~ChildRefs()
  {
    // After a successful load SetChildren has emptied the vector and nothing is released here. If
    // an exception ends the load earlier, this gives back the children read so far.
    for (CVEDrawShape* p : m_items)
      p->Release();
  }
  /// Reads nCount children; each must be a new object of a shape class.
  void Read(CArchive& ar, DWORD nCount, const char* pszClass)
  {
    // Reserving first means push_back cannot fail on allocation while a freshly read child is held
    // by nothing but a local pointer.
    m_items.reserve(nCount);
    for (DWORD i = 0; i < nCount; ++i) {
      BOOL bReference = FALSE;
      CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CVEDrawShape), &bReference);
      // A back reference would put one shape in two places (or inside itself); the archive
      // still owns nothing of it, so it is refused without being released.
      if (!pOb || bReference)
        ar.ThrowException(CArchiveException::badFormat, pszClass);
      m_items.push_back(static_cast<CVEDrawShape*>(pOb));
    }
  }
  std::vector<CVEDrawShape*>& Items() { return m_items; }

private:
  std::vector<CVEDrawShape*> m_items;
};

void ReadFrame(CArchive& ar, CRect& rc, const char* pszClass)
{
  int l = 0, t = 0, r = 0, b = 0;
  ar >> l >> t >> r >> b;
  // Equal edges pass: a frame of zero width or height is valid, and MapChildren handles it.
  if (l > r || t > b)
    ar.ThrowException(CArchiveException::badFormat, pszClass);
  rc.SetRect(l, t, r, b);
}

/// Slants a shape without a skew of its own through its points.
void SkewPoints(CVEDrawShape* pShape, BOOL bHorz, double t, double c)
{
  // Each point moves in proportion to its distance from the line through c, and points on that
  // line stay. With bHorz, t = 0.5 and c = 10, a point at y = 30 moves right by 0.5 * 20 = 10.
  const int n = pShape->GetSpotCount();
  if (n == 0)
    return;
  std::vector<VEPPoint> pts(pShape->GetDoublePoints(), pShape->GetDoublePoints() + n);
  for (VEPPoint& p : pts) {
    if (bHorz)
      p.x += t * (p.y - c);
    else
      p.y += t * (p.x - c);
  }
  pShape->SetDoublePoints(pts.data(), n);
  pShape->UpdateComp();
}

/// The shape as a T when it is one (DYNAMIC_DOWNCAST for const pointers).
template <class T>
const T* KindOf(const CVEDrawShape* p, const CRuntimeClass* pClass)
{
  return p && p->IsKindOf(pClass) ? static_cast<const T*>(p) : nullptr;
}

double SkewTan(double dTenths)
{
  // The angle is in tenths of a degree: 450 becomes 45 degrees and gives 1. Angles past either
  // limit are clamped, so 1200 gives the same slant as 890.
  return std::tan(std::clamp(dTenths, -kMaxSkewTenths, kMaxSkewTenths) / 10.0 * kPi / 180.0);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// construction, copy, storage

CVECompositeShape::CVECompositeShape()
{
  m_nType = VE_TYPE_COMPOSITE;
}

// The base is default-constructed, not copied, because the assignment below copies everything
// through one path. It relies on the child list and the hold count being initialised by then.
CVECompositeShape::CVECompositeShape(const CVECompositeShape& src) : CVEDrawPortsShape()
{
  m_nType = VE_TYPE_COMPOSITE;
  *this = src;
}

CVECompositeShape& CVECompositeShape::operator=(const CVECompositeShape& src)
{
  // Without this test, self-assignment would remove the very children it is about to copy.
  if (this == &src)
    return *this;
  // The base assignment changes the outline. The hold keeps UpdatePosition from mapping children
  // to it, as the copies below already come in their final place.
  ++m_nLayoutHold;
  CVEDrawPortsShape::operator=(src);
  RemoveAllExt();
  // Each Copy() brings a reference of its own, which SetChildren takes over.
  std::vector<CVEDrawShape*> copies;
  for (CVEDrawShape* pChild : src.m_children)
    copies.push_back(pChild->Copy());
  SetChildren(copies);
  // The frame is copied, not recomputed, so children and frame keep the relation they had in the
  // source.
  m_rcFrame = src.m_rcFrame;
  // Links among the children were copied onto the source's ports: move them to the copies'.
  CVEPortMap map;
  // The map leads from each source port to its copy, over all levels. A nested composite's own
  // copy could map only the ports inside it, so a link in it that ends on a port outside is
  // resolved here, by walking the whole tree with the complete map.
  src.CollectDeepPortMap(*this, map);
  std::vector<CVECompositeShape*> stack{this};
  while (!stack.empty()) {
    CVECompositeShape* pComp = stack.back();
    stack.pop_back();
    for (CVEDrawShape* pChild : pComp->m_children) {
      if (auto* pLink = DYNAMIC_DOWNCAST(CVELinkShape, pChild))
        pLink->RemapPorts(map);
      else if (auto* pSub = DYNAMIC_DOWNCAST(CVECompositeShape, pChild))
        stack.push_back(pSub);
    }
  }
  --m_nLayoutHold;
  return *this;
}

CVECompositeShape::~CVECompositeShape()
{
  // Children that someone else still holds live on, so their main shape must be cleared before
  // this object goes.
  RemoveAllExt();
}

BOOL CVECompositeShape::Create(CRect& rect, CString strName)
{
  const BOOL b = CVEDrawPortsShape::Create(rect, strName);
  m_rcFrame = GetSnapRect();
  return b;
}

BOOL CVECompositeShape::Create(UINT nResourceID, const CRect& rect, CString strCaption)
{
  CRect rc(rect);
  rc.NormalizeRect();
  const CPoint corners[4] = {rc.TopLeft(), CPoint(rc.right, rc.top), rc.BottomRight(), CPoint(rc.left, rc.bottom)};
  // The outline is set to the whole rectangle first, because that is what remains when the
  // resource cannot be loaded.
  SetPoints(corners, 4);
  CVEDrawPortsShape::Create(rc, CString());
  m_rcFrame = GetSnapRect();
  const BOOL bLoaded = LoadFromResource(nResourceID, kResourceType, 0);
  const CRect rcNatural = GetSnapRect();
  if (gfxData.m_bCaptionOption) {
    SetObjectCaption(strCaption);
  } else {
    SetLabelText(strCaption);
    SetLabelFlag(FALSE);
  }
  // The rectangle's own size counts only when loading fails. With rc at (50, 60) and children
  // spanning (0, 0, 80, 40), the target is (50, 60, 130, 100): the same size as the natural
  // outline, so the children are moved and not scaled.
  PositionShape(CRect(rc.left, rc.top, rc.left + rcNatural.Width(), rc.top + rcNatural.Height()));
  return bLoaded;
}

CVEDrawShape* CVECompositeShape::Copy() const
{
  return new CVECompositeShape(*this);
}

void CVECompositeShape::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    // Loading reads in exactly this order: base data, version, frame, count, children.
    CVEDrawPortsShape::Serialize(ar);
    VEStoreRecordVersion(ar, kCompositeRecordVersion);
    ar << static_cast<int>(m_rcFrame.left) << static_cast<int>(m_rcFrame.top) << static_cast<int>(m_rcFrame.right)
       << static_cast<int>(m_rcFrame.bottom);
    ar.WriteCount(static_cast<DWORD>(m_children.GetCount()));
    for (CVEDrawShape* pChild : m_children)
      ar.WriteObject(pChild);
    return;
  }
  // The stored outline and ports are taken as they are: the children come stored in place.
  ++m_nLayoutHold;
  // The hold must come down on the failing path too. Left above 0, it would stop the children from
  // following the outline from then on.
  try {
    CVEDrawPortsShape::Serialize(ar);
  } catch (...) {
    --m_nLayoutHold;
    throw;
  }
  --m_nLayoutHold;
  VELoadRecordVersion(ar, kCompositeRecordVersion, "CVECompositeShape");
  // The frame and children go into locals, so an exception up to the end of Read leaves m_children
  // and m_rcFrame untouched.
  CRect rcFrame;
  ReadFrame(ar, rcFrame, "CVECompositeShape");
  const DWORD nCount = ar.ReadCount(1);
  ChildRefs children;
  children.Read(ar, nCount, "CVECompositeShape");
  RemoveAllExt();
  SetChildren(children.Items());
  m_rcFrame = rcFrame;
}

void CVECompositeShape::StoreCompositeArchive(CArchive& ar) const
{
  // Neither outline nor frame is written. The loader derives both from the children's extent.
  ar << CString(kResourceMagic);
  VEStoreRecordVersion(ar, kResourceVersion);
  ar.WriteCount(static_cast<DWORD>(m_children.GetCount()));
  for (CVEDrawShape* pChild : m_children)
    ar.WriteObject(pChild);
}

void CVECompositeShape::LoadCompositeArchive(CArchive& ar)
{
  CString strMagic;
  ar >> strMagic;
  if (strMagic != kResourceMagic)
    ar.ThrowException(CArchiveException::badFormat, "CVECompositeShape");
  VELoadRecordVersion(ar, kResourceVersion, "CVECompositeShape");
  const DWORD nCount = ar.ReadCount(1);
  ChildRefs children;
  children.Read(ar, nCount, "CVECompositeShape");
  // Bytes left over mean the data is not a plain composite archive. The test stands before
  // RemoveAllExt so that a refusal keeps the old children.
  if (ar.GetRemaining() != 0)
    ar.ThrowException(CArchiveException::badFormat, "CVECompositeShape");
  RemoveAllExt();
  SetChildren(children.Items());
  FitToChildren();
}

void CVECompositeShape::FitToChildren()
{
  if (m_children.IsEmpty())
    return;
  // The outline becomes the children's extent, with the children where they are.
  const CRect rc = GetTotalSnapRect();
  const CPoint corners[4] = {rc.TopLeft(), CPoint(rc.right, rc.top), rc.BottomRight(), CPoint(rc.left, rc.bottom)};
  // SetPoints leads to UpdatePosition, which would squeeze the children into their own extent.
  // With a frame of (0, 0, 100, 100) and an extent of (10, 10, 50, 30), they would be scaled by
  // 0.4 and 0.2.
  ++m_nLayoutHold;
  SetPoints(corners, 4);
  --m_nLayoutHold;
  EndOwnLayout();
}

BOOL CVECompositeShape::LoadFromMemory(const void* pData, std::size_t nSize)
{
  try {
    // A null pData gives an empty file whatever nSize says. The string takes a copy of the bytes,
    // so pData need only last for this call.
    CMemFile file(std::string(static_cast<const char*>(pData), pData ? nSize : 0));
    CArchive ar(&file, CArchive::load);
    LoadCompositeArchive(ar);
    return TRUE;
  } catch (const CException&) {
    // LoadCompositeArchive refuses bad data before it touches the children, so the old ones are
    // still here and are dropped now. The outline stays as it was.
    RemoveAllExt();
    return FALSE;
  }
}

BOOL CVECompositeShape::LoadFromResource(UINT nID, const char* pszType, int /*nLanguage*/)
{
  const ResourceEntry* pEntry = pszType ? FindResourceEntry(pszType, nID) : nullptr;
  // A null type has already given a null entry, so strcasecmp is not reached with it. The type
  // name is compared without regard to case.
  if (!pEntry || strcasecmp(pszType, kResourceType) != 0) {
    RemoveAllExt();
    return FALSE;
  }
  return LoadFromMemory(pEntry->data, pEntry->size);
}

std::string CVECompositeShape::GetCompositeResourceBytes() const
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  StoreCompositeArchive(ar);
  // Closing flushes what the archive still buffers, so it has to come before Data() is read.
  ar.Close();
  return file.Data();
}

BOOL CVECompositeShape::SaveCompositeResource(const char* pszPath) const
{
  if (!pszPath)
    return FALSE;
  return ReplaceFileContents(pszPath, GetCompositeResourceBytes());
}

// ---------------------------------------------------------------------------------------------
// children

void CVECompositeShape::SetChildren(std::vector<CVEDrawShape*>& children)
{
  // Takes over the references the vector holds.
  for (CVEDrawShape* pChild : children) {
    // The list takes its own reference before the vector's is released. The other way round, a
    // child with a single reference would be freed in between.
    m_children.AddTail(pChild);
    pChild->Release();
    pChild->SetMainShape(this);
    pChild->SetParentWnd(GetParentWnd());
    pChild->SetModel(GetModelOwner());
  }
  // Emptying the vector keeps the ChildRefs destructor from releasing the same references again.
  children.clear();
}

BOOL CVECompositeShape::IsAncestorOrSelf(const CVEDrawShape* pShape) const
{
  // Climbs the main shape links up to the outermost composite. Adding an ancestor would close a
  // loop, and recursive walks such as FindDeep would not end.
  for (const CVEDrawShape* p = this; p; p = p->GetMainShape())
    if (p == pShape)
      return TRUE;
  return FALSE;
}

BOOL CVECompositeShape::AddShape(CVEDrawShape* pShape)
{
  // A shape inside another composite has to be removed there first. Nothing below adjusts the
  // outline or the frame, so a new child may lie outside the outline until FitToChildren is
  // called.
  if (!pShape || pShape->GetMainShape() || IsAncestorOrSelf(pShape) || FindShape(pShape) >= 0)
    return FALSE;
  m_children.AddTail(pShape);
  pShape->SetMainShape(this);
  pShape->SetParentWnd(GetParentWnd());
  pShape->SetModel(GetModelOwner());
  return TRUE;
}

CVEDrawShape* CVECompositeShape::RemoveShapeAt(int i)
{
  CVEDrawShape* pChild = m_children.GetAt(i);
  if (!pChild)
    return nullptr;
  pChild->AddRef();  // the caller's, in place of the list's
  // Drops the list's reference. The child survives through the one added above, which now belongs
  // to the caller.
  m_children.RemoveAt(i);
  if (pChild->GetMainShape() == this)
    pChild->SetMainShape(nullptr);
  DropChildModel(pChild);
  return pChild;
}

CVEDrawShape* CVECompositeShape::RemoveShape(CVEDrawShape* pShape)
{
  const int i = FindShape(pShape);
  return i < 0 ? nullptr : RemoveShapeAt(i);
}

void CVECompositeShape::RemoveAllExt()
{
  // The children are detached while the list still holds them, since emptying it may free them.
  for (CVEDrawShape* pChild : m_children) {
    if (pChild->GetMainShape() == this)
      pChild->SetMainShape(nullptr);
    DropChildModel(pChild);
  }
  m_children.RemoveAllExt();
}

void CVECompositeShape::DropChildModel(CVEDrawShape* pChild) const
{
  // Only a model shared with the composite is cleared. A child that was given a different owner
  // keeps it.
  if (GetModelOwner() && pChild->GetModelOwner() == GetModelOwner())
    pChild->SetModel(nullptr);
}

template <typename Pred>
CVEDrawShape* CVECompositeShape::FindDeep(const Pred& pred) const
{
  // A child is tested before its own children. For A, a group G holding B, and C, the order is A,
  // G, B, C, and the first match ends the search.
  for (CVEDrawShape* pChild : m_children) {
    if (pred(pChild))
      return pChild;
    if (const auto* pSub = KindOf<CVECompositeShape>(pChild, RUNTIME_CLASS(CVECompositeShape)))
      if (CVEDrawShape* p = pSub->FindDeep(pred))
        return p;
  }
  return nullptr;
}

CVEDrawShape* CVECompositeShape::FindShapeWithName(const CString& strName) const
{
  // An empty text would match the first shape that has no name.
  if (strName.IsEmpty())
    return nullptr;
  return FindDeep([&](const CVEDrawShape* p) { return p->GetObjectName() == strName; });
}

CVEDrawShape* CVECompositeShape::FindShapeWithCaption(const CString& strCaption) const
{
  if (strCaption.IsEmpty())
    return nullptr;
  return FindDeep([&](const CVEDrawShape* p) { return p->GetObjectCaption() == strCaption; });
}

CVEDrawShape* CVECompositeShape::FindShapeWithKey1(const CString& strKey) const
{
  if (strKey.IsEmpty())
    return nullptr;
  return FindDeep([&](const CVEDrawShape* p) { return p->GetKeyId1() == strKey; });
}

CRect CVECompositeShape::GetTotalSnapRect() const
{
  CRect rc(0, 0, 0, 0);
  BOOL bFirst = TRUE;
  for (CVEDrawShape* pChild : m_children) {
    const CRect r = pChild->GetSnapRect();
    // The first child sets the rectangle, as starting from (0, 0, 0, 0) would pull the origin into
    // the result. A box (10, 10, 50, 50) and a vertical line (60, 20, 60, 90) give (10, 10, 60,
    // 90).
    if (bFirst) {
      rc = r;
      bFirst = FALSE;
    } else {
      // A flat child (a straight line) counts too, which UnionRect would skip as empty.
      rc.SetRect(std::min(rc.left, r.left), std::min(rc.top, r.top), std::max(rc.right, r.right),
                 std::max(rc.bottom, r.bottom));
    }
  }
  return rc;
}

void CVECompositeShape::CollectDeepPortMap(const CVECompositeShape& other, CVEPortMap& map) const
{
  CollectPortMap(other, map);
  // Counterparts are paired by position, which holds for a copy because operator= keeps the child
  // order. Surplus children on either side are passed over.
  const int n = std::min(GetCompCount(), other.GetCompCount());
  for (int i = 0; i < n; ++i) {
    CVEDrawShape* a = GetShapeAt(i);
    CVEDrawShape* b = other.GetShapeAt(i);
    // The casts of b below rest on this test: b has exactly the class of a.
    if (a->GetRuntimeClass() != b->GetRuntimeClass())
      continue;
    // The composite test must come before the ports shape test. A composite is a ports shape as
    // well, and the other branch would map its own ports but not those of its children.
    if (const auto* pComp = KindOf<CVECompositeShape>(a, RUNTIME_CLASS(CVECompositeShape)))
      pComp->CollectDeepPortMap(*static_cast<const CVECompositeShape*>(b), map);
    else if (const auto* pPorts = KindOf<CVEDrawPortsShape>(a, RUNTIME_CLASS(CVEDrawPortsShape)))
      pPorts->CollectPortMap(*static_cast<const CVEDrawPortsShape*>(b), map);
    else if (auto* pPort = DYNAMIC_DOWNCAST(CVEPortShape, a))
      map[pPort] = static_cast<CVEPortShape*>(b);
  }
}

void CVECompositeShape::RelayoutChildLinks()
{
  for (CVEDrawShape* pChild : m_children) {
    if (auto* pLink = DYNAMIC_DOWNCAST(CVELinkShape, pChild))
      pLink->Relayout();
    else if (auto* pSub = DYNAMIC_DOWNCAST(CVECompositeShape, pChild))
      pSub->RelayoutChildLinks();
  }
}

// ---------------------------------------------------------------------------------------------
// geometry

void CVECompositeShape::MapChildren(const CRect& from, const CRect& to)
{
  // Wide arithmetic: a damaged file may hold coordinates at the ends of the int range.
  const double fw = static_cast<double>(from.right) - from.left, fh = static_cast<double>(from.bottom) - from.top;
  const double tw = static_cast<double>(to.right) - to.left, th = static_cast<double>(to.bottom) - to.top;
  // A flat frame has no ratio to scale by, so that axis keeps its size. From (0, 0, 100, 0) to (0,
  // 0, 200, 0), sx is 2 and sy is 1.
  const double sx = fw != 0 ? tw / fw : 1.0;
  const double sy = fh != 0 ? th / fh : 1.0;
  // The distance between two int coordinates may not fit an int: from -1 to INT_MAX is 2147483648,
  // which is cut to 2147483647.
  auto clamp = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
  const int dx = clamp(static_cast<long long>(to.left) - from.left);
  const int dy = clamp(static_cast<long long>(to.top) - from.top);
  // Scaling about the old top-left corner leaves that corner in place, so the plain offset then
  // finishes the mapping. From (0, 0, 100, 100) to (50, 20, 250, 120), sx is 2 and dx is 50: a
  // child spanning x 10 to 30 goes to 20 to 60, then to 70 to 110.
  for (CVEDrawShape* pChild : m_children) {
    if (sx != 1.0 || sy != 1.0)
      pChild->ScaleShape(sx, sy, from.left, from.top);
    if (dx != 0 || dy != 0)
      pChild->OffsetAllPoints(dx, dy);
  }
  // Links wait until every child has been placed, because their ports may sit on siblings later in
  // the list.
  RelayoutChildLinks();
}

void CVECompositeShape::EndOwnLayout()
{
  // With the frame equal to the outline, the next UpdatePosition finds no difference and does not
  // apply the finished transform to the children again.
  m_rcFrame = GetSnapRect();
  RelayoutChildLinks();
}

void CVECompositeShape::UpdatePosition()
{
  // The base goes first, as the snap rectangle compared below must be the new one.
  CVEDrawPortsShape::UpdatePosition();
  // The frame is left stale here on purpose of the hold: whoever raised it sets the frame
  // afterwards.
  if (m_nLayoutHold > 0)
    return;
  const CRect rc = GetSnapRect();
  if (rc == m_rcFrame)
    return;
  // A composite never laid out (no frame yet) takes its outline as the frame.
  if (!m_rcFrame.IsRectNull() && !m_children.IsEmpty())
    MapChildren(m_rcFrame, rc);
  m_rcFrame = rc;
}

void CVECompositeShape::UpdateDataManager()
{
  // UpdateComp also updates the position, which without the hold would map the children to the
  // changed outline.
  ++m_nLayoutHold;
  UpdateComp();
  --m_nLayoutHold;
  EndOwnLayout();
}

void CVECompositeShape::ScaleShape(double sx, double sy, double cx, double cy)
{
  // The children are scaled one by one here. Without the hold, the base call would have them
  // mapped to the grown outline as well, and a scale of 2 would end as 4. The hold is a count, not
  // a flag, so nested holds do not lift each other.
  ++m_nLayoutHold;
  for (CVEDrawShape* pChild : m_children)
    pChild->ScaleShape(sx, sy, cx, cy);
  CVEDrawPortsShape::ScaleShape(sx, sy, cx, cy);
  --m_nLayoutHold;
  EndOwnLayout();
}

void CVECompositeShape::RotateShape(double dTenths, double cx, double cy)
{
  // Here the hold also protects the children's shape. A 100 by 20 outline turned by 900 tenths has
  // a 20 by 100 snap rectangle, and mapping to it would stretch the turned children by 0.2 and 5.
  ++m_nLayoutHold;
  for (CVEDrawShape* pChild : m_children)
    pChild->RotateShape(dTenths, cx, cy);
  CVEDrawPortsShape::RotateShape(dTenths, cx, cy);
  --m_nLayoutHold;
  EndOwnLayout();
}

void CVECompositeShape::SkewXShape(double dTenths, double cx, double cy)
{
  ++m_nLayoutHold;
  for (CVEDrawShape* pChild : m_children) {
    // Ports shapes, nested composites among them, skew themselves. Other children have their
    // points slanted directly, by the same angle and about the same cy, so that all parts stay
    // aligned.
    if (auto* pPorts = DYNAMIC_DOWNCAST(CVEDrawPortsShape, pChild))
      pPorts->SkewXShape(dTenths, cx, cy);
    else
      SkewPoints(pChild, TRUE, SkewTan(dTenths), cy);
  }
  CVEDrawPortsShape::SkewXShape(dTenths, cx, cy);
  --m_nLayoutHold;
  EndOwnLayout();
}

void CVECompositeShape::SkewYShape(double dTenths, double cx, double cy)
{
  ++m_nLayoutHold;
  for (CVEDrawShape* pChild : m_children) {
    // As in SkewXShape, but y shifts with the distance from cx, so cx is the centre handed to
    // SkewPoints.
    if (auto* pPorts = DYNAMIC_DOWNCAST(CVEDrawPortsShape, pChild))
      pPorts->SkewYShape(dTenths, cx, cy);
    else
      SkewPoints(pChild, FALSE, SkewTan(dTenths), cx);
  }
  CVEDrawPortsShape::SkewYShape(dTenths, cx, cy);
  --m_nLayoutHold;
  EndOwnLayout();
}

void CVECompositeShape::CalcExtendBoundRect(CRect& rect) const
{
  CVEDrawPortsShape::CalcExtendBoundRect(rect);
  for (CVEDrawShape* pChild : m_children) {
    const CRect r = pChild->GetBoundRect();
    rect.SetRect(std::min(rect.left, r.left), std::min(rect.top, r.top), std::max(rect.right, r.right),
                 std::max(rect.bottom, r.bottom));
  }
}

BOOL CVECompositeShape::HitTest(const CPoint& pt) const
{
  // The outline itself does not count: a point in a gap between children misses, and so does every
  // point of a composite without children.
  return ChildAt(pt) != nullptr;
}

CVEDrawShape* CVECompositeShape::ChildAt(const CPoint& pt) const
{
  // Runs backwards because later children are drawn over earlier ones, so the first hit is the
  // topmost.
  for (int i = GetCompCount() - 1; i >= 0; --i) {
    CVEDrawShape* pChild = GetShapeAt(i);
    if (pChild->IsVisible() && pChild->HitTest(pt))
      return pChild;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// drawing and input

void CVECompositeShape::OnDrawFlat(CDC* pDC)
{
  for (CVEDrawShape* pChild : m_children)
    pChild->OnDraw(pDC);
}

void CVECompositeShape::OnDraw3d(CDC* pDC)
{
  OnDrawFlat(pDC);
}

void CVECompositeShape::OnDrawShadow(CDC*)
{
}

BOOL CVECompositeShape::OnLButtonDown(UINT nFlags, CPoint point)
{
  // The child is looked up anew for each event, so a press and its release may reach different
  // children when the pointer has moved. Where no child is hit, the base handles the event.
  CVEDrawShape* pChild = ChildAt(point);
  return pChild ? pChild->OnLButtonDown(nFlags, point) : CVEDrawPortsShape::OnLButtonDown(nFlags, point);
}

BOOL CVECompositeShape::OnLButtonUp(UINT nFlags, CPoint point)
{
  CVEDrawShape* pChild = ChildAt(point);
  return pChild ? pChild->OnLButtonUp(nFlags, point) : CVEDrawPortsShape::OnLButtonUp(nFlags, point);
}

BOOL CVECompositeShape::OnMouseMove(UINT nFlags, CPoint point)
{
  CVEDrawShape* pChild = ChildAt(point);
  return pChild ? pChild->OnMouseMove(nFlags, point) : CVEDrawPortsShape::OnMouseMove(nFlags, point);
}

void CVECompositeShape::SetParentWnd(CVEPCanvasCore* pCanvas)
{
  CVEDrawPortsShape::SetParentWnd(pCanvas);
  // A nested composite passes the canvas on to its own children through this same override.
  for (CVEDrawShape* pChild : m_children)
    pChild->SetParentWnd(pCanvas);
}

void CVECompositeShape::SetModel(CVEShapeOwner* pModel)
{
  CVEDrawPortsShape::SetModel(pModel);
  for (CVEDrawShape* pChild : m_children)
    pChild->SetModel(pModel);
}

// ---------------------------------------------------------------------------------------------
// CVEGroupShape

CVEGroupShape::CVEGroupShape()
{
  // Runs after the composite constructor and so replaces the type set there.
  m_nType = VE_TYPE_GROUP;
}

// Starts from an empty composite, not from the composite copy constructor, so that the children
// are copied once, by the assignment.
CVEGroupShape::CVEGroupShape(const CVEGroupShape& src) : CVECompositeShape()
{
  m_nType = VE_TYPE_GROUP;
  *this = src;
}

CVEGroupShape& CVEGroupShape::operator=(const CVEGroupShape& src)
{
  if (this != &src)
    CVECompositeShape::operator=(src);
  return *this;
}

CVEDrawShape* CVEGroupShape::Copy() const
{
  // Without this override a copied group would become a plain composite, and CollectDeepPortMap
  // would skip it because the classes differ.
  return new CVEGroupShape(*this);
}

void CVEGroupShape::Serialize(CArchive& ar)
{
  // The composite part, children included, comes first in both directions, so the group's version
  // follows the last child.
  CVECompositeShape::Serialize(ar);
  if (ar.IsStoring())
    VEStoreRecordVersion(ar, kGroupRecordVersion);
  else
    VELoadRecordVersion(ar, kGroupRecordVersion, "CVEGroupShape");
}
