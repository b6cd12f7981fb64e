// StandIns.cpp: the stand-ins of StandIns.h that are in use.

#include "plotterra/StandIns.h"

#if !__has_include("plotterra/MainFrame.h")
IMPLEMENT_DYNAMIC(CMainFrame, CWEXPMDIFrameWnd)
#endif

#if !__has_include("plotterra/PlotterraView.h")
IMPLEMENT_DYNCREATE(CPlotterraView, CView)
void CPlotterraView::OnDraw(CDC* pDC) { (void)pDC; }
#endif
