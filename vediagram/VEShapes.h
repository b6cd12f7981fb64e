#pragma once
// VEShapes.h: CVERectShape and CVEEllipseShape2, the library's rectangle and ellipse shapes.

#include "vediagram/VEDrawShape.h"

/// A rectangle with fill and border, drawn in its snap rectangle. Also the base of many
/// own shapes (time chart, image boxes, charts) and the hot spot of type 900.
///
/// Its four points are the corners top-left, top-right, bottom-right, bottom-left.
/// Rotation turns the corners, and the shape then draws the polygon of its points.
class CVERectShape : public CVEDrawShape
{
  DECLARE_SERIAL(CVERectShape)

public:
  CVERectShape();
  CVERectShape(const CVERectShape& src);
  CVERectShape& operator=(const CVERectShape& src);

  /// The four corners of the (normalised) rectangle, whatever points the shape had.
  BOOL Create(CRect& rect, CString strName) override;
  CVEDrawShape* Copy() const override;
  /// The base data; the rectangle has no fields of its own.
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
/// rectangle's, so moving and scaling work alike.
class CVEEllipseShape2 : public CVEDrawShape
{
  DECLARE_SERIAL(CVEEllipseShape2)

public:
  CVEEllipseShape2();
  CVEEllipseShape2(const CVEEllipseShape2& src);
  CVEEllipseShape2& operator=(const CVEEllipseShape2& src);

  BOOL Create(CRect& rect, CString strName) override;
  CVEDrawShape* Copy() const override;
  /// The base data; the ellipse has no fields of its own.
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
