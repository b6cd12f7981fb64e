// VEBitmap.cpp: CVEBitmap on a GDI bitmap object.

#include "vediagram/VEBitmap.h"

#include "platform/DC.h"
#include "platform/ImageIO.h"

#include <cstring>

namespace {

// A private copy of src's pixels (monochrome bitmaps become colour ones), so that the owner of
// src may change or drop it.
BOOL CopyPixels(const CBitmap& src, CBitmap& dst)
{
  cairo_surface_t* s = src.GetSurface();
  if (!s)
    return FALSE;
  // Both formats take four bytes a pixel, which the row copy below relies on.
  const cairo_format_t fmt = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_surface_t* d = cairo_image_surface_create(fmt, w, h);
  if (cairo_surface_status(d) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(d);
    return FALSE;
  }
  // Cairo may hold pending drawing, so it is flushed before the pixels are read directly; the
  // target is marked dirty after the direct write for the same reason.
  cairo_surface_flush(s);
  const int ss = cairo_image_surface_get_stride(s), ds = cairo_image_surface_get_stride(d);
  const unsigned char* sp = cairo_image_surface_get_data(s);
  unsigned char* dp = cairo_image_surface_get_data(d);
  // Copied row by row because the two strides may differ.
  for (int y = 0; y < h; ++y)
    std::memcpy(dp + static_cast<size_t>(y) * ds, sp + static_cast<size_t>(y) * ss, static_cast<size_t>(w) * 4);
  cairo_surface_mark_dirty(d);
  const BOOL ok = dst.AttachSurface(d);
  // Drops only this function's reference, on success and on failure alike.
  cairo_surface_destroy(d);
  return ok;
}

} // namespace

// Copies the pixels but not the cached DIB, which is built again on demand. If the copy fails, the
// new object is empty but keeps the transparency settings.
CVEBitmap::CVEBitmap(const CVEBitmap& other)
    : m_bCornerTransparent(other.m_bCornerTransparent), m_crTransparent(other.m_crTransparent)
{
  if (other.HasData())
    CopyPixels(other.m_bitmap, m_bitmap);
}

CVEBitmap& CVEBitmap::operator=(const CVEBitmap& other)
{
  // Without this check, Clear would drop the very pixels about to be copied.
  if (this == &other)
    return *this;
  Clear();
  if (other.HasData())
    CopyPixels(other.m_bitmap, m_bitmap);
  // Set after Clear, which resets the transparent colour.
  m_bCornerTransparent = other.m_bCornerTransparent;
  m_crTransparent = other.m_crTransparent;
  return *this;
}

BOOL CVEBitmap::Read(const CString& strPath)
{
  // Cleared first, so a failed load leaves the object empty instead of showing the old picture.
  Clear();
  CBitmap loaded;
  if (strPath.IsEmpty() || !ImageLoad(strPath, loaded))
    return FALSE;
  m_bitmap.AttachData(loaded.Data());
  return HasData();
}

BOOL CVEBitmap::Read(const CString& strPath, COLORREF crTransparent)
{
  if (!Read(strPath))
    return FALSE;
  // Must follow Read, whose Clear sets the colour to CLR_INVALID.
  m_crTransparent = crTransparent;
  return TRUE;
}

// Leaves m_bCornerTransparent as it was.
void CVEBitmap::Clear()
{
  m_bitmap.DeleteObject();
  m_crTransparent = CLR_INVALID;
  Changed();
}

// Fills m_dib once, with a header followed by 32-bit pixels, and returns at once while it is
// filled; any change of pixels must therefore empty it.
void CVEBitmap::BuildDib() const
{
  if (!m_dib.empty() || !HasData())
    return;
  const int w = m_bitmap.Width(), h = m_bitmap.Height();
  // Four bytes a pixel keep each row on the DWORD boundary a DIB requires, without padding.
  const size_t row = static_cast<size_t>(w) * 4;
  m_dib.assign(sizeof(BITMAPINFOHEADER) + row * static_cast<size_t>(h), 0);
  BITMAPINFOHEADER hdr{};
  hdr.biSize = sizeof(BITMAPINFOHEADER);
  hdr.biWidth = w;
  hdr.biHeight = h;
  hdr.biPlanes = 1;
  hdr.biBitCount = 32;
  hdr.biCompression = BI_RGB;
  hdr.biSizeImage = static_cast<DWORD>(row * static_cast<size_t>(h));
  std::memcpy(m_dib.data(), &hdr, sizeof hdr);
  cairo_surface_t* s = m_bitmap.GetSurface();
  cairo_surface_flush(s);
  const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* src = cairo_image_surface_get_data(s);
  BYTE* bits = m_dib.data() + sizeof(BITMAPINFOHEADER);
  for (int y = 0; y < h; ++y) {
    const auto* p = reinterpret_cast<const std::uint32_t*>(src + static_cast<size_t>(y) * stride);
    // A positive biHeight means bottom-up rows: with h = 3, source row 0 lands in DIB row 2.
    BYTE* d = bits + row * static_cast<size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t px = p[x];
      // RGB24 leaves its top byte undefined, so such pixels are written as opaque.
      unsigned a = alpha ? px >> 24 : 255u;
      unsigned r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
      // Alpha 0 is left out to avoid dividing by zero, and 255 needs no change. With a = 128, a
      // stored red of 64 becomes 64 * 255 / 128 = 127.
      if (alpha && a != 0 && a != 255) {
        // Cairo stores premultiplied colour; a DIB holds it straight.
        r = r * 255 / a, g = g * 255 / a, b = b * 255 / a;
      }
      d[4 * x] = static_cast<BYTE>(b);
      d[4 * x + 1] = static_cast<BYTE>(g);
      d[4 * x + 2] = static_cast<BYTE>(r);
      d[4 * x + 3] = static_cast<BYTE>(a);
    }
  }
}

// Null for an empty bitmap. The pointer leads into m_dib, so it holds only until that buffer
// changes.
const BITMAPINFO* CVEBitmap::GetBitmapInfo() const
{
  BuildDib();
  return m_dib.empty() ? nullptr : reinterpret_cast<const BITMAPINFO*>(m_dib.data());
}

const void* CVEBitmap::GetBits() const
{
  BuildDib();
  // At 32 bits with BI_RGB there is no colour table, so the pixels start right after the header.
  return m_dib.empty() ? nullptr : m_dib.data() + sizeof(BITMAPINFOHEADER);
}

BOOL CVEBitmap::Stretch(CDC* pDC, int x, int y, int w, int h, int sx, int sy, int sw, int sh, DWORD dwRop) const
{
  if (!pDC || !HasData())
    return FALSE;
  return pDC->StretchBitmap(x, y, w, h, m_bitmap, sx, sy, sw, sh, dwRop);
}

BOOL CVEBitmap::MakeNewBitmap(CDC* pDC, CBitmap* pBitmap)
{
  // A given bitmap with a handle wins; otherwise the bitmap currently selected in pDC is taken.
  const CBitmap* pSrc = pBitmap && pBitmap->GetSafeHandle() ? pBitmap : (pDC ? pDC->GetCurrentBitmap() : nullptr);
  if (!pSrc || !pSrc->GetSafeHandle())
    return FALSE;
  // Copied before Clear, so a failure keeps the old picture and the source may even be this
  // object's own bitmap.
  CBitmap copy;
  if (!CopyPixels(*pSrc, copy))
    return FALSE;
  Clear();
  m_bitmap.AttachData(copy.Data());
  return TRUE;
}

BOOL CVEBitmap::MakeNewBitmap(HBITMAP hBitmap, CDC*)
{
  // The context is ignored: a null handle gives FALSE and does not fall back to the context's
  // bitmap.
  return hBitmap ? MakeNewBitmap(nullptr, hBitmap) : FALSE;
}
