#pragma once
// StatusBar.h: CWEXPOfficeStatusBar, the framework's status bar at the bottom of a frame: text
// panes from the left, groups of small buttons at the right end, drawn on the platform CDC.

#include "wexgui/FrameWnd.h"

#include "platform/Object.h"

#include <memory>
#include <vector>

/// A text pane of the status bar. Its command id takes the frame's update handlers (which may
/// set its text or disable it); a pane that is not static also sends the id when clicked.
class CWEXPOfficeStatusBarPane : public CObject
{
  DECLARE_DYNAMIC(CWEXPOfficeStatusBarPane)

public:
  /// hIcon and bIsDefaultMenuLook are the framework's and unused. lpszAlmostLargeText, when
  /// given, is the text whose width the pane keeps whatever it shows.
  CWEXPOfficeStatusBarPane(UINT nCmdID, LPCTSTR lpszText, BOOL bIsStatic = FALSE, HICON hIcon = nullptr,
                           LPCTSTR lpszAlmostLargeText = nullptr, BOOL bIsDefaultMenuLook = FALSE);
  ~CWEXPOfficeStatusBarPane() override;

  UINT GetID() const { return m_nID; }
  const CString& GetText() const { return m_strText; }
  void SetText(LPCTSTR lpszText) { m_strText = lpszText; }
  const CString& GetAlmostLargeText() const { return m_strAlmostLargeText; }
  void SetAlmostLargeText(LPCTSTR lpszText) { m_strAlmostLargeText = lpszText; }
  BOOL IsStatic() const { return m_bIsStatic; }
  BOOL IsDisabled() const { return m_bIsDisabled; }
  void SetEnabledState(BOOL bEnabled) { m_bIsDisabled = !bEnabled; }
  /// Where the pane sits in the bar's client area (empty while it is not shown).
  const CRect& GetRect() const { return m_rect; }
  void SetRect(const CRect& rect) { m_rect = rect; }

private:
  UINT m_nID;
  CString m_strText;
  CString m_strAlmostLargeText;
  BOOL m_bIsStatic;
  BOOL m_bIsDisabled = FALSE;
  CRect m_rect;
};

/// A group of buttons at the right end of the bar, as the bar sees it. AddExtendedElement
/// wraps the ribbon's button group in one of these.
class CWEXPStatusBarGroup
{
public:
  virtual ~CWEXPStatusBarGroup() = default;
  virtual int GetCount() const = 0;
  virtual UINT GetID(int i) const = 0;
  virtual BOOL IsDisabled(int i) const = 0;
  virtual BOOL IsChecked(int i) const = 0;
  /// What the update handlers said.
  virtual void SetState(int i, BOOL bEnabled, BOOL bChecked) = 0;
  /// Sends button i's command (the button's own way); FALSE when it did not.
  virtual BOOL Click(int i) = 0;
  /// The size of the buttons' images, (0, 0) without images.
  virtual CSize GetImageSize() const = 0;
  /// Draws button i's image into rect (the image's size), faded when bDisabled; FALSE
  /// without an image.
  virtual BOOL DrawImage(int i, CDC* pDC, const CRect& rect, BOOL bDisabled) const = 0;
  /// The window the buttons send their commands to.
  virtual void SetOwner(CWnd* pOwner) = 0;

  CString m_strLabel;
  BOOL m_bVisible = TRUE;
  CRect m_rect;                  ///< the whole group in the bar's client area
  std::vector<CRect> m_buttons;  ///< each button's rectangle
};

/// Wraps a button group of the ribbon (any type with GetCount, GetButton and GetImages whose
/// buttons have GetID, GetImageIndex, IsDisabled, IsChecked, SetEnabledState, SetCheckedState,
/// NotifyCommand and SetOwnerWnd); the wrapper owns the group.
template <class TGroup>
class CWEXPStatusBarGroupOf : public CWEXPStatusBarGroup
{
public:
  explicit CWEXPStatusBarGroupOf(TGroup* pGroup) : m_pGroup(pGroup) {}
  int GetCount() const override { return m_pGroup->GetCount(); }
  UINT GetID(int i) const override { return m_pGroup->GetButton(i) ? m_pGroup->GetButton(i)->GetID() : 0; }
  BOOL IsDisabled(int i) const override { return m_pGroup->GetButton(i) && m_pGroup->GetButton(i)->IsDisabled(); }
  BOOL IsChecked(int i) const override { return m_pGroup->GetButton(i) && m_pGroup->GetButton(i)->IsChecked(); }
  void SetState(int i, BOOL bEnabled, BOOL bChecked) override
  {
    if (auto* b = m_pGroup->GetButton(i)) {
      b->SetEnabledState(bEnabled);
      b->SetCheckedState(bChecked);
    }
  }
  BOOL Click(int i) override
  {
    auto* b = m_pGroup->GetButton(i);
    return b ? b->NotifyCommand() : FALSE;
  }
  CSize GetImageSize() const override
  {
    auto* images = m_pGroup->GetImages();
    return images ? images->GetImageSize() : CSize();
  }
  BOOL DrawImage(int i, CDC* pDC, const CRect& rect, BOOL bDisabled) const override
  {
    auto* images = m_pGroup->GetImages();
    auto* b = m_pGroup->GetButton(i);
    const int nImage = b ? b->GetImageIndex(FALSE) : -1;
    if (!images || nImage < 0)
      return FALSE;
    return images->DrawEx(pDC, rect, nImage, {}, {}, CRect(0, 0, 0, 0), static_cast<BYTE>(bDisabled ? 96 : 255));
  }
  void SetOwner(CWnd* pOwner) override
  {
    m_pGroup->SetOwnerWnd(pOwner);
    for (int i = 0; i < m_pGroup->GetCount(); ++i)
      if (auto* b = m_pGroup->GetButton(i))
        b->SetOwnerWnd(pOwner);
  }
  TGroup* GetGroup() const { return m_pGroup.get(); }

private:
  std::unique_ptr<TGroup> m_pGroup;
};

/// The status bar. Elements given to it belong to it.
class CWEXPOfficeStatusBar : public CControlBar
{
  DECLARE_DYNAMIC(CWEXPOfficeStatusBar)

public:
  CWEXPOfficeStatusBar();
  ~CWEXPOfficeStatusBar() override;

  /// Makes the bar at the bottom of pParentWnd (a frame): nID is its id (59393 for the
  /// frame's status bar). FALSE when the window cannot be made.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);

  /// A pane after the others at the left; lpszLabel names it in the bar's settings.
  void AddElement(CWEXPOfficeStatusBarPane* pElement, LPCTSTR lpszLabel, BOOL bIsVisible = TRUE);
  /// A group at the right end, after the groups added before.
  template <class TGroup>
  void AddExtendedElement(TGroup* pGroup, LPCTSTR lpszLabel, BOOL bIsVisible = TRUE)
  {
    if (pGroup)
      AddGroup(std::make_unique<CWEXPStatusBarGroupOf<TGroup>>(pGroup), lpszLabel, bIsVisible);
  }
  void RemoveAll();

  int GetCount() const { return static_cast<int>(m_panes.size()); }
  CWEXPOfficeStatusBarPane* GetElement(int nIndex) const;
  const CString& GetElementLabel(int nIndex) const;
  int GetExCount() const { return static_cast<int>(m_groups.size()); }
  CWEXPStatusBarGroup* GetExElement(int nIndex) const;
  /// The pane with the id, or null.
  CWEXPOfficeStatusBarPane* FindByID(UINT nID) const;
  /// The command id at a point of the client area (a pane that is not static, or a button),
  /// 0 where there is none.
  UINT HitTest(CPoint point) const;

  /// Places the panes and groups in the client area; the bar calls it when it is sized.
  void RecalcLayout();
  /// The bar's height for its font.
  int GetBarHeight() const;
  /// Draws the bar into a DC of its client size (what its paint shows).
  void Draw(CDC* pDC);

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

  DECLARE_MESSAGE_MAP()

private:
  void AddGroup(std::unique_ptr<CWEXPStatusBarGroup> pGroup, LPCTSTR lpszLabel, BOOL bIsVisible);
  CWnd* CommandTarget() const;

  struct Pane
  {
    std::unique_ptr<CWEXPOfficeStatusBarPane> pPane;
    CString strLabel;
    BOOL bVisible;
  };
  std::vector<Pane> m_panes;
  std::vector<std::unique_ptr<CWEXPStatusBarGroup>> m_groups;
  CWnd* m_pOwnerFrame = nullptr;
};
