#pragma once
// DCTestUtil.h: small probes over image DCs shared by the drawing tests.

#include "platform/DC.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace dctest {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

/// Colour of a device pixel, whatever the DC's mapping.
inline COLORREF Px(const CImageDC& dc, int x, int y) { return dc.GetBitmap().GetPixel(x, y); }

/// Pixels in [r) that differ from the colour.
inline int CountNot(const CImageDC& dc, const CRect& r, COLORREF c)
{
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (Px(dc, x, y) != c)
        ++n;
  return n;
}

/// Bounding box of the pixels that differ from the colour (empty when none does).
inline CRect InkBox(const CImageDC& dc, COLORREF background)
{
  CRect box(dc.Width(), dc.Height(), -1, -1);
  for (int y = 0; y < dc.Height(); ++y)
    for (int x = 0; x < dc.Width(); ++x)
      if (Px(dc, x, y) != background) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box.right < 0 ? CRect() : box;
}

inline std::string Hex(COLORREF c)
{
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c));
  return buf;
}

struct Probe
{
  int x, y;
  COLORREF color;
};

inline void ExpectProbes(const CImageDC& dc, std::initializer_list<Probe> probes)
{
  for (const Probe& p : probes) {
    EXPECT_EQ(Hex(Px(dc, p.x, p.y)), Hex(p.color)) << "at (" << p.x << "," << p.y << ")";
  }
}

} // namespace dctest
