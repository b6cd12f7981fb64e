#pragma once
// AppLookDlg.h: CAppLookDlg, the render-mode dialog: GDI or GDI+ drawing, links and ports.

#include "wexgui/Dialog.h"

/// Chooses the drawing proxy and the library's ports-and-links option, keeps the drawing mode
/// and the show-at-start-up value in the profile (section "Quintora Software", values
/// "AppLook" and "ShowAppLookAtStartup", both 1 when missing), applies the choice at once and
/// refreshes every open document. Every opening applies the stored choice first.
class CAppLookDlg : public CDialog
{
public:
  /// bStartupMode: the start-up's form, which ends at once unless the show value is set and
  /// puts OK in Cancel's place.
  CAppLookDlg(BOOL bStartupMode, CWnd* pParent = nullptr);

  /// Keeps the dialog open in start-up mode whatever the show value says; the value shown
  /// and stored stays the user's. The menu commands set it.
  BOOL m_bStayOpen = FALSE;

  CButton m_btnOK;
  CButton m_btnCancel;
  /// 0 GDI, 1 GDI+ (radio group from 1012).
  int m_nDrawMode = 1;
  /// Check box 1015.
  int m_nShowAtStartup = 1;
  /// Check box 1342: the library's ports-and-links option.
  int m_nLinksAndPorts = 1;
  BOOL m_bStartupMode;

  BOOL OnInitDialog() override;
  /// The base OK, then Apply.
  void OnOK() override;
  /// Reads the controls, changes the proxy, stores the profile values, sets the library
  /// option and tells every open document's model (hint 1000).
  void Apply();

protected:
  void CreateControls() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnApply();
  afx_msg void OnModeClicked();

  DECLARE_MESSAGE_MAP()
};

/// The model hint that makes the views redraw with the new proxy.
constexpr long PLOTTERRA_HINT_PROXY_CHANGED = 1000;
