#pragma once
// Raster.h: pixel-level helpers behind CDC: colour conversion, the bitwise raster
// operations and the cosmetic line walk, on 32-bit xRGB pixels of Cairo image surfaces.

#include "platform/Types.h"

#include <cstdint>
#include <cstdlib>

namespace raster {

/// A Cairo image pixel (CAIRO_FORMAT_RGB24 or ARGB32 in native order: 0xAARRGGBB).
using Pixel = std::uint32_t;

constexpr Pixel kAlpha = 0xFF000000u;
constexpr Pixel kRgbMask = 0x00FFFFFFu;

/// COLORREF (0x00BBGGRR) to an opaque pixel; the high byte of the COLORREF is ignored.
constexpr Pixel ToPixel(COLORREF c)
{
  return kAlpha | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
/// Pixel to COLORREF; alpha is dropped.
constexpr COLORREF ToColorRef(Pixel p)
{
  return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

/// R2_* applied to pen colour p and destination d; the result is opaque. The code is the
/// GDI one (1 to 16): bit (2*P + D) of code-1 gives the result bit.
inline Pixel Rop2(int rop2, Pixel p, Pixel d)
{
  const unsigned t = static_cast<unsigned>(rop2 - 1) & 15u;
  Pixel r = 0;
  if (t & 8u) r |= p & d;
  if (t & 4u) r |= p & ~d;
  if (t & 2u) r |= ~p & d;
  if (t & 1u) r |= ~p & ~d;
  return kAlpha | (r & kRgbMask);
}

/// A ternary raster operation's truth table (bits 16-23 of the ROP code) applied to pattern p,
/// source s and destination d; bit (4*P + 2*S + D) gives the result bit. The result is opaque.
inline Pixel Rop3(unsigned table, Pixel p, Pixel s, Pixel d)
{
  Pixel r = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!(table & (1u << i)))
      continue;
    const Pixel tp = (i & 4u) ? p : ~p;
    const Pixel ts = (i & 2u) ? s : ~s;
    const Pixel td = (i & 1u) ? d : ~d;
    r |= tp & ts & td;
  }
  return kAlpha | (r & kRgbMask);
}

/// Walks the pixels of a GDI line from (x0, y0) towards (x1, y1), excluding the end point,
/// calling f(x, y) for each (Bresenham, x-major when |dx| >= |dy|).
template <typename F>
void WalkLine(int x0, int y0, int x1, int y1, F&& f)
{
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  if (dx >= dy) {
    int err = 2 * dy - dx;
    for (int i = 0, x = x0, y = y0; i < dx; ++i, x += sx) {
      f(x, y);
      if (err > 0) { y += sy; err -= 2 * dx; }
      err += 2 * dy;
    }
  } else {
    int err = 2 * dx - dy;
    for (int i = 0, x = x0, y = y0; i < dy; ++i, y += sy) {
      f(x, y);
      if (err > 0) { x += sx; err -= 2 * dy; }
      err += 2 * dx;
    }
  }
}

} // namespace raster
