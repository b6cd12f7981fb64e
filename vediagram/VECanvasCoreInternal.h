#pragma once
// VECanvasCoreInternal.h: what the VECanvasCore*.cpp files share (tool calls, handle geometry,
// overlap); nothing else includes it.

#include "vediagram/VECanvasCore.h"
#include "vediagram/VECanvasTool.h"

#include "platform/Geometry.h"

template <typename F>
void CVEPCanvasCore::CallTool(F f)
{
  if (!m_pTool)
    return;
  ++m_nInTool;
  f(*m_pTool);
  --m_nInTool;
  AfterToolEvent();
}

namespace vecanvascore {

constexpr int kHandleSize = 7;        ///< selection handles, device pixels
constexpr int kAddiSize = 16;         ///< additional handles, device pixels
constexpr int kAddiGap = 4;

inline CRect HandleSquare(CPoint ptDevice)
{
  return CRect(ptDevice.x - kHandleSize / 2, ptDevice.y - kHandleSize / 2, ptDevice.x + kHandleSize / 2 + 1,
               ptDevice.y + kHandleSize / 2 + 1);
}

/// Overlap with edges included, so that a shape of no width (a straight line) still meets.
inline bool Touches(const CRect& a, const CRect& b)
{
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace vecanvascore
