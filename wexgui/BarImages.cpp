// BarImages.cpp: image strips on Cairo surfaces, tool bar resources and the command images.

#include "wexgui/BarImages.h"

#include "platform/DC.h"
#include "platform/Resources.h"

#include <cairo.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

namespace {

/// A copy of the surface as ARGB32, so every strip composes alike.
cairo_surface_t* ToArgb(cairo_surface_t* src, int width, int height)
{
  // A new cairo image surface starts fully transparent, so a null src yields a blank strip of the
  // requested size.
  cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(dst);
  if (src) {
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  return dst;
}

/// Hands a new surface to the bitmap, which keeps its own reference.
void AttachNew(CBitmap& bmp, cairo_surface_t* surface)
{
  bmp.AttachSurface(surface);
  // Drops the creation reference; without this each new surface would leak.
  cairo_surface_destroy(surface);
}

// Maps command id to image for the whole process. Being a local static, it is built at first use,
// whatever the order of static initialisation.
std::map<UINT, std::shared_ptr<gdi::BitmapData>>& CommandImages()
{
  static std::map<UINT, std::shared_ptr<gdi::BitmapData>> images;
  return images;
}

} // namespace

const CBitmap* WEXPIconBitmap(HICON hIcon)
{
  // The cast is unchecked: the handle must be a CWEXPIcon, as ExtractIconA makes. The returned
  // pointer points into the icon and dies with it in WEXPDestroyIcon.
  return hIcon ? &static_cast<CWEXPIcon*>(hIcon)->bitmap : nullptr;
}

void WEXPDestroyIcon(HICON hIcon)
{
  delete static_cast<CWEXPIcon*>(hIcon);
}

// ---------------------------------------------------------------------------------------------

void CWEXPBarImages::SetImageSize(CSize size, BOOL bUpdateCount)
{
  // The size is stored unscaled; GetImageSize applies m_dScale, so pass the size from before any
  // Scale call.
  m_sizeImage = size;
  if (bUpdateCount)
    UpdateCount();
}

CSize CWEXPBarImages::GetImageSize() const
{
  CSize size = m_sizeImage;
  // Without a set size the images are taken as squares of the strip's height: a 96x16 strip holds
  // six of 16x16.
  if (size.cx <= 0 || size.cy <= 0) {
    int h = m_strip.Height();
    return CSize(h, h);  // already at the strip's scale
  }
  // Rounds halves away from zero: 16x15 at scale 1.5 gives 24x23.
  return CSize(static_cast<int>(std::lround(size.cx * m_dScale)), static_cast<int>(std::lround(size.cy * m_dScale)));
}

BOOL CWEXPBarImages::Load(UINT nIDResource)
{
  CBitmap bmp;
  if (!bmp.LoadBitmap(nIDResource)) {
    // A failed load also drops the previous strip, so no stale images remain.
    Clear();
    return FALSE;
  }
  return SetStrip(bmp);
}

BOOL CWEXPBarImages::SetStrip(const CBitmap& bitmap)
{
  if (!bitmap.GetSurface()) {
    Clear();
    return FALSE;
  }
  AttachNew(m_strip, ToArgb(bitmap.GetSurface(), bitmap.Width(), bitmap.Height()));
  // A new strip counts as unscaled. The reset must precede UpdateCount, which divides by the
  // scaled image width.
  m_dScale = 1.0;
  UpdateCount();
  return TRUE;
}

void CWEXPBarImages::UpdateCount()
{
  CSize size = GetImageSize();
  // Counts whole images only: a 100-pixel strip of 16-pixel images gives 6, and the last 4 pixels
  // are ignored.
  m_nCount = size.cx > 0 && m_strip.GetSurface() ? m_strip.Width() / size.cx : 0;
}

void CWEXPBarImages::Clear()
{
  m_strip.DeleteObject();
  m_nCount = 0;
  m_dScale = 1.0;
}

void CWEXPBarImages::Scale(double dScale)
{
  if (dScale <= 0 || std::fabs(dScale - 1.0) < 1e-6 || !m_strip.GetSurface())
    return;
  int w = std::max(1, static_cast<int>(std::lround(m_strip.Width() * dScale)));
  int h = std::max(1, static_cast<int>(std::lround(m_strip.Height() * dScale)));
  cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(dst);
  // Uses the rounded sizes, not dScale, so the picture fills the surface exactly: a width of 33 at
  // 1.5 becomes 50, a factor of 50/33.
  cairo_scale(cr, static_cast<double>(w) / m_strip.Width(), static_cast<double>(h) / m_strip.Height());
  cairo_set_source_surface(cr, m_strip.GetSurface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  AttachNew(m_strip, dst);
  // Factors accumulate: 1.5 followed by 2 leaves 3, relative to the strip as it was set.
  m_dScale *= dScale;
  UpdateCount();
}

BOOL CWEXPBarImages::GetImage(int i, CBitmap& image) const
{
  // Emptied first, so a bad index leaves the caller with no image rather than the old one.
  image.DeleteObject();
  if (i < 0 || i >= m_nCount)
    return FALSE;
  CSize size = GetImageSize();
  cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
  cairo_t* cr = cairo_create(dst);
  // Shifts the strip left until image i starts at 0; image 3 of width 16 is drawn at -48, and the
  // surface edges cut off its neighbours.
  cairo_set_source_surface(cr, m_strip.GetSurface(), -static_cast<double>(i) * size.cx, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  AttachNew(image, dst);
  return TRUE;
}

HICON CWEXPBarImages::ExtractIconA(int i) const
{
  // The caller owns the icon and frees it with WEXPDestroyIcon.
  auto* pIcon = new CWEXPIcon;
  if (!GetImage(i, pIcon->bitmap)) {
    delete pIcon;
    return nullptr;
  }
  return pIcon;
}

void CWEXPBarImages::CopyTo(CWEXPBarImages& other) const
{
  if (&other == this)
    return;
  if (m_strip.GetSurface())
    AttachNew(other.m_strip, ToArgb(m_strip.GetSurface(), m_strip.Width(), m_strip.Height()));
  else
    other.m_strip.DeleteObject();
  other.m_sizeImage = m_sizeImage;
  other.m_nCount = m_nCount;
  other.m_dScale = m_dScale;
}

BOOL CWEXPBarImages::DrawEx(CDC* pDC, CRect rect, int iImageIndex, ImageAlignHorz horzAlign, ImageAlignVert vertAlign,
                            CRect rectSrc, BYTE alphaSrc)
{
  if (!pDC || iImageIndex < 0 || iImageIndex >= m_nCount)
    return FALSE;
  CSize size = GetImageSize();
  CRect src(0, 0, size.cx, size.cy);
  // rectSrc is relative to the single image and is cut to it; an empty one means the whole image.
  if (!rectSrc.IsRectEmpty())
    src.IntersectRect(&src, &rectSrc);
  if (src.IsRectEmpty())
    return FALSE;

  double dstW = src.Width(), dstH = src.Height();
  double x = rect.left, y = rect.top;
  switch (horzAlign) {
  // An image larger than rect gets a negative offset and sticks out on both sides: width 16 in 10
  // starts 3 to the left.
  case ImageAlignHorzCenter: x = rect.left + (rect.Width() - src.Width()) / 2; break;
  case ImageAlignHorzRight: x = rect.right - src.Width(); break;
  case ImageAlignHorzStretch: dstW = rect.Width(); break;
  default: break;
  }
  switch (vertAlign) {
  case ImageAlignVertCenter: y = rect.top + (rect.Height() - src.Height()) / 2; break;
  case ImageAlignVertBottom: y = rect.bottom - src.Height(); break;
  case ImageAlignVertStretch: dstH = rect.Height(); break;
  default: break;
  }

  cairo_t* cr = pDC->GetCairoContext();
  if (!cr)
    return FALSE;
  cairo_save(cr);
  cairo_matrix_t m = pDC->GetLPtoDPMatrix();
  cairo_transform(cr, &m);
  // The clip keeps neighbouring images of the strip from being painted, since the paint call fills
  // the whole clip area.
  cairo_rectangle(cr, x, y, dstW, dstH);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, dstW / src.Width(), dstH / src.Height());
  // Puts the wanted source corner at the origin: image 2 of width 16 with src.left 4 gives -36.
  cairo_set_source_surface(cr, m_strip.GetSurface(), -static_cast<double>(iImageIndex) * size.cx - src.left,
                           -static_cast<double>(src.top));
  cairo_paint_with_alpha(cr, alphaSrc / 255.0);
  cairo_restore(cr);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------

BOOL CWEXPToolBarResource::Load(UINT nIDResource)
{
  items.clear();
  sizeImage = CSize(16, 15);
  const ResourceEntry* e = FindResourceEntry("toolbar", nIDResource);
  if (!e)
    return FALSE;
  // Copies by explicit size, so the resource data needs no terminating zero.
  std::istringstream in(std::string(reinterpret_cast<const char*>(e->data), e->size));
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word[0] == '#')
      continue;
    // SIZE is accepted only as the first statement, though blank lines and # lines may precede it;
    // later it falls through to the failure branch.
    if (word == "SIZE" && first) {
      int w = 0, h = 0;
      if (!(words >> w >> h) || w <= 0 || h <= 0)
        return FALSE;
      sizeImage = CSize(w, h);
    } else if (word == "BUTTON") {
      long id = 0;
      // An id of 0 is refused because items uses 0 for a separator. On failure the items read so
      // far stay in the list.
      if (!(words >> id) || id <= 0 || id > 0xFFFF)
        return FALSE;
      items.push_back(static_cast<UINT>(id));
    } else if (word == "SEPARATOR") {
      items.push_back(0);
    } else {
      return FALSE;
    }
    first = false;
  }
  return TRUE;
}

BOOL CWEXPBar::AddToolBarForImageCollection(UINT uiResID, UINT uiImagesResID, UINT, UINT, UINT, UINT)
{
  CWEXPToolBarResource toolbar;
  if (!toolbar.Load(uiResID))
    return FALSE;
  CWEXPBarImages images;
  // Set before loading, so that the count is worked out with the right width.
  images.SetImageSize(toolbar.sizeImage);
  if (!images.Load(uiImagesResID ? uiImagesResID : uiResID))
    return FALSE;
  int iImage = 0;
  for (UINT id : toolbar.items) {
    // Separators use up no image: items 100, 0, 101 take images 0 and 1.
    if (id == 0)
      continue;
    CBitmap image;
    if (images.GetImage(iImage++, image))
      CommandImages()[id] = image.Data();
  }
  return TRUE;
}

BOOL CWEXPBar::GetCommandImage(UINT nCmdID, CBitmap& image)
{
  image.DeleteObject();
  auto it = CommandImages().find(nCmdID);
  if (it == CommandImages().end())
    return FALSE;
  // Hands over the stored shared pointer, not a copy of the pixels.
  image.AttachData(it->second);
  return TRUE;
}

void CWEXPBar::ResetImageCollection()
{
  CommandImages().clear();
}
