// VEPortShapes.cpp: ports, shapes with ports, and links that follow them.

#include "vediagram/VEPortShapes.h"

#include "vediagram/VEShapeRecord.h"
#include "vediagram/VEVisualProxy.h"

#include "platform/Archive.h"
#include "platform/DC.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Places connection ports on a shape from relative positions and drags the ends of links along
// with them. Changes to the owner's geometry lead to LayoutPorts, which turns each scale into a
// point on the snap rectangle; a port's UpdatePosition then passes the move to its links, down to
// RelayoutTrackPoints. Rotation and affine maps work the other way round: they record the port
// points, hold layout back while the outline changes, and derive new scales from the mapped
// points. AttachOwnedPort and JoinPort handle the counted references of owners and links.
IMPLEMENT_SERIAL(CVEPortShape, CVEDrawShape, 0)
IMPLEMENT_SERIAL(CVEDrawPortsShape, CVEDrawShape, 0)
IMPLEMENT_SERIAL(CVELinkShape, CVELineShape, 0)

namespace {

constexpr WORD kPortRecordVersion = 1;
constexpr WORD kPortsRecordVersion = 1;
constexpr WORD kLinkRecordVersion = 1;

constexpr double kPi = 3.14159265358979323846;
/// Skews steeper than this are clamped: tan() runs away near 90 degrees.
constexpr double kMaxSkewTenths = 890.0;

/// Coordinates from a damaged file can sit at the ends of the int range; port arithmetic is
/// done wide and brought back within it.
int ClampToInt(long long v)
{
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

double WidthOf(const CRect& rc)
{
  return static_cast<double>(rc.right) - rc.left;
}

double HeightOf(const CRect& rc)
{
  return static_cast<double>(rc.bottom) - rc.top;
}

BOOL IsValidSide(int nSide)
{
  return nSide == CVEPortShape::kSideNone || (nSide >= CVEPortShape::kSideTop && nSide <= CVEPortShape::kSideLeft);
}

/// Counted references read from an archive, given back unless committed.
class CPortRefs
{
public:
  CPortRefs() = default;
  CPortRefs(const CPortRefs&) = delete;
  CPortRefs& operator=(const CPortRefs&) = delete;
  // Runs also when a read throws halfway, so the ports read up to then give back the references
  // taken for them. Null entries stand for absent link ends.
  ~CPortRefs()
  {
    for (CVEPortShape* p : m_ports)
      if (p)
        p->Release();
  }
  /// Reads one port (or null); the list takes the reader's reference.
  CVEPortShape* Read(CArchive& ar, BOOL bAllowNull)
  {
    BOOL bReference = FALSE;
    CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CVEPortShape), &bReference);
    auto* pPort = static_cast<CVEPortShape*>(pOb);
    // A newly created object brings a reference for the reader, a back reference brings none.
    // Adding one here makes both cases equal, so the destructor can release each entry once.
    if (pPort && bReference)
      pPort->AddRef();
    m_ports.push_back(pPort);
    if (!pPort && !bAllowNull)
      ar.ThrowException(CArchiveException::badFormat, "CVEPortShape");
    return pPort;
  }
  std::vector<CVEPortShape*>& Get() { return m_ports; }
  /// The caller takes over the references.
  void Release() { m_ports.clear(); }

private:
  std::vector<CVEPortShape*> m_ports;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// CVEPortShape

CVEPortShape::CVEPortShape()
{
  m_nType = VE_TYPE_PORT;
}

CVEPortShape::CVEPortShape(const CVEPortShape& src) : CVEDrawShape()
{
  m_nType = VE_TYPE_PORT;
  *this = src;
}

CVEPortShape& CVEPortShape::operator=(const CVEPortShape& src)
{
  if (this == &src)
    return *this;
  CVEDrawShape::operator=(src);
  m_dScaleX = src.m_dScaleX;
  m_dScaleY = src.m_dScaleY;
  m_nPortType = src.m_nPortType;
  m_nSide = src.m_nSide;
  // Owner and links belong to the source's place in a diagram, not to its value.
  return *this;
}

CVEPortShape::~CVEPortShape()
{
  // Links hold a reference, so none should be listed; if one is, it must not keep a dead port.
  std::vector<CVELinkShape*> links;
  // The swap empties m_links before the calls. A link with both ends here is listed twice; the
  // first call clears both its slots and the second finds nothing left to clear.
  links.swap(m_links);
  for (CVELinkShape* pLink : links)
    pLink->OnPortDestroyed(this);
}

BOOL CVEPortShape::Create(const CPoint& pt)
{
  BuildBox(pt);
  CRect rc = GetSnapRect();
  return CVEDrawShape::Create(rc, CString());
}

BOOL CVEPortShape::Create(CRect& rect, CString strName)
{
  rect.NormalizeRect();
  BuildBox(rect.CenterPoint());
  CRect rc = GetSnapRect();
  return CVEDrawShape::Create(rc, strName);
}

CVEDrawShape* CVEPortShape::Copy() const
{
  return new CVEPortShape(*this);
}

void CVEPortShape::Serialize(CArchive& ar)
{
  CVEDrawShape::Serialize(ar);
  if (ar.IsStoring()) {
    VEStoreRecordVersion(ar, kPortRecordVersion);
    ar << m_dScaleX << m_dScaleY << m_nPortType << m_nSide;
    return;
  }
  VELoadRecordVersion(ar, kPortRecordVersion, "CVEPortShape");
  double fx = 0, fy = 0;
  int nType = 0, nSide = 0;
  ar >> fx >> fy >> nType >> nSide;
  // The values are read into locals and checked before a member changes, so a refused record
  // leaves scale, type and side as they were. A NaN or infinite scale would otherwise reach the
  // layout arithmetic.
  if (!std::isfinite(fx) || !std::isfinite(fy) || !IsValidSide(nSide))
    ar.ThrowException(CArchiveException::badFormat, "CVEPortShape");
  m_dScaleX = fx;
  m_dScaleY = fy;
  m_nPortType = nType;
  m_nSide = nSide;
}

void CVEPortShape::SetScale(double fx, double fy)
{
  if (!std::isfinite(fx) || !std::isfinite(fy))
    return;
  m_dScaleX = fx;
  m_dScaleY = fy;
  if (CVEDrawPortsShape* pOwner = GetOwner())
    pOwner->LayoutPorts();
}

void CVEPortShape::SetPortType(int nType)
{
  m_nPortType = nType;
  PutPropIntValue(P_ID_PORTTYPE, nType);
}

int CVEPortShape::GetPortWidth() const
{
  int n = kDefaultSize;
  GetPropIntValue(P_ID_PORTWIDTH, n);
  return std::max(1, n);
}

int CVEPortShape::GetPortHeight() const
{
  int n = kDefaultSize;
  GetPropIntValue(P_ID_PORTHEIGHT, n);
  return std::max(1, n);
}

void CVEPortShape::SetPortWidth(int nWidth)
{
  // The centre is taken before the property changes and then passed to BuildBox, so the port grows
  // or shrinks about the point its links end on.
  const CPoint pt = GetPortPoint();
  PutPropIntValue(P_ID_PORTWIDTH, std::max(1, nWidth));
  BuildBox(pt);
}

void CVEPortShape::SetPortHeight(int nHeight)
{
  const CPoint pt = GetPortPoint();
  PutPropIntValue(P_ID_PORTHEIGHT, std::max(1, nHeight));
  BuildBox(pt);
}

void CVEPortShape::SetCenterAtSide(int nSide)
{
  if (!IsValidSide(nSide))
    return;
  m_nSide = nSide;
  PutPropIntValue(P_ID_PORTSIDE, nSide);
  // Only the coordinate across the side is fixed: a port at scale (0.3, 0.7) put on the right side
  // goes to (1.0, 0.7). kSideNone returns before the layout, as no scale has changed.
  switch (nSide) {
  case kSideTop: m_dScaleY = 0.0; break;
  case kSideRight: m_dScaleX = 1.0; break;
  case kSideBottom: m_dScaleY = 1.0; break;
  case kSideLeft: m_dScaleX = 0.0; break;
  default: return;
  }
  if (CVEDrawPortsShape* pOwner = GetOwner())
    pOwner->LayoutPorts();
}

CPoint CVEPortShape::GetPortPoint() const
{
  if (GetSpotCount() < 3)
    return GetSnapRect().TopLeft();
  // Corners 0 and 2 span the box; left + width / 2 undoes BuildBox exactly.
  const CPoint a = GetPointAt(0), c = GetPointAt(2);
  return CPoint(ClampToInt(a.x + (static_cast<long long>(c.x) - a.x) / 2),
                ClampToInt(a.y + (static_cast<long long>(c.y) - a.y) / 2));
}

void CVEPortShape::SetPortPoint(const CPoint& pt)
{
  if (GetSpotCount() == 4 && pt == GetPortPoint())
    return;
  BuildBox(pt);
}

void CVEPortShape::UpdatePosition()
{
  CVEDrawShape::UpdatePosition();
  NotifyLinks();
}

// For centre x 10 and width 5, l is 10 - 2 = 8 and r is 13; GetPortPoint then gives 8 + 5 / 2 = 10
// again. The corner order matters, because GetPortPoint reads the diagonal from corners 0 and 2.
void CVEPortShape::BuildBox(const CPoint& ptCenter)
{
  const long long w = GetPortWidth(), h = GetPortHeight();
  const int l = ClampToInt(ptCenter.x - w / 2), t = ClampToInt(ptCenter.y - h / 2);
  const int r = ClampToInt(static_cast<long long>(l) + w), b = ClampToInt(static_cast<long long>(t) + h);
  const CPoint pts[4] = {CPoint(l, t), CPoint(r, t), CPoint(r, b), CPoint(l, b)};
  SetPoints(pts, 4);
}

CVEDrawPortsShape* CVEPortShape::GetOwner() const
{
  // The main shape may be of another class; the cast then gives null and the port's setters skip
  // the layout, as they do for a free port.
  CVEDrawShape* pMain = GetMainShape();
  return pMain ? DYNAMIC_DOWNCAST(CVEDrawPortsShape, pMain) : nullptr;
}

CVELinkShape* CVEPortShape::GetLinkAt(int i) const
{
  return i >= 0 && i < GetLinkCount() ? m_links[static_cast<size_t>(i)] : nullptr;
}

void CVEPortShape::AddLink(CVELinkShape* pLink)
{
  if (pLink)
    m_links.push_back(pLink);
}

// Erases one entry only. A link with both ends on this port has two entries, and the end that
// stays must remain listed.
void CVEPortShape::RemoveLink(CVELinkShape* pLink)
{
  auto it = std::find(m_links.begin(), m_links.end(), pLink);
  if (it != m_links.end())
    m_links.erase(it);
}

void CVEPortShape::NotifyLinks()
{
  // A relayout never joins or leaves ports, but a copy keeps the walk safe anyway.
  const std::vector<CVELinkShape*> links = m_links;
  for (CVELinkShape* pLink : links)
    pLink->Relayout();
}

void CVEPortShape::OnDrawFlat(CDC* pDC)
{
  CVEPVisualProxy* pProxy = CVEPVisualProxy::GetInstance();
  if (pDC && pProxy)
    pProxy->DoDrawCustomPort(pDC, GetPortPoint(), CSize(GetPortWidth(), GetPortHeight()));
}

void CVEPortShape::OnDraw3d(CDC* pDC)
{
  OnDrawFlat(pDC);
}

void CVEPortShape::OnDrawShadow(CDC*)
{
}

void CVEPortShape::OnPropertyChange(const int& nPropID, CVEPropList* pProps)
{
  switch (nPropID) {
  case P_ID_PORTWIDTH:
  case P_ID_PORTHEIGHT:
    // The box still has the old size here, so its centre is the current port point, while BuildBox
    // reads the new size from the properties.
    BuildBox(GetPortPoint());
    return;
  case P_ID_PORTTYPE:
    GetPropIntValue(P_ID_PORTTYPE, m_nPortType);
    return;
  case P_ID_PORTSIDE: {
    int nSide = m_nSide;
    GetPropIntValue(P_ID_PORTSIDE, nSide);
    SetCenterAtSide(nSide);
    return;
  }
  default:
    CVEDrawShape::OnPropertyChange(nPropID, pProps);
  }
}

// ---------------------------------------------------------------------------------------------
// CVEDrawPortsShape

CVEDrawPortsShape::CVEDrawPortsShape()
{
  m_nType = VE_TYPE_PORTS;
}

CVEDrawPortsShape::CVEDrawPortsShape(const CVEDrawPortsShape& src) : CVEDrawShape()
{
  m_nType = VE_TYPE_PORTS;
  *this = src;
}

CVEDrawPortsShape& CVEDrawPortsShape::operator=(const CVEDrawPortsShape& src)
{
  if (this == &src)
    return *this;
  CVEDrawShape::operator=(src);
  RemoveAllPorts();
  // Each Copy yields a new port whose reference AttachOwnedPort hands to the list. The copies keep
  // the source's order, which CollectPortMap needs to pair ports by index.
  for (int i = 0; i < src.GetPortCount(); ++i)
    AttachOwnedPort(static_cast<CVEPortShape*>(src.GetPortAt(i)->Copy()));
  LayoutPorts();
  return *this;
}

CVEDrawPortsShape::~CVEDrawPortsShape()
{
  RemoveAllPorts();
}

BOOL CVEDrawPortsShape::Create(CRect& rect, CString strName)
{
  return CVEDrawShape::Create(rect, strName);
}

CVEDrawShape* CVEDrawPortsShape::Copy() const
{
  return new CVEDrawPortsShape(*this);
}

void CVEDrawPortsShape::Serialize(CArchive& ar)
{
  CVEDrawShape::Serialize(ar);
  if (ar.IsStoring()) {
    VEStoreRecordVersion(ar, kPortsRecordVersion);
    ar.WriteCount(static_cast<DWORD>(m_ports.GetCount()));
    for (CVEDrawShape* pPort : m_ports)
      ar.WriteObject(pPort);
    return;
  }
  VELoadRecordVersion(ar, kPortsRecordVersion, "CVEDrawPortsShape");
  const DWORD nCount = ar.ReadCount(1);
  CPortRefs refs;
  for (DWORD i = 0; i < nCount; ++i) {
    CVEPortShape* pPort = refs.Read(ar, FALSE);
    // A port read back by reference may be one a link stored first (no owner yet); one that
    // another shape owns, or a repeat, would give it two owners.
    CVEDrawShape* pMain = pPort->GetMainShape();
    const auto& got = refs.Get();
    // Read has already listed the current port, so a count of 1 is normal and 2 means a repeat.
    if ((pMain && pMain != this) || std::count(got.begin(), got.end(), pPort) > 1)
      ar.ThrowException(CArchiveException::badFormat, "CVEDrawPortsShape");
  }
  // The old ports go only after every new one has passed, so a throw above leaves the present list
  // alone. Until then refs holds its own references, which keep alive a port found in both the old
  // list and the new.
  RemoveAllPorts();
  m_ports.Reserve(static_cast<int>(refs.Get().size()));
  for (CVEPortShape* pPort : refs.Get())
    AttachOwnedPort(pPort);
  // AttachOwnedPort has used up these references; if they stayed listed, the destructor of refs
  // would release them a second time.
  refs.Release();
  LayoutPorts();
}

CVEPortShape* CVEDrawPortsShape::CreateDefaultPort(double fx, double fy)
{
  auto* pPort = new CVEPortShape;
  pPort->Create(GetSnapRect().CenterPoint());
  pPort->SetScale(fx, fy);
  AttachOwnedPort(pPort);
  LayoutPorts();
  return pPort;
}

int CVEDrawPortsShape::CreateDefaultPorts()
{
  CVEPVisualProxy* pProxy = CVEPVisualProxy::GetInstance();
  if (!pProxy)
    return 0;
  CArray<VEP_PortScale> scales;
  int nKind = 0;
  pProxy->GenerateDefaultPorts(scales, nKind);
  for (const VEP_PortScale& s : scales) {
    CVEPortShape* pPort = CreateDefaultPort(s.dScaleX, s.dScaleY);
    // The side comes after the scale and overrides only the coordinate across it, so the proxy's
    // position along the side survives.
    if (IsValidSide(s.nSide) && s.nSide != CVEPortShape::kSideNone)
      pPort->SetCenterAtSide(s.nSide);
    if (nKind != 0)
      pPort->SetPortType(nKind);
  }
  return scales.GetSize();
}

BOOL CVEDrawPortsShape::AddPort(CVEPortShape* pPort)
{
  if (!pPort || pPort->GetMainShape() || FindPort(pPort) >= 0 || static_cast<CVEDrawShape*>(pPort) == this)
    return FALSE;
  // AttachOwnedPort uses up one reference. This one is added for that purpose, so the caller's own
  // remains valid.
  pPort->AddRef();
  AttachOwnedPort(pPort);
  LayoutPorts();
  return TRUE;
}

BOOL CVEDrawPortsShape::RemovePort(CVEPortShape* pPort)
{
  const int i = FindPort(pPort);
  if (i < 0)
    return FALSE;
  // The port is detached first, because removing the entry gives up the list's reference, which
  // may be the last one.
  DetachPort(pPort);
  m_ports.RemoveAt(i);
  return TRUE;
}

void CVEDrawPortsShape::RemoveAllPorts()
{
  for (CVEDrawShape* p : m_ports)
    DetachPort(static_cast<CVEPortShape*>(p));
  m_ports.RemoveAll();
}

CVEPortShape* CVEDrawPortsShape::GetPortAt(int i) const
{
  return static_cast<CVEPortShape*>(m_ports.GetAt(i));
}

void CVEDrawPortsShape::AttachOwnedPort(CVEPortShape* pPort)
{
  // AddTail must come before Release: in the reverse order, a port whose only reference is the one
  // handed over would be gone before the list could hold it.
  m_ports.AddTail(pPort);  // the list's own reference
  pPort->Release();        // the one handed over
  pPort->SetMainShape(this);
  pPort->SetParentWnd(GetParentWnd());
  pPort->SetModel(GetModelOwner());
}

void CVEDrawPortsShape::DetachPort(CVEPortShape* pPort)
{
  if (pPort->GetMainShape() == this)
    pPort->SetMainShape(nullptr);
  // Clears only a model that the port shares with this shape; a different one stays in place.
  if (GetModelOwner() && pPort->GetModelOwner() == GetModelOwner())
    pPort->SetModel(nullptr);
}

void CVEDrawPortsShape::LayoutPorts()
{
  if (m_ports.IsEmpty() || m_nLayoutHold > 0)
    return;
  const CRect rc = GetSnapRect();
  for (CVEDrawShape* p : m_ports) {
    auto* pPort = static_cast<CVEPortShape*>(p);
    // With a rectangle from x 100 to 300, scale 0.25 gives 100 + 0.25 * 200 = 150. The sum is
    // formed in long long and clamped, since an edge near the int limit plus the offset could
    // overflow.
    const CPoint pt(ClampToInt(rc.left + static_cast<long long>(CVEDrawHelper::RoundValue(pPort->GetScaleX() * WidthOf(rc)))),
                    ClampToInt(rc.top + static_cast<long long>(CVEDrawHelper::RoundValue(pPort->GetScaleY() * HeightOf(rc)))));
    pPort->SetPortPoint(pt);
  }
}

void CVEDrawPortsShape::DrawPorts(CDC* pDC)
{
  for (CVEDrawShape* p : m_ports)
    p->OnDraw(pDC);
}

// The keys are this shape's ports and the values those of other, so it is called on the source
// with the copy as argument. When the counts differ, the surplus ports stay unmapped and
// RemapPorts leaves link ends on them alone.
void CVEDrawPortsShape::CollectPortMap(const CVEDrawPortsShape& other, CVEPortMap& map) const
{
  const int n = std::min(GetPortCount(), other.GetPortCount());
  for (int i = 0; i < n; ++i)
    map[GetPortAt(i)] = other.GetPortAt(i);
}

void CVEDrawPortsShape::CalcExtendBoundRect(CRect& rect) const
{
  CVEDrawShape::CalcExtendBoundRect(rect);
  int nMax = 0;
  for (CVEDrawShape* p : m_ports) {
    auto* pPort = static_cast<CVEPortShape*>(p);
    nMax = std::max({nMax, pPort->GetPortWidth(), pPort->GetPortHeight()});
  }
  // A mark centred on the outline reaches half its size beyond it, and the extra 1 makes up for
  // the integer halving. For a largest size of 5 the rectangle grows by 5 / 2 + 1 = 3 on each
  // side.
  if (nMax > 0)
    rect.InflateRect(nMax / 2 + 1, nMax / 2 + 1);
}

void CVEDrawPortsShape::UpdatePosition()
{
  CVEDrawShape::UpdatePosition();
  LayoutPorts();
}

void CVEDrawPortsShape::UpdateComp()
{
  CVEDrawShape::UpdateComp();
  LayoutPorts();
}

void CVEDrawPortsShape::ScaleShape(double sx, double sy, double cx, double cy)
{
  CVEDrawShape::ScaleShape(sx, sy, cx, cy);
  LayoutPorts();
}

void CVEDrawPortsShape::PositionShape(const CRect& rect)
{
  CVEDrawShape::PositionShape(rect);
  LayoutPorts();
}

void CVEDrawPortsShape::OffsetAllPoints(int dx, int dy)
{
  CVEDrawShape::OffsetAllPoints(dx, dy);
  LayoutPorts();
}

std::vector<VEPPoint> CVEDrawPortsShape::GetPortPositions() const
{
  std::vector<VEPPoint> pos;
  for (CVEDrawShape* p : m_ports) {
    const CPoint pt = static_cast<CVEPortShape*>(p)->GetPortPoint();
    pos.emplace_back(pt.x, pt.y);
  }
  return pos;
}

// The inverse of LayoutPorts: with a rectangle from x 100 to 300, position 150 gives scale 0.25.
// The positions must be in list order, as GetPortPositions returns them; the loop stops at the
// shorter of the two lists.
void CVEDrawPortsShape::CapturePortScales(const std::vector<VEPPoint>& positions)
{
  const CRect rc = GetSnapRect();
  ++m_nLayoutHold;  // one layout at the end, not one per port
  for (size_t i = 0; i < positions.size() && i < static_cast<size_t>(m_ports.GetCount()); ++i) {
    auto* pPort = GetPortAt(static_cast<int>(i));
    // A flat outline keeps the port's scale across it.
    const double fx = WidthOf(rc) != 0 ? (positions[i].x - rc.left) / WidthOf(rc) : pPort->GetScaleX();
    const double fy = HeightOf(rc) != 0 ? (positions[i].y - rc.top) / HeightOf(rc) : pPort->GetScaleY();
    pPort->SetScale(fx, fy);
  }
  --m_nLayoutHold;
  LayoutPorts();
}

void CVEDrawPortsShape::RotateShape(double dTenths, double cx, double cy)
{
  // Recorded before the outline turns, while the port points still belong to the old outline; a
  // layout in between would overwrite them.
  std::vector<VEPPoint> pos = GetPortPositions();
  ++m_nLayoutHold;  // the old scales mean nothing on the turned outline
  CVEDrawShape::RotateShape(dTenths, cx, cy);
  --m_nLayoutHold;
  if (pos.empty())
    return;
  // The port points turn exactly as the outline did: through the same rotation.
  CVEDrawShape turned;
  turned.SetDoublePoints(pos.data(), static_cast<int>(pos.size()));
  turned.RotateShape(dTenths, cx, cy);
  const VEPPoint* p = turned.GetDoublePoints();
  for (size_t i = 0; i < pos.size(); ++i)
    pos[i] = p[i];
  CapturePortScales(pos);
}

// The port points are recorded first and mapped with the same six coefficients as the outline,
// then turned into scales on the new snap rectangle. A shape without points skips the outline
// part, but its ports are still mapped.
void CVEDrawPortsShape::TransformAffine(double a, double b, double c, double d, double e, double f)
{
  std::vector<VEPPoint> pos = GetPortPositions();
  const int n = GetSpotCount();
  if (n > 0) {
    std::vector<VEPPoint> pts(GetDoublePoints(), GetDoublePoints() + n);
    for (VEPPoint& p : pts)
      p = VEPPoint(a * p.x + b * p.y + c, d * p.x + e * p.y + f);
    // UpdateComp ends in LayoutPorts, which would place the ports by their old scales on the new
    // outline; the hold keeps that back until CapturePortScales has set new ones.
    ++m_nLayoutHold;
    SetDoublePoints(pts.data(), n);
    UpdateComp();
    --m_nLayoutHold;
  }
  for (VEPPoint& p : pos)
    p = VEPPoint(a * p.x + b * p.y + c, d * p.x + e * p.y + f);
  CapturePortScales(pos);
}

void CVEDrawPortsShape::SkewXShape(double dTenths, double, double cy)
{
  const double t = std::tan(std::clamp(dTenths, -kMaxSkewTenths, kMaxSkewTenths) / 10.0 * kPi / 180.0);
  // The constant -t * cy keeps the line y = cy fixed. At 450 tenths t is about 1, so with cy 50
  // the point (10, 70) moves to (30, 70).
  TransformAffine(1.0, t, -t * cy, 0.0, 1.0, 0.0);
}

void CVEDrawPortsShape::SkewYShape(double dTenths, double cx, double)
{
  const double t = std::tan(std::clamp(dTenths, -kMaxSkewTenths, kMaxSkewTenths) / 10.0 * kPi / 180.0);
  // Here the line x = cx stays fixed: at 450 tenths with cx 10, the point (30, 70) moves to (30,
  // 90).
  TransformAffine(1.0, 0.0, 0.0, t, 1.0, -t * cx);
}

void CVEDrawPortsShape::SetParentWnd(CVEPCanvasCore* pCanvas)
{
  CVEDrawShape::SetParentWnd(pCanvas);
  for (CVEDrawShape* p : m_ports)
    p->SetParentWnd(pCanvas);
}

// Ports attached later receive the model in AttachOwnedPort instead, so both paths are needed to
// keep the ports on the owner's model.
void CVEDrawPortsShape::SetModel(CVEShapeOwner* pModel)
{
  CVEDrawShape::SetModel(pModel);
  for (CVEDrawShape* p : m_ports)
    p->SetModel(pModel);
}

// ---------------------------------------------------------------------------------------------
// CVELinkShape

CVELinkShape::CVELinkShape()
{
  m_nType = VE_TYPE_LINK;
}

CVELinkShape::CVELinkShape(const CVELinkShape& src) : CVELineShape()
{
  m_nType = VE_TYPE_LINK;
  *this = src;
}

CVELinkShape& CVELinkShape::operator=(const CVELinkShape& src)
{
  if (this == &src)
    return *this;
  CVELineShape::operator=(src);
  JoinPort(m_pStartPort, src.m_pStartPort, this);
  JoinPort(m_pEndPort, src.m_pEndPort, this);
  return *this;
}

CVELinkShape::~CVELinkShape()
{
  JoinPort(m_pStartPort, nullptr, this);
  JoinPort(m_pEndPort, nullptr, this);
}

// The new port is joined before the old one is let go, and the slot already holds the new port
// when Release runs. The old port's entry must be removed before Release, as the port may not
// exist afterwards. Equal pointers return early, which keeps one reference and one list entry per
// end.
void CVELinkShape::JoinPort(CVEPortShape*& pSlot, CVEPortShape* pPort, CVELinkShape* pLink)
{
  if (pSlot == pPort)
    return;
  if (pPort) {
    pPort->AddRef();
    pPort->AddLink(pLink);
  }
  CVEPortShape* pOld = pSlot;
  pSlot = pPort;
  if (pOld) {
    pOld->RemoveLink(pLink);
    pOld->Release();
  }
}

BOOL CVELinkShape::Create(const POINT* pPoints, int nCount, CVEPortShape* pStartPort, CVEPortShape* pEndPort)
{
  if (!CVELineShape::Create(pPoints, nCount))
    return FALSE;
  JoinPort(m_pStartPort, pStartPort, this);
  JoinPort(m_pEndPort, pEndPort, this);
  Relayout();
  return TRUE;
}

BOOL CVELinkShape::Create(CArray<CPoint, CPoint>* pPoints, CVEPortShape* pStartPort, CVEPortShape* pEndPort)
{
  if (!pPoints)
    return FALSE;
  return Create(pPoints->GetData(), pPoints->GetSize(), pStartPort, pEndPort);
}

CVEDrawShape* CVELinkShape::Copy() const
{
  return new CVELinkShape(*this);
}

void CVELinkShape::Serialize(CArchive& ar)
{
  CVELineShape::Serialize(ar);
  if (ar.IsStoring()) {
    VEStoreRecordVersion(ar, kLinkRecordVersion);
    ar.WriteObject(m_pStartPort);
    ar.WriteObject(m_pEndPort);
    return;
  }
  VELoadRecordVersion(ar, kLinkRecordVersion, "CVELinkShape");
  CPortRefs refs;
  // Both ends are read before either is joined, so a failure on the second leaves the link on its
  // present ports.
  refs.Read(ar, TRUE);
  refs.Read(ar, TRUE);
  JoinPort(m_pStartPort, refs.Get()[0], this);
  JoinPort(m_pEndPort, refs.Get()[1], this);
  // refs gives back its own references; JoinPort took the link's.
}

void CVELinkShape::SetStartPort(CVEPortShape* pPort)
{
  JoinPort(m_pStartPort, pPort, this);
  RelayoutTrackPoints(0);
}

void CVELinkShape::SetEndPort(CVEPortShape* pPort)
{
  JoinPort(m_pEndPort, pPort, this);
  RelayoutTrackPoints(1);
}

void CVELinkShape::RemapPorts(const CVEPortMap& map)
{
  // A port missing from the map comes back unchanged, and JoinPort then does nothing. A link from
  // a copied shape to one outside the copy thus keeps its outer end.
  auto remap = [&map](CVEPortShape* p) -> CVEPortShape* {
    auto it = p ? map.find(p) : map.end();
    return it == map.end() ? p : it->second;
  };
  JoinPort(m_pStartPort, remap(m_pStartPort), this);
  JoinPort(m_pEndPort, remap(m_pEndPort), this);
  Relayout();
}

void CVELinkShape::Relayout()
{
  RelayoutTrackPoints(-1);
}

void CVELinkShape::RelayoutTrackPoints(int nEnd)
{
  const int n = GetSpotCount();
  if (n < 2 || nEnd < -1 || nEnd > 1)
    return;
  BOOL bChanged = FALSE;
  if (m_pStartPort && nEnd != 1) {
    const CPoint pt = m_pStartPort->GetPortPoint();
    if (pt != GetPointAt(0)) {
      SetPointAt(0, pt);
      bChanged = TRUE;
    }
  }
  if (m_pEndPort && nEnd != 0) {
    const CPoint pt = m_pEndPort->GetPortPoint();
    if (pt != GetPointAt(n - 1)) {
      SetPointAt(n - 1, pt);
      bChanged = TRUE;
    }
  }
  // One update serves both ends, and none is made when the ends already lie on their ports.
  if (bChanged)
    UpdatePosition();
}

void CVELinkShape::CalcLabelPosition(CRect& rect, int& nFlag)
{
  const int n = GetSpotCount();
  if (n < 2) {
    nFlag = 0;
    return;
  }
  // Picks the segment by its first point: 2 points give 0, 4 points give 1, the middle of three
  // segments, and 5 points also give 1, the second of four.
  const int i = (n - 2) / 2;
  const CPoint a = GetPointAt(i), b = GetPointAt(i + 1);
  const CPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
  const int w = rect.Width(), h = rect.Height();
  rect.SetRect(mid.x - w / 2, mid.y - h / 2, mid.x - w / 2 + w, mid.y - h / 2 + h);
  nFlag = 1;
}

void CVELinkShape::DoAddCustProp()
{
  CVELineShape::DoAddCustProp();
}

// Clears the slots without Release, because the port is already in its destructor. Both are
// tested, as one port can serve both ends.
void CVELinkShape::OnPortDestroyed(const CVEPortShape* pPort)
{
  if (m_pStartPort == pPort)
    m_pStartPort = nullptr;
  if (m_pEndPort == pPort)
    m_pEndPort = nullptr;
}
