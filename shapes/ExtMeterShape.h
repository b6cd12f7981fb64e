#pragma once
// ExtMeterShape.h: CExtMeterShape, a panel voltmeter with a scale arc, a triangular needle and a
// sunken read-out box; in run mode the needle sweeps back and forth across the range.

#include "shapes/OwnShape.h"

#include "vediagram/VEPortShapes.h"

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <memory>

class CDC;
class CFont;
class CVEPHandleList;

/// Where the meter draws, worked out from its snap rectangle at every draw. Angles are in
/// radians (0 pointing right, counter-clockwise); a point at angle a and radius r is
/// (cx + r cos a, cy - r sin a), each coordinate rounded half away from zero.
struct CExtMeterGeometry
{
  static constexpr int kBandPoints = 26;

  int cx = 0;  ///< centre of the arcs: the middle of the rectangle, h / 16 above its bottom
  int cy = 0;
  int nOuter = 0;  ///< 6 h / 8, at least 1
  int nInner = 0;  ///< outer / 2, at least 1
  double dStartAngle = 0.0;  ///< 120 degrees: the left end of the scale
  double dEndAngle = 0.0;    ///< 60 degrees: the right end
  /// The band: 0 to 12 on the outer arc from 60 to 120 degrees in steps of 5, 13 to 25 on the
  /// inner arc back from 120 to 60.
  CPoint band[kBandPoints];
  /// The band's sunken edge: the band points moved one pixel outwards.
  CPoint edge[kBandPoints];
  /// The read-out box (x1, y1) to (x2, y2).
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  /// Height asked of the read-out font: 85 % of the box height, at least 1.
  int nFontHeight = 0;
  /// From the read-out font's metrics at the draw (0 before a draw): its text height, and the
  /// baseline point of the read-out text.
  int nTextHeight = 0;
  CPoint ptText;

  /// Everything but the text metrics, for the normalised rectangle R.
  static CExtMeterGeometry Calc(const CRect& R);
  /// The point at an angle (radians) and radius about (cx, cy).
  CPoint PointAt(double dAngle, double dRadius) const;
};

/// Type 803, schema 1 with the versionable flag (objects of any stored schema are read).
///
/// Its value runs from the minimum -5.0 to the maximum 5.0; the needle points at the value
/// (held at the ends of the scale for values beyond it) and the read-out shows the value itself
/// with 3 decimals under the unit text "Volts", the two range ends with 1 decimal. None of these
/// settings is stored (Serialize is the ports shape's): a loaded meter has the start values.
///
/// The sweep: from 0.0, each animation step adds the step (0.2, its sign the direction) to the
/// running value; a sum beyond an end turns the sweep and puts the running value one step inside
/// that end instead. The step then shows the running value. Own timer: 100 ms, plain rule; the
/// auto-start gate runs after the base drawing.
///
/// Drawing: the shape's points filled with its fill, the band in the window colour with three
/// ticks, the needle in the needle colour, the texts in the read-out font (Arial), all through
/// the current visual proxy. A rectangle too small for the arcs still draws, with radii and a
/// font height of at least 1.
class CExtMeterShape : public COwnAnimatedShape<CExtMeterShape, CVEDrawPortsShape>
{
  DECLARE_SERIAL(CExtMeterShape)

public:
  static constexpr UINT kTimerElapse = 100;
  static constexpr double kStartValue = 0.0;
  static constexpr double kStartMaximum = 5.0;
  static constexpr double kStartMinimum = -5.0;
  static constexpr int kStartLabelDecimals = 1;
  static constexpr int kStartValueDecimals = 3;
  static constexpr COLORREF kStartNeedleColor = RGB(255, 0, 0);
  static constexpr double kStartStep = 0.2;
  /// The unit text of a new meter.
  static const char* const kStartUnit;

  CExtMeterShape();
  /// The ports shape's data of src with its value, range, decimals, unit and needle colour; the
  /// sweep starts again (step 0.2, running value 0.0) and no timer is held.
  CExtMeterShape(const CExtMeterShape& src);
  ~CExtMeterShape() override;

  /// The four corners of the (normalised) rectangle as points, the ports shape's Create, the
  /// start value, range, decimals, unit and needle colour, one port at the centre.
  BOOL Create(CRect& rect, CString strName) override;
  void Serialize(CArchive& ar) override;
  void OnDrawFlat(CDC* pDC) override;
  void OnDraw3d(CDC* pDC) override;
  /// The meter has no rotation handle: FALSE.
  BOOL GetRotateSpotLocation(CVEPHandleList& list) override;

  UINT GetTimerElapse() const override { return kTimerElapse; }
  void DoAnimateStep() override;

  /// Stores the value and asks for a repaint.
  void SetMeterValue(double dValue);
  double GetMeterValue() const { return m_dValue; }
  double GetMaximum() const { return m_dMaximum; }
  double GetMinimum() const { return m_dMinimum; }
  int GetLabelDecimals() const { return m_nLabelDecimals; }
  int GetValueDecimals() const { return m_nValueDecimals; }
  const CString& GetUnitText() const { return m_strUnit; }
  COLORREF GetNeedleColor() const { return m_crNeedle; }
  double GetStep() const { return m_dStep; }
  double GetRunningValue() const { return m_dRunning; }

  /// The geometry of the last draw.
  const CExtMeterGeometry& GetGeometry() const { return m_geo; }
  /// The needle's angle (radians) for the value on the last draw's geometry: the value's place
  /// on the scale, held within 60 to 120 degrees.
  double GetNeedleAngle() const;
  /// The read-out text: the value with the value decimals.
  CString GetValueText() const;

protected:
  /// The band, its edge, the ticks, the read-out box, the unit and the two range labels; makes
  /// the read-out font and the geometry of this draw.
  void DrawScale(CDC* pDC, const CRect& R);
  void DrawNeedle(CDC* pDC);
  void DrawValueText(CDC* pDC);

private:
  void DrawMeter(CDC* pDC);

  double m_dValue = kStartValue;
  double m_dMaximum = kStartMaximum;
  double m_dMinimum = kStartMinimum;
  int m_nLabelDecimals = kStartLabelDecimals;
  int m_nValueDecimals = kStartValueDecimals;
  CString m_strUnit;
  COLORREF m_crNeedle = kStartNeedleColor;
  double m_dStep = kStartStep;
  double m_dRunning = kStartValue;

  CExtMeterGeometry m_geo;
  CRect m_rcGeo;            ///< the rectangle m_geo was worked out for
  bool m_bGeoMade = false;
  std::unique_ptr<CFont> m_pFont;  ///< the read-out font, made anew when its height changes
  int m_nFontMadeHeight = 0;       ///< the height m_pFont was made with

  /// A number's text in a number of decimals, kept while both stay the same: the range labels
  /// are drawn at every repaint and change seldom.
  struct Label
  {
    const CString& For(double d, int nDecimals);
    double dValue = 0;
    int nDecimals = -1;
    CString text;
  };
  Label m_minLabel, m_maxLabel;
};
