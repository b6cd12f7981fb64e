#pragma once
// VEShapes.h: CVERectShape, CVEEllipseShape2 and CVEPolygonShape, the library's closed shapes with connection ports.

#include "vediagram/VEPortShapes.h"

#include "platform/Collections.h"

/// A rectangle with fill and border, drawn in its snap rectangle. Also the base of many
/// own shapes (time chart, image boxes, charts) and the hot spot of type 900.
///
/// Its four points are the corners top-left, top-right, bottom-right, bottom-left.
/// Rotation turns the corners, and the shape then draws the polygon of its points. It
/// carries connection ports (CVEDrawPortsShape); Create makes the default ones.
class CVERectShape : public CVEDrawPortsShape
{
  DECLARE_SERIAL(CVERectShape)

public:
  CVERectShape();
  CVERectShape(const CVERectShape& src);
  CVERectShape& operator=(const CVERectShape& src);

  /// The four corners of the (normalised) rectangle, whatever points the shape had; then
  /// the default ports of the current visual proxy (CreateDefaultPorts) unless the shape has
  /// ports already. Classes that want none call RemoveAllPorts afterwards.
  BOOL Create(CRect& rect, CString strName) override;
  CVEDrawShape* Copy() const override;
  /// The ports shape's data; the rectangle has no fields of its own.
  void Serialize(CArchive& ar) override;

  void OnDrawFlat(CDC* pDC) override;
  void OnDraw3d(CDC* pDC) override;
  void DoAddCustProp() override;
  /// The rectangle has no mouse handling of its own: the base's (not handled).
  BOOL OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnMouseMove(UINT nFlags, CPoint point) override;

protected:
  /// TRUE while the points are the unturned corners of the snap rectangle.
  BOOL IsAxisAligned() const;
  /// The rectangle drawn: the snap rectangle with right and bottom exclusive, as GDI fills.
  CRect GetFillRect() const;
};

/// A full ellipse in the snap rectangle; the hot spot of type 901 and the base of the
/// blinking lamp. Its points are the four corners of the bounding rectangle, as the
/// rectangle's, so moving and scaling work alike. It carries connection ports.
class CVEEllipseShape2 : public CVEDrawPortsShape
{
  DECLARE_SERIAL(CVEEllipseShape2)

public:
  CVEEllipseShape2();
  CVEEllipseShape2(const CVEEllipseShape2& src);
  CVEEllipseShape2& operator=(const CVEEllipseShape2& src);

  /// The corners of the rectangle, then the default ports, as CVERectShape::Create.
  BOOL Create(CRect& rect, CString strName) override;
  CVEDrawShape* Copy() const override;
  /// The ports shape's data; the ellipse has no fields of its own.
  void Serialize(CArchive& ar) override;

  void OnDrawFlat(CDC* pDC) override;
  void OnDraw3d(CDC* pDC) override;
  void OnDrawShadow(CDC* pDC) override;
  void DoAddCustProp() override;
  /// The outline: one closed figure of the ellipse as four Bezier arcs.
  void GetPathSimplePolygon(VEPSimpleCompositePolygon& path) const override;
  /// Inside the ellipse (or within 3 units of its edge).
  BOOL HitTest(const CPoint& pt) const override;
  /// The ellipse has no mouse handling of its own: the base's (not handled).
  BOOL OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnMouseMove(UINT nFlags, CPoint point) override;

protected:
  CRect GetFillRect() const;
};

/// A closed polygon through its points (at least three), filled and outlined by the shape's
/// generic pass; also the hot spot of type 902, which keeps its ports. Its Create calls make
/// the default ports of the current visual proxy, as the rectangle's.
class CVEPolygonShape : public CVEDrawPortsShape
{
  DECLARE_SERIAL(CVEPolygonShape)

public:
  CVEPolygonShape();
  CVEPolygonShape(const CVEPolygonShape& src);
  CVEPolygonShape& operator=(const CVEPolygonShape& src);

  /// The polygon through the points; FALSE and no change with fewer than three points.
  BOOL Create(CArray<CPoint, CPoint>* pPoints);
  BOOL Create(const POINT* pPoints, int nCount);
  /// The points the polygon has, or the rectangle's four corners when it has none.
  BOOL Create(CRect& rect, CString strName) override;
  CVEDrawShape* Copy() const override;
  /// The ports shape's data, then WORD version 1 (no own fields yet).
  void Serialize(CArchive& ar) override;
};
