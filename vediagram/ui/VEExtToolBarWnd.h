#pragma once
// VEExtToolBarWnd.h: CVEPExtToolBarWnd, the drawing toolbar window: groups of command buttons
// from tool bar resources under a title, laid out to the window's width.

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "platform/GdiObjects.h"
#include "wexgui/BarImages.h"
#include "wexgui/Wnd.h"

#include <memory>
#include <vector>

/// One button of the toolbar. Its owner's update pass writes the two flags; the window draws
/// and clicks by them.
struct CVEPExtToolBarItem
{
  UINT m_nID = 0;            ///< the command the button sends
  BOOL m_bDisabled = FALSE;  ///< drawn grey; a click sends nothing
  int m_nCheck = 0;          ///< 1 draws the button pressed in (checked)
  int m_nGroup = 0;          ///< index of the group it belongs to
  int m_nImage = -1;         ///< its picture in the group's strip
  BOOL m_bGapBefore = FALSE; ///< a separator stood before it: it starts a new row
  CRect m_rect;              ///< client rectangle, set by the layout
};

/// The toolbar window. LoadToolBar gives its first group, AddToolBar appends a captioned one;
/// each group's buttons come from a tool bar resource, their pictures from the bitmap resource
/// of the same id (a button without a picture shows the last digits of its command). A click
/// on an enabled button sends its command as WM_COMMAND to the frame that owns the pane the
/// window sits in (or the frame above it), so it takes the frame's normal routing: the active
/// view first, then the frame and the application.
class CVEPExtToolBarWnd : public CWnd
{
  DECLARE_DYNCREATE(CVEPExtToolBarWnd)

public:
  CVEPExtToolBarWnd();
  ~CVEPExtToolBarWnd() override;

  using CWnd::Create;
  /// A child window (the style adds WS_CHILD when missing).
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  /// Replaces every group by the buttons of tool bar resource nIDResource. FALSE, with the
  /// buttons left as they were, when the resource is missing or not understood.
  BOOL LoadToolBar(UINT nIDResource);
  /// Appends the buttons of tool bar resource nIDResource as a group under lpszCaption.
  /// FALSE, with nothing added, when the resource is missing or not understood.
  BOOL AddToolBar(UINT nIDResource, LPCTSTR lpszCaption);

  /// The text drawn in the band above the buttons (none when empty).
  void SetTitleText(LPCTSTR lpszTitle);
  CString GetTitleText() const { return m_strTitle; }

  /// Number of buttons over all groups (separators are not items).
  int GetSize() const { return static_cast<int>(m_items.size()); }
  /// Button i, or null when i is out of range.
  CVEPExtToolBarItem* GetItemAt(int i);
  /// The index of the first button that sends nID, or -1.
  int FindItem(UINT nID) const;
  int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
  /// The caption of group i (empty for the first group and out of range).
  CString GetGroupCaption(int i) const;

  /// Repaints button i (after its flags changed); out of range is ignored.
  void InvalItem(int i);
  /// How many times InvalItem named a button since the window was made.
  int GetInvalItemCount() const { return m_nInvalItems; }

  /// The button under a client point, or -1.
  int ItemFromPoint(CPoint point) const;
  /// Places the bands and buttons for the client width.
  void RecalcLayout();

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();

  DECLARE_MESSAGE_MAP()

private:
  struct Group
  {
    CString strCaption;
    CWEXPBarImages images;
    CSize sizeImage;
    CRect rcCaption;
  };
  BOOL AppendGroup(UINT nIDResource, LPCTSTR lpszCaption, BOOL bReplace);
  CWnd* CommandTarget() const;
  void DrawItem(CDC* pDC, int i);
  void SetHot(int i);

  CString m_strTitle;
  std::vector<std::unique_ptr<Group>> m_groups;
  std::vector<CVEPExtToolBarItem> m_items;
  CRect m_rcTitle;
  int m_nHot = -1;
  int m_nPressed = -1;
  int m_nInvalItems = 0;
  CFont m_labelFont;  ///< for buttons without a picture
};
