// DCDraw.cpp: CDC's lines and filled figures.
//
// Figures are built as Cairo paths in device pixels, with each device point at the centre of
// its pixel. Fills sample pixel centres, so a figure leaves out the pixels on its right and
// bottom edges, as GDI's do. One-pixel pens walk the flattened path with Bresenham steps;
// wider pens are stroked by Cairo. When a raster operation other than R2_COPYPEN is in force,
// or the brush is not solid, the figure is first rendered into a mask and the operation is then
// done pixel by pixel.

#include "platform/DC.h"

#include <algorithm>
#include <cmath>

using raster::Pixel;

// The resolved form of the selected pen, built afresh by ResolvePen for the current scale. A
// default-constructed one is invisible, so the early returns of ResolvePen mean "draw no outline".
// Cosmetic pens carry their style in pattern, geometric ones in dashes, and Styled looks at the
// list that matches the kind.
struct CDC::PenInfo
{
  bool visible = false;
  bool cosmetic = true;      ///< one pixel wide, walked pixel by pixel
  double width = 1;          ///< geometric pens: device pixels
  gdi::BrushData brush;      ///< what the stroke is painted with
  // Entries at even indexes are drawn and those at odd indexes are gaps. WalkCosmetic takes the
  // parity of its index as the on/off state.
  std::vector<int> pattern;  ///< cosmetic styles: on and off pixel counts
  // Geometric styles: on and off lengths in device pixels, handed to cairo_set_dash as they stand.
  std::vector<double> dashes;
  cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND;
  cairo_line_join_t join = CAIRO_LINE_JOIN_ROUND;
  // Makes Rectangle, RoundRect, Ellipse, Pie and Chord move their centre line in by (width - 1) /
  // 2. Plain lines and arcs take no notice of it.
  bool insideFrame = false;
  bool Styled() const { return cosmetic ? !pattern.empty() : !dashes.empty(); }
};

namespace {

constexpr double kPi = 3.14159265358979323846;

// A device point's pixel centre in Cairo's coordinates.
double C(int v) { return v + 0.5; }

// The top byte of the pixel is ignored: the source is opaque whatever it holds.
void SetSource(cairo_t* cr, Pixel p)
{
  cairo_set_source_rgb(cr, ((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
}

// The stride counts bytes, so the offset is added to the byte pointer before the cast. The surface
// must have been flushed before pixels are read or written through the result.
Pixel* Row(cairo_surface_t* s, int y)
{
  return reinterpret_cast<Pixel*>(cairo_image_surface_get_data(s) +
                                  static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

// Whether drawing twice with the operation gives what drawing once does; when it does not
// (XOR and the like), a figure's fill must leave out the pixels its outline covers.
bool Idempotent(int rop2)
{
  // A binary raster operation less one is a four-bit truth table: bit 2p + d is the result for pen
  // bit p and destination bit d. R2_COPYPEN is 13, giving 1100 in binary, which is 1 just where p
  // is 1. R2_XORPEN is 7, giving 0110.
  const unsigned t = static_cast<unsigned>(rop2 - 1) & 15u;
  auto f = [t](unsigned p, unsigned d) { return (t >> (2 * p + d)) & 1u; };
  // The operation treats each bit by itself, so four cases decide it. For XOR with p = 1 and d =
  // 0, once gives 1 and twice gives 0, so the answer is false.
  for (unsigned p = 0; p < 2; ++p)
    for (unsigned d = 0; d < 2; ++d)
      if (f(p, f(p, d)) != f(p, d))
        return false;
  return true;
}

// An 8-bit mask over a device rectangle, drawn by Cairo without antialiasing.
class Mask
{
public:
  // The new A8 surface starts out zero, meaning nothing covered, and Cairo's default source is
  // opaque, so fills and strokes write 0xFF. The translation lets callers draw and address pixels
  // in device coordinates. Antialiasing is off so that a pixel is either covered or not.
  explicit Mask(const CRect& box) : m_box(box)
  {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_A8, box.Width(), box.Height());
    m_cr = cairo_create(m_surface);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    cairo_translate(m_cr, -box.left, -box.top);
  }
  ~Mask()
  {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
  }
  Mask(const Mask&) = delete;
  Mask& operator=(const Mask&) = delete;

  // A context made on a failed surface is itself in an error state, so this one test also covers a
  // mask that could not be allocated.
  bool Ok() const { return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS; }
  cairo_t* Cr() { return m_cr; }
  // Cairo may hold drawing back, so it is flushed before the bytes are handed out. After writing
  // through the pointer, call Done before Cairo uses the surface again.
  unsigned char* Data()
  {
    cairo_surface_flush(m_surface);
    return cairo_image_surface_get_data(m_surface);
  }
  int Stride() const { return cairo_image_surface_get_stride(m_surface); }
  const CRect& Box() const { return m_box; }
  // Pixels outside the box are dropped: an outline being cut out of a fill can reach beyond the
  // fill's own extents.
  void Set(int x, int y, unsigned char v)
  {
    if (m_box.PtInRect(CPoint(x, y)))
      Data()[static_cast<ptrdiff_t>(y - m_box.top) * Stride() + (x - m_box.left)] = v;
  }
  void Done() { cairo_surface_mark_dirty(m_surface); }

private:
  CRect m_box;
  cairo_surface_t* m_surface;
  cairo_t* m_cr;
};

// Turns extents into a half-open pixel box with a spare column and row: 2.3 to 5.2 becomes [2, 7).
// The limits of 1e7 keep huge extents within what an int can hold.
CRect ExtentsBox(double x1, double y1, double x2, double y2)
{
  return CRect(static_cast<int>(std::floor(std::max(x1, -1e7))), static_cast<int>(std::floor(std::max(y1, -1e7))),
               static_cast<int>(std::ceil(std::min(x2, 1e7))) + 1, static_cast<int>(std::ceil(std::min(y2, 1e7))) + 1);
}

// Sets the whole stroke state, dashes included, because the context keeps it from one figure to
// the next. Without the reset, a solid stroke after a dashed one would come out dashed.
void SetStroke(cairo_t* cr, double width, cairo_line_cap_t cap, cairo_line_join_t join,
               const std::vector<double>* dashes)
{
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, cap);
  cairo_set_line_join(cr, join);
  cairo_set_miter_limit(cr, 10.0);
  if (dashes && !dashes->empty())
    cairo_set_dash(cr, dashes->data(), static_cast<int>(dashes->size()), 0);
  else
    cairo_set_dash(cr, nullptr, 0, 0);
}

} // namespace

// Reads the pen in the device context's state and settles three things in turn: whether it draws,
// what it paints with, and whether it is walked pixel by pixel or stroked by Cairo. The result
// depends on the current scale, so it is computed per figure and not kept.
CDC::PenInfo CDC::ResolvePen() const
{
  PenInfo pi;
  const gdi::PenData* d = m_s.penData.get();
  if (!d)
    return pi;
  const UINT style = d->style & PS_STYLE_MASK;
  if (style == PS_NULL || d->color == CLR_INVALID)
    return pi;
  if (d->extended && (d->brushStyle == BS_NULL || d->brushStyle == BS_HOLLOW))
    return pi;
  pi.visible = true;
  pi.brush.style = BS_SOLID;
  pi.brush.color = d->color;
  // Hatched is the one brush style carried over; an extended pen with another non-hollow brush
  // style paints in its solid colour.
  if (d->extended && (d->brushStyle == BS_HATCHED)) {
    pi.brush.style = BS_HATCHED;
    pi.brush.hatch = static_cast<int>(d->hatch);
  }
  // The horizontal scale serves for both directions. Its sign is dropped because a flipped axis
  // must not make a width negative.
  const double scale = std::abs(ScaleX());
  // Cosmetic patterns count pixels and do not grow with the scale: PS_DASH is 18 pixels on, 6 off.
  // User entries are held to at least 1, which also keeps the period nonzero for the remainder
  // taken in WalkCosmetic.
  auto cosmeticStyle = [&](UINT s) {
    switch (s) {
    case PS_DASH: pi.pattern = {18, 6}; break;
    case PS_DOT: pi.pattern = {3, 3}; break;
    case PS_DASHDOT: pi.pattern = {9, 6, 3, 6}; break;
    case PS_DASHDOTDOT: pi.pattern = {9, 3, 3, 3, 3, 3}; break;
    case PS_ALTERNATE: pi.pattern = {1, 1}; break;
    case PS_USERSTYLE:
      for (DWORD e : d->userStyle)
        pi.pattern.push_back(static_cast<int>(std::clamp<DWORD>(e, 1, 1u << 16)));
      break;
    default: break;
    }
    if (pi.pattern.size() & 1)
      pi.pattern.insert(pi.pattern.end(), pi.pattern.begin(), pi.pattern.end());
  };
  if (!d->extended) {
    const double w = d->width * scale;
    // The scaled width decides. Width 3 at scale 0.4 is 1.2, rounds to 1 and is walked as a
    // one-pixel line that keeps its style; at scale 0.5 it is 1.5, rounds to 2 and becomes a wide
    // pen.
    if (d->width == 0 || std::lround(w) <= 1) {
      if (style != PS_INSIDEFRAME)
        cosmeticStyle(style);
      return pi;
    }
    // A wide GDI pen draws solid, with round ends and joins.
    pi.cosmetic = false;
    pi.width = static_cast<double>(std::lround(w));
    pi.insideFrame = style == PS_INSIDEFRAME;
    return pi;
  }
  // The stored width is not consulted for an extended cosmetic pen: it stays one pixel wide at
  // whatever scale.
  if ((d->style & PS_TYPE_MASK) == PS_COSMETIC) {
    cosmeticStyle(style);
    return pi;
  }
  pi.cosmetic = false;
  // An extended geometric pen goes to Cairo even when it is one pixel wide, and it does not shrink
  // below that.
  pi.width = std::max(1.0, static_cast<double>(std::lround(d->width * scale)));
  pi.insideFrame = style == PS_INSIDEFRAME;
  switch (d->style & PS_ENDCAP_MASK) {
  case PS_ENDCAP_SQUARE: pi.cap = CAIRO_LINE_CAP_SQUARE; break;
  case PS_ENDCAP_FLAT: pi.cap = CAIRO_LINE_CAP_BUTT; break;
  default: pi.cap = CAIRO_LINE_CAP_ROUND; break;
  }
  switch (d->style & PS_JOIN_MASK) {
  case PS_JOIN_BEVEL: pi.join = CAIRO_LINE_JOIN_BEVEL; break;
  case PS_JOIN_MITER: pi.join = CAIRO_LINE_JOIN_MITER; break;
  default: pi.join = CAIRO_LINE_JOIN_ROUND; break;
  }
  // The built-in styles are multiples of the pen's device width: with w = 4, PS_DASH gives 12
  // pixels on and 4 off.
  const double w = pi.width;
  switch (style) {
  case PS_DASH: pi.dashes = {3 * w, w}; break;
  case PS_DOT: pi.dashes = {w, w}; break;
  case PS_DASHDOT: pi.dashes = {3 * w, w, w, w}; break;
  case PS_DASHDOTDOT: pi.dashes = {3 * w, w, w, w, w, w}; break;
  case PS_USERSTYLE: {
    double total = 0;
    // User lengths scale with the drawing, unlike the cosmetic ones, and may be zero. Should they
    // add up to nothing the list is emptied, since Cairo puts the context into an error state for
    // a dash list of zeros only; the pen then strokes solid.
    for (DWORD e : d->userStyle) {
      pi.dashes.push_back(std::min(1e6, e * scale));
      total += pi.dashes.back();
    }
    if (total <= 0)
      pi.dashes.clear();
    break;
  }
  default: break;
  }
  return pi;
}

// A pattern brush is visible whatever its colour field holds; the colour is tested for solid and
// hatched brushes alone. Styles not named here paint nothing.
bool CDC::BrushVisible(const gdi::BrushData* pBrush) const
{
  if (!pBrush || pBrush->style == BS_NULL)
    return false;
  if ((pBrush->style == BS_SOLID || pBrush->style == BS_HATCHED) && pBrush->color == CLR_INVALID)
    return false;
  return pBrush->style == BS_SOLID || pBrush->style == BS_HATCHED || pBrush->style == BS_PATTERN;
}

// The common end of the figure methods: the fill goes first and the outline over it. A null fill
// means a line figure. When pPoints is given it must hold, in device pixels, the same points the
// outline path runs through, because the fast routes use it in place of the path; bClosed adds the
// segment from the last point to the first.
void CDC::DrawFigure(const PathFn& fill, const PathFn& outline, const std::vector<CPoint>* pPoints, bool bClosed)
{
  if (!Ready())
    return;
  CheckCairo();
  const PenInfo pen = ResolvePen();
  const gdi::BrushData* brush = m_s.brushData.get();
  if (fill && BrushVisible(brush)) {
    // With XOR, a pixel painted by both the fill and the pen would mix the two colours, so the
    // fill is told which outline to leave out. With R2_COPYPEN the pen simply overwrites and
    // nothing needs cutting.
    const bool exclude = pen.visible && outline && !Idempotent(m_s.rop2);
    FillPath(fill, m_s.polyFillMode == WINDING, *brush, m_s.rop2, m_s.bkMode == OPAQUE, exclude ? &outline : nullptr,
             &pen, pPoints, bClosed);
  }
  if (!outline || !pen.visible)
    return;
  if (!pen.cosmetic) {
    StrokeGeometric(outline, pen);
    return;
  }
  cairo_surface_t* s = GetSurface();
  // From here pixels are written behind Cairo's back: pending drawing must land first, and the
  // surface is marked dirty at the end so that Cairo drops what it may have cached.
  cairo_surface_flush(s);
  const int rop = m_s.rop2;
  Pixel on = 0;
  BrushPixel(pen.brush, 0, 0, false, on);
  const bool hatched = pen.brush.style != BS_SOLID;
  // Gaps of a styled pen show the background colour just in OPAQUE mode and with a valid colour;
  // otherwise they leave the destination alone.
  const bool gaps = pen.Styled() && m_s.bkMode == OPAQUE && m_s.bkColor != CLR_INVALID;
  const Pixel off = DevicePixel(m_s.bkColor);
  // Solid copy-pen pixels go straight into the surface; the clip's band and span last hit are
  // kept, since a line's next pixel nearly always falls in them (the same test as Visible).
  const gdi::RegionData* clip = m_s.clip.get();
  if (!hatched && rop == R2_COPYPEN) {
    unsigned char* const pixels = m_pixels;
    const int stride = m_stride, w = m_width, h = m_height;
    const gdi::RegionData::Band* band = nullptr;
    // Both ranges start empty (1 to 0), so the first pixel is sure to miss the cache and look up
    // its band.
    int bandTop = 1, bandBottom = 0;  // rows the cached band (or gap) covers
    int spanLeft = 1, spanRight = 0;  // the cached span of that band
    auto visible = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= w || y >= h)
        return false;
      if (!clip)
        return true;
      // A row without a band is cached too, as the single row [y, y + 1) with a null band. The
      // span is reset with the band because its limits belong to that band.
      if (y < bandTop || y >= bandBottom) {
        band = clip->FindBand(y);
        bandTop = band ? band->top : y;
        bandBottom = band ? band->bottom : y + 1;
        spanLeft = 1, spanRight = 0;
      }
      if (!band)
        return false;
      if (x >= spanLeft && x < spanRight)
        return true;
      // The band's x list holds span edges in rising order, left ones inclusive and right ones
      // exclusive, so an odd count of edges at or before x means inside. For edges 10, 20, 30, 40,
      // x = 15 has one before it and is inside [10, 20); x = 20 has two and is outside.
      auto it = std::upper_bound(band->x.begin(), band->x.end(), x);
      if (((it - band->x.begin()) & 1) == 0)
        return false;
      spanLeft = *(it - 1), spanRight = *it;
      return true;
    };
    auto put = [&](int x, int y, Pixel p) {
      if (visible(x, y))
        reinterpret_cast<Pixel*>(pixels + static_cast<ptrdiff_t>(y) * stride)[x] = p;
    };
    // Whether the box [x0, x1] x [y0, y1] lies wholly in the surface and in one span of one
    // clip band: a segment inside it needs no test per pixel.
    auto inside = [&](int x0, int y0, int x1, int y1) {
      if (x0 < 0 || y0 < 0 || x1 >= w || y1 >= h)
        return false;
      if (!clip)
        return true;
      const gdi::RegionData::Band* b = clip->FindBand(y0);
      // Band bottoms are exclusive, so a box whose last row equals the bottom already reaches into
      // the next band. Such a box goes the slower way, even if it is in fact visible.
      if (!b || b->bottom <= y1)
        return false;
      auto it = std::upper_bound(b->x.begin(), b->x.end(), x0);
      return ((it - b->x.begin()) & 1) != 0 && x1 < *it;
    };
    if (!pen.Styled()) {
      // Unstyled, each pixel is drawn the same however often it is reached: level segments are
      // spans, the rest plain walks, each leaving out its end point.
      ForEachSegment(outline, pPoints, bClosed, [&](const CPoint& a, const CPoint& b) {
        // A segment owns its start pixel and not its end. Going left the half-open span therefore
        // shifts by one: from x = 8 to x = 3 it is [4, 9), pixels 4 to 8.
        if (a.y == b.y && a.x != b.x) {
          SolidSpan(a.y, a.x < b.x ? a.x : b.x + 1, a.x < b.x ? b.x : a.x + 1, on);
        } else if (a.x == b.x && a.y != b.y) {
          SolidColumn(a.x, a.y < b.y ? a.y : b.y + 1, a.y < b.y ? b.y : a.y + 1, on);
        } else if (inside(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y))) {
          raster::WalkLine(a.x, a.y, b.x, b.y, [&](int x, int y) {
            reinterpret_cast<Pixel*>(pixels + static_cast<ptrdiff_t>(y) * stride)[x] = on;
          });
        } else {
          // A segment that may leave the surface or cross the clip is walked within the surface
          // bounds and tested per pixel. The skip callback is empty because an unstyled pen has no
          // pattern to keep in step.
          raster::WalkLine(a.x, a.y, b.x, b.y, 0, 0, std::max(w, 1), std::max(h, 1),
                           [&](int x, int y) { put(x, y, on); }, [](std::int64_t) {});
        }
      });
    } else {
      WalkCosmetic(outline, pPoints, bClosed, pen, [&](int x, int y, bool bOn) {
        if (bOn || gaps)
          put(x, y, bOn ? on : off);
      });
    }
  } else {
    // Hatched pens and other raster operations need the brush or the destination at each pixel, so
    // they go through PlotPixel. WalkCosmetic is used even for unstyled pens because it drops
    // immediate repeats, which XOR would turn back into the old pixel.
    WalkCosmetic(outline, pPoints, bClosed, pen, [&](int x, int y, bool bOn) {
      if (bOn) {
        Pixel p = on;
        // False from BrushPixel means that the hatch lets the background through here, so the
        // pixel is left as it was.
        if (hatched && !BrushPixel(pen.brush, x, y, m_s.bkMode == OPAQUE, p))
          return;
        PlotPixel(x, y, p, rop);
      } else if (gaps) {
        PlotPixel(x, y, off, rop);
      }
    });
  }
  cairo_surface_mark_dirty(s);
}

// Fills [x0, x1) of a row where the clip allows it. It neither flushes nor marks the surface, so
// callers do both around their whole loop. A cursor shared by successive rows carries the band
// lookup from one to the next.
void CDC::SolidSpan(int y, int x0, int x1, Pixel p, BandCursor* pCursor)
{
  ForEachVisibleSpan(
      y, x0, x1,
      [&](int a, int b) {
        Pixel* row = reinterpret_cast<Pixel*>(m_pixels + static_cast<ptrdiff_t>(y) * m_stride);
        raster::FillPixels(row + a, static_cast<size_t>(b - a), p);
      },
      pCursor);
}

// Scan-converts one closed polygon straight into the surface. False means that a coordinate was
// out of range and nothing has been drawn, so FillPath can fall back on Cairo; true also covers a
// polygon that has no area.
bool CDC::SolidPolygon(const std::vector<CPoint>& v, bool bWinding, Pixel p)
{
  // The rule of the path fill, in its 1/256-pixel fixed point: device point v stands at
  // 256 v + 127 (its pixel centre less the nudge), each row is sampled through 256 y + 127,
  // crossings are rounded down to the fixed point and a pixel is filled from the first one whose
  // centre is at or right of the left crossing up to, not including, the right one. A gap of one
  // pixel between two spans of a row is filled too, as the path fill does.
  constexpr long long kLimit = 1LL << 22;
  struct Edge
  {
    int top, bottom;  // the rows it crosses: [top, bottom)
    long long x, dx, dy;
    int dir;
    // While active: the crossing of the current row, and its remainder and step in 1/dy.
    long long q = 0, r = 0, stepQ = 0, stepR = 0;
  };
  // An upright rectangle, the commonest figure, is the plain rectangle of its points.
  const size_t n = v.size() == 5 && v[4] == v[0] ? 4 : v.size();
  // Four points, or five with the last repeating the first, may start along either axis. Points 0
  // and 2 are opposite corners in both cases. The right and bottom are left out: x from 2 to 6
  // covers pixels 2 to 5.
  if (n == 4 && ((v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x) ||
                 (v[0].x == v[1].x && v[1].y == v[2].y && v[2].x == v[3].x && v[3].y == v[0].y))) {
    FillDeviceRect(CRect(std::min(v[0].x, v[2].x), std::min(v[0].y, v[2].y), std::max(v[0].x, v[2].x),
                         std::max(v[0].y, v[2].y)),
                   nullptr, p);
    return true;
  }
  // Kept between calls: most figures are small and drawn by the thousand.
  thread_local std::vector<Edge> edges;
  edges.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    const CPoint& a = v[i];
    const CPoint& b = v[(i + 1) % v.size()];
    // The bound of 2^22 keeps the products exact: coordinate differences stay within 2^23, so 256
    // times the product of two of them is at most 2^54 and fits in 64 bits.
    if (std::llabs(a.x) > kLimit || std::llabs(a.y) > kLimit)
      return false;
    // A level edge crosses no row sample; its neighbours' ends already bound the figure there.
    if (a.y == b.y)
      continue;
    // Edges are stored from their upper end down, which makes dy positive as the divisions below
    // need. The original direction survives in dir for the winding count.
    const bool down = b.y > a.y;
    const CPoint& u = down ? a : b;
    const CPoint& w = down ? b : a;
    Edge e;
    e.top = u.y, e.bottom = w.y, e.x = u.x, e.dx = static_cast<long long>(w.x) - u.x;
    e.dy = static_cast<long long>(w.y) - u.y, e.dir = down ? 1 : -1;
    edges.push_back(e);
  }
  if (edges.empty())
    return true;
  // Ordered by first row, edges can be admitted with a single moving index. The vector must not
  // grow after this, since the active list holds pointers into it.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
  int yEnd = 0;
  for (const Edge& e : edges)
    yEnd = std::max(yEnd, e.bottom);
  yEnd = std::min(yEnd, m_height);
  // Rounds towards minus infinity, where C++ division rounds towards zero: -7 over 2 gives -4.
  // Edges leaning left rely on it, as it keeps the remainder in [0, dy).
  auto floorDiv = [](long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  // The first pixel whose centre (256 x + 128) is at or right of fixed-point position f.
  auto pixelFrom = [](long long f) {
    // A division by 256 rounded up. Device point 5 stands at 1407, so t is 1279 and the result is
    // pixel 5: a left edge there includes pixel 5, and a right edge there ends just before it.
    const long long t = f - 128;
    return static_cast<int>(t >= 0 ? (t + 255) / 256 : -((-t) / 256));
  };
  cairo_surface_t* s = GetSurface();
  cairo_surface_flush(s);
  struct Cross
  {
    long long x;
    int dir;
  };
  thread_local std::vector<Edge*> active;
  thread_local std::vector<Cross> cross;
  active.clear();
  size_t next = 0;
  BandCursor rows;
  for (int y = std::max(edges.front().top, 0); y < yEnd; ++y) {
    // An edge can begin above the surface, so its crossing is computed for the current row and not
    // for its top. For an edge from (0, 0) to (5, 3), row 0 starts at q = 127, r = 0 with a step
    // of 426 and remainder 2; row 1 is 553, r = 2; row 2 reaches r = 4, carries one, and is 980, r
    // = 1.
    while (next < edges.size() && edges[next].top <= y) {
      Edge& e = edges[next++];
      const long long num = 256 * (y - e.top) * e.dx;
      const long long q = floorDiv(num, e.dy);
      e.q = 256 * e.x + 127 + q, e.r = num - q * e.dy;
      e.stepQ = floorDiv(256 * e.dx, e.dy), e.stepR = 256 * e.dx - e.stepQ * e.dy;
      active.push_back(&e);
    }
    // Bottom rows are exclusive, so where one edge ends and the next begins just one of them
    // counts. This also removes edges that ended above the first visible row.
    active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->bottom <= y; }),
                 active.end());
    // Nothing crosses this row, so y moves to just before the next edge's top and the loop's
    // increment lands on it.
    if (active.empty()) {
      if (next < edges.size())
        y = std::max(y, edges[next].top - 1);
      continue;
    }
    cross.clear();
    // The crossing is recorded before the edge is advanced. An active edge must be stepped exactly
    // once per row, or it drifts off its line.
    for (Edge* e : active) {
      cross.push_back(Cross{e->q, e->dir});
      e->q += e->stepQ, e->r += e->stepR;
      if (e->r >= e->dy)
        ++e->q, e->r -= e->dy;
    }
    std::sort(cross.begin(), cross.end(), [](const Cross& a, const Cross& b) { return a.x < b.x; });
    int wind = 0;
    int lo = 0, hi = 0;
    bool open = false;
    // Each pass looks at the stretch between two neighbouring crossings. Under the alternate rule
    // the count rises by one per crossing, so stretches 0, 2, 4 are filled; under the winding rule
    // a stretch is filled while the sum of directions is not zero.
    for (size_t i = 0; i + 1 < cross.size(); ++i) {
      wind += bWinding ? cross[i].dir : 1;
      if (bWinding ? wind == 0 : (wind & 1) == 0)
        continue;
      const int a = pixelFrom(cross[i].x), b = pixelFrom(cross[i + 1].x);
      if (a >= b)
        continue;
      // Finished spans are held back in [lo, hi) until the next one is known not to join. [3, 6)
      // followed by [7, 9) becomes [3, 9), while [3, 6) followed by [8, 9) stays as two.
      if (open && a <= hi + 1) {
        hi = std::max(hi, b);
        continue;
      }
      if (open)
        SolidSpan(y, lo, hi, p, &rows);
      lo = a, hi = b, open = true;
    }
    if (open)
      SolidSpan(y, lo, hi, p, &rows);
  }
  cairo_surface_mark_dirty(s);
  return true;
}

// The upright counterpart of SolidSpan, for rows [y0, y1) of one column. It too leaves flushing
// and marking to the caller.
void CDC::SolidColumn(int x, int y0, int y1, Pixel p)
{
  y0 = std::max(y0, 0), y1 = std::min(y1, m_height);
  if (x < 0 || x >= m_width || y0 >= y1)
    return;
  auto run = [&](int a, int b) {
    unsigned char* q = m_pixels + static_cast<ptrdiff_t>(a) * m_stride + static_cast<ptrdiff_t>(x) * sizeof(Pixel);
    for (int y = a; y < b; ++y, q += m_stride)
      *reinterpret_cast<Pixel*>(q) = p;
  };
  const gdi::RegionData* clip = m_s.clip.get();
  if (!clip) {
    run(y0, y1);
    return;
  }
  // Band by band: the column is in a band's span or not for all its rows.
  auto it = std::upper_bound(clip->bands.begin(), clip->bands.end(), y0,
                             [](int v, const gdi::RegionData::Band& b) { return v < b.bottom; });
  // Bands run from top to bottom. The search started at the first one ending below y0, and the
  // loop stops at the first that begins at or after y1.
  for (; it != clip->bands.end() && it->top < y1; ++it) {
    const auto span = std::upper_bound(it->x.begin(), it->x.end(), x);
    if (((span - it->x.begin()) & 1) != 0)
      run(std::max(y0, it->top), std::min(y1, it->bottom));
  }
}

// Lays one colour over the surface through a cx by cy coverage mask whose top left pixel stands at
// (x, y). What is drawn is cut to rcLimit as well as to the surface's visible spans.
void CDC::BlendMask(const unsigned char* pMask, int nStride, int cx, int cy, int x, int y, Pixel color,
                    const CRect& rcLimit)
{
  // Cairo's rounding of a product of two 8-bit values.
  auto mul = [](unsigned a, unsigned b) {
    // Gives a * b / 255 rounded to nearest without a division: 255 by 255 stays 255, and 128 by
    // 255 stays 128.
    const unsigned t = a * b + 0x80;
    return (t + (t >> 8)) >> 8;
  };
  const unsigned sr = (color >> 16) & 0xFF, sg = (color >> 8) & 0xFF, sb = color & 0xFF;
  const int y0 = std::max<int>(y, rcLimit.top), y1 = std::min<int>(y + cy, rcLimit.bottom);
  const int x0 = std::max<int>(x, rcLimit.left), x1 = std::min<int>(x + cx, rcLimit.right);
  cairo_surface_t* s = GetSurface();
  cairo_surface_flush(s);
  BandCursor rows;
  for (int row = y0; row < y1; ++row) {
    // Shifted left by x so that the mask can be indexed by device column, like the destination
    // row. The first column used is at least x, so reads begin within the mask row.
    const unsigned char* m = pMask + static_cast<ptrdiff_t>(row - y) * nStride - x;
    Pixel* d = reinterpret_cast<Pixel*>(m_pixels + static_cast<ptrdiff_t>(row) * m_stride);
    ForEachVisibleSpan(row, x0, x1, [&](int a, int b) {
      for (int i = a; i < b; ++i) {
        const unsigned alpha = m[i];
        if (alpha == 0)
          continue;
        if (alpha == 0xFF) {
          d[i] = color;
          continue;
        }
        const Pixel v = d[i];
        const unsigned k = 0xFF - alpha;
        // Colour and destination are weighted by alpha and 255 - alpha. A red of 255 at alpha 128
        // over a red of 100 gives 128 + 50 = 178.
        const unsigned r = std::min(0xFFu, mul(sr, alpha) + mul((v >> 16) & 0xFF, k));
        const unsigned g = std::min(0xFFu, mul(sg, alpha) + mul((v >> 8) & 0xFF, k));
        const unsigned bl = std::min(0xFFu, mul(sb, alpha) + mul(v & 0xFF, k));
        d[i] = raster::kAlpha | (r << 16) | (g << 8) | bl;
      }
    }, &rows);
  }
  cairo_surface_mark_dirty(s);
}

// Hands the outline to walk as segments between device pixels, in drawing order. Given points it
// uses them directly and spares Cairo the path; otherwise it builds the outline on the context and
// has its curves flattened to lines.
template <typename Walk>
void CDC::ForEachSegment(const PathFn& outline, const std::vector<CPoint>* pPoints, bool bClosed, Walk&& walk)
{
  if (pPoints) {
    // The same segments the path of these points flattens to.
    const std::vector<CPoint>& v = *pPoints;
    for (size_t i = 1; i < v.size(); ++i)
      walk(v[i - 1], v[i]);
    if (bClosed && !v.empty())
      walk(v.back(), v.front());
    return;
  }
  // The path is cleared before building and again after copying, so nothing left by an earlier
  // figure joins this one and nothing of this one stays for the next.
  cairo_new_path(m_cr);
  outline(m_cr);
  cairo_path_t* path = cairo_copy_path_flat(m_cr);
  cairo_new_path(m_cr);
  if (!path)
    return;
  auto pt = [](const cairo_path_data_t& d) {
    // Undoes the half pixel added by C: 7.5 becomes 7. Floor is needed left of and above the
    // origin, where -0.5 must become -1 and a plain cast would give 0.
    return CPoint(static_cast<int>(std::floor(d.point.x)), static_cast<int>(std::floor(d.point.y)));
  };
  CPoint cur, first;
  // An element is a header followed by its points, and header.length counts them together; d[1] is
  // therefore the first point.
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    switch (d->header.type) {
    case CAIRO_PATH_MOVE_TO:
      cur = first = pt(d[1]);
      break;
    case CAIRO_PATH_LINE_TO: {
      const CPoint next = pt(d[1]);
      walk(cur, next);
      cur = next;
      break;
    }
    // Closing draws back to where the subpath began, and that point becomes the current one.
    case CAIRO_PATH_CLOSE_PATH:
      walk(cur, first);
      cur = first;
      break;
    default:
      break;
    }
  }
  cairo_path_destroy(path);
}

// Walks an outline one pixel at a time and tells plot whether the pen's pattern is on there.
// DrawFigure paints with it, and FillPath uses it to cut the same pixels out of a mask.
template <typename Plot>
void CDC::WalkCosmetic(const PathFn& outline, const std::vector<CPoint>* pPoints, bool bClosed, const PenInfo& pen,
                       Plot&& plot)
{
  size_t idx = 0;
  int left = pen.pattern.empty() ? 0 : pen.pattern[0];
  bool haveLast = false;
  int lx = 0, ly = 0;
  // The style runs on along the whole figure; a pixel reached twice in a row is drawn once.
  auto emit = [&](int x, int y) {
    // A repeated pixel must not use up a step of the pattern either, or the dashes would shorten
    // at the joints.
    if (haveLast && x == lx && y == ly)
      return;
    haveLast = true;
    lx = x, ly = y;
    bool on = true;
    if (!pen.pattern.empty()) {
      // The state is read before the count goes down: with {3, 3} the first three pixels are on,
      // and the third moves the index to the gap.
      on = (idx & 1) == 0;
      if (--left <= 0) {
        idx = (idx + 1) % pen.pattern.size();
        left = pen.pattern[idx];
      }
    }
    plot(x, y, on);
  };
  // Pixels outside the surface are passed over, but they still count for the style.
  auto skip = [&](std::int64_t n) {
    // The pixel drawn before the skipped stretch is no longer the previous one, so the repeat test
    // starts afresh.
    haveLast = false;
    if (pen.pattern.empty())
      return;
    std::int64_t total = 0;
    for (int e : pen.pattern)
      total += e;
    // Whole periods change nothing and are dropped. With {18, 6} at its start, skipping 50 pixels
    // leaves 2 of the period of 24, so 16 pixels of the dash remain.
    n %= total;
    while (n >= left) {
      n -= left;
      idx = (idx + 1) % pen.pattern.size();
      left = pen.pattern[idx];
    }
    left -= static_cast<int>(n);
  };
  // The pattern state lives outside this callback, which is what carries a dash round a corner
  // into the next segment.
  ForEachSegment(outline, pPoints, bClosed, [&](const CPoint& a, const CPoint& b) {
    raster::WalkLine(a.x, a.y, b.x, b.y, 0, 0, std::max(m_width, 1), std::max(m_height, 1), emit, skip);
  });
}

// Strokes a wide pen. A solid copy-pen goes straight to the surface through Cairo; the rest is
// stroked into masks, which PaintMask then combines with the destination.
void CDC::StrokeGeometric(const PathFn& outline, const PenInfo& pen)
{
  ApplyCairoClip();
  const bool gaps = pen.Styled() && m_s.bkMode == OPAQUE && m_s.bkColor != CLR_INVALID;
  if (m_s.rop2 == R2_COPYPEN && pen.brush.style == BS_SOLID) {
    // The whole line is laid down in the background colour and the dashes are painted over it.
    // This order works because copying simply overwrites.
    if (gaps) {
      SetStroke(m_cr, pen.width, pen.cap, pen.join, nullptr);
      SetSource(m_cr, DevicePixel(m_s.bkColor));
      cairo_new_path(m_cr);
      outline(m_cr);
      cairo_stroke(m_cr);
    }
    SetStroke(m_cr, pen.width, pen.cap, pen.join, &pen.dashes);
    SetSource(m_cr, DevicePixel(pen.brush.color));
    cairo_new_path(m_cr);
    outline(m_cr);
    cairo_stroke(m_cr);
    return;
  }
  // Measured without dashes, so that one box holds both the dashes and the gaps between them.
  SetStroke(m_cr, pen.width, pen.cap, pen.join, nullptr);
  cairo_new_path(m_cr);
  outline(m_cr);
  double x1, y1, x2, y2;
  cairo_stroke_extents(m_cr, &x1, &y1, &x2, &y2);
  // A copy of the path lets both masks be drawn from one run of the outline function.
  cairo_path_t* path = cairo_copy_path(m_cr);
  cairo_new_path(m_cr);
  CRect box = ExtentsBox(x1, y1, x2, y2);
  if (box.IntersectRect(&box, DeviceBounds())) {
    Mask dashed(box);
    cairo_append_path(dashed.Cr(), path);
    SetStroke(dashed.Cr(), pen.width, pen.cap, pen.join, &pen.dashes);
    cairo_stroke(dashed.Cr());
    if (dashed.Ok()) {
      // Gaps and dashes must not overlap here: under XOR a dash pixel painted first with the
      // background would end up a mixture. The dash pixels are therefore struck out of the full
      // stroke.
      if (gaps) {
        Mask full(box);
        cairo_append_path(full.Cr(), path);
        SetStroke(full.Cr(), pen.width, pen.cap, pen.join, nullptr);
        cairo_stroke(full.Cr());
        // The gaps are what the whole stroke covers less the dashes.
        unsigned char* f = full.Data();
        const unsigned char* dd = dashed.Data();
        for (int y = 0; y < box.Height(); ++y)
          for (int x = 0; x < box.Width(); ++x)
            if (dd[static_cast<ptrdiff_t>(y) * dashed.Stride() + x])
              f[static_cast<ptrdiff_t>(y) * full.Stride() + x] = 0;
        full.Done();
        PaintMask(full.Data(), full.Stride(), box, nullptr, DevicePixel(m_s.bkColor), m_s.rop2, false);
      }
      PaintMask(dashed.Data(), dashed.Stride(), box, &pen.brush, 0, m_s.rop2, m_s.bkMode == OPAQUE);
    }
  }
  cairo_path_destroy(path);
}

// Tries the cheapest route first: SolidPolygon for a single closed list of points, then Cairo's
// own fill for a solid copy, and last a mask for patterned brushes, other operations or an outline
// to be left out.
void CDC::FillPath(const PathFn& fill, bool bWinding, const gdi::BrushData& brush, int rop2, bool bOpaqueHatch,
                   const PathFn* pExclude, const PenInfo* pPen, const std::vector<CPoint>* pPoints,
                   bool bClosed)
{
  if (brush.style == BS_SOLID && rop2 == R2_COPYPEN && !pExclude && pPoints && bClosed &&
      SolidPolygon(*pPoints, bWinding, DevicePixel(brush.color)))
    return;
  ApplyCairoClip();
  const cairo_fill_rule_t rule = bWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
  cairo_set_fill_rule(m_cr, rule);
  // Nudged up and left by one fixed-point step, a pixel centre on a right or bottom edge falls
  // outside and one on a left or top edge inside, whatever the edge's slope.
  auto build = [&] {
    cairo_new_path(m_cr);
    // The saved state holds the matrix but not the path, so the nudged points survive the restore.
    // An edge pair at 2.5 and 6.5 moves to about 2.496 and 6.496: the centre of pixel 2 is inside
    // and that of pixel 6 is not.
    cairo_save(m_cr);
    cairo_translate(m_cr, -1.0 / 256, -1.0 / 256);
    fill(m_cr);
    cairo_restore(m_cr);
  };
  if (brush.style == BS_SOLID && rop2 == R2_COPYPEN && !pExclude) {
    SetSource(m_cr, DevicePixel(brush.color));
    build();
    cairo_fill(m_cr);
    return;
  }
  build();
  double x1, y1, x2, y2;
  cairo_fill_extents(m_cr, &x1, &y1, &x2, &y2);
  cairo_path_t* path = cairo_copy_path(m_cr);
  cairo_new_path(m_cr);
  CRect box = ExtentsBox(x1, y1, x2, y2);
  if (box.IntersectRect(&box, DeviceBounds())) {
    Mask m(box);
    cairo_set_fill_rule(m.Cr(), rule);
    cairo_append_path(m.Cr(), path);
    cairo_fill(m.Cr());
    // The outline's pixels are wiped from the mask whether the pen's pattern is on or off there;
    // the geometric branch likewise strokes without dashes.
    if (pExclude && pPen) {
      if (pPen->cosmetic) {
        WalkCosmetic(*pExclude, pPoints, bClosed, *pPen, [&](int x, int y, bool) { m.Set(x, y, 0); });
      } else {
        // Clearing ignores the source colour and sets what the stroke covers back to zero.
        cairo_set_operator(m.Cr(), CAIRO_OPERATOR_CLEAR);
        SetStroke(m.Cr(), pPen->width, pPen->cap, pPen->join, nullptr);
        cairo_new_path(m.Cr());
        (*pExclude)(m.Cr());
        cairo_stroke(m.Cr());
      }
    }
    m.Done();
    if (m.Ok())
      PaintMask(m.Data(), m.Stride(), box, &brush, 0, rop2, bOpaqueHatch);
  }
  cairo_path_destroy(path);
}

// Combines a brush, or the colour in solid when pBrush is null, with the surface wherever the mask
// is not zero. The box must lie within the surface; the callers here intersect it with the device
// bounds first.
void CDC::PaintMask(const unsigned char* pMask, int nStride, const CRect& box, const gdi::BrushData* pBrush,
                    Pixel solid, int rop2, bool bOpaqueHatch)
{
  cairo_surface_t* s = GetSurface();
  cairo_surface_flush(s);
  for (int y = box.top; y < box.bottom; ++y) {
    Pixel* row = Row(s, y);
    // Shifted so that the mask, like the row, is indexed by device column.
    const unsigned char* m = pMask + static_cast<ptrdiff_t>(y - box.top) * nStride - box.left;
    ForEachVisibleSpan(y, box.left, box.right, [&](int a, int b) {
      for (int x = a; x < b; ++x) {
        if (!m[x])
          continue;
        Pixel p = solid;
        if (pBrush && !BrushPixel(*pBrush, x, y, bOpaqueHatch, p))
          continue;
        // The copy is done directly; other operations need the pixel that is already there.
        row[x] = rop2 == R2_COPYPEN ? p : raster::Rop2(rop2, p, row[x]);
      }
    });
  }
  cairo_surface_mark_dirty(s);
}

// ---- lines ---------------------------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
  const CPoint old = m_s.pos;
  m_s.pos = CPoint(x, y);
  return old;
}

// The current position moves on even when the pen draws nothing. A one-pixel line leaves out its
// end pixel, so a chain of calls does not paint the joints twice.
BOOL CDC::LineTo(int x, int y)
{
  if (!m_hDC)
    return FALSE;
  const CPoint a = ToDevice(m_s.pos.x, m_s.pos.y), b = ToDevice(x, y);
  m_s.pos = CPoint(x, y);
  thread_local std::vector<CPoint> v(2);  // kept between calls, as the figures' points are
  v[0] = a, v[1] = b;
  DrawFigure(nullptr, [=](cairo_t* c) {
    cairo_move_to(c, C(a.x), C(a.y));
    cairo_line_to(c, C(b.x), C(b.y));
  }, &v);
  return TRUE;
}

namespace {

// Copies the points before converting, since the conversion works in place and the caller's array
// is constant.
std::vector<CPoint> Devices(const CDC& dc, const POINT* p, int n)
{
  std::vector<CPoint> v(p, p + n);
  dc.LPtoDP(v.data(), n);
  return v;
}

// The same in a buffer kept between calls, for the figures drawn by the thousand; drawing
// calls do not nest, so one buffer serves.
const std::vector<CPoint>& ScratchDevices(const CDC& dc, const POINT* p, int n)
{
  thread_local std::vector<CPoint> v;
  // The next call on this thread overwrites the buffer, so the returned reference must not be kept
  // beyond the figure being drawn.
  v.assign(p, p + n);
  dc.LPtoDP(v.data(), n);
  return v;
}

// With bMove false the first point is joined to the path's current point instead of beginning a
// new subpath.
void AddLines(cairo_t* c, const std::vector<CPoint>& v, size_t from, size_t to, bool bMove)
{
  for (size_t i = from; i < to; ++i) {
    if (i == from && bMove)
      cairo_move_to(c, C(v[i].x), C(v[i].y));
    else
      cairo_line_to(c, C(v[i].x), C(v[i].y));
  }
}

// Takes points in threes, two controls and an end, and relies on the path already standing at the
// curve's start. With seven points and from = 1, curves begin at indexes 1 and 4.
void AddBeziers(cairo_t* c, const std::vector<CPoint>& v, size_t from)
{
  for (size_t i = from; i + 2 < v.size(); i += 3)
    cairo_curve_to(c, C(v[i].x), C(v[i].y), C(v[i + 1].x), C(v[i + 1].y), C(v[i + 2].x), C(v[i + 2].y));
}

} // namespace

// Unlike PolylineTo, it neither reads nor moves the current position.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
  if (!m_hDC || !lpPoints || nCount < 2)
    return FALSE;
  const auto& v = ScratchDevices(*this, lpPoints, nCount);
  DrawFigure(nullptr, [&](cairo_t* c) { AddLines(c, v, 0, v.size(), true); }, &v);
  return TRUE;
}

BOOL CDC::PolylineTo(const POINT* lpPoints, int nCount)
{
  if (!m_hDC || !lpPoints || nCount < 1)
    return FALSE;
  // The old position is converted before it is replaced below, since it is the first point of the
  // line.
  std::vector<CPoint> v{ToDevice(m_s.pos.x, m_s.pos.y)};
  const auto rest = Devices(*this, lpPoints, nCount);
  v.insert(v.end(), rest.begin(), rest.end());
  m_s.pos = lpPoints[nCount - 1];
  DrawFigure(nullptr, [&](cairo_t* c) { AddLines(c, v, 0, v.size(), true); }, &v);
  return TRUE;
}

// The count must be one start point plus three per curve: 4, 7, 10 and so on. No point list goes
// to DrawFigure, because the control points are not on the line; the outline is flattened instead.
BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount)
{
  if (!m_hDC || !lpPoints || nCount < 1 || (nCount - 1) % 3 != 0)
    return FALSE;
  const auto v = Devices(*this, lpPoints, nCount);
  DrawFigure(nullptr, [&](cairo_t* c) {
    cairo_move_to(c, C(v[0].x), C(v[0].y));
    AddBeziers(c, v, 1);
  });
  return TRUE;
}

// Here the current position is the start, so the count is a plain multiple of three. The position
// ends on the last curve's end point.
BOOL CDC::PolyBezierTo(const POINT* lpPoints, int nCount)
{
  if (!m_hDC || !lpPoints || nCount < 3 || nCount % 3 != 0)
    return FALSE;
  std::vector<CPoint> v{ToDevice(m_s.pos.x, m_s.pos.y)};
  const auto rest = Devices(*this, lpPoints, nCount);
  v.insert(v.end(), rest.begin(), rest.end());
  m_s.pos = lpPoints[nCount - 1];
  DrawFigure(nullptr, [&](cairo_t* c) {
    cairo_move_to(c, C(v[0].x), C(v[0].y));
    AddBeziers(c, v, 1);
  });
  return TRUE;
}

// Fill and outline share one path. Passing the points as well, marked closed, is what lets
// FillPath use SolidPolygon.
BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
  if (!m_hDC || !lpPoints || nCount < 2)
    return FALSE;
  const auto& v = ScratchDevices(*this, lpPoints, nCount);
  const PathFn path = [&](cairo_t* c) {
    AddLines(c, v, 0, v.size(), true);
    cairo_close_path(c);
  };
  DrawFigure(path, path, &v, true);
  return TRUE;
}

BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
{
  if (!m_hDC || !lpPoints || !lpPolyCounts || nCount < 1)
    return FALSE;
  // The counts are checked before a single point is read, so a bad one fails the call with nothing
  // drawn.
  long long total = 0;
  for (int i = 0; i < nCount; ++i) {
    if (lpPolyCounts[i] < 2)
      return FALSE;
    total += lpPolyCounts[i];
  }
  const auto v = Devices(*this, lpPoints, static_cast<int>(total));
  // The polygons go into one path, so the fill rule works across them: under the alternate rule,
  // one inside another makes a hole. The point list is not passed, as it would join the polygons
  // into one.
  const PathFn path = [&](cairo_t* c) {
    size_t at = 0;
    for (int i = 0; i < nCount; ++i) {
      const size_t n = static_cast<size_t>(lpPolyCounts[i]);
      AddLines(c, v, at, at + n, true);
      cairo_close_path(c);
      at += n;
    }
  };
  DrawFigure(path, path);
  return TRUE;
}

// ---- rectangles and ellipses -------------------------------------------------------------------

namespace {

// The centre-line rectangle of a figure's outline: pixel centres of its edge pixels, moved in by
// the pen's half width for inside-frame pens.
struct Frame
{
  double l, t, r, b;
};

// For a box from 10 to 20 the centre line runs from 10.5 to 19.5. A 5-pixel inside-frame pen has
// inset 2 and runs from 12.5 to 17.5, so its stroke covers exactly 10 to 20. If the inset exceeds
// the room, both sides fall together at the middle and the frame keeps a non-negative size.
Frame OutlineFrame(const CRect& r, double inset)
{
  Frame f{r.left + 0.5 + inset, r.top + 0.5 + inset, r.right - 0.5 - inset, r.bottom - 0.5 - inset};
  if (f.r < f.l)
    f.l = f.r = (f.l + f.r) / 2;
  if (f.b < f.t)
    f.t = f.b = (f.t + f.b) / 2;
  return f;
}

// Draws a unit circle under a scaled matrix and restores it before any stroke, so the pen's width
// is not stretched. The smallest radius of 0.25 keeps the matrix invertible, which Cairo insists
// on.
void AddEllipse(cairo_t* c, double cx, double cy, double rx, double ry)
{
  cairo_save(c);
  cairo_translate(c, cx, cy);
  cairo_scale(c, std::max(rx, 0.25), std::max(ry, 0.25));
  cairo_new_sub_path(c);
  cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(c);
  cairo_restore(c);
}

} // namespace

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
  if (!m_hDC)
    return FALSE;
  const CRect r = ToDeviceRect(x1, y1, x2, y2);
  // An empty rectangle counts as success with nothing to draw.
  if (r.IsRectEmpty())
    return TRUE;
  const PenInfo pen = ResolvePen();
  const Frame f = OutlineFrame(r, pen.insideFrame ? (pen.width - 1) / 2 : 0);
  const PathFn path = [=](cairo_t* c) {
    cairo_move_to(c, f.l, f.t);
    cairo_line_to(c, f.r, f.t);
    cairo_line_to(c, f.r, f.b);
    cairo_line_to(c, f.l, f.b);
    cairo_close_path(c);
  };
  // The fill follows the outline's centre line, so without a visible pen it stops one pixel short:
  // a box from 10 to 20 fills pixels 10 to 18.
  DrawFigure(path, path);
  return TRUE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
  if (!m_hDC)
    return FALSE;
  const CRect r = ToDeviceRect(x1, y1, x2, y2);
  if (r.IsRectEmpty())
    return TRUE;
  const PenInfo pen = ResolvePen();
  const Frame f = OutlineFrame(r, pen.insideFrame ? (pen.width - 1) / 2 : 0);
  // x3 and y3 are the full width and height of the corner ellipse. Half a pixel comes off because
  // the outline runs through pixel centres: a width of 9 at scale 1 gives a radius of 4. The clamp
  // stops opposite corners from overlapping.
  double rx = std::abs(x3 * ScaleX()) / 2 - 0.5, ry = std::abs(y3 * ScaleY()) / 2 - 0.5;
  rx = std::clamp(rx, 0.0, (f.r - f.l) / 2);
  ry = std::clamp(ry, 0.0, (f.b - f.t) / 2);
  const PathFn path = [=](cairo_t* c) {
    // A radius of zero cannot be used as a scale, so the corners are then square.
    if (rx <= 0 || ry <= 0) {
      cairo_rectangle(c, f.l, f.t, f.r - f.l, f.b - f.t);
      return;
    }
    auto corner = [&](double cx, double cy, double a0, double a1) {
      cairo_save(c);
      cairo_translate(c, cx, cy);
      cairo_scale(c, rx, ry);
      cairo_arc(c, 0, 0, 1, a0, a1);
      cairo_restore(c);
    };
    // The corners go clockwise from the top right. Cairo joins each arc to the end of the one
    // before with a straight line, which makes the sides.
    cairo_new_sub_path(c);
    corner(f.r - rx, f.t + ry, -kPi / 2, 0);
    corner(f.r - rx, f.b - ry, 0, kPi / 2);
    corner(f.l + rx, f.b - ry, kPi / 2, kPi);
    corner(f.l + rx, f.t + ry, kPi, 3 * kPi / 2);
    cairo_close_path(c);
  };
  DrawFigure(path, path);
  return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
  if (!m_hDC)
    return FALSE;
  const CRect r = ToDeviceRect(x1, y1, x2, y2);
  if (r.IsRectEmpty())
    return TRUE;
  const PenInfo pen = ResolvePen();
  const Frame f = OutlineFrame(r, pen.insideFrame ? (pen.width - 1) / 2 : 0);
  const double cx = (f.l + f.r) / 2, cy = (f.t + f.b) / 2, rx = (f.r - f.l) / 2, ry = (f.b - f.t) / 2;
  // The direct route refuses before touching a pixel, so the path route can still draw the whole
  // figure.
  if (SolidEllipse(cx, cy, rx, ry, pen))
    return TRUE;
  const PathFn path = [=](cairo_t* c) { AddEllipse(c, cx, cy, rx, ry); };
  DrawFigure(path, path);
  return TRUE;
}

// Paints an ellipse row by row with SolidSpan, without a Cairo path: the fill first, then the
// outline as the ring between two ellipses. It returns false, with nothing drawn, for pens,
// brushes or operations it does not handle.
bool CDC::SolidEllipse(double cx, double cy, double rx, double ry, const PenInfo& pen)
{
  if (!Ready() || m_s.rop2 != R2_COPYPEN)
    return false;
  const gdi::BrushData* brush = m_s.brushData.get();
  const bool bFill = BrushVisible(brush);
  if (bFill && brush->style != BS_SOLID)
    return false;
  // One-pixel pens keep their walk; wide ones must be plain and solid.
  if (pen.visible && (pen.cosmetic || pen.Styled() || pen.brush.style != BS_SOLID))
    return false;
  rx = std::max(rx, 0.25), ry = std::max(ry, 0.25);
  const double half = pen.visible ? pen.width / 2 : 0;
  const double ox = rx + half, oy = ry + half;  // the outline's outer edge
  // And its inner one, when it has a hole, a little tighter: a pixel centre on it then belongs to
  // the outline, as it mostly does in a stroke, whose flattened inner edge runs inside the curve.
  const double ix = rx - half - 1.0 / 64, iy = ry - half - 1.0 / 64;
  // A pen as wide as the ellipse is small closes the hole, and the outline is then a full disc.
  const bool bHole = ix > 0 && iy > 0;
  // Pixel centres are sampled a fixed-point step right of and below themselves, so that a
  // centre on a left or top edge falls inside and one on a right or bottom edge outside.
  constexpr double kNudge = 1.0 / 256;
  // The pixels of row py inside an ellipse about (cx, cy): [lo, hi), or lo >= hi.
  auto span = [&](int py, double ax, double ay, int& lo, int& hi) {
    const double t = (py + 0.5 + kNudge - cy) / ay;
    lo = 1, hi = 0;
    // Written as a negation so that a value that is not a number also counts as a row outside.
    if (!(t * t < 1))
      return;
    const double w = ax * std::sqrt(1 - t * t);
    const double l = std::clamp(cx - w - 0.5 - kNudge, -1e9, 1e9), r = std::clamp(cx + w - 0.5 - kNudge, -1e9, 1e9);
    // Takes the first whole column beyond l and stops before the first at or beyond r. With cx =
    // 15 and a half width of 4.5, l is about 9.996 and r about 18.996, which gives [10, 19).
    lo = static_cast<int>(std::floor(l)) + 1;
    hi = static_cast<int>(std::ceil(r));
  };
  const Pixel fill = bFill ? DevicePixel(brush->color) : 0;
  Pixel ink = 0;
  if (pen.visible)
    BrushPixel(pen.brush, 0, 0, false, ink);
  // One row to spare on either side; rows outside the ellipse produce empty spans.
  const double reach = std::max(ry, oy) + 1;
  const int y0 = static_cast<int>(std::clamp(std::floor(cy - reach), 0.0, static_cast<double>(m_height)));
  const int y1 = static_cast<int>(std::clamp(std::ceil(cy + reach), 0.0, static_cast<double>(m_height)));
  cairo_surface_t* s = GetSurface();
  cairo_surface_flush(s);
  BandCursor rows;
  for (int y = y0; y < y1; ++y) {
    int lo, hi;
    if (bFill) {
      span(y, rx, ry, lo, hi);
      SolidSpan(y, lo, hi, fill, &rows);
    }
    if (!pen.visible)
      continue;
    span(y, ox, oy, lo, hi);
    int hlo = 1, hhi = 0;
    if (bHole)
      span(y, ix, iy, hlo, hhi);
    // Where the row meets the hole, the outline is two pieces: outer [2, 18) with hole [5, 15)
    // paints [2, 5) and [15, 18). Rows above or below the hole are painted right across.
    if (hlo < hhi) {
      SolidSpan(y, lo, std::min(hlo, hi), ink, &rows);
      SolidSpan(y, std::max(hhi, lo), hi, ink, &rows);
    } else {
      SolidSpan(y, lo, hi, ink, &rows);
    }
  }
  cairo_surface_mark_dirty(s);
  return true;
}

// nKind: 0 arc, 1 pie, 2 chord, 3 arc from the current position.
BOOL CDC::ArcFigure(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int nKind)
{
  if (!m_hDC)
    return FALSE;
  const CRect r = ToDeviceRect(x1, y1, x2, y2);
  if (r.IsRectEmpty())
    return TRUE;
  const PenInfo pen = ResolvePen();
  // Pie and chord alone move in for an inside-frame pen; the open arcs stay on the box's edge.
  const Frame f = OutlineFrame(r, nKind != 0 && nKind != 3 && pen.insideFrame ? (pen.width - 1) / 2 : 0);
  const double cx = (f.l + f.r) / 2, cy = (f.t + f.b) / 2;
  const double rx = std::max((f.r - f.l) / 2, 0.25), ry = std::max((f.b - f.t) / 2, 0.25);
  const CPoint ps = ToDevice(x3, y3), pe = ToDevice(x4, y4);
  // The start and end points give directions from the centre and need not lie on the curve.
  // Dividing by the radii turns them into angles on the unit circle that is later scaled: with rx
  // = 20 and ry = 10, an offset of (20, 10) is 45 degrees.
  const double a0 = std::atan2((C(ps.y) - cy) / ry, (C(ps.x) - cx) / rx);
  const double a1 = std::atan2((C(pe.y) - cy) / ry, (C(pe.x) - cx) / rx);
  // Counter-clockwise on the screen is towards smaller angles, since y grows downwards.
  const bool ccw = m_s.arcDirection == AD_COUNTERCLOCKWISE;
  // The end angle is shifted by a full turn where needed so that it lies in the drawing direction
  // from the start. Counter-clockwise from 0 to 90 degrees becomes 0 to -270. Equal angles give
  // the whole ellipse.
  double end = a1;
  if (ccw && end >= a0)
    end -= 2 * kPi;
  if (!ccw && end <= a0)
    end += 2 * kPi;
  const CPoint from = ToDevice(m_s.pos.x, m_s.pos.y);
  auto arc = [=](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, cx, cy);
    cairo_scale(c, rx, ry);
    if (ccw)
      cairo_arc_negative(c, 0, 0, 1, a0, end);
    else
      cairo_arc(c, 0, 0, 1, a0, end);
    cairo_restore(c);
  };
  switch (nKind) {
  case 1: {
    // Starting at the centre makes Cairo add the first radius when the arc begins; closing the
    // path adds the second.
    const PathFn path = [=](cairo_t* c) {
      cairo_move_to(c, cx, cy);
      arc(c);
      cairo_close_path(c);
    };
    DrawFigure(path, path);
    break;
  }
  case 2: {
    // The new subpath keeps the arc from being joined to an earlier point, and closing it draws
    // the chord.
    const PathFn path = [=](cairo_t* c) {
      cairo_new_sub_path(c);
      arc(c);
      cairo_close_path(c);
    };
    DrawFigure(path, path);
    break;
  }
  case 3: {
    // The path starts at the current position, so Cairo adds a straight line from there to the
    // start of the arc.
    DrawFigure(nullptr, [=](cairo_t* c) {
      cairo_move_to(c, C(from.x), C(from.y));
      arc(c);
    });
    // The position becomes the arc's computed end point, not the point passed in, which may lie
    // off the curve. It is found in device pixels and converted back to logical units.
    CPoint last(static_cast<int>(std::floor(cx + rx * std::cos(a1))), static_cast<int>(std::floor(cy + ry * std::sin(a1))));
    DPtoLP(&last);
    m_s.pos = last;
    break;
  }
  default:
    DrawFigure(nullptr, [=](cairo_t* c) {
      cairo_new_sub_path(c);
      arc(c);
    });
    break;
  }
  return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
  return ArcFigure(x1, y1, x2, y2, x3, y3, x4, y4, 0);
}

// The rectangle forms unpack their arguments for the forms above them; a null rectangle returns
// FALSE.
BOOL CDC::Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
  return lpRect && Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
  return ArcFigure(x1, y1, x2, y2, x3, y3, x4, y4, 3);
}

BOOL CDC::ArcTo(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
  return lpRect && ArcTo(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
  return ArcFigure(x1, y1, x2, y2, x3, y3, x4, y4, 1);
}

BOOL CDC::Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
  return lpRect && Pie(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
  return ArcFigure(x1, y1, x2, y2, x3, y3, x4, y4, 2);
}

BOOL CDC::Chord(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
  return lpRect && Chord(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

// Draws a line from the current position to the start of an arc about (x, y), then the arc, and
// leaves the position at its end. Angles are in degrees, counter-clockwise on the screen when the
// axes are not flipped. A negative radius or a non-finite angle fails the call.
BOOL CDC::AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle)
{
  if (!m_hDC || nRadius < 0 || !std::isfinite(fStartAngle) || !std::isfinite(fSweepAngle))
    return FALSE;
  const CPoint c0 = ToDevice(x, y);
  const double cx = C(c0.x), cy = C(c0.y);
  const double limit = 1 << 22;
  // The axes are scaled apart, so unequal scales turn the circle into an ellipse. The lower bound
  // keeps the matrix invertible for a radius of zero.
  const double rx = std::clamp(nRadius * std::abs(ScaleX()), 0.25, limit);
  const double ry = std::clamp(nRadius * std::abs(ScaleY()), 0.25, limit);
  // Four turns at most, which bounds the work for a huge sweep.
  const double sweep = std::clamp<double>(fSweepAngle, -360.0 * 4, 360.0 * 4);
  // Cairo's angles grow clockwise on the screen because y points down, hence the minus signs. A
  // start of 0 with a sweep of 90 runs from the right at 0 to the top at -90 degrees.
  const double a0 = -fStartAngle * kPi / 180, a1 = a0 - sweep * kPi / 180;
  const CPoint from = ToDevice(m_s.pos.x, m_s.pos.y);
  DrawFigure(nullptr, [=](cairo_t* c) {
    cairo_move_to(c, C(from.x), C(from.y));
    cairo_save(c);
    cairo_translate(c, cx, cy);
    cairo_scale(c, rx, ry);
    // The call must match the sign of the sweep: cairo_arc raises an end angle that lies below the
    // start by full turns, and would draw the wrong part of the circle.
    if (sweep >= 0)
      cairo_arc_negative(c, 0, 0, 1, a0, a1);
    else
      cairo_arc(c, 0, 0, 1, a0, a1);
    cairo_restore(c);
  });
  CPoint last(static_cast<int>(std::floor(cx + rx * std::cos(a1))), static_cast<int>(std::floor(cy + ry * std::sin(a1))));
  DPtoLP(&last);
  m_s.pos = last;
  return TRUE;
}
