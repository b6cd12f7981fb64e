#pragma once
// Bitmap.h: CBitmap, a GDI bitmap held as a Cairo image surface, and the DIB calls.

#include "platform/GdiObjects.h"

#include <cairo.h>

#include <memory>
#include <vector>

namespace gdi {

/// Pixels of a bitmap: an image surface in CAIRO_FORMAT_RGB24, or ARGB32 (premultiplied) for
/// images that carry alpha. A monochrome bitmap holds only black and white pixels.
struct BitmapData
{
  explicit BitmapData(cairo_surface_t* s, bool bMono) : surface(s), mono(bMono) {}
  ~BitmapData() { cairo_surface_destroy(surface); }
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  cairo_surface_t* surface;
  bool mono;
  CSize dimension;  ///< SetBitmapDimension, in 0.1 mm
};

} // namespace gdi

class CBitmap : public CGdiObject
{
public:
  CBitmap() = default;

  /// nBitcount 1 makes a monochrome bitmap; 24 and 32 a colour one. lpBits (may be null:
  /// black) holds rows padded to 16 bits, top row first, as GDI's CreateBitmap takes them.
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
  BOOL CreateBitmapIndirect(const BITMAP* pBitmap);
  /// A black bitmap of the DC's kind: monochrome when the DC holds a monochrome bitmap (a new
  /// memory DC does), colour otherwise.
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) { return CreateCompatibleBitmap(pDC, nWidth, nHeight); }
  /// A colour bitmap of nWidth x nHeight filled with crFill; with bAlpha it keeps an alpha channel
  /// (transparent black at first).
  BOOL CreateImage(int nWidth, int nHeight, COLORREF crFill = RGB(0, 0, 0), BOOL bAlpha = FALSE);
  /// Decodes a device-independent bitmap (1, 4, 8, 16, 24 or 32 bits, BI_RGB or BI_BITFIELDS);
  /// FALSE for anything else or a header that does not fit its bits.
  BOOL CreateFromDIB(const BITMAPINFO* pInfo, const void* pBits, size_t nBitsSize);
  /// A bitmap resource (type "bitmap") of the program, decoded by the image loader.
  BOOL LoadBitmap(UINT nIDResource);
  BOOL LoadBitmap(LPCTSTR lpszResourceName);
  /// Takes a reference to an image surface (RGB24 or ARGB32).
  BOOL AttachSurface(cairo_surface_t* pSurface, bool bMono = false);

  int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
  /// Copies the pixels as 32-bit BGRX rows (or 1-bit rows for a monochrome bitmap) padded to
  /// 16 bits; returns the bytes copied.
  DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
  DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
  CSize SetBitmapDimension(int nWidth, int nHeight);
  CSize GetBitmapDimension() const;

  int Width() const;
  int Height() const;
  CSize GetSize() const { return CSize(Width(), Height()); }
  bool IsMono() const { return m_data && m_data->mono; }
  bool HasAlpha() const;
  /// The pixels; null when the bitmap is empty.
  cairo_surface_t* GetSurface() const { return m_data ? m_data->surface : nullptr; }
  /// Replaces alpha by painting the image over crBack; the bitmap becomes RGB24.
  void FlattenAlpha(COLORREF crBack);
  /// The colour of pixel (x, y), or CLR_INVALID outside.
  COLORREF GetPixel(int x, int y) const;

  operator HBITMAP() const { return m_hObject ? const_cast<CBitmap*>(this) : nullptr; }
  static CBitmap* FromHandle(HBITMAP h) { return h; }
  int GetObjectType() const override { return m_data ? OBJ_BITMAP : 0; }
  int GetObject(int nCount, LPVOID pObject) const override;
  const std::shared_ptr<gdi::BitmapData>& Data() const { return m_data; }
  void AttachData(std::shared_ptr<gdi::BitmapData> data);

protected:
  void ResetData() override { m_data.reset(); }
  bool ShareDataOf(const CGdiObject& other) override;

private:
  std::shared_ptr<gdi::BitmapData> m_data;
};

/// Draws a device-independent bitmap (see CBitmap::CreateFromDIB), stretching it from the source
/// rectangle (DIB coordinates: from the bottom for a bottom-up DIB) with a raster operation.
/// Returns the number of scan lines drawn, 0 on failure.
int StretchDIBits(HDC hdc, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                  int nSrcWidth, int nSrcHeight, const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT iUsage,
                  DWORD dwRop);
/// Copies a whole DIB's rectangle without stretching (SRCCOPY); nStartScan 0, cLines all lines.
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD dwWidth, DWORD dwHeight, int xSrc, int ySrc,
                      UINT nStartScan, UINT cLines, const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT iUsage);
/// Reads a bitmap's rows as a 24 or 32-bit DIB (bottom-up when biHeight is positive). With a null
/// lpvBits fills in the header (biSizeImage included). Returns the lines copied, 0 on failure.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT uStartScan, UINT cScanLines, LPVOID lpvBits, BITMAPINFO* lpbi, UINT uUsage);
/// Bytes of one DIB row of nWidth pixels at nBitCount bits (rows are padded to 32 bits).
size_t DibRowBytes(int nWidth, int nBitCount);
