// DC.cpp: CDC state, objects, mapping, clipping, pixels and blits; memory DCs.

#include "platform/DC.h"

#include "platform/ImageIO.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using raster::Pixel;

namespace {

// Device coordinates are kept well inside Cairo's fixed-point range.
constexpr double kCoordLimit = 1 << 22;

// Rounds to the nearest whole number, halves towards plus infinity: 2.5 gives 3 and -2.5 gives -2.
// Clamping comes before the cast, because casting a double outside int's range is undefined.
int ToInt(double v)
{
  // NaN is the one value unequal to itself. It would pass through the clamp and make the cast
  // undefined, so it becomes 0.
  if (!(v == v))
    return 0;
  return static_cast<int>(std::floor(std::clamp(v, -kCoordLimit, kCoordLimit) + 0.5));
}

// The stride counts bytes, so the offset is added to the byte pointer before the cast. Nothing is
// range-checked; callers clip y first and flush the surface before touching pixels.
Pixel* Row(cairo_surface_t* s, int y)
{
  return reinterpret_cast<Pixel*>(cairo_image_surface_get_data(s) +
                                  static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

bool IsMonoPixelWhite(Pixel p) { return (p & raster::kRgbMask) != 0; }

} // namespace

CDC::CDC() = default;

CDC::~CDC()
{
  DeleteDC();
  ReleaseText();
}

// Takes only the resolution from pDC; a null pDC leaves the present one. As in GDI, the new DC
// starts with a 1 by 1 monochrome bitmap, so a real bitmap must be selected before drawing is of
// use.
BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
  DeleteDC();
  m_bMemory = true;
  if (pDC)
    m_dpi = pDC->m_dpi;
  m_defaultBitmap = std::make_unique<CBitmap>();
  m_defaultBitmap->CreateBitmap(1, 1, 1, 1, nullptr);
  // This wipes the whole state, so the default bitmap has to be selected after it, and BindSurface
  // has to follow that because it reads the selected bitmap.
  ResetState();
  m_s.bitmap.Set(m_defaultBitmap.get());
  m_s.bitmapData = m_defaultBitmap->Data();
  BindSurface();
  // The handle is the object's own address, which is how the Win32-style functions at the end get
  // from an HDC back to the DC.
  m_hDC = m_hAttribDC = this;
  return TRUE;
}

BOOL CDC::DeleteDC()
{
  if (m_cr) {
    cairo_destroy(m_cr);
    m_cr = nullptr;
  }
  const bool had = m_hDC != nullptr;
  m_saved.clear();
  m_s = State();
  m_temps.clear();
  m_hDC = m_hAttribDC = nullptr;
  m_bMemory = false;
  return had;
}

// Gives the state the GDI defaults. Pen, brush and font are each recorded twice: the object, to be
// returned on the next selection, and its shared data, which drawing uses and which outlives the
// object. No bitmap is selected afterwards; that is left to the caller.
void CDC::ResetState()
{
  m_s = State();
  m_saved.clear();
  auto* pen = static_cast<CPen*>(::GetStockObject(BLACK_PEN));
  auto* brush = static_cast<CBrush*>(::GetStockObject(WHITE_BRUSH));
  auto* font = static_cast<CFont*>(::GetStockObject(SYSTEM_FONT));
  m_s.pen.Set(pen);
  m_s.penData = pen->Data();
  m_s.brush.Set(brush);
  m_s.brushData = brush->Data();
  m_s.font.Set(font);
  m_s.fontData = font->Data();
  m_s.palette.Set(::GetStockObject(DEFAULT_PALETTE));
}

// Rebuilds the Cairo context and the cached pixel pointer, stride and size. It must run whenever
// the selected bitmap changes, since Visible and PlotPixel rely on the cached values. Without a
// bitmap the size is 0 by 0, so Visible rejects every point.
void CDC::BindSurface()
{
  if (m_cr) {
    cairo_destroy(m_cr);
    m_cr = nullptr;
  }
  m_pixels = nullptr;
  m_stride = m_width = m_height = 0;
  if (m_s.bitmapData) {
    cairo_surface_t* s = m_s.bitmapData->surface;
    m_cr = cairo_create(s);
    // Without antialiasing, shapes and clip edges cover whole pixels, as GDI drawing does.
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    m_pixels = cairo_image_surface_get_data(s);
    m_stride = cairo_image_surface_get_stride(s);
    m_width = cairo_image_surface_get_width(s);
    m_height = cairo_image_surface_get_height(s);
  }
  // A new Cairo context starts unclipped, so the state's clip has to be put on it again before
  // Cairo draws.
  ClipChanged();
}

void CDC::CheckCairo()
{
  // A Cairo context that went into an error state stays there; start a fresh one.
  if (m_cr && cairo_status(m_cr) != CAIRO_STATUS_SUCCESS)
    BindSurface();
}

// Carries the state's clip over to Cairo only when it is out of date. CheckCairo goes first
// because it may replace the context, and with it the clip already applied.
void CDC::ApplyCairoClip()
{
  CheckCairo();
  if (!m_cr || m_crClipValid)
    return;
  // cairo_clip can only narrow the present clip and uses whatever path is pending, so both are
  // cleared first.
  cairo_reset_clip(m_cr);
  cairo_new_path(m_cr);
  if (m_s.clip) {
    // Each band lists its x values as left and right pairs: 2, 5, 9, 12 gives two rectangles, both
    // 3 wide, starting at 2 and 9.
    for (const auto& b : m_s.clip->bands)
      for (size_t i = 0; i < b.x.size(); i += 2)
        cairo_rectangle(m_cr, b.x[i], b.top, b.x[i + 1] - b.x[i], b.bottom - b.top);
    // An empty region hides everything, whereas a null clip hides nothing.
    if (m_s.clip->bands.empty())
      cairo_rectangle(m_cr, 0, 0, 0, 0);
    cairo_clip(m_cr);
  }
  m_crClipValid = true;
}

cairo_surface_t* CDC::GetSurface() const { return m_s.bitmapData ? m_s.bitmapData->surface : nullptr; }

// The context still belongs to the DC and is replaced when another bitmap is selected, so fetch it
// again instead of keeping it. Null when no bitmap is selected.
cairo_t* CDC::GetCairoContext()
{
  ApplyCairoClip();
  return m_cr;
}

// The same mapping as ToDevice, but without rounding or limits. With window origin 10, scale 2 and
// viewport origin 5 the offset is 5 - 20 = -15, so x = 20 lands on 25, just as (20 - 10) * 2 + 5
// does.
cairo_matrix_t CDC::GetLPtoDPMatrix() const
{
  const double sx = ScaleX(), sy = ScaleY();
  cairo_matrix_t m;
  cairo_matrix_init(&m, sx, 0, 0, sy, m_s.vpOrg.x - m_s.winOrg.x * sx, m_s.vpOrg.y - m_s.winOrg.y * sy);
  return m;
}

CSize CDC::GetSurfaceSize() const { return CSize(m_width, m_height); }

CRect CDC::DeviceBounds() const
{
  const CSize sz = GetSurfaceSize();
  return CRect(0, 0, sz.cx, sz.cy);
}

// ---- objects -----------------------------------------------------------------------------------

template <typename T, typename D>
T* CDC::Previous(const Selected& sel, const std::shared_ptr<D>& data) const
{
  // The raw pointer may be used only while its liveness token holds; otherwise the object has been
  // destroyed.
  if (sel.obj && !sel.alive.expired())
    return static_cast<T*>(sel.obj);
  if (!data)
    return nullptr;
  // The object went away while selected: hand out a stand-in that lives as long as the DC.
  auto temp = std::make_unique<T>();
  temp->AttachData(data);
  T* p = temp.get();
  m_temps.push_back(std::move(temp));
  return p;
}

// Returns the former pen so that the caller can select it back. Null means nothing changed: no
// pen, a pen without data, or a DC that was not created. The brush and font versions work alike.
CPen* CDC::SelectObject(CPen* pPen)
{
  if (!pPen || !pPen->Data() || !m_hDC)
    return nullptr;
  // Must be read before the selection is overwritten, as it looks at both the old object and its
  // data.
  CPen* old = Previous<CPen>(m_s.pen, m_s.penData);
  m_s.pen.Set(pPen);
  m_s.penData = pPen->Data();
  return old;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
  if (!pBrush || !pBrush->Data() || !m_hDC)
    return nullptr;
  CBrush* old = Previous<CBrush>(m_s.brush, m_s.brushData);
  m_s.brush.Set(pBrush);
  m_s.brushData = pBrush->Data();
  return old;
}

CFont* CDC::SelectObject(CFont* pFont)
{
  if (!pFont || !pFont->Data() || !m_hDC)
    return nullptr;
  CFont* old = Previous<CFont>(m_s.font, m_s.fontData);
  m_s.font.Set(pFont);
  m_s.fontData = pFont->Data();
  return old;
}

// Only memory DCs accept a bitmap. The clip region is part of the state and stays in force on the
// new bitmap.
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
  if (!pBitmap || !pBitmap->Data() || !m_bMemory)
    return nullptr;
  CBitmap* old = Previous<CBitmap>(m_s.bitmap, m_s.bitmapData);
  m_s.bitmap.Set(pBitmap);
  m_s.bitmapData = pBitmap->Data();
  BindSurface();
  return old;
}

// Yields the region kind, not a previous object, so there is nothing to select back.
int CDC::SelectObject(CRgn* pRgn) { return SelectClipRgn(pRgn); }

// Picks the overload by the object's run-time type. A null pointer fails every cast and ends in
// the final null return.
CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
  if (auto* p = dynamic_cast<CPen*>(pObject))
    return SelectObject(p);
  if (auto* p = dynamic_cast<CBrush*>(pObject))
    return SelectObject(p);
  if (auto* p = dynamic_cast<CFont*>(pObject))
    return SelectObject(p);
  if (auto* p = dynamic_cast<CBitmap*>(pObject))
    return SelectObject(p);
  if (auto* p = dynamic_cast<CPalette*>(pObject))
    return SelectPalette(p, FALSE);
  if (auto* p = dynamic_cast<CRgn*>(pObject)) {
    // GDI returns the region kind here; there is no previous region object.
    SelectClipRgn(p);
    return nullptr;
  }
  return nullptr;
}

CGdiObject* CDC::SelectStockObject(int nIndex) { return SelectObject(::GetStockObject(nIndex)); }

CPen* CDC::GetCurrentPen() const { return Previous<CPen>(m_s.pen, m_s.penData); }
CBrush* CDC::GetCurrentBrush() const { return Previous<CBrush>(m_s.brush, m_s.brushData); }
CFont* CDC::GetCurrentFont() const { return Previous<CFont>(m_s.font, m_s.fontData); }
CBitmap* CDC::GetCurrentBitmap() const { return Previous<CBitmap>(m_s.bitmap, m_s.bitmapData); }

CPalette* CDC::GetCurrentPalette() const
{
  return m_s.palette.alive.expired() ? nullptr : static_cast<CPalette*>(m_s.palette.obj);
}

// The second argument is ignored. The palette is recorded so that it can be returned later;
// DevicePixel does not consult it.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL)
{
  if (!pPalette || !m_hDC)
    return nullptr;
  CPalette* old = GetCurrentPalette();
  m_s.palette.Set(pPalette);
  return old;
}

// Saves a copy of the whole state and returns its level, counted from 1; 0 means failure. The copy
// shares ownership of the selected data, so that data survives until the level is restored or
// dropped.
int CDC::SaveDC()
{
  if (!m_hDC)
    return 0;
  m_saved.push_back(m_s);
  return static_cast<int>(m_saved.size());
}

// A positive argument names a level, a negative one counts back from the newest: with three saved
// states, -1 means level 3 and -2 means level 2. 0 and levels out of range give FALSE and change
// nothing.
BOOL CDC::RestoreDC(int nSavedDC)
{
  const int n = static_cast<int>(m_saved.size());
  const int level = nSavedDC < 0 ? n + 1 + nSavedDC : nSavedDC;
  if (level < 1 || level > n)
    return FALSE;
  const auto oldBitmap = m_s.bitmapData;
  m_s = std::move(m_saved[static_cast<size_t>(level - 1)]);
  // Drops the restored level together with all levels above it, so each level can be restored
  // once.
  m_saved.resize(static_cast<size_t>(level - 1));
  // Rebinding creates a new Cairo context, so it is done only when the bitmap really differs. The
  // clip may differ in either case.
  if (m_s.bitmapData != oldBitmap)
    BindSurface();
  ClipChanged();
  return TRUE;
}

// ---- attributes --------------------------------------------------------------------------------

COLORREF CDC::SetTextColor(COLORREF crColor)
{
  const COLORREF old = m_s.textColor;
  m_s.textColor = crColor;
  return old;
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
  const COLORREF old = m_s.bkColor;
  m_s.bkColor = crColor;
  return old;
}

// An unknown mode is refused with 0, which is no valid mode, so callers can tell refusal from an
// old value. The other mode setters below follow the same pattern.
int CDC::SetBkMode(int nBkMode)
{
  if (nBkMode != TRANSPARENT && nBkMode != OPAQUE)
    return 0;
  const int old = m_s.bkMode;
  m_s.bkMode = nBkMode;
  return old;
}

int CDC::SetROP2(int nDrawMode)
{
  if (nDrawMode < R2_BLACK || nDrawMode > R2_WHITE)
    return 0;
  const int old = m_s.rop2;
  m_s.rop2 = nDrawMode;
  return old;
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
  if (nPolyFillMode != ALTERNATE && nPolyFillMode != WINDING)
    return 0;
  const int old = m_s.polyFillMode;
  m_s.polyFillMode = nPolyFillMode;
  return old;
}

int CDC::SetStretchBltMode(int nStretchMode)
{
  if (nStretchMode < BLACKONWHITE || nStretchMode > HALFTONE)
    return 0;
  const int old = m_s.stretchMode;
  m_s.stretchMode = nStretchMode;
  return old;
}

UINT CDC::SetTextAlign(UINT nFlags)
{
  const UINT old = m_s.textAlign;
  m_s.textAlign = nFlags;
  return old;
}

int CDC::SetArcDirection(int nArcDirection)
{
  if (nArcDirection != AD_COUNTERCLOCKWISE && nArcDirection != AD_CLOCKWISE)
    return 0;
  const int old = m_s.arcDirection;
  m_s.arcDirection = nArcDirection;
  return old;
}

int CDC::SetTextCharacterExtra(int nCharExtra)
{
  const int old = m_s.charExtra;
  m_s.charExtra = nCharExtra;
  return old;
}

// The origin is in device pixels and is not mapped; BrushPixel subtracts it from device
// coordinates.
CPoint CDC::SetBrushOrg(int x, int y)
{
  const CPoint old = m_s.brushOrg;
  m_s.brushOrg = CPoint(x, y);
  return old;
}

// ---- mapping -----------------------------------------------------------------------------------

double CDC::ScaleX() const { return static_cast<double>(m_s.vpExt.cx) / m_s.winExt.cx; }
// Negative where y grows upwards. The extent setters refuse 0, which keeps both this division and
// the one in DPtoLP defined.
double CDC::ScaleY() const { return static_cast<double>(m_s.vpExt.cy) / m_s.winExt.cy; }

CPoint CDC::ToDevice(int x, int y) const
{
  // One to one, as on screen at 100 %: whole numbers all the way.
  if (m_s.vpExt.cx == m_s.winExt.cx && m_s.vpExt.cy == m_s.winExt.cy) {
    // The sum is formed in long long, so large coordinates and origins cannot overflow before the
    // clamp.
    static constexpr long long kLimit = static_cast<long long>(kCoordLimit);
    auto f = [](long long v) { return static_cast<int>(std::clamp(v, -kLimit, kLimit)); };
    return CPoint(f(static_cast<long long>(x) - m_s.winOrg.x + m_s.vpOrg.x),
                  f(static_cast<long long>(y) - m_s.winOrg.y + m_s.vpOrg.y));
  }
  // In MM_LOMETRIC at 96 dpi, with both origins at 0, x = 127 gives 127 * 96 / 254 = 48 and y =
  // 254 gives -96.
  return CPoint(ToInt((static_cast<double>(x) - m_s.winOrg.x) * ScaleX() + m_s.vpOrg.x),
                ToInt((static_cast<double>(y) - m_s.winOrg.y) * ScaleY() + m_s.vpOrg.y));
}

// Maps the two corners and puts them in order, because a negative scale swaps top and bottom. The
// direction is lost, so the blits, which need it for mirroring, map their corners themselves.
CRect CDC::ToDeviceRect(int x1, int y1, int x2, int y2) const
{
  CRect r(ToDevice(x1, y1), ToDevice(x2, y2));
  r.NormalizeRect();
  return r;
}

// The fixed modes and MM_TEXT overwrite both extents, while MM_ANISOTROPIC keeps those in place.
// Origins are not touched in any mode.
int CDC::SetMapMode(int nMapMode)
{
  if (nMapMode < MM_TEXT || nMapMode > MM_ANISOTROPIC)
    return 0;
  const int old = m_s.mapMode;
  m_s.mapMode = nMapMode;
  // Units per inch of the fixed modes; y grows upwards in all of them.
  int perInch = 0;
  switch (nMapMode) {
  case MM_TEXT: m_s.winExt = m_s.vpExt = CSize(1, 1); break;
  case MM_LOMETRIC: perInch = 254; break;
  case MM_HIMETRIC: perInch = 2540; break;
  case MM_LOENGLISH: perInch = 100; break;
  case MM_HIENGLISH: perInch = 1000; break;
  case MM_TWIPS: perInch = 1440; break;
  case MM_ISOTROPIC:
    // Relies on the new mode being stored already, since AdjustIsotropic does nothing in other
    // modes.
    AdjustIsotropic();
    break;
  default: break;
  }
  if (perInch) {
    // One inch of logical units maps to one inch of pixels. For MM_TWIPS at 96 dpi, 1440 units
    // become 96 pixels, so 720 units give 48.
    m_s.winExt = CSize(perInch, perInch);
    m_s.vpExt = CSize(m_dpi, -m_dpi);
  }
  return old;
}

// Evens out the two scales by changing the viewport extent alone. A window of 100 by 100 on a
// viewport of 200 by 50 has scales 2 and 0.5, so the viewport width becomes 100 * 0.5 = 50. The
// sign, and so the axis direction, is kept, and at least 1 remains so that no scale becomes 0.
void CDC::AdjustIsotropic()
{
  if (m_s.mapMode != MM_ISOTROPIC)
    return;
  const double sx = std::abs(ScaleX()), sy = std::abs(ScaleY());
  // The viewport shrinks along the axis that would scale more.
  if (sx < sy) {
    const double v = std::abs(static_cast<double>(m_s.winExt.cy)) * sx;
    m_s.vpExt.cy = (m_s.vpExt.cy < 0 ? -1 : 1) * std::max(1, ToInt(v));
  } else if (sy < sx) {
    const double v = std::abs(static_cast<double>(m_s.winExt.cx)) * sy;
    m_s.vpExt.cx = (m_s.vpExt.cx < 0 ? -1 : 1) * std::max(1, ToInt(v));
  }
}

CPoint CDC::SetWindowOrg(int x, int y)
{
  const CPoint old = m_s.winOrg;
  m_s.winOrg = CPoint(x, y);
  return old;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
  return SetWindowOrg(m_s.winOrg.x + nWidth, m_s.winOrg.y + nHeight);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
  const CPoint old = m_s.vpOrg;
  m_s.vpOrg = CPoint(x, y);
  return old;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
  return SetViewportOrg(m_s.vpOrg.x + nWidth, m_s.vpOrg.y + nHeight);
}

// Takes effect only in the isotropic and anisotropic modes. The old extent is returned either way,
// so the result does not show a refusal. In MM_ISOTROPIC this may also shrink a viewport extent
// set earlier.
CSize CDC::SetWindowExt(int cx, int cy)
{
  const CSize old = m_s.winExt;
  if (cx == 0 || cy == 0 || (m_s.mapMode != MM_ISOTROPIC && m_s.mapMode != MM_ANISOTROPIC))
    return old;
  m_s.winExt = CSize(cx, cy);
  AdjustIsotropic();
  return old;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
  const CSize old = m_s.vpExt;
  if (cx == 0 || cy == 0 || (m_s.mapMode != MM_ISOTROPIC && m_s.mapMode != MM_ANISOTROPIC))
    return old;
  m_s.vpExt = CSize(cx, cy);
  AdjustIsotropic();
  return old;
}

// Multiplies in double to avoid int overflow. A result that rounds to 0 is refused by
// SetViewportExt, leaving the extent as it was.
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
  if (xDenom == 0 || yDenom == 0)
    return m_s.vpExt;
  return SetViewportExt(ToInt(static_cast<double>(m_s.vpExt.cx) * xNum / xDenom),
                        ToInt(static_cast<double>(m_s.vpExt.cy) * yNum / yDenom));
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
  if (xDenom == 0 || yDenom == 0)
    return m_s.winExt;
  return SetWindowExt(ToInt(static_cast<double>(m_s.winExt.cx) * xNum / xDenom),
                      ToInt(static_cast<double>(m_s.winExt.cy) * yNum / yDenom));
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
  for (int i = 0; lpPoints && i < nCount; ++i)
    lpPoints[i] = ToDevice(lpPoints[i].x, lpPoints[i].y);
}

// A size is a distance, so the origins play no part and the sign of the scale is dropped; a
// positive height stays positive when y grows upwards.
void CDC::LPtoDP(LPSIZE lpSize) const
{
  if (!lpSize)
    return;
  lpSize->cx = ToInt(lpSize->cx * std::abs(ScaleX()));
  lpSize->cy = ToInt(lpSize->cy * std::abs(ScaleY()));
}

// The inverse of ToDevice up to rounding. At scale 0.5 with origins 0, logical 3 maps to device 2,
// which comes back as 4.
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
  for (int i = 0; lpPoints && i < nCount; ++i) {
    lpPoints[i].x = ToInt((lpPoints[i].x - m_s.vpOrg.x) / ScaleX() + m_s.winOrg.x);
    lpPoints[i].y = ToInt((lpPoints[i].y - m_s.vpOrg.y) / ScaleY() + m_s.winOrg.y);
  }
}

void CDC::DPtoLP(LPSIZE lpSize) const
{
  if (!lpSize)
    return;
  lpSize->cx = ToInt(lpSize->cx / std::abs(ScaleX()));
  lpSize->cy = ToInt(lpSize->cy / std::abs(ScaleY()));
}

// ---- clipping ----------------------------------------------------------------------------------

void CDC::SetClip(std::shared_ptr<const gdi::RegionData> clip)
{
  // A clip region is shared with saved states and with regions given out by GetClipRgn. Callers
  // therefore build a new region instead of altering the present one.
  m_s.clip = std::move(clip);
  ClipChanged();
}

// With no clip set, the whole surface stands in for it, so combining has a region to start from.
gdi::RegionData CDC::ClipOrSurface() const
{
  return m_s.clip ? *m_s.clip : gdi::RegionData::FromRect(DeviceBounds());
}

int CDC::SelectClipRgn(CRgn* pRgn) { return SelectClipRgn(pRgn, RGN_COPY); }

// The region is taken in device coordinates, unlike the rectangles of IntersectClipRect and
// ExcludeClipRect, which are mapped. A null region with RGN_COPY removes the clip; with any other
// mode it is an error.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
  if (!m_hDC || nMode < RGN_AND || nMode > RGN_COPY)
    return RGN_ERROR;
  if (!pRgn || !pRgn->Data()) {
    if (nMode != RGN_COPY)
      return RGN_ERROR;
    SetClip(nullptr);
    return SIMPLEREGION;
  }
  // The clip gets a region of its own, so later changes to pRgn do not reach it.
  auto r = std::make_shared<gdi::RegionData>(
      nMode == RGN_COPY ? *pRgn->Data() : gdi::RegionData::Combine(ClipOrSurface(), *pRgn->Data(), nMode));
  // Must be read before the move, which leaves r null.
  const int kind = r->Kind();
  SetClip(std::move(r));
  return kind;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
  if (!m_hDC)
    return RGN_ERROR;
  auto r = std::make_shared<gdi::RegionData>(gdi::RegionData::Combine(
      ClipOrSurface(), gdi::RegionData::FromRect(ToDeviceRect(x1, y1, x2, y2)), RGN_AND));
  const int kind = r->Kind();
  SetClip(std::move(r));
  return kind;
}

// If no clip was set, the result is the surface without the rectangle, and from then on the DC has
// an explicit clip.
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
  if (!m_hDC)
    return RGN_ERROR;
  auto r = std::make_shared<gdi::RegionData>(gdi::RegionData::Combine(
      ClipOrSurface(), gdi::RegionData::FromRect(ToDeviceRect(x1, y1, x2, y2)), RGN_DIFF));
  const int kind = r->Kind();
  SetClip(std::move(r));
  return kind;
}

// The offset is a distance, so it is scaled but not shifted by the origins. The scale keeps its
// sign: where y grows upwards, a positive y moves the clip up on the surface.
int CDC::OffsetClipRgn(int x, int y)
{
  if (!m_hDC)
    return RGN_ERROR;
  if (!m_s.clip)
    return SIMPLEREGION;
  auto r = std::make_shared<gdi::RegionData>(*m_s.clip);
  r->Offset(ToInt(x * ScaleX()), ToInt(y * ScaleY()));
  const int kind = r->Kind();
  SetClip(std::move(r));
  return kind;
}

// The box covers the clip within the surface and is returned in logical units.
int CDC::GetClipBox(LPRECT lpRect) const
{
  if (!lpRect || !m_hDC)
    return RGN_ERROR;
  const gdi::RegionData vis =
      gdi::RegionData::Combine(ClipOrSurface(), gdi::RegionData::FromRect(DeviceBounds()), RGN_AND);
  CRect box = vis.Box();
  // An empty box is left unconverted. Others are put in order afterwards because a negative scale
  // reverses top and bottom.
  if (!box.IsRectEmpty()) {
    DPtoLP(&box);
    box.NormalizeRect();
  }
  *lpRect = box;
  return vis.Kind();
}

// Returns 1 when a clip was handed over and 0 when there is none, in which case pRgn is unchanged.
// The region is in device coordinates.
int CDC::GetClipRgn(CRgn* pRgn) const
{
  if (!pRgn || !m_s.clip)
    return 0;
  pRgn->AttachData(m_s.clip);
  return 1;
}

// Takes device coordinates. The bounds test is what keeps the direct pixel access in GetPixel,
// SetPixel, PlotPixel and DrawFocusRect inside the surface.
bool CDC::Visible(int x, int y) const
{
  if (x < 0 || y < 0 || x >= m_width || y >= m_height)
    return false;
  return !m_s.clip || m_s.clip->Contains(x, y);
}

BOOL CDC::PtVisible(int x, int y) const
{
  const CPoint p = ToDevice(x, y);
  return Visible(p.x, p.y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
  if (!lpRect)
    return FALSE;
  CRect r = ToDeviceRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  CRect vis;
  if (!vis.IntersectRect(&r, DeviceBounds()))
    return FALSE;
  return !m_s.clip || m_s.clip->Intersects(vis);
}

// ---- pixels ------------------------------------------------------------------------------------

Pixel CDC::DevicePixel(COLORREF c) const
{
  const Pixel p = raster::ToPixel(c);
  if (m_s.bitmapData && m_s.bitmapData->mono) {
    // A monochrome bitmap takes the nearer of black and white.
    const int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
    // 384 is 3 * 128: RGB(128, 128, 128) turns white, RGB(127, 127, 127) with 381 turns black, and
    // so does pure red with 255.
    return sum >= 384 ? 0xFFFFFFFFu : raster::kAlpha;
  }
  return p;
}

// The colour must already be in surface form, as DevicePixel returns it. Flushing the surface
// before and marking it dirty after are left to the caller, so that a run of pixels pays for them
// once.
void CDC::PlotPixel(int x, int y, Pixel color, int rop2)
{
  if (!Visible(x, y))
    return;
  Pixel* p = reinterpret_cast<Pixel*>(m_pixels + static_cast<ptrdiff_t>(y) * m_stride) + x;
  *p = rop2 == R2_COPYPEN ? color : raster::Rop2(rop2, color, *p);
}

COLORREF CDC::GetPixel(int x, int y) const
{
  if (!Ready())
    return CLR_INVALID;
  const CPoint d = ToDevice(x, y);
  if (!Visible(d.x, d.y))
    return CLR_INVALID;
  // Cairo may still hold back drawing; the flush makes the image memory current before it is read.
  cairo_surface_flush(GetSurface());
  return raster::ToColorRef(Row(GetSurface(), d.y)[d.x]);
}

// Returns the colour actually stored, which on a monochrome bitmap is black or white whatever was
// asked for.
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
  if (!Ready() || crColor == CLR_INVALID)
    return CLR_INVALID;
  const CPoint d = ToDevice(x, y);
  if (!Visible(d.x, d.y))
    return CLR_INVALID;
  cairo_surface_flush(GetSurface());
  const Pixel p = DevicePixel(crColor);
  Row(GetSurface(), d.y)[d.x] = p;
  // Tells Cairo that the pixels changed without its doing, so that it does not go on using stale
  // cached content.
  cairo_surface_mark_dirty(GetSurface());
  return raster::ToColorRef(p);
}

// Works out the brush colour at one device pixel. False means that the brush leaves the pixel
// alone; out is then not set. bOpaqueHatch decides whether the gaps between hatch lines take the
// background colour. Needs a selected bitmap.
bool CDC::BrushPixel(const gdi::BrushData& b, int x, int y, bool bOpaqueHatch, Pixel& out) const
{
  switch (b.style) {
  case BS_SOLID:
    if (b.color == CLR_INVALID)
      return false;
    out = DevicePixel(b.color);
    return true;
  case BS_HATCHED: {
    // The hatch repeats every 8 pixels. Masking with 7 also works left of and above the origin: -1
    // gives 7, where the remainder operator would give -1.
    const int hx = (x - m_s.brushOrg.x) & 7, hy = (y - m_s.brushOrg.y) & 7;
    bool on = false;
    switch (b.hatch) {
    case HS_HORIZONTAL: on = hy == 0; break;
    case HS_VERTICAL: on = hx == 0; break;
    // Device y grows downwards, so equal offsets form a line falling to the right, and offsets
    // adding up to 7 one rising to the right.
    case HS_FDIAGONAL: on = hx == hy; break;
    case HS_BDIAGONAL: on = hx + hy == 7; break;
    case HS_CROSS: on = hx == 0 || hy == 0; break;
    default: on = hx == hy || hx + hy == 7; break;
    }
    if (on && b.color != CLR_INVALID) {
      out = DevicePixel(b.color);
      return true;
    }
    if (!on && bOpaqueHatch && m_s.bkColor != CLR_INVALID) {
      out = DevicePixel(m_s.bkColor);
      return true;
    }
    return false;
  }
  case BS_PATTERN: {
    const int w = b.patternWidth, h = b.patternHeight;
    // The remainder keeps the sign of its left side, hence the corrections below: in a pattern 5
    // wide, -1 stays -1 and becomes column 4.
    int px = (x - m_s.brushOrg.x) % w, py = (y - m_s.brushOrg.y) % h;
    if (px < 0)
      px += w;
    if (py < 0)
      py += h;
    // In a monochrome pattern the pixel only chooses between two colours of the DC: white takes
    // the background colour, black the text colour.
    const Pixel p = b.pattern[static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)];
    if (b.monoPattern)
      out = DevicePixel(IsMonoPixelWhite(p) ? m_s.bkColor : m_s.textColor);
    else
      out = m_s.bitmapData->mono ? DevicePixel(raster::ToColorRef(p)) : (p | raster::kAlpha);
    return true;
  }
  default:
    return false;
  }
}

// Takes device coordinates. With a null pBrush every visible pixel gets solid, which must come
// from DevicePixel; otherwise solid is ignored and the brush is asked pixel by pixel.
void CDC::FillDeviceRect(const CRect& rc, const gdi::BrushData* pBrush, Pixel solid)
{
  if (!Ready())
    return;
  CRect r(rc);
  r.NormalizeRect();
  if (!r.IntersectRect(&r, DeviceBounds()))
    return;
  cairo_surface_t* s = GetSurface();
  cairo_surface_flush(s);
  BandCursor rows;
  for (int y = r.top; y < r.bottom; ++y) {
    Pixel* row = Row(s, y);
    // Spans are half open, from a up to but not including b, and already limited by the clip.
    ForEachVisibleSpan(y, r.left, r.right, [&](int a, int b) {
      if (!pBrush) {
        raster::FillPixels(row + a, static_cast<size_t>(b - a), solid);
        return;
      }
      for (int x = a; x < b; ++x) {
        Pixel p;
        if (BrushPixel(*pBrush, x, y, true, p))
          row[x] = p;
      }
    }, &rows);
  }
  cairo_surface_mark_dirty(s);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
  if (!lpRect || !pBrush || !pBrush->Data() || !BrushVisible(pBrush->Data().get()))
    return;
  const CRect r = ToDeviceRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  const auto& b = *pBrush->Data();
  // A solid colour is worked out once and filled in whole spans, instead of going through
  // BrushPixel for each pixel.
  if (b.style == BS_SOLID)
    FillDeviceRect(r, nullptr, DevicePixel(b.color));
  else
    FillDeviceRect(r, &b, 0);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
  if (!lpRect)
    return;
  // As in MFC, the background colour stays changed after the call, which affects later text,
  // hatches and monochrome blits.
  SetBkColor(clr);
  if (clr == CLR_INVALID)
    return;
  FillDeviceRect(ToDeviceRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom), nullptr, DevicePixel(clr));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
  const CRect r(x, y, x + cx, y + cy);
  FillSolidRect(&r, clr);
}

// The frame is one device pixel thick whatever the mapping, since the edges are cut from the
// rectangle after it has been mapped. Right and bottom are exclusive, so the edges lie at right -
// 1 and bottom - 1.
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
  if (!lpRect || !pBrush || !pBrush->Data() || !BrushVisible(pBrush->Data().get()))
    return;
  const CRect r = ToDeviceRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  if (r.IsRectEmpty())
    return;
  const auto* b = pBrush->Data().get();
  FillDeviceRect(CRect(r.left, r.top, r.right, r.top + 1), b, 0);
  FillDeviceRect(CRect(r.left, r.bottom - 1, r.right, r.bottom), b, 0);
  FillDeviceRect(CRect(r.left, r.top, r.left + 1, r.bottom), b, 0);
  FillDeviceRect(CRect(r.right - 1, r.top, r.right, r.bottom), b, 0);
}

void CDC::InvertRect(LPCRECT lpRect)
{
  if (!lpRect)
    return;
  PatBlt(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, DSTINVERT);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
  if (lpRect)
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

// The negative extents reach back from the far edge: in MM_TEXT, x = 10 and cx = 5 put the right
// line on column 14 and the top line on columns 10 to 13. The top right and bottom left corners
// thus take clrBottomRight, which also remains as the background colour.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
  FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

// Inverts pixels, so drawing the same rectangle a second time removes it. The dots follow the
// parity of x + y on the surface, not the rectangle's corner.
void CDC::DrawFocusRect(LPCRECT lpRect)
{
  if (!lpRect || !Ready())
    return;
  const CRect r = ToDeviceRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  if (r.IsRectEmpty())
    return;
  cairo_surface_t* s = GetSurface();
  cairo_surface_flush(s);
  // Every other pixel of the one-pixel frame, each visited once.
  auto flip = [&](int x, int y) {
    if (((x + y) & 1) == 0 && Visible(x, y))
      Row(s, y)[x] ^= raster::kRgbMask;
  };
  for (int x = r.left; x < r.right; ++x) {
    flip(x, r.top);
    // In a frame one pixel high, top and bottom are the same row, and flipping it twice would
    // cancel out. The column loop below guards a width of one in the same way.
    if (r.bottom - 1 > r.top)
      flip(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    flip(r.left, y);
    if (r.right - 1 > r.left)
      flip(r.right - 1, y);
  }
  cairo_surface_mark_dirty(s);
}

// Narrows the clip to the region, fills the region's bounding box, and restores the former clip.
// The region is in device coordinates. A brush that draws nothing still counts as success.
BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
  if (!pRgn || !pRgn->Data() || !pBrush || !pBrush->Data() || !Ready())
    return FALSE;
  if (!BrushVisible(pBrush->Data().get()))
    return TRUE;
  SaveDC();
  SelectClipRgn(pRgn, RGN_AND);
  const CRect box = pRgn->Data()->Box();
  const auto& b = *pBrush->Data();
  if (b.style == BS_SOLID)
    FillDeviceRect(box, nullptr, DevicePixel(b.color));
  else
    FillDeviceRect(box, &b, 0);
  RestoreDC(-1);
  return TRUE;
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
  if (!pRgn || !pRgn->Data() || !pBrush || !pBrush->Data() || !Ready())
    return FALSE;
  // The frame is the region less itself shrunk by the frame size on every side.
  const gdi::RegionData& r = *pRgn->Data();
  gdi::RegionData inner = r;
  // The step of at least 1 keeps the loop from running forever when a size is 0. With both sizes 1
  // there are nine offsets; a square from 0 to 10 shrinks to 1 to 9, leaving a ring one pixel
  // wide.
  for (int dx = -nWidth; dx <= nWidth; dx += std::max(1, nWidth)) {
    for (int dy = -nHeight; dy <= nHeight; dy += std::max(1, nHeight)) {
      gdi::RegionData shifted = r;
      shifted.Offset(dx, dy);
      inner = gdi::RegionData::Combine(inner, shifted, RGN_AND);
    }
  }
  CRgn frame;
  frame.AttachData(std::make_shared<gdi::RegionData>(gdi::RegionData::Combine(r, inner, RGN_DIFF)));
  return FillRgn(&frame, pBrush);
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
  if (!pRgn || !pRgn->Data() || !Ready())
    return FALSE;
  SaveDC();
  SelectClipRgn(pRgn, RGN_AND);
  const CRect box = pRgn->Data()->Box();
  // DSTINVERT needs neither source nor brush, so an empty source will do.
  const BOOL ok = Blt(box, nullptr, false, 0, CRect(), DSTINVERT);
  RestoreDC(-1);
  return ok;
}

// ---- blits -------------------------------------------------------------------------------------

BOOL CDC::Blt(CRect dest, cairo_surface_t* pSrc, bool bSrcMono, COLORREF crSrcBk, CRect src, DWORD dwRop)
{
  if (!Ready())
    return FALSE;
  // These eight bits are a truth table indexed by 4 * pattern + 2 * source + destination bit.
  const unsigned table = (dwRop >> 16) & 0xFFu;
  // The source matters if flipping its bit changes an entry, so entries two apart are compared.
  // For SRCCOPY, 0xCC, they differ; for DSTINVERT, 0x55, they do not.
  const bool usesS = (((table >> 2) ^ table) & 0x33u) != 0;
  // The same test for the pattern, with entries four apart: PATCOPY, 0xF0, needs the brush and
  // 0xCC does not.
  const bool usesP = (((table >> 4) ^ table) & 0x0Fu) != 0;
  if (usesS && !pSrc)
    return FALSE;
  // Mirroring happens only when exactly one of the two rectangles runs backwards. It has to be
  // found now, because normalizing removes the direction.
  const bool mirrorX = (dest.right < dest.left) != (src.right < src.left);
  const bool mirrorY = (dest.bottom < dest.top) != (src.bottom < src.top);
  // A negative extent runs from the start pixel backwards, the start pixel included.
  auto normalize = [](CRect& r) {
    // Running from 9 back to 4 covers the five pixels 9 to 5, so the rectangle becomes 5 to 10
    // with an exclusive right edge.
    if (r.right < r.left)
      r = CRect(r.right + 1, r.top, r.left + 1, r.bottom);
    if (r.bottom < r.top)
      r = CRect(r.left, r.bottom + 1, r.right, r.top + 1);
  };
  normalize(dest);
  normalize(src);
  if (dest.IsRectEmpty() || (usesS && src.IsRectEmpty()))
    return TRUE;
  CRect clipped;
  // The loops below write straight into memory, so this intersection is what keeps them on the
  // surface.
  if (!clipped.IntersectRect(&dest, DeviceBounds()))
    return TRUE;

  cairo_surface_t* dst = GetSurface();
  const bool dstMono = m_s.bitmapData->mono;
  const auto* brush = m_s.brushData.get();
  const bool brushOk = brush && BrushVisible(brush);

  // Smooth scaling for HALFTONE copies goes through Cairo.
  if (usesS && table == 0xCC && m_s.stretchMode == HALFTONE && !bSrcMono && !dstMono &&
      (dest.Size() != src.Size()) && !mirrorX && !mirrorY) {
    // Done before cairo_save, so that the DC's clip stays on the context after the restore and
    // only the narrowing to dest is undone.
    ApplyCairoClip();
    cairo_save(m_cr);
    cairo_rectangle(m_cr, dest.left, dest.top, dest.Width(), dest.Height());
    cairo_clip(m_cr);
    cairo_translate(m_cr, dest.left, dest.top);
    cairo_scale(m_cr, static_cast<double>(dest.Width()) / src.Width(), static_cast<double>(dest.Height()) / src.Height());
    cairo_set_source_surface(m_cr, pSrc, -src.left, -src.top);
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
    // Repeats the edge pixels outwards, so the filter does not mix in transparency along the
    // border of the image.
    cairo_pattern_set_extend(cairo_get_source(m_cr), CAIRO_EXTEND_PAD);
    // Replaces the destination instead of blending with it by the source's alpha.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
    return TRUE;
  }

  int sw = 0, sh = 0;
  std::vector<Pixel> copy;  // the source rectangle, read before any pixel is written
  if (usesS) {
    cairo_surface_flush(pSrc);
    sw = cairo_image_surface_get_width(pSrc);
    sh = cairo_image_surface_get_height(pSrc);
    CRect inSrc;
    inSrc.IntersectRect(&src, CRect(0, 0, sw, sh));
    // When source and destination are the same surface, rows already written could be read again
    // as source. The copy prevents that; parts outside the surface stay 0 and are skipped by the
    // range checks below.
    if (pSrc == dst) {
      copy.assign(static_cast<size_t>(src.Width()) * static_cast<size_t>(src.Height()), 0);
      for (int y = inSrc.top; y < inSrc.bottom; ++y)
        std::copy(Row(pSrc, y) + inSrc.left, Row(pSrc, y) + inSrc.right,
                  copy.begin() + static_cast<ptrdiff_t>(y - src.top) * src.Width() + (inSrc.left - src.left));
    }
  }
  cairo_surface_flush(dst);
  if (usesS && table == 0xCC && dest.Size() == src.Size() && !mirrorX && !mirrorY && bSrcMono == dstMono) {
    // A plain copy: whole spans at a time.
    for (int y = clipped.top; y < clipped.bottom; ++y) {
      const int sy = src.top + (y - dest.top);
      // Destination pixels with no source pixel behind them keep their content.
      if (sy < 0 || sy >= sh)
        continue;
      Pixel* row = Row(dst, y);
      const Pixel* srow = copy.empty() ? Row(pSrc, sy) : &copy[static_cast<size_t>(sy - src.top) * static_cast<size_t>(src.Width())];
      // Added to a destination x, this gives the source column. With src.left 20 and dest.left 50
      // it is -30, so x = 50 reads column 20; the copy starts at src.left, so there it is -50 and
      // x = 50 reads column 0.
      const int shift = copy.empty() ? src.left - dest.left : -dest.left;
      // The limits keep x + shift within the source. In the same example, with a source 100 wide,
      // only columns 30 to 129 can be filled.
      ForEachVisibleSpan(y, std::max<int>(clipped.left, dest.left - src.left), std::min<int>(clipped.right, dest.left - src.left + sw), [&](int a, int b) {
        for (int x = a; x < b; ++x)
          row[x] = srow[x + shift] | raster::kAlpha;
      });
    }
    cairo_surface_mark_dirty(dst);
    return TRUE;
  }
  const Pixel srcBkPixel = raster::ToPixel(crSrcBk) & raster::kRgbMask;
  const Pixel fg = DevicePixel(m_s.textColor), bg = DevicePixel(m_s.bkColor);
  const double fx = usesS ? static_cast<double>(src.Width()) / dest.Width() : 0;
  const double fy = usesS ? static_cast<double>(src.Height()) / dest.Height() : 0;
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    Pixel* row = Row(dst, y);
    int sy = 0;
    if (usesS) {
      // Samples at the pixel's centre. Stretching 2 rows to 4 gives 0.25, 0.75, 1.25 and 1.75,
      // thus rows 0, 0, 1, 1. The centre of the last row still falls short of the source height,
      // so v stays in range.
      int v = static_cast<int>((y - dest.top + 0.5) * fy);
      if (mirrorY)
        v = src.Height() - 1 - v;
      sy = src.top + v;
      if (sy < 0 || sy >= sh)
        continue;
    }
    ForEachVisibleSpan(y, clipped.left, clipped.right, [&](int a, int b) {
      for (int x = a; x < b; ++x) {
        Pixel s = 0;
        if (usesS) {
          int u = static_cast<int>((x - dest.left + 0.5) * fx);
          if (mirrorX)
            u = src.Width() - 1 - u;
          const int sx = src.left + u;
          if (sx < 0 || sx >= sw)
            continue;
          s = copy.empty() ? Row(pSrc, sy)[sx]
                           : copy[static_cast<size_t>(sy - src.top) * static_cast<size_t>(src.Width()) +
                                  static_cast<size_t>(sx - src.left)];
          // Between monochrome and colour the DC colours decide: white source bits take this DC's
          // background colour and black ones its text colour. The other way, pixels matching the
          // source's background colour turn white and all others black.
          if (bSrcMono && !dstMono)
            s = IsMonoPixelWhite(s) ? bg : fg;
          else if (!bSrcMono && dstMono)
            s = (s & raster::kRgbMask) == srcBkPixel ? 0xFFFFFFFFu : raster::kAlpha;
        }
        Pixel p = 0;
        // Where the brush gives no colour, the pattern enters the raster operation as 0.
        if (usesP && !(brushOk && BrushPixel(*brush, x, y, true, p)))
          p = 0;
        row[x] = table == 0xCC ? (s | raster::kAlpha) : raster::Rop3(table, p, s, row[x]);
      }
    });
  }
  cairo_surface_mark_dirty(dst);
  return TRUE;
}

// Each rectangle goes through the mapping of its own DC. Corners are mapped and left unordered, so
// Blt can still see a negative extent and mirror. Without a usable source, the call succeeds only
// for raster operations that need none.
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
  if (!Ready())
    return FALSE;
  const CRect dest(ToDevice(x, y), ToDevice(x + nWidth, y + nHeight));
  if (!pSrcDC || !pSrcDC->Ready())
    return Blt(dest, nullptr, false, 0, CRect(), dwRop);
  const CRect src(pSrcDC->ToDevice(xSrc, ySrc), pSrcDC->ToDevice(xSrc + nSrcWidth, ySrc + nSrcHeight));
  return Blt(dest, pSrcDC->GetSurface(), pSrcDC->m_s.bitmapData->mono, pSrcDC->m_s.bkColor, src, dwRop);
}

// The extents are logical in both DCs, so the copy is scaled if their mappings differ.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
  return StretchBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nWidth, nHeight, dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
  return StretchBlt(x, y, nWidth, nHeight, nullptr, 0, 0, 0, 0, dwRop);
}

// The source rectangle counts in bitmap pixels, as no source DC and no mapping is involved. White
// serves as the source background: onto a monochrome target white stays white and everything else
// turns black.
BOOL CDC::StretchBitmap(int x, int y, int nWidth, int nHeight, const CBitmap& bitmap, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, DWORD dwRop)
{
  if (!Ready() || !bitmap.Data())
    return FALSE;
  const CRect dest(ToDevice(x, y), ToDevice(x + nWidth, y + nHeight));
  const CRect src(xSrc, ySrc, xSrc + nSrcWidth, ySrc + nSrcHeight);
  return Blt(dest, bitmap.GetSurface(), bitmap.IsMono(), RGB(255, 255, 255), src, dwRop);
}

// ---- device ------------------------------------------------------------------------------------

int CDC::GetDeviceCaps(int nIndex) const
{
  const CSize sz = GetSurfaceSize();
  const bool mono = m_s.bitmapData && m_s.bitmapData->mono;
  switch (nIndex) {
  case DRIVERVERSION: return 0x4000;
  case TECHNOLOGY: return DT_RASDISPLAY;
  // Millimetres from pixels: 960 pixels at 96 dpi are 10 inches, which is 254.
  case HORZSIZE: return ToInt(sz.cx * 25.4 / m_dpi);
  case VERTSIZE: return ToInt(sz.cy * 25.4 / m_dpi);
  case HORZRES: return sz.cx;
  case VERTRES: return sz.cy;
  case BITSPIXEL: return mono ? 1 : 32;
  case PLANES: return 1;
  case NUMBRUSHES:
  case NUMPENS:
  case NUMCOLORS: return mono ? 2 : -1;
  case NUMFONTS: return 0;
  case ASPECTX:
  case ASPECTY: return 36;
  // The diagonal belonging to 36 by 36, about 50.9.
  case ASPECTXY: return 51;
  case LOGPIXELSX:
  case LOGPIXELSY: return m_dpi;
  case SIZEPALETTE:
  case NUMRESERVED: return 0;
  case COLORRES: return 24;
  case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
  case PHYSICALWIDTH: return m_bPrinting ? sz.cx : 0;
  case PHYSICALHEIGHT: return m_bPrinting ? sz.cy : 0;
  default: return 0;
  }
}

// ---- CImageDC, CMemDC --------------------------------------------------------------------------

BOOL CImageDC::Create(int cx, int cy, COLORREF crFill, int nDpi)
{
  // Lets go of the old bitmap before m_bitmap is created anew. If that fails, the DC stays without
  // a handle.
  DeleteDC();
  if (!m_bitmap.CreateImage(cx, cy, crFill))
    return FALSE;
  CreateCompatibleDC(nullptr);
  SetResolution(nDpi);
  // Has to follow CreateCompatibleDC, which makes this a memory DC; a bitmap is refused otherwise.
  SelectObject(&m_bitmap);
  return TRUE;
}

BOOL CImageDC::SaveBmp(LPCTSTR lpszPath) const { return ImageSaveBmp(m_bitmap, lpszPath); }

BOOL CImageDC::SavePng(LPCTSTR lpszPath) const { return ImageSavePng(m_bitmap, lpszPath); }

// Sets up a buffer on which callers draw with the same logical coordinates as on dc. The pixels of
// dc are not loaded into it, yet the destructor copies the whole buffer back, so the whole
// rectangle should be painted.
CMemDC::CMemDC(CDC& dc, const CRect& rect) : m_dc(dc), m_rect(rect)
{
  m_rect.NormalizeRect();
  // Leaving here keeps m_bMemDC false, and the destructor then copies nothing.
  if (m_rect.IsRectEmpty() || !dc.GetSafeHdc())
    return;
  CSize sz = m_rect.Size();
  dc.LPtoDP(&sz);
  // The size is in device pixels and may round to 0 at small scales, hence the minimum of 1.
  if (!m_dcMem.CreateCompatibleDC(&dc) || !m_bmp.CreateCompatibleBitmap(&dc, std::max(1, static_cast<int>(sz.cx)), std::max(1, static_cast<int>(sz.cy))))
    return;
  m_pOldBmp = m_dcMem.SelectObject(&m_bmp);
  // The mode comes first because the extents are accepted only in the isotropic and anisotropic
  // modes. The fixed modes match through the resolution taken over from dc.
  m_dcMem.SetMapMode(dc.GetMapMode());
  m_dcMem.SetWindowExt(dc.GetWindowExt());
  m_dcMem.SetViewportExt(dc.GetViewportExt());
  // Puts the rectangle's top left corner on pixel 0, 0 of the buffer.
  m_dcMem.SetWindowOrg(m_rect.left, m_rect.top);
  m_bMemDC = true;
}

CMemDC::~CMemDC()
{
  if (m_bMemDC) {
    // Copy back pixel for pixel, in device units on both sides.
    CPoint at = m_rect.TopLeft();
    // Uses the target's own mapping, so it must come before that is switched to MM_TEXT.
    m_dc.LPtoDP(&at);
    const CSize sz = m_bmp.GetSize();
    m_dcMem.SetMapMode(MM_TEXT);
    m_dcMem.SetWindowOrg(0, 0);
    // Only the mapping is changed below; the target's clip stays in force and limits the copy.
    // RestoreDC then gives the caller its mapping back.
    m_dc.SaveDC();
    m_dc.SetMapMode(MM_TEXT);
    m_dc.SetWindowOrg(0, 0);
    m_dc.SetViewportOrg(0, 0);
    m_dc.BitBlt(at.x, at.y, sz.cx, sz.cy, &m_dcMem, 0, 0, SRCCOPY);
    m_dc.RestoreDC(-1);
  }
  // Puts the former bitmap back so that m_bmp is no longer selected when it is destroyed.
  if (m_pOldBmp)
    m_dcMem.SelectObject(m_pOldBmp);
}

// ---- Win32-style calls -------------------------------------------------------------------------

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject) { return hdc ? hdc->SelectObject(hObject) : nullptr; }

int GetDeviceCaps(HDC hdc, int nIndex) { return hdc ? hdc->GetDeviceCaps(nIndex) : 0; }

// A null handle, a null size or a negative length gives FALSE and leaves the size unwritten.
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE lpSize)
{
  if (!hdc || !lpSize || c < 0)
    return FALSE;
  *lpSize = hdc->GetTextExtent(lpString, c);
  return TRUE;
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c, const INT* lpDx)
{
  return hdc ? hdc->ExtTextOut(x, y, options, lprect, lpString, c, lpDx) : FALSE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm) { return hdc ? hdc->GetTextMetrics(lptm) : FALSE; }
