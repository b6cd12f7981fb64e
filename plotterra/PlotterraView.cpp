// PlotterraView.cpp: Plotterra's drawing view.

#include "plotterra/PlotterraView.h"

#include "plotterra/MainFrame.h"
#include "plotterra/MyDrawWnd.h"
#include "plotterra/PlotterraApp.h"
#include "plotterra/PlotterraDoc.h"
#include "plotterra/MyExtDataModel.h"

#include "vediagram/VEDataModel.h"
#include "vediagram/VEMessages.h"
#include "wexgui/Menu.h"
#include "wexgui/PopupMenu.h"
#include "wexgui/Printing.h"
#include "wexgui/WinApp.h"

#include <climits>
#include <memory>

namespace {

// Ties a drawing canvas to its document's model and keeps the application's carried settings, the
// main frame's undo and redo texts and the run-mode window in step with it. OnInitialUpdate binds
// the model first and then applies the settings the application holds; OnDestroy writes them back,
// so a view opened later starts with what the last closed one had. Changes arrive through OnUpdate
// and UpdateObserver, which end in the same refresh of the frame. The handlers that need a model
// fetch the current one at each call and leave it alone when there is none.
constexpr UINT IDR_SHAPE_CONTEXT_MENU = 115;
constexpr UINT ID_RUN_MODE = 32813;
constexpr UINT ID_NOTHING = 32774;
// The rulers and the page measure in tenths (the library's unit 10).
constexpr int kRulerUnit = 10;
constexpr int kUIUnit = 10;

}  // namespace

IMPLEMENT_DYNCREATE(CPlotterraView, CVEDrawView)

BEGIN_MESSAGE_MAP(CPlotterraView, CVEDrawView)
  ON_WM_DESTROY()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(WM_UNDOREDO_MACRO, OnUndoRedoMacro)
  ON_COMMAND(ID_RUN_MODE, OnRunMode)
  ON_UPDATE_COMMAND_UI(ID_RUN_MODE, OnUpdateRunMode)
  ON_COMMAND(ID_NOTHING, OnNothing)
  ON_UPDATE_COMMAND_UI(ID_NOTHING, OnUpdateAlwaysEnabled)
  ON_UPDATE_COMMAND_UI(32794, OnUpdateEnabledInDesignMode)
  ON_UPDATE_COMMAND_UI(32802, OnUpdateEnabledInDesignMode)
  ON_UPDATE_COMMAND_UI(32807, OnUpdateEnabledInDesignMode)
  ON_UPDATE_COMMAND_UI(32809, OnUpdateEnabledInDesignMode)
  ON_UPDATE_COMMAND_UI(32823, OnUpdateEnabledInDesignMode)
  ON_UPDATE_COMMAND_UI(32803, OnUpdateAlwaysEnabled)
  ON_UPDATE_COMMAND_UI(32830, OnUpdateAlwaysEnabled)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CPlotterraView::CPlotterraView()
{
  m_bEditorView = 1;
}

CPlotterraView::~CPlotterraView()
{
  delete m_pRunWnd;
}

CPlotterraDoc* CPlotterraView::GetDocument() const
{
  // The cast gives null both without a document and for a document of another class, so callers
  // have to test the result.
  return dynamic_cast<CPlotterraDoc*>(m_pDocument);
}

CMyExtDataModel* CPlotterraView::GetDataModel() const
{
  return dynamic_cast<CMyExtDataModel*>(GetCurrentModel());
}

void CPlotterraView::OnInitialUpdate()
{
  CPlotterraDoc* pDoc = GetDocument();
  CMyExtDataModel* pModel = pDoc ? pDoc->m_pDataModel : nullptr;
  // Bound ahead of the library's initial update, so that handling already runs with a current
  // model.
  if (pModel)
    SetCurrentModel(pModel);
  CVEDrawView::OnInitialUpdate();
  // A missing document ends here too, because pModel is only ever taken from one; below this point
  // pDoc and pModel need no further test.
  if (!pModel)
    return;

  // Updates stay locked while units, grid, settings and rulers change one after another, and are
  // released once the scroll bars and the ruler map are worked out again. A return added between
  // the two calls would leave the view locked.
  LockUpdate(TRUE);
  SetRulerUnit(kRulerUnit);
  pModel->SetUIUnit(kUIUnit);

  // The grid the editor works with. The canvas makes its grid pen from these properties
  // whenever it draws the grid, so the changed style needs no pen of its own dropped.
  CVEFormProperties* pForm = pModel->GetDefaultProperty();
  // Each form property is written first and announced by its id second, so whoever handles the
  // notice reads the new value.
  pForm->m_dGridX = 10.0;
  pModel->OnModelPropertyChange(P_ID_FORM_GRID_X);
  pForm->m_dGridY = 10.0;
  pModel->OnModelPropertyChange(P_ID_FORM_GRID_Y);
  pForm->m_nGridMajor = 3;
  pModel->OnModelPropertyChange(P_ID_FORM_GRID_MAJOR);
  pForm->m_nGridStyle = 0;
  pModel->OnModelPropertyChange(P_ID_FORM_GRID_STYLE);

  CPlotterraApp* pApp = CPlotterraApp::GetInstance();
  if (pApp) {
    ApplyCarriedSettings(*pApp);
    ShowRulers(pApp->m_nSetVal27);
  }
  // The document's own ruler flag decides.
  ShowRulers(pDoc->m_nRulerFlag);
  UpdateScrollBarSize();
  UpdateRulerMap();
  LockUpdate(FALSE);
}

// Works on the canvas's current model, so it must run after SetCurrentModel; with none bound even
// the settings kept in the view itself stay as they are. Ruler visibility is not handled here but
// by OnInitialUpdate.
void CPlotterraView::ApplyCarriedSettings(const CPlotterraApp& app)
{
  CVEDataModel* pModel = GetCurrentModel();
  if (!pModel)
    return;
  CVEFormProperties* pForm = pModel->GetDefaultProperty();
  pModel->m_bKeepInsideCanvas = app.m_nSetVal28;
  m_nRubberBandSelect = app.m_nRubberBand;
  pForm->m_nShowPage = app.m_nSetVal0;
  pModel->OnModelPropertyChange(P_ID_FORM_SHOW_PAGE);
  pModel->m_nOptionWord2 = app.m_nSetVal2;
  pModel->m_nOptionWord4 = app.m_nSetVal4;
  pModel->m_nOptionWord8 = app.m_nSetVal8;
  pModel->m_nOptionWord9 = app.m_nSetVal9;
  m_nOptionWord7 = app.m_nSetVal7;
  pForm->m_nShowGrid = app.m_nSetVal5;
  pModel->OnModelPropertyChange(P_ID_FORM_SHOW_GRID);
  pForm->m_nSnapToGrid = app.m_nSetVal3;
  pModel->OnModelPropertyChange(P_ID_FORM_SNAP_GRID);
  m_nOptionWord1 = app.m_nSetVal1;
  pModel->m_nOptionWord23 = app.m_nSetVal23;
  pModel->m_nOptionWord24 = app.m_nSetVal24;
}

// The counterpart of ApplyCarriedSettings, field by field: a setting added to one needs its line
// in the other, or a change made in this view is not carried to the next.
void CPlotterraView::StoreCarriedSettings(CPlotterraApp& app) const
{
  const CVEDataModel* pModel = GetCurrentModel();
  if (!pModel)
    return;
  const CVEFormProperties* pForm = pModel->GetDefaultProperty();
  app.m_nSetVal28 = pModel->m_bKeepInsideCanvas;
  app.m_nSetVal0 = pForm->m_nShowPage;
  app.m_nSetVal2 = pModel->m_nOptionWord2;
  app.m_nSetVal4 = pModel->m_nOptionWord4;
  app.m_nSetVal8 = pModel->m_nOptionWord8;
  app.m_nSetVal9 = pModel->m_nOptionWord9;
  app.m_nSetVal7 = m_nOptionWord7;
  app.m_nSetVal5 = pForm->m_nShowGrid;
  app.m_nSetVal3 = pForm->m_nSnapToGrid;
  app.m_nSetVal1 = m_nOptionWord1;
  app.m_nSetVal23 = pModel->m_nOptionWord23;
  app.m_nSetVal24 = pModel->m_nOptionWord24;
  app.m_nSetVal27 = IsRulerVisible();
  app.m_nSetVal6 = pModel->IsPortShow();
}

void CPlotterraView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
  CVEDrawView::OnUpdate(pSender, lHint, pHint);
  RefreshFrameAfterUpdate();
}

BOOL CPlotterraView::UpdateObserver(CObject* pSender, long lHint, CObject* pObject)
{
  // The library handles the notice first, so the texts are read from the model afterwards; its
  // result is held over the refresh and returned unchanged.
  const BOOL bResult = CVEDrawView::UpdateObserver(pSender, lHint, pObject);
  RefreshFrameAfterUpdate();
  return bResult;
}

void CPlotterraView::RefreshFrameAfterUpdate()
{
  CVEDataModel* pModel = GetCurrentModel();
  auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  if (!pModel || !pFrame)
    return;
  // The shape list pane, once the frame has one, is refilled here while the view has its
  // parent window.
  if (pFrame->GetSafeHwnd() && pFrame->IsWindowVisible()) {
    // Both arrays are emptied before the model fills them, so no text of an earlier state can
    // remain in the frame's lists.
    pFrame->m_arrUndoTexts.RemoveAll();
    pModel->GetUndoActionText(pFrame->m_arrUndoTexts);
    pFrame->m_arrRedoTexts.RemoveAll();
    pModel->GetRedoActionText(pFrame->m_arrRedoTexts);
  }
}

void CPlotterraView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CPlotterraView::DoInitCompositeShape(CVECompositeShape*, int) {}

void CPlotterraView::DoUpdateRuler() {}

CSize CPlotterraView::GetCanvasOriginOffset() const
{
  return CSize(0, 0);
}

void CPlotterraView::DoZoomScaleChanging()
{
  if (m_pNotifyWnd)
    VEPMessageSend(VEP_WM_VIEW_UPDATE, CVEPCanvasCore::GetWindow(), 200);
}

VEPMENU CPlotterraView::CreateContextMenu()
{
  // The menu the canvas kept from last time goes first.
  KeepContextMenu(nullptr);
  auto pMenu = std::make_shared<CMenu>();
  if (!pMenu->LoadMenu(IDR_SHAPE_CONTEXT_MENU))
    return nullptr;
  CMenu* pPopup = pMenu->GetSubMenu(0);
  if (!pPopup)
    return nullptr;
  // The menu is loaded anew for each call, so these added items cannot pile up from one opening to
  // the next.
  if (GetSelectionCount() == 1)
    AddOleToMenu(pPopup);
  // The popup is a part of pMenu. Unless the canvas shares ownership here, the local pointer would
  // take the menu down on return and the caller would hold a dead popup.
  KeepContextMenu(pMenu);
  return pPopup;
}

void CPlotterraView::OnDestroy()
{
  // Stored before the library's handling, while the view still has its window, rulers and model to
  // read from.
  if (CPlotterraApp* pApp = CPlotterraApp::GetInstance())
    StoreCarriedSettings(*pApp);
  CVEDrawView::OnDestroy();
}

void CPlotterraView::OnContextMenu(CWnd*, CPoint pos)
{
  if (CWEXPPopupMenu::GetSafeActivePopupMenu())
    return;
  if (CFrameWnd* pFrame = GetParentFrame())
    pFrame->ActivateFrame();

  const CPoint ptScreen = WEXPContextMenuPoint(*this, pos);
  // Two forms of the same point are needed: the ruler test takes client coordinates, the popup is
  // placed by screen coordinates.
  CPoint ptClient = ptScreen;
  ScreenToClient(&ptClient);

  VEPMENU menu = nullptr;
  if (IsRulerVisible() && HitTestRuler(ptClient) != 0)
    menu = CreateRulerMenu();
  else if (GetSelectionCount() == 1 && IsPointEditing())
    menu = CreatePolyContextMenu();
  // The library has no ruler or point menu of its own: there the shape menu shows, as it
  // does everywhere else.
  if (!menu)
    menu = CreateContextMenu();
  if (!menu)
    return;
  // The cast relies on the menu makers handing out a CMenu as VEPMENU, as CreateContextMenu does.
  auto* pMenu = static_cast<CMenu*>(menu);
  (new CWEXPPopupMenu)->Create(this, ptScreen.x, ptScreen.y, pMenu->GetSafeHmenu(), FALSE, FALSE);
}

LRESULT CPlotterraView::OnUndoRedoMacro(WPARAM wParam, LPARAM lParam)
{
  CVEDataModel* pModel = GetCurrentModel();
  if (!pModel)
    return 0;
  CWaitCursor wait;
  // The count is clamped before it is narrowed to int: 3 stays 3, while 4294967295 becomes
  // 2147483647 rather than a negative number of steps.
  const int nSteps = wParam > static_cast<WPARAM>(INT_MAX) ? INT_MAX : static_cast<int>(wParam);
  if (lParam == WM_UNDOREDO_UNDO)
    pModel->UndoMacro(nSteps);
  else
    pModel->RedoMacro(nSteps);
  return 0;
}

void CPlotterraView::OnFilePrintPreview()
{
  WEXPPrintPreview(this, nullptr);
}

void CPlotterraView::OnRunMode()
{
  FinishAllBox(0, CPoint(0, 0));
  RestoreActionState(0);
  delete m_pRunWnd;
  m_pRunWnd = new CMyDrawWnd;
  CVEDataModel* pModel = GetCurrentModel();
  if (!pModel)
    return;
  // Design mode ends before the window is bound and created, so the window meets a model that is
  // already in run mode. The failure branch below has to take back both steps, the binding and the
  // mode.
  pModel->SetDesignMode(FALSE);
  m_pRunWnd->SetCurrentModel(pModel);
  if (!m_pRunWnd->CreateEx(0, nullptr, "Quintora Canvas", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr,
                           nullptr)) {
    // Without its window the diagram would stay out of design mode with no way back.
    m_pRunWnd->SetCurrentModel(nullptr);
    pModel->SetDesignMode(TRUE);
    return;
  }
  m_pRunWnd->ShowRulers(FALSE);
}

void CPlotterraView::OnUpdateRunMode(CCmdUI* pCmdUI)
{
  const CVEDataModel* pModel = GetCurrentModel();
  pCmdUI->SetCheck(pModel && pModel->IsDesignMode() ? 1 : 0);
}

void CPlotterraView::OnNothing() {}

void CPlotterraView::OnUpdateAlwaysEnabled(CCmdUI*) {}

void CPlotterraView::OnUpdateEnabledInDesignMode(CCmdUI* pCmdUI)
{
  pCmdUI->Enable(IsDesignMode());
}
