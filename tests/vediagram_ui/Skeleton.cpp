// Skeleton.cpp: the skeleton diagram program.

#include "tests/vediagram_ui/Skeleton.h"

#include "vediagram/VECanvasIds.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEToolBox.h"

#include "platform/Archive.h"
#include "wexgui/Menu.h"
#include "wexgui/WexUtils.h"

#include <cmath>
#include <memory>

namespace skel {

// Builds an MDI program around the diagram canvas. InitInstance registers one template and loads
// the main frame, whose OnCreate builds the ribbon and docks the toolbox pane. Each document owns
// its model and ruler flag, and a view binds to both in its first update, so drawing commands
// change the model directly and the document learns of edits by asking it. The canvas reports back
// to the frame through registered messages, from which the frame tracks the view being shown.
IMPLEMENT_DYNCREATE(CDiagramDoc, CDocument)

void CDiagramDoc::Serialize(CArchive& ar) { m_model.SerializeS2(ar, m_nRulerFlag); }

void CDiagramDoc::DeleteContents()
{
  m_model.ResetContent();
  m_nRulerFlag = 1;
}

// Canvas edits mark the model, not the document, so both flags count; SetModifiedFlag must
// therefore clear both, or a saved document would still ask to be saved.
BOOL CDiagramDoc::IsModified() { return CDocument::IsModified() || m_model.IsModified(); }

void CDiagramDoc::SetModifiedFlag(BOOL bModified)
{
  CDocument::SetModifiedFlag(bModified);
  m_model.SetModifiedFlag(bModified);
}

IMPLEMENT_DYNCREATE(CDiagramView, CVEDrawView)

void CDiagramView::OnInitialUpdate()
{
  // The model and ruler state are set before the base class runs its initial update, so that
  // update already has a model to work with.
  SetCurrentModel(&GetDiagram()->m_model);
  ShowRulers(GetDiagram()->m_nRulerFlag);
  CVEDrawView::OnInitialUpdate();
}

VEPMENU CDiagramView::CreateContextMenu()
{
  auto pMenu = std::make_shared<CMenu>();
  pMenu->CreateMenu();
  auto* pPopup = new CMenu;
  pPopup->CreatePopupMenu();
  pPopup->AppendMenu(MF_STRING, ID_VEP_EDIT_SELECT_ALL, "全选(&A)");
  pPopup->AppendMenu(MF_STRING, ID_VEP_EDIT_DELETE, "删除(&D)");
  pMenu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(pPopup->GetSafeHmenu()), "pop");
  // The returned popup belongs to the outer menu, which would be gone on return if the local
  // shared_ptr were its last owner.
  KeepContextMenu(pMenu);
  return pMenu->GetSubMenu(0);
}

BEGIN_MESSAGE_MAP(CToolBoxPane, CWEXPDockingControlBar)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

int CToolBoxPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  if (CWEXPDockingControlBar::OnCreate(lpCreateStruct) == -1)
    return -1;
  // The 100 x 100 rectangle is only a start; OnSize stretches the toolbox over the pane. If
  // creation fails, the pane still opens, without a toolbox.
  if (m_wndToolBox.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBRS_BORDER_TOP, CRect(0, 0, 100, 100), this, IDC_TOOLBOX))
    FillToolBox(m_wndToolBox);
  return 0;
}

void CToolBoxPane::OnSize(UINT nType, int cx, int cy)
{
  CWEXPDockingControlBar::OnSize(nType, cx, cy);
  // A size message can arrive before OnCreate has made the toolbox, so its handle is checked
  // first.
  if (m_wndToolBox.GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    m_wndToolBox.MoveWindow(&rc, TRUE);
  }
}

BEGIN_MESSAGE_MAP(CMainFrame, CWEXPMDIFrameWnd)
  ON_WM_CREATE()
  ON_REGISTERED_MESSAGE(VEP_WM_VIEWVALID, OnViewValid)
  ON_REGISTERED_MESSAGE(VEP_WM_VIEWINVALID, OnViewInvalid)
  ON_REGISTERED_MESSAGE(VEP_WM_SHAPECHANGED, OnShapeChanged)
  ON_REGISTERED_MESSAGE(VEP_WM_VIEW_UPDATE, OnViewUpdate)
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
  cs.x = cs.y = 0;
  cs.cx = 1024;
  cs.cy = 720;
  return CWEXPMDIFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  if (CWEXPMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
    return -1;
  if (!m_wndRibbonBar.Create(this))
    return -1;
  CWEXPOfficeCategory* pHome = m_wndRibbonBar.AddCategory("开始", 0, 0);
  CWEXPOfficePanel* pEdit = pHome->AddPanel("操作");
  // The frame's message map has no entry for these canvas ids; clicks travel through command
  // routing to the active view.
  pEdit->Add(new CWEXPOfficeButton(ID_VEP_EDIT_UNDO, "取消"));
  pEdit->Add(new CWEXPOfficeButton(ID_VEP_EDIT_REDO, "重复"));
  pEdit->Add(new CWEXPOfficeButton(ID_VEP_EDIT_DELETE, "删除"));
  CWEXPOfficePanel* pDraw = pHome->AddPanel("绘图");
  pDraw->Add(new CWEXPOfficeButton(ID_VEP_TOOL_SELECT, "选择"));
  pDraw->Add(new CWEXPOfficeButton(ID_VEP_DRAW_RECT, "矩形"));
  pDraw->Add(new CWEXPOfficeButton(ID_VEP_DRAW_ELLIPSE, "椭圆"));
  CWEXPOfficePanel* pZoom = pHome->AddPanel("缩放");
  pZoom->Add(new CWEXPOfficeButton(ID_VEP_ZOOM_IN, "放大"));
  pZoom->Add(new CWEXPOfficeButton(ID_VEP_ZOOM_OUT, "缩小"));
  pZoom->Add(new CWEXPOfficeButton(ID_VEP_ZOOM_100, "100%"));
  pZoom->Add(new CWEXPOfficeCheckBox(ID_VEP_GRID, "网格线"));

  CWEXPMDITabParams params;
  params.m_style = 3;
  params.m_bTabCloseButton = TRUE;
  EnableMDITabbedGroups(TRUE, params);
  const CRect size(0, 0, wexUtils.ScaleByDPI(220), wexUtils.ScaleByDPI(400));
  if (!m_wndToolBoxPane.Create("工具盒", this, size, TRUE, ID_PANE_TOOLBOX, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
    return -1;
  m_wndToolBoxPane.EnableDocking(CBRS_ALIGN_ANY);
  // Both the pane and the frame must allow docking before DockControlBar is called.
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBoxPane);
  return 0;
}

LRESULT CMainFrame::OnViewValid(WPARAM wParam, LPARAM /*lParam*/)
{
  m_notices.push_back(VEP_WM_VIEWVALID);
  m_pShownView = reinterpret_cast<CVEDrawView*>(wParam);
  return 1;
}

// Here lParam is the view being left and wParam the one taking over. If A gives way to B and B's
// valid notice came first, A no longer matches and B stays. When the frame merely loses focus both
// name the same view, which also stays shown.
LRESULT CMainFrame::OnViewInvalid(WPARAM wParam, LPARAM lParam)
{
  m_notices.push_back(VEP_WM_VIEWINVALID);
  if (reinterpret_cast<CVEDrawView*>(lParam) == m_pShownView && wParam != static_cast<WPARAM>(lParam))
    m_pShownView = nullptr;
  return 1;
}

LRESULT CMainFrame::OnShapeChanged(WPARAM, LPARAM)
{
  m_notices.push_back(VEP_WM_SHAPECHANGED);
  return 1;
}

LRESULT CMainFrame::OnViewUpdate(WPARAM, LPARAM)
{
  m_notices.push_back(VEP_WM_VIEW_UPDATE);
  return 1;
}

BEGIN_MESSAGE_MAP(CSkeletonApp, CWEXPWinApp)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CSkeletonApp::CSkeletonApp() : CWEXPWinApp(1) {}

BOOL CSkeletonApp::InitInstance()
{
  SetAppName("Skeleton");
  SetRegistryKey("quintora\\Skeleton");
  LoadStdProfileSettings(4);
  // The template makes the document, child frame and view through their runtime classes, so each
  // needs its DYNCREATE macros.
  m_pTemplate = new CMultiDocTemplate(IDR_DIAGRAM, RUNTIME_CLASS(CDiagramDoc), RUNTIME_CLASS(CWEXPMDIChildWnd),
                                      RUNTIME_CLASS(CDiagramView));
  m_pTemplate->SetDocString("\nDiagram\nDiagram\nDiagram Files (*.jmg)\n.jmg\nSkeleton.Diagram\nDiagram");
  AddDocTemplate(m_pTemplate);
  auto* pFrame = new CMainFrame;
  if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
    return FALSE;
  // Set only once the frame has loaded; GetMainFrame casts this pointer unchecked, so it must
  // remain a CMainFrame.
  m_pMainWnd = pFrame;
  pFrame->ShowWindow(SW_SHOW);
  pFrame->UpdateWindow();
  return TRUE;
}

namespace {
/// A 32 x 32 icon: the outline of a rectangle or an ellipse filled in light blue.
void MakeIcon(DWORD* pPixels, bool bEllipse)
{
  for (int y = 0; y < CVEToolBoxItem::kIconSize; ++y)
    for (int x = 0; x < CVEToolBoxItem::kIconSize; ++x) {
      DWORD v = 0x00000000;
      if (bEllipse) {
        // Adding 0.5 samples the pixel's centre, and dividing by the half axes puts the edge at r
        // = 1. On row 16, x = 3 gives about 0.96, an outline pixel, while x = 2 gives about 1.04
        // and stays 0.
        const double dx = (x + 0.5 - 16.0) / 13.0;
        const double dy = (y + 0.5 - 16.0) / 10.0;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r <= 1.0)
          v = r > 0.85 ? 0xFF204080 : 0xFFB0D0F0;
      }
      else if (x >= 3 && x <= 28 && y >= 6 && y <= 25) {
        // The border is two pixels wide: columns 3, 4, 27 and 28, rows 6, 7, 24 and 25.
        v = (x <= 4 || x >= 27 || y <= 7 || y >= 24) ? 0xFF204080 : 0xFFB0D0F0;
      }
      pPixels[y * CVEToolBoxItem::kIconSize + x] = v;
    }
}
} // namespace

void FillToolBox(CVEMultiToolBoxWnd& toolbox)
{
  toolbox.AddPage("基本图形", FALSE);
  CVEToolBoxPage* pPage = toolbox.GetActivePage();
  DWORD icon[CVEToolBoxItem::kIconPixels];
  auto* pRect = new CVEToolBoxItem(VE_TYPE_RECT, "矩形");
  MakeIcon(icon, false);
  // The same stack buffer is redrawn for the ellipse and ends with this function, so the item must
  // not depend on it afterwards.
  pRect->SetIconPixels(icon);
  pPage->AddItem(pRect);
  auto* pEllipse = new CVEToolBoxItem(VE_TYPE_ELLIPSE, "椭圆");
  MakeIcon(icon, true);
  pEllipse->SetIconPixels(icon);
  pPage->AddItem(pEllipse);
  toolbox.ActivatePage(0);
  // RecalcLayout returns zero when nothing moved, so the captions are repainted only after a
  // change; the page window is repainted regardless, to show the new items.
  if (toolbox.RecalcLayout())
    toolbox.Invalidate(TRUE);
  if (CVEToolBoxPageWnd* pPageWnd = toolbox.GetToolBoxWnd())
    pPageWnd->Invalidate(FALSE);
}

} // namespace skel
