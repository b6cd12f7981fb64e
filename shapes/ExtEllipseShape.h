#pragma once
// ExtEllipseShape.h: CExtEllipseShape, a signal lamp: the library's ellipse whose fill blinks
// between light blue and green in run mode.

#include "shapes/OwnShape.h"

#include "vediagram/VEShapes.h"

#include "platform/Types.h"

/// Type 804. New lamps have a line 2 wide and the light-blue fill.
///
/// Each animation step inverts the lamp flag (TRUE in every new, copied or loaded lamp) and
/// writes the matching colour into the shape's own fill colour: light blue for TRUE, green
/// for FALSE. So the first step of any lamp turns it green, whatever colour it showed, and a
/// lamp keeps the colour of its last step when run mode ends (and is saved with it).
///
/// Own timer: 400 ms, plain rule; the auto-start gate runs before the ellipse is drawn.
/// Nothing of its own is stored: Serialize is the ellipse's.
class CExtEllipseShape : public COwnAnimatedShape<CExtEllipseShape, CVEEllipseShape2>
{
  DECLARE_SERIAL(CExtEllipseShape)

public:
  static constexpr COLORREF kLightBlue = RGB(0, 204, 255);  ///< shown while the flag is TRUE
  static constexpr COLORREF kGreen = RGB(0, 255, 0);        ///< shown while it is FALSE
  static constexpr UINT kTimerElapse = 400;

  CExtEllipseShape();
  /// The ellipse's data of src; the lamp flag starts TRUE again and no timer is held.
  CExtEllipseShape(const CExtEllipseShape& src);
  ~CExtEllipseShape() override;

  void Serialize(CArchive& ar) override;
  void OnDrawFlat(CDC* pDC) override;
  void OnDraw3d(CDC* pDC) override;

  UINT GetTimerElapse() const override { return kTimerElapse; }
  void DoAnimateStep() override;

  /// TRUE while the light-blue colour is the one shown by the last step (or none yet).
  BOOL GetLampFlag() const { return m_bLamp; }

private:
  BOOL m_bLamp = TRUE;
};
