#pragma once
// StandIns.h: the main frame, the main view and the data model, each from its own header once
// that is in the tree, else as the least that start-up and documents need (no panes, no
// drawing, the library's model).

#if __has_include("plotterra/MainFrame.h")
#include "plotterra/MainFrame.h"
#else
#include "wexgui/FrameWnd.h"
/// Frame without ribbon, panes or toolbox.
class CMainFrame : public CWEXPMDIFrameWnd
{
  DECLARE_DYNAMIC(CMainFrame)

public:
  CMainFrame() = default;
};
#endif

#if __has_include("plotterra/PlotterraView.h")
#include "plotterra/PlotterraView.h"
#else
#include "wexgui/View.h"
/// View that draws nothing.
class CPlotterraView : public CView
{
  DECLARE_DYNCREATE(CPlotterraView)

public:
  CPlotterraView() = default;
  void OnDraw(CDC* pDC) override;
};
#endif

#if __has_include("plotterra/MyExtDataModel.h")
#include "plotterra/MyExtDataModel.h"
#else
#include "vediagram/VEDataModel.h"
/// The library's model and factory.
class CMyExtDataModel : public CVEDataModel
{
public:
  CMyExtDataModel() = default;
};
#endif
