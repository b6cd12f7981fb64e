// ExtMeterShape.cpp: the panel voltmeter.

#include "shapes/ExtMeterShape.h"

#include "shapes/OwnShapeIds.h"

#include "vediagram/VEPropIds.h"
#include "vediagram/VEValue.h"
#include "vediagram/VEVisualProxy.h"

#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/GdiObjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Draws a voltmeter and moves its needle. The two draw entry points run the base drawing, let the
// auto-start gate start or drop the timer, then hand over to DrawMeter. DrawScale must come first
// there: it fills m_geo and m_pFont, which the needle and the read-out text then use. The
// animation step changes m_dValue, from which the needle angle and the read-out are worked out at
// the next draw. Geometry, font and range labels are kept between draws and made anew when their
// inputs change.
IMPLEMENT_SERIAL(CExtMeterShape, CVEDrawPortsShape, 1 | VERSIONABLE_SCHEMA)

const char* const CExtMeterShape::kStartUnit = "Volts";

namespace {

// atan2(1, 1) is a quarter of pi, the angle of 45 degrees, so this is pi / 180.
const double kRadPerDegree = std::atan2(1.0, 1.0) / 45.0;

/// Gives back the DC's pen, brush, font, background mode and text alignment on every way out.
class DCState
{
public:
  explicit DCState(CDC* pDC)
    : m_pDC(pDC), m_pPen(pDC->GetCurrentPen()), m_pBrush(pDC->GetCurrentBrush()), m_pFont(pDC->GetCurrentFont()),
      m_nBkMode(pDC->GetBkMode()), m_nAlign(pDC->GetTextAlign())
  {
  }
  // Selects the former objects back, so that pens and brushes local to a draw method are out of
  // the DC before their own destructors run.
  ~DCState()
  {
    m_pDC->SetTextAlign(m_nAlign);
    m_pDC->SetBkMode(m_nBkMode);
    if (m_pFont)
      m_pDC->SelectObject(m_pFont);
    if (m_pBrush)
      m_pDC->SelectObject(m_pBrush);
    if (m_pPen)
      m_pDC->SelectObject(m_pPen);
  }
  // A copy would restore the same DC a second time, at a moment the scope does not control.
  DCState(const DCState&) = delete;
  DCState& operator=(const DCState&) = delete;

private:
  CDC* m_pDC;
  CPen* m_pPen;
  CBrush* m_pBrush;
  CFont* m_pFont;
  int m_nBkMode;
  UINT m_nAlign;
};

} // namespace

// ---------------------------------------------------------------- geometry

CPoint CExtMeterGeometry::PointAt(double dAngle, double dRadius) const
{
  // The sine is subtracted because y grows downwards: an angle of 90 degrees has to land above the
  // centre.
  return CPoint(static_cast<int>(std::lround(cx + dRadius * std::cos(dAngle))),
                static_cast<int>(std::lround(cy - dRadius * std::sin(dAngle))));
}

CExtMeterGeometry CExtMeterGeometry::Calc(const CRect& R)
{
  CExtMeterGeometry g;
  const int w = R.Width(), h = R.Height();
  g.cx = (R.left + R.right) / 2;
  g.cy = R.bottom - h / 16;
  // Below 16 pixels of height the arcs would shrink to nothing; one pixel keeps every point
  // and the font defined.
  g.nOuter = std::max(1, 6 * h / 8);
  g.nInner = std::max(1, g.nOuter / 2);
  g.dStartAngle = 120 * kRadPerDegree;
  g.dEndAngle = 60 * kRadPerDegree;

  // The outer arc runs right to left and the inner one back, so the 26 points form one closed
  // outline. Index 0 is the right outer end, 6 the top, 12 the left outer end, 13 the left inner
  // end and 25 the right inner end.
  for (int i = 0; i <= 12; ++i) {
    g.band[i] = g.PointAt((60 + 5 * i) * kRadPerDegree, g.nOuter);
    g.band[13 + i] = g.PointAt((120 - 5 * i) * kRadPerDegree, g.nInner);
  }
  const CPoint* P = g.band;
  CPoint* Q = g.edge;
  Q[0] = CPoint(P[0].x + 1, P[0].y - 1);
  for (int i = 1; i <= 12; ++i)
    Q[i] = CPoint(P[i].x, P[i].y - 1);
  Q[13] = CPoint(P[13].x - 1, P[13].y + 1);
  for (int i = 14; i <= 24; ++i)
    Q[i] = CPoint(P[i].x, P[i].y + 1);
  Q[25] = CPoint(P[25].x + 1, P[25].y + 1);

  g.x1 = R.left + w / 20;
  g.x2 = R.right - w / 20;
  g.y2 = R.bottom - w / 20;
  // The box top lies 60 % of the way from the bottom edge up to the band's inner right end. For a
  // rectangle 200 wide and 160 high at the origin, cy is 150, the radii are 120 and 60, and
  // Q[25].y is 99. That gives y1 = 160 - 36 = 124, y2 = 150 and a font height of 26 * 85 / 100 =
  // 22.
  g.y1 = R.bottom + (Q[25].y - R.bottom) * 60 / 100;
  g.nFontHeight = std::max(1, (g.y2 - g.y1) * 85 / 100);
  return g;
}

// ---------------------------------------------------------------- lifetime

CExtMeterShape::CExtMeterShape() : m_strUnit(kStartUnit)
{
  m_nType = VE_TYPE_EXT_METER;
  ReleaseBrushObject();
  PutPropValue(P_ID_BK_COLOR, VE_VALUE::Color(RGB(255, 204, 0)));
  PutPropValue(P_ID_TEXT_HORZ, VE_VALUE(0));
  PutPropValue(P_ID_TEXT_VERT, VE_VALUE(0));
  PutPropValue(P_ID_TEXT_MULTILINE, VE_VALUE::Bool(FALSE));
  ShowFontProp(TRUE);
  // The library flag that new meters set: the one kept beside the label text. The factory's
  // caption rule clears it again, so it only marks a meter made outside the factory.
  SetLabelFlag(TRUE);
}

// Assigns through the ports shape directly, after the default constructor has set up the rest. The
// kept geometry, font and labels are not copied, so the first draw of the copy makes its own.
CExtMeterShape::CExtMeterShape(const CExtMeterShape& src) : CExtMeterShape()
{
  CVEDrawPortsShape::operator=(src);
  m_dValue = src.m_dValue;
  m_dMaximum = src.m_dMaximum;
  m_dMinimum = src.m_dMinimum;
  m_nLabelDecimals = src.m_nLabelDecimals;
  m_nValueDecimals = src.m_nValueDecimals;
  m_strUnit = src.m_strUnit;
  m_crNeedle = src.m_crNeedle;
}

CExtMeterShape::~CExtMeterShape() = default;

BOOL CExtMeterShape::Create(CRect& rect, CString strName)
{
  // The rectangle is the caller's own object, so the caller sees it normalised too.
  rect.NormalizeRect();
  AllocMemory(4);
  SetPointAt(0, CPoint(rect.left, rect.top));
  SetPointAt(1, CPoint(rect.right, rect.top));
  SetPointAt(2, CPoint(rect.right, rect.bottom));
  SetPointAt(3, CPoint(rect.left, rect.bottom));
  const BOOL b = CVEDrawPortsShape::Create(rect, strName);
  m_dValue = kStartValue;
  m_dMaximum = kStartMaximum;
  m_dMinimum = kStartMinimum;
  m_nLabelDecimals = kStartLabelDecimals;
  m_nValueDecimals = kStartValueDecimals;
  m_strUnit = kStartUnit;
  m_crNeedle = kStartNeedleColor;
  // This and the steps before it run whatever the base's Create returned; its result is merely
  // passed on.
  CreateDefaultPort(0.5, 0.5);
  UpdateComp();
  return b;
}

void CExtMeterShape::Serialize(CArchive& ar)
{
  CVEDrawPortsShape::Serialize(ar);
}

BOOL CExtMeterShape::GetRotateSpotLocation(CVEPHandleList&)
{
  return FALSE;
}

// ---------------------------------------------------------------- value and animation

void CExtMeterShape::SetMeterValue(double dValue)
{
  // The value is stored unclamped, and the sweep's running value stays as it was, so the next
  // animation step replaces what is set here.
  m_dValue = dValue;
  UpdateControl();
}

void CExtMeterShape::DoAnimateStep()
{
  m_dRunning += m_dStep;
  if (m_dRunning > m_dMaximum) {
    // The sign is forced with fabs, not flipped, so the direction is right whatever it was before.
    // From 4.9 with step 0.2 the sum 5.1 passes 5.0: the step becomes -0.2 and the running value
    // 4.8. A sum exactly on an end does not turn the sweep.
    m_dStep = -std::fabs(m_dStep);
    m_dRunning = m_dMaximum - std::fabs(m_dStep);
  } else if (m_dRunning < m_dMinimum) {
    m_dStep = std::fabs(m_dStep);
    m_dRunning = m_dMinimum + std::fabs(m_dStep);
  }
  m_dValue = m_dRunning;
}

double CExtMeterShape::GetNeedleAngle() const
{
  const double dStart = 120 * kRadPerDegree, dEnd = 60 * kRadPerDegree;
  // The angle falls as the value rises, since the scale runs from 120 degrees down to 60. Value 0
  // in -5 to 5 gives 5 * -60 / 10 + 120 = 90 degrees; value 7 gives 48, which is held at 60.
  double a = (m_dValue - m_dMinimum) * (dEnd - dStart) / (m_dMaximum - m_dMinimum) + dStart;
  if (a <= dEnd)
    a = dEnd;
  else if (a >= dStart)
    a = dStart;
  return a;
}

CString CExtMeterShape::GetValueText() const
{
  CString s;
  s.Format("%.*f", m_nValueDecimals, m_dValue);
  return s;
}

// ---------------------------------------------------------------- drawing

void CExtMeterShape::OnDrawFlat(CDC* pDC)
{
  CVEDrawPortsShape::OnDrawFlat(pDC);
  RunAutoStartGate();
  DrawMeter(pDC);
}

void CExtMeterShape::OnDraw3d(CDC* pDC)
{
  CVEDrawPortsShape::OnDraw3d(pDC);
  RunAutoStartGate();
  DrawMeter(pDC);
}

void CExtMeterShape::DrawMeter(CDC* pDC)
{
  if (!pDC || !CVEPVisualProxy::GetInstance())
    return;
  CRect R = GetSnapRect();
  R.NormalizeRect();
  FillPoly(pDC, GetPoints(), GetSpotCount(), GetBkColor(), GetPatternColor(), GetBrushType());
  // The order sets what lies on top: the needle crosses the read-out box, and the value text goes
  // over the needle.
  DrawScale(pDC, R);
  DrawNeedle(pDC);
  DrawValueText(pDC);
}

void CExtMeterShape::DrawScale(CDC* pDC, const CRect& R)
{
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  if (!pDC || !p)
    return;
  // The geometry follows the rectangle alone, and most draws find it unchanged.
  if (!m_bGeoMade || !(R == m_rcGeo)) {
    m_geo = CExtMeterGeometry::Calc(R);
    m_rcGeo = R;
    m_bGeoMade = true;
  }
  // A reference, not a copy: the text metrics written to m_geo further down are read through g.
  const CExtMeterGeometry& g = m_geo;
  const CPoint* P = g.band;
  const CPoint* Q = g.edge;

  const COLORREF crWindow = GetSysColor(COLOR_WINDOW);
  const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF crHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF crText = GetSysColor(COLOR_BTNTEXT);
  CPen penShadow(PS_SOLID, 1, crShadow);
  CPen penHighlight(PS_SOLID, 1, crHighlight);
  CPen penText(PS_SOLID, 1, crText);
  CBrush brWindow(crWindow);
  // Declared after the pens and the brush, so it is destroyed before them and they are no longer
  // selected when they go.
  DCState state(pDC);

  // The band's sunken edge: dark along the outer arc, light along the inner one.
  pDC->SelectObject(&penShadow);
  pDC->MoveTo(Q[0]);
  // Points 0 to 13 take in the left end as well; the light line starts again at the shared point
  // 13, and the last line closes the right end from 25 to 0.
  p->DoDrawPolyLine(pDC, Q, 14);
  pDC->SelectObject(&penHighlight);
  p->DoDrawPolyLine(pDC, Q + 13, 13);
  p->DoDrawLine(pDC, Q[25], Q[0]);

  pDC->SelectObject(&penText);
  pDC->SelectObject(&brWindow);
  p->DoDrawPolygon(pDC, P, CExtMeterGeometry::kBandPoints);
  // Ticks reach a tenth of the band's depth inwards: with radii 120 and 60 they end at 114.
  const double dTickInner = g.nOuter - (g.nOuter - g.nInner) * 0.1;
  for (int nDegrees : {90, 75, 105}) {
    const double a = nDegrees * kRadPerDegree;
    p->DoDrawLine(pDC, g.PointAt(a, g.nOuter), g.PointAt(a, dTickInner));
  }

  // The read-out box, sunken.
  const CPoint boxShadow[3] = {CPoint(g.x1, g.y2), CPoint(g.x1, g.y1), CPoint(g.x2, g.y1)};
  const CPoint boxHighlight[3] = {CPoint(g.x2, g.y1), CPoint(g.x2, g.y2), CPoint(g.x1, g.y2)};
  pDC->SelectObject(&penShadow);
  p->DoDrawPolyLine(pDC, boxShadow, 3);
  pDC->SelectObject(&penHighlight);
  p->DoDrawPolyLine(pDC, boxHighlight, 3);

  // Only the height follows the geometry; the same font object keeps the DC's font cache warm.
  if (!m_pFont || m_nFontMadeHeight != g.nFontHeight) {
    // Assigning frees the former font, which no DCState scope has left selected in the DC.
    m_pFont = std::make_unique<CFont>();
    m_nFontMadeHeight = g.nFontHeight;
    m_pFont->CreateFont(g.nFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
  }
  pDC->SelectObject(m_pFont.get());
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  // Measured with the font selected, at every draw, because the metrics belong to this DC and Calc
  // resets both text fields to 0.
  m_geo.nTextHeight = tm.tmHeight;
  const int th = m_geo.nTextHeight;
  m_geo.ptText = CPoint(g.x1 + (g.x2 - g.x1) / 2, g.y2 - th / 4);

  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextAlign(TA_BASELINE | TA_CENTER);
  p->DoDrawTextOut(pDC, CPoint(g.ptText.x, g.y1 - th / 4), m_strUnit, 0);

  // A quarter of the text height above the top of the arc. Each label is anchored midway between
  // its end of the band and the rectangle's side.
  const int yLabels = P[6].y - th * 25 / 100;
  pDC->SetTextAlign(TA_BASELINE);
  p->DoDrawTextOut(pDC, CPoint((P[12].x + R.left) / 2, yLabels), m_minLabel.For(m_dMinimum, m_nLabelDecimals), 0);
  pDC->SetTextAlign(TA_BASELINE | TA_RIGHT);
  p->DoDrawTextOut(pDC, CPoint((P[0].x + R.right) / 2, yLabels), m_maxLabel.For(m_dMaximum, m_nLabelDecimals), 0);
}

const CString& CExtMeterShape::Label::For(double d, int nDecimals)
{
  // Comparing the bytes keeps a NaN label from being formatted at every draw, and tells -0.0 from
  // 0.0, whose texts differ. The starting nDecimals of -1 makes the first ordinary call format.
  if (nDecimals != this->nDecimals || std::memcmp(&d, &dValue, sizeof d) != 0) {
    text.Format("%.*lf", nDecimals, d);
    dValue = d, this->nDecimals = nDecimals;
  }
  return text;
}

void CExtMeterShape::DrawNeedle(CDC* pDC)
{
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  if (!pDC || !p)
    return;
  const CExtMeterGeometry& g = m_geo;
  // The tip lies on the outer arc and the base is nInner / 20 to either side of the centre, 97 to
  // 103 for an inner radius of 60 and cx 100. Below an inner radius of 20 the base shrinks to a
  // single point.
  const CPoint pts[3] = {CPoint(g.cx + g.nInner / 20, g.cy), g.PointAt(GetNeedleAngle(), g.nOuter),
                         CPoint(g.cx - g.nInner / 20, g.cy)};
  CPen pen(PS_SOLID, 1, m_crNeedle);
  CBrush brush(m_crNeedle);
  DCState state(pDC);
  pDC->SelectObject(&pen);
  pDC->SelectObject(&brush);
  p->DoDrawPolygon(pDC, pts, 3);
}

void CExtMeterShape::DrawValueText(CDC* pDC)
{
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  if (!pDC || !p || !m_pFont)
    return;
  DCState state(pDC);
  pDC->SelectObject(m_pFont.get());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextAlign(TA_BASELINE | TA_CENTER);
  p->DoDrawTextOut(pDC, m_geo.ptText, GetValueText(), 0);
}
