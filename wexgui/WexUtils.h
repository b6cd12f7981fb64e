#pragma once
// WexUtils.h: the framework's globals: wexUtils (DPI scaling) and wexData (settings).

#include "platform/Geometry.h"
#include "platform/Types.h"

/// Sizes for the screen's resolution: 96 dpi is scale 1.
class CWEXPwexUtils
{
public:
  /// The screen's scale against 96 dpi (1.0 when there is no screen).
  double GetDPIScale() const;
  /// Test seam: a fixed scale; 0 goes back to the screen's.
  void SetDPIScaleForTesting(double dScale) { m_dForcedScale = dScale; }
  /// n scaled and rounded half away from zero.
  int ScaleByDPI(int n) const;
  CSize ScaleByDPI(const CSize& size) const;
  CRect ScaleByDPI(const CRect& rect) const;

private:
  double m_dForcedScale = 0.0;
};

/// Settings of the framework that the programs write; their meaning is the framework's.
class CWEXPGlobalData
{
public:
  /// Set at the start of the main frame's creation.
  BOOL m_bUseSystemFont = FALSE;
  BOOL m_bIsBlackHighContrast = FALSE;
  BOOL m_bIsWhiteHighContrast = FALSE;
};

extern CWEXPwexUtils wexUtils;
extern CWEXPGlobalData wexData;
