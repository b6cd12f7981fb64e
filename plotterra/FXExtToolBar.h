#pragma once
// FXExtToolBar.h: CFXExtToolBar, the drawing toolbar pane: the library's toolbar window with
// the drawing tools and connection lines, its buttons enabled and checked by the frame's
// update handlers.

#include "vediagram/ui/VEExtToolBarWnd.h"
#include "wexgui/DockingControlBar.h"

/// The child id of the toolbar window in its pane.
inline constexpr UINT IDC_EXTTOOLBAR_WND = 1232;

/// The drawing toolbar pane. Its toolbar window fills the client area; once the pane is
/// created, the frame's idle update runs the update handlers of every button (see
/// OnUpdateCmdUI).
class CFXExtToolBar : public CWEXPDockingControlBar
{
  DECLARE_DYNCREATE(CFXExtToolBar)

public:
  CFXExtToolBar() = default;
  ~CFXExtToolBar() override;

  /// The first group of the toolbar window (replacing what it had); FALSE when the tool bar
  /// resource is missing.
  BOOL LoadToolBar(UINT nIDResource);
  /// A further group under lpszCaption; FALSE when the tool bar resource is missing.
  BOOL AddToolBar(UINT nIDResource, LPCTSTR lpszCaption);

  CVEPExtToolBarWnd& GetToolBarWnd() { return m_wndToolBar; }
  /// Whether the update pass runs (switched on when the pane is created).
  BOOL IsUpdateEnabled() const { return m_bUpdateCmdUI; }

  /// Runs the update rules of every button with pTarget: an enabled button with
  /// bDisableIfNoHndler, a disabled one with FALSE, so only an update handler enables it
  /// again. A button whose flags changed is repainted. Nothing before the pane is created.
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

  DECLARE_MESSAGE_MAP()

private:
  CVEPExtToolBarWnd m_wndToolBar;
  BOOL m_bUpdateCmdUI = FALSE;
};
