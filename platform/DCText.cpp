// DCText.cpp: CDC's text through Pango.

#include "platform/DC.h"

#include <pango/pangocairo.h>

#include <hb-ot.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <string>

struct CDC::FontInfo
{
  FontInfo() = default;
  ~FontInfo()
  {
    if (desc)
      pango_font_description_free(desc);
  }
  FontInfo(const FontInfo&) = delete;
  FontInfo& operator=(const FontInfo&) = delete;

  LOGFONT lf{};  ///< a copy of the font's description (zero for no font): the cache key
  double scaleY = 1;  ///< |y scale| of the mapping it was made for
  bool mono = false;  ///< drawn on a monochrome bitmap (no antialiasing)
  PangoFontDescription* desc = nullptr;
  double em = 12;  ///< device pixels
  int ascent = 0, descent = 0, aveWidth = 0, maxWidth = 0;  ///< device pixels
  bool antialias = true;
};

struct CDC::LayoutEntry
{
  LayoutEntry() = default;
  ~LayoutEntry()
  {
    if (mask)
      cairo_surface_destroy(mask);
    if (layout)
      g_object_unref(layout);
  }
  LayoutEntry(const LayoutEntry&) = delete;
  LayoutEntry& operator=(const LayoutEntry&) = delete;

  // The key: the font (held, so its address stays unique), the raw text and the spacing.
  std::shared_ptr<const FontInfo> font;
  std::string text;
  int charExtra = 0;
  double scaleX = 1;
  PangoLayout* layout = nullptr;

  // The layout drawn once into an alpha mask (see DrawFromMask), made at its second drawing.
  cairo_surface_t* mask = nullptr;  ///< CAIRO_FORMAT_A8, or null
  int maskX = 0, maskY = 0;  ///< the mask's top left from the layout's whole-pixel origin
  guint serial = 0;  ///< the layout's serial the mask (or the refusal) was made for: while it
                     ///< holds, the layout and its baseline are as they were
  int draws = 0;
  bool noMask = false;  ///< a mask would not draw it exactly as Pango does
};

namespace {

constexpr size_t kFontCacheSize = 16;
constexpr size_t kLayoutCacheSize = 64;
// Room around a mask's ink: glyph images spill past their ink box when their positions round.
constexpr int kMaskMargin = 3;
constexpr long long kMaxMaskPixels = 1 << 20;

std::atomic<long> g_maskedDraws{0};

// Colour glyphs keep their own colours, which an alpha mask would lose.
bool HasColourGlyphs(PangoFont* font)
{
  hb_font_t* hb = font ? pango_font_get_hb_font(font) : nullptr;
  if (!hb)
    return false;
  hb_face_t* face = hb_font_get_face(hb);
  return hb_ot_color_has_layers(face) || hb_ot_color_has_png(face) || hb_ot_color_has_svg(face);
}

// Pango takes only valid UTF-8; anything else (and NUL) shows as U+FFFD.
std::string CleanUtf8(const char* p, int n)
{
  std::string out;
  if (!p || n <= 0)
    return out;
  out.reserve(static_cast<size_t>(n));
  const char* end = p + n;
  while (p < end) {
    const gchar* valid = nullptr;
    if (g_utf8_validate(p, end - p, &valid)) {
      out.append(p, end);
      break;
    }
    out.append(p, valid);
    out += "\xEF\xBF\xBD";
    p = valid + 1;
    // Skip the rest of a broken sequence's continuation bytes.
    while (p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80)
      ++p;
  }
  return out;
}

int Length(LPCTSTR s, int n)
{
  if (!s)
    return 0;
  return n < 0 ? static_cast<int>(std::strlen(s)) : n;
}

} // namespace

namespace cdc_text {
// Texts drawn from a cached mask since the program started; tests read it to know which path drew.
long MaskedDraws() { return g_maskedDraws.load(std::memory_order_relaxed); }
} // namespace cdc_text

void CDC::ReleaseText()
{
  m_layouts.clear();
  m_fonts.clear();
  if (m_pango) {
    g_object_unref(m_pango);
    m_pango = nullptr;
  }
}

void CDC::PrepareText(const FontInfo& fi) const
{
  if (!m_pango) {
    m_pango = pango_font_map_create_context(pango_cairo_font_map_get_default());
    m_pangoAntialias = -1;
  }
  const int aa = fi.antialias ? 1 : 0;
  if (aa == m_pangoAntialias)
    return;
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_antialias(opt, aa ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_SLIGHT);
  pango_cairo_context_set_font_options(m_pango, opt);
  cairo_font_options_destroy(opt);
  m_pangoAntialias = aa;
}

const CDC::FontInfo& CDC::Font() const
{
  const double sy = std::abs(ScaleY());
  const bool mono = m_s.bitmapData && m_s.bitmapData->mono;
  LOGFONT lf{};
  if (m_s.fontData)
    lf = m_s.fontData->lf;
  for (size_t i = 0; i < m_fonts.size(); ++i) {
    const auto& f = m_fonts[i];
    // Keyed on the description, not the object: equal fonts made anew share one entry.
    if (std::memcmp(&f->lf, &lf, sizeof lf) == 0 && f->scaleY == sy && f->mono == mono) {
      if (i)
        std::rotate(m_fonts.begin(), m_fonts.begin() + static_cast<ptrdiff_t>(i), m_fonts.begin() + static_cast<ptrdiff_t>(i) + 1);
      return *m_fonts.front();
    }
  }
  auto fi = std::make_shared<FontInfo>();
  fi->lf = lf;
  fi->scaleY = sy;
  fi->mono = mono;
  fi->antialias = lf.lfQuality != NONANTIALIASED_QUALITY && !mono;
  PrepareText(*fi);

  // A face from an old file may not be UTF-8; Pango takes only UTF-8.
  std::string family = lf.lfFaceName[0] ? CleanUtf8(lf.lfFaceName, static_cast<int>(strnlen(lf.lfFaceName, LF_FACESIZE)))
                                        : std::string(kDefaultFontFace);
  const BYTE pitch = lf.lfPitchAndFamily & 3, kind = lf.lfPitchAndFamily & 0xF0;
  family += pitch == FIXED_PITCH || kind == FF_MODERN ? ",Monospace" : kind == FF_ROMAN ? ",Serif" : ",Sans";
  fi->desc = pango_font_description_new();
  pango_font_description_set_family(fi->desc, family.c_str());
  const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 100, 1000);
  pango_font_description_set_weight(fi->desc, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(fi->desc, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

  auto metricsAt = [&](double em, int& ascent, int& descent, int& ave) {
    pango_font_description_set_absolute_size(fi->desc, em * PANGO_SCALE);
    PangoFont* font = pango_context_load_font(m_pango, fi->desc);
    ascent = descent = ave = 0;
    if (!font)
      return;
    PangoFontMetrics* m = pango_font_get_metrics(font, nullptr);
    ascent = PANGO_PIXELS(pango_font_metrics_get_ascent(m));
    descent = PANGO_PIXELS(pango_font_metrics_get_descent(m));
    ave = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(m));
    pango_font_metrics_unref(m);
    g_object_unref(font);
  };
  // Negative heights give the character (em) height, positive ones the cell height.
  double em = 12;
  if (lf.lfHeight < 0) {
    em = -static_cast<double>(lf.lfHeight) * sy;
  } else if (lf.lfHeight > 0) {
    int a = 0, d = 0, w = 0;
    metricsAt(100, a, d, w);
    const double ratio = a + d > 0 ? (a + d) / 100.0 : 1.2;
    em = lf.lfHeight * sy / ratio;
  }
  fi->em = std::clamp(em, 1.0, 4096.0);
  metricsAt(fi->em, fi->ascent, fi->descent, fi->aveWidth);
  if (fi->ascent + fi->descent <= 0) {
    fi->ascent = static_cast<int>(std::lround(fi->em * 0.9));
    fi->descent = static_cast<int>(std::lround(fi->em * 0.25));
  }
  if (fi->aveWidth <= 0)
    fi->aveWidth = std::max(1, static_cast<int>(std::lround(fi->em / 2)));
  PangoLayout* wide = NewLayout("W", 1, *fi);
  int w = 0;
  pango_layout_get_pixel_size(wide, &w, nullptr);
  g_object_unref(wide);
  fi->maxWidth = std::max(w, fi->aveWidth);

  m_fonts.insert(m_fonts.begin(), std::move(fi));
  if (m_fonts.size() > kFontCacheSize)
    m_fonts.pop_back();
  return *m_fonts.front();
}

PangoLayout* CDC::NewLayout(const char* text, int nBytes, const FontInfo& fi) const
{
  PrepareText(fi);
  PangoLayout* layout = pango_layout_new(m_pango);
  pango_layout_set_font_description(layout, fi.desc);
  const std::string clean = CleanUtf8(text, nBytes);
  pango_layout_set_text(layout, clean.data(), static_cast<int>(clean.size()));
  PangoAttrList* attrs = pango_attr_list_new();
  if (fi.lf.lfUnderline)
    pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (fi.lf.lfStrikeOut)
    pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  if (m_s.charExtra)
    pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(
                                      static_cast<int>(m_s.charExtra * std::abs(ScaleX()) * PANGO_SCALE)));
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
  return layout;
}

PangoLayout* CDC::SharedLayout(const char* text, int nBytes, const FontInfo& fi) const
{
  PrepareText(fi);
  const double sx = ScaleX();
  const size_t n = nBytes > 0 && text ? static_cast<size_t>(nBytes) : 0;
  for (size_t i = 0; i < m_layouts.size(); ++i) {
    const LayoutEntry& e = *m_layouts[i];
    if (e.font.get() == &fi && e.charExtra == m_s.charExtra && e.scaleX == sx && e.text.size() == n &&
        std::memcmp(e.text.data(), text, n) == 0) {
      if (i)
        std::rotate(m_layouts.begin(), m_layouts.begin() + static_cast<ptrdiff_t>(i),
                    m_layouts.begin() + static_cast<ptrdiff_t>(i) + 1);
      return static_cast<PangoLayout*>(g_object_ref(e.layout));
    }
  }
  // Only fonts still in the font cache are kept; an evicted one would not match again.
  std::shared_ptr<const FontInfo> owner;
  for (const auto& f : m_fonts)
    if (f.get() == &fi)
      owner = f;
  PangoLayout* layout = NewLayout(text, nBytes, fi);
  if (!owner)
    return layout;
  auto e = std::make_shared<LayoutEntry>();
  e->font = std::move(owner);
  e->text.assign(text, n);
  e->charExtra = m_s.charExtra;
  e->scaleX = sx;
  e->layout = static_cast<PangoLayout*>(g_object_ref(layout));
  m_layouts.insert(m_layouts.begin(), std::move(e));
  if (m_layouts.size() > kLayoutCacheSize)
    m_layouts.pop_back();
  return layout;
}

bool CDC::MakeTextMask(LayoutEntry& e) const
{
  PangoLayout* layout = e.layout;
  // Missing-glyph boxes are drawn as several figures over each other; a mask would round
  // their overlaps differently.
  if (pango_layout_get_unknown_glyphs_count(layout) > 0)
    return false;
  // Each run is drawn by itself, so runs whose pixels meet are blended one after the other;
  // a mask blends them once. Only runs at least a pixel apart come out the same.
  std::vector<PangoRectangle> runs;
  bool ok = true;
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    if (!run)
      continue;
    if (HasColourGlyphs(run->item->analysis.font) || runs.size() >= 32) {
      ok = false;
      break;
    }
    PangoRectangle ink;
    pango_layout_iter_get_run_extents(it, &ink, nullptr);
    pango_extents_to_pixels(&ink, nullptr);
    runs.push_back(ink);
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  if (!ok)
    return false;
  if (runs.size() > 1) {
    // A line under several runs is drawn after some of them and before others.
    if (e.font->lf.lfUnderline || e.font->lf.lfStrikeOut)
      return false;
    for (size_t i = 0; i < runs.size(); ++i)
      for (size_t k = i + 1; k < runs.size(); ++k) {
        const PangoRectangle &a = runs[i], &b = runs[k];
        if (a.x - 1 < b.x + b.width + 1 && b.x - 1 < a.x + a.width + 1 && a.y - 1 < b.y + b.height + 1 &&
            b.y - 1 < a.y + a.height + 1)
          return false;
      }
  }

  PangoRectangle ink;
  pango_layout_get_pixel_extents(layout, &ink, nullptr);
  const int x0 = ink.x - kMaskMargin, y0 = ink.y - kMaskMargin;
  const int w = std::max(0, ink.width) + 2 * kMaskMargin, h = std::max(0, ink.height) + 2 * kMaskMargin;
  if (static_cast<long long>(w) * h > kMaxMaskPixels)
    return false;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return false;
  }
  // As ExtTextOut draws it: aliased figures (underlines), the layout's top left at the same
  // fraction of a pixel, so that every glyph rounds to the same pixel relative to the others.
  const int baseline = pango_layout_get_baseline(layout);
  const double base = baseline / static_cast<double>(PANGO_SCALE);
  const int wholeBase = static_cast<int>(std::floor(base));
  cairo_t* cr = cairo_create(mask);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_move_to(cr, -x0, -y0 - (base - wholeBase));
  pango_cairo_show_layout(cr, layout);
  ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(mask);
  // Ink on the mask's edge may have been cut off: then the mask is not used.
  const unsigned char* px = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  int left = w, right = 0, top = h, bottom = 0;
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = px + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < w; ++x)
      if (row[x]) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
  }
  const bool inked = left < right;
  ok = ok && (!inked || (left > 0 && top > 0 && right < w && bottom < h));
  // Ink that Pango reports but the mask lacks went wholly past its edge.
  ok = ok && (inked || ink.width <= 0 || ink.height <= 0);
  if (ok && !inked) {
    left = top = 0;
    right = bottom = 1;
  }
  // Only the inked pixels are kept: compositing the empty margin on every drawing costs.
  cairo_surface_t* tight = nullptr;
  if (ok) {
    tight = cairo_image_surface_create(CAIRO_FORMAT_A8, right - left, bottom - top);
    ok = cairo_surface_status(tight) == CAIRO_STATUS_SUCCESS;
  }
  if (ok) {
    unsigned char* dst = cairo_image_surface_get_data(tight);
    const int dstStride = cairo_image_surface_get_stride(tight);
    for (int y = top; y < bottom; ++y)
      std::memcpy(dst + static_cast<ptrdiff_t>(y - top) * dstStride, px + static_cast<ptrdiff_t>(y) * stride + left,
                  static_cast<size_t>(right - left));
    cairo_surface_mark_dirty(tight);
  }
  cairo_surface_destroy(mask);
  if (!ok) {
    if (tight)
      cairo_surface_destroy(tight);
    return false;
  }
  e.mask = tight;
  e.maskX = x0 + left;
  e.maskY = y0 - wholeBase + top;
  return true;
}

bool CDC::DrawFromMask(LayoutEntry& e, double x, double y)
{
  const guint serial = pango_layout_get_serial(e.layout);
  if (serial != e.serial) {
    // The context changed (font options, matrix): the layout was laid out again.
    if (e.mask)
      cairo_surface_destroy(e.mask);
    e.mask = nullptr;
    e.noMask = false;
    e.draws = 0;
    e.serial = serial;
  }
  if (e.noMask)
    return false;
  if (!e.mask) {
    // A text drawn only once is not worth a mask.
    if (++e.draws < 2)
      return false;
    if (!MakeTextMask(e)) {
      e.noMask = true;
      return false;
    }
  }
  // Placed on whole device pixels without a turn, as it nearly always is, the mask is blended
  // straight into the surface, inside the context's clip (the DC's, and the text rectangle's).
  cairo_matrix_t mx;
  cairo_get_matrix(m_cr, &mx);
  double dx = x + e.maskX, dy = y + e.maskY;
  cairo_user_to_device(m_cr, &dx, &dy);
  if (mx.xx == 1 && mx.yy == 1 && mx.xy == 0 && mx.yx == 0 && dx == std::floor(dx) && dy == std::floor(dy) &&
      std::abs(dx) < 1e7 && std::abs(dy) < 1e7 && m_s.textColor != CLR_INVALID) {
    double c0, r0, c1, r1;
    cairo_clip_extents(m_cr, &c0, &r0, &c1, &r1);
    cairo_user_to_device(m_cr, &c0, &r0);
    cairo_user_to_device(m_cr, &c1, &r1);
    const CRect limit(static_cast<int>(std::ceil(std::max(c0, -1e7))), static_cast<int>(std::ceil(std::max(r0, -1e7))),
                      static_cast<int>(std::floor(std::min(c1, 1e7))), static_cast<int>(std::floor(std::min(r1, 1e7))));
    BlendMask(cairo_image_surface_get_data(e.mask), cairo_image_surface_get_stride(e.mask),
              cairo_image_surface_get_width(e.mask), cairo_image_surface_get_height(e.mask), static_cast<int>(dx),
              static_cast<int>(dy), DevicePixel(m_s.textColor), limit);
  } else {
    cairo_mask_surface(m_cr, e.mask, x + e.maskX, y + e.maskY);
  }
  g_maskedDraws.fetch_add(1, std::memory_order_relaxed);
  return true;
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
  if (!m_hDC)
    return CSize();
  const FontInfo& fi = Font();
  int w = 0;
  const int n = Length(lpszString, nCount);
  if (n > 0) {
    PangoLayout* layout = SharedLayout(lpszString, n, fi);
    pango_layout_get_pixel_size(layout, &w, nullptr);
    g_object_unref(layout);
  }
  return CSize(static_cast<int>(std::lround(w / std::abs(ScaleX()))),
               static_cast<int>(std::lround((fi.ascent + fi.descent) / fi.scaleY)));
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
  if (!lpMetrics || !m_hDC)
    return FALSE;
  const FontInfo& fi = Font();
  LOGFONT lf{};
  if (m_s.fontData)
    lf = m_s.fontData->lf;
  const double sx = std::abs(ScaleX()), sy = fi.scaleY;
  auto ly = [sy](double v) { return static_cast<LONG>(std::lround(v / sy)); };
  auto lx = [sx](double v) { return static_cast<LONG>(std::lround(v / sx)); };
  TEXTMETRIC tm{};
  tm.tmAscent = ly(fi.ascent);
  tm.tmDescent = ly(fi.descent);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - ly(fi.em));
  tm.tmExternalLeading = 0;
  tm.tmAveCharWidth = lx(fi.aveWidth);
  tm.tmMaxCharWidth = lx(fi.maxWidth);
  tm.tmWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = m_dpi;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  tm.tmItalic = lf.lfItalic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  // In TEXTMETRIC the "fixed pitch" bit means variable pitch.
  const bool fixed = (lf.lfPitchAndFamily & 3) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN;
  tm.tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                                          (lf.lfPitchAndFamily & 0xF0));
  tm.tmCharSet = lf.lfCharSet;
  *lpMetrics = tm;
  return TRUE;
}

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const
{
  if (!m_s.fontData || !lpszFacename || nCount <= 0)
    return 0;
  const char* face = m_s.fontData->lf.lfFaceName;
  const CString cut = CString(face).Left(nCount - 1);
  std::memcpy(lpszFacename, cut.GetString(), static_cast<size_t>(cut.GetLength()) + 1);
  return cut.GetLength();
}

int CDC::GetTextFace(CString& rString) const
{
  rString = m_s.fontData ? CString(m_s.fontData->lf.lfFaceName) : CString();
  return rString.GetLength();
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
  return ExtTextOut(x, y, 0, nullptr, lpszString, static_cast<UINT>(std::max(0, nCount)), nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                     const int* lpDxWidths)
{
  if (!Ready() || (!lpszString && nCount) || nCount > (1u << 24))
    return FALSE;
  const int n = static_cast<int>(nCount);
  if (lpRect && (nOptions & ETO_OPAQUE) && m_s.bkColor != CLR_INVALID)
    FillDeviceRect(ToDeviceRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom), nullptr,
                   DevicePixel(m_s.bkColor));
  const FontInfo& fi = Font();
  const double sx = std::abs(ScaleX());

  // Pieces to draw: the whole text, or each character at its own advance.
  struct Piece
  {
    int from, len;
    double x;
  };
  std::vector<Piece> pieces;
  double width = 0;
  // The whole text is laid out once: measured here, drawn below.
  PangoLayout* whole = nullptr;
  if (lpDxWidths) {
    int i = 0;
    while (i < n) {
      int len = 1;
      const unsigned char lead = static_cast<unsigned char>(lpszString[i]);
      if (lead >= 0xC0)
        len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      len = std::min(len, n - i);
      pieces.push_back(Piece{i, len, width});
      for (int k = 0; k < len; ++k)
        width += lpDxWidths[i + k] * sx;
      i += len;
    }
  } else if (n > 0) {
    pieces.push_back(Piece{0, n, 0});
    // A rotated layout follows the context's matrix, so it is not shared.
    whole = std::fmod(fi.lf.lfEscapement / 10.0, 360.0) != 0 ? NewLayout(lpszString, n, fi)
                                                               : SharedLayout(lpszString, n, fi);
    int w = 0;
    pango_layout_get_pixel_size(whole, &w, nullptr);
    width = w;
  }

  const UINT align = m_s.textAlign;
  const CPoint ref = (align & TA_UPDATECP) ? m_s.pos : CPoint(x, y);
  const CPoint dev = ToDevice(ref.x, ref.y);
  double hx = 0;
  if ((align & TA_CENTER) == TA_CENTER)
    hx = -width / 2;
  else if (align & TA_RIGHT)
    hx = -width;
  double baseY = fi.ascent;
  if ((align & TA_BASELINE) == TA_BASELINE)
    baseY = 0;
  else if (align & TA_BOTTOM)
    baseY = -fi.descent;
  if (align & TA_UPDATECP) {
    const int adv = static_cast<int>(std::lround(width / sx));
    if ((align & TA_CENTER) != TA_CENTER)
      m_s.pos.x += (align & TA_RIGHT) ? -adv : adv;
  }

  ApplyCairoClip();
  cairo_save(m_cr);
  if (lpRect && (nOptions & ETO_CLIPPED)) {
    const CRect c = ToDeviceRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    cairo_rectangle(m_cr, c.left, c.top, c.Width(), c.Height());
    cairo_clip(m_cr);
  }
  cairo_translate(m_cr, dev.x, dev.y);
  const double angle = fi.lf.lfEscapement / 10.0;
  const bool rotated = std::fmod(angle, 360.0) != 0;
  if (rotated)
    cairo_rotate(m_cr, -angle * 3.14159265358979323846 / 180);
  if (m_s.bkMode == OPAQUE && m_s.bkColor != CLR_INVALID && width > 0) {
    const raster::Pixel bk = DevicePixel(m_s.bkColor);
    cairo_set_source_rgb(m_cr, ((bk >> 16) & 0xFF) / 255.0, ((bk >> 8) & 0xFF) / 255.0, (bk & 0xFF) / 255.0);
    cairo_rectangle(m_cr, std::round(hx), baseY - fi.ascent, std::round(width), fi.ascent + fi.descent);
    cairo_fill(m_cr);
  }
  if (m_s.textColor != CLR_INVALID) {
    const raster::Pixel tc = DevicePixel(m_s.textColor);
    cairo_set_source_rgb(m_cr, ((tc >> 16) & 0xFF) / 255.0, ((tc >> 8) & 0xFF) / 255.0, (tc & 0xFF) / 255.0);
    if (rotated) {
      pango_cairo_update_context(m_cr, m_pango);
      if (whole)
        pango_layout_context_changed(whole);
    }
    // A cached layout drawn again comes from its mask: the same pixels without going through
    // the glyphs again. Print jobs and text sinks get the layout itself.
    LayoutEntry* cached = nullptr;
    if (whole && !rotated && !m_textSink && !m_bPrinting && !m_layouts.empty() && m_layouts.front()->layout == whole &&
        cairo_surface_get_type(cairo_get_target(m_cr)) == CAIRO_SURFACE_TYPE_IMAGE)
      cached = m_layouts.front().get();
    if (cached && DrawFromMask(*cached, std::round(hx), baseY))
      pieces.clear();
    for (const Piece& p : pieces) {
      PangoLayout* layout = whole ? static_cast<PangoLayout*>(g_object_ref(whole))
                                  : NewLayout(lpszString + p.from, p.len, fi);
      const double base = pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
      cairo_move_to(m_cr, std::round(hx + p.x), baseY - base);
      if (m_textSink)
        m_textSink(m_cr, layout);
      pango_cairo_show_layout(m_cr, layout);
      g_object_unref(layout);
    }
    if (rotated)
      pango_context_set_matrix(m_pango, nullptr);
  }
  cairo_restore(m_cr);
  if (whole)
    g_object_unref(whole);
  return TRUE;
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
  if (!lpRect || !m_hDC || (!Ready() && !(nFormat & DT_CALCRECT)))
    return 0;
  const int n = Length(lpszString, nCount);

  // "&x" underlines x, "&&" is one "&", unless the prefix is switched off.
  std::string text;
  int underlineAt = -1, underlineLen = 0;
  if (nFormat & DT_NOPREFIX) {
    text.assign(lpszString ? lpszString : "", static_cast<size_t>(n));
  } else {
    for (int i = 0; i < n; ++i) {
      if (lpszString[i] == '&' && i + 1 < n) {
        ++i;
        if (lpszString[i] != '&' && !(nFormat & DT_HIDEPREFIX) && underlineAt < 0) {
          underlineAt = static_cast<int>(text.size());
          const unsigned char lead = static_cast<unsigned char>(lpszString[i]);
          underlineLen = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        }
      }
      text += lpszString[i];
    }
  }

  const FontInfo& fi = Font();
  const double sy = fi.scaleY;
  const CRect box = ToDeviceRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  PangoLayout* layout = NewLayout(text.data(), static_cast<int>(text.size()), fi);
  const bool single = (nFormat & DT_SINGLELINE) != 0;
  if (single)
    pango_layout_set_single_paragraph_mode(layout, TRUE);
  if ((nFormat & DT_WORDBREAK) && !single) {
    pango_layout_set_width(layout, std::max(1, box.Width()) * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  } else if (nFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) {
    pango_layout_set_width(layout, std::max(1, box.Width()) * PANGO_SCALE);
    pango_layout_set_ellipsize(layout, (nFormat & DT_PATH_ELLIPSIS) ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END);
  }
  pango_layout_set_alignment(layout, (nFormat & DT_CENTER) ? PANGO_ALIGN_CENTER
                                     : (nFormat & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                            : PANGO_ALIGN_LEFT);
  if (underlineAt >= 0 && static_cast<size_t>(underlineAt + underlineLen) <= text.size()) {
    PangoAttrList* attrs = pango_attr_list_copy(pango_layout_get_attributes(layout));
    PangoAttribute* u = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    u->start_index = static_cast<guint>(underlineAt);
    u->end_index = static_cast<guint>(underlineAt + underlineLen);
    pango_attr_list_insert(attrs, u);
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  const int tw = text.empty() ? 0 : logical.width;
  const int th = text.empty() ? fi.ascent + fi.descent : std::max(logical.height, fi.ascent + fi.descent);

  if (nFormat & DT_CALCRECT) {
    g_object_unref(layout);
    const CPoint tl = ToDevice(lpRect->left, lpRect->top);
    CPoint br(tl.x + tw * (ScaleX() < 0 ? -1 : 1), tl.y + th * (ScaleY() < 0 ? -1 : 1));
    DPtoLP(&br);
    lpRect->right = br.x;
    lpRect->bottom = br.y;
    return static_cast<int>(std::lround(th / sy));
  }

  double x = box.left;
  if (pango_layout_get_width(layout) < 0) {
    if (nFormat & DT_CENTER)
      x = box.left + (box.Width() - tw) / 2.0;
    else if (nFormat & DT_RIGHT)
      x = box.right - tw;
  }
  double y = box.top;
  if (single && (nFormat & DT_VCENTER))
    y = box.top + (box.Height() - th) / 2.0;
  else if (single && (nFormat & DT_BOTTOM))
    y = box.bottom - th;
  x = std::floor(x);
  y = std::floor(y);

  ApplyCairoClip();
  cairo_save(m_cr);
  if (!(nFormat & DT_NOCLIP)) {
    cairo_rectangle(m_cr, box.left, box.top, box.Width(), box.Height());
    cairo_clip(m_cr);
  }
  if (m_s.bkMode == OPAQUE && m_s.bkColor != CLR_INVALID && !text.empty()) {
    const raster::Pixel bk = DevicePixel(m_s.bkColor);
    cairo_set_source_rgb(m_cr, ((bk >> 16) & 0xFF) / 255.0, ((bk >> 8) & 0xFF) / 255.0, (bk & 0xFF) / 255.0);
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
      PangoRectangle line;
      pango_layout_iter_get_line_extents(it, nullptr, &line);
      pango_extents_to_pixels(&line, nullptr);
      cairo_rectangle(m_cr, x + line.x, y + line.y, line.width, line.height);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    cairo_fill(m_cr);
  }
  if (m_s.textColor != CLR_INVALID) {
    const raster::Pixel tc = DevicePixel(m_s.textColor);
    cairo_set_source_rgb(m_cr, ((tc >> 16) & 0xFF) / 255.0, ((tc >> 8) & 0xFF) / 255.0, (tc & 0xFF) / 255.0);
    cairo_move_to(m_cr, x, y);
    if (m_textSink)
      m_textSink(m_cr, layout);
    pango_cairo_show_layout(m_cr, layout);
  }
  cairo_restore(m_cr);
  g_object_unref(layout);
  if (single && (nFormat & (DT_VCENTER | DT_BOTTOM)))
    return static_cast<int>(std::lround((y + th - box.top) / sy));
  return static_cast<int>(std::lround(th / sy));
}
