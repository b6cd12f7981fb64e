// Printing.cpp: the print commands of CView, the print dialog, the toolkit's printout and
// preview over the platform page loop, and PDF output for views.

#include "wexgui/Printing.h"

#include "wexgui/Document.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/PaintDC.h"
#include "wexgui/WinApp.h"

#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <cairo.h>

#include <cstdlib>
#include <memory>

namespace {

// Connects a view's print commands to the toolkit's printer, its preview window and PDF files. A
// command first runs the view's OnPreparePrinting, whose hook may show the print dialog and leave
// the choice in DialogChoice. CViewPrintout then translates the toolkit's callbacks into calls on
// a CPrintJobRunner, which reaches the view through CViewClient, and PutPage scales each finished
// image onto the toolkit's page. Printer settings and the open preview are kept between commands.
constexpr UINT kUnknownMaxPage = 0xFFFF;
constexpr int kPrintDpi = 300;
constexpr int kPreviewDpi = 150;

WEXPPrintDestination& Destination()
{
  static WEXPPrintDestination fn;
  return fn;
}

// The printer settings of the program: kept between jobs, as the framework keeps its
// printer, and the choice of the last print dialog for the job it was shown for.
wxPrintData& PrintData()
{
  static wxPrintData data;
  return data;
}
std::unique_ptr<wxPrintDialogData>& DialogChoice()
{
  static std::unique_ptr<wxPrintDialogData> choice;
  return choice;
}

// The dialog's parent is the view's top-level window, or else the main window; null when neither
// has a toolkit window.
wxWindow* ParentWindow(CView* pView)
{
  if (pView)
    if (CWnd* top = pView->GetTopLevelParent())
      if (top->GetWxWindow())
        return top->GetWxWindow();
  CWnd* main = AfxGetMainWnd();
  return main ? main->GetWxWindow() : nullptr;
}

// The larger of the two limits is taken so that the range cannot end before it starts: minimum 3
// and maximum 1 give 3.
UINT LastPage(const CPrintInfo& info)
{
  // Without a known last page the job is the first page, unless the view says more while
  // printing (the toolkit needs the count beforehand).
  return info.GetMaxPage() == kUnknownMaxPage ? info.GetMinPage() : std::max(info.GetMinPage(), info.GetMaxPage());
}

// DoPreparePrinting: the print dialog for a job that asks; preview, direct and file jobs go
// on without one.
BOOL PreparePrinting(CView* pView, CPrintInfo* pInfo)
{
  // Cleared even for jobs that show no dialog, so that an earlier job's choice cannot leak into
  // this one.
  DialogChoice().reset();
  if (!pInfo || pInfo->m_bPreview || pInfo->m_bDirect || !pInfo->m_strOutputFile.IsEmpty())
    return TRUE;
  wxPrintDialogData data(PrintData());
  const UINT last = LastPage(*pInfo);
  data.SetMinPage(static_cast<int>(pInfo->GetMinPage()));
  data.SetMaxPage(static_cast<int>(last));
  data.SetFromPage(static_cast<int>(pInfo->GetMinPage()));
  data.SetToPage(static_cast<int>(last));
  data.EnablePageNumbers(last > pInfo->GetMinPage());
  wxPrintDialog dlg(ParentWindow(pView), &data);
  if (dlg.ShowModal() != wxID_OK)
    return FALSE;
  DialogChoice() = std::make_unique<wxPrintDialogData>(dlg.GetPrintDialogData());
  // The printer settings stay for later jobs, while the page range lives in DialogChoice for this
  // job.
  PrintData() = DialogChoice()->GetPrintData();
  return TRUE;
}

void InstallPreparePrinting()
{
  // The view's OnPreparePrinting relies on this hook for the dialog, so the print paths here
  // install it before they call it.
  CView::SetPreparePrintingHook(&PreparePrinting);
}

// The print virtuals of a view, found again by its handle: the view may go while a preview
// window still shows it.
class CViewClient : public CPrintClient
{
public:
  // bPrepared says that OnPreparePrinting has already run for this job; the client then agrees
  // without asking the view, and the user, a second time.
  explicit CViewClient(CView* pView, bool bPrepared = false) : m_hView(pView->GetSafeHwnd()), m_bPrepared(bPrepared) {}
  // Looked up anew for each callback and null once the handle no longer leads to a view, so the
  // result should not be stored.
  CView* View() const { return dynamic_cast<CView*>(CWnd::FromHandle(m_hView)); }
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override
  {
    if (m_bPrepared)
      return TRUE;
    CView* v = View();
    return v ? v->OnPreparePrinting(pInfo) : FALSE;
  }
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
  {
    if (CView* v = View())
      v->OnBeginPrinting(pDC, pInfo);
  }
  // With the view gone, clearing the flag makes PreparePage return FALSE, which ends the page
  // loop.
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
  {
    if (CView* v = View())
      v->OnPrepareDC(pDC, pInfo);
    else
      pInfo->m_bContinuePrinting = FALSE;
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
  {
    if (CView* v = View())
      v->OnPrint(pDC, pInfo);
  }
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override
  {
    if (CView* v = View())
      v->OnEndPrinting(pDC, pInfo);
  }

private:
  HWND m_hView;
  bool m_bPrepared;
};

// Puts a page image on the toolkit's page DC, scaled to fill the page.
void PutPage(wxPrintout& printout, const CImageDC& page)
{
  wxDC* dc = printout.GetDC();
  if (!dc || page.Width() <= 0 || page.Height() <= 0)
    return;
  // Sets the DC's scale so that one unit is one image pixel; both ways of drawing below can then
  // start at (0, 0).
  printout.FitThisSizeToPage(wxSize(page.Width(), page.Height()));
  cairo_surface_t* surface = page.GetBitmap().GetSurface();
  if (wxGraphicsContext* gc = dc->GetGraphicsContext(); surface && gc &&
                                                        gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()) {
    if (auto* cr = static_cast<cairo_t*>(gc->GetNativeContext())) {
      // Smooth when the page is shrunk for the preview.
      cairo_surface_flush(surface);
      cairo_save(cr);
      cairo_set_source_surface(cr, surface, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
      return;
    }
  }
  PaintImageDC(*dc, page, 0, 0);
}

// A job of the toolkit's printing or preview over the platform page loop.
class CViewPrintout : public wxPrintout
{
public:
  // The callers run OnPreparePrinting first, so the client counts as prepared. The info is copied:
  // what this job changes does not reach the caller or another printout.
  CViewPrintout(CView* pView, const CPrintInfo& info, bool bPreview)
    : wxPrintout(wxString::FromUTF8(pView->GetDocument() ? pView->GetDocument()->GetTitle().GetString() : "")),
      m_client(pView, true), m_info(info), m_bPreview(bPreview)
  {
    m_info.m_bPreview = bPreview ? TRUE : FALSE;
  }

  // The toolkit asks for the range before it prints, so it comes from the prepared info: with the
  // defaults, minimum 1 and an unknown maximum, that is pages 1 to 1.
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override
  {
    *minPage = *pageFrom = static_cast<int>(m_info.GetMinPage());
    *maxPage = *pageTo = static_cast<int>(LastPage(m_info));
  }
  bool HasPage(int page) override
  {
    return page >= static_cast<int>(m_info.GetMinPage()) && page <= static_cast<int>(LastPage(m_info)) && m_client.View();
  }
  void OnBeginPrinting() override
  {
    if (!m_client.View())
      return;
    int wmm = 0, hmm = 0;
    GetPageSizeMM(&wmm, &hmm);
    // Starts as A4 and keeps that size when the toolkit reports no usable page size.
    CPrintPageFormat format;
    if (wmm > 0 && hmm > 0) {
      format.widthMM = wmm;
      format.heightMM = hmm;
    }
    // The preview makes do with half the resolution: A4 is 1240 by 1754 pixels at 150 dpi against
    // 2480 by 3508 at 300.
    format.dpi = m_bPreview ? kPreviewDpi : kPrintDpi;
    m_job = std::make_unique<CPrintJobRunner>(m_client, m_info, format.PagePixels(), format.dpi);
    m_job->Begin();
  }
  bool OnPrintPage(int page) override
  {
    // The job is missing when the view was already gone at OnBeginPrinting, and the view may also
    // go between two pages.
    if (!m_job || !m_client.View())
      return false;
    if (!m_job->PreparePage(static_cast<UINT>(page)))
      return false;
    m_job->PrintPage();
    PutPage(*this, m_job->DC());
    return true;
  }
  void OnEndPrinting() override
  {
    if (m_job)
      m_job->End();
    // Dropping the runner lets the same printout begin again with a new one.
    m_job.reset();
  }

private:
  CViewClient m_client;
  CPrintInfo m_info;
  bool m_bPreview;
  // Holds references to m_client and m_info, so it is declared after them and destroyed before
  // them.
  std::unique_ptr<CPrintJobRunner> m_job;
};

// The preview window; it remembers itself while it is open.
wxPrintPreview* g_pOpenPreview = nullptr;

class CPreviewFrame : public wxPreviewFrame
{
public:
  CPreviewFrame(wxPrintPreview* preview, wxWindow* parent)
    : wxPreviewFrame(preview, parent, "Print Preview", wxDefaultPosition, wxSize(800, 700)), m_pPreview(preview)
  {
    g_pOpenPreview = preview;
  }
  ~CPreviewFrame() override
  {
    // Compared first, because a newer preview may have registered itself before this frame is
    // destroyed; its entry must stay.
    if (g_pOpenPreview == m_pPreview)
      g_pOpenPreview = nullptr;
  }

private:
  wxPrintPreview* m_pPreview;
};

BOOL PrintPreparedViewToPdf(CView* pView, CPrintInfo& info, LPCTSTR lpszPath, bool bPrepared)
{
  if (!pView || !pView->GetSafeHwnd() || !lpszPath || !*lpszPath)
    return FALSE;
  InstallPreparePrinting();
  CViewClient client(pView, bPrepared);
  return PrintToPdfFile(client, info, lpszPath);
}

void ReportPdfFailure(const CString& path)
{
  AfxMessageBox(CString("The document could not be printed to the file ") + path + ".", MB_ICONEXCLAMATION);
}

} // namespace

BOOL PrintViewToPdf(CView* pView, LPCTSTR lpszPath)
{
  CPrintInfo info;
  return PrintPreparedViewToPdf(pView, info, lpszPath, false);
}

CString WEXPDefaultPdfPath(CView* pView)
{
  CDocument* pDoc = pView ? pView->GetDocument() : nullptr;
  CString path = pDoc ? pDoc->GetPathName() : CString();
  if (!path.IsEmpty()) {
    const int slash = path.ReverseFind('/');
    const int dot = path.ReverseFind('.');
    // The dot must follow at least one character of the file name. "/docs/a.txt" becomes
    // "/docs/a.pdf", "/docs/.notes" becomes "/docs/.notes.pdf", and a dot in a folder name is
    // ignored.
    if (dot > slash + 1)
      path = path.Left(dot);
    return path + ".pdf";
  }
  CString title = pDoc ? pDoc->GetTitle() : CString();
  // A slash in the title would otherwise be read as a folder separator.
  title.Replace("/", "_");
  if (title.IsEmpty())
    title = "Untitled";
  const char* home = std::getenv("HOME");
  return CString(home && *home ? home : ".") + "/" + title + ".pdf";
}

void WEXPSetPrintDestinationForTesting(WEXPPrintDestination destination)
{
  Destination() = std::move(destination);
}

wxPrintPreview* WEXPGetPrintPreview()
{
  return g_pOpenPreview;
}

BOOL WEXPPrintPreview(CView* pView, void* pState)
{
  (void)pState;
  if (!pView || !pView->GetSafeHwnd())
    return FALSE;
  InstallPreparePrinting();
  CPrintInfo info;
  info.m_bPreview = TRUE;
  // Asked before the open preview is closed, so a refusal leaves that window as it is.
  if (!pView->OnPreparePrinting(&info))
    return FALSE;
  if (wxWindow* w = g_pOpenPreview ? g_pOpenPreview->GetFrame() : nullptr)
    w->Close(true);  // one preview at a time
  wxPrintDialogData data(PrintData());
  // The first printout draws the preview, the second prints from the preview window. The preview
  // owns both, so deleting it on failure frees them too.
  auto* preview = new wxPrintPreview(new CViewPrintout(pView, info, true), new CViewPrintout(pView, info, false), &data);
  if (!preview->IsOk()) {
    delete preview;
    return FALSE;
  }
  // The frame takes over the preview from here and disposes of it when it closes.
  auto* frame = new CPreviewFrame(preview, ParentWindow(pView));
  frame->Initialize();
  frame->Show();
  return TRUE;
}

void CView::OnFilePrint()
{
  const MSG* pMsg = GetCurrentMessage();
  const BOOL bDirect = pMsg && pMsg->message == WM_COMMAND && LOWORD(static_cast<DWORD>(pMsg->wParam)) == ID_FILE_PRINT_DIRECT;
  // A destination replaces the printer and the dialog altogether; an empty path means that nothing
  // is printed.
  if (WEXPPrintDestination destination = Destination()) {
    const CString path = destination(this, bDirect);
    if (!path.IsEmpty() && !PrintViewToPdf(this, path))
      ReportPdfFailure(path);
    return;
  }
  InstallPreparePrinting();
  CPrintInfo info;
  info.m_bDirect = bDirect;
  if (!OnPreparePrinting(&info))
    return;
  wxPrintDialogData data(PrintData());
  // The dialog's choice also carries the page range; a direct print goes by the kept printer
  // settings alone.
  if (!bDirect && DialogChoice())
    data = *DialogChoice();
  DialogChoice().reset();
  wxPrinter printer(&data);
  CViewPrintout printout(this, info, false);
  // The last argument keeps the toolkit from showing its own dialog, since OnPreparePrinting has
  // already dealt with that.
  if (printer.Print(ParentWindow(this), &printout, false)) {
    PrintData() = printer.GetPrintDialogData().GetPrintData();
    return;
  }
  // The user's cancel is no failure, so it brings neither a message nor the PDF fallback.
  if (wxPrinter::GetLastError() == wxPRINTER_CANCELLED)
    return;
  if (bDirect) {
    // No printer took it: the document goes into a PDF file instead.
    const CString path = WEXPDefaultPdfPath(this);
    // Passes true because OnPreparePrinting has already run on this same info.
    if (!PrintPreparedViewToPdf(this, info, path, true))
      ReportPdfFailure(path);
    return;
  }
  AfxMessageBox("The document could not be printed.", MB_ICONEXCLAMATION);
}

void CView::OnFilePrintPreview()
{
  WEXPPrintPreview(this, nullptr);
}
