#pragma once
// CmdTarget.h: CCmdTarget with message maps of our own, the command and message map macros,
// and CCmdUI, through which update handlers enable, check and name commands.
//
// A message map is a static table per class, chained to its base class's table. Each entry
// holds a small thunk made from the handler's member pointer, so handlers keep their MFC
// signatures and a wrong signature fails to compile. Window-message entries (ON_WM_...) are
// in Wnd.h.

#include "platform/CString.h"
#include "platform/Object.h"
#include "platform/Types.h"
#include "wexgui/AfxDefs.h"

class CCmdTarget;
class CCmdUI;
class CDC;
class CScrollBar;
class CMenu;
class CWnd;

/// Command codes of OnCmdMsg.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
/// nCode of OnCmdMsg for a WM_NOTIFY: pExtra is an AFX_NOTIFY.
constexpr int CN_NOTIFY_ = 0x4E;

/// One message or command being dispatched through a map entry.
struct AFX_MSGCALL
{
  UINT nMessage = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  UINT nID = 0;             ///< commands and notifications: the id
  int nCode = 0;            ///< commands: CN_COMMAND, CN_UPDATE_COMMAND_UI or a control code
  void* pExtra = nullptr;   ///< update handlers: the CCmdUI
  LRESULT lResult = 0;      ///< what a window-message handler returns
};

/// Calls one handler; FALSE means "not handled" (ON_COMMAND_EX handlers that decline).
using AFX_MSGTHUNK = BOOL (*)(CCmdTarget* pTarget, AFX_MSGCALL& call);

/// Marks an entry that carries a command or a control notification (nCode) in WM_COMMAND.
struct AFX_MSGMAP_ENTRY
{
  UINT nMessage;                    ///< WM_COMMAND, WM_NOTIFY, a WM_ message; 0 ends the table
  UINT nCode;                       ///< command code, control code or notification code
  UINT nID;                         ///< first command or control id
  UINT nLastID;                     ///< last id of a range (nID for one id)
  const UINT* pnRegisteredMessage;  ///< ON_REGISTERED_MESSAGE: the variable holding the number
  AFX_MSGTHUNK pfn;
};

struct AFX_MSGMAP
{
  const AFX_MSGMAP* (*pfnGetBaseMap)();  ///< null for CCmdTarget
  const AFX_MSGMAP_ENTRY* lpEntries;
};

/// When OnCmdMsg gets one, it only says whether a handler exists and does not call it.
struct AFX_CMDHANDLERINFO
{
  CCmdTarget* pTarget = nullptr;
  const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};

/// pExtra of OnCmdMsg for WM_NOTIFY entries.
struct AFX_NOTIFY
{
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

/// The base of everything that receives commands: windows, documents, templates and the
/// application.
class CCmdTarget : public CObject
{
  DECLARE_DYNAMIC(CCmdTarget)

public:
  CCmdTarget();
  ~CCmdTarget() override;

  /// Looks the command up in this object's map chain and calls its handler. With
  /// pHandlerInfo it only reports whether there is one. Derived classes extend the
  /// routing (frames to views, views to documents) by overriding this.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  /// The wait cursor of the application, counted, so nested waits end together.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  /// The map of the object's class.
  virtual const AFX_MSGMAP* GetMessageMap() const;
  static const AFX_MSGMAP* GetThisMessageMap();

  /// The first entry of a map chain for a message (not WM_COMMAND or WM_NOTIFY), or null.
  static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage);
  /// The first entry for a command or notification with that code and id, or null.
  static const AFX_MSGMAP_ENTRY* FindCommandEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);
};

/// What an update handler writes. The base records the requests (m_bEnabled, m_nCheck,
/// m_strText ...) for whoever asked; menus, tool bars and ribbon elements derive from it to
/// apply them to their items as well.
class CCmdUI
{
public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  UINT m_nIndexMax = 0;
  CMenu* m_pMenu = nullptr;
  CMenu* m_pSubMenu = nullptr;
  CMenu* m_pParentMenu = nullptr;
  CWnd* m_pOther = nullptr;
  /// Set by Enable; DoUpdate uses it to disable items whose handlers did not say.
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  // What the handlers asked for.
  BOOL m_bEnabled = TRUE;
  int m_nCheck = 0;            ///< 0 unchecked, 1 checked, 2 indeterminate
  BOOL m_bCheckChanged = FALSE;
  BOOL m_bRadio = FALSE;
  BOOL m_bRadioChanged = FALSE;
  CString m_strText;
  BOOL m_bTextChanged = FALSE;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);
  /// Lets routing go on to the next target after this handler.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  /// Routes the update through pTarget (CN_UPDATE_COMMAND_UI). When no update handler
  /// answered and bDisableIfNoHndler is set, the item is disabled unless some target has a
  /// command handler for it. Returns TRUE when an update handler ran.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// ---- map declarations -------------------------------------------------------------------------

#define DECLARE_MESSAGE_MAP() \
public: \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override; \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() \
  { \
    using ThisClass [[maybe_unused]] = theClass; \
    using TheBaseClass = baseClass; \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
      {0, 0, 0, 0, nullptr, nullptr}}; \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap; \
  }

/// Handlers carry this marker in MFC sources; it means nothing here.
#define afx_msg

// ---- thunks -----------------------------------------------------------------------------------

namespace afx_thunk {
template <class C, auto pmf> BOOL Command(CCmdTarget* p, AFX_MSGCALL&)
{
  (static_cast<C*>(p)->*pmf)();
  return TRUE;
}
template <class C, auto pmf> BOOL CommandEx(CCmdTarget* p, AFX_MSGCALL& c)
{
  return (static_cast<C*>(p)->*pmf)(c.nID) ? TRUE : FALSE;
}
template <class C, auto pmf> BOOL CommandRange(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(c.nID);
  return TRUE;
}
template <class C, auto pmf> BOOL UpdateUI(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(static_cast<CCmdUI*>(c.pExtra));
  return TRUE;
}
template <class C, auto pmf> BOOL UpdateUIRange(CCmdTarget* p, AFX_MSGCALL& c)
{
  (static_cast<C*>(p)->*pmf)(static_cast<CCmdUI*>(c.pExtra));
  return TRUE;
}
template <class C, auto pmf> BOOL Message(CCmdTarget* p, AFX_MSGCALL& c)
{
  c.lResult = (static_cast<C*>(p)->*pmf)(c.wParam, c.lParam);
  return TRUE;
}
template <class C, auto pmf> BOOL Notify(CCmdTarget* p, AFX_MSGCALL& c)
{
  auto* pNotify = static_cast<AFX_NOTIFY*>(c.pExtra);
  (static_cast<C*>(p)->*pmf)(pNotify->pNMHDR, pNotify->pResult);
  return TRUE;
}
}  // namespace afx_thunk

// ---- command and message entries ----------------------------------------------------------------

#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
   &afx_thunk::Command<ThisClass, &ThisClass::memberFxn>},
/// Handler BOOL f(UINT nID): FALSE lets routing continue.
#define ON_COMMAND_EX(id, memberFxn) \
  {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
   &afx_thunk::CommandEx<ThisClass, &ThisClass::memberFxn>},
/// Handler void f(UINT nID) for every id from id to idLast.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
   &afx_thunk::CommandRange<ThisClass, &ThisClass::memberFxn>},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
   &afx_thunk::CommandEx<ThisClass, &ThisClass::memberFxn>},
/// Handler void f(CCmdUI*).
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
   &afx_thunk::UpdateUI<ThisClass, &ThisClass::memberFxn>},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
   &afx_thunk::UpdateUIRange<ThisClass, &ThisClass::memberFxn>},
/// A control notification in WM_COMMAND; handler void f().
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
   &afx_thunk::Command<ThisClass, &ThisClass::memberFxn>},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
   &afx_thunk::CommandRange<ThisClass, &ThisClass::memberFxn>},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
/// A WM_NOTIFY from control id; handler void f(NMHDR*, LRESULT*).
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
  {WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(wNotifyCode)), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
   &afx_thunk::Notify<ThisClass, &ThisClass::memberFxn>},
/// Handler LRESULT f(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
  {static_cast<UINT>(message), 0, 0, 0, nullptr, &afx_thunk::Message<ThisClass, &ThisClass::memberFxn>},
/// nMessageVariable: a UINT with static storage holding a RegisterWindowMessage number;
/// it is read when a message arrives, so it may be set during start-up.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  {WM_REGISTERED_FIRST, 0, 0, 0, &(nMessageVariable), &afx_thunk::Message<ThisClass, &ThisClass::memberFxn>},
