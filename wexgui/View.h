#pragma once
// View.h: CView, the window that shows a document inside a frame, with its drawing,
// update and printing hooks. Printing itself (the print dialog, preview, PDF) is done by the
// printing module through these hooks.

#include "platform/CString.h"
#include "wexgui/Wnd.h"

class CDC;
class CDocument;
class CFrameWnd;

/// What the printing module tells the view about a print job.
struct CPrintInfo
{
  CPrintInfo() = default;
  BOOL m_bPreview = FALSE;
  BOOL m_bDirect = FALSE;
  BOOL m_bDocObject = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  CString m_strPageDesc;
  LPVOID m_lpUserData = nullptr;
  CRect m_rectDraw;
  UINT m_nMinPage = 1;
  UINT m_nMaxPage = 0xFFFF;
  /// Where the job goes: a PDF file path for printing to a file, empty for the printer.
  CString m_strOutputFile;
  void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
  void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
  UINT GetMinPage() const { return m_nMinPage; }
  UINT GetMaxPage() const { return m_nMaxPage; }
  UINT GetFromPage() const { return m_nMinPage; }
  UINT GetToPage() const { return m_nMaxPage; }
};

class CView : public CWnd
{
  DECLARE_DYNAMIC(CView)

public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  /// Draws the document; called with the paint buffer, and by printing with the page.
  virtual void OnDraw(CDC* pDC) = 0;
  /// After the document is new or opened: the base calls OnUpdate(NULL, 0, NULL).
  virtual void OnInitialUpdate();
  /// The document changed; the base invalidates the view.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  /// The frame's active view changed; the base gives the activated view the focus.
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
  virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

  // printing hooks
  /// The base returns TRUE; views override it and call DoPreparePrinting.
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  /// The printing module's dialog step; TRUE to go on.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  /// The base calls OnDraw.
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, class CPreviewView* pView);
  /// Test and module seam for DoPreparePrinting: the printing module installs the dialog.
  using PreparePrintingHook = BOOL (*)(CView* pView, CPrintInfo* pInfo);
  static void SetPreparePrintingHook(PreparePrintingHook hook);
  /// The framework's print commands for the view's message map: ID_FILE_PRINT and
  /// ID_FILE_PRINT_DIRECT (OnFilePrint), ID_FILE_PRINT_PREVIEW (OnFilePrintPreview). They live
  /// with the printing module (Printing.cpp).
  afx_msg void OnFilePrint();
  afx_msg void OnFilePrintPreview();

  /// Views route commands to their document after themselves.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CDocument* m_pDocument = nullptr;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()
};

/// View hints (OnUpdate's lHint) are the program's; 0 means "everything".
