#pragma once
// VEToolBoxWnd.h: the toolbox windows: CVEMultiToolBoxWnd (a stack of pages, one open at a
// time) and CVEToolBoxPageWnd (the items of the open page, dragged onto drawing views).

#include "platform/CString.h"
#include "wexgui/Wnd.h"

#include <memory>
#include <vector>

class CMenu;
class CVEDrawView;
class CVEMultiToolBoxWnd;
class CVEToolBoxItem;
class CVEToolBoxPage;

/// The view styles of the toolbox (commands 40030 to 40032 choose them).
inline constexpr int VE_TOOLBOX_LARGEICON = 1000;  ///< icons only, in a grid
inline constexpr int VE_TOOLBOX_NAMEONLY = 1001;   ///< one caption a row
inline constexpr int VE_TOOLBOX_ICONNAME = 1002;   ///< icon and caption a row

/// The toolbox context menu and its commands; the program's toolbox window handles them.
inline constexpr UINT IDR_VE_TOOLBOX_MENU = 28046;
inline constexpr UINT ID_VE_TOOLBOX_CLOSE = 41100;
inline constexpr UINT ID_VE_TOOLBOX_OPEN = 41071;
inline constexpr UINT ID_VE_TOOLBOX_NEW = 41072;
inline constexpr UINT ID_VE_TOOLBOX_SAVE = 41073;

/// Shows the items of the toolbox's current page in the toolbox's view style. A click
/// selects an item; pressing on an item and moving the mouse drags it: over a drawing view
/// that accepts it (CVEDrawView::OnDragOver) the cursor says so, and releasing the button
/// there drops it (CVEDrawView::OnDrop); so does a release away from the press when no motion
/// was reported in between. Escape or a click of the other button ends a drag
/// without a drop. A right click shows CreateSubContextMenu's menu over an item, else the
/// toolbox context menu, whose commands go to the toolbox window.
class CVEToolBoxPageWnd : public CWnd
{
  DECLARE_DYNCREATE(CVEToolBoxPageWnd)

public:
  CVEToolBoxPageWnd();
  ~CVEToolBoxPageWnd() override;

  /// The page shown (owned by the toolbox window), or null.
  CVEToolBoxPage* GetCurrentPage() const { return m_pPage; }
  /// Shows another page (null for none); the selection and any drag end.
  void SetCurrentPage(CVEToolBoxPage* pPage);
  /// The selected item of the current page, or null.
  CVEToolBoxItem* GetSelected() const;
  int GetSelectedIndex() const { return m_nSelected; }
  void SetSelectedIndex(int nIndex);
  /// The toolbox window the page window belongs to, or null.
  CVEMultiToolBoxWnd* GetToolBox() const { return m_pToolBox; }

  // ---------------------------------------------------------------- page files

  /// Writes the current page as a .trs file; the page then belongs to that file. FALSE
  /// (nothing changed) without a page or when the file cannot be written.
  BOOL SaveResFile(const CString& strPath);
  /// The library's page save, called by its own page commands (the toolbox menu's save when
  /// the program's window leaves it to the library). The library saves a page that has a
  /// file in place and returns FALSE for one without. Programs override it with their own
  /// naming and index.
  virtual BOOL SavePageFile();
  /// Reads a .trs file into the current page. A file that cannot be read leaves the page
  /// empty, under its caption and without a file (so nothing writes over the unreadable
  /// file); FALSE then, the page's reader having traced why and left it as the last load
  /// error (platform/LoadError.h).
  BOOL LoadResFile(const CString& strPath);
  /// Saves the current page to the file it belongs to; FALSE without a page, without a file,
  /// or when the file cannot be written.
  BOOL SaveFile();

  /// The menu for a right click on an item; the library has none (null), and the toolbox
  /// context menu is shown instead.
  virtual CMenu* CreateSubContextMenu();

  // ---------------------------------------------------------------- layout and hit testing

  /// The item under a client point, or -1.
  int ItemFromPoint(CPoint point) const;
  /// The client rectangle of item i (scrolled), empty when out of range.
  CRect GetItemRect(int i) const;
  /// Lays the items out for the client size and view style; TRUE when something moved.
  BOOL RecalcLayout();

  // ---------------------------------------------------------------- dragging

  /// TRUE while an item is dragged.
  BOOL IsDragging() const { return m_bDragging; }
  /// The view under a screen point that a drag would drop on, or null.
  static CVEDrawView* FindDropTarget(CPoint ptScreen);

  // ---------------------------------------------------------------- message handlers

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);

  DECLARE_MESSAGE_MAP()

private:
  friend class CVEMultiToolBoxWnd;
  int ViewStyle() const;
  CSize CellSize() const;
  int Columns() const;
  int ContentHeight() const;
  void SyncScrollBar();
  void DrawItem(CDC* pDC, int i, const CRect& rc);
  BOOL IsPastDragDistance(CPoint point) const;
  void EndDrag(BOOL bDrop, CPoint ptScreen);
  void TrackDrag(CPoint ptScreen);

  CVEMultiToolBoxWnd* m_pToolBox = nullptr;
  CVEToolBoxPage* m_pPage = nullptr;
  int m_nSelected = -1;
  int m_nHot = -1;
  int m_nScroll = 0;
  BOOL m_bPressed = FALSE;
  BOOL m_bDragging = FALSE;
  CPoint m_ptPress;
  CVEDrawView* m_pDragOver = nullptr;
  HWND m_hDragOver = nullptr;  ///< the window of m_pDragOver, to see that it still lives
  int m_nLayoutWidth = -1;
  int m_nLayoutStyle = -1;
};

/// A toolbox of pages. Each page's caption is a bar; the bars of the pages up to the current
/// one stand at the top, the others at the bottom, and the page window fills the room
/// between them with the current page's items. A click on a bar opens that page.
///
/// The page window is made through the virtual factory CreateToolBoxPageWnd the first time a
/// page is added or loaded (and at Create); the toolbox owns it and destroys it with itself.
/// A right click shows the toolbox context menu (28046); its commands go to this window
/// through the message map, so a derived window handles them. The library handles only the
/// save (41073), through the page window's SavePageFile.
class CVEMultiToolBoxWnd : public CWnd
{
  DECLARE_DYNCREATE(CVEMultiToolBoxWnd)

public:
  CVEMultiToolBoxWnd();
  ~CVEMultiToolBoxWnd() override;

  using CWnd::Create;
  /// A child window (the style adds WS_CHILD when missing).
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);

  /// Adds a page at the end and makes it current. bNew tells a page the user made from one
  /// loaded from the index; the toolbox treats both alike. Returns its index.
  int AddPage(const CString& strCaption, BOOL bNew);
  /// Makes page i current; FALSE (nothing changes) when i is out of range.
  BOOL ActivatePage(int i);
  /// The current page, -1 for none.
  int GetActiveIndex() const { return m_nActive; }
  /// Removes and deletes page i; the page after it becomes current (the one before when it
  /// was the last), or none. FALSE when i is out of range.
  BOOL RemovePage(int i);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CVEToolBoxPage* GetPage(int i) const;
  CVEToolBoxPage* GetActivePage() const { return GetPage(m_nActive); }
  /// Renames the current page; FALSE without one.
  BOOL SetActivePageCaption(const CString& strCaption);

  /// Places the caption bars and the page window for the client size; non-zero when
  /// something moved or changed size, so that the window needs a repaint.
  virtual int RecalcLayout();
  /// The page window, or null before the first page and Create.
  CVEToolBoxPageWnd* GetToolBoxWnd() const { return m_pPageWnd; }

  /// VE_TOOLBOX_LARGEICON, VE_TOOLBOX_NAMEONLY or VE_TOOLBOX_ICONNAME; other values are
  /// ignored.
  void SetViewStyle(int nStyle);
  int GetViewStyle() const { return m_nViewStyle; }

  /// The caption bar under a client point, or -1.
  int CaptionFromPoint(CPoint point) const;
  /// The client rectangle of page i's caption bar, empty when out of range.
  CRect GetCaptionRect(int i) const;
  static constexpr int kCaptionHeight = 24;

  /// The toolbox context menu (28046: close, new, open, save), built anew for each call;
  /// the caller owns it.
  static std::unique_ptr<CMenu> MakeToolBoxMenu();
  /// Shows the toolbox context menu at a screen point; the chosen command goes to this window.
  void ShowToolBoxMenu(CPoint ptScreen);

  // ---------------------------------------------------------------- message handlers

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  /// Ends the hover look of a caption bar.
  afx_msg void OnMouseLeave();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  /// The library's save (41073): the page window's SavePageFile.
  afx_msg void OnToolBoxSave();

  DECLARE_MESSAGE_MAP()

protected:
  /// The page-window factory: the library calls it when it first needs the page window and
  /// makes its window. Derived toolboxes return their own class (made with new; the toolbox
  /// owns it).
  virtual CVEToolBoxPageWnd* CreateToolBoxPageWnd();

  /// The page window; a derived factory may store it here itself.
  CVEToolBoxPageWnd* m_pPageWnd = nullptr;

private:
  BOOL EnsurePageWnd();
  void ShowActivePage();

  std::vector<std::unique_ptr<CVEToolBoxPage>> m_pages;
  int m_nActive = -1;
  int m_nViewStyle = VE_TOOLBOX_ICONNAME;
  int m_nHotCaption = -1;
  CRect m_rcPage;  ///< where the page window was placed last
};
