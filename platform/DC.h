#pragma once
// DC.h: CDC, GDI's drawing context on a Cairo image surface, with memory DCs (CImageDC, CMemDC).
//
// Drawing follows GDI's integer semantics, without antialiasing: logical points go through the
// mapping mode to whole device pixels; Rectangle and Ellipse leave out their right and bottom
// edges; pens of width 0 (or one device pixel) draw one-pixel lines that leave out their last
// point; the binary (SetROP2) and ternary (BitBlt) raster operations work on the pixels.
// Text goes through Pango, so any script draws with the system's fonts; text ignores ROP2, as
// in GDI. A colour of CLR_INVALID (-1) never paints a pixel.

#include "platform/Bitmap.h"
#include "platform/CString.h"
#include "platform/GdiObjects.h"
#include "platform/Raster.h"
#include "platform/Region.h"

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

class CDC
{
public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  /// This DC while it is created (output and attribute handle are the same object).
  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  static CDC* FromHandle(HDC hDC) { return hDC; }

  /// A memory DC holding a 1 x 1 monochrome bitmap until a bitmap is selected. pDC may be null.
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();
  BOOL IsPrinting() const { return m_bPrinting; }
  void SetPrinting(BOOL bPrinting) { m_bPrinting = bPrinting; }

  // ---- surface (for the drawing layers built on this DC) -----------------------------------
  /// The image surface of the selected bitmap, or null.
  cairo_surface_t* GetSurface() const;
  /// A Cairo context on the surface in device pixels, with this DC's clipping; null without a
  /// surface. Callers restore any state they change.
  cairo_t* GetCairoContext();
  /// The logical-to-device transform of the mapping mode.
  cairo_matrix_t GetLPtoDPMatrix() const;
  CSize GetSurfaceSize() const;

  // ---- objects ----------------------------------------------------------------------------------
  /// Each returns the object selected before (null when the new one is empty). When the
  /// previous object was destroyed meanwhile, a stand-in owned by the DC is returned.
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  CFont* SelectObject(CFont* pFont);
  /// Memory DCs only: drawing goes to the bitmap from now on.
  CBitmap* SelectObject(CBitmap* pBitmap);
  /// Same as SelectClipRgn; returns the region kind.
  int SelectObject(CRgn* pRgn);
  CGdiObject* SelectObject(CGdiObject* pObject);
  CGdiObject* SelectStockObject(int nIndex);
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;
  CPalette* GetCurrentPalette() const;
  CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
  UINT RealizePalette() { return 0; }

  /// Pushes the DC's whole state (objects, colours, modes, mapping, clipping, position);
  /// returns its level (1, 2, ...), 0 on failure.
  int SaveDC();
  /// Restores the state saved at level nSavedDC; -1 is the last one.
  BOOL RestoreDC(int nSavedDC);

  // ---- attributes -----------------------------------------------------------------------------
  COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const { return m_s.textColor; }
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const { return m_s.bkColor; }
  /// OPAQUE (the default) fills hatch gaps, style gaps of lines and text backgrounds.
  int SetBkMode(int nBkMode);
  int GetBkMode() const { return m_s.bkMode; }
  int SetROP2(int nDrawMode);
  int GetROP2() const { return m_s.rop2; }
  int SetPolyFillMode(int nPolyFillMode);
  int GetPolyFillMode() const { return m_s.polyFillMode; }
  /// HALFTONE smooths StretchBlt; the others sample the nearest pixel.
  int SetStretchBltMode(int nStretchMode);
  int GetStretchBltMode() const { return m_s.stretchMode; }
  UINT SetTextAlign(UINT nFlags);
  UINT GetTextAlign() const { return m_s.textAlign; }
  int SetArcDirection(int nArcDirection);
  int GetArcDirection() const { return m_s.arcDirection; }
  int SetTextCharacterExtra(int nCharExtra);
  int GetTextCharacterExtra() const { return m_s.charExtra; }
  /// Brush origin in device pixels.
  CPoint SetBrushOrg(int x, int y);
  CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
  CPoint GetBrushOrg() const { return m_s.brushOrg; }

  // ---- mapping --------------------------------------------------------------------------------
  /// MM_TEXT, the metric and English modes (at the DC's resolution, y up), MM_ISOTROPIC,
  /// MM_ANISOTROPIC.
  int SetMapMode(int nMapMode);
  int GetMapMode() const { return m_s.mapMode; }
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
  CPoint GetWindowOrg() const { return m_s.winOrg; }
  CPoint OffsetWindowOrg(int nWidth, int nHeight);
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  CPoint GetViewportOrg() const { return m_s.vpOrg; }
  CPoint OffsetViewportOrg(int nWidth, int nHeight);
  /// Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC; zero extents are refused.
  /// MM_ISOTROPIC shrinks the viewport extent so that both axes scale alike.
  CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
  CSize GetWindowExt() const { return m_s.winExt; }
  CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
  CSize GetViewportExt() const { return m_s.vpExt; }
  CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
  CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
  void LPtoDP(LPRECT lpRect) const { LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2); }
  /// Sizes convert as distances (no origins), keeping their sign.
  void LPtoDP(LPSIZE lpSize) const;
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
  void DPtoLP(LPRECT lpRect) const { DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2); }
  void DPtoLP(LPSIZE lpSize) const;

  // ---- clipping (regions in device pixels, rectangles in logical units) ------------------------
  /// A copy of the region becomes the clipping region; null removes clipping.
  int SelectClipRgn(CRgn* pRgn);
  int SelectClipRgn(CRgn* pRgn, int nMode);
  int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT lpRect) { return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  int ExcludeClipRect(int x1, int y1, int x2, int y2);
  int ExcludeClipRect(LPCRECT lpRect) { return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  int OffsetClipRgn(int x, int y);
  /// The visible part of the surface in logical units.
  int GetClipBox(LPRECT lpRect) const;
  /// Copies the clipping region into pRgn: 1 when there is one, 0 when there is none.
  int GetClipRgn(CRgn* pRgn) const;
  BOOL PtVisible(int x, int y) const;
  BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
  BOOL RectVisible(LPCRECT lpRect) const;

  // ---- lines ------------------------------------------------------------------------------------
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  CPoint GetCurrentPosition() const { return m_s.pos; }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  BOOL Polyline(const POINT* lpPoints, int nCount);
  BOOL PolylineTo(const POINT* lpPoints, int nCount);
  /// 1 + 3n points: a start and n (control, control, end) triples.
  BOOL PolyBezier(const POINT* lpPoints, int nCount);
  BOOL PolyBezierTo(const POINT* lpPoints, int nCount);
  /// The arc of the ellipse bounded by the rectangle, from the ray through the start point to the
  /// ray through the end point, in the arc direction (counter-clockwise by default).
  BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
  BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL ArcTo(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
  /// Line from the current position to the arc's start, then the arc; angles in degrees,
  /// counter-clockwise.
  BOOL AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle);

  // ---- filled figures (outlined with the pen, filled with the brush) ----------------------------
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  BOOL RoundRect(LPCRECT lpRect, POINT point)
  {
    return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
  }
  BOOL Ellipse(int x1, int y1, int x2, int y2);
  BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
  BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Chord(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
  BOOL Polygon(const POINT* lpPoints, int nCount);
  BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount);

  // ---- rectangles (no pen, no ROP2) ------------------------------------------------------------
  /// Fills [left, right) x [top, bottom) with the brush; hatch gaps take the background colour.
  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  /// Fills with a colour; sets the background colour to it, as MFC does.
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  /// One-pixel frame with the brush.
  void FrameRect(LPCRECT lpRect, CBrush* pBrush);
  void InvertRect(LPCRECT lpRect);
  /// Top and left edges in the first colour, bottom and right in the second (MFC's drawing).
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
  /// A dotted frame inverted on the pixels: drawing it twice removes it.
  void DrawFocusRect(LPCRECT lpRect);
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
  BOOL PaintRgn(CRgn* pRgn) { return FillRgn(pRgn, GetCurrentBrush()); }
  BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
  BOOL InvertRgn(CRgn* pRgn);

  // ---- pixels and bitmaps -----------------------------------------------------------------------
  /// CLR_INVALID outside the surface or the clipping region.
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
  /// Returns the colour set, or CLR_INVALID when nothing was set.
  COLORREF SetPixel(int x, int y, COLORREF crColor);
  COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
  BOOL SetPixelV(int x, int y, COLORREF crColor) { return SetPixel(x, y, crColor) != CLR_INVALID; }
  /// Any ternary raster operation (SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, NOTSRCCOPY, DSTINVERT,
  /// PATCOPY, BLACKNESS, WHITENESS ...). A monochrome source draws its black pixels in the text
  /// colour and white ones in the background colour; a colour source going to a monochrome
  /// bitmap turns its background-coloured pixels white and the others black.
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  /// Negative sizes mirror.
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, DWORD dwRop);
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
  /// Draws a bitmap's pixel rectangle into a logical rectangle with a raster operation (the
  /// bitmap need not be selected into any DC).
  BOOL StretchBitmap(int x, int y, int nWidth, int nHeight, const CBitmap& bitmap, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop);

  // ---- text ---------------------------------------------------------------------------------------
  BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
  /// nOptions ETO_OPAQUE (fill lpRect with the background colour) and ETO_CLIPPED. lpDxWidths
  /// gives nCount advances, one per byte; a character advances by the sum of its bytes' entries.
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                  const int* lpDxWidths);
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, const int* lpDxWidths)
  {
    return ExtTextOut(x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
  }
  /// Formats text in a rectangle (DT_* flags: alignment, DT_SINGLELINE, DT_WORDBREAK, DT_CALCRECT,
  /// DT_END_ELLIPSIS, DT_NOPREFIX, DT_NOCLIP...). nCount -1 takes the whole NUL-terminated text.
  /// Returns the text height in logical units (with DT_VCENTER or DT_BOTTOM, the offset from the
  /// rectangle's top to the text's bottom), 0 on failure.
  int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) { return DrawText(str, str.GetLength(), lpRect, nFormat); }
  /// Advance width and cell height (tmHeight) in logical units.
  CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
  CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const { return GetTextExtent(lpszString, nCount); }
  CSize GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }
  BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
  BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return GetTextMetrics(lpMetrics); }
  int GetTextFace(int nCount, LPTSTR lpszFacename) const;
  int GetTextFace(CString& rString) const;

  // ---- device ---------------------------------------------------------------------------------------
  /// HORZRES/VERTRES (pixels), HORZSIZE/VERTSIZE (mm), LOGPIXELSX/Y, BITSPIXEL, PLANES,
  /// NUMCOLORS (-1 for true colour), SIZEPALETTE, RASTERCAPS, TECHNOLOGY, ASPECT*.
  int GetDeviceCaps(int nIndex) const;

  /// Called with the DC's Cairo context (device transform, current point and clipping as for
  /// drawing) and each text layout just before it is drawn, so that a print job can keep the
  /// page's text as text. Empty by default.
  using TextSink = std::function<void(cairo_t*, PangoLayout*)>;
  void SetTextSink(TextSink sink) { m_textSink = std::move(sink); }

protected:
  /// Sets the resolution the DC reports and the metric mapping modes use (96 by default).
  void SetResolution(int nDpi) { m_dpi = nDpi > 0 ? nDpi : 96; }

private:
  struct Selected
  {
    CGdiObject* obj = nullptr;
    std::weak_ptr<void> alive;
    void Set(CGdiObject* p)
    {
      obj = p;
      alive = p ? p->AliveToken() : std::weak_ptr<void>();
    }
  };
  struct State
  {
    Selected pen, brush, font, bitmap, palette;
    std::shared_ptr<const gdi::PenData> penData;
    std::shared_ptr<const gdi::BrushData> brushData;
    std::shared_ptr<const gdi::FontData> fontData;
    std::shared_ptr<gdi::BitmapData> bitmapData;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int charExtra = 0;
    int mapMode = MM_TEXT;
    CPoint winOrg, vpOrg;
    CSize winExt{1, 1}, vpExt{1, 1};
    CPoint pos;
    CPoint brushOrg;
    std::shared_ptr<const gdi::RegionData> clip;  ///< device pixels; null: no clipping
  };
  /// The clip band of the row last asked, for drawing that goes row by row under one clip.
  struct BandCursor
  {
    const gdi::RegionData::Band* band = nullptr;
    int top = 1, bottom = 0;  ///< the rows it (or the gap) covers
  };
  struct PenInfo;
  struct FontInfo;
  struct LayoutEntry;
  using PathFn = std::function<void(cairo_t*)>;

  // state and surface
  void ResetState();
  void BindSurface();
  void ReleaseText();
  void ClipChanged() { m_crClipValid = false; }
  void ApplyCairoClip();
  bool Ready() const { return m_cr != nullptr; }
  template <typename T, typename D>
  T* Previous(const Selected& sel, const std::shared_ptr<D>& data) const;
  void SetClip(std::shared_ptr<const gdi::RegionData> clip);
  gdi::RegionData ClipOrSurface() const;

  // mapping helpers
  double ScaleX() const;
  double ScaleY() const;
  CPoint ToDevice(int x, int y) const;
  CRect ToDeviceRect(int x1, int y1, int x2, int y2) const;
  void AdjustIsotropic();

  // drawing core (DCDraw.cpp)
  PenInfo ResolvePen() const;
  bool BrushVisible(const gdi::BrushData* pBrush) const;
  /// Fills and outlines a figure. pPoints, when given, are the outline's device points (a
  /// polygon when bClosed), so that a one-pixel pen walks them without building a path.
  void DrawFigure(const PathFn& fill, const PathFn& outline, const std::vector<CPoint>* pPoints = nullptr,
                  bool bClosed = false);
  /// Calls walk(a, b) for each device segment of an outline, from the points or the path.
  template <typename Walk>
  void ForEachSegment(const PathFn& outline, const std::vector<CPoint>* pPoints, bool bClosed, Walk&& walk);
  /// Calls plot(x, y, bOn) for each pixel of a cosmetic pen's outline (defined in DCDraw.cpp).
  template <typename Plot>
  void WalkCosmetic(const PathFn& outline, const std::vector<CPoint>* pPoints, bool bClosed, const PenInfo& pen,
                    Plot&& plot);
  /// Solid R2_COPYPEN writes straight into the surface, clipped.
  void SolidSpan(int y, int x0, int x1, raster::Pixel p, BandCursor* pCursor = nullptr);
  void SolidColumn(int x, int y0, int y1, raster::Pixel p);
  /// A solid colour through an 8-bit alpha mask whose top left lands on device (x, y), inside
  /// rcLimit and the clip, blended as Cairo's OVER does it.
  void BlendMask(const unsigned char* pMask, int nStride, int cx, int cy, int x, int y, raster::Pixel color,
                 const CRect& rcLimit);
  /// A polygon of device points filled in one solid colour, row by row; false when its points
  /// lie too far out for that.
  bool SolidPolygon(const std::vector<CPoint>& v, bool bWinding, raster::Pixel p);
  /// An ellipse's fill and wide outline row by row, when both are solid and copied.
  bool SolidEllipse(double cx, double cy, double rx, double ry, const PenInfo& pen);
  void StrokeGeometric(const PathFn& outline, const PenInfo& pen);
  void FillPath(const PathFn& fill, bool bWinding, const gdi::BrushData& brush, int rop2, bool bOpaqueHatch,
                const PathFn* pExclude, const PenInfo* pPen, const std::vector<CPoint>* pPoints = nullptr,
                bool bClosed = false);
  void PaintMask(const unsigned char* pMask, int nStride, const CRect& box, const gdi::BrushData* pBrush,
                 raster::Pixel solid, int rop2, bool bOpaqueHatch);
  void PlotPixel(int x, int y, raster::Pixel color, int rop2);
  bool Visible(int x, int y) const;
  template <typename F>
  void ForEachVisibleSpan(int y, int x0, int x1, F&& f, BandCursor* pCursor = nullptr) const;
  raster::Pixel DevicePixel(COLORREF c) const;
  bool BrushPixel(const gdi::BrushData& b, int x, int y, bool bOpaqueHatch, raster::Pixel& out) const;
  BOOL ArcFigure(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int nKind);
  BOOL Blt(CRect dest, cairo_surface_t* pSrc, bool bSrcMono, COLORREF crSrcBk, CRect src, DWORD dwRop);
  void FillDeviceRect(const CRect& r, const gdi::BrushData* pBrush, raster::Pixel solid);
  void CheckCairo();
  CRect DeviceBounds() const;

  // text (DCText.cpp)
  const FontInfo& Font() const;
  PangoLayout* NewLayout(const char* text, int nBytes, const FontInfo& fi) const;
  /// A layout of an unrotated text from a small cache (a new reference; callers must not change it).
  PangoLayout* SharedLayout(const char* text, int nBytes, const FontInfo& fi) const;
  void PrepareText(const FontInfo& fi) const;
  /// Renders a cached layout into its alpha mask; false when a mask would not draw it exactly.
  bool MakeTextMask(LayoutEntry& e) const;
  /// Draws a cached layout from its mask (made at the second drawing) in the current source,
  /// the mask placed at (x, y) plus its offset; false when the caller must draw the layout.
  bool DrawFromMask(LayoutEntry& e, double x, double y);

  State m_s;
  std::vector<State> m_saved;
  cairo_t* m_cr = nullptr;
  bool m_crClipValid = false;
  // The selected surface's pixels; a bitmap's surface never changes size.
  unsigned char* m_pixels = nullptr;
  int m_stride = 0, m_width = 0, m_height = 0;
  bool m_bPrinting = false;
  bool m_bMemory = false;
  int m_dpi = 96;
  mutable PangoContext* m_pango = nullptr;
  mutable int m_pangoAntialias = -1;
  mutable std::vector<std::shared_ptr<FontInfo>> m_fonts;
  mutable std::vector<std::shared_ptr<LayoutEntry>> m_layouts;  ///< most recent first
  mutable std::vector<std::unique_ptr<CGdiObject>> m_temps;
  std::unique_ptr<CBitmap> m_defaultBitmap;
  TextSink m_textSink;
};

template <typename F>
inline void CDC::ForEachVisibleSpan(int y, int x0, int x1, F&& f, BandCursor* pCursor) const
{
  if (y < 0 || y >= m_height)
    return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, m_width);
  if (x0 >= x1)
    return;
  if (!m_s.clip) {
    f(x0, x1);
    return;
  }
  const gdi::RegionData::Band* b = nullptr;
  if (!pCursor) {
    b = m_s.clip->FindBand(y);
  } else {
    if (y < pCursor->top || y >= pCursor->bottom) {
      pCursor->band = m_s.clip->FindBand(y);
      pCursor->top = pCursor->band ? pCursor->band->top : y;
      pCursor->bottom = pCursor->band ? pCursor->band->bottom : y + 1;
    }
    b = pCursor->band;
  }
  if (!b)
    return;
  for (size_t i = 0; i < b->x.size(); i += 2) {
    const int a = std::max(x0, b->x[i]), e = std::min(x1, b->x[i + 1]);
    if (a < e)
      f(a, e);
  }
}

/// A DC that owns its image: the back buffer of a window, a page, an export or a test canvas.
class CImageDC : public CDC
{
public:
  CImageDC() = default;
  CImageDC(int cx, int cy, COLORREF crFill = RGB(255, 255, 255)) { Create(cx, cy, crFill); }
  /// A colour image of cx x cy filled with crFill; nDpi is the resolution GetDeviceCaps reports.
  /// Creating again replaces the image and resets the DC.
  BOOL Create(int cx, int cy, COLORREF crFill = RGB(255, 255, 255), int nDpi = 96);
  CBitmap& GetBitmap() { return m_bitmap; }
  const CBitmap& GetBitmap() const { return m_bitmap; }
  int Width() const { return m_bitmap.Width(); }
  int Height() const { return m_bitmap.Height(); }
  BOOL SaveBmp(LPCTSTR lpszPath) const;
  BOOL SavePng(LPCTSTR lpszPath) const;

private:
  CBitmap m_bitmap;
};

/// Double buffering onto another DC: drawing goes to an off-screen bitmap in the target's
/// coordinates (its window origin is rect's top left), copied to rect of the target when this
/// object ends.
class CMemDC
{
public:
  CMemDC(CDC& dc, const CRect& rect);
  ~CMemDC();
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;
  CDC& GetDC() { return m_bMemDC ? m_dcMem : m_dc; }
  bool IsMemDC() const { return m_bMemDC; }
  /// Drops the off-screen drawing: nothing is copied at the end.
  void Discard() { m_bMemDC = false; }

private:
  CDC& m_dc;
  CDC m_dcMem;
  CBitmap m_bmp;
  CBitmap* m_pOldBmp = nullptr;
  CRect m_rect;
  bool m_bMemDC = false;
};

// Win32-style calls on DC handles.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject);
int GetDeviceCaps(HDC hdc, int nIndex);
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE lpSize);
inline BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE lpSize)
{
  return GetTextExtentPoint32(hdc, lpString, c, lpSize);
}
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c, const INT* lpDx);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm);
