#pragma once
// Printing.h: printing views: the print dialog (DoPreparePrinting), printing on a printer
// through the toolkit, printing into a PDF file without one, and the print preview.
//
// Every page is drawn by the view's print virtuals into a platform CDC of the page (see
// PrintJob.h) and then put on the printer's page, the preview's page or the PDF page.
//
// The print commands (CView::OnFilePrint):
// - ID_FILE_PRINT asks with the print dialog, which also offers printing into a file when
//   there is no printer, then prints.
// - ID_FILE_PRINT_DIRECT prints without asking. When no printer takes the job, the view goes
//   into a PDF file beside its document (WEXPDefaultPdfPath) instead.
// A job that fails is reported with a message that says where it went wrong.

#include "wexgui/PrintJob.h"
#include "wexgui/View.h"

#include <functional>

class wxPrintPreview;

/// Prints the view into a PDF file of A4 pages at 300 dots per inch, with the page texts
/// findable. FALSE, with an old file left as it was, when the view refused the job
/// (OnPreparePrinting), printed no page, or the file could not be written.
BOOL PrintViewToPdf(CView* pView, LPCTSTR lpszPath);

/// Opens the print preview of the view in a window of its own (the framework's replacement
/// for MFC's preview). FALSE when the view refused the job or there is nothing to show.
/// pState is the framework's and unused.
BOOL WEXPPrintPreview(CView* pView, void* pState);

/// The preview that is open, or null (tests look into it and close its window).
wxPrintPreview* WEXPGetPrintPreview();

/// Where a direct print goes without a printer: the document's path with ".pdf" in place of
/// its extension; for a document never saved, its title plus ".pdf" in the home folder.
CString WEXPDefaultPdfPath(CView* pView);

/// Test seam for the print commands: instead of the print dialog and the printer, the
/// function is asked for a PDF file (empty: the user cancelled) and the view is printed into
/// it. bDirect is TRUE for ID_FILE_PRINT_DIRECT. Null restores printing.
using WEXPPrintDestination = std::function<CString(CView* pView, BOOL bDirect)>;
void WEXPSetPrintDestinationForTesting(WEXPPrintDestination destination);
