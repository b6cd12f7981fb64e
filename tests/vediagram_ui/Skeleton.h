#pragma once
// Skeleton.h: the skeleton diagram program the window tests drive: an MDI frame with tabbed
// document windows, the toolbox in a docking pane, and drawing views over a document that
// holds a data model and stores it with SerializeS2.

#include "vediagram/VEDataModel.h"
#include "vediagram/ui/VEDrawView.h"
#include "vediagram/ui/VEToolBoxWnd.h"

#include "wexgui/DockingControlBar.h"
#include "wexgui/DocTemplate.h"
#include "wexgui/Document.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/OfficeBar.h"
#include "wexgui/WinApp.h"

#include <vector>

namespace skel {

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_DIAGRAM = 106;
constexpr UINT ID_PANE_TOOLBOX = 32791;
constexpr UINT IDC_TOOLBOX = 1232;

/// A diagram document: the model and its ruler flag, stored as one .jmg document.
class CDiagramDoc : public CDocument
{
  DECLARE_DYNCREATE(CDiagramDoc)

public:
  CVEDataModel m_model;
  int m_nRulerFlag = 1;

  void Serialize(CArchive& ar) override;
  void DeleteContents() override;
  BOOL IsModified() override;
  void SetModifiedFlag(BOOL bModified = TRUE) override;
};

/// The drawing view of a diagram document.
class CDiagramView : public CVEDrawView
{
  DECLARE_DYNCREATE(CDiagramView)

public:
  CDiagramDoc* GetDiagram() const { return static_cast<CDiagramDoc*>(GetDocument()); }
  /// Binds the canvas to the document's model and shows the rulers as the document says.
  void OnInitialUpdate() override;
  /// Select all and delete, in a menu the canvas keeps.
  VEPMENU CreateContextMenu() override;
};

/// The toolbox pane: the toolbox window fills it.
class CToolBoxPane : public CWEXPDockingControlBar
{
public:
  CVEMultiToolBoxWnd m_wndToolBox;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};

/// The main frame: a ribbon with the editing commands, tabs, the toolbox pane, and the
/// library's view notices.
class CMainFrame : public CWEXPMDIFrameWnd
{
public:
  CWEXPOfficeBar m_wndRibbonBar{TRUE};
  CToolBoxPane m_wndToolBoxPane;
  /// The view the last VEP_WM_VIEWVALID named (null after its VEP_WM_VIEWINVALID).
  CVEDrawView* m_pShownView = nullptr;
  std::vector<UINT> m_notices;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg LRESULT OnViewValid(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnViewInvalid(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShapeChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnViewUpdate(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CSkeletonApp : public CWEXPWinApp
{
public:
  CSkeletonApp();
  BOOL InitInstance() override;
  CMainFrame* GetMainFrame() const { return static_cast<CMainFrame*>(m_pMainWnd); }
  CMultiDocTemplate* m_pTemplate = nullptr;
  DECLARE_MESSAGE_MAP()
};

/// Fills the toolbox with one page: a rectangle and an ellipse tool with drawn icons.
void FillToolBox(CVEMultiToolBoxWnd& toolbox);

} // namespace skel
