// PaintDC.cpp: CPaintDC and the copy of image DCs onto toolkit DCs.

#include "wexgui/PaintDC.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/bitmap.h>

#include <cairo.h>

#include <algorithm>

// Gives paint handlers a DC over a bitmap and copies such bitmaps onto toolkit DCs. The
// constructor picks its target once: the window's paint buffer while a paint is running, otherwise
// a private image of at least 1 by 1 pixel. PaintImageDC hands its bitmap to PaintBitmap, which
// paints directly on a Cairo-backed toolkit context when it can and otherwise converts the pixels
// into a wxImage.
CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
  CRect rc;
  if (pWnd)
    pWnd->GetClientRect(&rc);
  m_ps.rcPaint = rc;
  m_ps.fErase = TRUE;
  CreateCompatibleDC(nullptr);
  if (CImageDC* pBuffer = pWnd ? pWnd->GetPaintBuffer() : nullptr) {
    SelectObject(&pBuffer->GetBitmap());
  } else {
    m_own.Create(std::max(1, rc.Width()), std::max(1, rc.Height()));
    SelectObject(&m_own.GetBitmap());
  }
}

CPaintDC::~CPaintDC() = default;

void PaintImageDC(wxDC& dc, const CImageDC& image, int x, int y) { PaintBitmap(dc, image.GetBitmap(), x, y); }

void PaintBitmap(wxDC& dc, const CBitmap& bitmap, int x, int y)
{
  cairo_surface_t* pSurface = bitmap.GetSurface();
  if (!pSurface || cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
    return;
  cairo_surface_flush(pSurface);
  // Straight onto the toolkit's own Cairo context when it has one.
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) {
    if (gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()) {
      if (auto* cr = static_cast<cairo_t*>(gc->GetNativeContext())) {
        cairo_save(cr);
        cairo_set_source_surface(cr, pSurface, x, y);
        // The filter belongs to the current source pattern, so it has to be set after the source
        // surface.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        return;
      }
    }
  }
  // Otherwise through a toolkit image: first flatten whatever format into RGB24.
  const int w = cairo_image_surface_get_width(pSurface);
  const int h = cairo_image_surface_get_height(pSurface);
  if (w <= 0 || h <= 0)
    return;
  cairo_surface_t* pRgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(pRgb);
  // White goes down first, so transparent pixels blend to white in a format that has no alpha.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_surface(cr, pSurface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(pRgb);
  const unsigned char* data = cairo_image_surface_get_data(pRgb);
  const int stride = cairo_image_surface_get_stride(pRgb);
  // The pixels are left uncleared because the loop below writes all of them.
  wxImage img(w, h, false);
  unsigned char* out = img.GetData();
  for (int row = 0; row < h; ++row) {
    const auto* px = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(row) * stride);
    for (int col = 0; col < w; ++col) {
      // RGB24 packs a pixel in a native 32-bit word: 0x00336699 gives the bytes 0x33, 0x66, 0x99.
      const std::uint32_t v = px[col];
      *out++ = static_cast<unsigned char>((v >> 16) & 0xFF);
      *out++ = static_cast<unsigned char>((v >> 8) & 0xFF);
      *out++ = static_cast<unsigned char>(v & 0xFF);
    }
  }
  cairo_surface_destroy(pRgb);
  dc.DrawBitmap(wxBitmap(img), x, y, false);
}
