#pragma once
// VELineShape.h: CVELineShape (a polyline with optional line-end objects) and its CVELineEndObject.

#include "vediagram/VEDrawShape.h"

#include "platform/Collections.h"
#include "platform/Geometry.h"

#include <memory>
#include <vector>

class CArchive;
class CDC;

/// One decoration at an end of a line: the start object or the end object of a CVELineShape.
///
/// It draws itself from the end point it sits on and that point's neighbour on the line, so it
/// needs nothing else of the line. The only kind the library builds is the arrow head (kind 3):
/// a filled triangle whose tip is the end point, Size() long along the line and Size() wide.
class CVELineEndObject
{
public:
  /// The arrow head.
  static constexpr int kArrowHead = 3;
  /// Length and width of a new head, in logical units.
  static constexpr int kDefaultSize = 10;
  /// Sizes are kept within 1 to kMaxSize.
  static constexpr int kMaxSize = 1000;

  explicit CVELineEndObject(int nKind = kArrowHead, int nSize = kDefaultSize);

  int GetKind() const { return m_nKind; }
  int GetSize() const { return m_nSize; }
  /// Clamped to 1 to kMaxSize.
  void SetSize(int nSize);
  /// How far the line stops short of the end point so that it does not show past the tip:
  /// the head's length.
  int GetCutLength() const { return m_nSize; }

  /// The head's outline for the end point and its neighbour: tip, then the two base corners.
  /// Returns 3, or 0 (nothing to draw) when the two points coincide.
  int GetPolygon(const CPoint& ptEnd, const CPoint& ptNeighbour, CPoint pts[3]) const;
  /// Draws the head through the current visual proxy: filled in cr, outlined with the DC's pen.
  void Draw(CDC* pDC, const CPoint& ptEnd, const CPoint& ptNeighbour, COLORREF cr) const;

  /// int kind, int size. Loading refuses a kind other than the arrow head and a size outside
  /// 1 to kMaxSize (badFormat).
  void Serialize(CArchive& ar);

  friend bool operator==(const CVELineEndObject&, const CVELineEndObject&) = default;

private:
  int m_nKind;
  int m_nSize;
};

/// A polyline through its points (at least two), with an optional start object and end object.
///
/// The line is stroked with the shape's pen; a line-end object shortens its end of the line by
/// its cut length and draws itself at the end point. P_ID_STARTARROW and P_ID_ENDARROW hold
/// the kinds the user chose; BuildLineStartObject and BuildLineEndObject build the objects
/// (callers set the property and build, as the property change does). The objects travel
/// with the shape's serialisation and copies.
class CVELineShape : public CVEDrawShape
{
  DECLARE_SERIAL(CVELineShape)

public:
  CVELineShape();
  CVELineShape(const CVELineShape& src);
  CVELineShape& operator=(const CVELineShape& src);
  ~CVELineShape() override;

  /// A line from the rectangle's top-left to its bottom-right corner, unless the class set
  /// points before (then those are kept).
  BOOL Create(CRect& rect, CString strName) override;
  /// The polyline through the points; FALSE and no change with fewer than two points.
  BOOL Create(CArray<CPoint, CPoint>* pPoints);
  BOOL Create(const POINT* pPoints, int nCount);
  CVEDrawShape* Copy() const override;
  /// The base data, then WORD version 1, then for the start object and then the end object a
  /// BYTE present flag and, when present, the object.
  void Serialize(CArchive& ar) override;

  /// Builds the end (start) object of a kind: 0 removes it; kind 3 makes an arrow head (an
  /// existing head keeps its size). Any other kind changes nothing and gives FALSE.
  virtual BOOL BuildLineEndObject(int nKind);
  virtual BOOL BuildLineStartObject(int nKind);
  /// The objects, or null when absent.
  CVELineEndObject* GetStartObject() const { return m_pStart.get(); }
  CVELineEndObject* GetEndObject() const { return m_pEnd.get(); }
  BOOL HasStartObject() const { return m_pStart != nullptr; }
  BOOL HasEndObject() const { return m_pEnd != nullptr; }

  /// The point where the line stops when the first (last) point carries an object of nSize:
  /// pt moved nSize toward its neighbour, but never past the neighbour. pt itself when the line
  /// has no distinct neighbour or nSize is 0 or less.
  CPoint GetStartArrowCutLength(const CPoint& pt, int nSize) const;
  CPoint GetEndArrowCutLength(const CPoint& pt, int nSize) const;
  /// The neighbour of the first (last) point that an end object aims along: the nearest
  /// following (preceding) point that differs from it; the point itself when none does.
  CPoint GetStartNeighbour() const;
  CPoint GetEndNeighbour() const;

  /// The polyline, shortened at ends with objects, then the objects in the line colour.
  void OnDrawFlat(CDC* pDC) override;
  /// A line has no raised look: the flat pass.
  void OnDraw3d(CDC* pDC) override;
  /// The polyline in the shadow colour, offset by the shadow offset.
  void OnDrawShadow(CDC* pDC) override;
  /// The track points as an open polyline.
  void OnDrawTrackCustom(CDC* pDC) override;
  /// One open figure of the points.
  void GetPathSimplePolygon(VEPSimpleCompositePolygon& path) const override;
  /// Within 3 units plus half the line width of a segment.
  BOOL HitTest(const CPoint& pt) const override;
  /// The base widening plus the size of the larger line-end object.
  void CalcExtendBoundRect(CRect& rect) const override;
  /// P_ID_STARTARROW and P_ID_ENDARROW rebuild their object; the rest goes to the base.
  void OnPropertyChange(const int& nPropID, CVEPropList* pProps) override;

protected:
  /// The points the stroke runs through: the shape's points with the ends cut for objects.
  void GetStrokePoints(std::vector<CPoint>& pts) const;
  /// Strokes the polyline and draws the objects; the DC's pen is the shape's.
  void DrawLineAndEnds(CDC* pDC);

private:
  static BOOL BuildObject(std::unique_ptr<CVELineEndObject>& pObject, int nKind);

  std::unique_ptr<CVELineEndObject> m_pStart;
  std::unique_ptr<CVELineEndObject> m_pEnd;
};
