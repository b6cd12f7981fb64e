#pragma once
// VEBitmap.h: CVEBitmap, the library's device-independent bitmap: read from image files, drawn
// stretched, with a mark that makes the colour of its corner pixel transparent.

#include "platform/Bitmap.h"
#include "platform/CString.h"
#include "platform/Gdi.h"

#include <vector>

class CDC;

/// The pixels live in a GDI bitmap object (true colour; images with transparency keep their
/// alpha). An empty CVEBitmap has no pixel data: width and height 0, nothing drawn.
class CVEBitmap
{
public:
  CVEBitmap() = default;
  CVEBitmap(const CVEBitmap& other);
  CVEBitmap& operator=(const CVEBitmap& other);
  ~CVEBitmap() = default;

  /// Reads an image file (BMP, PNG, JPEG, GIF, TGA and the other formats the image loader
  /// knows). On failure FALSE and no pixel data (whatever was held before is dropped).
  BOOL Read(const CString& strPath);
  /// Reads the file and keeps crTransparent as the colour left out when the bitmap is drawn
  /// (GetTransparentColor); the pixels stay as read.
  BOOL Read(const CString& strPath, COLORREF crTransparent);
  /// The colour given to the second reader, CLR_INVALID when none.
  COLORREF GetTransparentColor() const { return m_crTransparent; }
  void SetTransparentColor(COLORREF cr) { m_crTransparent = cr; }
  /// Drops the pixels.
  void Clear();

  BOOL HasData() const { return m_bitmap.GetSafeHandle() != nullptr; }
  int GetWidth() const { return HasData() ? m_bitmap.Width() : 0; }
  int GetHeight() const { return HasData() ? m_bitmap.Height() : 0; }
  /// The colour of pixel (x, y); CLR_INVALID outside or without data.
  COLORREF GetPixel(int x, int y) const { return HasData() ? m_bitmap.GetPixel(x, y) : CLR_INVALID; }

  /// The pixels as a 32-bit bottom-up DIB (BI_RGB, alpha in the fourth byte); null without data.
  /// Valid until the bitmap changes.
  const BITMAPINFO* GetBitmapInfo() const;
  const void* GetBits() const;
  /// The palette: always null (true colour).
  CPalette* GetPalette() const { return nullptr; }

  /// Draws the source rectangle (sx, sy, sw, sh) stretched into (x, y, w, h) of pDC with the
  /// raster operation; nearest-pixel sampling. FALSE without data.
  BOOL Stretch(CDC* pDC, int x, int y, int w, int h, int sx, int sy, int sw, int sh, DWORD dwRop = SRCCOPY) const;

  /// Copies the bitmap selected into pDC (or pBitmap when given and valid) as the new pixels.
  BOOL MakeNewBitmap(CDC* pDC, CBitmap* pBitmap);
  /// Copies hBitmap as the new pixels; pDC is not needed.
  BOOL MakeNewBitmap(HBITMAP hBitmap, CDC* pDC);

  /// The corner-pixel mark: while set, the colour of pixel (0, 0) is transparent when drawn.
  BOOL IsCornerTransparent() const { return m_bCornerTransparent; }
  void SetCornerTransparent(BOOL bSet) { m_bCornerTransparent = bSet; }
  /// The colour of pixel (0, 0), CLR_INVALID without data.
  COLORREF GetCornerColor() const { return GetPixel(0, 0); }

  /// The GDI bitmap object holding the pixels; null without data.
  CBitmap* GetGdiBitmap() { return HasData() ? &m_bitmap : nullptr; }
  const CBitmap* GetGdiBitmap() const { return HasData() ? &m_bitmap : nullptr; }

private:
  void Changed() { m_dib.clear(); }
  void BuildDib() const;

  CBitmap m_bitmap;
  BOOL m_bCornerTransparent = FALSE;
  COLORREF m_crTransparent = CLR_INVALID;
  mutable std::vector<BYTE> m_dib;  ///< BITMAPINFOHEADER followed by the bits, built on demand
};
