// VEVisualProxy.cpp: the current proxy and the base proxy's GDI drawing.
//
// Every filled primitive comes down to a Figure: one GDI call that fills with the DC's brush and
// outlines with its pen (Rectangle, Ellipse, RoundRect or PolyPolygon). Curves are flattened
// into the polygons first. Gradients have no GDI brush: the figure's region clips solid bands,
// then the figure is drawn again with a null brush for its outline.

#include "vediagram/VEVisualProxy.h"

#include "vediagram/VEBitmap.h"
#include "vediagram/VEGeometry.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VESavedDC.h"

#include "platform/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Draws shapes, curves, text and bitmaps onto a CDC, and holds the one current drawing object that
// GetInstance returns. Points arriving in several formats become a Path of flattened figures;
// filling calls turn it into a Figure for PaintFigure, stroking calls hand it to StrokePath.
// ChangeVisualProxy must have succeeded before GetInstance gives anything but null, and
// DeleteInstance drops both that object and the shared glyph DC. Turned, keyed or translucent
// images are composed through cairo in device pixels rather than by GDI calls.
IMPLEMENT_DYNCREATE(CVEPVisualProxy, CObject)

CDC* CVEPVisualProxy::pDCGlyphs = nullptr;

namespace {

// Owned here: ChangeVisualProxy replaces and deletes it, DeleteInstance deletes it and sets it
// back to null.
CVEPVisualProxy* g_pProxy = nullptr;

// Deletes the proxy at program exit when nobody called VETerm.
struct ProxyCleanup
{
  // DeleteInstance leaves null pointers behind, so running it here after an earlier call does
  // nothing.
  ~ProxyCleanup() { CVEPVisualProxy::DeleteInstance(); }
} g_proxyCleanup;

using Pts = std::vector<POINT>;

constexpr double kPi = 3.14159265358979323846;

// Rounds to the nearest unit, with halves going away from zero: 2.5 becomes 3 and -2.5 becomes -3.
// Truncating instead would pull flattened curves towards the origin.
POINT MakePt(double x, double y) { return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))}; }

// The coordinates become doubles before the subtraction, so points far apart can't overflow LONG.
double Dist(POINT a, POINT b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

void PushPt(Pts& out, POINT p)
{
  // Skips a point equal to the one before it. Short curves round many samples to the same unit,
  // and the repeats would only add zero-length edges.
  if (out.empty() || out.back().x != p.x || out.back().y != p.y)
    out.push_back(p);
}

// The points of a cubic after p0, up to and including p3.
void AppendBezier(Pts& out, POINT p0, POINT p1, POINT p2, POINT p3)
{
  // The length of the control polygon is an upper bound for the curve's length, and it sets the
  // step count at about one per three units. A polygon 90 long gives 30 steps; the clamp keeps a
  // tiny curve at 2 and a huge one at 256.
  const double len = Dist(p0, p1) + Dist(p1, p2) + Dist(p2, p3);
  const int n = std::clamp(static_cast<int>(len / 3.0), 2, 256);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    PushPt(out, MakePt(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y));
  }
  // Makes sure the curve ends exactly on p3, so that the next segment starts from the right point.
  if (out.empty() || out.back().x != p3.x || out.back().y != p3.y)
    out.push_back(p3);
}

// A path of figures, flattened as it is built.
struct Path
{
  std::vector<Pts> figs;
  // Runs parallel to figs: closed[i] belongs to figs[i]. Move extends both together, and that must
  // stay so, because Open and StrokePath index them side by side.
  std::vector<bool> closed;

  // Only the last figure can still grow; the earlier ones are finished even when they were never
  // closed.
  bool Open() const { return !figs.empty() && !closed.back(); }
  void Move(POINT p)
  {
    figs.push_back(Pts{p});
    closed.push_back(false);
  }
  POINT Current() const { return figs.empty() || figs.back().empty() ? POINT{0, 0} : figs.back().back(); }
  void EnsureOpen()
  {
    // After a close, drawing goes on from the start point of the closed figure, so a new figure
    // begins there. With no figure at all it begins at the origin.
    if (!Open()) {
      const POINT p = figs.empty() ? POINT{0, 0} : figs.back().front();
      Move(p);
    }
  }
  void Line(POINT p)
  {
    EnsureOpen();
    // Repeated points are kept here, unlike in Bezier: a line to the current point still adds an
    // entry, and so can lift a figure to the two points that FromPath and StrokePath require.
    figs.back().push_back(p);
  }
  void Bezier(POINT c1, POINT c2, POINT e)
  {
    EnsureOpen();
    const POINT s = Current();
    AppendBezier(figs.back(), s, c1, c2, e);
  }
  void Close()
  {
    // Closing only sets the flag and doesn't repeat the first point; a second Close on the same
    // figure changes nothing.
    if (Open())
      closed.back() = true;
  }
};

// One figure drawn by a single GDI call with the DC's pen and brush.
struct Figure
{
  enum Kind
  {
    kPolys,
    kRect,
    kEllipse,
    kRoundRect
  } kind = kPolys;
  Pts pts;  // kPolys: the polygons, one after the other
  // Number of points in each polygon, in the order they lie in pts. The counts add up to
  // pts.size(), which PolyPolygon and the region call rely on.
  std::vector<int> counts;
  // The box of the three other kinds, stored as the caller gave it; Bounds and Region normalize
  // their own copies.
  CRect rc;
  // Width and height of the corner ellipse, used by kRoundRect alone.
  CPoint corner;

  static Figure FromPath(const Path& path)
  {
    Figure f;
    for (const Pts& fig : path.figs) {
      // A figure of a single point has no edge to draw, so it is left out of both pts and counts.
      if (fig.size() < 2)
        continue;
      f.pts.insert(f.pts.end(), fig.begin(), fig.end());
      f.counts.push_back(static_cast<int>(fig.size()));
    }
    return f;
  }
  static Figure Polygons(const POINT* p, const int* c, int n)
  {
    Figure f;
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
      // A negative count is taken as zero, so the read position never moves backwards.
      const int k = std::max(c[i], 0);
      if (k >= 2) {
        f.pts.insert(f.pts.end(), p + at, p + at + k);
        f.counts.push_back(k);
      }
      // The position advances past skipped polygons too. With counts 3, 1, 4 the second one is
      // dropped, yet the third is still read from index 4.
      at += static_cast<size_t>(k);
    }
    return f;
  }
  static Figure Shape(Kind k, const CRect& r, CPoint c = CPoint())
  {
    Figure f;
    f.kind = k;
    f.rc = r;
    f.corner = c;
    return f;
  }

  // Only a polygon figure can be empty in this sense; a rectangle, ellipse or round rectangle
  // passes even when its box has no area.
  bool Empty() const { return kind == kPolys && counts.empty(); }

  CRect Bounds() const
  {
    if (kind != kPolys) {
      CRect r(rc);
      r.NormalizeRect();
      return r;
    }
    if (pts.empty())
      return CRect();
    // Starts from the first point rather than from an empty rectangle, which would pull the origin
    // into the bounds.
    CRect r(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
    for (const POINT& p : pts) {
      r.left = std::min(r.left, p.x);
      r.top = std::min(r.top, p.y);
      r.right = std::max(r.right, p.x);
      r.bottom = std::max(r.bottom, p.y);
    }
    // Polygon fills cover pixel centres up to the last vertex; one more keeps the bands whole.
    r.right += 1;
    r.bottom += 1;
    return r;
  }

  void Draw(CDC* pDC) const
  {
    switch (kind) {
    case kRect: pDC->Rectangle(rc); break;
    case kEllipse: pDC->Ellipse(rc); break;
    case kRoundRect: pDC->RoundRect(rc, corner); break;
    case kPolys:
      // A lone polygon goes through Polygon; several must go in one PolyPolygon call, so that the
      // fill mode applies across them and inner figures can cut holes.
      if (counts.size() == 1)
        pDC->Polygon(pts.data(), counts[0]);
      else if (!counts.empty())
        pDC->PolyPolygon(pts.data(), counts.data(), static_cast<int>(counts.size()));
      break;
    }
  }

  // The interior in device pixels.
  BOOL Region(CDC* pDC, CRgn& rgn) const
  {
    if (kind == kPolys) {
      if (counts.empty())
        return FALSE;
      // Clip regions are measured in device units, so a copy is converted and the logical points
      // stay usable for Draw. Passing the DC's fill mode gives the region the same holes that
      // PolyPolygon would leave.
      Pts dev(pts);
      pDC->LPtoDP(dev.data(), static_cast<int>(dev.size()));
      return rgn.CreatePolyPolygonRgn(dev.data(), counts.data(), static_cast<int>(counts.size()), pDC->GetPolyFillMode());
    }
    CRect d(rc);
    pDC->LPtoDP(&d);
    // A mapping mode with a flipped axis swaps the edges, so they are put in order again before a
    // region is made from them.
    d.NormalizeRect();
    if (kind == kRect)
      return rgn.CreateRectRgnIndirect(&d);
    if (kind == kEllipse)
      return rgn.CreateEllipticRgnIndirect(&d);
    // The corner is converted as a size, not as a point, so the viewport origin doesn't shift it;
    // abs then drops the sign that a flipped axis gives it.
    CSize c(corner.x, corner.y);
    pDC->LPtoDP(&c);
    return rgn.CreateRoundRectRgn(d.left, d.top, d.right, d.bottom, std::abs(c.cx), std::abs(c.cy));
  }
};

// Fills and outlines a figure in a fill type (see the header for the rules); gradients span
// gradBounds.
BOOL PaintFigure(CDC* pDC, const Figure& fig, const CRect& gradBounds, COLORREF crFill, COLORREF crPattern,
                 int nFillType, CBrush* pBrush)
{
  if (!pDC || fig.Empty())
    return FALSE;
  // Declared before state, and locals are destroyed in reverse order, so the brush outlives the
  // saved DC state it is selected under.
  CBrush brush;
  CVESavedDC state(pDC);
  // An invalid fill colour means no fill whatever the type, including the types that would use the
  // caller's brush. The figure still gets its outline.
  bool noFill = nFillType <= VEFILL_NONE || crFill == CLR_INVALID;
  if (!noFill && nFillType == VEFILL_PATTERN_COLOR && crPattern == CLR_INVALID)
    noFill = true;
  bool solidFallback = crPattern == CLR_INVALID;
  if (noFill) {
    pDC->SelectStockObject(NULL_BRUSH);
  } else if (nFillType == VEFILL_SOLID) {
    brush.CreateSolidBrush(crFill);
    pDC->SelectObject(&brush);
  } else if (nFillType == VEFILL_PATTERN_COLOR) {
    brush.CreateSolidBrush(crPattern);
    pDC->SelectObject(&brush);
  } else if (nFillType < VEFILL_LIBRARY_FIRST && solidFallback) {
    // The pattern's own pixels are "none": only the ground shows.
    brush.CreateSolidBrush(crFill);
    pDC->SelectObject(&brush);
  } else if (nFillType <= VEFILL_HATCH_LAST || (nFillType >= VEFILL_BITMAP_FIRST && nFillType <= VEFILL_BITMAP_LAST)) {
    // Hatches and bitmap patterns come from separate tables of gfxData, but both are drawn the
    // same way from here on.
    CBitmap* pPattern = nFillType <= VEFILL_HATCH_LAST ? gfxData.GetHatchBitmap(nFillType) : gfxData.GetPatternBitmap(nFillType);
    brush.CreatePatternBrush(pPattern);
    pDC->SelectObject(&brush);
    // A monochrome pattern draws black in the text colour and white in the background colour.
    pDC->SetTextColor(crPattern);
    pDC->SetBkColor(crFill);
  } else if (nFillType <= VEFILL_GRADIENT_LAST) {
    // If no region can be made, the gradient is skipped and just the outline is drawn.
    CRgn rgn;
    if (fig.Region(pDC, rgn)) {
      // Scoped to this block, so the narrowed clip does not reach fig.Draw below. An outline drawn
      // under that clip would lose the part of the pen that lies outside the region.
      CVESavedDC clip(pDC);
      // RGN_AND narrows the clip already set on the DC; replacing it would let the gradient paint
      // outside the area the caller allowed.
      pDC->SelectClipRgn(&rgn, RGN_AND);
      CVEPVisualProxy::FillGradientRect(pDC, gradBounds, crFill, crPattern, nFillType);
    }
    pDC->SelectStockObject(NULL_BRUSH);
  } else if (pBrush && pBrush->GetSafeHandle()) {
    // Types beyond the gradients use the caller's brush. Without a valid one, the brush already
    // selected in the DC does the filling.
    pDC->SelectObject(pBrush);
  }
  fig.Draw(pDC);
  // TRUE says there was a DC and a figure to draw; the results of the GDI calls are not passed on.
  return TRUE;
}

BOOL PaintFigure(CDC* pDC, const Figure& fig, COLORREF crFill, COLORREF crPattern, int nFillType, CBrush* pBrush)
{
  // Without bounds of its own, a gradient spans the figure's own box.
  return PaintFigure(pDC, fig, fig.Bounds(), crFill, crPattern, nFillType, pBrush);
}

// Strokes a path with the DC's pen: closed figures as polygons, open ones as polylines.
BOOL StrokePath(CDC* pDC, const Path& path)
{
  if (!pDC)
    return FALSE;
  CVESavedDC state(pDC);
  // Polygon fills as well as outlines, so a null brush is needed to get the outline alone.
  pDC->SelectStockObject(NULL_BRUSH);
  BOOL any = FALSE;
  for (size_t i = 0; i < path.figs.size(); ++i) {
    const Pts& f = path.figs[i];
    if (f.size() < 2)
      continue;
    if (path.closed[i])
      pDC->Polygon(f.data(), static_cast<int>(f.size()));
    else
      pDC->Polyline(f.data(), static_cast<int>(f.size()));
    any = TRUE;
  }
  // FALSE when no figure had two points, so callers can tell that nothing was stroked.
  return any;
}

// Béziers of 1 + 3n points into a path figure.
void BezierRun(Path& path, const POINT* p, int n)
{
  path.Move(p[0]);
  // Takes only complete groups of three. With n = 8 it uses points 1 to 3 and 4 to 6, and point 7
  // is ignored.
  for (int i = 1; i + 2 < n; i += 3)
    path.Bezier(p[i], p[i + 1], p[i + 2]);
}

// A path of GDI+ point types.
Path PathFromTypes(const POINT* p, const BYTE* types, int n)
{
  Path path;
  for (int i = 0; i < n; ++i) {
    const BYTE t = types[i] & VEPATH_TYPEMASK;
    // The first point always starts a figure, whatever its type says, so a path without a start
    // marker still works.
    if (t == VEPATH_START || path.figs.empty()) {
      path.Move(p[i]);
    } else if (t == VEPATH_BEZIER) {
      // A Bézier lacking its last points ends the walk, and the segments before it are kept.
      if (i + 2 >= n)
        break;
      path.Bezier(p[i], p[i + 1], p[i + 2]);
      // Now i is at the curve's end point, so the close flag tested below is read from that point
      // and not from the first control point.
      i += 2;
    } else {
      path.Line(p[i]);
    }
    if (types[i] & VEPATH_CLOSE)
      path.Close();
  }
  return path;
}

// A path of draw kinds (move-to 6, line-to 2, Bézier-to 4, +1 closes); a Bézier without its
// three points ends the walk.
Path PathFromDrawKinds(const POINT* p, const BYTE* kinds, int n)
{
  Path path;
  for (int i = 0; i < n; ++i) {
    // The close bit is masked off so the kind can be compared; the full value is kept in closing
    // for the test at the end of the step.
    const BYTE k = kinds[i] & static_cast<BYTE>(~VEPT_CLOSEFIGURE);
    BYTE closing = kinds[i];
    if (k == VEPT_MOVETO) {
      path.Move(p[i]);
    } else if (k == VEPT_BEZIERTO) {
      if (i + 2 >= n)
        break;
      path.Bezier(p[i], p[i + 1], p[i + 2]);
      i += 2;
      // For a curve the close bit sits on its third point, so the value taken from the first one
      // is replaced.
      closing = kinds[i];
    } else {
      path.Line(p[i]);
    }
    if (closing & VEPT_CLOSEFIGURE)
      path.Close();
  }
  return path;
}

// A figure of library kinds: a run of two control points (kind 2) followed by a point on the
// curve is a Bézier, every other point a line end. A null kind array means all on the curve.
template <typename P>
void AppendLibraryFigure(Path& path, const P* pts, const BYTE* kinds, int n)
{
  if (!pts || n <= 0)
    return;
  auto pt = [pts](int i) { return POINT{pts[i].x, pts[i].y}; };
  // Each call starts a new figure, so several library figures can be collected in one path.
  path.Move(pt(0));
  for (int i = 1; i < n;) {
    // All three points must fit the pattern. A stray control point, or a pair at the end with no
    // curve point after it, falls through and is drawn as a line end.
    if (kinds && i + 2 < n && kinds[i] == VEPK_CONTROL && kinds[i + 1] == VEPK_CONTROL && kinds[i + 2] != VEPK_CONTROL) {
      path.Bezier(pt(i), pt(i + 1), pt(i + 2));
      i += 3;
    } else {
      path.Line(pt(i));
      ++i;
    }
  }
}

// Cardinal spline (tension 0.5) through the points as a Bézier run; closed or open.
Pts CardinalBeziers(const POINT* p, int n, bool bClosed)
{
  Pts out;
  // The tension of 0.5 divided by the 3 that turns a tangent into a Bézier control distance: k is
  // 1/6.
  const double k = 0.5 / 3.0;
  auto at = [&](int i) -> POINT {
    // Wraps at both ends, so with n = 5 index -1 gives point 4 and index 6 gives point 1. Adding n
    // is needed because % keeps the sign of a negative index.
    if (bClosed)
      return p[((i % n) + n) % n];
    // An open curve repeats its end points, which gives the first and last segments the neighbour
    // they lack.
    return p[std::clamp(i, 0, n - 1)];
  };
  out.push_back(p[0]);
  const int segs = bClosed ? n : n - 1;
  for (int i = 0; i < segs; ++i) {
    const POINT a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
    // The tangent at b runs parallel to the line from a to c. With a = (0,0), b = (30,0) and c =
    // (60,30), the first control point is (30 + 60/6, 0 + 30/6) = (40,5).
    out.push_back(MakePt(b.x + k * (c.x - a.x), b.y + k * (c.y - a.y)));
    out.push_back(MakePt(c.x - k * (d.x - b.x), c.y - k * (d.y - b.y)));
    out.push_back(c);
  }
  return out;
}

Path SplinePath(const POINT* p, int n, bool bClosed)
{
  Path path;
  // Two points make a straight line, whether closed or not. At least one point is required, since
  // p[0] is read without a test.
  if (n <= 2) {
    path.Move(p[0]);
    for (int i = 1; i < n; ++i)
      path.Line(p[i]);
    return path;
  }
  const Pts b = CardinalBeziers(p, n, bClosed);
  BezierRun(path, b.data(), static_cast<int>(b.size()));
  if (bClosed)
    path.Close();
  return path;
}

// The complex geometry as a flattened path; a zero-radius arc ends the walk, keeping the
// segments before it.
Path PathFromGeometry(const VEPComplexGeometry& g)
{
  Path path;
  path.Move(g.GetStartPoint());
  // The segments store only their end points, so cur carries the start of each one; an arc needs
  // it to find its centre.
  CPoint cur = g.GetStartPoint();
  for (int i = 0; i < g.GetSegmentCount(); ++i) {
    const VEPSegment* s = g.GetSegment(i);
    if (s->GetKind() == VEPSegment::kLine) {
      path.Line(s->GetEndPoint());
    } else if (s->GetKind() == VEPSegment::kBezier) {
      // The cast relies on GetKind naming the segment's real class; a new kind needs a branch of
      // its own, because everything else is treated as an arc.
      const auto* b = static_cast<const VEPBezierSegment*>(s);
      path.Bezier(b->GetControlPoint1(), b->GetControlPoint2(), b->GetEndPoint());
    } else {
      const auto* a = static_cast<const VEPArcSegment*>(s);
      double cx, cy, rx, ry;
      // This leaves the whole loop, not just the branch, and the path is then closed from the last
      // point reached.
      if (!a->GetArcCenter(cur, cx, cy, rx, ry) || rx <= 0.0 || ry <= 0.0)
        break;
      const double phi = a->GetRotation() * kPi / 180.0, c = std::cos(phi), sn = std::sin(phi);
      // Gives the angle of a point on the unturned ellipse: the offset from the centre is turned
      // back by the rotation, and each axis is divided by its radius.
      auto angle = [&](CPoint p) {
        const double dx = p.x - cx, dy = p.y - cy;
        return std::atan2((-sn * dx + c * dy) / ry, (c * dx + sn * dy) / rx);
      };
      const double t0 = angle(cur);
      double dt = angle(a->GetEndPoint()) - t0;
      // atan2 results jump by a full turn, so the difference may point the wrong way round. From
      // 170 to -170 degrees dt is -340; with the sweep flag set, adding 360 gives the intended 20.
      if (a->GetSweepFlag() && dt < 0)
        dt += 2 * kPi;
      else if (!a->GetSweepFlag() && dt > 0)
        dt -= 2 * kPi;
      // About one point per three units along the larger radius: half a turn at radius 30 gives
      // 94.2 / 3, so 31 steps.
      const int n = std::clamp(static_cast<int>(std::fabs(dt) * std::max(rx, ry) / 3.0), 2, 360);
      for (int j = 1; j < n; ++j) {
        const double t = t0 + dt * j / n;
        const double ex = rx * std::cos(t), ey = ry * std::sin(t);
        path.Line(MakePt(cx + c * ex - sn * ey, cy + sn * ex + c * ey));
      }
      // The loop stops one step short and the end point is added as stored, so rounding leaves no
      // gap before the next segment.
      path.Line(a->GetEndPoint());
    }
    cur = s->GetEndPoint();
  }
  path.Close();
  return path;
}

COLORREF Lerp(COLORREF a, COLORREF b, double t)
{
  // Clamped, so a t slightly outside 0 to 1 can't push a channel beyond its two end values.
  t = std::clamp(t, 0.0, 1.0);
  auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

// Band i of n spans [lo + (hi - lo) * i / n, lo + (hi - lo) * (i + 1) / n).
int BandEdge(int lo, int hi, int i, int n)
{
  // Neighbouring bands share an edge, which leaves neither gap nor overlap. From 0 to 10 in 4
  // bands the edges are 0, 2, 5, 7, 10. The product is formed in 64 bits so that it can't overflow
  // an int.
  return lo + static_cast<int>(static_cast<long long>(hi - lo) * i / n);
}

} // namespace

// ---- the current proxy ----------------------------------------------------------------------------

CVEPVisualProxy::CVEPVisualProxy() = default;
CVEPVisualProxy::~CVEPVisualProxy() = default;

CVEPVisualProxy* CVEPVisualProxy::GetInstance() { return g_pProxy; }

// Creates the new object completely before the current one is touched, so a failure returns FALSE
// with the old proxy still in use.
BOOL CVEPVisualProxy::ChangeVisualProxy(CRuntimeClass* pClass)
{
  if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CVEPVisualProxy)))
    return FALSE;
  // Gives null for a class that can't be created dynamically; the cast then gives null as well,
  // and deleting a null pointer is harmless.
  CObject* pObject = pClass->CreateObject();
  CVEPVisualProxy* pNew = DYNAMIC_DOWNCAST(CVEPVisualProxy, pObject);
  if (!pNew) {
    delete pObject;
    return FALSE;
  }
  // The new proxy is asked about itself, and gfxData.m_nGDIPlus is brought into line in both
  // branches, so switching back to a plain GDI proxy clears the flag.
  if (pNew->IsGDIPlus()) {
    int nOn = 1;
    pNew->Create(nOn);
    gfxData.m_nGDIPlus = 1;
  } else {
    gfxData.m_nGDIPlus = 0;
  }
  // The pointer is switched before the old proxy is deleted, so GetInstance never returns an
  // object that is being destroyed.
  CVEPVisualProxy* pOld = g_pProxy;
  g_pProxy = pNew;
  delete pOld;
  // The glyph DC is made once and survives later changes of proxy; DeleteInstance frees it.
  if (!pDCGlyphs) {
    pDCGlyphs = new CDC;
    pDCGlyphs->CreateCompatibleDC(nullptr);
  }
  return TRUE;
}

void CVEPVisualProxy::DeleteInstance()
{
  CVEPVisualProxy* pOld = g_pProxy;
  // Cleared before the delete, so code run by the destructor sees no current proxy instead of a
  // dying one.
  g_pProxy = nullptr;
  delete pOld;
  delete pDCGlyphs;
  pDCGlyphs = nullptr;
}

// ---- state --------------------------------------------------------------------------------------------

BOOL CVEPVisualProxy::IsGDIPlus() const { return FALSE; }

BOOL CVEPVisualProxy::Create(int& nGDIPlus)
{
  m_nGDIPlus = nGDIPlus;
  return TRUE;
}

int CVEPVisualProxy::GetGDIPlus() const { return m_nGDIPlus; }

void CVEPVisualProxy::PrepareTransX(BYTE& nAlpha) { m_nAlpha = nAlpha; }

// Only stores the pointer. DrawAlpha falls back on this DC when it gets no destination, so the DC
// has to live until ReleaseC.
void CVEPVisualProxy::AttachDC(CDC* pDC) { m_pAttachedDC = pDC; }

void CVEPVisualProxy::ReleaseC() { m_pAttachedDC = nullptr; }

// ---- editor hooks ---------------------------------------------------------------------------------------

CString CVEPVisualProxy::GenerateDimText(int nValue)
{
  CString s;
  s.Format("%d", nValue);
  return s;
}

void CVEPVisualProxy::GenerateDefaultPorts(CArray<VEP_PortScale>& ports, int&)
{
  // Ports already in the list are left alone; the four defaults are added only to an empty list.
  if (!ports.IsEmpty())
    return;
  ports.Add(VEP_PortScale{0.5, 0.0, 2});
  ports.Add(VEP_PortScale{1.0, 0.5, 3});
  ports.Add(VEP_PortScale{0.5, 1.0, 4});
  ports.Add(VEP_PortScale{0.0, 0.5, 5});
}

BOOL CVEPVisualProxy::GetBitmap(const CString&, CVEBitmap&, int, int, COLORREF) { return FALSE; }

void CVEPVisualProxy::DoGenAddiToolTips(CString&, UINT&) {}

void CVEPVisualProxy::DoDrawAddiWithType(CDC* pDC, const CRect& rect, int&)
{
  if (!pDC)
    return;
  // At most 8 units each way, from the top-left corner: a rectangle 5 wide and 20 high gives a box
  // of 5 by 8.
  CRect r(rect.left, rect.top, rect.left + std::min(8, rect.Width()), rect.top + std::min(8, rect.Height()));
  if (r.IsRectEmpty())
    return;
  CVESavedDC state(pDC);
  pDC->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
  pDC->Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void CVEPVisualProxy::DoDrawToolBoxBack(CDC* pDC, const CRect& rect, COLORREF crTop, COLORREF crBottom)
{
  // Type 43 runs from the fill colour at the top to the pattern colour at the bottom, so crTop and
  // crBottom are passed in that order.
  FillGradientRect(pDC, rect, crTop, crBottom, 43);
}

void CVEPVisualProxy::DoInitDefaultProp(CArray<VEP_CUST_PROP>&) {}

void CVEPVisualProxy::DoAddNormalHandles(CVEPHandleList& list, const CRect& rect, int nType)
{
  CRect r(rect);
  r.NormalizeRect();
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // Kinds 1 to 8 run clockwise from the top-left corner; odd kinds are corners.
  const CPoint at[8] = {CPoint(r.left, r.top),     CPoint(cx, r.top),     CPoint(r.right, r.top), CPoint(r.right, cy),
                        CPoint(r.right, r.bottom), CPoint(cx, r.bottom), CPoint(r.left, r.bottom), CPoint(r.left, cy)};
  for (int k = 1; k <= 8; ++k) {
    const bool corner = k % 2 == 1;
    // The corner and side sets each skip the other's handles; any other nType adds all eight.
    if ((nType == VEP_HANDLES_CORNERS && !corner) || (nType == VEP_HANDLES_SIDES && corner))
      continue;
    list.AddHandle(k, at[k - 1]);
  }
}

// ---- fills -----------------------------------------------------------------------------------------------

BOOL CVEPVisualProxy::FillPoly(CDC* pDC, const POINT* pPoints, int nCount, COLORREF crFill, COLORREF crPattern,
                               int nFillType, CBrush* pBrush)
{
  if (!pPoints || nCount < 2)
    return FALSE;
  // The single count is passed by address, as a list of one polygon.
  return PaintFigure(pDC, Figure::Polygons(pPoints, &nCount, 1), crFill, crPattern, nFillType, pBrush);
}

BOOL CVEPVisualProxy::FillPolyPolygon(CDC* pDC, const POINT* pPoints, const int* pCounts, int nPolygons, const CRect&,
                                      COLORREF crFill, COLORREF crPattern, int nFillType, CBrush* pBrush)
{
  if (!pPoints || !pCounts || nPolygons <= 0)
    return FALSE;
  // The rectangle parameter is unnamed because gradients span the bounds computed from the points
  // themselves.
  return PaintFigure(pDC, Figure::Polygons(pPoints, pCounts, nPolygons), crFill, crPattern, nFillType, pBrush);
}

BOOL CVEPVisualProxy::FillBezier(CDC* pDC, const POINT* pPoints, int nCount, COLORREF crFill, COLORREF crPattern,
                                 int nFillType, CBrush* pBrush)
{
  // One cubic needs a start point and three more, so fewer than four points can't form a curve.
  if (!pPoints || nCount < 4)
    return FALSE;
  Path path;
  BezierRun(path, pPoints, nCount);
  path.Close();
  return PaintFigure(pDC, Figure::FromPath(path), crFill, crPattern, nFillType, pBrush);
}

BOOL CVEPVisualProxy::FillCloseBezier(CDC* pDC, const POINT* pPoints, int nCount, COLORREF crFill, COLORREF crPattern,
                                      int nFillType, CBrush* pBrush)
{
  // The class name in the call bypasses virtual dispatch, so this runs the base filling even on a
  // derived object.
  return CVEPVisualProxy::FillBezier(pDC, pPoints, nCount, crFill, crPattern, nFillType, pBrush);
}

BOOL CVEPVisualProxy::FillCanShape(CDC* pDC, const POINT* pPoints, int nCount, COLORREF crFill, COLORREF crPattern,
                                   int nFillType, CBrush* pBrush)
{
  // The points must follow the layout of MakeCanShapePoints: 0 to 12 go round the top ellipse, and
  // 13 to 19 run down the right side and along the bottom curve.
  if (!pDC || !pPoints || nCount < VECAN_POINTS)
    return FALSE;
  const POINT* p = pPoints;
  Path body;
  // The body goes straight across from 12 to 6, down to 13, along the lower curve to 19, and
  // closing it draws the left side.
  body.Move(p[12]);
  body.Line(p[6]);
  body.Line(p[13]);
  body.Bezier(p[14], p[15], p[16]);
  body.Bezier(p[17], p[18], p[19]);
  body.Close();
  Path top;
  BezierRun(top, p, 13);
  top.Close();
  const Figure fb = Figure::FromPath(body), ft = Figure::FromPath(top);
  CRect bounds = fb.Bounds();
  // Both parts get the joint bounds, so a gradient runs over the can as a whole instead of
  // starting afresh in the lid.
  bounds.UnionRect(&bounds, ft.Bounds());
  PaintFigure(pDC, fb, bounds, crFill, crPattern, nFillType, pBrush);
  // The lid is painted after the body, over the straight top edge that the body's outline leaves
  // across the ellipse.
  PaintFigure(pDC, ft, bounds, crFill, crPattern, nFillType, pBrush);
  return TRUE;
}

BOOL CVEPVisualProxy::FillRect(CDC* pDC, CRect rect, COLORREF crFill, COLORREF crPattern, int nFillType,
                               CBrush* pBrush)
{
  return PaintFigure(pDC, Figure::Shape(Figure::kRect, rect), crFill, crPattern, nFillType, pBrush);
}

BOOL CVEPVisualProxy::FillRoundRect(CDC* pDC, const CRect& rect, CPoint ptCorner, COLORREF crFill, COLORREF crPattern,
                                    int nFillType, CBrush* pBrush)
{
  return PaintFigure(pDC, Figure::Shape(Figure::kRoundRect, rect, ptCorner), crFill, crPattern, nFillType, pBrush);
}

BOOL CVEPVisualProxy::FillEllipse(CDC* pDC, const CRect& rect, COLORREF crFill, COLORREF crPattern, int nFillType,
                                  CBrush* pBrush)
{
  return PaintFigure(pDC, Figure::Shape(Figure::kEllipse, rect), crFill, crPattern, nFillType, pBrush);
}

BOOL CVEPVisualProxy::FillCircle(CDC* pDC, const CRect& rect, COLORREF crFill, COLORREF crPattern, int nFillType,
                                 CBrush* pBrush)
{
  // The result is dropped: the caller gets TRUE even when there was nothing to paint on.
  FillEllipse(pDC, rect, crFill, crPattern, nFillType, pBrush);
  return TRUE;
}

BOOL CVEPVisualProxy::FillShadowCloseBezier(CDC* pDC, POINT* pPoints, int nCount, COLORREF crFill, COLORREF crPattern,
                                            int nFillType, CPoint ptOffset, CBrush* pBrush)
{
  if (!pPoints || nCount <= 0)
    return FALSE;
  // The caller's array is shifted in place and shifted back after the fill, so it must be writable
  // and must not be read by others in between.
  for (int i = 0; i < nCount; ++i)
    pPoints[i].x += ptOffset.x, pPoints[i].y += ptOffset.y;
  const BOOL ok = FillCloseBezier(pDC, pPoints, nCount, crFill, crPattern, nFillType, pBrush);
  for (int i = 0; i < nCount; ++i)
    pPoints[i].x -= ptOffset.x, pPoints[i].y -= ptOffset.y;
  return ok;
}

BOOL CVEPVisualProxy::FillNewPolyPolygon(CDC* pDC, const CRect&, int nFigures, VEPSimpleCompositePolygon& polygon,
                                         COLORREF crFill, COLORREF crPattern, int nFillType, CBrush* pBrush)
{
  // A negative nFigures means all figures; a larger number than the polygon holds is cut to its
  // count.
  const int n = nFigures < 0 ? polygon.GetCount() : std::min(nFigures, polygon.GetCount());
  Path path;
  for (int i = 0; i < n; ++i) {
    const VEPSimplePolygon& f = polygon.GetAt(i);
    if (f.GetPointCount() == 0)
      continue;
    // Flags are handed over only for figures with curves; null makes every point a line end.
    AppendLibraryFigure(path, f.GetPoints(), f.HasCurves() ? f.GetFlags() : nullptr, f.GetPointCount());
    path.Close();
  }
  return PaintFigure(pDC, Figure::FromPath(path), crFill, crPattern, nFillType, pBrush);
}

BOOL CVEPVisualProxy::FillNewPolyPolygonOrBase(CDC* pDC, const CRect& rect, int nFigures,
                                               VEPSimpleCompositePolygon& polygon, COLORREF crFill, COLORREF crPattern,
                                               int nFillType, CBrush* pBrush)
{
  if (FillNewPolyPolygon(pDC, rect, nFigures, polygon, crFill, crPattern, nFillType, pBrush))
    return TRUE;
  // The qualified call uses this class's own filling, whichever override the first call may have
  // reached.
  return CVEPVisualProxy::FillNewPolyPolygon(pDC, rect, nFigures, polygon, crFill, crPattern, nFillType, pBrush);
}

BOOL CVEPVisualProxy::DoFillComplexGeometry(CDC* pDC, const VEPComplexGeometry& geometry, COLORREF crFill,
                                            COLORREF crPattern, int nFillType, CBrush* pBrush)
{
  const Path path = PathFromGeometry(geometry);
  CRect bounds = geometry.GetBoundingRect();
  const Figure f = Figure::FromPath(path);
  // The gradient normally spans the geometry's own box; an empty one is replaced by the box of the
  // flattened points.
  if (bounds.IsRectEmpty())
    bounds = f.Bounds();
  return PaintFigure(pDC, f, bounds, crFill, crPattern, nFillType, pBrush);
}

BOOL CVEPVisualProxy::S_DrawCloseCurve(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int nCount, const CRect&,
                                       COLORREF crFill, COLORREF crPattern, int nFillType, CBrush* pBrush)
{
  if (!pPoints || !pTypes || nCount < 2)
    return FALSE;
  return PaintFigure(pDC, Figure::FromPath(PathFromTypes(pPoints, pTypes, nCount)), crFill, crPattern, nFillType,
                     pBrush);
}

// ---- simple shapes ------------------------------------------------------------------------------------------

BOOL CVEPVisualProxy::S_FillPolygon(CDC* pDC, const POINT* pPoints, int nCount, COLORREF& cr, BOOL& bNoFill)
{
  if (!pPoints || nCount < 2)
    return FALSE;
  // The same colour serves as fill and pattern. bNoFill selects the outline alone, and so does a
  // cr of CLR_INVALID.
  return PaintFigure(pDC, Figure::Polygons(pPoints, &nCount, 1), cr, cr, bNoFill ? VEFILL_NONE : VEFILL_SOLID,
                     nullptr);
}

BOOL CVEPVisualProxy::S_Ellipse(CDC* pDC, const CRect& rect, COLORREF& cr, BOOL& bNoFill)
{
  return PaintFigure(pDC, Figure::Shape(Figure::kEllipse, rect), cr, cr, bNoFill ? VEFILL_NONE : VEFILL_SOLID,
                     nullptr);
}

BOOL CVEPVisualProxy::S_Rect(CDC* pDC, const CRect& rect, COLORREF& cr, BOOL& bNoFill)
{
  return PaintFigure(pDC, Figure::Shape(Figure::kRect, rect), cr, cr, bNoFill ? VEFILL_NONE : VEFILL_SOLID, nullptr);
}

BOOL CVEPVisualProxy::S_RoundRect(CDC* pDC, const CRect& rect, CPoint ptCorner, COLORREF& cr, BOOL& bNoFill)
{
  return PaintFigure(pDC, Figure::Shape(Figure::kRoundRect, rect, ptCorner), cr, cr,
                     bNoFill ? VEFILL_NONE : VEFILL_SOLID, nullptr);
}

// ---- polygons -------------------------------------------------------------------------------------------------

BOOL CVEPVisualProxy::DoDrawPolygon(CDC* pDC, const POINT* pPoints, int nCount)
{
  if (!pDC || !pPoints || nCount < 2)
    return FALSE;
  return pDC->Polygon(pPoints, nCount);
}

BOOL CVEPVisualProxy::DoDrawArrowPolygon(CDC* pDC, const POINT* pPoints, int nCount, COLORREF cr)
{
  if (!pPoints || nCount < 2)
    return FALSE;
  // With CLR_INVALID as colour the arrow is drawn hollow, as PaintFigure then uses a null brush.
  return PaintFigure(pDC, Figure::Polygons(pPoints, &nCount, 1), cr, cr, VEFILL_SOLID, nullptr);
}

BOOL CVEPVisualProxy::DoDrawPolyPolygon(CDC* pDC, const POINT* pPoints, const int* pCounts, int nPolygons)
{
  if (!pDC || !pPoints || !pCounts || nPolygons <= 0)
    return FALSE;
  return pDC->PolyPolygon(pPoints, pCounts, nPolygons);
}

// ---- lines and curves -------------------------------------------------------------------------------------------

BOOL CVEPVisualProxy::DoDrawLine(CDC* pDC, CPoint ptFrom, CPoint ptTo)
{
  if (!pDC)
    return FALSE;
  // Moves the DC's current position, which afterwards stays at ptTo. LineTo doesn't draw the last
  // pixel itself.
  pDC->MoveTo(ptFrom);
  return pDC->LineTo(ptTo);
}

BOOL CVEPVisualProxy::DoDrawArrowLine(CDC* pDC, CPoint ptFrom, CPoint ptTo) { return CVEPVisualProxy::DoDrawLine(pDC, ptFrom, ptTo); }

BOOL CVEPVisualProxy::DoDrawPolyLine(CDC* pDC, const POINT* pPoints, int nCount)
{
  if (!pDC || !pPoints || nCount < 2)
    return FALSE;
  return pDC->Polyline(pPoints, nCount);
}

BOOL CVEPVisualProxy::DoDrawBezierLine(CDC* pDC, const POINT* pPoints, int nCount)
{
  if (!pDC || !pPoints || nCount < 4)
    return FALSE;
  // PolyBezier wants 1 + 3n points, so incomplete groups are cut off: 9 points give 1 + 8 / 3 * 3
  // = 7.
  return pDC->PolyBezier(pPoints, 1 + (nCount - 1) / 3 * 3);
}

BOOL CVEPVisualProxy::DoDrawArcLine(CDC* pDC, const CRect& rect, CPoint ptStart, CPoint ptEnd)
{
  if (!pDC)
    return FALSE;
  CVESavedDC state(pDC);
  // The direction decides which of the two arcs between the points is drawn, so it is set here
  // rather than taken from the DC.
  pDC->SetArcDirection(AD_COUNTERCLOCKWISE);
  return pDC->Arc(&rect, ptStart, ptEnd);
}

BOOL CVEPVisualProxy::DoDrawArrowAngleArcLine(CDC* pDC, CPoint pt, CPoint ptCenter, int nRadius, float fStartAngle,
                                              float fSweepAngle, COLORREF cr, BOOL bFill)
{
  if (!pDC || nRadius < 0)
    return FALSE;
  if (bFill && cr != CLR_INVALID) {
    CVESavedDC state(pDC);
    CBrush brush(cr);
    pDC->SelectObject(&brush);
    // The disc is filled without an outline; the caller's pen is meant for the arc that follows.
    pDC->SelectStockObject(NULL_PEN);
    pDC->Ellipse(ptCenter.x - nRadius, ptCenter.y - nRadius, ptCenter.x + nRadius, ptCenter.y + nRadius);
  }
  // AngleArc first draws a line from the current position to the start of the arc, so this sets
  // where that line begins.
  pDC->MoveTo(pt);
  return pDC->AngleArc(ptCenter.x, ptCenter.y, nRadius, fStartAngle, fSweepAngle);
}

BOOL CVEPVisualProxy::S_DrawCurve(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int nCount, BOOL bClose)
{
  if (!pPoints || !pTypes || nCount < 2)
    return FALSE;
  Path path = PathFromTypes(pPoints, pTypes, nCount);
  // Closes the last figure only; earlier ones are closed by their own flags.
  if (bClose)
    path.Close();
  return StrokePath(pDC, path);
}

BOOL CVEPVisualProxy::DoDrawExtTrackCurve(CDC* pDC, const POINT* pPoints, int nCount)
{
  if (!pPoints || nCount < 2)
    return FALSE;
  return StrokePath(pDC, SplinePath(pPoints, nCount, false));
}

BOOL CVEPVisualProxy::DoDrawExtCloseCurve(CDC* pDC, const POINT* pPoints, int nCount, const CRect&, COLORREF crFill,
                                          COLORREF crPattern, int nFillType, CBrush* pBrush)
{
  if (!pPoints || nCount < 2)
    return FALSE;
  // Two points enclose no area, so they are stroked as a line and the fill arguments go unused.
  if (nCount == 2)
    return StrokePath(pDC, SplinePath(pPoints, nCount, false));
  return PaintFigure(pDC, Figure::FromPath(SplinePath(pPoints, nCount, true)), crFill, crPattern, nFillType, pBrush);
}

BOOL CVEPVisualProxy::GenSplinePoints(const POINT* pPoints, int nCount, POINT*& pOut, int& nOut)
{
  // The outputs are reset first, so a failed call leaves a null pointer and a count of zero.
  pOut = nullptr;
  nOut = 0;
  if (!pPoints || nCount <= 0)
    return FALSE;
  Pts pts;
  if (nCount <= 2) {
    pts.assign(pPoints, pPoints + nCount);
  } else {
    const Path path = SplinePath(pPoints, nCount, true);
    // The closed spline is a single figure, and its last point repeats the first because the final
    // curve returns to p[0].
    pts = path.figs.front();
  }
  // Allocated with new[] and handed over to the caller, who has to release it with delete[].
  pOut = new POINT[pts.size()];
  std::copy(pts.begin(), pts.end(), pOut);
  nOut = static_cast<int>(pts.size());
  return TRUE;
}

// ---- flagged paths ------------------------------------------------------------------------------------------------

BOOL CVEPVisualProxy::DrawNewPolyLineBezier(CDC* pDC, int nCount, const vepPointExt* pPoints, const BYTE* pKinds)
{
  if (!pPoints || nCount < 2)
    return FALSE;
  Path path;
  AppendLibraryFigure(path, pPoints, pKinds, nCount);
  // The stroke's result is ignored: TRUE here means that the arguments were usable.
  StrokePath(pDC, path);
  return TRUE;
}

BOOL CVEPVisualProxy::ExtPolyDrawLine(CDC* pDC, const POINT* pPoints, const BYTE* pDrawKinds, int nCount, BOOL bClose)
{
  if (!pPoints || !pDrawKinds || nCount < 2)
    return FALSE;
  Path path = PathFromDrawKinds(pPoints, pDrawKinds, nCount);
  // Needed when the kinds don't carry the close bit; on a figure already closed it has no effect.
  if (bClose)
    path.Close();
  StrokePath(pDC, path);
  return TRUE;
}

BOOL CVEPVisualProxy::ExtPolyDraw(CDC* pDC, const CRect&, int nCount, const POINT* pPoints, const BYTE* pDrawKinds,
                                  COLORREF crFill, COLORREF crPattern, int nFillType, CBrush* pBrush)
{
  if (!pPoints || !pDrawKinds || nCount < 2)
    return FALSE;
  PaintFigure(pDC, Figure::FromPath(PathFromDrawKinds(pPoints, pDrawKinds, nCount)), crFill, crPattern, nFillType,
              pBrush);
  return TRUE;
}

BOOL CVEPVisualProxy::FillNewPolygonBezier(CDC* pDC, const CRect&, int nCount, const vepPointExt* pPoints,
                                           const BYTE* pKinds, COLORREF crFill, COLORREF crPattern, int nFillType,
                                           CBrush* pBrush)
{
  if (!pPoints || nCount < 2)
    return FALSE;
  Path path;
  AppendLibraryFigure(path, pPoints, pKinds, nCount);
  // A fill needs a closed outline, so the figure is closed even if its last point lies away from
  // the first.
  path.Close();
  PaintFigure(pDC, Figure::FromPath(path), crFill, crPattern, nFillType, pBrush);
  return TRUE;
}

BOOL CVEPVisualProxy::DrawPolyPolygonBezier(CDC* pDC, const CRect&, int nFigures, const int* pCounts,
                                            const vepPointExt* const* pPointArrays, const BYTE* const* pKindArrays,
                                            COLORREF crFill, COLORREF crPattern, int nFillType, CBrush* pBrush)
{
  if (!pCounts || !pPointArrays || nFigures <= 0)
    return FALSE;
  Path path;
  for (int i = 0; i < nFigures; ++i) {
    // Figures without points are passed over one by one, so a gap in the arrays doesn't stop the
    // ones after it.
    if (pCounts[i] <= 0 || !pPointArrays[i])
      continue;
    AppendLibraryFigure(path, pPointArrays[i], pKindArrays ? pKindArrays[i] : nullptr, pCounts[i]);
    path.Close();
  }
  PaintFigure(pDC, Figure::FromPath(path), crFill, crPattern, nFillType, pBrush);
  return TRUE;
}

// ---- ports and tab order ------------------------------------------------------------------------------------------

namespace {

/// The port's box: size centred on pt.
CRect PortRect(CPoint pt, CSize size)
{
  // The halves are cut to whole units and the far edges come from the full size, so an odd size is
  // kept: 7 around x = 10 runs from 7 to 14.
  const int left = pt.x - size.cx / 2, top = pt.y - size.cy / 2;
  return CRect(left, top, left + size.cx, top + size.cy);
}

}  // namespace

BOOL CVEPVisualProxy::DoDrawCustomPort(CDC* pDC, CPoint pt, CSize size)
{
  if (!pDC || size.cx <= 0 || size.cy <= 0)
    return FALSE;
  const CRect r = PortRect(pt, size);
  CVESavedDC state(pDC);
  pDC->SelectStockObject(NULL_BRUSH);
  pDC->Rectangle(&r);
  pDC->MoveTo(r.left, r.top);
  // Rectangle leaves out its right and bottom edges, so the last pixel inside is one less; the
  // cross has to end there to stay within the frame.
  pDC->LineTo(r.right - 1, r.bottom - 1);
  pDC->MoveTo(r.right - 1, r.top);
  pDC->LineTo(r.left, r.bottom - 1);
  return TRUE;
}

BOOL CVEPVisualProxy::DoDrawCustomTrackPort(CDC* pDC, CPoint pt, CSize size)
{
  if (!pDC || size.cx <= 0 || size.cy <= 0)
    return FALSE;
  const CRect r = PortRect(pt, size);
  CVESavedDC state(pDC);
  pDC->SelectStockObject(NULL_BRUSH);
  pDC->SelectStockObject(BLACK_PEN);
  // R2_NOT inverts the pixels already there, so drawing the same port a second time removes it
  // without a repaint.
  pDC->SetROP2(R2_NOT);
  pDC->Rectangle(&r);
  return TRUE;
}

BOOL CVEPVisualProxy::DoDrawTabOrder(CDC* pDC, const CRect& rect, COLORREF cr, const CString& strText)
{
  if (!pDC)
    return FALSE;
  CVESavedDC state(pDC);
  // CLR_INVALID leaves the background as it is, and just the number is drawn.
  if (cr != CLR_INVALID)
    pDC->FillSolidRect(&rect, cr);
  pDC->SetBkMode(TRANSPARENT);
  GDIText(pDC, strText, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  return TRUE;
}

// ---- text ------------------------------------------------------------------------------------------------------------

BOOL CVEPVisualProxy::DoDrawTextOut(CDC* pDC, CPoint pt, const CString& strText, int nOptions)
{
  if (!pDC || strText.IsEmpty())
    return FALSE;
  // Options other than opaque and clipped are masked off. No rectangle or spacing array goes with
  // the call, so bits that depend on other data must not get through.
  return pDC->ExtTextOut(pt.x, pt.y, static_cast<UINT>(nOptions) & (ETO_OPAQUE | ETO_CLIPPED), nullptr, strText,
                         nullptr);
}

int CVEPVisualProxy::DrawTextA(CDC* pDC, const CString& strText, const CRect& rect, UINT nFormat)
{
  return GDIText(pDC, strText, rect, nFormat);
}

int CVEPVisualProxy::GDIText(CDC* pDC, const CString& strText, const CRect& rect, UINT nFormat)
{
  if (!pDC || strText.IsEmpty())
    return 0;
  // DrawText may write to its rectangle, for example with DT_CALCRECT, so it works on a copy and
  // the caller never sees the computed size.
  CRect r(rect);
  return pDC->DrawText(strText, &r, nFormat);
}

// ---- bitmaps -------------------------------------------------------------------------------------------------------------

BOOL CVEPVisualProxy::DoDrawBitmap(CDC* pDC, CVEBitmap& bitmap, const CRect& rcDest, int xSrc, int ySrc, int cxSrc,
                                   int cySrc, BOOL bTransparent, COLORREF crTransparent, int nAngle)
{
  if (!pDC || !bitmap.HasData() || !pDC->GetSurface())
    return FALSE;
  // The source rectangle inside the bitmap.
  CRect src(xSrc, ySrc, xSrc + cxSrc, ySrc + cySrc);
  src.NormalizeRect();
  const CRect whole(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
  // Cuts the source to the bitmap, so the pixel loop below can't read outside its data; a source
  // wholly outside fails.
  if (!src.IntersectRect(&src, &whole))
    return FALSE;
  COLORREF key = CLR_INVALID;
  // The order sets the priority: a corner-transparent bitmap wins over the caller's colour, which
  // in turn wins over the bitmap's own transparent colour.
  if (bitmap.IsCornerTransparent())
    key = bitmap.GetCornerColor();
  else if (bTransparent)
    key = crTransparent;
  else
    key = bitmap.GetTransparentColor();
  // Angles count in tenths of a degree. The remainder keeps its sign, so -900 becomes 2700 after
  // the addition.
  int angle = nAngle % 3600;
  if (angle < 0)
    angle += 3600;

  CRect dev(rcDest);
  pDC->LPtoDP(&dev);
  dev.NormalizeRect();
  if (dev.IsRectEmpty())
    return FALSE;
  const CBitmap* pBmp = bitmap.GetGdiBitmap();
  // An upright, opaque bitmap without a key colour can be copied by a plain stretch; everything
  // else needs the pixel loop below.
  if (angle == 0 && key == CLR_INVALID && !pBmp->HasAlpha())
    return pDC->StretchBitmap(rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), *pBmp, src.left, src.top,
                              src.Width(), src.Height(), SRCCOPY);

  // Build the turned, stretched image in device pixels, then copy it over the surface.
  const double th = angle * kPi / 1800.0, c = std::cos(th), s = std::sin(th);
  const double cx = (dev.left + dev.right) / 2.0, cy = (dev.top + dev.bottom) / 2.0;
  const double hw = dev.Width() / 2.0, hh = dev.Height() / 2.0;
  // Half the size of the box around the turned image. A 100 by 40 target at 900 gives about 20 by
  // 50, so the box is about 40 wide and 100 high.
  const double ex = std::fabs(c) * hw + std::fabs(s) * hh, ey = std::fabs(s) * hw + std::fabs(c) * hh;
  CRect box(static_cast<int>(std::floor(cx - ex)), static_cast<int>(std::floor(cy - ey)),
            static_cast<int>(std::ceil(cx + ex)), static_cast<int>(std::ceil(cy + ey)));
  const CSize surf = pDC->GetSurfaceSize();
  const CRect surfRect(0, 0, surf.cx, surf.cy);
  // Only the part on the surface is built, which also limits the size of the temporary image. An
  // image wholly outside counts as drawn.
  if (!box.IntersectRect(&box, &surfRect))
    return TRUE;
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.Width(), box.Height());
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(img);
    return FALSE;
  }
  cairo_surface_t* srcSurf = pBmp->GetSurface();
  // Cairo wants pending drawing finished before a surface's pixels are read directly.
  cairo_surface_flush(srcSurf);
  const bool srcAlpha = cairo_image_surface_get_format(srcSurf) == CAIRO_FORMAT_ARGB32;
  const unsigned char* sp = cairo_image_surface_get_data(srcSurf);
  const int sstride = cairo_image_surface_get_stride(srcSurf);
  unsigned char* dp = cairo_image_surface_get_data(img);
  const int dstride = cairo_image_surface_get_stride(img);
  // The key is compared without its alpha bits, so they are masked off here and again on each
  // pixel.
  const raster::Pixel keyPx = key == CLR_INVALID ? 0 : (raster::ToPixel(key) & raster::kRgbMask);
  for (int y = box.top; y < box.bottom; ++y) {
    auto* row = reinterpret_cast<raster::Pixel*>(dp + static_cast<size_t>(y - box.top) * dstride);
    for (int x = box.left; x < box.right; ++x) {
      // Back from the turned pixel centre to the unturned destination.
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      // Working backwards from each target pixel gives every one of them a value; turning the
      // source pixels forwards would leave holes.
      const double ux = c * dx + s * dy + cx, uy = -s * dx + c * dy + cy;
      raster::Pixel out = 0;
      if (ux >= dev.left && ux < dev.right && uy >= dev.top && uy < dev.bottom) {
        // Picks the nearest source pixel: 10 pixels stretched over 20, at offset 7.5, give 3.75
        // and so pixel 3. The min keeps rounding at the far edge from reading one pixel too many.
        const int sx = src.left + std::min(src.Width() - 1, static_cast<int>((ux - dev.left) * src.Width() / dev.Width()));
        const int sy = src.top + std::min(src.Height() - 1, static_cast<int>((uy - dev.top) * src.Height() / dev.Height()));
        const raster::Pixel p = reinterpret_cast<const raster::Pixel*>(sp + static_cast<size_t>(sy) * sstride)[sx];
        // Without an alpha format the top byte carries no meaning, so it is set to opaque before
        // the blend.
        const raster::Pixel px = srcAlpha ? p : (p | raster::kAlpha);
        // Only fully opaque pixels can match the key: stored colours are multiplied by alpha, so a
        // translucent pixel could resemble the key by chance.
        const bool keyed = key != CLR_INVALID && (px >> 24) == 0xFF && (px & raster::kRgbMask) == keyPx;
        if (!keyed)
          out = px;
      }
      row[x - box.left] = out;
    }
  }
  // Cairo must be told that the pixels were changed behind its back before it uses the image as a
  // source.
  cairo_surface_mark_dirty(img);
  cairo_t* cr = pDC->GetCairoContext();
  if (cr) {
    cairo_save(cr);
    // The box is already in device pixels, so the DC's mapping must not be applied a second time.
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, img, box.left, box.top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, box.left, box.top, box.Width(), box.Height());
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_flush(cairo_get_target(cr));
  }
  cairo_surface_destroy(img);
  return cr != nullptr;
}

BOOL CVEPVisualProxy::DrawAlpha(CDC* pDestDC, const CRect& rcDest, CDC* pSrcDC, const CRect& rcSrc, BYTE nAlpha)
{
  // A null destination means the DC given to AttachDC, if there is one.
  CDC* pDC = pDestDC ? pDestDC : m_pAttachedDC;
  if (!pDC || !pSrcDC || !pSrcDC->GetSurface() || rcSrc.IsRectEmpty())
    return FALSE;
  CRect dev(rcDest);
  pDC->LPtoDP(&dev);
  dev.NormalizeRect();
  if (dev.IsRectEmpty())
    return FALSE;
  cairo_t* cr = pDC->GetCairoContext();
  if (!cr)
    return FALSE;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, dev.left, dev.top, dev.Width(), dev.Height());
  // The paint below covers everything inside the clip, so this is what confines it to the target
  // rectangle. It is set before the scaling, while units are still device pixels.
  cairo_clip(cr);
  cairo_translate(cr, dev.left, dev.top);
  // The scale takes the source rectangle to the target: 50 source pixels over 200 device pixels
  // give a factor of 4.
  cairo_scale(cr, static_cast<double>(dev.Width()) / rcSrc.Width(), static_cast<double>(dev.Height()) / rcSrc.Height());
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // The negative offset puts the corner of rcSrc, and not the surface's own, on the target's
  // top-left corner.
  cairo_set_source_surface(cr, pSrcDC->GetSurface(), -rcSrc.left, -rcSrc.top);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint_with_alpha(cr, nAlpha / 255.0);
  cairo_restore(cr);
  cairo_surface_flush(cairo_get_target(cr));
  return TRUE;
}

// ---- helpers -----------------------------------------------------------------------------------------------------------

void CVEPVisualProxy::MakeCanShapePoints(const CRect& rect, int nRimHeight, POINT* p)
{
  // The array must have room for VECAN_POINTS entries; apart from null, nothing about it can be
  // checked here.
  if (!p)
    return;
  CRect r(rect);
  r.NormalizeRect();
  // Points lie on the last pixel inside, so the outline stays within the rectangle.
  const double l = r.left, t = r.top, rt = r.right - 1, b = r.bottom - 1;
  // The rim may take at most half the height, which keeps the upper and lower ellipses from
  // crossing in a low can.
  const double rim = std::clamp(static_cast<double>(nRimHeight), 0.0, (b - t) / 2.0);
  const double cx = (l + rt) / 2.0, rx = (rt - l) / 2.0, ry = rim / 2.0;
  // The usual control distance for drawing a quarter ellipse as one cubic Bézier, as a fraction of
  // the radius.
  const double k = 0.5522847498;
  // Centre lines of the two ellipses. For (0,0,101,201) and a rim of 40, ry is 20, ct is 20 and cb
  // is 180; the lid spans y 0 to 40 and the bottom curve reaches 200.
  const double ct = t + ry, cb = b - ry;
  const double pts[VECAN_POINTS][2] = {
      {l, ct},           {l, ct + k * ry},  {cx - k * rx, ct + ry}, {cx, ct + ry},     {cx + k * rx, ct + ry},
      {rt, ct + k * ry}, {rt, ct},          {rt, ct - k * ry},      {cx + k * rx, t},  {cx, t},
      {cx - k * rx, t},  {l, ct - k * ry},  {l, ct},                {rt, cb},          {rt, cb + k * ry},
      {cx + k * rx, b},  {cx, b},           {cx - k * rx, b},       {l, cb + k * ry},  {l, cb}};
  for (int i = 0; i < VECAN_POINTS; ++i)
    p[i] = MakePt(pts[i][0], pts[i][1]);
}

void CVEPVisualProxy::FillGradientRect(CDC* pDC, const CRect& rect, COLORREF crFill, COLORREF crPattern, int nFillType)
{
  if (!pDC || nFillType < VEFILL_GRADIENT_FIRST || nFillType > VEFILL_GRADIENT_LAST)
    return;
  CRect r(rect);
  r.NormalizeRect();
  if (r.IsRectEmpty())
    return;
  CVESavedDC state(pDC);
  const COLORREF F = crFill, P = crPattern;
  const int w = r.Width(), h = r.Height();
  auto band = [&](int x0, int y0, int x1, int y1, COLORREF c) {
    const CRect b(x0, y0, x1, y1);
    // Rounding can leave a band with no width or height; those are skipped.
    if (!b.IsRectEmpty())
      pDC->FillSolidRect(&b, c);
  };
  switch (nFillType) {
  case 42: case 43: case 46: case 47: {  // vertical
    // One band per unit of height up to 256, since finer steps would hardly show.
    const int n = std::clamp(h, 1, 256);
    const bool pFirst = nFillType == 42 || nFillType == 46;
    const COLORREF a = pFirst ? P : F, e = pFirst ? F : P;
    for (int i = 0; i < n; ++i) {
      const double u = n == 1 ? 0.0 : static_cast<double>(i) / (n - 1);
      // From 46 on the colour runs to e in the middle and back again. With n = 4 the values are
      // 0.25, 0.75, 0.75, 0.25, so both halves match.
      const double t = nFillType >= 46 ? 1.0 - std::fabs(2.0 * (i + 0.5) / n - 1.0) : u;
      band(r.left, BandEdge(r.top, r.bottom, i, n), r.right, BandEdge(r.top, r.bottom, i + 1, n), Lerp(a, e, t));
    }
    break;
  }
  case 44: case 45: case 48: case 49: {  // horizontal
    const int n = std::clamp(w, 1, 256);
    const bool fFirst = nFillType == 44 || nFillType == 48;
    const COLORREF a = fFirst ? F : P, e = fFirst ? P : F;
    for (int i = 0; i < n; ++i) {
      const double u = n == 1 ? 0.0 : static_cast<double>(i) / (n - 1);
      // The same two curves as in the vertical case, over the width: straight for 44 and 45,
      // mirrored about the middle for 48 and 49.
      const double t = nFillType >= 48 ? 1.0 - std::fabs(2.0 * (i + 0.5) / n - 1.0) : u;
      band(BandEdge(r.left, r.right, i, n), r.top, BandEdge(r.left, r.right, i + 1, n), r.bottom, Lerp(a, e, t));
    }
    break;
  }
  case 50: case 51: case 52: case 53: case 54: case 55: {
    // Rectangles shrinking from the whole towards the centre point; each step paints only the
    // ring between it and the next, so every pixel is painted once.
    const COLORREF centre = nFillType == 55 ? P : F, surround = nFillType == 55 ? F : P;
    // The point the rectangles shrink to: top-left for 50, then clockwise round the corners to
    // bottom-left for 53, and the middle for 54 and 55.
    double px = r.left, py = r.top;
    if (nFillType == 51 || nFillType == 52)
      px = r.right;
    if (nFillType == 52 || nFillType == 53)
      py = r.bottom;
    if (nFillType >= 54)
      px = r.left + w / 2, py = r.top + h / 2;
    const int n = std::clamp(std::max(w, h), 1, 256);
    auto step = [&](int i) {
      // Each edge moves towards the centre point in proportion: for type 50 on a width of 100,
      // step 50 of 100 has its right edge at 50.
      const double sc = 1.0 - static_cast<double>(i) / n;
      return CRect(static_cast<int>(std::lround(px + (r.left - px) * sc)), static_cast<int>(std::lround(py + (r.top - py) * sc)),
                   static_cast<int>(std::lround(px + (r.right - px) * sc)), static_cast<int>(std::lround(py + (r.bottom - py) * sc)));
    };
    for (int i = 0; i < n; ++i) {
      const CRect o = step(i), in = i + 1 < n ? step(i + 1) : CRect(o.left, o.top, o.left, o.top);
      const COLORREF c = Lerp(centre, surround, 1.0 - static_cast<double>(i) / n);
      // Nothing is left inside this rectangle, so it is painted whole; the last step always ends
      // here.
      if (in.IsRectEmpty()) {
        band(o.left, o.top, o.right, o.bottom, c);
        continue;
      }
      band(o.left, o.top, o.right, in.top, c);
      band(o.left, in.bottom, o.right, o.bottom, c);
      band(o.left, in.top, in.left, in.bottom, c);
      band(in.right, in.top, o.right, in.bottom, c);
    }
    break;
  }
  case 56: case 57: {
    const COLORREF centre = nFillType == 56 ? P : F, surround = nFillType == 56 ? F : P;
    // Painted first because the ellipses don't reach the corners, which keep the surrounding
    // colour.
    band(r.left, r.top, r.right, r.bottom, surround);
    pDC->SelectStockObject(NULL_PEN);
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    // One ellipse per three units of the longer side, so 90 by 60 gives 30. They are drawn from
    // the largest inwards, each covering the middle of the one before.
    const int n = std::clamp(std::max(w, h) / 3, 1, 64);
    for (int i = 0; i < n; ++i) {
      const double sc = 1.0 - static_cast<double>(i) / n;
      CBrush brush(Lerp(centre, surround, sc));
      pDC->SelectObject(&brush);
      pDC->Ellipse(static_cast<int>(std::lround(cx - w / 2.0 * sc)), static_cast<int>(std::lround(cy - h / 2.0 * sc)),
                   static_cast<int>(std::lround(cx + w / 2.0 * sc)), static_cast<int>(std::lround(cy + h / 2.0 * sc)));
      // Deselects the brush before it is destroyed at the end of this pass.
      pDC->SelectStockObject(NULL_BRUSH);
    }
    break;
  }
  default: {  // 58 to 61: along a diagonal
    // Forward (58, 60): from the top-left corner; backward (59, 61): from the top-right.
    const bool forward = nFillType == 58 || nFillType == 60;
    const bool fFirst = nFillType == 58 || nFillType == 61;
    const COLORREF a = fFirst ? F : P, e = fFirst ? P : F;
    // The slanted bands reach far beyond the rectangle, up to twice its width, so they have to be
    // clipped to it.
    pDC->IntersectClipRect(&r);
    pDC->SelectStockObject(NULL_PEN);
    const int n = std::clamp(w + h, 1, 256);
    for (int i = 0; i < n; ++i) {
      // The band between the lines x'/w + y'/h = s0 and = s1 (x' measured from the start corner).
      const double s0 = 2.0 * i / n, s1 = 2.0 * (i + 1) / n;
      // For a backward diagonal the same formulas are mirrored: x is measured leftwards from the
      // right edge.
      const double dir = forward ? 1.0 : -1.0, ox = forward ? r.left : r.right;
      // One pixel of overlap beyond the rectangle keeps the edges covered.
      const POINT q[4] = {MakePt(ox + dir * s0 * w, r.top - 1), MakePt(ox + dir * (s1 * w + 1), r.top - 1),
                          MakePt(ox - dir, r.top + s1 * h + 1), MakePt(ox - dir, r.top + s0 * h)};
      CBrush brush(Lerp(a, e, n == 1 ? 0.0 : static_cast<double>(i) / (n - 1)));
      pDC->SelectObject(&brush);
      pDC->Polygon(q, 4);
      pDC->SelectStockObject(NULL_BRUSH);
    }
    break;
  }
  }
}
