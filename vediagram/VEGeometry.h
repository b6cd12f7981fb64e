#pragma once
// VEGeometry.h: the diagram library's value types, matrix, polygons, handle lists and static drawing helpers.

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <span>
#include <vector>

class CDC;

/// A point in logical units with fractional coordinates (the library's floating point).
struct VEPPoint
{
  double x = 0.0;
  double y = 0.0;

  VEPPoint() = default;
  VEPPoint(double x_, double y_) : x(x_), y(y_) {}
  VEPPoint(int x_, int y_) : x(x_), y(y_) {}
  explicit VEPPoint(POINT p) : x(p.x), y(p.y) {}
  /// Truncated toward zero, as the integer twin of a shape's points is kept.
  CPoint ToPoint() const { return CPoint(static_cast<int>(x), static_cast<int>(y)); }
  friend bool operator==(const VEPPoint&, const VEPPoint&) = default;
};

/// A rectangle given by its top-left corner and its size, with fractional values.
struct VEPRect
{
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;

  VEPRect() = default;
  VEPRect(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}
  /// From a GDI rectangle: left, top, width, height.
  explicit VEPRect(const RECT& r) : x(r.left), y(r.top), width(r.right - r.left), height(r.bottom - r.top) {}
  double GetLeft() const { return x; }
  double GetTop() const { return y; }
  double GetRight() const { return x + width; }
  double GetBottom() const { return y + height; }
  /// Each edge truncated toward zero.
  CRect ToRect() const
  {
    return CRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width), static_cast<int>(y + height));
  }
  friend bool operator==(const VEPRect&, const VEPRect&) = default;
};

/// The library's extended point record: an x and y pair of ints.
struct vepPointExt
{
  int x = 0;
  int y = 0;
  friend bool operator==(const vepPointExt&, const vepPointExt&) = default;
};

// VEP_PortScale, the default-port placement, is declared with the visual proxy that makes them
// (VEVisualProxy.h).

/// Image type codes; the numbers are the library's (see CVEDrawHelper::FindType).
enum VE_IMAGETYPE : int
{
  VE_IMAGE_BMP = 0,     ///< bitmap, and every extension without a reader of its own
  VE_IMAGE_COLORED = 1, ///< the reader that takes a path and a colour
  VE_IMAGE_PCX = 2,
  VE_IMAGE_JPEG = 3,
  VE_IMAGE_PNG = 4,
  VE_IMAGE_GIF = 5,     ///< may hold several frames
  VE_IMAGE_TGA = 6,
  VE_IMAGE_MNG = 7,
};

/// Collects outline polygons and gives their bounding rectangle; GeometryUpdated hands a
/// shape's outline to one so that its bounds become the shape's position rectangle.
class CVEArea
{
public:
  CVEArea() = default;

  /// Replaces the polygons with one polygon of nCount points (none when pPoints is null or
  /// nCount is 0 or less).
  void SetPolygon(const POINT* pPoints, int nCount);
  /// Adds another polygon; the bounds grow to hold it.
  void AddPolygon(const POINT* pPoints, int nCount);
  void Clear() { m_points.clear(); m_counts.clear(); }
  BOOL IsEmpty() const { return m_points.empty(); }

  /// The smallest rectangle holding every point; right and bottom are the largest x and y
  /// (an outline point on the edge counts as inside). Empty (all zero) without points.
  CRect GetBoundRect() const;
  int GetPolygonCount() const { return static_cast<int>(m_counts.size()); }
  const std::vector<CPoint>& GetPoints() const { return m_points; }
  const std::vector<int>& GetCounts() const { return m_counts; }

private:
  std::vector<CPoint> m_points;
  std::vector<int> m_counts;
};

/// An affine matrix in the 3 x 3 row form of the drawing back ends:
///   x' = m11 x + m21 y + m31,  y' = m12 x + m22 y + m32 (third column unused).
/// Identity at construction.
class CVEMatrix
{
public:
  CVEMatrix() { Reset(); }

  /// Back to identity.
  void Reset();
  /// The nine values row by row (m11, m12, m13, m21, m22, m23, m31, m32, m33).
  void InitMatrix(double m11, double m12, double m13, double m21, double m22, double m23, double m31, double m32,
                  double m33);
  BOOL IsIdentity() const;

  /// Appends a translation.
  void Move(double dx, double dy);
  /// Appends a scaling about the origin.
  void Resize(double sx, double sy);
  /// Appends a rotation about the origin; degrees, positive turns x toward y.
  void Rotate(double dDegrees);
  /// Appends another matrix: the result maps a point by this, then by m.
  void Multiply(const CVEMatrix& m);

  /// The translation part.
  void GetMoveValue(double& dx, double& dy) const;
  /// The scale along each axis (the lengths of the transformed unit vectors).
  void GetResizeValue(double& sx, double& sy) const;
  /// The angle in degrees of the transformed x axis.
  double GetRotateValue() const;

  /// Maps a point through the matrix.
  void ChangeValue(double& x, double& y) const;
  void ChangeValue(VEPPoint& p) const { ChangeValue(p.x, p.y); }
  /// Maps a point through the inverse; a singular matrix leaves the point unchanged and
  /// returns FALSE.
  BOOL ChangeValueBack(double& x, double& y) const;
  BOOL ChangeValueBack(VEPPoint& p) const { return ChangeValueBack(p.x, p.y); }

  double m[3][3];

  friend bool operator==(const CVEMatrix& a, const CVEMatrix& b);
};

/// Kinds of the points of a VEPSimplePolygon figure.
enum VEP_POINT_KIND : BYTE
{
  VEP_PT_START = 0,       ///< the first point of the figure
  VEP_PT_LINE = 1,        ///< end of a straight segment
  VEP_PT_BEZIER_CTRL = 2, ///< one of the two control points of a cubic Bezier segment
  VEP_PT_BEZIER_END = 3,  ///< end of a cubic Bezier segment
};

/// One figure of a path: points with a kind byte each (VEP_POINT_KIND), open or closed.
class VEPSimplePolygon
{
public:
  /// The two sizes are the initial capacity and the growth step of the point store, as in
  /// the library's callers (16 and 16); they change no behaviour.
  explicit VEPSimplePolygon(int nInitSize = 16, int nGrowBy = 16);

  void RemoveAll();
  /// Starts the figure at p; points already in the figure are dropped.
  void MoveFirstTo(const CPoint& p);
  /// A straight segment to p (a figure without a start starts at p).
  void LineTo(const CPoint& p);
  /// A cubic Bezier segment with two control points.
  void BezierTo(const CPoint& c1, const CPoint& c2, const CPoint& end);
  /// A circular arc from the current point through middle to end, stored as straight
  /// segments of at most 6 degrees. Collinear or coincident points give a straight segment.
  void ArcTo(const CPoint& middle, const CPoint& end);
  /// Marks the figure closed (its last point joins the first).
  void Close() { m_bClosed = TRUE; }
  BOOL IsClosed() const { return m_bClosed; }
  void SetClosed(BOOL b) { m_bClosed = b; }

  /// Builds the figure from points with the drawing back end's point types (low 3 bits:
  /// 0 start, 1 line, 3 Bezier; 0x80 closes the figure). Bezier points come in threes:
  /// the first two become control points. bClose closes the figure in any case.
  void ParsePath(const POINT* pPoints, const BYTE* pTypes, int nCount, BOOL bClose);

  int GetPointCount() const { return static_cast<int>(m_points.size()); }
  const CPoint* GetPoints() const { return m_points.data(); }
  const BYTE* GetFlags() const { return m_flags.data(); }
  CPoint GetPointAt(int i) const { return m_points[static_cast<size_t>(i)]; }
  BYTE GetFlagAt(int i) const { return m_flags[static_cast<size_t>(i)]; }
  /// TRUE when a point is a Bezier control point.
  BOOL HasCurves() const;
  /// Bounds of the points (control points included), as CVEArea gives them.
  CRect GetBoundRect() const;
  void Offset(int dx, int dy);

  friend bool operator==(const VEPSimplePolygon&, const VEPSimplePolygon&) = default;

private:
  void Add(const CPoint& p, BYTE kind);

  std::vector<CPoint> m_points;
  std::vector<BYTE> m_flags;
  BOOL m_bClosed = FALSE;
};

/// A path of several figures.
class VEPSimpleCompositePolygon
{
public:
  /// The sizes are capacity hints, as for VEPSimplePolygon.
  explicit VEPSimpleCompositePolygon(int nInitSize = 16, int nGrowBy = 16);

  void RemoveAll() { m_figures.clear(); }
  /// Inserts a copy of the figure before index nIndex; an index at or past the end
  /// (0xffff) appends.
  void Insert(const VEPSimplePolygon& figure, int nIndex = 0xffff);
  int GetCount() const { return static_cast<int>(m_figures.size()); }
  const VEPSimplePolygon& GetAt(int i) const { return m_figures[static_cast<size_t>(i)]; }
  VEPSimplePolygon& GetAt(int i) { return m_figures[static_cast<size_t>(i)]; }
  /// TRUE when there is at least one figure and all figures are alike: all closed or all open.
  BOOL IsAllSame() const;
  /// TRUE when there is at least one figure and every figure is closed.
  BOOL IsAllClosed() const;
  /// Bounds of every figure's points; empty without points.
  CRect GetBoundRect() const;

  friend bool operator==(const VEPSimpleCompositePolygon&, const VEPSimpleCompositePolygon&) = default;

private:
  std::vector<VEPSimplePolygon> m_figures;
};

/// Flattens figures into plain point lists (Bezier segments become short lines) that the
/// polygon fills take.
class VEPCreatePolygon
{
public:
  /// pDC may be null. When given, curves are flattened to within about a device pixel
  /// under the DC's mapping; without one, to within a logical unit. bCloseFigures repeats
  /// each closed figure's first point at its end, for outline drawing as a polyline.
  explicit VEPCreatePolygon(CDC* pDC = nullptr, BOOL bCloseFigures = FALSE);

  /// Flattens one figure, replacing what was built before; returns the point count.
  int CreatePolygon(const VEPSimplePolygon& figure);
  /// Flattens every figure; GetPolyCounts gives each figure's share of the points.
  int CreatePolygon(const VEPSimpleCompositePolygon& path);

  const CPoint* GetPoints() const { return m_points.data(); }
  int GetCount() const { return static_cast<int>(m_points.size()); }
  const std::vector<int>& GetPolyCounts() const { return m_counts; }

private:
  void AddFigure(const VEPSimplePolygon& figure);

  CDC* m_pDC;
  BOOL m_bCloseFigures;
  double m_dTolerance = 1.0;
  std::vector<CPoint> m_points;
  std::vector<int> m_counts;
};

/// Handle kinds the shapes add themselves; the proxy's normal handles use kinds 1 to 8.
enum VEP_HANDLE_KIND : int
{
  VEP_HANDLE_PLUS = 14,  ///< the special control (anchor) point
};

/// One selection handle: its kind and its position in logical units.
struct VEPHandleItem
{
  int nKind = 0;
  CPoint pt;
  friend bool operator==(const VEPHandleItem&, const VEPHandleItem&) = default;
};

/// The selection handles of a shape, in the order added.
class CVEPHandleList
{
public:
  void Clear() { m_items.clear(); }
  /// Appends a handle of the kind at the point; returns its index.
  int AddHandle(int nKind, const CPoint& pt);
  int GetCount() const { return static_cast<int>(m_items.size()); }
  const VEPHandleItem& GetAt(int i) const { return m_items[static_cast<size_t>(i)]; }
  /// Index of the first handle whose square of side nSize centred on its point holds pt, or -1.
  int HitTest(const CPoint& pt, int nSize = 7) const;

private:
  std::vector<VEPHandleItem> m_items;
};

/// Static drawing and text helpers of the library.
class CVEDrawHelper
{
public:
  /// The smallest rectangle holding both (each normalised first). An all-zero rectangle
  /// counts as absent, so the union with it is the other one.
  static CRect GetMaxRectExt(const CRect& a, const CRect& b);
  /// The smallest rectangle whose edges pass through the outermost points (right and bottom
  /// on the points, not past them); an empty rectangle for no points.
  static CRect GetPointsRect(std::span<const CPoint> pts);
  /// Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3). NaN gives 0; values
  /// beyond the int range give its nearest end.
  static int RoundValue(double d);
  /// Solid fill of the rectangle in the colour, without touching the DC's brush.
  static void FillRectFast(CDC* pDC, const CRect& rect, COLORREF cr);
  /// The text after the last dot of the whole path, so a dot in a folder name counts
  /// ("a.b/c" gives "b/c"); empty when there is no dot.
  static CString FindExtension(const CString& strPath);
  /// The image type of a lower-case extension without its dot: "pcx", "jpg"/"jpeg"/"jpe",
  /// "png", "gif", "tga", "mng" have their own codes; everything else, the empty text
  /// included, is VE_IMAGE_BMP.
  static VE_IMAGETYPE FindType(const CString& strExt);
  /// Equal texts, ASCII letters compared without case (the library's rule for ids and
  /// extensions).
  static BOOL IsTwoStringEq(const CString& a, const CString& b);
  static double Distance(const CPoint& p, const CPoint& q);
  static double Distance(const VEPPoint& p, const VEPPoint& q);
};
