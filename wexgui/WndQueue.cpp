// WndQueue.cpp: messages sent and posted by handle, the modal-dialog count that
// holds back a posted close, the quit flag and the pump.

#include "wexgui/Wnd.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/window.h>

#include <utility>
#include <vector>

// ---- Win32 calls --------------------------------------------------------------------------------

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  CWnd* p = CWnd::FromHandle(hWnd);
  return p ? p->SendMessage(message, wParam, lParam) : 0;
}

namespace {

/// Counts the modal dialogs on screen, so that a close posted to the main window waits for
/// them to end, as the frame cannot go while a dialog of it runs.
class CModalCounter : public wxModalDialogHook
{
public:
  int m_nDepth = 0;
  std::vector<std::pair<HWND, std::pair<WPARAM, LPARAM>>> m_deferredCloses;

protected:
  int Enter(wxDialog*) override
  {
    ++m_nDepth;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override
  {
    if (m_nDepth > 0)
      --m_nDepth;
    if (m_nDepth == 0 && !m_deferredCloses.empty() && wxTheApp) {
      auto closes = std::move(m_deferredCloses);
      m_deferredCloses.clear();
      for (auto& c : closes)
        PostMessage(c.first, WM_CLOSE, c.second.first, c.second.second);
    }
  }
};

CModalCounter& ModalCounter()
{
  static CModalCounter* pCounter = [] {
    auto* p = new CModalCounter;
    p->Register();
    return p;
  }();
  return *pCounter;
}

}  // namespace

void AfxWatchModalDialogs() { ModalCounter(); }

int AfxGetModalDepth() { return ModalCounter().m_nDepth; }

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (!hWnd || !CWnd::FromHandle(hWnd) || !wxTheApp)
    return FALSE;
  ModalCounter();
  // Checked again on delivery: a window gone by then gets nothing.
  wxTheApp->CallAfter([hWnd, message, wParam, lParam] {
    CWnd* p = CWnd::FromHandle(hWnd);
    if (!p)
      return;
    if (message == WM_CLOSE && ModalCounter().m_nDepth > 0 && p->GetWxWindow() && p->GetWxWindow()->IsTopLevel()) {
      ModalCounter().m_deferredCloses.push_back({hWnd, {wParam, lParam}});
      return;
    }
    p->SendMessage(message, wParam, lParam);
  });
  return TRUE;
}

BOOL IsWindow(HWND hWnd) { return hWnd && CWnd::FromHandle(hWnd) != nullptr; }

namespace {
bool g_bQuitPosted = false;
}

void PostQuitMessage(int nExitCode)
{
  (void)nExitCode;
  g_bQuitPosted = true;
  if (wxTheApp && wxEventLoopBase::GetActive())
    wxTheApp->ExitMainLoop();
}

BOOL AfxQuitPosted() { return g_bQuitPosted; }
void AfxClearQuitForTesting() { g_bQuitPosted = false; }

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
  (void)hWnd, (void)wMsgFilterMin, (void)wMsgFilterMax, (void)wRemoveMsg;
  if (lpMsg)
    *lpMsg = MSG{};
  if (!wxTheApp)
    return FALSE;
  if (wxTheApp->HasPendingEvents())
    return TRUE;
  wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
  return pLoop && pLoop->Pending();
}

void AfxPumpPendingMessages()
{
  if (!wxTheApp)
    return;
  wxTheApp->ProcessPendingEvents();
  if (wxEventLoopBase* pLoop = wxEventLoopBase::GetActive()) {
    while (pLoop->Pending())
      pLoop->Dispatch();
  } else {
    wxTheApp->Yield(true);
  }
  wxTheApp->ProcessPendingEvents();
  // Idle time deletes the top-level windows that were destroyed.
  wxTheApp->ProcessIdle();
  AfxFreeDeadWindows();
}
