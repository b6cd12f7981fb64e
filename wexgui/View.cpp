// View.cpp: CView: painting through OnDraw, activation in its frame, command routing to the
// document, and the printing hooks.

#include "wexgui/View.h"

#include "wexgui/Document.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/PaintDC.h"

// Joins a window to a document and a frame. On creation the view adds itself to the document named
// in the create context, and its destructor takes it out again. Focus or a mouse click makes it
// the frame's active view, an update repaints it whole, and commands it does not handle go on to
// the document. Views must be made with new, because PostNcDestroy deletes them.
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_SETFOCUS()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

namespace {
// Null until a module installs a dialog; DoPreparePrinting then just says TRUE.
CView::PreparePrintingHook g_preparePrinting = nullptr;
}

CView::CView() = default;

CView::~CView()
{
  if (m_pDocument)
    m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
  cs.style |= WS_CLIPSIBLINGS;
  return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  if (CWnd::OnCreate(lpCreateStruct) == -1)
    return -1;
  auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  // A view made without a context or a document is allowed and stays unattached here.
  if (pContext && pContext->m_pCurrentDoc)
    pContext->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnDestroy()
{
  CFrameWnd* pFrame = GetParentFrame();
  // Done while the window still exists, so the frame does not keep a pointer to a view about to be
  // deleted.
  if (pFrame && pFrame->GetActiveView() == this)
    pFrame->SetActiveView(nullptr);
  CWnd::OnDestroy();
}

void CView::PostNcDestroy() { delete this; }

void CView::OnPaint()
{
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CView::OnSetFocus(CWnd* pOldWnd)
{
  // The view with the focus is its frame's active view.
  CFrameWnd* pFrame = GetParentFrame();
  // The test stops SetActiveView and OnActivateView, which sets the focus, from calling each other
  // without end.
  if (pFrame && pFrame->GetActiveView() != this)
    pFrame->SetActiveView(this);
  CWnd::OnSetFocus(pOldWnd);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
  const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame && pFrame->GetActiveView() != this)
    pFrame->SetActiveView(this);
  return nResult;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam)
{
  (void)wParam, (void)lParam;
  OnInitialUpdate();
  return 0;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
  (void)pSender, (void)lHint, (void)pHint;
  Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
  (void)pDeactiveView;
  // A hidden window is not given the focus.
  if (bActivate && pActivateView == this && IsWindowVisible()) {
    CWnd* pFocus = GetFocus();
    if (pFocus != this)
      SetFocus();
  }
}

void CView::OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) { (void)nState, (void)pFrameWnd; }

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) { (void)pDC, (void)pInfo; }

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
  (void)pInfo;
  return TRUE;
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
  return g_preparePrinting ? g_preparePrinting(this, pInfo) : TRUE;
}

void CView::SetPreparePrintingHook(PreparePrintingHook hook) { g_preparePrinting = hook; }

void CView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { (void)pDC, (void)pInfo; }

void CView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
  (void)pInfo;
  // Printing uses the screen's drawing code; a view with a different page layout overrides this.
  OnDraw(pDC);
}

void CView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { (void)pDC, (void)pInfo; }

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView)
{
  (void)pDC, (void)pInfo, (void)point, (void)pView;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  // The view comes first, so its handler wins over the document's for the same command.
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
