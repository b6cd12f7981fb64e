// ChildFrame.cpp: the document window.

#include "plotterra/ChildFrame.h"

#include "res/plotterra/resource.h"

// Supplies the document window: it fixes the window style, opens maximised whatever it is asked,
// and turns on docking once the window exists. The mark-toolbar command has empty handlers.
IMPLEMENT_DYNCREATE(CChildFrame, CWEXPMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CWEXPMDIChildWnd)
  ON_WM_CREATE()
  ON_COMMAND(ID_MARK_TOOLBAR, OnMarkToolbar)
  ON_UPDATE_COMMAND_UI(ID_MARK_TOOLBAR, OnUpdateMarkToolbar)
END_MESSAGE_MAP()

CChildFrame::CChildFrame() = default;
CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
  if (!CWEXPMDIChildWnd::PreCreateWindow(cs))
    return FALSE;
  // Assigned after the base call, so it replaces whatever style the base chose.
  cs.style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
  return TRUE;
}

void CChildFrame::ActivateFrame(int nCmdShow)
{
  (void)nCmdShow;
  CWEXPMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  if (CWEXPMDIChildWnd::OnCreate(lpCreateStruct) == -1)
    return -1;
  EnableDocking(CBRS_ALIGN_ANY);
  return 0;
}

void CChildFrame::OnMarkToolbar() {}

// Leaving pCmdUI untouched keeps the item enabled, since a command handler exists.
void CChildFrame::OnUpdateMarkToolbar(CCmdUI* pCmdUI)
{
  (void)pCmdUI;
}
