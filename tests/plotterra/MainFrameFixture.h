#pragma once
// MainFrameFixture.h: the library, the document template and the main frame set up as the
// program sets them up, for the GUI tests that work in the whole program's window.

#include "plotterra/ChildFrame.h"
#include "plotterra/MainFrame.h"
#include "plotterra/PlotterraApp.h"
#include "plotterra/PlotterraDoc.h"
#include "plotterra/PlotterraView.h"
#include "render/NewVisualProxy.h"
#include "res/plotterra/resource.h"

#include "tests/wexgui/GuiTestEnv.h"
#include "vediagram/VEGlobal.h"
#include "wexgui/DdeListener.h"
#include "wexgui/DocTemplate.h"

#include <wx/uiaction.h>

namespace plottest {

/// The diagram library on the program's GDI proxy, the settings key and the document template:
/// once per test program.
inline void StartProgramParts(CPlotterraApp& app)
{
  int nType = 0;
  gfxData.InitGUIType(nType);
  nType = 1;
  VEInit(RUNTIME_CLASS(CNewVisualProxy), nType);
  app.SetRegistryKey("quintora\\Plotterra");
  app.m_pDocTemplate = new CMultiDocTemplate(IDR_PLOTTERRATYPE, RUNTIME_CLASS(CPlotterraDoc),
                                                RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CPlotterraView));
  app.AddDocTemplate(app.m_pDocTemplate);
}

/// A main frame loaded from its resources and made the application's main window, not yet
/// shown; null when it does not load.
inline CMainFrame* LoadMainFrame(CPlotterraApp& app)
{
  auto* pFrame = new CMainFrame;
  if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
    return nullptr;
  app.m_pMainWnd = pFrame;
  return pFrame;
}

/// Closes every document, then the frame.
inline void CloseMainFrame(CPlotterraApp& app, CMainFrame* pFrame)
{
  app.CloseAllDocuments(TRUE);
  if (pFrame && pFrame->GetSafeHwnd())
    pFrame->DestroyWindow();
  guitest::Pump();
  app.m_pMainWnd = nullptr;
}

/// The document's first view, or null.
inline CPlotterraView* ViewOf(CDocument* pDoc)
{
  return pDoc && !pDoc->GetViews().empty() ? dynamic_cast<CPlotterraView*>(pDoc->GetViews().front()) : nullptr;
}

/// The screen point of a point of the view's page.
inline CPoint ScreenOf(CPlotterraView* pView, CPoint ptLogical)
{
  CPoint pt = pView->LPtoDP(ptLogical);
  pView->ClientToScreen(&pt);
  return pt;
}

/// A drag with the left button through the toolkit's input, as a user's arrives.
inline void Drag(CPoint from, CPoint to)
{
  wxUIActionSimulator sim;
  sim.MouseMove(from.x, from.y);
  guitest::Settle();
  sim.MouseDown();
  guitest::Settle();
  const int steps = 6;
  for (int i = 1; i <= steps; ++i) {
    sim.MouseMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    guitest::Settle();
  }
  sim.MouseUp();
  guitest::Settle();
}

} // namespace plottest
