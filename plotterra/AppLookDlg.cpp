// AppLookDlg.cpp: the render-mode dialog.

#include "plotterra/AppLookDlg.h"

#include "plotterra/PlotterraDoc.h"
#include "plotterra/MyExtDataModel.h"
#include "render/NewVisualProxy.h"
#include "res/plotterra/resource.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEVisualProxy.h"
#include "wexgui/DocManager.h"
#include "wexgui/DocTemplate.h"
#include "wexgui/WinApp.h"

#include <wx/window.h>

namespace {

// Lets the user pick the drawing proxy and the links option, and puts the choice into effect. The
// constructor loads the members from the profile and from gfxData, the base OnInitDialog hands
// them to the controls, and Apply reads them back before acting on them. Apply runs on opening, on
// OK and on the Apply button, so a stored mode takes effect even when the start-up form closes
// itself at once.
constexpr const char* kSection = "Quintora Software";
constexpr const char* kAppLook = "AppLook";
constexpr const char* kShowAtStartup = "ShowAppLookAtStartup";

/// The GDI+ proxy; until it is part of the program the GDI proxy draws in its place.
CRuntimeClass* GdiPlusProxyClass()
{
  // The class is looked up by name at run time, so this code needs no declaration of it; the
  // const_cast only matches the return type.
  if (const CRuntimeClass* p = CRuntimeClass::FromName("CNewVisualProxy2"))
    return const_cast<CRuntimeClass*>(p);
  return RUNTIME_CLASS(CNewVisualProxy);
}

}  // namespace

BEGIN_MESSAGE_MAP(CAppLookDlg, CDialog)
  ON_BN_CLICKED(IDC_APPLOOK_APPLY, OnApply)
  ON_BN_CLICKED(IDC_APPLOOK_GDI, OnModeClicked)
  ON_BN_CLICKED(IDC_APPLOOK_GDIPLUS, OnModeClicked)
END_MESSAGE_MAP()

CAppLookDlg::CAppLookDlg(BOOL bStartupMode, CWnd* pParent)
  : CDialog(IDD_APPLOOK, pParent), m_bStartupMode(bStartupMode)
{
  // Unlike the two values below, this one comes from the library's global, and this class does not
  // write it to the profile.
  m_nLinksAndPorts = gfxData.m_nPortsAndLinks;
  // Without an application object the member defaults of 1 stand.
  if (CWinApp* pApp = AfxGetApp()) {
    m_nDrawMode = static_cast<int>(pApp->GetProfileInt(kSection, kAppLook, 1));
    m_nShowAtStartup = static_cast<int>(pApp->GetProfileInt(kSection, kShowAtStartup, 1));
  }
}

void CAppLookDlg::CreateControls()
{
  SetWindowText("系统绘图设定");
  CStatic* welcome = AddStatic(-1, "欢迎使用 Plotterra。本系统的图形类库可以使用标准 GDI 或 GDI+ 绘制画布。",
                               SS_LEFT | SS_NOPREFIX);
  CStatic* choose = AddStatic(-1, "请选择一个恰当的绘图模式，然后单击\"确定\"按钮继续.", SS_LEFT | SS_NOPREFIX);
  // WS_GROUP opens the radio group here, and on the links check box below it ends it. DDX_Radio
  // numbers the buttons in order from this one, so GDI must come first to be 0 and GDI+ second to
  // be 1.
  CButton* gdi = AddButton(IDC_APPLOOK_GDI, "Microsoft GDI", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP);
  CButton* gdiPlus = AddButton(IDC_APPLOOK_GDIPLUS, "Microsoft GDI+", BS_AUTORADIOBUTTON);
  CStatic* menuNote = AddStatic(-1, "说明：您也可以通过“视图|绘制使用模式设定(&D)...”菜单来打开此对话框.",
                                SS_LEFT | SS_NOPREFIX);
  CStatic* linksNote = AddStatic(
    -1, "说明: 如果您希望在您制作的画面包含完整的连接线功能，也就是在图形与图形之间创建连接关系。请选择：",
    SS_LEFT | SS_NOPREFIX);
  CButton* links = AddButton(IDC_APPLOOK_LINKS, "支持连接线和停靠点", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP);
  // Checked keeps the dialog open at start-up, so the text says "show".
  CButton* show = AddButton(IDC_APPLOOK_SHOW, "运行系统的时候显示此对话框", BS_AUTOCHECKBOX | WS_TABSTOP);
  CButton* ok = AddButton(IDOK, "确定(&O)", BS_DEFPUSHBUTTON | WS_TABSTOP);
  CButton* cancel = AddButton(IDCANCEL, "取消(&C)", BS_PUSHBUTTON | WS_TABSTOP);
  CButton* apply = AddButton(IDC_APPLOOK_APPLY, "应用(&A)", BS_PUSHBUTTON | WS_TABSTOP);
  SetLayout(std::move(CDlgLayout::Column()
                        .Add(welcome, 0, CDlgLayout::expand, CSize(360, 0))
                        .Add(choose, 0, CDlgLayout::expand)
                        .Add(std::move(CDlgLayout::Column().Add(gdi).Add(gdiPlus)))
                        .Add(menuNote, 0, CDlgLayout::expand)
                        .Add(linksNote, 0, CDlgLayout::expand)
                        .Add(links)
                        .Add(show)
                        .Add(std::move(CDlgLayout::Row().AddStretch().Add(ok).Add(cancel).Add(apply)), 0,
                             CDlgLayout::expand)));
}

void CAppLookDlg::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  // OnInitDialog reaches both buttons through these members, so the exchange has to run before it
  // uses them.
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Radio(pDX, IDC_APPLOOK_GDI, m_nDrawMode);
  DDX_Check(pDX, IDC_APPLOOK_SHOW, m_nShowAtStartup);
  DDX_Check(pDX, IDC_APPLOOK_LINKS, m_nLinksAndPorts);
}

BOOL CAppLookDlg::OnInitDialog()
{
  CDialog::OnInitDialog();
  // Needs the controls already filled by the base call, since it starts by reading them. It comes
  // before the start-up test so that the early exit still leaves the stored proxy in place.
  Apply();
  if (m_bStartupMode) {
    if (m_nShowAtStartup == 0 && !m_bStayOpen) {
      // IDCANCEL is only the result code here; Apply has already taken effect.
      EndDialog(IDCANCEL);
      return TRUE;
    }
    // In the dialog's own coordinates: the dialog is not on screen yet.
    if (wxWindow* pOK = m_btnOK.GetWxWindow())
      if (wxWindow* pCancel = m_btnCancel.GetWxWindow())
        pOK->SetSize(pCancel->GetRect());
    m_btnCancel.EnableWindow(FALSE);
    m_btnCancel.ShowWindow(SW_HIDE);
  }
  return TRUE;
}

void CAppLookDlg::OnOK()
{
  CDialog::OnOK();
  Apply();
}

void CAppLookDlg::OnApply()
{
  Apply();
  // The choice is now stored and in effect, so closing takes nothing back. In start-up mode the
  // button is hidden and keeps its text.
  if (!m_bStartupMode)
    m_btnCancel.SetWindowText("Close");
}

void CAppLookDlg::OnModeClicked()
{
  // Only copies the controls into the members; proxy and profile wait for Apply.
  UpdateData(TRUE);
}

void CAppLookDlg::Apply()
{
  UpdateData(TRUE);
  // Other values, such as the -1 that DDX_Radio gives when no button is chosen, keep the current
  // proxy.
  if (m_nDrawMode == 0)
    CVEPVisualProxy::ChangeVisualProxy(RUNTIME_CLASS(CNewVisualProxy));
  else if (m_nDrawMode == 1)
    CVEPVisualProxy::ChangeVisualProxy(GdiPlusProxyClass());
  CWinApp* pApp = AfxGetApp();
  if (pApp) {
    pApp->WriteProfileInt(kSection, kAppLook, m_nDrawMode);
    pApp->WriteProfileInt(kSection, kShowAtStartup, m_nShowAtStartup);
  }
  // Set, like the proxy, before the documents are told, because the views redraw in answer to the
  // hint.
  gfxData.m_nPortsAndLinks = m_nLinksAndPorts;
  if (!pApp || !pApp->m_pDocManager)
    return;
  CWaitCursor wait;
  // The downcast gives null for documents of other classes, which are passed over.
  for (CDocTemplate* pTemplate : pApp->m_pDocManager->GetTemplates())
    for (CDocument* pDoc : pTemplate->GetDocuments())
      if (auto* pPlotDoc = DYNAMIC_DOWNCAST(CPlotterraDoc, pDoc))
        pPlotDoc->m_pDataModel->NotifyObserver(PLOTTERRA_HINT_PROXY_CHANGED, nullptr);
}
