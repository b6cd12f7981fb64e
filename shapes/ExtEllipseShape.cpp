// ExtEllipseShape.cpp: the blinking lamp.

#include "shapes/ExtEllipseShape.h"

#include "shapes/OwnShapeIds.h"

#include "vediagram/VEPropIds.h"
#include "vediagram/VEValue.h"

#include "platform/Archive.h"

// Blinks by rewriting the fill colour at each animation step; both draw paths run the auto-start
// gate, then leave the drawing to the library's ellipse.
IMPLEMENT_SERIAL(CExtEllipseShape, CVEEllipseShape2, 0)

CExtEllipseShape::CExtEllipseShape()
{
  m_nType = VE_TYPE_EXT_ELLIPSE;
  ReleaseTrackPenObject();
  PutPropValue(P_ID_LINE_WIDTH, VE_VALUE(2));
  ReleaseBrushObject();
  PutPropValue(P_ID_BK_COLOR, VE_VALUE::Color(kLightBlue));
}

// The defaults are set first, then the base assignment brings in the ellipse data of src; m_bLamp
// lies outside that assignment.
CExtEllipseShape::CExtEllipseShape(const CExtEllipseShape& src) : CExtEllipseShape()
{
  CVEEllipseShape2::operator=(src);
}

CExtEllipseShape::~CExtEllipseShape() = default;

void CExtEllipseShape::Serialize(CArchive& ar)
{
  CVEEllipseShape2::Serialize(ar);
}

void CExtEllipseShape::OnDrawFlat(CDC* pDC)
{
  RunAutoStartGate();
  CVEEllipseShape2::OnDrawFlat(pDC);
}

void CExtEllipseShape::OnDraw3d(CDC* pDC)
{
  RunAutoStartGate();
  CVEEllipseShape2::OnDraw3d(pDC);
}

void CExtEllipseShape::DoAnimateStep()
{
  m_bLamp = !m_bLamp;
  SetBkColor(m_bLamp ? kLightBlue : kGreen);
}
