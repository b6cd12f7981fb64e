#pragma once
// VEVisualProxy.h: CVEPVisualProxy, the drawing back end through which every shape paints, with
// the library's plain-GDI implementation of each primitive; the current proxy of the program.
//
// The drawing context: every primitive takes the CDC it paints on as its first argument, so a
// proxy holds no drawing state between calls. A shape's OnDrawFlat/OnDraw3d(CDC* pDC) calls
//   CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
//   p->AttachDC(pDC);  ...  p->FillRect(pDC, rc, crFill, crPattern, nFillType, nullptr);  ...  p->ReleaseC();
// AttachDC/ReleaseC bracket one shape's drawing; the base only remembers the DC (GetAttachedDC,
// used by DrawAlpha when no DC is given). Outlines use the pen selected into the DC, line
// primitives likewise; "fill" arguments are the fill colour, the pattern colour, the fill type
// and a GDI brush used only for the library fills (type 92 and up).
//
// Fill types (VEFILL_*): 0 no fill; 1 solid in the fill colour; 2 solid in the pattern colour;
// 3 to 41 hatches (pattern-colour lines on the fill colour); 42 to 61 two-colour gradients
// (see FillGradientRect for the table); 62 to 91 the pattern bitmaps of gfxData (black pixels in
// the pattern colour, white ones in the fill colour); 92 and up the brush argument (the DC's
// brush when it is null). A fill colour of -1 draws no fill; a pattern colour of -1 leaves the
// pattern pixels out; a pen of colour -1 draws no outline.
//
// Drawing is plain GDI: no antialiasing and no alpha; the opacity set with PrepareTransX is kept
// for proxies that blend (a GDI+ proxy), the base ignores it.

#include "vediagram/VEPathGeometry.h"
#include "vediagram/VEPropList.h"

#include "platform/CString.h"
#include "platform/Collections.h"
#include "platform/DC.h"
#include "platform/Object.h"

class CVEBitmap;
class CVEPHandleList;
class VEPSimpleCompositePolygon;
struct vepPointExt;

/// Fill-type numbers.
constexpr int VEFILL_NONE = 0;
constexpr int VEFILL_SOLID = 1;
constexpr int VEFILL_PATTERN_COLOR = 2;
constexpr int VEFILL_HATCH_FIRST = 3;
constexpr int VEFILL_HATCH_LAST = 41;
constexpr int VEFILL_GRADIENT_FIRST = 42;
constexpr int VEFILL_GRADIENT_LAST = 61;
constexpr int VEFILL_BITMAP_FIRST = 62;
constexpr int VEFILL_BITMAP_LAST = 91;
constexpr int VEFILL_LIBRARY_FIRST = 92;

/// Point kinds of the GDI poly-draw convention (ExtPolyDraw, ExtPolyDrawLine).
constexpr BYTE VEPT_CLOSEFIGURE = 1;
constexpr BYTE VEPT_LINETO = 2;
constexpr BYTE VEPT_BEZIERTO = 4;
constexpr BYTE VEPT_MOVETO = 6;

/// Point types of the GDI+ path convention (S_DrawCurve, S_DrawCloseCurve): the low three bits
/// are 0 start, 1 line, 3 Bézier; 0x80 closes the figure after the point.
constexpr BYTE VEPATH_START = 0;
constexpr BYTE VEPATH_LINE = 1;
constexpr BYTE VEPATH_BEZIER = 3;
constexpr BYTE VEPATH_TYPEMASK = 7;
constexpr BYTE VEPATH_CLOSE = 0x80;

/// Library point kinds of flagged figures: 2 marks a Bézier control point, the others lie on
/// the curve.
constexpr BYTE VEPK_CONTROL = 2;

/// One default-port placement: the port's centre as fractions of the shape's rectangle
/// (0 left/top, 1 right/bottom) and the side it sits on (2 top, 3 right, 4 bottom, 5 left,
/// 0 inside).
struct VEP_PortScale
{
  double dScaleX = 0.5;
  double dScaleY = 0.5;
  int nSide = 0;
  friend bool operator==(const VEP_PortScale&, const VEP_PortScale&) = default;
};

/// Handle sets of DoAddNormalHandles.
constexpr int VEP_HANDLES_ALL = 0;
constexpr int VEP_HANDLES_CORNERS = 1;
constexpr int VEP_HANDLES_SIDES = 2;

/// Layout of the 20-point can (upright cylinder) handed to FillCanShape; MakeCanShapePoints
/// builds it. 0 to 12: the top ellipse as a closed run of four Béziers, 0 = 12 its left end,
/// 3 its front (lowest) point, 6 its right end, 9 its back point. 13 to 19: the front of the
/// bottom rim, two Béziers from the bottom right (13) through the lowest point (16) to the
/// bottom left (19). The body is the polygon 19, 12, 6, 13 with the bottom rim below it.
constexpr int VECAN_POINTS = 20;

class CVEPVisualProxy : public CObject
{
  DECLARE_DYNCREATE(CVEPVisualProxy)

public:
  CVEPVisualProxy();
  ~CVEPVisualProxy() override;
  CVEPVisualProxy(const CVEPVisualProxy&) = delete;
  CVEPVisualProxy& operator=(const CVEPVisualProxy&) = delete;

  // ---- the current proxy -----------------------------------------------------------------------
  /// The current proxy; null before VEInit and after VETerm.
  static CVEPVisualProxy* GetInstance();
  /// Makes a new proxy of pClass by dynamic creation and deletes the old one. A class that is not
  /// derived from CVEPVisualProxy, or that cannot be created, is refused: FALSE, the old proxy
  /// stays. When the new proxy IsGDIPlus, it gets Create(1) and the gfxData GDI+ flag is set;
  /// otherwise the flag is cleared.
  static BOOL ChangeVisualProxy(CRuntimeClass* pClass);
  /// Deletes the current proxy (VETerm, and once more at program exit).
  static void DeleteInstance();

  // ---- state -------------------------------------------------------------------------------------
  /// FALSE: this proxy paints with plain GDI.
  virtual BOOL IsGDIPlus() const;
  /// Stores the GDI+ switch (the library passes 1 to a GDI+ proxy); returns TRUE.
  virtual BOOL Create(int& nGDIPlus);
  virtual int GetGDIPlus() const;
  /// Sets the opacity byte (255 opaque) that blending proxies apply.
  virtual void PrepareTransX(BYTE& nAlpha);
  void PrepareTransparent(BYTE& nAlpha) { PrepareTransX(nAlpha); }
  BYTE GetTransX() const { return m_nAlpha; }
  /// Brackets one shape's drawing on pDC.
  virtual void AttachDC(CDC* pDC);
  virtual void ReleaseC();
  CDC* GetAttachedDC() const { return m_pAttachedDC; }

  /// The current multi-stop gradient (read by blending proxies; the base does not draw it).
  VEPGradient& GetCurrentGradient() { return m_gradient; }

  // ---- editor hooks --------------------------------------------------------------------------------
  /// Text of a dimension label: the value as a signed decimal.
  virtual CString GenerateDimText(int nValue);
  /// Default ports of a new shape: an empty array gets the four side middles (top, right, bottom,
  /// left); an array that holds placements is left as it is. nKind is the port kind the library
  /// will use; the base leaves it.
  virtual void GenerateDefaultPorts(CArray<VEP_PortScale>& ports, int& nKind);
  /// A named built-in bitmap; the base has none: FALSE and bmp untouched.
  virtual BOOL GetBitmap(const CString& strName, CVEBitmap& bmp, int n1, int n2, COLORREF cr);
  /// Tooltip of an additional selection handle; the base knows none and leaves strText.
  virtual void DoGenAddiToolTips(CString& strText, UINT& nType);
  /// The mark of an additional handle at rect: the base draws a small raised square.
  virtual void DoDrawAddiWithType(CDC* pDC, const CRect& rect, int& nType);
  /// A toolbox page background: a vertical gradient from crTop to crBottom.
  virtual void DoDrawToolBoxBack(CDC* pDC, const CRect& rect, COLORREF crTop, COLORREF crBottom);
  /// Default custom properties for every new shape; the base adds none.
  virtual void DoInitDefaultProp(CArray<VEP_CUST_PROP>& props);

  // ---- selection handles -----------------------------------------------------------------------------
  /// Appends the normal selection handles of a rectangle to the list, kinds 1 to 8 clockwise
  /// from the top-left corner (odd kinds the corners, even ones the side middles). nType chooses
  /// the set: VEP_HANDLES_ALL, VEP_HANDLES_CORNERS or VEP_HANDLES_SIDES (others: all).
  virtual void DoAddNormalHandles(CVEPHandleList& list, const CRect& rect, int nType);

  // ---- fills (outline with the DC's pen) ------------------------------------------------------------
  virtual BOOL FillPoly(CDC* pDC, const POINT* pPoints, int nCount, COLORREF crFill, COLORREF crPattern,
                        int nFillType, CBrush* pBrush);
  /// Polygons filled together (alternate rule); rect is not used by the base.
  virtual BOOL FillPolyPolygon(CDC* pDC, const POINT* pPoints, const int* pCounts, int nPolygons, const CRect& rect,
                               COLORREF crFill, COLORREF crPattern, int nFillType, CBrush* pBrush);
  /// 1 + 3n points of cubic Béziers, closed back to the first point.
  virtual BOOL FillBezier(CDC* pDC, const POINT* pPoints, int nCount, COLORREF crFill, COLORREF crPattern,
                          int nFillType, CBrush* pBrush);
  virtual BOOL FillCloseBezier(CDC* pDC, const POINT* pPoints, int nCount, COLORREF crFill, COLORREF crPattern,
                               int nFillType, CBrush* pBrush);
  /// The can of VECAN_POINTS points (see the layout above); fewer points draw nothing.
  virtual BOOL FillCanShape(CDC* pDC, const POINT* pPoints, int nCount, COLORREF crFill, COLORREF crPattern,
                            int nFillType, CBrush* pBrush);
  /// Rectangle and ellipse leave out their right and bottom edges, as GDI does.
  virtual BOOL FillRect(CDC* pDC, CRect rect, COLORREF crFill, COLORREF crPattern, int nFillType, CBrush* pBrush);
  virtual BOOL FillRoundRect(CDC* pDC, const CRect& rect, CPoint ptCorner, COLORREF crFill, COLORREF crPattern,
                             int nFillType, CBrush* pBrush);
  virtual BOOL FillEllipse(CDC* pDC, const CRect& rect, COLORREF crFill, COLORREF crPattern, int nFillType,
                           CBrush* pBrush);
  /// FillEllipse of the rectangle; TRUE.
  virtual BOOL FillCircle(CDC* pDC, const CRect& rect, COLORREF crFill, COLORREF crPattern, int nFillType,
                          CBrush* pBrush);
  /// FillCloseBezier of the points moved by ptOffset; the caller's points are as they were after.
  virtual BOOL FillShadowCloseBezier(CDC* pDC, POINT* pPoints, int nCount, COLORREF crFill, COLORREF crPattern,
                                     int nFillType, CPoint ptOffset, CBrush* pBrush);
  /// Every figure of the composite polygon that has points, filled together; figures with kind
  /// arrays draw their Béziers. TRUE when something was drawn.
  virtual BOOL FillNewPolyPolygon(CDC* pDC, const CRect& rect, int nFigures, VEPSimpleCompositePolygon& polygon,
                                  COLORREF crFill, COLORREF crPattern, int nFillType, CBrush* pBrush);
  /// What shapes call: FillNewPolyPolygon of this proxy, and when it returns FALSE (a proxy that
  /// leaves such figures undrawn) the base's drawing of them.
  BOOL FillNewPolyPolygonOrBase(CDC* pDC, const CRect& rect, int nFigures, VEPSimpleCompositePolygon& polygon,
                                COLORREF crFill, COLORREF crPattern, int nFillType, CBrush* pBrush);
  virtual BOOL DoFillComplexGeometry(CDC* pDC, const VEPComplexGeometry& geometry, COLORREF crFill,
                                     COLORREF crPattern, int nFillType, CBrush* pBrush);
  /// A path of GDI+ point types (VEPATH_*), filled (alternate rule) and outlined.
  virtual BOOL S_DrawCloseCurve(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int nCount, const CRect& rect,
                                COLORREF crFill, COLORREF crPattern, int nFillType, CBrush* pBrush);

  // ---- simple shapes: outline with the DC's pen, solid fill in cr unless bNoFill ----------------------
  virtual BOOL S_FillPolygon(CDC* pDC, const POINT* pPoints, int nCount, COLORREF& cr, BOOL& bNoFill);
  virtual BOOL S_Ellipse(CDC* pDC, const CRect& rect, COLORREF& cr, BOOL& bNoFill);
  virtual BOOL S_Rect(CDC* pDC, const CRect& rect, COLORREF& cr, BOOL& bNoFill);
  virtual BOOL S_RoundRect(CDC* pDC, const CRect& rect, CPoint ptCorner, COLORREF& cr, BOOL& bNoFill);

  // ---- polygons with the DC's pen and brush -------------------------------------------------------------
  virtual BOOL DoDrawPolygon(CDC* pDC, const POINT* pPoints, int nCount);
  /// An arrow head: filled in cr, outlined with the DC's pen.
  virtual BOOL DoDrawArrowPolygon(CDC* pDC, const POINT* pPoints, int nCount, COLORREF cr);
  virtual BOOL DoDrawPolyPolygon(CDC* pDC, const POINT* pPoints, const int* pCounts, int nPolygons);

  // ---- lines and curves (outline only) ------------------------------------------------------------------
  virtual BOOL DoDrawLine(CDC* pDC, CPoint ptFrom, CPoint ptTo);
  virtual BOOL DoDrawArrowLine(CDC* pDC, CPoint ptFrom, CPoint ptTo);
  virtual BOOL DoDrawPolyLine(CDC* pDC, const POINT* pPoints, int nCount);
  /// 1 + 3n points.
  virtual BOOL DoDrawBezierLine(CDC* pDC, const POINT* pPoints, int nCount);
  /// The arc of the ellipse in rect from the ray through ptStart counter-clockwise (on screen) to
  /// the ray through ptEnd; equal points give the whole ellipse.
  virtual BOOL DoDrawArcLine(CDC* pDC, const CRect& rect, CPoint ptStart, CPoint ptEnd);
  /// A circular arc (degrees, counter-clockwise) joined by a line from pt; with bFill the whole
  /// circle is filled in cr first.
  virtual BOOL DoDrawArrowAngleArcLine(CDC* pDC, CPoint pt, CPoint ptCenter, int nRadius, float fStartAngle,
                                       float fSweepAngle, COLORREF cr, BOOL bFill);
  /// Strokes a path of GDI+ point types; bClose closes its last figure too.
  virtual BOOL S_DrawCurve(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int nCount, BOOL bClose);
  /// An open cardinal spline (tension 0.5) through the points; two points draw a line.
  virtual BOOL DoDrawExtTrackCurve(CDC* pDC, const POINT* pPoints, int nCount);
  /// A closed cardinal spline (tension 0.5) through the points, filled; two points draw a line.
  virtual BOOL DoDrawExtCloseCurve(CDC* pDC, const POINT* pPoints, int nCount, const CRect& rect, COLORREF crFill,
                                   COLORREF crPattern, int nFillType, CBrush* pBrush);
  /// The closed spline of DoDrawExtCloseCurve flattened to points (more than two points; else a
  /// copy of them). pOut is new[]-allocated and the caller's: FreeSplinePoints (delete[]).
  virtual BOOL GenSplinePoints(const POINT* pPoints, int nCount, POINT*& pOut, int& nOut);
  static void FreeSplinePoints(POINT* pPoints) { delete[] pPoints; }

  // ---- flagged paths ------------------------------------------------------------------------------------
  /// A figure of library kinds (VEPK_CONTROL pairs make Béziers), stroked open.
  virtual BOOL DrawNewPolyLineBezier(CDC* pDC, int nCount, const vepPointExt* pPoints, const BYTE* pKinds);
  /// A path of draw kinds (VEPT_*), stroked; the last open figure is closed only with bClose.
  virtual BOOL ExtPolyDrawLine(CDC* pDC, const POINT* pPoints, const BYTE* pDrawKinds, int nCount, BOOL bClose);
  /// A path of draw kinds, every figure closed, filled and outlined.
  virtual BOOL ExtPolyDraw(CDC* pDC, const CRect& rect, int nCount, const POINT* pPoints, const BYTE* pDrawKinds,
                           COLORREF crFill, COLORREF crPattern, int nFillType, CBrush* pBrush);
  /// One figure of library kinds, closed, filled and outlined.
  virtual BOOL FillNewPolygonBezier(CDC* pDC, const CRect& rect, int nCount, const vepPointExt* pPoints,
                                    const BYTE* pKinds, COLORREF crFill, COLORREF crPattern, int nFillType,
                                    CBrush* pBrush);
  /// Several figures of library kinds filled together; a null kind array means all on-curve.
  virtual BOOL DrawPolyPolygonBezier(CDC* pDC, const CRect& rect, int nFigures, const int* pCounts,
                                     const vepPointExt* const* pPointArrays, const BYTE* const* pKindArrays,
                                     COLORREF crFill, COLORREF crPattern, int nFillType, CBrush* pBrush);

  // ---- ports and tab order ---------------------------------------------------------------------------
  /// A port mark centred on pt: a square of size with a cross.
  virtual BOOL DoDrawCustomPort(CDC* pDC, CPoint pt, CSize size);
  /// The port mark while it is dragged: the square only, inverted (drawing it twice removes it).
  virtual BOOL DoDrawCustomTrackPort(CDC* pDC, CPoint pt, CSize size);
  /// Fills rect in cr and centres the text in it (GDIText, DT_CENTER | DT_VCENTER | DT_SINGLELINE).
  virtual BOOL DoDrawTabOrder(CDC* pDC, const CRect& rect, COLORREF cr, const CString& strText);

  // ---- text (the DC's font, text colour and background mode) -----------------------------------------------
  /// Text at a point; nOptions are ExtTextOut's (ETO_*). An empty text draws nothing.
  virtual BOOL DoDrawTextOut(CDC* pDC, CPoint pt, const CString& strText, int nOptions);
  /// Text in a rectangle with DrawText's format; returns the text height (0 for an empty text).
  virtual int DrawTextA(CDC* pDC, const CString& strText, const CRect& rect, UINT nFormat);
  /// Plain GDI text in a rectangle, whatever the proxy.
  int GDIText(CDC* pDC, const CString& strText, const CRect& rect, UINT nFormat);

  // ---- bitmaps ------------------------------------------------------------------------------------------
  /// The source rectangle of the bitmap stretched into rcDest. With bTransparent, pixels of
  /// crTransparent are left out; a bitmap marked corner-transparent leaves out the colour of its
  /// pixel (0, 0) whatever the arguments. nAngle (tenths of a degree, clockwise on screen) turns
  /// the stretched image about rcDest's centre.
  virtual BOOL DoDrawBitmap(CDC* pDC, CVEBitmap& bitmap, const CRect& rcDest, int xSrc, int ySrc, int cxSrc,
                            int cySrc, BOOL bTransparent, COLORREF crTransparent, int nAngle);
  /// The glyph context: a memory DC the library selects bitmaps into for DrawAlpha.
  static CDC* pDCGlyphs;
  /// Copies rcSrc of pSrcDC's bitmap into rcDest of pDestDC (the attached DC when null),
  /// honouring the bitmap's alpha and scaling it by nAlpha / 255; no smoothing.
  BOOL DrawAlpha(CDC* pDestDC, const CRect& rcDest, CDC* pSrcDC, const CRect& rcSrc, BYTE nAlpha);

  // ---- helpers shapes use -------------------------------------------------------------------------------
  /// The can of VECAN_POINTS points inscribed in rect, with a rim ellipse nRimHeight high.
  static void MakeCanShapePoints(const CRect& rect, int nRimHeight, POINT* pPoints);
  /// Fills the rectangle with gradient type nFillType (42 to 61) of the two colours:
  /// 42 vertical P to F, 43 vertical F to P, 44 horizontal F to P, 45 horizontal P to F,
  /// 46 to 49 the same four directions mirrored about the middle (46 P-F-P vertical, 47 F-P-F
  /// vertical, 48 F-P-F horizontal, 49 P-F-P horizontal), 50 to 53 F at the top-left, top-right,
  /// bottom-right, bottom-left corner fading to P, 54 F at the centre fading to P, 55 P at the
  /// centre fading to F, 56 P at the centre of the inscribed ellipse fading to F (F in the
  /// corners), 57 the same with F and P swapped, 58 F top-left to P bottom-right, 59 P
  /// top-right to F bottom-left, 60 P top-left to F bottom-right, 61 F top-right to P
  /// bottom-left. Bands are solid (no dithering); the DC's clipping bounds them.
  static void FillGradientRect(CDC* pDC, const CRect& rect, COLORREF crFill, COLORREF crPattern, int nFillType);

protected:
  int m_nGDIPlus = 0;
  BYTE m_nAlpha = 255;
  CDC* m_pAttachedDC = nullptr;
  VEPGradient m_gradient;
};
