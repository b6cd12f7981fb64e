#pragma once
// OfficeElements.h: the elements of the ribbon: buttons (with menus and sub-items), the
// application button, labels, check boxes, button groups, combo boxes, the font box,
// galleries (palette buttons) and colour buttons, and the visual manager that draws their parts.
//
// Every element carries a command id. A click sends it to the frame as WM_COMMAND, so it
// takes the frame's routing (view, document, application) like a menu item, and the frame's
// idle update enables and checks it through CCmdUI. An element made with new belongs to
// whatever it is added to (a panel, a group, a button's sub-items, the bar).

#include "platform/CString.h"
#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/Types.h"
#include "wexgui/AfxDefs.h"
#include "wexgui/BarImages.h"
#include "wexgui/CmdTarget.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CDC;
class CFrameWnd;
class CMenu;
class CWnd;
class CWEXPOfficeBar;
class CWEXPOfficeBaseElement;
class CWEXPOfficeCategory;
class CWEXPOfficePanel;
class CWEXPOfficeButtonsGroup;
class CWEXPOfficeLayout;
class CWEXPPalettePopup;
class wxWindow;
class wxRibbonButtonBar;
class wxRibbonButtonBarButtonBase;
class wxRibbonToolBar;
class wxRibbonToolBarToolBase;

using CWEXPOfficeElementArray = CArray<CWEXPOfficeBaseElement*, CWEXPOfficeBaseElement*>;
using DWORD_PTR = std::uintptr_t;

/// The command id of elements that have none of their own (a menu-only button).
constexpr UINT WEXP_NO_COMMAND = static_cast<UINT>(-1);

/// Registered message sent to the frame just before an element opens its drop-down
/// (wParam: the element).
UINT WEXPGetBeforeShowRibbonItemMenuMessage();

/// CCmdUI of one element: what the update handlers say goes to the element.
class CWEXPOfficeCmdUI : public CCmdUI
{
public:
  CWEXPOfficeBaseElement* m_pUpdated = nullptr;
  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int nCheck = 1) override;
  void SetRadio(BOOL bOn = TRUE) override;
  void SetText(LPCTSTR lpszText) override;
};

// ---------------------------------------------------------------------------------------------

/// Base of every ribbon element.
class CWEXPOfficeBaseElement : public CObject
{
  DECLARE_DYNAMIC(CWEXPOfficeBaseElement)

public:
  CWEXPOfficeBaseElement();
  ~CWEXPOfficeBaseElement() override;
  CWEXPOfficeBaseElement(const CWEXPOfficeBaseElement&) = delete;
  CWEXPOfficeBaseElement& operator=(const CWEXPOfficeBaseElement&) = delete;

  UINT GetID() const { return m_nID; }
  void SetID(UINT nID) { m_nID = nID; }
  /// Texts are "label\nkeys": the part after the line end becomes the key tip.
  virtual void SetText(LPCTSTR lpszText);
  /// The label without its key tip.
  const CString& GetText() const { return m_strText; }
  void SetKeys(LPCTSTR lpszKeys, LPCTSTR lpszMenuKeys = nullptr);
  const CString& GetKeys() const { return m_strKeys; }
  const CString& GetMenuKeys() const { return m_strMenuKeys; }
  void SetToolTipText(LPCTSTR lpszText) { m_strToolTip = lpszText; }
  const CString& GetToolTipText() const { return m_strToolTip; }
  void SetDescription(LPCTSTR lpszText) { m_strDescription = lpszText; }
  const CString& GetDescription() const { return m_strDescription; }

  /// State as the last update (or the element itself) set it.
  BOOL IsDisabled() const { return m_bIsDisabled; }
  BOOL IsChecked() const { return m_bIsChecked; }
  BOOL IsVisible() const { return m_bIsVisible; }
  void SetVisible(BOOL bIsVisible) { m_bIsVisible = bIsVisible; }
  /// Called through CWEXPOfficeCmdUI; the shown control follows.
  virtual void SetEnabledState(BOOL bEnabled);
  virtual void SetCheckedState(BOOL bChecked);
  /// SetText from an update handler; the element keeps its key tip.
  virtual void SetTextFromUpdate(LPCTSTR lpszText);

  virtual BOOL IsSeparator() const { return FALSE; }
  /// TRUE when the element draws its picture in the large size.
  virtual BOOL IsLarge() const { return FALSE; }

  // ---- where it is -------------------------------------------------------------------------------
  CWEXPOfficeBar* GetTopLevelRibbonBar() const;
  CWEXPOfficeCategory* GetParentCategory() const { return m_pParentCategory; }
  CWEXPOfficePanel* GetParentPanel() const { return m_pParentPanel; }
  CWEXPOfficeBaseElement* GetParent() const { return m_pParent; }
  /// Sets where the element sits; owners call it when they take it (sub-elements follow).
  virtual void SetParents(CWEXPOfficeBar* pBar, CWEXPOfficeCategory* pCategory, CWEXPOfficePanel* pPanel,
                          CWEXPOfficeBaseElement* pParent);
  /// The window that receives the element's commands when it is not in a ribbon (a status bar
  /// holding a group); by default the frame of the ribbon, else the main window.
  void SetOwnerWnd(CWnd* pWnd) { m_pOwnerWnd = pWnd; }
  CWnd* GetCommandTarget() const;

  /// The images of the element's category, or of the group holding it when the group has its
  /// own; null when it has none.
  CWEXPBarImages* GetSmallImages() const;
  CWEXPBarImages* GetLargeImages() const;

  // ---- finding -------------------------------------------------------------------------------------
  /// This element or one of its sub-elements with the id, or null.
  virtual CWEXPOfficeBaseElement* FindByID(UINT uiCmdID);
  /// Appends this element and its sub-elements that have the id.
  virtual void GetElementsByID(UINT uiCmdID, CWEXPOfficeElementArray& arElements);
  /// The elements held by this one (group members, sub-items), for walks over the tree.
  virtual void GetSubElements(std::vector<CWEXPOfficeBaseElement*>& arElements) const;

  // ---- commands and updates -------------------------------------------------------------------
  /// Routes an update for the element's id through pTarget. Elements without a command
  /// (labels, separators, menu-only buttons) are left alone; groups update their members.
  virtual void OnUpdateCmdUI(CWEXPOfficeCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
  /// Sends the element's command to GetCommandTarget() as WM_COMMAND; with bWithDelay it is
  /// posted (after a drop-down has closed). FALSE when the element has no command or target,
  /// or is disabled.
  BOOL NotifyCommand(BOOL bWithDelay = FALSE);
  /// The drop-down is about to open: tells the frame (WEXPGetBeforeShowRibbonItemMenuMessage).
  virtual void OnShowPopupMenu();
  /// Copies texts, id, keys, state and images indexes (for copies such as the quick-access
  /// buttons); derived classes copy their own part.
  virtual void CopyFrom(const CWEXPOfficeBaseElement& src);

  // ---- framework ------------------------------------------------------------------------------------
  /// Builds the element's controls into a panel under construction.
  virtual void AddToLayout(CWEXPOfficeLayout& layout);
  /// Appends the element to a menu (the application menu, a drop-down of sub-items); the
  /// base adds an item with the element's command.
  virtual void AddToMenu(CMenu& menu);
  /// Forgets the controls that showed the element (the bar is rebuilt or gone).
  virtual void DetachControls();
  /// Makes the shown control match the element's state.
  virtual void ApplyState();

  /// The ribbon button that shows the element, if it sits in a button row (tests send it
  /// its events).
  wxRibbonButtonBar* GetWxButtonBar() const { return m_pWxButtonBar; }
  wxRibbonButtonBarButtonBase* GetWxButton() const { return m_pWxButton; }
  /// The tool bar tool that shows the element, if it sits in a group shown as a tool row.
  wxRibbonToolBar* GetWxToolBar() const { return m_pWxToolBar; }
  int GetWxToolId() const { return m_nWxToolId; }
  /// The control that shows the element (combo box, check box, label, tab-row button), or null.
  wxWindow* GetWxWindow() const { return m_pWxWindow; }

  void AttachButtonBar(wxRibbonButtonBar* pBar, wxRibbonButtonBarButtonBase* pButton, int nInternalId);
  void AttachToolBar(wxRibbonToolBar* pBar, int nToolId);
  void AttachWindow(wxWindow* pWindow) { m_pWxWindow = pWindow; }

  int GetImageIndex(BOOL bLargeImage) const { return bLargeImage ? m_nLargeImageIndex : m_nSmallImageIndex; }
  void SetImageIndex(int nIndex, BOOL bLargeImage);

protected:
  UINT m_nID = 0;
  CString m_strText;
  CString m_strKeys;
  CString m_strMenuKeys;
  CString m_strToolTip;
  CString m_strDescription;
  int m_nSmallImageIndex = -1;
  int m_nLargeImageIndex = -1;
  BOOL m_bIsDisabled = FALSE;
  BOOL m_bIsChecked = FALSE;
  BOOL m_bIsVisible = TRUE;

  CWEXPOfficeBar* m_pRibbonBar = nullptr;
  CWEXPOfficeCategory* m_pParentCategory = nullptr;
  CWEXPOfficePanel* m_pParentPanel = nullptr;
  CWEXPOfficeBaseElement* m_pParent = nullptr;
  CWnd* m_pOwnerWnd = nullptr;

  wxRibbonButtonBar* m_pWxButtonBar = nullptr;
  wxRibbonButtonBarButtonBase* m_pWxButton = nullptr;
  int m_nWxButtonId = 0;
  wxRibbonToolBar* m_pWxToolBar = nullptr;
  int m_nWxToolId = 0;
  wxWindow* m_pWxWindow = nullptr;
};

/// The separator of panels, groups and menus.
class CWEXPOfficeSeparator : public CWEXPOfficeBaseElement
{
  DECLARE_DYNCREATE(CWEXPOfficeSeparator)

public:
  explicit CWEXPOfficeSeparator(BOOL bIsHoriz = FALSE) : m_bIsHoriz(bIsHoriz) {}
  BOOL IsSeparator() const override { return TRUE; }
  BOOL IsHorizontal() const { return m_bIsHoriz; }
  void AddToLayout(CWEXPOfficeLayout& layout) override;
  void AddToMenu(CMenu& menu) override;

private:
  BOOL m_bIsHoriz;
};

// ---------------------------------------------------------------------------------------------

/// A button: an image of the category's strips (or an icon of its own) and a label. With a
/// menu or sub-items it has a drop-down: when its command is the default (SetMenu's flag) a
/// click on the button runs the command and the arrow opens the drop-down; otherwise, and
/// always for a button without command (WEXP_NO_COMMAND), the whole button opens it.
class CWEXPOfficeButton : public CWEXPOfficeBaseElement
{
  DECLARE_DYNCREATE(CWEXPOfficeButton)

public:
  CWEXPOfficeButton();
  /// nSmallImageIndex and nLargeImageIndex refer to the category's strips; -1 is none. With
  /// bAlwaysShowDescription the description shows under the label in menus.
  CWEXPOfficeButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex = -1, int nLargeImageIndex = -1,
                    BOOL bAlwaysShowDescription = FALSE);
  /// A button with icons of its own (hIconSmall may be null: hIcon serves both). With
  /// bAutoDestroyIcon the button frees the icons; bAlphaBlendIcon is accepted (icons always
  /// keep their transparency).
  CWEXPOfficeButton(UINT nID, LPCTSTR lpszText, HICON hIcon, BOOL bAlwaysShowDescription = FALSE,
                    HICON hIconSmall = nullptr, BOOL bAutoDestroyIcon = FALSE, BOOL bAlphaBlendIcon = FALSE);
  ~CWEXPOfficeButton() override;

  /// A drop-down menu: the button takes a copy of the menu's items (hMenu stays the caller's).
  /// bIsDefaultCommand: a click on the button itself runs the button's command. bRightAlign
  /// opens the menu aligned to the button's right edge.
  void SetMenu(HMENU hMenu, BOOL bIsDefaultCommand = FALSE, BOOL bRightAlign = FALSE);
  BOOL HasMenu() const { return m_pMenu != nullptr || !m_arSubItems.empty(); }
  /// The menu copied by SetMenu, or null.
  CMenu* GetMenu() const { return m_pMenu.get(); }
  BOOL IsDefaultCommand() const { return m_bIsDefaultCommand; }
  void SetDefaultCommand(BOOL bSet = TRUE) { m_bIsDefaultCommand = bSet; }
  /// TRUE when a click on the button runs the command (rather than opening the drop-down).
  BOOL IsClickCommand() const;

  /// Adds a sub-item shown in the drop-down (or as a sub menu in the application menu);
  /// nIndex -1 appends. The button owns it.
  virtual void AddSubItem(CWEXPOfficeBaseElement* pSubItem, int nIndex = -1);
  void RemoveAllSubItems();
  int GetSubItemCount() const { return static_cast<int>(m_arSubItems.size()); }
  CWEXPOfficeBaseElement* GetSubItem(int i) const;

  void SetAlwaysShowDescription(BOOL bSet = TRUE) { m_bAlwaysShowDescription = bSet; }
  BOOL IsAlwaysShowDescription() const { return m_bAlwaysShowDescription; }
  /// Shown in the backstage view.
  void SetBackstageViewMode() { m_bBackstageViewMode = TRUE; }
  BOOL IsBackstageViewMode() const { return m_bBackstageViewMode; }

  BOOL IsLarge() const override;
  /// The picture for the size: the button's icon, else the category image, else the image
  /// registered for the command; FALSE (picture empty) when there is none.
  virtual BOOL GetPicture(BOOL bLarge, CBitmap& picture) const;

  /// The button part was clicked.
  virtual void OnClick();
  /// The arrow part was clicked (or the whole button of a drop-down without default command):
  /// opens the drop-down.
  virtual void OnDropDown();

  CWEXPOfficeBaseElement* FindByID(UINT uiCmdID) override;
  void GetElementsByID(UINT uiCmdID, CWEXPOfficeElementArray& arElements) override;
  void GetSubElements(std::vector<CWEXPOfficeBaseElement*>& arElements) const override;
  void SetParents(CWEXPOfficeBar* pBar, CWEXPOfficeCategory* pCategory, CWEXPOfficePanel* pPanel,
                  CWEXPOfficeBaseElement* pParent) override;
  void CopyFrom(const CWEXPOfficeBaseElement& src) override;
  void AddToLayout(CWEXPOfficeLayout& layout) override;
  void AddToMenu(CMenu& menu) override;
  void ApplyState() override;

protected:
  /// The drop-down as a menu: the copied menu, then the sub-items.
  virtual void BuildDropDownMenu(CMenu& menu);

  std::unique_ptr<CMenu> m_pMenu;
  BOOL m_bIsDefaultCommand = FALSE;
  BOOL m_bRightAlign = FALSE;
  BOOL m_bAlwaysShowDescription = FALSE;
  BOOL m_bBackstageViewMode = FALSE;
  HICON m_hIcon = nullptr;
  HICON m_hIconSmall = nullptr;
  BOOL m_bAutoDestroyIcon = FALSE;
  std::vector<CWEXPOfficeBaseElement*> m_arSubItems;
};

/// The application (File) button at the left of the tab row. It shows its image when it has
/// one, else its text; a click opens the application menu (or the backstage view).
class CWEXPOfficeMainButton : public CWEXPOfficeButton
{
  DECLARE_DYNCREATE(CWEXPOfficeMainButton)

public:
  CWEXPOfficeMainButton();
  /// Picture nIndex of bitmap resource nResID (a square strip; a strip of one picture is the
  /// whole bitmap). FALSE when the resource does not load.
  BOOL SetImage(UINT nResID, int nIndex = 0);
  /// The text shown on the button face.
  void SetScenicText(LPCTSTR lpszText);
  const CString& GetScenicText() const { return m_strScenicText; }
  BOOL GetPicture(BOOL bLarge, CBitmap& picture) const override;
  void OnClick() override;

private:
  CWEXPBarImages m_image;
  int m_nImage = -1;
  CString m_strScenicText;
};

/// A button of the application menu's bottom row (the exit button).
class CWEXPOfficeMainPanelButton : public CWEXPOfficeButton
{
  DECLARE_DYNCREATE(CWEXPOfficeMainPanelButton)

public:
  CWEXPOfficeMainPanelButton() = default;
  CWEXPOfficeMainPanelButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex = -1)
      : CWEXPOfficeButton(nID, lpszText, nSmallImageIndex, -1, FALSE) {}
};

/// A text; in a menu it is a heading.
class CWEXPOfficeLabel : public CWEXPOfficeBaseElement
{
  DECLARE_DYNCREATE(CWEXPOfficeLabel)

public:
  CWEXPOfficeLabel() = default;
  explicit CWEXPOfficeLabel(LPCTSTR lpszText, BOOL bIsMultiLine = FALSE);
  BOOL IsMultiLine() const { return m_bIsMultiLine; }
  void CopyFrom(const CWEXPOfficeBaseElement& src) override;
  void OnUpdateCmdUI(CWEXPOfficeCmdUI*, CFrameWnd*, BOOL) override {}
  void AddToLayout(CWEXPOfficeLayout& layout) override;
  void AddToMenu(CMenu& menu) override;

private:
  BOOL m_bIsMultiLine = FALSE;
};

/// A check box whose check mark comes from its command's update handler; a click sends the
/// command and leaves the mark to the next update.
class CWEXPOfficeCheckBox : public CWEXPOfficeBaseElement
{
  DECLARE_DYNCREATE(CWEXPOfficeCheckBox)

public:
  CWEXPOfficeCheckBox() = default;
  /// nCheck is the mark shown until the first update; bTextOnRight puts the text after the box.
  CWEXPOfficeCheckBox(UINT nID, LPCTSTR lpszText, int nCheck = 0, BOOL bTextOnRight = TRUE);
  BOOL IsTextOnRight() const { return m_bTextOnRight; }
  /// The user clicked the box.
  void OnClick();
  void CopyFrom(const CWEXPOfficeBaseElement& src) override;
  void AddToLayout(CWEXPOfficeLayout& layout) override;
  void AddToMenu(CMenu& menu) override;
  void ApplyState() override;

private:
  BOOL m_bTextOnRight = TRUE;
};

/// A row of small elements (buttons, combo boxes). In a ribbon panel its buttons show as one
/// tool row; elsewhere (a status bar) it is a plain holder whose buttons the holder shows,
/// with images from SetImages.
class CWEXPOfficeButtonsGroup : public CWEXPOfficeBaseElement
{
  DECLARE_DYNCREATE(CWEXPOfficeButtonsGroup)

public:
  CWEXPOfficeButtonsGroup() = default;
  explicit CWEXPOfficeButtonsGroup(CWEXPOfficeBaseElement* pButton);
  ~CWEXPOfficeButtonsGroup() override;

  /// The group owns pButton; nIndex -1 appends.
  void AddButton(CWEXPOfficeBaseElement* pButton, int nIndex = -1);
  void RemoveAll();
  int GetCount() const { return static_cast<int>(m_arButtons.size()); }
  CWEXPOfficeBaseElement* GetButton(int i) const;
  /// Images for the group's buttons (copied); hot and disabled images are accepted and unused.
  void SetImages(CWEXPBarImages* pImages, CWEXPBarImages* pHotImages = nullptr, CWEXPBarImages* pDisabledImages = nullptr);
  /// The group's images, or null when none were set.
  CWEXPBarImages* GetImages() { return m_images.IsEmpty() ? nullptr : &m_images; }

  CWEXPOfficeBaseElement* FindByID(UINT uiCmdID) override;
  void GetElementsByID(UINT uiCmdID, CWEXPOfficeElementArray& arElements) override;
  void GetSubElements(std::vector<CWEXPOfficeBaseElement*>& arElements) const override;
  void SetParents(CWEXPOfficeBar* pBar, CWEXPOfficeCategory* pCategory, CWEXPOfficePanel* pPanel,
                  CWEXPOfficeBaseElement* pParent) override;
  void OnUpdateCmdUI(CWEXPOfficeCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void AddToLayout(CWEXPOfficeLayout& layout) override;
  void AddToMenu(CMenu& menu) override;
  void DetachControls() override;

private:
  std::vector<CWEXPOfficeBaseElement*> m_arButtons;
  CWEXPBarImages m_images;
};

// ---------------------------------------------------------------------------------------------

/// A combo box with a command: choosing an item, or typing a text and pressing Enter, selects
/// it and sends the command. Selecting from code sends nothing.
class CWEXPOfficeComboBox : public CWEXPOfficeBaseElement
{
  DECLARE_DYNCREATE(CWEXPOfficeComboBox)

public:
  CWEXPOfficeComboBox() = default;
  /// nWidth is the width of the text part in pixels before scaling (-1: the framework's 108);
  /// lpszLabel is shown before the box; nImage and dwStyle are the framework's and unused.
  CWEXPOfficeComboBox(UINT nID, BOOL bHasEditBox = TRUE, int nWidth = -1, LPCTSTR lpszLabel = nullptr,
                      int nImage = -1, DWORD dwStyle = 0);

  /// Returns the new item's index.
  int AddItem(LPCTSTR lpszItem, DWORD_PTR dwData = 0);
  int GetCount() const { return static_cast<int>(m_items.size()); }
  /// The text of item iIndex; with -1 the current text: the selected item's, or in an edit
  /// box a typed text that matches no item. Null for an index out of range; "" for -1 when
  /// there is nothing.
  LPCTSTR GetItem(int iIndex) const;
  DWORD_PTR GetItemData(int iIndex) const;
  int GetCurSel() const { return m_iSelIndex; }
  /// Selects item iIndex (-1 clears). FALSE when out of range.
  BOOL SelectItem(int iIndex);
  /// Selects the first item equal to the text, else the first equal without ASCII case. FALSE
  /// when none is; the selection stays as it was.
  virtual BOOL SelectItem(LPCTSTR lpszText);
  /// Selects the first item with the data.
  BOOL SelectItem(DWORD_PTR dwData);
  /// Index of the first item equal to the text (exact first, then without ASCII case), or -1.
  int FindItem(LPCTSTR lpszText) const;
  BOOL DeleteItem(int iIndex);
  void RemoveAllItems();
  const CString& GetEditText() const { return m_strEdit; }
  void SetEditText(LPCTSTR lpszText);
  BOOL HasEditBox() const { return m_bHasEditBox; }
  int GetWidth() const { return m_nWidth; }

  /// The user chose item iIndex from the list.
  void OnSelectItem(int iIndex);
  /// The user pressed Enter in the edit box with this text.
  void OnEditEnter(LPCTSTR lpszText);

  void CopyFrom(const CWEXPOfficeBaseElement& src) override;
  /// Makes the box's control under pParent (framework).
  wxWindow* CreateWxControl(wxWindow* pParent);
  void AddToLayout(CWEXPOfficeLayout& layout) override;
  void AddToMenu(CMenu&) override {}
  void ApplyState() override;

protected:
  virtual void OnItemsChanged();

  struct Item
  {
    CString text;
    DWORD_PTR data;
  };
  std::vector<Item> m_items;
  int m_iSelIndex = -1;
  CString m_strEdit;
  BOOL m_bHasEditBox = TRUE;
  int m_nWidth = -1;
  BOOL m_bItemsChanged = TRUE;
};

/// One face of the font box.
class CWEXPFontDesc
{
public:
  CString m_strName;
  int m_nType = 0;
  BYTE m_nCharSet = 0;
  BYTE m_nPitchAndFamily = 0;
};

/// The font box: the font families of the system, sorted by name without ASCII case.
class CWEXPOfficeFontComboBox : public CWEXPOfficeComboBox
{
  DECLARE_DYNCREATE(CWEXPOfficeFontComboBox)

public:
  CWEXPOfficeFontComboBox();
  /// nFontType and nCharSet are the framework's (every face qualifies); nPitchAndFamily with
  /// FIXED_PITCH (1) keeps only fixed-pitch faces.
  CWEXPOfficeFontComboBox(UINT nID, int nFontType = 7, BYTE nCharSet = 1, BYTE nPitchAndFamily = 0, int nWidth = -1);
  ~CWEXPOfficeFontComboBox() override;

  /// A face that is not installed is shown as the box's text but selects nothing (FALSE).
  BOOL SelectItem(LPCTSTR lpszText) override;
  using CWEXPOfficeComboBox::SelectItem;
  /// The face of item iItem (-1: the selected one), or null.
  const CWEXPFontDesc* GetFontDesc(int iItem = -1) const;
  /// Refills the list from the system's fonts.
  void RebuildFonts();

  void CopyFrom(const CWEXPOfficeBaseElement& src) override;

private:
  int m_nFontType = 7;
  BYTE m_nCharSet = 1;
  BYTE m_nPitchAndFamily = 0;
  std::vector<std::unique_ptr<CWEXPFontDesc>> m_fonts;
};

// ---------------------------------------------------------------------------------------------

class CWEXPOfficePaletteButton;

/// One item of a palette's drop-down while it is drawn.
class CWEXPOfficePaletteIcon
{
public:
  CWEXPOfficePaletteIcon(CWEXPOfficePaletteButton* pOwner, int nIndex, const CRect& rect, BOOL bChecked,
                         BOOL bHighlighted)
      : m_pOwner(pOwner), m_nIndex(nIndex), m_rect(rect), m_bChecked(bChecked), m_bHighlighted(bHighlighted) {}
  /// The item is the button's selected one.
  BOOL IsChecked() const { return m_bChecked; }
  /// The mouse is over the item.
  BOOL IsHighlighted() const { return m_bHighlighted; }
  int GetIndex() const { return m_nIndex; }
  const CRect& GetRect() const { return m_rect; }
  CWEXPOfficePaletteButton* GetOwner() const { return m_pOwner; }

private:
  CWEXPOfficePaletteButton* m_pOwner;
  int m_nIndex;
  CRect m_rect;
  BOOL m_bChecked;
  BOOL m_bHighlighted;
};

/// Option of palette buttons: drop-down cells sit edge to edge, without the framework's gap.
constexpr DWORD WEXP_PALETTE_TIGHT_CELLS = 0x0001;

/// A gallery: a button whose drop-down shows items as pictures in cells, followed by the
/// button's sub-items as menu rows. Choosing an item selects it, remembers it for
/// GetLastSelectedItem and sends the button's command.
///
/// The drop-down asks the virtuals for everything it shows: OnShowPopupMenu when it opens,
/// GetIconSize for the size of a cell, IsItemMenuLook for the layout, OnDrawPaletteIcon for
/// each item; Clear and CopyFrom keep derived data in step.
class CWEXPOfficePaletteButton : public CWEXPOfficeButton
{
  DECLARE_DYNCREATE(CWEXPOfficePaletteButton)

public:
  CWEXPOfficePaletteButton();
  /// Items are the pictures of bitmap resource uiImagesPaletteResID, cxPaletteImage wide
  /// (0: square pictures).
  CWEXPOfficePaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex,
                           UINT uiImagesPaletteResID, int cxPaletteImage = 0);
  /// Items are the pictures of a strip given by the caller (copied).
  CWEXPOfficePaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex,
                           CWEXPBarImages& imagesPalette);
  /// nIconsNum items of sizeIcon that a derived class draws itself. bDefaultButtonStyle is
  /// the framework's (the gallery always opens as a drop-down).
  CWEXPOfficePaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex, CSize sizeIcon,
                           int nIconsNum, BOOL bDefaultButtonStyle = TRUE);
  ~CWEXPOfficePaletteButton() override;

  // ---- items ----------------------------------------------------------------------------------------------
  int GetIconsCount() const { return m_nIcons; }
  void SetIconsCount(int nIcons) { m_nIcons = nIcons < 0 ? 0 : nIcons; }
  /// The base size of an item's picture: as set, else the palette strip's picture size.
  CSize GetBaseIconSize() const;
  void SetIconSize(CSize size) { m_sizeIcon = size; }
  /// Items a row in the drop-down (0: the framework's seven, fewer when there are fewer).
  void SetIconsInRow(int nIconsInRow) { m_nIconsInRow = nIconsInRow; }
  int GetIconsInRow() const;
  /// A heading over the next nItems items (a group of the drop-down).
  void AddGroup(LPCTSTR lpszGroupName, int nItems);
  CWEXPBarImages& GetPaletteImages() { return m_imagesPalette; }
  void SetItemToolTip(int nItem, LPCTSTR lpszToolTip);
  /// The tool tip of an item ("" when none).
  virtual CString GetItemToolTip(int nItem) const;

  /// The selected item (-1 none). Selecting from code sends nothing and leaves
  /// GetLastSelectedItem as it was.
  int GetSelectedItem() const { return m_nSelected; }
  void SelectItem(int nItem);
  /// The item last chosen by the user in any gallery with the command id; -1 when none was.
  static int GetLastSelectedItem(UINT uiCmdID);
  /// Forgets every chosen item (tests).
  static void ResetLastSelectedItems();

  // ---- flags ------------------------------------------------------------------------------------------------
  /// The drop-down paints a menu side bar behind the pictures' column.
  void SetMenuSideBar(BOOL bSet = TRUE) { m_bMenuSideBar = bSet; }
  BOOL IsMenuSideBar() const { return m_bMenuSideBar; }
  /// One item a row, as a list.
  void SetListLayout(BOOL bSet = TRUE) { m_bListLayout = bSet; }
  BOOL IsListLayout() const { return m_bListLayout; }
  void SetPaletteOptions(DWORD dwOptions) { m_dwPaletteOptions = dwOptions; }
  DWORD GetPaletteOptions() const { return m_dwPaletteOptions; }

  // ---- what the drop-down asks -----------------------------------------------------------------------------
  /// Opens the drop-down (after the base element's notice).
  void OnShowPopupMenu() override;
  void CopyFrom(const CWEXPOfficeBaseElement& src) override;
  /// The size of one item cell's content.
  virtual CSize GetIconSize() const;
  /// Empties the items: pictures, count, groups, tool tips and selection.
  virtual void Clear();
  /// TRUE when the items look like menu items (the drop-down then lists one a row).
  virtual BOOL IsItemMenuLook() const { return FALSE; }
  /// Draws item nIconIndex into rectIcon; the base draws picture nIconIndex of the palette
  /// strip centred. clrText is the text colour to use (-1: leave the DC's).
  virtual void OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CWEXPOfficePaletteIcon* pIcon,
                                 COLORREF clrText);
  /// The user chose an item in the drop-down.
  virtual void OnClickPaletteIcon(int nIndex);

  // ---- the open drop-down (for tests and screenshots) --------------------------------------------------------
  /// The drop-down window while it is open, else null.
  wxWindow* GetPopupWindow() const;
  /// The cell of item nIndex in the drop-down's client coordinates; empty when closed or out
  /// of range.
  CRect GetPopupItemRect(int nIndex) const;
  /// The row of sub-item nIndex in the drop-down; empty when closed or out of range.
  CRect GetPopupSubItemRect(int nIndex) const;
  void ClosePopup();

  void AddToMenu(CMenu& menu) override;
  /// Any click on a gallery opens its drop-down.
  void OnClick() override { OnShowPopupMenu(); }
  void OnDropDown() override { OnShowPopupMenu(); }

protected:
  friend class CWEXPPalettePopup;
  /// Rows above the items (the colour button's automatic colour); the base has none.
  virtual int GetTopRowCount() const { return 0; }
  /// Rows after the items (the colour button's other colours); the base has none.
  virtual int GetBottomRowCount() const { return 0; }
  virtual CString GetTopRowText(int) const { return CString(); }
  virtual CString GetBottomRowText(int) const { return CString(); }
  virtual void OnClickTopRow(int) {}
  virtual void OnClickBottomRow(int) {}
  /// The selection the drop-down shows checked.
  virtual int GetCheckedItem() const { return m_nSelected; }
  /// Whether the groups of the drop-down stack their rows without a gap.
  virtual BOOL IsGroupContiguous(int) const { return FALSE; }

  struct Group
  {
    CString name;
    int nItems;
  };
  CWEXPBarImages m_imagesPalette;
  CSize m_sizeIcon;
  int m_nIcons = 0;
  int m_nIconsInRow = 0;
  int m_nSelected = -1;
  std::vector<Group> m_groups;
  std::map<int, CString> m_itemToolTips;
  BOOL m_bMenuSideBar = FALSE;
  BOOL m_bListLayout = FALSE;
  DWORD m_dwPaletteOptions = 0;
  CWEXPPalettePopup* m_pPopup = nullptr;
};

/// The global colour names (CWEXPColorBar::m_ColorNames): a colour's name for tool tips.
class CWEXPColorNameMap
{
public:
  void SetAt(COLORREF color, LPCTSTR lpszName) { m_names[color] = lpszName ? lpszName : ""; }
  BOOL Lookup(COLORREF color, CString& rName) const;
  int GetCount() const { return static_cast<int>(m_names.size()); }
  void RemoveAll() { m_names.clear(); }
  CString& operator[](COLORREF color) { return m_names[color]; }

private:
  std::map<COLORREF, CString> m_names;
};

/// The colour boxes of the colour buttons; holds the colour names they show.
class CWEXPColorBar
{
public:
  static CWEXPColorNameMap m_ColorNames;
};

/// A colour picker: a button showing the current colour, whose drop-down offers the automatic
/// colour, groups of colour boxes, a "more colours" button and the button's sub-items. The
/// chosen colour is -1 when none is chosen (or the automatic colour was).
class CWEXPOfficeColorButton : public CWEXPOfficePaletteButton
{
  DECLARE_DYNCREATE(CWEXPOfficeColorButton)

public:
  CWEXPOfficeColorButton();
  CWEXPOfficeColorButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, COLORREF color = RGB(0, 0, 0));
  /// bSimpleButtonLook shows the button without its colour bar.
  CWEXPOfficeColorButton(UINT nID, LPCTSTR lpszText, BOOL bSimpleButtonLook, int nSmallImageIndex,
                         int nLargeImageIndex, COLORREF color = RGB(0, 0, 0));

  /// The automatic colour's row; bOnTop puts it above the groups; bDrawBorder frames its box.
  void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE,
                             LPCTSTR lpszToolTip = nullptr, BOOL bOnTop = TRUE, BOOL bDrawBorder = FALSE);
  /// The row that opens the colour dialog.
  void EnableOtherButton(LPCTSTR lpszLabel, LPCTSTR lpszToolTip = nullptr);
  void SetColorBoxSize(CSize sizeBox);
  CSize GetColorBoxSize() const { return m_sizeBox; }
  /// Colour boxes a row (default 10).
  void SetColumns(int nColumns) { m_nColumns = nColumns > 0 ? nColumns : 10; }
  /// A group of colour boxes under a title (empty: no heading); with bContiguousColumns its
  /// rows touch. colors may be any list of COLORREF (CList, CArray, std::vector ...).
  template <class ColorList>
  void AddColorsGroup(LPCTSTR lpszName, const ColorList& colors, BOOL bContiguousColumns = FALSE)
  {
    std::vector<COLORREF> v;
    for (COLORREF c : colors)
      v.push_back(c);
    AddColorsGroupV(lpszName, v, bContiguousColumns);
  }
  void AddColorsGroupV(LPCTSTR lpszName, const std::vector<COLORREF>& colors, BOOL bContiguousColumns);
  void RemoveAllColorGroups();

  /// The chosen colour, -1 for none.
  COLORREF GetColor() const { return m_Color; }
  /// Sets the current colour from code (nothing is sent).
  void SetColor(COLORREF color);
  COLORREF GetAutomaticColor() const { return m_ColorAutomatic; }
  BOOL HasAutomaticButton() const { return m_bHasAutomatic; }
  BOOL HasOtherButton() const { return m_bHasOther; }
  /// The colour of box nIndex over all groups, or -1.
  COLORREF GetColorByIndex(int nIndex) const;

  CSize GetIconSize() const override;
  void OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CWEXPOfficePaletteIcon* pIcon,
                         COLORREF clrText) override;
  void OnClickPaletteIcon(int nIndex) override;
  CString GetItemToolTip(int nItem) const override;
  void CopyFrom(const CWEXPOfficeBaseElement& src) override;
  void Clear() override;
  BOOL GetPicture(BOOL bLarge, CBitmap& picture) const override;
  /// The user chose the automatic colour.
  void OnChooseAutomatic();
  /// The user chose a colour in the colour dialog.
  void OnChooseOther(COLORREF color);

protected:
  int GetTopRowCount() const override;
  int GetBottomRowCount() const override;
  CString GetTopRowText(int) const override;
  CString GetBottomRowText(int) const override;
  void OnClickTopRow(int) override;
  void OnClickBottomRow(int) override;
  int GetCheckedItem() const override;
  BOOL IsGroupContiguous(int nGroup) const override;

private:
  COLORREF m_Color = RGB(0, 0, 0);
  COLORREF m_ColorAutomatic = RGB(0, 0, 0);
  BOOL m_bSimpleButtonLook = FALSE;
  BOOL m_bHasAutomatic = FALSE;
  BOOL m_bAutomaticOnTop = TRUE;
  BOOL m_bAutomaticBorder = FALSE;
  CString m_strAutomatic;
  CString m_strAutomaticToolTip;
  BOOL m_bHasOther = FALSE;
  CString m_strOther;
  CString m_strOtherToolTip;
  CSize m_sizeBox{22, 22};
  int m_nColumns = 10;
  std::vector<COLORREF> m_colors;
  std::vector<BOOL> m_groupContiguous;
};

// ---------------------------------------------------------------------------------------------

/// Draws the parts of the ribbon's drop-downs that the elements share, so derived elements draw
/// in the same look.
class CWEXPVisualManager
{
public:
  virtual ~CWEXPVisualManager() = default;
  static CWEXPVisualManager* GetInstance();

  /// Background of an item under the mouse.
  virtual void OnFillHighlightedArea(CDC* pDC, const CRect& rect);
  /// Background of an item in the checked (selected) state.
  virtual void OnFillCheckedItemBackground(CDC* pDC, const CRect& rect);
  /// Frame around a checked item.
  virtual void OnDrawCheckedItemFrame(CDC* pDC, const CRect& rect);
  /// A menu's check mark centred in rect.
  virtual void OnDrawMenuCheck(CDC* pDC, const CRect& rect, BOOL bHighlighted);
  /// The menu side bar behind the pictures' column.
  virtual void OnFillMenuSideBar(CDC* pDC, const CRect& rect);
  virtual COLORREF GetMenuTextColor(BOOL bHighlighted, BOOL bDisabled) const;
  virtual COLORREF GetPopupBackColor() const;
};
