#pragma once
// ChildFrame.h: CChildFrame, the document window of Plotterra (a tab of the main frame).

#include "wexgui/FrameWnd.h"

/// Document window: always maximised, bars may dock on every side.
class CChildFrame : public CWEXPMDIChildWnd
{
  DECLARE_DYNCREATE(CChildFrame)

public:
  CChildFrame();
  ~CChildFrame() override;

  /// The framework's window, with the style of a visible overlapped child that shows the
  /// document's title.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  /// Maximised whatever is asked.
  void ActivateFrame(int nCmdShow = -1) override;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  /// Menu item 40019: enabled and without effect.
  afx_msg void OnMarkToolbar();
  afx_msg void OnUpdateMarkToolbar(CCmdUI* pCmdUI);

  DECLARE_MESSAGE_MAP()
};
