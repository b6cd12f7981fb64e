// Bitmap.cpp: CBitmap and the DIB conversions.

#include "platform/Bitmap.h"

#include "platform/DC.h"
#include "platform/ImageIO.h"
#include "platform/Raster.h"
#include "platform/Resources.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using raster::Pixel;

// Cairo's own limit, and a bound on what one bitmap may allocate.
constexpr int kMaxSide = 32767;
// At 4 bytes a pixel this caps a surface near 1 GiB, so the byte count that CreateBitmap narrows
// to a DWORD still fits.
constexpr long long kMaxPixels = 1LL << 28;

// Takes long long so that the product cannot overflow and a negated 32-bit height still fits. Both
// limits matter: 16384 x 16384 is exactly 2^28 and passes, while 32767 x 32767 meets the side
// limit but fails on area.
bool SizeOk(long long w, long long h)
{
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// Returns a new surface that the caller owns, or null. Both formats use 32 bits a pixel, which is
// why the row code can treat them alike.
cairo_surface_t* NewSurface(int w, int h, bool bAlpha)
{
  cairo_surface_t* s = cairo_image_surface_create(bAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
  // Cairo reports failure through a non-null error surface, so the status has to be tested rather
  // than the pointer.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

// The stride is in bytes, so the offset is added to the byte pointer before the cast to Pixel.
// Callers that write through the result must mark the surface dirty afterwards.
Pixel* Row(cairo_surface_t* s, int y)
{
  return reinterpret_cast<Pixel*>(cairo_image_surface_get_data(s) +
                                  static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

// Rows of 1-bit pixels are padded to 16 bits: 17 pixels give (17 + 15) / 16 = 2 words, or 4 bytes.
size_t MonoRowBytes(int w) { return static_cast<size_t>((w + 15) / 16) * 2; }

void FillSurface(cairo_surface_t* s, Pixel p)
{
  // Cairo requires a flush before its pixels are touched directly and a mark_dirty after they are
  // written; otherwise pending drawing or cached copies could disagree with the memory.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int y = 0; y < h; ++y)
    raster::FillPixels(Row(s, y), static_cast<size_t>(w), p);
  cairo_surface_mark_dirty(s);
}

// Counts the zero bits below the mask's lowest set bit, so 0x7C00 gives 10. The test for a
// non-zero mask keeps a zero mask from looping forever.
int MaskShift(DWORD mask)
{
  int shift = 0;
  while (mask && !(mask & 1u)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Scales a masked channel to 8 bits.
BYTE Channel(DWORD v, DWORD mask)
{
  // An absent channel reads as 0; this also keeps the division below from dividing by zero.
  if (!mask)
    return 0;
  const int shift = MaskShift(mask);
  const DWORD m = mask >> shift;
  // Scaling by the channel's maximum maps full intensity to 255 at any width. With mask 0x7C00 and
  // v 0x4000 the field is 16 and m is 31, so the result is 16 * 255 / 31 = 131.
  return static_cast<BYTE>(((v & mask) >> shift) * 255u / m);
}

} // namespace

// Rounds the row's bits up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, which take 3
// words, or 12 bytes. CreateBitmap input uses 16-bit padding instead, so the two row sizes are not
// interchangeable.
size_t DibRowBytes(int nWidth, int nBitCount)
{
  return ((static_cast<size_t>(nWidth) * static_cast<size_t>(nBitCount) + 31) / 32) * 4;
}

BOOL CBitmap::CreateImage(int nWidth, int nHeight, COLORREF crFill, BOOL bAlpha)
{
  if (!SizeOk(nWidth, nHeight))
    return FALSE;
  cairo_surface_t* s = NewSurface(nWidth, nHeight, bAlpha);
  if (!s)
    return FALSE;
  // With bAlpha the fill is zero in all four channels and crFill is ignored.
  FillSurface(s, bAlpha ? 0u : raster::ToPixel(crFill));
  // BitmapData takes over the surface reference and destroys it with the last owner, so s must not
  // be destroyed here.
  AttachData(std::make_shared<gdi::BitmapData>(s, false));
  return TRUE;
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
  if (nPlanes != 1 || !SizeOk(nWidth, nHeight))
    return FALSE;
  const bool mono = nBitcount == 1;
  // The depth matters only when there are bits to read. With null lpBits, any depth other than 1
  // yields a colour bitmap.
  if (lpBits && !mono && nBitcount != 24 && nBitcount != 32)
    return FALSE;
  cairo_surface_t* s = NewSurface(nWidth, nHeight, false);
  if (!s)
    return FALSE;
  FillSurface(s, raster::kAlpha);
  auto data = std::make_shared<gdi::BitmapData>(s, mono);
  // Must come before SetBitmapBits, which writes through m_data.
  AttachData(data);
  if (lpBits) {
    // Source rows are padded to 16 bits: 3 pixels at 24 bits take 9 bytes, rounded up to 10.
    const size_t rowBytes = mono ? MonoRowBytes(nWidth) : ((static_cast<size_t>(nWidth) * nBitcount / 8 + 1) & ~size_t(1));
    if (nBitcount != 24) {
      SetBitmapBits(static_cast<DWORD>(rowBytes * static_cast<size_t>(nHeight)), lpBits);
    } else {
      // SetBitmapBits takes 32-bit rows; 24-bit rows are converted here.
      const auto* src = static_cast<const BYTE*>(lpBits);
      cairo_surface_flush(s);
      for (int y = 0; y < nHeight; ++y) {
        const BYTE* r = src + rowBytes * static_cast<size_t>(y);
        Pixel* d = Row(s, y);
        // Source bytes run blue, green, red, while a Pixel holds red in bits 16 to 23 and blue in
        // the lowest byte.
        for (int x = 0; x < nWidth; ++x)
          d[x] = raster::kAlpha | (Pixel(r[3 * x + 2]) << 16) | (Pixel(r[3 * x + 1]) << 8) | r[3 * x];
      }
      cairo_surface_mark_dirty(s);
    }
  }
  return TRUE;
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* pBitmap)
{
  return pBitmap ? CreateBitmap(pBitmap->bmWidth, pBitmap->bmHeight, pBitmap->bmPlanes, pBitmap->bmBitsPixel,
                                pBitmap->bmBits)
                 : FALSE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
  // The kind follows the bitmap currently in the DC. A null DC, or one without a bitmap, gives
  // colour.
  const bool mono = pDC && pDC->GetCurrentBitmap() && pDC->GetCurrentBitmap()->IsMono();
  return CreateBitmap(nWidth, nHeight, 1, mono ? 1 : 32, nullptr);
}

BOOL CBitmap::CreateFromDIB(const BITMAPINFO* pInfo, const void* pBits, size_t nBitsSize)
{
  if (!pInfo || !pBits)
    return FALSE;
  const BITMAPINFOHEADER& h = pInfo->bmiHeader;
  // Larger headers are accepted because biSize, not the struct size, later locates the data behind
  // the header.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1)
    return FALSE;
  const int bpp = h.biBitCount;
  const long long width = h.biWidth;
  // Widened before negation, since the most negative 32-bit height has no positive 32-bit
  // counterpart.
  const long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
  const bool topDown = h.biHeight < 0;
  if (!SizeOk(width, height))
    return FALSE;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return FALSE;
  // Explicit channel masks make sense only for 16 and 32 bits; compressed data is refused.
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
    return FALSE;
  const size_t rowBytes = DibRowBytes(static_cast<int>(width), bpp);
  // Dividing avoids an overflow that multiplying rows by height might cause. rowBytes cannot be
  // zero here, because the width and depth have already been checked.
  if (nBitsSize / rowBytes < static_cast<size_t>(height))
    return FALSE;

  // What follows the header is the palette for depths up to 8, or the masks of a plain
  // BI_BITFIELDS header.
  const auto* base = reinterpret_cast<const BYTE*>(pInfo) + h.biSize;
  // Defaults for BI_RGB: five bits a channel at 16 bits, replaced by eight bits a channel at 32.
  DWORD rMask = 0x7C00, gMask = 0x03E0, bMask = 0x001F;
  if (bpp == 32)
    rMask = 0x00FF0000, gMask = 0x0000FF00, bMask = 0x000000FF;
  if (h.biCompression == BI_BITFIELDS) {
    // Masks follow a plain header, or sit inside a V4/V5 one.
    const BYTE* m = h.biSize >= 52 ? reinterpret_cast<const BYTE*>(pInfo) + 40 : base;
    // Copied bytewise because the masks need not be aligned for a DWORD read.
    std::memcpy(&rMask, m, 4);
    std::memcpy(&gMask, m + 4, 4);
    std::memcpy(&bMask, m + 8, 4);
  }
  std::vector<Pixel> palette;
  if (bpp <= 8) {
    // A biClrUsed of 0 means a full table of 2^bpp entries. Larger counts are capped to that, so
    // 300 at 8 bits reads 256.
    const size_t n = h.biClrUsed ? std::min<size_t>(h.biClrUsed, size_t(1) << bpp) : size_t(1) << bpp;
    // The table always has 2^bpp entries, with unsupplied ones opaque black, so no index taken
    // from the pixels can fall outside it.
    palette.resize(size_t(1) << bpp, raster::kAlpha);
    for (size_t i = 0; i < n; ++i) {
      RGBQUAD q;
      std::memcpy(&q, base + 4 * i, sizeof q);
      palette[i] = raster::kAlpha | (Pixel(q.rgbRed) << 16) | (Pixel(q.rgbGreen) << 8) | q.rgbBlue;
    }
  }

  cairo_surface_t* s = NewSurface(static_cast<int>(width), static_cast<int>(height), false);
  if (!s)
    return FALSE;
  const auto* bits = static_cast<const BYTE*>(pBits);
  for (long long y = 0; y < height; ++y) {
    // A bottom-up DIB stores its lowest row first: with height 4, surface row 0 comes from stored
    // row 3.
    const BYTE* r = bits + rowBytes * static_cast<size_t>(topDown ? y : height - 1 - y);
    Pixel* d = Row(s, static_cast<int>(y));
    for (long long x = 0; x < width; ++x) {
      Pixel p;
      switch (bpp) {
      // The leftmost pixel is the highest bit. Pixel 10 is in byte 1, shifted right by 7 - 2 = 5.
      case 1: p = palette[(r[x >> 3] >> (7 - (x & 7))) & 1]; break;
      // The even pixel sits in the high four bits of its byte, the odd one in the low four.
      case 4: p = palette[(r[x >> 1] >> ((x & 1) ? 0 : 4)) & 15]; break;
      case 8: p = palette[r[x]]; break;
      case 16: {
        // 16-bit pixels are stored low byte first and are assembled by hand.
        const DWORD v = r[2 * x] | (DWORD(r[2 * x + 1]) << 8);
        p = raster::kAlpha | (Pixel(Channel(v, rMask)) << 16) | (Pixel(Channel(v, gMask)) << 8) | Channel(v, bMask);
        break;
      }
      case 24: p = raster::kAlpha | (Pixel(r[3 * x + 2]) << 16) | (Pixel(r[3 * x + 1]) << 8) | r[3 * x]; break;
      default: {
        DWORD v;
        std::memcpy(&v, r + 4 * x, 4);
        // Bits outside the three masks are dropped, so a fourth byte in the source never becomes
        // alpha; the result is opaque.
        p = raster::kAlpha | (Pixel(Channel(v, rMask)) << 16) | (Pixel(Channel(v, gMask)) << 8) | Channel(v, bMask);
        break;
      }
      }
      d[x] = p;
    }
  }
  cairo_surface_mark_dirty(s);
  AttachData(std::make_shared<gdi::BitmapData>(s, false));
  return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
  // A missing resource returns FALSE without touching the current bitmap.
  const ResourceEntry* e = FindResourceEntry("bitmap", nIDResource);
  return e ? ImageLoadMemory(e->data, e->size, *this) : FALSE;
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
  const ResourceEntry* e = lpszResourceName ? FindResourceEntry("bitmap", lpszResourceName) : nullptr;
  return e ? ImageLoadMemory(e->data, e->size, *this) : FALSE;
}

BOOL CBitmap::AttachSurface(cairo_surface_t* pSurface, bool bMono)
{
  if (!pSurface || cairo_surface_get_type(pSurface) != CAIRO_SURFACE_TYPE_IMAGE)
    return FALSE;
  const cairo_format_t f = cairo_image_surface_get_format(pSurface);
  if (f != CAIRO_FORMAT_RGB24 && f != CAIRO_FORMAT_ARGB32)
    return FALSE;
  // The extra reference balances the destroy in ~BitmapData, so the caller keeps its own reference
  // and must still release it. Pixels are shared, not copied.
  AttachData(std::make_shared<gdi::BitmapData>(cairo_surface_reference(pSurface), bMono));
  return TRUE;
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
  if (!m_data || !lpBits)
    return 0;
  cairo_surface_t* s = m_data->surface;
  cairo_surface_flush(s);
  const int w = Width(), h = Height();
  auto* out = static_cast<BYTE*>(lpBits);
  const size_t rowBytes = m_data->mono ? MonoRowBytes(w) : static_cast<size_t>(w) * 4;
  // Only whole rows are copied. For a colour bitmap 10 pixels wide, 100 bytes hold two rows of 40,
  // and 80 is returned.
  const int rows = static_cast<int>(std::min<size_t>(h, dwCount / rowBytes));
  for (int y = 0; y < rows; ++y) {
    const Pixel* r = Row(s, y);
    BYTE* o = out + rowBytes * static_cast<size_t>(y);
    if (m_data->mono) {
      // Bits are only ever set below, so the row, padding included, must start at zero. Any pixel
      // that is not black becomes a 1.
      std::memset(o, 0, rowBytes);
      for (int x = 0; x < w; ++x)
        if (r[x] & raster::kRgbMask)
          o[x >> 3] = static_cast<BYTE>(o[x >> 3] | (0x80 >> (x & 7)));
    } else {
      // Pixels go out as stored; for an alpha bitmap the colours are therefore still
      // premultiplied.
      std::memcpy(o, r, rowBytes);
    }
  }
  return static_cast<DWORD>(rowBytes * static_cast<size_t>(rows));
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
  if (!m_data || !lpBits)
    return 0;
  cairo_surface_t* s = m_data->surface;
  cairo_surface_flush(s);
  const int w = Width(), h = Height();
  const auto* in = static_cast<const BYTE*>(lpBits);
  const size_t rowBytes = m_data->mono ? MonoRowBytes(w) : static_cast<size_t>(w) * 4;
  // As in GetBitmapBits, a trailing partial row is ignored, and rows beyond the supplied data keep
  // their pixels.
  const int rows = static_cast<int>(std::min<size_t>(h, dwCount / rowBytes));
  for (int y = 0; y < rows; ++y) {
    Pixel* r = Row(s, y);
    const BYTE* i = in + rowBytes * static_cast<size_t>(y);
    if (m_data->mono) {
      for (int x = 0; x < w; ++x)
        r[x] = (i[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFFFFu : raster::kAlpha;
    } else {
      std::memcpy(r, i, rowBytes);
      // The fourth source byte is discarded and each pixel made opaque, even when the surface
      // carries alpha.
      for (int x = 0; x < w; ++x)
        r[x] |= raster::kAlpha;
    }
  }
  cairo_surface_mark_dirty(s);
  return static_cast<DWORD>(rowBytes * static_cast<size_t>(rows));
}

CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight)
{
  if (!m_data)
    return CSize();
  const CSize old = m_data->dimension;
  // The value is only stored, not used for drawing here. It lives in the shared data, so bitmaps
  // sharing that data see the change.
  m_data->dimension = CSize(nWidth, nHeight);
  return old;
}

CSize CBitmap::GetBitmapDimension() const { return m_data ? m_data->dimension : CSize(); }

int CBitmap::Width() const { return m_data ? cairo_image_surface_get_width(m_data->surface) : 0; }

int CBitmap::Height() const { return m_data ? cairo_image_surface_get_height(m_data->surface) : 0; }

bool CBitmap::HasAlpha() const
{
  return m_data && cairo_image_surface_get_format(m_data->surface) == CAIRO_FORMAT_ARGB32;
}

// Paints crBack and then the image over it on a new RGB24 surface. The old data is replaced rather
// than edited, so another CBitmap sharing it keeps its alpha. If the surface cannot be made, the
// bitmap stays as it was.
void CBitmap::FlattenAlpha(COLORREF crBack)
{
  if (!HasAlpha())
    return;
  cairo_surface_t* s = NewSurface(Width(), Height(), false);
  if (!s)
    return;
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, GetRValue(crBack) / 255.0, GetGValue(crBack) / 255.0, GetBValue(crBack) / 255.0);
  cairo_paint(cr);
  cairo_set_source_surface(cr, m_data->surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  auto data = std::make_shared<gdi::BitmapData>(s, false);
  // Copied across before AttachData releases the old data.
  data->dimension = m_data->dimension;
  AttachData(data);
}

COLORREF CBitmap::GetPixel(int x, int y) const
{
  if (!m_data || x < 0 || y < 0 || x >= Width() || y >= Height())
    return CLR_INVALID;
  cairo_surface_flush(m_data->surface);
  Pixel p = Row(m_data->surface, y)[x];
  if (HasAlpha()) {
    const Pixel a = p >> 24;
    // A fully transparent pixel has no colour to recover; returning black also avoids dividing by
    // zero.
    if (a == 0)
      return 0;
    // Undoes premultiplication with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) / 128
    // = 128. The cap covers channels larger than their alpha.
    auto un = [a](Pixel c) { return std::min<Pixel>(255, (c * 255 + a / 2) / a); };
    p = (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
  }
  return raster::ToColorRef(p);
}

int CBitmap::GetObject(int nCount, LPVOID pObject) const
{
  if (!m_data)
    return 0;
  // A null pObject asks for the size needed; a buffer smaller than that gets 0 and is not written.
  if (!pObject)
    return sizeof(BITMAP);
  if (nCount < static_cast<int>(sizeof(BITMAP)))
    return 0;
  // Zeroed first, so bmBits stays null: pixels are read through GetBitmapBits.
  BITMAP bm{};
  bm.bmWidth = Width();
  bm.bmHeight = Height();
  bm.bmPlanes = 1;
  bm.bmBitsPixel = m_data->mono ? 1 : 32;
  bm.bmWidthBytes = static_cast<LONG>(m_data->mono ? MonoRowBytes(bm.bmWidth) : static_cast<size_t>(bm.bmWidth) * 4);
  std::memcpy(pObject, &bm, sizeof bm);
  return sizeof(BITMAP);
}

bool CBitmap::ShareDataOf(const CGdiObject& other)
{
  const auto* p = dynamic_cast<const CBitmap*>(&other);
  if (!p || !p->m_data)
    return false;
  // Both objects now own the same pixels, so drawing through one shows in the other.
  m_data = p->m_data;
  return true;
}

void CBitmap::AttachData(std::shared_ptr<gdi::BitmapData> data)
{
  m_data = std::move(data);
  // Runs after the move because it tests the new m_data; passing null marks the object as not
  // created.
  SetCreated(m_data != nullptr);
}

// ---- DIB calls -------------------------------------------------------------------------------

namespace {

// StretchDIBits receives no buffer length, so the size is derived from the header and the caller
// must supply that many bytes. A 0 makes CreateFromDIB refuse the bitmap.
size_t DibBitsSize(const BITMAPINFO* pInfo)
{
  const BITMAPINFOHEADER& h = pInfo->bmiHeader;
  const long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
  if (h.biWidth <= 0 || h.biWidth > kMaxSide || height > kMaxSide)
    return 0;
  return DibRowBytes(h.biWidth, h.biBitCount) * static_cast<size_t>(height);
}

} // namespace

int StretchDIBits(HDC hdc, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                  int nSrcWidth, int nSrcHeight, const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT iUsage,
                  DWORD dwRop)
{
  if (!hdc || !lpBitsInfo || iUsage != DIB_RGB_COLORS)
    return 0;
  // The whole DIB is decoded into a temporary on each call, even when only a small source
  // rectangle is drawn.
  CBitmap bmp;
  if (!bmp.CreateFromDIB(lpBitsInfo, lpBits, DibBitsSize(lpBitsInfo)))
    return 0;
  // A bottom-up DIB counts source rows from its bottom edge.
  const int ys = lpBitsInfo->bmiHeader.biHeight > 0 ? bmp.Height() - (ySrc + nSrcHeight) : ySrc;
  if (!hdc->StretchBitmap(xDest, yDest, nDestWidth, nDestHeight, bmp, xSrc, ys, nSrcWidth, nSrcHeight, dwRop))
    return 0;
  // Counts source lines, not destination lines; the height may be negative.
  return std::abs(nSrcHeight);
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD dwWidth, DWORD dwHeight, int xSrc, int ySrc,
                      UINT nStartScan, UINT cLines, const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT iUsage)
{
  if (!lpBitsInfo || nStartScan != 0 || cLines < static_cast<UINT>(std::abs(lpBitsInfo->bmiHeader.biHeight)))
    return 0;
  // Checked before the casts to int, where a huge DWORD would turn negative.
  if (dwWidth > static_cast<DWORD>(kMaxSide) || dwHeight > static_cast<DWORD>(kMaxSide))
    return 0;
  return StretchDIBits(hdc, xDest, yDest, static_cast<int>(dwWidth), static_cast<int>(dwHeight), xSrc, ySrc,
                       static_cast<int>(dwWidth), static_cast<int>(dwHeight), lpBits, lpBitsInfo, iUsage, SRCCOPY);
}

int GetDIBits(HDC, HBITMAP hbm, UINT uStartScan, UINT cScanLines, LPVOID lpvBits, BITMAPINFO* lpbi, UINT uUsage)
{
  if (!hbm || !hbm->Data() || !lpbi || uUsage != DIB_RGB_COLORS)
    return 0;
  BITMAPINFOHEADER& h = lpbi->bmiHeader;
  const int w = hbm->Width(), ht = hbm->Height();
  if (!lpvBits) {
    // A request for 24 bits is kept; any other depth is answered with 32. The height is returned
    // positive, so the described DIB is bottom-up.
    const WORD bpp = h.biBitCount == 24 ? 24 : 32;
    h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, ht, 1, bpp, BI_RGB,
                         static_cast<DWORD>(DibRowBytes(w, bpp) * static_cast<size_t>(ht)), 3780, 3780, 0, 0};
    return ht;
  }
  // Rows are neither scaled nor cropped, so the width must match the bitmap's.
  if (h.biWidth != w || (h.biBitCount != 24 && h.biBitCount != 32) || h.biCompression != BI_RGB)
    return 0;
  const bool topDown = h.biHeight < 0;
  const size_t rowBytes = DibRowBytes(w, h.biBitCount);
  // Must precede the subtraction below, which is unsigned and would wrap.
  if (uStartScan >= static_cast<UINT>(ht))
    return 0;
  const UINT lines = std::min<UINT>(cScanLines, static_cast<UINT>(ht) - uStartScan);
  cairo_surface_t* s = hbm->GetSurface();
  cairo_surface_flush(s);
  auto* out = static_cast<BYTE*>(lpvBits);
  for (UINT i = 0; i < lines; ++i) {
    // Scan line numbers count from the DIB's first stored row.
    const UINT scan = uStartScan + i;
    const int y = topDown ? static_cast<int>(scan) : ht - 1 - static_cast<int>(scan);
    const Pixel* r = Row(s, y);
    // Output starts at the buffer's beginning whatever uStartScan is, hence i and not scan.
    BYTE* o = out + rowBytes * i;
    // Clears the padding bytes that the pixel loop does not reach.
    std::memset(o, 0, rowBytes);
    for (int x = 0; x < w; ++x) {
      const Pixel p = r[x];
      if (h.biBitCount == 24) {
        o[3 * x] = static_cast<BYTE>(p);
        o[3 * x + 1] = static_cast<BYTE>(p >> 8);
        o[3 * x + 2] = static_cast<BYTE>(p >> 16);
      } else {
        std::memcpy(o + 4 * x, &p, 4);
      }
    }
  }
  return static_cast<int>(lines);
}
