#pragma once
// Raster.h: pixel-level helpers behind CDC: colour conversion, the bitwise raster
// operations and the cosmetic line walk, on 32-bit xRGB pixels of Cairo image surfaces.

#include "platform/Types.h"

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <cwchar>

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

/// n copies of v from p on: the C library's wide-character fill is the fastest there is, and
/// its characters are 32 bits here.
inline void FillPixels(Pixel* p, std::size_t n, Pixel v)
{
  static_assert(sizeof(wchar_t) == sizeof(Pixel), "wchar_t must be 32 bits wide");
  std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(v), n);
}

/// ceil(a / b) for b > 0.
constexpr std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

/// Walks the pixels of a GDI line from (x0, y0) towards (x1, y1), excluding the end point
/// (Bresenham, x-major when |dx| >= |dy|), calling f(x, y) for the pixels whose major
/// coordinate lies in [left, right) x [top, bottom) and skip(n) for the n pixels passed
/// before them, so that a line style keeps its phase. The pixels are exactly those of the
/// unclipped walk; the work is bounded by the window, not by the line's length.
template <typename F, typename S>
void WalkLine(int x0, int y0, int x1, int y1, int left, int top, int right, int bottom, F&& f, S&& skip)
{
  const std::int64_t dx = std::abs(static_cast<std::int64_t>(x1) - x0), dy = std::abs(static_cast<std::int64_t>(y1) - y0);
  const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  const bool xMajor = dx >= dy;
  const std::int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  const std::int64_t m0 = xMajor ? x0 : y0;
  const int sm = xMajor ? sx : sy, sn = xMajor ? sy : sx;
  const std::int64_t lo = xMajor ? left : top, hi = xMajor ? right : bottom;
  // Steps j whose major coordinate m0 + sm * j lies in [lo, hi).
  std::int64_t j0 = sm > 0 ? lo - m0 : m0 - hi + 1;
  std::int64_t j1 = sm > 0 ? hi - m0 : m0 - lo + 1;
  j0 = std::max<std::int64_t>(j0, 0);
  j1 = std::min<std::int64_t>(j1, major);
  if (j0 >= j1)
    return;
  if (j0 > 0)
    skip(j0);
  // After j steps the minor coordinate has moved n = ceil((2 minor j - major) / (2 major)).
  std::int64_t n = j0 == 0 ? 0 : CeilDiv(2 * minor * j0 - major, 2 * major);
  std::int64_t err = 2 * minor - major + 2 * minor * j0 - 2 * major * n;
  for (std::int64_t j = j0; j < j1; ++j) {
    const std::int64_t m = m0 + sm * j;
    const std::int64_t k = (xMajor ? y0 : x0) + sn * n;
    if (xMajor)
      f(static_cast<int>(m), static_cast<int>(k));
    else
      f(static_cast<int>(k), static_cast<int>(m));
    if (err > 0) {
      ++n;
      err -= 2 * major;
    }
    err += 2 * minor;
  }
}

/// The whole line, unclipped.
template <typename F>
void WalkLine(int x0, int y0, int x1, int y1, F&& f)
{
  WalkLine(x0, y0, x1, y1, -(1 << 30), -(1 << 30), 1 << 30, 1 << 30, f, [](std::int64_t) {});
}

} // namespace raster
