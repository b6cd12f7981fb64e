// PrintJob.cpp: the page loop on the platform CDC, and PDF output through Cairo.

#include "wexgui/PrintJob.h"

#include "platform/File.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <string>

namespace {
// Runs a print job page by page and can write its pages into a PDF file. The runner draws through
// the client's callbacks, and runner, client and caller share one CPrintInfo. PrintToPdfFile
// drives the loop: while a page is drawn, a text sink repeats its layouts on the PDF context, then
// the page image is painted over them. The PDF grows in memory and goes to its path after Cairo
// has finished it without an error.
constexpr UINT kUnknownMaxPage = 0xFFFF;
}

CSize CPrintPageFormat::PagePixels() const
{
  // A4 at 300 dpi: 210 / 25.4 * 300 = 2480.3 and 297 / 25.4 * 300 = 3507.9, rounded to 2480 by
  // 3508.
  const int d = dpi > 0 ? dpi : 300;
  return CSize(static_cast<int>(std::lround(widthMM / 25.4 * d)), static_cast<int>(std::lround(heightMM / 25.4 * d)));
}

CPrintJobRunner::CPrintJobRunner(CPrintClient& client, CPrintInfo& info, CSize pagePixels, int nDpi)
  : m_client(client), m_info(info), m_page(std::max<int>(1, pagePixels.cx), std::max<int>(1, pagePixels.cy)),
    m_nDpi(nDpi > 0 ? nDpi : 300)
{
}

CPrintJobRunner::~CPrintJobRunner()
{
  End();
}

void CPrintJobRunner::NewPage()
{
  m_dc.Create(m_page.cx, m_page.cy, RGB(255, 255, 255), m_nDpi);
  m_dc.SetPrinting(TRUE);
}

void CPrintJobRunner::Begin()
{
  // OnBeginPrinting needs a DC before there is a page; PreparePage replaces this image later.
  NewPage();
  m_bBegun = true;
  m_client.OnBeginPrinting(&m_dc, &m_info);
}

BOOL CPrintJobRunner::PreparePage(UINT nPage)
{
  m_info.m_nCurPage = nPage;
  NewPage();
  // The framework's rule: with no known last page only the job's first page prints, unless
  // the view's OnPrepareDC keeps the job going.
  m_info.m_bContinuePrinting = m_info.GetMaxPage() != kUnknownMaxPage || nPage == m_info.GetFromPage();
  m_client.OnPrepareDC(&m_dc, &m_info);
  return m_info.m_bContinuePrinting;
}

void CPrintJobRunner::PrintPage()
{
  CRect r(0, 0, m_dc.GetDeviceCaps(HORZRES), m_dc.GetDeviceCaps(VERTRES));
  // The conversion uses the mapping OnPrepareDC has set, so PreparePage must come first.
  m_dc.DPtoLP(&r);
  m_info.m_rectDraw = r;
  m_client.OnPrint(&m_dc, &m_info);
}

void CPrintJobRunner::End()
{
  if (!m_bBegun || m_bEnded)
    return;
  // Set before the callback, so that an End reached from inside it returns at once.
  m_bEnded = true;
  m_client.OnEndPrinting(&m_dc, &m_info);
}

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct SurfaceDeleter
{
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter
{
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Draws a text layout of the page image again on the PDF page, where the same device
// transform, position and clipping hold; device pixels become points by scale.
void MirrorText(cairo_t* pdf, double scale, cairo_t* src, PangoLayout* layout)
{
  cairo_matrix_t ctm, base, full;
  cairo_get_matrix(src, &ctm);
  cairo_matrix_init_scale(&base, scale, scale);
  // The source transform applies first, then the scale: at 300 dpi, device pixel 300 lands at 300
  // * 0.24 = 72 points.
  cairo_matrix_multiply(&full, &ctm, &base);
  double x = 0, y = 0;
  if (cairo_has_current_point(src))
    cairo_get_current_point(src, &x, &y);
  cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(src);

  cairo_save(pdf);
  cairo_set_matrix(pdf, &full);
  // The rectangles are in the source's user space, hence the matrix set above. A clip that
  // rectangles cannot express gives an error status, and the text is then drawn unclipped.
  if (clip->status == CAIRO_STATUS_SUCCESS) {
    cairo_new_path(pdf);
    for (int i = 0; i < clip->num_rectangles; ++i) {
      const cairo_rectangle_t& r = clip->rectangles[i];
      cairo_rectangle(pdf, r.x, r.y, r.width, r.height);
    }
    cairo_clip(pdf);
  }
  cairo_rectangle_list_destroy(clip);
  cairo_set_source_rgb(pdf, 0, 0, 0);
  cairo_move_to(pdf, x, y);
  pango_cairo_show_layout(pdf, layout);
  cairo_restore(pdf);
}

} // namespace

BOOL PrintToPdfFile(CPrintClient& client, CPrintInfo& info, const char* pszPath, const CPrintPageFormat& format)
{
  if (!pszPath || !*pszPath)
    return FALSE;
  info.m_bDirect = TRUE;
  info.m_bPreview = FALSE;
  info.m_strOutputFile = pszPath;
  if (!client.OnPreparePrinting(&info))
    return FALSE;

  const int dpi = format.dpi > 0 ? format.dpi : 300;
  const double scale = 72.0 / dpi;
  const double widthPt = format.widthMM / 25.4 * 72.0, heightPt = format.heightMM / 25.4 * 72.0;
  // Declared before the surface so that it outlives it: the surface writes into this string until
  // it is finished.
  std::string bytes;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
    cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, widthPt, heightPt));
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));

  int nPages = 0;
  {
    CPrintJobRunner job(client, info, format.PagePixels(), dpi);
    job.Begin();
    // Read after Begin, because OnBeginPrinting may still set the page range.
    const UINT last = info.GetToPage();
    for (UINT n = info.GetFromPage(); n >= 1 && n <= last; ++n) {
      if (!job.PreparePage(n))
        break;
      cairo_t* pdf = cr.get();
      job.DC().SetTextSink([pdf, scale](cairo_t* src, PangoLayout* layout) { MirrorText(pdf, scale, src, layout); });
      job.PrintPage();
      // OnEndPrinting gets this same DC, and without the reset text drawn there would still go to
      // the PDF.
      job.DC().SetTextSink(nullptr);

      // The image goes over the text: the page looks exactly as drawn, the text stays findable.
      cairo_surface_t* image = job.DC().GetSurface();
      if (image) {
        cairo_surface_flush(image);
        cairo_surface_mark_dirty(image);
        cairo_save(cr.get());
        cairo_scale(cr.get(), scale, scale);
        cairo_set_source_surface(cr.get(), image, 0, 0);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
      }
      cairo_show_page(cr.get());
      ++nPages;
      if (n == last)
        break;
    }
    job.End();
  }
  cr.reset();
  // Finishing writes the rest of the PDF, so bytes is complete, and the status final, from here
  // on.
  cairo_surface_finish(surface.get());
  const cairo_status_t status = cairo_surface_status(surface.get());
  surface.reset();
  if (nPages == 0 || status != CAIRO_STATUS_SUCCESS)
    return FALSE;
  return ReplaceFileContents(pszPath, bytes);
}
