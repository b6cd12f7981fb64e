#pragma once
// PrintInfo.h: CPrintInfo, the state of one print job that the view's print virtuals share.

#include "platform/CString.h"
#include "platform/Geometry.h"

/// One print or preview job. Pages count from 1; a maximum of 0xFFFF means "not known", and
/// then the view's OnPrepareDC ends the job after page 1 unless it set a maximum.
struct CPrintInfo
{
  static constexpr UINT kUnknownMaxPage = 0xFFFF;

  CPrintInfo() = default;

  void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
  void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
  UINT GetMinPage() const { return m_nMinPage; }
  UINT GetMaxPage() const { return m_nMaxPage; }
  /// The range the user chose; the whole document (min to max) unless a dialog narrowed it.
  UINT GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
  UINT GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }
  void SetFromPage(UINT n) { m_nFromPage = n; }
  void SetToPage(UINT n) { m_nToPage = n; }

  BOOL m_bPreview = FALSE;          ///< drawing for the preview window
  BOOL m_bDirect = FALSE;           ///< no print dialog (printing to a file, or a direct print)
  BOOL m_bContinuePrinting = TRUE;  ///< OnPrepareDC clears it to end the job
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  CString m_strPageDesc = "Page %u\nPages %u-%u\n";
  void* m_lpUserData = nullptr;
  /// The printable area of the current page in logical units, set before each OnPrint.
  CRect m_rectDraw;
  /// Output file when the job prints to a PDF file; empty for a printer or the preview.
  CString m_strOutputPath;

private:
  UINT m_nMinPage = 1;
  UINT m_nMaxPage = kUnknownMaxPage;
  UINT m_nFromPage = 0;
  UINT m_nToPage = 0;
};
