// FrameWnd.cpp: frames, command routing through the active view, MDI tabs and the docking
// layout.

#include "wexgui/FrameWnd.h"

#include "platform/Resources.h"
#include "wexgui/DockingControlBar.h"
#include "wexgui/Document.h"
#include "wexgui/View.h"
#include "wexgui/WinApp.h"

#include <wx/accel.h>
#include <wx/aui/aui.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

// ---- CControlBar --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

// Leaves the frame's list, so that the frame's idle update does not reach a deleted bar. If the
// frame died first, its destructor has already set m_pDockSite to null and nothing is called.
CControlBar::~CControlBar()
{
  if (m_pDockSite)
    m_pDockSite->RemoveControlBar(this);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) { (void)pTarget, (void)bDisableIfNoHndler; }

BOOL CControlBar::IsVisible() const { return IsWindowVisible(); }

// wParam carries the flag for disabling items that have no handler. The docking frame is preferred
// as the target, and a bar that was never docked falls back to its parent frame.
LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
  (void)lParam;
  CFrameWnd* pTarget = m_pDockSite ? m_pDockSite : GetParentFrame();
  if (pTarget)
    OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
  return 0;
}

// The C++ object outlives its window here, unlike a frame, which deletes itself at this point.
// Whoever made the bar remains its owner.
void CControlBar::PostNcDestroy() {}

// ---- CFrameWnd ----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_DROPFILES()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(0, 0, 0, 0);

CFrameWnd::CFrameWnd() = default;

// Bars that outlive the frame must not call RemoveControlBar on it from their own destructors, so
// their back pointers are cleared before the list goes.
CFrameWnd::~CFrameWnd()
{
  for (CControlBar* pBar : m_bars)
    pBar->m_pDockSite = nullptr;
  m_bars.clear();
}

// A resource string such as "Editor\nText" gives the title "Editor". The all-zero rectDefault
// makes CreateNativeWindow choose the position and size itself.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
  m_nIDHelp = nIDResource;
  // The title is the first part of the resource's string, else the application's name.
  CString strTitle;
  if (const char* psz = FindResourceString(nIDResource))
    strTitle = CString(psz).SpanExcluding("\n");
  if (strTitle.IsEmpty())
    strTitle = AfxGetAppName();
  return Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pParentWnd, nullptr, 0, pContext);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
  (void)lpszMenuName;
  // This is the title without any document name. UpdateFrameTitleForDocument builds the window
  // text from it again each time, so it must not be overwritten with the combined text.
  m_strTitle = lpszWindowName ? lpszWindowName : "";
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, 0, pContext);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
  // As on Windows 95 and later, a frame that adds the document puts it first.
  if (cs.style & FWS_ADDTOTITLE)
    cs.style |= FWS_PREFIXTITLE;
  return TRUE;
}

// Starts from the toolkit's full frame style and removes what the window style does not ask for,
// so a missing WS_THICKFRAME gives a frame that cannot be resized.
wxWindow* CFrameWnd::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  long style = wxDEFAULT_FRAME_STYLE;
  if (!(cs.style & WS_THICKFRAME))
    style &= ~wxRESIZE_BORDER;
  if (!(cs.style & WS_MAXIMIZEBOX))
    style &= ~wxMAXIMIZE_BOX;
  if (!(cs.style & WS_MINIMIZEBOX))
    style &= ~wxMINIMIZE_BOX;
  if (cs.style & WS_MAXIMIZE)
    style |= wxMAXIMIZE;
  // A position counts as given when there is a width or a non-zero coordinate. The all-zero
  // rectangle gets the default place and 800 by 600, while (10, 20) without a size is placed there
  // at 800 by 600.
  const wxPoint pos = (cs.cx > 0 || cs.x != 0 || cs.y != 0) ? wxPoint(cs.x, cs.y) : wxDefaultPosition;
  const wxSize size(cs.cx > 0 ? cs.cx : 800, cs.cy > 0 ? cs.cy : 600);
  // A frame's owner should itself be a top-level window, so a parent that is an inner window is
  // replaced by the one that holds it.
  auto* pFrame = new wxFrame(pParent ? wxGetTopLevelParent(pParent) : nullptr, wxID_ANY,
                             wxString::FromUTF8(cs.lpszName ? cs.lpszName : ""), pos, size, style);
  pFrame->SetExtraStyle(pFrame->GetExtraStyle() | wxWS_EX_PROCESS_UI_UPDATES);
  // The frame stays hidden while its contents are made. ActivateFrame shows it later.
  pFrame->Hide();
  return pFrame;
}

// Gives null when the native window is not a frame, as for an MDI child, whose native window is a
// panel in the notebook. Callers must check.
wxFrame* CFrameWnd::GetWxFrame() const { return dynamic_cast<wxFrame*>(GetWxWindow()); }

// With bNotify FALSE the new view is not told, but the old one still gets its deactivation.
// InitialUpdateFrame uses this to send the activation itself once the frame is visible.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
  CView* pViewOld = m_pViewActive;
  if (pViewNew == pViewOld)
    return;
  // Cleared before the old view is told, so that a nested SetActiveView made from that call can be
  // detected afterwards, and does not deactivate the same view twice.
  m_pViewActive = nullptr;
  if (pViewOld)
    pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
  // A view that moved the activation elsewhere while deactivating wins.
  if (m_pViewActive)
    return;
  m_pViewActive = pViewNew;
  if (pViewNew && bNotify)
    pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
  CView* pView = GetActiveView();
  return pView ? pView->GetDocument() : nullptr;
}

// Makes the view from the runtime class in the context. Null means that no class was given, that
// the class is not a window, or that the window could not be created.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
  if (!pContext || !pContext->m_pNewViewClass)
    return nullptr;
  CObject* pObject = pContext->m_pNewViewClass->CreateObject();
  auto* pView = dynamic_cast<CWnd*>(pObject);
  if (!pView) {
    // An object that is not a window has no window life cycle to delete it, so it is released
    // here. Deleting null is harmless.
    delete pObject;
    return nullptr;
  }
  // A view that fails to be made deletes itself.
  if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
    return nullptr;
  RecalcLayout();
  return pView;
}

// The view gets AFX_IDW_PANE_FIRST, the id by which RecalcLayout and InitialUpdateFrame find it
// again. A frame without a view class succeeds with an empty client area.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
  (void)lpcs;
  if (pContext && pContext->m_pNewViewClass)
    return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  if (CWnd::OnCreate(lpCreateStruct) == -1)
    return -1;
  // The creation context handed to Create arrives here as the creation parameter. It may be null,
  // which OnCreateClient allows for. Returning -1 makes the creation fail.
  auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  if (!OnCreateClient(lpCreateStruct, pContext))
    return -1;
  RecalcLayout();
  return 0;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
  // -1 means no particular wish: a hidden frame is shown, a minimised one is restored, and a
  // visible one keeps its state and is merely raised.
  if (nCmdShow == -1) {
    if (!IsWindowVisible())
      nCmdShow = SW_SHOWNORMAL;
    else if (IsIconic())
      nCmdShow = SW_RESTORE;
  }
  if (nCmdShow != -1)
    ShowWindow(nCmdShow);
  if (wxWindow* w = GetWxWindow())
    if (w->IsTopLevel())
      w->Raise();
}

// The order matters: the view becomes active without notice, all descendants get WM_INITIALUPDATE,
// the frame is shown, and then the view hears of its activation. It thus has its first content
// before it is seen.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
  CView* pView = nullptr;
  // When the frame already has an active view, pView stays null and the activation calls below are
  // skipped.
  if (!GetActiveView()) {
    pView = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
    if (pView)
      SetActiveView(pView, FALSE);
  }
  if (bMakeVisible) {
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (pView)
      pView->OnActivateFrame(0, this);
    int nCmdShow = -1;
    CWinApp* pApp = AfxGetApp();
    // The application's start-up show command applies to the main window once. It is then set to
    // -1, so a later pass leaves the frame's state as it is.
    if (pApp && pApp->m_pMainWnd == this) {
      nCmdShow = pApp->m_nCmdShow;
      pApp->m_nCmdShow = -1;
    }
    ActivateFrame(nCmdShow);
    if (pView)
      pView->OnActivateView(TRUE, pView, pView);
  }
  (void)pDoc;
  OnUpdateFrameTitle(TRUE);
}

// Asks first and destroys last, so a cancelled prompt leaves the frame open. DestroyWindow ends in
// PostNcDestroy, which deletes the object, so nothing may follow it.
void CFrameWnd::OnClose()
{
  CWinApp* pApp = AfxGetApp();
  CDocument* pDocument = GetActiveDocument();
  if (pDocument && !pDocument->CanCloseFrame(this))
    return;
  if (pApp && pApp->m_pMainWnd == this) {
    // The main window: every modified document is offered for saving first.
    if (!pDocument && !pApp->SaveAllModified())
      return;
    pApp->CloseAllDocuments(FALSE);
    // A null main window here means that closing the documents has already taken this frame along,
    // so its members must not be touched any more.
    if (!pApp->m_pMainWnd)
      return;
  }
  if (pDocument)
    pDocument->PreCloseFrame(this);
  DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
  // Forgotten before the base handler runs, so that commands and title updates during destruction
  // are not routed to a view that is going away.
  m_pViewActive = nullptr;
  CWnd::OnDestroy();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
  CWnd::OnSize(nType, cx, cy);
  // A minimised frame has no useful client area, and laying out then would squeeze the view to
  // nothing.
  if (nType != SIZE_MINIMIZED)
    RecalcLayout();
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
  // The index 0xFFFFFFFF asks for the number of files. For each file a call without a buffer then
  // gives the length, which lacks the closing zero, hence len + 1.
  const UINT n = DragQueryFile(hDropInfo, 0xFFFFFFFFu, nullptr, 0);
  std::vector<CString> paths;
  for (UINT i = 0; i < n; ++i) {
    const UINT len = DragQueryFile(hDropInfo, i, nullptr, 0);
    std::string buf(len + 1, '\0');
    DragQueryFile(hDropInfo, i, buf.data(), len + 1);
    paths.emplace_back(buf.c_str());
  }
  // All paths are copied before the drop handle is released, and the files are opened after that.
  // Opening may run prompts, and the loop needs nothing but local data.
  DragFinish(hDropInfo);
  if (CWinApp* pApp = AfxGetApp())
    for (const CString& path : paths)
      pApp->OpenDocumentFile(path);
}

// A frame must therefore be made with new and not be a local or a member. Pointers to it are
// invalid once its window has been destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }

// Frames without FWS_ADDTOTITLE keep the text they have. With bAddToTitle FALSE, or without a
// document, the title falls back to m_strTitle alone.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
  if (!(GetStyle() & FWS_ADDTOTITLE))
    return;
  CDocument* pDocument = GetActiveDocument();
  UpdateFrameTitleForDocument(bAddToTitle && pDocument ? pDocument->GetTitle().GetString() : nullptr);
}

// For the title "Editor" and the document "a.txt" the prefix style gives "a.txt - Editor", the
// other style "Editor - a.txt". A null or empty name leaves out the separator too.
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
  CString text;
  if (GetStyle() & FWS_PREFIXTITLE) {
    if (lpszDocName && *lpszDocName) {
      text += lpszDocName;
      text += " - ";
    }
    text += m_strTitle;
  } else {
    text += m_strTitle;
    if (lpszDocName && *lpszDocName) {
      text += " - ";
      text += lpszDocName;
    }
  }
  CString old;
  GetWindowText(old);
  // This runs at every idle update, so the window text is set just when it differs, which spares
  // needless repaints.
  if (old != text)
    SetWindowText(text);
}

void CFrameWnd::RecalcLayout(BOOL bNotify)
{
  (void)bNotify;
  // The view fills the client area.
  wxWindow* w = GetWxWindow();
  if (!w)
    return;
  // Looks at direct children and sizes the first with the pane id. Other children keep their
  // places.
  for (wxWindow* c : w->GetChildren()) {
    if (c->GetId() == static_cast<int>(AFX_IDW_PANE_FIRST)) {
      const wxSize sz = w->GetClientSize();
      c->SetSize(0, 0, sz.x, sz.y);
      break;
    }
  }
}

// Null and a bar already in the list are ignored. List entry and back pointer are set together,
// since the bar's destructor finds the frame through the pointer.
void CFrameWnd::AddControlBar(CControlBar* pBar)
{
  if (pBar && std::find(m_bars.begin(), m_bars.end(), pBar) == m_bars.end()) {
    m_bars.push_back(pBar);
    pBar->m_pDockSite = this;
  }
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
  m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), pBar), m_bars.end());
  // The back pointer is cleared just when it names this frame, so removing a bar that has since
  // moved to another frame does not cut that link.
  if (pBar && pBar->m_pDockSite == this)
    pBar->m_pDockSite = nullptr;
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
  // An update handler may add or remove bars, which would invalidate iterators on m_bars, so the
  // loop runs over a copy.
  const std::vector<CControlBar*> bars = m_bars;
  for (CControlBar* pBar : bars) {
    // The lookup must come before the bar is dereferenced: one removed by an earlier handler in
    // this pass may already be deleted, and its pointer survives in the copy.
    if (std::find(m_bars.begin(), m_bars.end(), pBar) == m_bars.end() || !pBar->GetSafeHwnd())
      continue;
    pBar->OnUpdateCmdUI(this, TRUE);
  }
  OnUpdateFrameTitle(TRUE);
}

namespace {
// Letters and digits have the same codes on both sides. Function keys are mapped by distance, so
// VK_F5 becomes WXK_F1 + 4. Keys without a case of their own pass unchanged.
int VkToWxKey(WORD key)
{
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return key;
  if (key >= VK_F1 && key <= VK_F12)
    return WXK_F1 + (key - VK_F1);
  switch (key) {
  case VK_BACK: return WXK_BACK;
  case VK_TAB: return WXK_TAB;
  case VK_RETURN: return WXK_RETURN;
  case VK_ESCAPE: return WXK_ESCAPE;
  case VK_SPACE: return WXK_SPACE;
  case VK_PRIOR: return WXK_PAGEUP;
  case VK_NEXT: return WXK_PAGEDOWN;
  case VK_END: return WXK_END;
  case VK_HOME: return WXK_HOME;
  case VK_LEFT: return WXK_LEFT;
  case VK_UP: return WXK_UP;
  case VK_RIGHT: return WXK_RIGHT;
  case VK_DOWN: return WXK_DOWN;
  case VK_INSERT: return WXK_INSERT;
  case VK_DELETE: return WXK_DELETE;
  case VK_ADD: return WXK_NUMPAD_ADD;
  case VK_SUBTRACT: return WXK_NUMPAD_SUBTRACT;
  case VK_MULTIPLY: return WXK_NUMPAD_MULTIPLY;
  case VK_DIVIDE: return WXK_NUMPAD_DIVIDE;
  case VK_OEM_PLUS: return '=';
  case VK_OEM_MINUS: return '-';
  default: return key;
  }
}
}  // namespace

// Replaces the whole former table, and a negative count is taken as zero. FALSE means there is no
// native window yet: the entries are stored but not installed.
BOOL CFrameWnd::SetAcceleratorTable(const ACCEL* pAccel, int nCount)
{
  m_accel.assign(pAccel, pAccel + std::max(0, nCount));
  wxWindow* w = GetWxWindow();
  if (!w)
    return FALSE;
  std::vector<wxAcceleratorEntry> entries;
  for (const ACCEL& a : m_accel) {
    int flags = wxACCEL_NORMAL;
    if (a.fVirt & FALT)
      flags |= wxACCEL_ALT;
    if (a.fVirt & FCONTROL)
      flags |= wxACCEL_CTRL;
    if (a.fVirt & FSHIFT)
      flags |= wxACCEL_SHIFT;
    // Without FVIRTKEY the entry holds a character code, not a virtual key, and must not be
    // translated.
    const int key = (a.fVirt & FVIRTKEY) ? VkToWxKey(a.key) : a.key;
    entries.emplace_back(flags, key, a.cmd);
  }
  w->SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
  return TRUE;
}

// Routing stops at the first taker: active view, then this frame, then the application. A handler
// in the view therefore hides one for the same command further along.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  // The active view (and through it the document and template) first.
  CView* pView = GetActiveView();
  if (pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  CWinApp* pApp = AfxGetApp();
  return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) { return CWnd::OnCommand(wParam, lParam); }

// ---- CMDIFrameWnd -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
  return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

// The context is ignored because the main frame has no view itself: its client is a notebook, and
// the views live in the child windows that become its pages.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
  (void)lpcs, (void)pContext;
  wxWindow* w = GetWxWindow();
  if (!w)
    return FALSE;
  m_pMDIClient = new wxAuiNotebook(w, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                     wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_MIDDLE_CLICK_CLOSE);
  // The handlers capture the window handle rather than this. An event that arrives while the frame
  // is being torn down then finds no frame through the handle, where a captured pointer would
  // dangle.
  HWND hFrame = m_hWnd;
  m_pMDIClient->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [hFrame](wxAuiNotebookEvent& e) {
    // Skipping the event lets the toolkit's own handling of the page change go on.
    e.Skip();
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(hFrame));
    if (!pFrame || !pFrame->m_pMDIClient)
      return;
    wxWindow* pPage = e.GetSelection() >= 0 ? pFrame->m_pMDIClient->GetPage(static_cast<size_t>(e.GetSelection())) : nullptr;
    pFrame->OnChildActivated(dynamic_cast<CMDIChildWnd*>(CWnd::FromWxWindow(pPage)));
  });
  m_pMDIClient->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, [hFrame](wxAuiNotebookEvent& e) {
    // The tab's close button is the document window's close: it may ask to save.
    e.Veto();
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(hFrame));
    if (!pFrame || !pFrame->m_pMDIClient || e.GetSelection() < 0)
      return;
    if (CWnd* pChild = CWnd::FromWxWindow(pFrame->m_pMDIClient->GetPage(static_cast<size_t>(e.GetSelection()))))
      pChild->PostMessage(WM_CLOSE);
  });
  // A docking frame places the notebook as the centre pane of its dock manager. A sizer on the
  // same window would compete with that layout, so just plain MDI frames get one.
  if (!dynamic_cast<CWEXPMDIFrameWnd*>(this)) {
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(m_pMDIClient, 1, wxEXPAND);
    w->SetSizer(pSizer);
  }
  return TRUE;
}

// Children are pages that fill the notebook, so the maximised flag is TRUE even when there is no
// child. A selected page that is not an MDI child gives null.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
  if (pbMaximized)
    *pbMaximized = TRUE;
  if (!m_pMDIClient || !m_hWnd)
    return nullptr;
  const int nSel = m_pMDIClient->GetSelection();
  if (nSel < 0)
    return nullptr;
  return dynamic_cast<CMDIChildWnd*>(CWnd::FromWxWindow(m_pMDIClient->GetPage(static_cast<size_t>(nSel))));
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
  if (!m_pMDIClient || !pWndActivate)
    return;
  // A window that is not a page of this notebook, such as a child of another frame, is ignored.
  const int nPage = m_pMDIClient->GetPageIndex(pWndActivate->GetWxWindow());
  if (nPage == wxNOT_FOUND)
    return;
  if (m_pMDIClient->GetSelection() != nPage)
    m_pMDIClient->SetSelection(static_cast<size_t>(nPage));
  // The first tab is selected without a change event.
  if (m_pActiveChild != pWndActivate)
    OnChildActivated(dynamic_cast<CMDIChildWnd*>(pWndActivate));
}

// The new child learns of the switch through the notebook's page-changed event, which leads to
// OnChildActivated.
void CMDIFrameWnd::MDINext()
{
  if (m_pMDIClient && m_pMDIClient->GetPageCount() > 1)
    m_pMDIClient->AdvanceSelection(true);
}

void CMDIFrameWnd::MDIPrev()
{
  if (m_pMDIClient && m_pMDIClient->GetPageCount() > 1)
    m_pMDIClient->AdvanceSelection(false);
}

// Pages that are not MDI children are left out. GetMDIChild filters in the same way, so the
// indexes from 0 to this count less 1 are valid there.
int CMDIFrameWnd::GetMDIChildCount() const
{
  int n = 0;
  if (m_pMDIClient)
    for (size_t i = 0; i < m_pMDIClient->GetPageCount(); ++i)
      if (dynamic_cast<CMDIChildWnd*>(CWnd::FromWxWindow(m_pMDIClient->GetPage(i))))
        ++n;
  return n;
}

CMDIChildWnd* CMDIFrameWnd::GetMDIChild(int nIndex) const
{
  if (!m_pMDIClient)
    return nullptr;
  for (size_t i = 0; i < m_pMDIClient->GetPageCount(); ++i)
    if (auto* p = dynamic_cast<CMDIChildWnd*>(CWnd::FromWxWindow(m_pMDIClient->GetPage(i))))
      if (nIndex-- == 0)
        return p;
  return nullptr;
}

// Never null: without an active child the main frame answers for itself.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
  CMDIChildWnd* pChild = MDIGetActive();
  return pChild ? static_cast<CFrameWnd*>(pChild) : this;
}

// The child's own routing ends at the application, so the application is asked before this frame's
// handlers. For a command nobody takes, it is asked again at the end of the frame's routing.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  // The active document window first, then the frame as any other.
  if (CMDIChildWnd* pActiveChild = MDIGetActive())
    if (pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
      return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The document comes from the active child, since the main frame has no view of its own. Without a
// child the title is the plain m_strTitle.
void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
  if (!(GetStyle() & FWS_ADDTOTITLE))
    return;
  CMDIChildWnd* pChild = MDIGetActive();
  CDocument* pDocument = pChild ? pChild->GetActiveDocument() : nullptr;
  UpdateFrameTitleForDocument(bAddToTitle && pDocument ? pDocument->GetTitle().GetString() : nullptr);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI()
{
  CFrameWnd::OnIdleUpdateCmdUI();
  if (CMDIChildWnd* pChild = MDIGetActive())
    pChild->OnIdleUpdateCmdUI();
}

// Moves the view activation from the old child to the new one. A null pChild means that no child
// is left, so the old view is deactivated and the title loses its document.
void CMDIFrameWnd::OnChildActivated(CMDIChildWnd* pChild)
{
  CMDIChildWnd* pOld = m_pActiveChild;
  if (pOld == pChild)
    return;
  // The old child may be gone already.
  bool bOldAlive = false;
  // pOld is compared with the notebook's current pages and not dereferenced until it has been
  // found there, since its object may have been deleted.
  for (int i = 0; pOld && i < GetMDIChildCount(); ++i)
    bOldAlive = bOldAlive || GetMDIChild(i) == pOld;
  // Stored before the views are told, so a nested call for the same child returns at once instead
  // of sending the activation again.
  m_pActiveChild = pChild;
  if (bOldAlive)
    if (CView* pView = pOld->GetActiveView())
      pView->OnActivateView(FALSE, pView, pView);
  if (pChild)
    if (CView* pView = pChild->GetActiveView())
      pView->OnActivateView(TRUE, pView, pView);
  OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::OnChildClosing(CMDIChildWnd* pChild)
{
  // Forgetting the child first keeps OnChildActivated from sending a deactivation to the view of a
  // window that is closing.
  if (m_pActiveChild == pChild)
    m_pActiveChild = nullptr;
  if (!m_pMDIClient || !pChild->GetWxWindow())
    return;
  const int nPage = m_pMDIClient->GetPageIndex(pChild->GetWxWindow());
  // RemovePage takes the page out without destroying its window, which CMDIChildWnd::DestroyWindow
  // does afterwards.
  if (nPage != wxNOT_FOUND)
    m_pMDIClient->RemovePage(static_cast<size_t>(nPage));
  // Activates whichever page is now selected. If the notebook's change event has already done so,
  // or another tab was closed, the child is the same and the call returns early.
  OnChildActivated(MDIGetActive());
}

// ---- CMDIChildWnd -------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;
CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
  if (!pParentWnd)
    pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  // Must be set before CreateEx, because CreateNativeWindow takes the notebook from it.
  m_pMDIFrame = pParentWnd;
  if (!m_pMDIFrame || !m_pMDIFrame->GetMDIClient()) {
    // Without a notebook no window is ever made that could delete the object later, so it is
    // deleted here. After FALSE the caller must not use the pointer.
    PostNcDestroy();
    return FALSE;
  }
  m_strTitle = lpszWindowName ? lpszWindowName : "";
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, 0, pContext);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
  m_nIDHelp = nIDResource;
  auto* pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
  // No title is passed, so m_strTitle is empty at first and the text comes from the document
  // through OnUpdateFrameTitle.
  return Create(nullptr, nullptr, dwDefaultStyle, rectDefault, pMDIFrame, pContext);
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
  cs.style |= WS_CHILD;
  return CFrameWnd::PreCreateWindow(cs);
}

// The given parent is ignored, as a notebook page has to be a child of the notebook itself. Null,
// when there is no notebook, makes the creation fail.
wxWindow* CMDIChildWnd::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  (void)pParent;
  wxAuiNotebook* pBook = m_pMDIFrame ? m_pMDIFrame->GetMDIClient() : nullptr;
  if (!pBook)
    return nullptr;
  // The tab control shows and hides its pages.
  cs.style &= ~WS_VISIBLE;
  auto* pPanel = new wxPanel(pBook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  // The page is added without selecting it, and ActivateFrame brings it to the front once the view
  // has its content.
  pBook->AddPage(pPanel, wxString::FromUTF8(cs.lpszName ? cs.lpszName : ""), false);
  return pPanel;
}

BOOL CMDIChildWnd::DestroyWindow()
{
  if (!m_hWnd)
    return FALSE;
  // The page must leave the notebook while its native window still exists, as it is looked up by
  // that window. The check covers a main frame whose window has already gone.
  if (m_pMDIFrame && IsWindow(m_pMDIFrame->GetSafeHwnd()))
    m_pMDIFrame->OnChildClosing(this);
  return CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::MDIActivate()
{
  if (m_pMDIFrame)
    m_pMDIFrame->MDIActivate(this);
}

// The show command has no effect on a page. CreateNativeWindow removed WS_VISIBLE from the style,
// so it is put back here for code that reads the style.
void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
  (void)nCmdShow;
  // Every document window is a maximised tab.
  m_dwStyle |= WS_VISIBLE | WS_MAXIMIZE;
  MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
  // The main frame's title is refreshed even if this child lacks FWS_ADDTOTITLE, since the two
  // windows have separate styles.
  if (m_pMDIFrame)
    m_pMDIFrame->OnUpdateFrameTitle(bAddToTitle);
  if (!(GetStyle() & FWS_ADDTOTITLE))
    return;
  CDocument* pDocument = GetActiveDocument();
  const CString text = bAddToTitle && pDocument ? pDocument->GetTitle() : m_strTitle;
  CString old;
  GetWindowText(old);
  if (old != text)
    SetWindowText(text);
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy) { CFrameWnd::OnSize(nType, cx, cy); }

// ---- CWEXPMDIFrameWnd ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWEXPMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CWEXPMDIFrameWnd, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CWEXPMDIFrameWnd::CWEXPMDIFrameWnd() = default;

// OnDestroy normally ends the manager and leaves null. This covers a frame whose window never got
// that far.
CWEXPMDIFrameWnd::~CWEXPMDIFrameWnd()
{
  if (m_pDockManager) {
    m_pDockManager->UnInit();
    delete m_pDockManager;
  }
}

int CWEXPMDIFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CMDIFrameWnd::OnCreate(lpCreateStruct); }

void CWEXPMDIFrameWnd::OnDestroy()
{
  if (m_pDockManager) {
    // The manager hooks itself into the frame's event handling, so UnInit has to unhook it while
    // the native window still exists and before it is deleted.
    m_pDockManager->UnInit();
    delete m_pDockManager;
    m_pDockManager = nullptr;
  }
  CMDIFrameWnd::OnDestroy();
}

void CWEXPMDIFrameWnd::OnTimer(UINT_PTR nIDEvent) { CWnd::OnTimer(nIDEvent); }

// Goes past CFrameWnd's handler and its RecalcLayout, as the dock manager follows the frame's size
// itself.
void CWEXPMDIFrameWnd::OnSize(UINT nType, int cx, int cy) { CWnd::OnSize(nType, cx, cy); }

BOOL CWEXPMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return FALSE;
  // Made before the base creates the notebook, which is then handed over as the centre pane and
  // gets the space that the docked bars leave.
  m_pDockManager = new wxAuiManager(w, wxAUI_MGR_DEFAULT | wxAUI_MGR_LIVE_RESIZE);
  if (!CMDIFrameWnd::OnCreateClient(lpcs, pContext))
    return FALSE;
  m_pDockManager->AddPane(m_pMDIClient, wxAuiPaneInfo().Name("mdiclient").CenterPane().PaneBorder(false));
  m_pDockManager->Update();
  return TRUE;
}

// Call this once the client exists: before that the settings are stored, but no notebook style
// changes.
void CWEXPMDIFrameWnd::EnableMDITabbedGroups(BOOL bEnable, const CWEXPMDITabParams& params)
{
  m_bMDITabs = bEnable;
  m_tabParams = params;
  if (!m_pMDIClient)
    return;
  long style = m_pMDIClient->GetWindowStyleFlag();
  // The close-button flags are alternatives, so all are cleared before one is set: a button on all
  // tabs, or on the active one.
  style &= ~(wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_CLOSE_ON_ALL_TABS | wxAUI_NB_CLOSE_BUTTON);
  if (params.m_bTabCloseButton)
    style |= wxAUI_NB_CLOSE_ON_ALL_TABS;
  else
    style |= wxAUI_NB_CLOSE_ON_ACTIVE_TAB;
  if (params.m_bEnableTabSwap)
    style |= wxAUI_NB_TAB_MOVE;
  else
    style &= ~wxAUI_NB_TAB_MOVE;
  m_pMDIClient->SetWindowStyleFlag(style);
}

BOOL CWEXPMDIFrameWnd::IsFullScreen() const
{
  wxFrame* f = GetWxFrame();
  return f && f->IsFullScreen();
}

void CWEXPMDIFrameWnd::ShowFullScreen()
{
  if (wxFrame* f = GetWxFrame())
    f->ShowFullScreen(!f->IsFullScreen());
}

namespace {
// An unknown window yields the manager's invalid pane, which IsOk turns into null here. The result
// points at the manager's own entry, so changes to it show at the next Update.
wxAuiPaneInfo* PaneOf(wxAuiManager* pManager, CWnd* pBar)
{
  if (!pManager || !pBar || !pBar->GetWxWindow())
    return nullptr;
  wxAuiPaneInfo& info = pManager->GetPane(pBar->GetWxWindow());
  return info.IsOk() ? &info : nullptr;
}

// The first matching side wins, in the order left, right, top, bottom. CBRS_ALIGN_ANY, which holds
// all sides, therefore docks left, as does a value without any.
void DockSide(wxAuiPaneInfo& info, DWORD dwAlign)
{
  if (dwAlign & CBRS_ALIGN_LEFT)
    info.Left();
  else if (dwAlign & CBRS_ALIGN_RIGHT)
    info.Right();
  else if (dwAlign & CBRS_ALIGN_TOP)
    info.Top();
  else if (dwAlign & CBRS_ALIGN_BOTTOM)
    info.Bottom();
  else
    info.Left();
}
}  // namespace

BOOL CWEXPMDIFrameWnd::AddDockingPane(CWEXPDockingControlBar* pBar, LPCTSTR lpszCaption, const CSize& size,
                                      DWORD dwAlign)
{
  if (!m_pDockManager || !pBar || !pBar->GetWxWindow())
    return FALSE;
  // The pane is named after the control id, as "pane101" for id 101, so bars need distinct ids. It
  // starts hidden and without an Update; DockControlBar makes it appear.
  wxAuiPaneInfo info;
  info.Name(wxString::Format("pane%d", pBar->GetDlgCtrlID()))
    .Caption(wxString::FromUTF8(lpszCaption ? lpszCaption : ""))
    .BestSize(size.cx > 0 ? size.cx : 200, size.cy > 0 ? size.cy : 200)
    .MinSize(40, 40)
    .CloseButton(true)
    .MaximizeButton(false)
    .Layer(1)
    .Show(false);
  DockSide(info, dwAlign);
  if (!m_pDockManager->AddPane(pBar->GetWxWindow(), info))
    return FALSE;
  // Joins the frame's bar list after the manager has accepted the pane, so a refused bar gets no
  // idle updates from here.
  AddControlBar(pBar);
  return TRUE;
}

BOOL CWEXPMDIFrameWnd::AddFixedBar(CControlBar* pBar, DWORD dwAlign)
{
  if (!m_pDockManager || !pBar || !pBar->GetWxWindow())
    return FALSE;
  wxWindow* w = pBar->GetWxWindow();
  // Layer 10 lies further from the centre than the layer 1 of docking panes, so fixed bars stay at
  // the frame's edge. Any alignment without the bottom bit goes to the top.
  wxAuiPaneInfo info;
  info.Name(wxString::Format("bar%d", pBar->GetDlgCtrlID()))
    .CaptionVisible(false)
    .PaneBorder(false)
    .Gripper(false)
    .CloseButton(false)
    .Dockable(false)
    .Floatable(false)
    .Movable(false)
    .Resizable(false)
    .Layer(10)
    .BestSize(w->GetBestSize())
    .MinSize(w->GetBestSize())
    .Show(true);
  if (dwAlign & CBRS_ALIGN_BOTTOM)
    info.Bottom();
  else
    info.Top();
  if (!m_pDockManager->AddPane(w, info))
    return FALSE;
  pBar->m_pDockSite = nullptr;
  AddControlBar(pBar);
  m_pDockManager->Update();
  return TRUE;
}

// Detaching ends the manager's control but does not destroy the window. The layout closes the gap
// at the next Update.
void CWEXPMDIFrameWnd::RemovePane(CControlBar* pBar)
{
  if (m_pDockManager && pBar && pBar->GetWxWindow())
    m_pDockManager->DetachPane(pBar->GetWxWindow());
  RemoveControlBar(pBar);
}

void CWEXPMDIFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
  (void)lpRect;
  wxAuiPaneInfo* pInfo = PaneOf(m_pDockManager, pBar);
  if (!pInfo)
    return;
  DWORD dwAlign = nDockBarID ? nDockBarID : (pBar->GetBarStyle() & CBRS_ALIGN_ANY);
  pInfo->Dock();
  DockSide(*pInfo, dwAlign);
  // Visibility follows the bar's WS_VISIBLE style, which ShowControlBar keeps in step, so docking
  // a hidden bar does not reveal it.
  pInfo->Show((pBar->GetStyle() & WS_VISIBLE) != 0);
  m_pDockManager->Update();
}

// A managed bar is shown through its pane, since the manager would otherwise undo the change at
// its next layout. With bDelay several bars can be changed before one RecalcLayout.
void CWEXPMDIFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
  (void)bActivate;
  if (wxAuiPaneInfo* pInfo = PaneOf(m_pDockManager, pBar)) {
    pInfo->Show(bShow != FALSE);
    if (bShow)
      pBar->ModifyStyle(0, WS_VISIBLE);
    else
      pBar->ModifyStyle(WS_VISIBLE, 0);
    if (!bDelay)
      m_pDockManager->Update();
    return;
  }
  // Bars that are not panes are shown or hidden directly as windows.
  if (pBar)
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  if (!bDelay)
    RecalcLayout();
}

// Replaces the base's sizing of a single view: the manager places the bars and the notebook
// together. Before the manager exists and after OnDestroy this does nothing.
void CWEXPMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
  (void)bNotify;
  if (m_pDockManager)
    m_pDockManager->Update();
}

BOOL CWEXPMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  // The full-screen command handed to the framework is the framework's.
  if (m_nFullScreenCmdID != 0 && nID == m_nFullScreenCmdID &&
      (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI)) {
    // With pHandlerInfo the caller is just asking who would handle the command, so the target is
    // named and the screen mode is left alone.
    if (pHandlerInfo) {
      pHandlerInfo->pTarget = this;
      return TRUE;
    }
    // An update request sets the check mark from the current state, while the command itself
    // toggles it. pExtra is a CCmdUI in the first case alone.
    if (nCode == CN_UPDATE_COMMAND_UI)
      static_cast<CCmdUI*>(pExtra)->SetCheck(IsFullScreen() ? 1 : 0);
    else
      ShowFullScreen();
    return TRUE;
  }
  return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CWEXPMDIChildWnd ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWEXPMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CWEXPMDIChildWnd, CMDIChildWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CWEXPMDIChildWnd::CWEXPMDIChildWnd() = default;
CWEXPMDIChildWnd::~CWEXPMDIChildWnd() = default;

BOOL CWEXPMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) { return CMDIChildWnd::PreCreateWindow(cs); }

// A child is a tab that fills the notebook, so whatever show command comes in, maximised is passed
// on.
void CWEXPMDIChildWnd::ActivateFrame(int nCmdShow)
{
  (void)nCmdShow;
  CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}

int CWEXPMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CMDIChildWnd::OnCreate(lpCreateStruct); }
