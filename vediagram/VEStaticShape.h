#pragma once
// VEStaticShape.h: CVEStaticShape, the library's static text shape.

#include "vediagram/VEPortShapes.h"

#include "platform/CString.h"

class CDC;
class CFont;

/// A text in a box. The text is the shape's own member (stored and copied); how it looks is
/// the shape's properties: horizontal and vertical alignment (P_ID_TEXT_HORZ 1501, 1 centre
/// when missing; P_ID_TEXT_VERT 1502, 1 middle), multi-line (1503, word-wrapped in the box),
/// face (1504), point size (1505, 12), colour (1507), weight (1508), italic (1509), underline
/// (1510), strike-out (1511), and the rotation P_ID_FONT_INT_ROTATE_ANGLE (1318, tenths of a
/// degree counter-clockwise, 0 when missing).
///
/// A new static text has no fill and no border (P_ID_BURSHTYPE 0, P_ID_NULL_PEN TRUE); set
/// them and the box draws them under the text. The text is clipped to the box: a rotated text
/// turns about the box's centre. Static texts get no default ports.
class CVEStaticShape : public CVEDrawPortsShape
{
  DECLARE_SERIAL(CVEStaticShape)

public:
  /// Space between the box and the text on each side, in logical units.
  static constexpr int kTextMargin = 2;

  CVEStaticShape();
  CVEStaticShape(const CVEStaticShape& src);
  CVEStaticShape& operator=(const CVEStaticShape& src);

  BOOL Create(CRect& rect, CString strName) override;
  CVEDrawShape* Copy() const override;
  /// The base data, then WORD version 1 and the text.
  void Serialize(CArchive& ar) override;

  const CString& GetText() const { return m_strText; }
  void SetText(const CString& strText) { m_strText = strText; }
  /// The rotation property (tenths of a degree), 0 when missing.
  int GetTextRotation() const;
  /// DrawText's format for the alignment and multi-line properties.
  UINT GetDrawFormat() const;

  /// Fits the box to the text: the top-left corner stays, width and height become the text's
  /// extent (its turned bounds when rotated) plus the margins. Measured on pDC, or on a
  /// private surface when pDC is null (callers pass FALSE). An empty text leaves the box.
  void AdjustTextBoxSize(CDC* pDC = nullptr);

  /// The fill and border the properties ask for, then the text.
  void OnDrawFlat(CDC* pDC) override;
  /// Text has no raised look: the flat pass.
  void OnDraw3d(CDC* pDC) override;

protected:
  /// The shape's font at the given escapement (tenths of a degree).
  void CreateTextFont(CFont& font, int nEscapement) const;
  /// Width and height of the text in the shape's unrotated font on pDC.
  CSize MeasureText(CDC* pDC) const;

private:
  CString m_strText;
};
