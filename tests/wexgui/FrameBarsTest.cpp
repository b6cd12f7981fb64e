// Guards the status bar and the context menu of a frame: the bar sits at the bottom with its
// id, panes keep their ids and texts from the left and button groups fill the right end;
// update handlers reach panes and buttons; clicks send commands through the frame; a popup
// menu's choice reaches the owner view (then the frame) and a disabled item cannot be
// chosen; only one popup is open at a time.

#include "GuiTestEnv.h"

#include "wexgui/Menu.h"
#include "wexgui/PopupMenu.h"
#include "wexgui/StatusBar.h"
#include "wexgui/View.h"

#include "platform/DC.h"

#include <wx/window.h>

#include <gtest/gtest.h>

GUITEST_ENVIRONMENT();

namespace {

constexpr UINT ID_OBJECT_COUNT = 32831, ID_SELECTED_COUNT = 32838, ID_SHORTCUT_A = 41011, ID_SHORTCUT_B = 41082,
               ID_ZOOM_PANE = 32900, ID_VIEW_CMD = 33001, ID_FRAME_CMD = 33002, ID_DISABLED_CMD = 33003;

// What a ribbon button group offers the bar, in the shape of the ribbon's classes.
struct FakeImages
{
  int drawn = 0;
  CSize GetImageSize() const { return CSize(14, 14); }
  BOOL DrawEx(CDC* pDC, CRect rect, int nImage, int, int, CRect, BYTE alpha)
  {
    EXPECT_TRUE(pDC);
    EXPECT_EQ(rect.Size(), CSize(14, 14));
    EXPECT_GE(nImage, 0);
    EXPECT_TRUE(alpha == 255 || alpha == 96);
    ++drawn;
    return TRUE;
  }
};

struct FakeButton
{
  UINT id;
  int image;
  BOOL disabled = FALSE, checked = FALSE;
  CWnd* owner = nullptr;
  UINT GetID() const { return id; }
  int GetImageIndex(BOOL) const { return image; }
  BOOL IsDisabled() const { return disabled; }
  BOOL IsChecked() const { return checked; }
  void SetEnabledState(BOOL b) { disabled = !b; }
  void SetCheckedState(BOOL b) { checked = b; }
  void SetOwnerWnd(CWnd* p) { owner = p; }
  BOOL NotifyCommand()
  {
    if (!owner || disabled)
      return FALSE;
    owner->SendMessage(WM_COMMAND, id, 0);
    return TRUE;
  }
};

struct FakeGroup
{
  static int alive;
  std::vector<FakeButton> buttons;
  FakeImages images;
  CWnd* owner = nullptr;
  explicit FakeGroup(std::vector<UINT> ids)
  {
    ++alive;
    for (size_t i = 0; i < ids.size(); ++i)
      buttons.push_back(FakeButton{ids[i], static_cast<int>(i)});
  }
  ~FakeGroup() { --alive; }
  int GetCount() const { return static_cast<int>(buttons.size()); }
  FakeButton* GetButton(int i) { return i >= 0 && i < GetCount() ? &buttons[static_cast<size_t>(i)] : nullptr; }
  FakeImages* GetImages() { return &images; }
  void SetOwnerWnd(CWnd* p) { owner = p; }
};
int FakeGroup::alive = 0;

class CTestFrame : public CWEXPMDIFrameWnd
{
public:
  std::vector<UINT> commands;
  CString zoomText = "100%";
  afx_msg void OnShortcutA() { commands.push_back(ID_SHORTCUT_A); }
  afx_msg void OnUpdateShortcutA(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
  afx_msg void OnUpdateZoom(CCmdUI* pCmdUI) { pCmdUI->SetText(zoomText); }
  afx_msg void OnZoom() { commands.push_back(ID_ZOOM_PANE); }
  afx_msg void OnFrameCmd() { commands.push_back(ID_FRAME_CMD); }
  afx_msg void OnDisabledCmd() { commands.push_back(ID_DISABLED_CMD); }
  afx_msg void OnUpdateDisabledCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CWEXPMDIFrameWnd)
  ON_COMMAND(ID_SHORTCUT_A, OnShortcutA)
  ON_UPDATE_COMMAND_UI(ID_SHORTCUT_A, OnUpdateShortcutA)
  ON_COMMAND(ID_ZOOM_PANE, OnZoom)
  ON_UPDATE_COMMAND_UI(ID_ZOOM_PANE, OnUpdateZoom)
  ON_COMMAND(ID_FRAME_CMD, OnFrameCmd)
  ON_COMMAND(ID_DISABLED_CMD, OnDisabledCmd)
  ON_UPDATE_COMMAND_UI(ID_DISABLED_CMD, OnUpdateDisabledCmd)
END_MESSAGE_MAP()

class CTestView : public CView
{
public:
  std::vector<UINT> commands;
  int contextMenus = 0;
  void OnDraw(CDC*) override {}
  afx_msg void OnViewCmd() { commands.push_back(ID_VIEW_CMD); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestView, CView)
  ON_COMMAND(ID_VIEW_CMD, OnViewCmd)
END_MESSAGE_MAP()

class FrameBars : public ::testing::Test
{
protected:
  void SetUp() override
  {
    frame = new CTestFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
    frame->ShowWindow(SW_SHOW);
    guitest::Pump();
  }
  void TearDown() override
  {
    CWEXPPopupMenu::SetChooserForTesting(nullptr);
    if (frame->GetSafeHwnd())
      frame->DestroyWindow();
    guitest::Pump();
  }
  CTestFrame* frame = nullptr;
};

CPoint Centre(const CRect& r)
{
  return r.CenterPoint();
}

TEST_F(FrameBars, StatusBarPanesAndGroups)
{
  CWEXPOfficeStatusBar bar;
  ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, 59393));
  EXPECT_EQ(bar.GetDlgCtrlID(), 59393);
  EXPECT_EQ(frame->GetDlgItem(59393), &bar);
  bar.AddElement(new CWEXPOfficeStatusBarPane(ID_OBJECT_COUNT, "Object Count: None", TRUE, nullptr, nullptr, FALSE),
                 "Object Count: None", TRUE);
  bar.AddElement(new CWEXPOfficeStatusBarPane(ID_SELECTED_COUNT, "Selected Count: None", TRUE, nullptr, nullptr, FALSE),
                 "Selected Count: None", TRUE);
  bar.AddElement(new CWEXPOfficeStatusBarPane(ID_ZOOM_PANE, "100%", FALSE, nullptr, "10000%"), "Zoom", TRUE);
  bar.AddExtendedElement(new FakeGroup({57609}), "View Shortcuts", TRUE);
  bar.AddExtendedElement(new FakeGroup({ID_SHORTCUT_A, ID_SHORTCUT_B}), "View Shortcuts", TRUE);
  frame->RecalcLayout();
  guitest::Pump();

  ASSERT_EQ(bar.GetCount(), 3);
  EXPECT_EQ(bar.GetElement(0)->GetID(), ID_OBJECT_COUNT);
  EXPECT_EQ(bar.GetElement(0)->GetText(), CString("Object Count: None"));
  EXPECT_EQ(bar.GetElement(1)->GetText(), CString("Selected Count: None"));
  EXPECT_EQ(bar.GetElementLabel(1), CString("Selected Count: None"));
  EXPECT_EQ(bar.FindByID(ID_SELECTED_COUNT), bar.GetElement(1));
  EXPECT_EQ(bar.FindByID(12345), nullptr);
  ASSERT_EQ(bar.GetExCount(), 2);
  EXPECT_EQ(bar.GetExElement(1)->GetCount(), 2);
  EXPECT_EQ(bar.GetExElement(1)->GetID(1), ID_SHORTCUT_B);

  // The bar lies along the frame's bottom edge.
  wxWindow* w = bar.GetWxWindow();
  wxWindow* f = frame->GetWxWindow();
  EXPECT_NEAR(w->GetPosition().y + w->GetSize().y, f->GetClientSize().y, 2);
  EXPECT_NEAR(w->GetSize().x, f->GetClientSize().x, 2);  // the layout manager keeps a border
  EXPECT_GE(w->GetSize().y, bar.GetBarHeight());

  // Panes from the left in order, each as wide as its text; groups end at the right edge.
  CRect client;
  bar.GetClientRect(&client);
  const CRect a = bar.GetElement(0)->GetRect(), b = bar.GetElement(1)->GetRect(), z = bar.GetElement(2)->GetRect();
  EXPECT_LT(a.left, 10);
  EXPECT_LE(a.right, b.left);
  EXPECT_GT(b.Width(), a.Width());
  EXPECT_GT(z.Width(), 40);  // sized for "10000%"
  const CRect g0 = bar.GetExElement(0)->m_rect, g1 = bar.GetExElement(1)->m_rect;
  EXPECT_LT(g0.right, g1.left + 1);
  EXPECT_GE(g1.right, client.right - 4);
  EXPECT_LE(z.right, g0.left);

  // Update handlers: a text for the zoom pane, a check for one button; the button without
  // any handler is disabled; static panes keep their texts.
  frame->zoomText = "250%";
  bar.OnUpdateCmdUI(frame, TRUE);
  EXPECT_EQ(bar.GetElement(2)->GetText(), CString("250%"));
  EXPECT_EQ(bar.GetElement(0)->GetText(), CString("Object Count: None"));
  EXPECT_FALSE(bar.GetElement(0)->IsDisabled());
  EXPECT_TRUE(bar.GetExElement(1)->IsChecked(0));
  EXPECT_FALSE(bar.GetExElement(1)->IsDisabled(0));
  EXPECT_TRUE(bar.GetExElement(1)->IsDisabled(1));

  // Clicks: a static pane does nothing, a pane and an enabled button send their ids.
  const std::pair<CPoint, std::vector<UINT>> clicks[] = {
    {Centre(a), {}},
    {Centre(z), {ID_ZOOM_PANE}},
    {Centre(bar.GetExElement(1)->m_buttons[0]), {ID_ZOOM_PANE, ID_SHORTCUT_A}},
    {Centre(bar.GetExElement(1)->m_buttons[1]), {ID_ZOOM_PANE, ID_SHORTCUT_A}},
  };
  for (const auto& [pt, expected] : clicks) {
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(frame->commands, expected) << pt.x;
  }
  EXPECT_EQ(bar.HitTest(Centre(a)), 0u);
  EXPECT_EQ(bar.HitTest(Centre(bar.GetExElement(0)->m_buttons[0])), 57609u);

  // It draws its panes' texts and its buttons' images.
  CImageDC image(client.Width(), client.Height(), RGB(255, 0, 255));
  auto* group = static_cast<CWEXPStatusBarGroupOf<FakeGroup>*>(bar.GetExElement(1))->GetGroup();
  const int drawnBefore = group->images.drawn;  // the window may have painted already
  bar.Draw(&image);
  EXPECT_EQ(group->images.drawn - drawnBefore, 2);
  int dark = 0;
  for (int x = a.left; x < a.right; ++x)
    for (int y = a.top; y < a.bottom; ++y)
      dark += GetRValue(image.GetPixel(x, y)) < 100 && GetGValue(image.GetPixel(x, y)) < 100;
  EXPECT_GT(dark, 20);
  EXPECT_NE(image.GetPixel(client.right - 1, client.bottom - 1), RGB(255, 0, 255));
  EXPECT_EQ(group->owner, frame);

  bar.RemoveAll();
  EXPECT_EQ(FakeGroup::alive, 0);
  EXPECT_EQ(bar.GetCount(), 0);
}

TEST_F(FrameBars, StatusBarNeedsAParent)
{
  CWEXPOfficeStatusBar bar;
  EXPECT_FALSE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, 59393));
  CWnd none;
  EXPECT_FALSE(bar.Create(&none, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, 59393));
}

TEST_F(FrameBars, PopupMenuCommandsReachTheOwnerThroughTheFrame)
{
  auto* view = new CTestView;
  ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), frame, AFX_IDW_PANE_FIRST));
  frame->SetActiveView(view, FALSE);
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, ID_VIEW_CMD, "View command");
  menu.AppendMenu(MF_STRING, ID_FRAME_CMD, "Frame command");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_DISABLED_CMD, "Disabled");

  struct Case
  {
    UINT choice;
    std::vector<UINT> view, frame;
  };
  const Case cases[] = {
    {ID_VIEW_CMD, {ID_VIEW_CMD}, {}},
    {ID_FRAME_CMD, {}, {ID_FRAME_CMD}},
    {ID_DISABLED_CMD, {}, {}},
    {0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    view->commands.clear();
    frame->commands.clear();
    bool asked = false;
    CWEXPPopupMenu::SetChooserForTesting([&](CWEXPPopupMenu& popup) {
      asked = true;
      EXPECT_EQ(CWEXPPopupMenu::GetSafeActivePopupMenu(), &popup);
      EXPECT_EQ(popup.GetOwner(), view);
      EXPECT_EQ(popup.GetMenu(), &menu);
      EXPECT_EQ(popup.GetPosition(), CPoint(40, 50));
      // While one is open, another is refused (and ends itself).
      EXPECT_FALSE((new CWEXPPopupMenu)->Create(view, 1, 1, menu.GetSafeHmenu(), FALSE, FALSE));
      return c.choice;
    });
    EXPECT_TRUE((new CWEXPPopupMenu)->Create(view, 40, 50, menu.GetSafeHmenu(), FALSE, FALSE));
    EXPECT_TRUE(asked);
    EXPECT_EQ(CWEXPPopupMenu::GetSafeActivePopupMenu(), nullptr);
    EXPECT_EQ(view->commands, c.view);
    EXPECT_EQ(frame->commands, c.frame);
  }
  // Nothing to show: refused, and the menu stays the caller's.
  CMenu empty;
  empty.CreatePopupMenu();
  EXPECT_FALSE((new CWEXPPopupMenu)->Create(view, 0, 0, empty.GetSafeHmenu(), FALSE, FALSE));
  EXPECT_FALSE((new CWEXPPopupMenu)->Create(nullptr, 0, 0, menu.GetSafeHmenu(), FALSE, FALSE));
  EXPECT_EQ(menu.GetMenuItemCount(), 4);
}

} // namespace
