#pragma once
// VEPathGeometry.h: VEPComplexGeometry (a start point and line, Bézier and arc segments) and
// VEPGradient (the proxy's current multi-stop gradient); plain data, no drawing.

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

/// One segment of a complex geometry; it runs from the current point (the end of the segment
/// before it, or the geometry's start point) to its own end point.
class VEPSegment
{
public:
  enum Kind
  {
    kLine = 0,
    kBezier = 1,
    kArc = 2
  };
  explicit VEPSegment(CPoint ptEnd) : m_ptEnd(ptEnd) {}
  virtual ~VEPSegment() = default;
  virtual Kind GetKind() const = 0;
  virtual std::unique_ptr<VEPSegment> Clone() const = 0;
  CPoint GetEndPoint() const { return m_ptEnd; }
  void SetEndPoint(CPoint pt) { m_ptEnd = pt; }

private:
  CPoint m_ptEnd;
};

/// A straight line to the end point.
class VEPLineSegment : public VEPSegment
{
public:
  explicit VEPLineSegment(CPoint ptEnd) : VEPSegment(ptEnd) {}
  Kind GetKind() const override { return kLine; }
  std::unique_ptr<VEPSegment> Clone() const override { return std::make_unique<VEPLineSegment>(*this); }
};

/// A cubic Bézier through two control points to the end point.
class VEPBezierSegment : public VEPSegment
{
public:
  VEPBezierSegment(CPoint ptControl1, CPoint ptControl2, CPoint ptEnd)
      : VEPSegment(ptEnd), m_ptControl1(ptControl1), m_ptControl2(ptControl2)
  {
  }
  Kind GetKind() const override { return kBezier; }
  std::unique_ptr<VEPSegment> Clone() const override { return std::make_unique<VEPBezierSegment>(*this); }
  CPoint GetControlPoint1() const { return m_ptControl1; }
  CPoint GetControlPoint2() const { return m_ptControl2; }

private:
  CPoint m_ptControl1, m_ptControl2;
};

/// An elliptical arc to the end point, in the endpoint form of SVG paths: radii, the rotation
/// of the ellipse's x axis (degrees), the sweep flag (TRUE: the arc runs clockwise on screen,
/// y pointing down) and the large-arc flag.
class VEPArcSegment : public VEPSegment
{
public:
  VEPArcSegment(CPoint ptEnd, double dRadiusX, double dRadiusY, double dRotation, BOOL bSweep, BOOL bLargeArc)
      : VEPSegment(ptEnd), m_dRadiusX(dRadiusX), m_dRadiusY(dRadiusY), m_dRotation(dRotation), m_bSweep(bSweep),
        m_bLargeArc(bLargeArc)
  {
  }
  Kind GetKind() const override { return kArc; }
  std::unique_ptr<VEPSegment> Clone() const override { return std::make_unique<VEPArcSegment>(*this); }
  double GetRadiusX() const { return m_dRadiusX; }
  double GetRadiusY() const { return m_dRadiusY; }
  double GetRotation() const { return m_dRotation; }
  BOOL GetSweepFlag() const { return m_bSweep; }
  BOOL GetLargeArcFlag() const { return m_bLargeArc; }

  /// The ellipse's centre and radii for the arc from ptFrom to the end point. Radii too small
  /// to join the points are scaled up as SVG does. A zero radius, or equal end points, gives
  /// radii 0 (the arc is no arc) and FALSE.
  BOOL GetArcCenter(CPoint ptFrom, double& cx, double& cy, double& rx, double& ry) const;

private:
  double m_dRadiusX, m_dRadiusY, m_dRotation;
  BOOL m_bSweep, m_bLargeArc;
};

/// A figure built from a start point and segments in order; owns its segments.
class VEPComplexGeometry
{
public:
  VEPComplexGeometry() = default;
  explicit VEPComplexGeometry(CPoint ptStart) : m_ptStart(ptStart) {}
  VEPComplexGeometry(const VEPComplexGeometry& other);
  VEPComplexGeometry& operator=(const VEPComplexGeometry& other);
  VEPComplexGeometry(VEPComplexGeometry&&) = default;
  VEPComplexGeometry& operator=(VEPComplexGeometry&&) = default;

  CPoint GetStartPoint() const { return m_ptStart; }
  void SetStartPoint(CPoint pt) { m_ptStart = pt; }
  void AddSegment(std::unique_ptr<VEPSegment> pSegment) { m_segments.push_back(std::move(pSegment)); }
  void AddLine(CPoint ptEnd) { AddSegment(std::make_unique<VEPLineSegment>(ptEnd)); }
  void AddBezier(CPoint c1, CPoint c2, CPoint ptEnd) { AddSegment(std::make_unique<VEPBezierSegment>(c1, c2, ptEnd)); }
  void AddArc(CPoint ptEnd, double rx, double ry, double dRotation, BOOL bSweep, BOOL bLargeArc)
  {
    AddSegment(std::make_unique<VEPArcSegment>(ptEnd, rx, ry, dRotation, bSweep, bLargeArc));
  }
  int GetSegmentCount() const { return static_cast<int>(m_segments.size()); }
  const VEPSegment* GetSegment(int i) const { return m_segments[static_cast<size_t>(i)].get(); }
  void RemoveAll() { m_segments.clear(); }

  /// TRUE when the figure closes back to its start point.
  BOOL IsClosed() const { return m_bClosed; }
  void SetClosed(BOOL bClosed) { m_bClosed = bClosed; }

  /// The box of the start point, the end points and the control points; an arc counts with the
  /// square of its larger radius about its centre (its ellipse turned any way fits in it).
  /// Empty for a geometry without segments.
  CRect GetBoundingRect() const;

private:
  CPoint m_ptStart;
  std::vector<std::unique_ptr<VEPSegment>> m_segments;
  BOOL m_bClosed = FALSE;
};

/// One stop of a multi-stop gradient.
struct VEPGradientStop
{
  float fPosition = 0.0f;  ///< 0 to 1
  COLORREF crColor = RGB(255, 255, 255);
  float fOpacity = 1.0f;  ///< 0 to 1
};

/// A multi-stop gradient: stops in order and an angle in degrees (0: top to bottom, 90 and 270:
/// left to right, anything else along the box's diagonal).
class VEPGradient
{
public:
  double GetAngle() const { return m_dAngle; }
  void SetAngle(double dAngle) { m_dAngle = dAngle; }
  int GetStopCount() const { return static_cast<int>(m_stops.size()); }
  const VEPGradientStop& GetStop(int i) const { return m_stops[static_cast<size_t>(i)]; }
  void AddStop(const VEPGradientStop& stop) { m_stops.push_back(stop); }
  void AddStop(float fPosition, COLORREF cr, float fOpacity = 1.0f) { m_stops.push_back({fPosition, cr, fOpacity}); }
  void RemoveAllStops() { m_stops.clear(); }
  const std::vector<VEPGradientStop>& GetStops() const { return m_stops; }

private:
  double m_dAngle = 0.0;
  std::vector<VEPGradientStop> m_stops;
};
