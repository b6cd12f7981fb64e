// VEStaticShape.cpp: static text drawn through the visual proxy.

#include "vediagram/VEStaticShape.h"

#include "vediagram/VESavedDC.h"
#include "vediagram/VEShapeRecord.h"
#include "vediagram/VEVisualProxy.h"

#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/GdiObjects.h"

#include <algorithm>
#include <cmath>

// A text is drawn inside its box, upright or turned, and the box can be fitted to the text.
// Alignment, font and rotation are read from the shape's properties at each use, so only the
// string itself is a member. Drawing paints fill and border first, then clips to the box and
// places the text: upright text by DrawText's format, turned text from a computed origin. Fitting
// measures with the same font builder and then repositions the shape.
IMPLEMENT_SERIAL(CVEStaticShape, CVEDrawPortsShape, 0)

namespace {

constexpr WORD kStaticRecordVersion = 1;
constexpr double kPi = 3.14159265358979323846;

} // namespace

CVEStaticShape::CVEStaticShape()
{
  m_nType = VE_TYPE_STATIC;
  ReleaseBrushObject();
  PutPropIntValue(P_ID_BURSHTYPE, VEFILL_NONE);
  ReleaseTrackPenObject();
  PutPropBoolValue(P_ID_NULL_PEN, TRUE);
}

// The no-fill and no-border defaults of the other constructor are not applied here; the look of a
// copy comes from the assignment.
CVEStaticShape::CVEStaticShape(const CVEStaticShape& src) : CVEDrawPortsShape()
{
  m_nType = VE_TYPE_STATIC;
  *this = src;
}

CVEStaticShape& CVEStaticShape::operator=(const CVEStaticShape& src)
{
  if (this == &src)
    return *this;
  CVEDrawPortsShape::operator=(src);
  // The base knows nothing of this member, so a further one would need a line here and in
  // Serialize.
  m_strText = src.m_strText;
  return *this;
}

BOOL CVEStaticShape::Create(CRect& rect, CString strName)
{
  return CVEDrawPortsShape::Create(rect, strName);
}

CVEDrawShape* CVEStaticShape::Copy() const
{
  return new CVEStaticShape(*this);
}

void CVEStaticShape::Serialize(CArchive& ar)
{
  CVEDrawPortsShape::Serialize(ar);
  if (ar.IsStoring()) {
    VEStoreRecordVersion(ar, kStaticRecordVersion);
    ar << m_strText;
    return;
  }
  VELoadRecordVersion(ar, kStaticRecordVersion, "CVEStaticShape");
  // Read into a local, so a failing read leaves the old text in place, although the base data has
  // been loaded by then.
  CString strText;
  ar >> strText;
  m_strText = strText;
}

int CVEStaticShape::GetTextRotation() const
{
  int n = 0;
  GetPropIntValue(P_ID_FONT_INT_ROTATE_ANGLE, n);
  return n;
}

UINT CVEStaticShape::GetDrawFormat() const
{
  // Without DT_NOPREFIX an ampersand would be swallowed and underline the next character.
  UINT nFormat = DT_NOPREFIX;
  switch (GetTextHorzAlignment()) {
  case 1: nFormat |= DT_CENTER; break;
  case 2: nFormat |= DT_RIGHT; break;
  default: break;
  }
  // DrawText honours the vertical flags for single lines only, so wrapped text leaves without them
  // and OnDrawFlat places it.
  if (IsMultiLine())
    return nFormat | DT_WORDBREAK;
  nFormat |= DT_SINGLELINE;
  switch (GetTextVertAlignment()) {
  case 1: nFormat |= DT_VCENTER; break;
  case 2: nFormat |= DT_BOTTOM; break;
  default: break;
  }
  return nFormat;
}

void CVEStaticShape::CreateTextFont(CFont& font, int nEscapement) const
{
  // Point sizes are at 96 logical units an inch; zoom reaches text through the DC's transform.
  const int nHeight = -std::max(1, CVEDrawHelper::RoundValue(GetPointSize() * 96.0 / 72.0));
  const int nWeight = std::clamp(GetWeight(), 0, 1000);
  font.CreateFont(nHeight, 0, nEscapement, nEscapement, nWeight, GetItalic() ? 1 : 0, GetUnderline() ? 1 : 0,
                  GetStrikeOut() ? 1 : 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                  DEFAULT_PITCH | FF_DONTCARE, GetFaceName());
}

CSize CVEStaticShape::MeasureText(CDC* pDC) const
{
  CFont font;
  CreateTextFont(font, 0);
  CFont* pOld = pDC->SelectObject(&font);
  CRect rc(0, 0, 0, 0);
  // No DT_WORDBREAK here: multi-line text breaks only at its own line ends, and the longest line
  // sets the width.
  UINT nFormat = DT_CALCRECT | DT_NOPREFIX;
  if (!IsMultiLine())
    nFormat |= DT_SINGLELINE;
  pDC->DrawText(m_strText, &rc, nFormat);
  pDC->SelectObject(pOld);
  return CSize(rc.Width(), rc.Height());
}

void CVEStaticShape::AdjustTextBoxSize(CDC* pDC)
{
  if (m_strText.IsEmpty())
    return;
  // Declared outside the branch so that it outlives the measuring. One pixel is enough, as
  // DT_CALCRECT draws nothing.
  CImageDC dcScratch;
  if (!pDC) {
    dcScratch.Create(1, 1);
    pDC = &dcScratch;
  }
  CSize ext = MeasureText(pDC);
  const int nAngle = GetTextRotation() % 3600;
  if (nAngle != 0) {
    // The bounds of the turned text, rounded up so no fraction is cut. An extent of 80 by 20 at
    // 300 (30 degrees) becomes 80 by 58, and the margins make the box 84 by 62.
    const double a = nAngle / 10.0 * kPi / 180.0;
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    ext = CSize(static_cast<int>(std::ceil(ext.cx * c + ext.cy * s)), static_cast<int>(std::ceil(ext.cx * s + ext.cy * c)));
  }
  const CRect rc = GetSnapRect();
  PositionShape(CRect(rc.left, rc.top, rc.left + ext.cx + 2 * kTextMargin, rc.top + ext.cy + 2 * kTextMargin));
}

void CVEStaticShape::OnDrawFlat(CDC* pDC)
{
  CVEPVisualProxy* pProxy = CVEPVisualProxy::GetInstance();
  if (!pDC || !pProxy)
    return;
  // Comes before the clip is set, so the clip limits the text and not the border.
  if (HasFill() || HasLine())
    CVEDrawPortsShape::OnDrawFlat(pDC);
  if (m_strText.IsEmpty())
    return;

  const CRect rcBox = GetSnapRect();
  CVESavedDC saved(pDC);
  pDC->IntersectClipRect(&rcBox);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetFontColor());
  // Full turns drop out, so 3600 takes the upright path; a negative angle keeps its sign.
  const int nAngle = GetTextRotation() % 3600;
  CFont font;
  CreateTextFont(font, nAngle);
  pDC->SelectObject(&font);

  CRect rcText(rcBox);
  rcText.DeflateRect(kTextMargin, kTextMargin);
  if (nAngle == 0) {
    UINT nFormat = GetDrawFormat();
    if (nFormat & DT_WORDBREAK) {
      // DrawText places only single lines vertically; wrapped text is placed here.
      CRect rcCalc(rcText.left, rcText.top, rcText.right, rcText.top);
      // Measured at the width used for drawing, since the width decides where lines wrap. With 100
      // units of height and h = 40, middle moves the top down by 30 and bottom by 60. Text taller
      // than the box stays at the top, so its end is cut off, not its start.
      const int h = pDC->DrawText(m_strText, &rcCalc, nFormat | DT_CALCRECT);
      const int nVert = GetTextVertAlignment();
      if (nVert == 1)
        rcText.top += std::max(0, (rcText.Height() - h) / 2);
      else if (nVert == 2)
        rcText.top = std::max(rcText.top, rcText.bottom - h);
    }
    pProxy->DrawTextA(pDC, m_strText, rcText, nFormat);
    return;
  }
  // A turned text is one line about the box's centre: its top-left corner is the centre less
  // half its width along the baseline and half its height across it.
  CFont flat;
  // The extent is taken with an unturned font to get width along the baseline and height across
  // it; the turned font is selected again before drawing.
  CreateTextFont(flat, 0);
  CFont* pTurned = pDC->SelectObject(&flat);
  const CSize ext = pDC->GetTextExtent(m_strText);
  pDC->SelectObject(pTurned);
  const double a = nAngle / 10.0 * kPi / 180.0;
  const double bx = std::cos(a), by = -std::sin(a);  // baseline direction on the screen
  const double dx = std::sin(a), dy = std::cos(a);   // from the top of the text down
  const double cx = (rcBox.left + rcBox.right) / 2.0, cy = (rcBox.top + rcBox.bottom) / 2.0;
  // At 900 the baseline points straight up. An extent of 80 by 20 in a box centred on (100, 100)
  // starts at (90, 140) and runs up to y = 60.
  const CPoint origin(CVEDrawHelper::RoundValue(cx - bx * ext.cx / 2.0 - dx * ext.cy / 2.0),
                      CVEDrawHelper::RoundValue(cy - by * ext.cx / 2.0 - dy * ext.cy / 2.0));
  // The origin is the text's top-left corner, so another alignment left in the DC would shift the
  // text.
  pDC->SetTextAlign(TA_LEFT | TA_TOP);
  pProxy->DoDrawTextOut(pDC, origin, m_strText, 0);
}

void CVEStaticShape::OnDraw3d(CDC* pDC)
{
  OnDrawFlat(pDC);
}
