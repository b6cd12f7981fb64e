// PopupMenu.cpp: the context menu on CMenu's TrackPopupMenu.

#include "wexgui/PopupMenu.h"

#include "wexgui/FrameWnd.h"
#include "wexgui/WinApp.h"

namespace {

// Shows a context menu and keeps track of the one popup that may be open. Create checks its input,
// picks the window that receives the command, registers the popup here while TrackPopupMenu runs,
// and then unregisters and deletes it.
CWEXPPopupMenu* g_pActive = nullptr;

CWEXPPopupMenu::Chooser& TestChooser()
{
  static CWEXPPopupMenu::Chooser chooser;
  return chooser;
}

} // namespace

CPoint WEXPContextMenuPoint(const CWnd& wnd, CPoint pos)
{
  if (pos.x != -1 || pos.y != -1)
    return pos;
  CPoint pt(1, 1);
  wnd.ClientToScreen(&pt);
  return pt;
}

CWEXPPopupMenu::~CWEXPPopupMenu()
{
  if (g_pActive == this)
    g_pActive = nullptr;
}

CWEXPPopupMenu* CWEXPPopupMenu::GetSafeActivePopupMenu()
{
  return g_pActive;
}

void CWEXPPopupMenu::SetChooserForTesting(Chooser chooser)
{
  TestChooser() = std::move(chooser);
}

BOOL CWEXPPopupMenu::Create(CWnd* pWndOwner, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage)
{
  (void)bLocked;
  // The popup owns itself: every way out ends it.
  struct SelfDelete
  {
    // Declared before the Inactive guard and so destroyed after it. The object is gone when Create
    // returns, even on FALSE, so a caller must not touch it again.
    CWEXPPopupMenu* p;
    ~SelfDelete() { delete p; }
  } end{this};

  m_pOwner = pWndOwner;
  m_pMenu = CMenu::FromHandle(hMenu);
  m_pos = CPoint(x, y);
  // A second popup is refused while one is open; the open one stays registered.
  if (!m_pOwner || !m_pOwner->GetSafeHwnd() || !m_pMenu || m_pMenu->GetMenuItemCount() == 0 || g_pActive)
    return FALSE;

  // Commands take the frame's routing: active view, document, frame, application.
  CWnd* pTarget = m_pOwner;
  if (!bOwnMessage) {
    CWnd* top = m_pOwner->GetTopLevelFrame();
    if (!top && m_pOwner->IsFrameWnd())
      top = m_pOwner;
    if (!top)
      top = AfxGetMainWnd();
    if (top && top->GetSafeHwnd())
      pTarget = top;
  }

  g_pActive = this;
  struct Inactive
  {
    ~Inactive() { g_pActive = nullptr; }
  } inactive;
  if (Chooser chooser = TestChooser()) {
    const UINT id = chooser(*this);
    // The chooser's id is handed to TrackPopupMenu, so the test takes the same call as a user's
    // choice; -1 afterwards withdraws it.
    CMenu::SetTrackPopupChoiceForTesting(static_cast<int>(id));
    m_pMenu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, pTarget);
    CMenu::SetTrackPopupChoiceForTesting(-1);
  } else {
    m_pMenu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, pTarget);
  }
  return TRUE;
}
