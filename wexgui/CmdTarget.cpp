// CmdTarget.cpp: message map lookup, command dispatch and CCmdUI.

#include "wexgui/CmdTarget.h"

#include "wexgui/WinApp.h"

#include <map>
#include <mutex>
#include <string>

// Finds the handler for a message or command by walking linked tables from the object's own class
// back to CCmdTarget, then calls it through its thunk. CCmdUI::DoUpdate passes itself through
// OnCmdMsg as pExtra, so an update handler writes its requests into the object that asked. Named
// window messages also get their numbers here, one per name while the process runs.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage)
{
  for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn; ++e) {
      if (e->pnRegisteredMessage) {
        // The number is read through the pointer at each lookup; 0 means the variable is not
        // registered yet and must match nothing.
        if (*e->pnRegisteredMessage != 0 && *e->pnRegisteredMessage == nMessage)
          return e;
      } else if (e->nMessage == nMessage && nMessage != WM_COMMAND && nMessage != WM_NOTIFY) {
        return e;
      }
    }
  }
  return nullptr;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindCommandEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID)
{
  for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    // A derived class's table comes before its base's, and within a table the earlier entry wins,
    // so a single id must stand above a range that contains it.
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn; ++e) {
      if (!e->pnRegisteredMessage && e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID &&
          nID <= e->nLastID)
        return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  // WM_NOTIFY (and other messages) travel with the message in the high word of nCode.
  UINT nMsg = 0;
  // CN_UPDATE_COMMAND_UI is -1, and splitting it would give 0xFFFF as the message. Other codes
  // split: 0x004E0005 becomes WM_NOTIFY (0x4E) with code 5, and a plain 0 ends up as WM_COMMAND.
  if (nCode != CN_UPDATE_COMMAND_UI) {
    nMsg = HIWORD(static_cast<DWORD>(nCode));
    nCode = LOWORD(static_cast<DWORD>(nCode));
  }
  if (nMsg == 0)
    nMsg = WM_COMMAND;

  const AFX_MSGMAP_ENTRY* e = FindCommandEntry(GetMessageMap(), nMsg, static_cast<UINT>(nCode), nID);
  if (!e)
    return FALSE;
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pEntry = e;
    return TRUE;
  }
  AFX_MSGCALL call;
  call.nMessage = nMsg;
  call.nID = nID;
  call.nCode = nCode;
  call.pExtra = pExtra;
  if (nCode == CN_UPDATE_COMMAND_UI) {
    auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
    // Cleared first because the update thunks return TRUE either way; a handler that calls
    // ContinueRouting makes the result FALSE, so routing can go on.
    pCmdUI->m_bContinueRouting = FALSE;
    e->pfn(this, call);
    return !pCmdUI->m_bContinueRouting;
  }
  return e->pfn(this, call);
}

void CCmdTarget::BeginWaitCursor()
{
  if (CWinApp* pApp = AfxGetApp())
    pApp->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
  if (CWinApp* pApp = AfxGetApp())
    pApp->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
  if (CWinApp* pApp = AfxGetApp())
    pApp->DoWaitCursor(0);
}

// ---- CCmdUI ------------------------------------------------------------------------------------------

void CCmdUI::Enable(BOOL bOn)
{
  m_bEnabled = bOn ? TRUE : FALSE;
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
  m_nCheck = nCheck;
  m_bCheckChanged = TRUE;
}

void CCmdUI::SetRadio(BOOL bOn)
{
  m_bRadio = bOn ? TRUE : FALSE;
  m_bRadioChanged = TRUE;
  SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
  m_strText = lpszText;
  m_bTextChanged = TRUE;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
  if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF || !pTarget)
    return TRUE;
  m_bEnableChanged = FALSE;
  const BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info;
    // Passing info makes OnCmdMsg report a command handler without running the command.
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return bResult;
}

// ---- registered messages ----------------------------------------------------------------------------

UINT RegisterWindowMessage(LPCTSTR lpszName)
{
  if (!lpszName || !*lpszName)
    return 0;
  static std::mutex mutex;
  static std::map<std::string, UINT> names;
  // Names compare without ASCII case, as on Windows.
  std::string key(lpszName);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  std::lock_guard<std::mutex> lock(mutex);
  auto [it, inserted] = names.emplace(key, 0);
  // The new name is already counted in size(), hence the -1: the first name gets
  // WM_REGISTERED_FIRST, the second one more.
  if (inserted)
    it->second = WM_REGISTERED_FIRST + static_cast<UINT>(names.size()) - 1;
  return it->second;
}
