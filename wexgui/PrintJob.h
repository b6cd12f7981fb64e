#pragma once
// PrintJob.h: the page loop of printing, on the platform's CDC, and printing into PDF files.
// Free of the window toolkit: the wx printout and the preview drive the same loop.

#include "wexgui/View.h"

#include "platform/DC.h"

#include <memory>

/// What a print job asks of the thing it prints; a view forwards these to its print virtuals.
class CPrintClient
{
public:
  virtual ~CPrintClient() = default;
  /// FALSE cancels the job before anything is drawn.
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) = 0;
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) = 0;
  /// Sets up the page's mapping; clearing m_bContinuePrinting ends the job.
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) = 0;
};

/// Paper of a job printed without a printer: A4 portrait at 300 dots per inch by default.
struct CPrintPageFormat
{
  double widthMM = 210.0;
  double heightMM = 297.0;
  int dpi = 300;

  /// The page in device pixels at the format's resolution.
  CSize PagePixels() const;
};

/// One job's page loop: Begin, then for each page PreparePage and PrintPage, then End.
/// Every page is drawn into a fresh white image of the page size, which the caller then
/// takes to the printer, the preview or the PDF file.
class CPrintJobRunner
{
public:
  /// pagePixels and nDpi describe the device; sizes below 1 pixel are raised to 1.
  CPrintJobRunner(CPrintClient& client, CPrintInfo& info, CSize pagePixels, int nDpi);
  ~CPrintJobRunner();
  CPrintJobRunner(const CPrintJobRunner&) = delete;
  CPrintJobRunner& operator=(const CPrintJobRunner&) = delete;

  /// OnBeginPrinting on a blank page DC.
  void Begin();
  /// Starts page nPage on a blank page and calls OnPrepareDC; FALSE when the client ended the
  /// job. Without a known last page (0xFFFF) the job ends after its first page unless OnPrepareDC
  /// says otherwise.
  BOOL PreparePage(UINT nPage);
  /// Sets m_rectDraw to the page in logical units and calls OnPrint.
  void PrintPage();
  /// OnEndPrinting, once; also run by the destructor when Begin ran.
  void End();

  CImageDC& DC() { return m_dc; }
  CPrintInfo& Info() { return m_info; }
  int Dpi() const { return m_nDpi; }

private:
  void NewPage();

  CPrintClient& m_client;
  CPrintInfo& m_info;
  CSize m_page;
  int m_nDpi;
  CImageDC m_dc;
  bool m_bBegun = false;
  bool m_bEnded = false;
};

/// Prints the client into a PDF file of the given paper, one PDF page a printed page. Each
/// page is the drawn image, with the page's text laid as real text beneath it, so that the
/// file can be searched. The file is written in full or not at all: FALSE, with the old file
/// unchanged, when OnPreparePrinting refuses, no page was printed or writing fails.
/// info comes in from the caller (first page, user data); m_bDirect and m_strOutputFile are set.
BOOL PrintToPdfFile(CPrintClient& client, CPrintInfo& info, const char* pszPath,
                    const CPrintPageFormat& format = CPrintPageFormat());
