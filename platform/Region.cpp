// Region.cpp: band regions and CRgn.
// Our own bands, not cairo_region_t: polygon, ellipse and round-corner regions must hold the
// pixels GDI gives them (those whose centres lie inside), which no library region builds.

#include "platform/Region.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gdi {

namespace {

// Regions live in device pixels; rows beyond this are dropped, so that a wild coordinate
// from stored data cannot make a region of millions of bands.
constexpr int kRowLimit = 1 << 16;

int ClampRow(double v)
{
  // The clamp comes before the cast because converting a double that does not fit an int is
  // undefined.
  return static_cast<int>(std::clamp(v, -double(kRowLimit), double(kRowLimit)));
}

int ClampCol(double v)
{
  return static_cast<int>(std::clamp(v, -double(1 << 24), double(1 << 24)));
}

// Sorts and merges overlapping or touching spans.
void NormalizeSpans(std::vector<int>& x)
{
  // x is a flat list of left and right edges. {5,8,1,3,3,4} sorts to (1,3), (3,4), (5,8); the
  // first two touch, so the result is {1,4,5,8}. Pairs without width are dropped.
  std::vector<std::pair<int, int>> s;
  for (size_t i = 0; i + 1 < x.size(); i += 2)
    if (x[i] < x[i + 1])
      s.emplace_back(x[i], x[i + 1]);
  std::sort(s.begin(), s.end());
  x.clear();
  for (const auto& [a, b] : s) {
    if (!x.empty() && a <= x.back())
      x.back() = std::max(x.back(), b);
    else
      x.push_back(a), x.push_back(b);
  }
}

void AppendBand(RegionData& r, int top, int bottom, std::vector<int>&& x)
{
  if (x.empty() || top >= bottom)
    return;
  // A band that continues the previous one with the same spans extends it. Kind and operator==
  // rely on this: a rectangle built row by row ends as one band. Callers must append from top to
  // bottom.
  if (!r.bands.empty() && r.bands.back().bottom == top && r.bands.back().x == x) {
    r.bands.back().bottom = bottom;
    return;
  }
  r.bands.push_back(RegionData::Band{top, bottom, std::move(x)});
}

bool Keep(bool inA, bool inB, int mode)
{
  switch (mode) {
  case RGN_AND: return inA && inB;
  case RGN_OR: return inA || inB;
  case RGN_XOR: return inA != inB;
  case RGN_DIFF: return inA && !inB;
  default: return inA;
  }
}

// Sweeps both edge lists from left to right, flipping inA or inB at each edge and writing an edge
// where the combined state changes. For RGN_DIFF of {0,10} and {5,15}, 0 opens the span, 5 closes
// it, and 10 and 15 change nothing, giving {0,5}.
std::vector<int> CombineSpans(const std::vector<int>& a, const std::vector<int>& b, int mode)
{
  std::vector<int> out;
  size_t i = 0, j = 0;
  bool inA = false, inB = false, inOut = false;
  while (i < a.size() || j < b.size()) {
    // A list that has run out reports the largest int, so the other list sets the next position.
    const int xa = i < a.size() ? a[i] : std::numeric_limits<int>::max();
    const int xb = j < b.size() ? b[j] : std::numeric_limits<int>::max();
    const int x = std::min(xa, xb);
    if (xa == x) {
      inA = !inA;
      ++i;
    }
    // This is a separate test, not an else, so that an edge shared by both lists is taken in one
    // step. RGN_XOR of {0,5} and {5,9} flips both at 5, stays inside and gives the single span
    // {0,9}.
    if (xb == x) {
      inB = !inB;
      ++j;
    }
    const bool keep = Keep(inA, inB, mode);
    if (keep != inOut) {
      if (keep || out.empty() || out.back() != x)
        out.push_back(x);
      else
        out.pop_back();  // a zero-width span
      inOut = keep;
    }
  }
  return out;
}

} // namespace

CRect RegionData::Box() const
{
  if (bands.empty())
    return CRect();
  // Bands run downwards, so the first and last give the vertical extent. The sides need every
  // band, where the first and last x are the outermost edges; a stored band has at least one span.
  CRect r(std::numeric_limits<int>::max(), bands.front().top, std::numeric_limits<int>::min(), bands.back().bottom);
  for (const Band& b : bands) {
    r.left = std::min(r.left, b.x.front());
    r.right = std::max(r.right, b.x.back());
  }
  return r;
}

int RegionData::Kind() const
{
  if (bands.empty())
    return NULLREGION;
  return bands.size() == 1 && bands.front().x.size() == 2 ? SIMPLEREGION : COMPLEXREGION;
}

const RegionData::Band* RegionData::FindBand(int y) const
{
  // Finds the first band whose bottom lies below y, which needs bands in ascending order without
  // overlap. With bands [0,5) and [8,10), y = 6 finds the second, and the test against its top
  // shows that y falls in the gap.
  auto it = std::upper_bound(bands.begin(), bands.end(), y, [](int v, const Band& b) { return v < b.bottom; });
  if (it == bands.end() || y < it->top)
    return nullptr;
  return &*it;
}

bool RegionData::Contains(int x, int y) const
{
  const Band* b = FindBand(y);
  if (!b)
    return false;
  // Counts the edges at or left of x; an odd count is inside. In {2,5,8,9}, x = 2 gives 1 and is
  // inside, x = 5 gives 2 and is outside, so right edges are exclusive.
  auto it = std::upper_bound(b->x.begin(), b->x.end(), x);
  return ((it - b->x.begin()) & 1) != 0;
}

bool RegionData::Intersects(const CRect& r) const
{
  if (r.IsRectEmpty())
    return false;
  for (const Band& b : bands) {
    // Bands and spans are half-open, so a rectangle that merely touches an edge does not
    // intersect.
    if (b.bottom <= r.top || b.top >= r.bottom)
      continue;
    for (size_t i = 0; i < b.x.size(); i += 2)
      if (b.x[i] < r.right && b.x[i + 1] > r.left)
        return true;
  }
  return false;
}

void RegionData::Offset(int dx, int dy)
{
  for (Band& b : bands) {
    b.top += dy;
    b.bottom += dy;
    for (int& x : b.x)
      x += dx;
  }
}

RegionData RegionData::FromRect(const CRect& rc)
{
  // The corners may come in any order. A rectangle without width or height gives a region without
  // bands.
  CRect r(rc);
  r.NormalizeRect();
  RegionData d;
  if (!r.IsRectEmpty())
    d.bands.push_back(Band{r.top, r.bottom, {r.left, r.right}});
  return d;
}

RegionData RegionData::FromPolygons(const POINT* pPoints, const int* pCounts, int nPolygons, int nFillMode)
{
  struct Edge
  {
    double x0, y0, x1, y1;
    // Edges are stored running downwards; dir keeps the direction in which the polygon drew them,
    // for the winding count.
    int dir;
  };
  std::vector<Edge> edges;
  double minY = 0, maxY = 0;
  bool any = false;
  const POINT* p = pPoints;
  for (int k = 0; k < nPolygons; ++k) {
    const int n = pCounts[k];
    if (n <= 0)
      continue;
    for (int i = 0; i < n; ++i) {
      const POINT& a = p[i];
      const POINT& b = p[(i + 1) % n];
      if (!any)
        minY = maxY = a.y, any = true;
      minY = std::min<double>(minY, a.y);
      maxY = std::max<double>(maxY, a.y);
      // Vertices have whole coordinates and rows are sampled at y + 0.5, so a horizontal edge
      // cannot cross a sampling line. Skipping it also avoids a division by zero in the slope.
      if (a.y == b.y)
        continue;
      if (a.y < b.y)
        edges.push_back(Edge{double(a.x), double(a.y), double(b.x), double(b.y), 1});
      else
        edges.push_back(Edge{double(b.x), double(b.y), double(a.x), double(a.y), -1});
    }
    p += n;
  }
  RegionData d;
  if (edges.empty())
    return d;
  std::vector<std::pair<double, int>> xs;
  for (int y = ClampRow(std::floor(minY)); y < ClampRow(std::ceil(maxY)); ++y) {
    const double yc = y + 0.5;
    xs.clear();
    // The half-open test counts an edge that starts or ends on the line once. The edge from (0,0)
    // to (4,4) crosses row 1 at y = 1.5, x = 1.5.
    for (const Edge& e : edges)
      if (e.y0 <= yc && yc < e.y1)
        xs.emplace_back(e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir);
    std::sort(xs.begin(), xs.end());
    std::vector<int> spans;
    int winding = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
      // For two nested squares drawn in the same direction, the winding count runs 1, 2, 1, 0 and
      // the inside stays filled. The other mode goes by the parity of the crossings and leaves a
      // hole.
      const bool wasIn = nFillMode == WINDING ? winding != 0 : (i & 1) != 0;
      winding += xs[i].second;
      const bool isIn = nFillMode == WINDING ? winding != 0 : ((i + 1) & 1) != 0;
      // Gives the first pixel whose centre lies at or right of the crossing: 1.5 gives column 1,
      // 1.6 gives column 2. Both ends of a span use the same rule, so shapes that share an edge
      // neither overlap nor leave a gap.
      if (wasIn != isIn)
        spans.push_back(ClampCol(std::ceil(xs[i].first - 0.5)));
    }
    if (spans.size() & 1)
      spans.pop_back();
    // Rounding can empty a span or make two touch. Crossings at 2.6 and 3.4 both round to 3, as no
    // pixel centre lies between them.
    NormalizeSpans(spans);
    AppendBand(d, y, y + 1, std::move(spans));
  }
  return d;
}

RegionData RegionData::FromEllipse(const CRect& rc)
{
  CRect r(rc);
  r.NormalizeRect();
  RegionData d;
  if (r.IsRectEmpty())
    return d;
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
  // The row range is clamped but the centre and radii are not, so a huge ellipse is cut off rather
  // than squeezed.
  for (int y = ClampRow(r.top); y < ClampRow(r.bottom); ++y) {
    const double dy = (y + 0.5 - cy) / ry;
    if (std::abs(dy) >= 1)
      continue;
    // Half the ellipse's width at the row's centre. For a box from 0 to 4 each way, row 0 has dy =
    // -0.75 and half about 1.32, so its span is {1,3}: pixels 1 and 2.
    const double half = rx * std::sqrt(1 - dy * dy);
    std::vector<int> x{ClampCol(std::ceil(cx - half - 0.5)), ClampCol(std::ceil(cx + half - 0.5))};
    if (x[0] >= x[1])
      continue;
    AppendBand(d, y, y + 1, std::move(x));
  }
  return d;
}

RegionData RegionData::FromRoundRect(const CRect& rc, int cx, int cy)
{
  CRect r(rc);
  r.NormalizeRect();
  RegionData d;
  if (r.IsRectEmpty())
    return d;
  // cx and cy are the full size of the corner ellipse. Limiting them to the rectangle keeps
  // opposite corners from overlapping: a cx of 30 on a width of 20 gives ex = 10.
  const double ex = std::min(std::abs(cx), r.Width()) / 2.0, ey = std::min(std::abs(cy), r.Height()) / 2.0;
  // Without a corner radius the result is the plain rectangle; this also keeps ey from being a
  // zero divisor below.
  if (ex <= 0 || ey <= 0)
    return FromRect(r);
  for (int y = ClampRow(r.top); y < ClampRow(r.bottom); ++y) {
    const double yc = y + 0.5;
    double inset = 0;
    double dy = 0;
    if (yc < r.top + ey)
      dy = (r.top + ey - yc) / ey;
    else if (yc > r.bottom - ey)
      dy = (yc - (r.bottom - ey)) / ey;
    // dy is the distance into the corner as a share of ey, and 0 on the straight part. With ex =
    // ey = 4 the top row has dy = 0.875 and an inset of about 2.06, so with left at 0 it starts at
    // column 2.
    if (dy > 0)
      inset = ex - ex * std::sqrt(std::max(0.0, 1 - dy * dy));
    std::vector<int> x{ClampCol(std::ceil(r.left + inset - 0.5)), ClampCol(std::ceil(r.right - inset - 0.5))};
    if (x[0] >= x[1])
      continue;
    AppendBand(d, y, y + 1, std::move(x));
  }
  return d;
}

RegionData RegionData::Combine(const RegionData& a, const RegionData& b, int nMode)
{
  if (nMode == RGN_COPY)
    return a;
  std::vector<int> ys;
  for (const Band& x : a.bands)
    ys.push_back(x.top), ys.push_back(x.bottom);
  for (const Band& x : b.bands)
    ys.push_back(x.top), ys.push_back(x.bottom);
  // Cutting at each top and bottom of either region gives strips in which both have constant
  // spans. Bands [0,10) and [5,15) give the strips 0 to 5, 5 to 10 and 10 to 15.
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  RegionData d;
  static const std::vector<int> kNone;
  size_t ia = 0, ib = 0;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    const int y0 = ys[k], y1 = ys[k + 1];
    // y0 only grows, so the indices move forward and each band list is passed once.
    while (ia < a.bands.size() && a.bands[ia].bottom <= y0)
      ++ia;
    while (ib < b.bands.size() && b.bands[ib].bottom <= y0)
      ++ib;
    // Testing the top at y0 is enough: no band begins or ends within a strip, so a band that
    // covers y0 covers the whole strip.
    const auto& sa = ia < a.bands.size() && a.bands[ia].top <= y0 ? a.bands[ia].x : kNone;
    const auto& sb = ib < b.bands.size() && b.bands[ib].top <= y0 ? b.bands[ib].x : kNone;
    // Strips that come out empty are dropped and equal neighbours rejoin in AppendBand, which
    // undoes needless cuts.
    AppendBand(d, y0, y1, CombineSpans(sa, sb, nMode));
  }
  return d;
}

bool operator==(const RegionData& a, const RegionData& b)
{
  if (a.bands.size() != b.bands.size())
    return false;
  for (size_t i = 0; i < a.bands.size(); ++i)
    if (a.bands[i].top != b.bands[i].top || a.bands[i].bottom != b.bands[i].bottom || a.bands[i].x != b.bands[i].x)
      return false;
  return true;
}

} // namespace gdi

using gdi::RegionData;

BOOL CRgn::Set(RegionData&& data)
{
  // New data replaces the pointer and the old data is not altered, so another CRgn that shares it
  // keeps its shape. An empty region is also a success.
  m_data = std::make_shared<const RegionData>(std::move(data));
  SetCreated(true);
  return TRUE;
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Set(RegionData::FromRect(CRect(x1, y1, x2, y2))); }

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return lpRect ? Set(RegionData::FromRect(*lpRect)) : FALSE; }

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
  return Set(RegionData::FromEllipse(CRect(x1, y1, x2, y2)));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) { return lpRect ? Set(RegionData::FromEllipse(*lpRect)) : FALSE; }

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
  return CreatePolyPolygonRgn(lpPoints, &nCount, 1, nMode);
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* lpPoints, const int* lpPolyCounts, int nCount, int nPolyFillMode)
{
  if (!lpPoints || !lpPolyCounts || nCount <= 0)
    return FALSE;
  // One polygon with too few points refuses the whole call before Set, so the present region
  // stays. Two points pass but enclose nothing and give an empty region.
  for (int i = 0; i < nCount; ++i)
    if (lpPolyCounts[i] < 2)
      return FALSE;
  return Set(RegionData::FromPolygons(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
  return Set(RegionData::FromRoundRect(CRect(x1, y1, x2, y2), x3, y3));
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { Set(RegionData::FromRect(CRect(x1, y1, x2, y2))); }

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
  // The range test relies on RGN_AND being the lowest mode and RGN_COPY the highest. The second
  // region is needed for each mode except RGN_COPY.
  if (!pRgn1 || !pRgn1->m_data || nCombineMode < RGN_AND || nCombineMode > RGN_COPY)
    return RGN_ERROR;
  if (nCombineMode != RGN_COPY && (!pRgn2 || !pRgn2->m_data))
    return RGN_ERROR;
  static const RegionData kEmpty;
  // The result is complete before Set replaces m_data, so this region may be one of its own
  // operands.
  RegionData r = RegionData::Combine(*pRgn1->m_data, pRgn2 && pRgn2->m_data ? *pRgn2->m_data : kEmpty, nCombineMode);
  const int kind = r.Kind();
  Set(std::move(r));
  return kind;
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
  // A region without data equals nothing, not even another one without data.
  return pRgn && m_data && pRgn->m_data && *m_data == *pRgn->m_data;
}

int CRgn::OffsetRgn(int x, int y)
{
  if (!m_data)
    return RGN_ERROR;
  // Shared data is const, so the move is made on a copy.
  RegionData r = *m_data;
  r.Offset(x, y);
  const int kind = r.Kind();
  Set(std::move(r));
  return kind;
}

int CRgn::GetRgnBox(LPRECT lpRect) const
{
  if (!m_data || !lpRect)
    return RGN_ERROR;
  *lpRect = m_data->Box();
  return m_data->Kind();
}

BOOL CRgn::PtInRegion(int x, int y) const { return m_data && m_data->Contains(x, y); }

BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
  if (!m_data || !lpRect)
    return FALSE;
  CRect r(lpRect);
  // Intersects takes a rectangle with swapped sides for an empty one, so the sides are put in
  // order first.
  r.NormalizeRect();
  return m_data->Intersects(r);
}

bool CRgn::ShareDataOf(const CGdiObject& other)
{
  // The cast turns away GDI objects of other kinds. On success both regions point to the same
  // data, which is not copied; the created flag is left alone here.
  const auto* p = dynamic_cast<const CRgn*>(&other);
  if (!p || !p->m_data)
    return false;
  m_data = p->m_data;
  return true;
}

void CRgn::AttachData(std::shared_ptr<const RegionData> data)
{
  m_data = std::move(data);
  // Null data leaves the region not created, and queries then answer FALSE or RGN_ERROR.
  SetCreated(m_data != nullptr);
}
