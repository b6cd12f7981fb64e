// Guards the drawing toolbar's update rules: the check mark's 0 / 1-or-2 / larger-leaves rule,
// the disabled flag, a repaint only when a flag changed, and that a disabled item is enabled
// again only by an update handler, never by a command handler alone.

#include "plotterra/ExtToolBarCmdUI.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT ID_UPDATED = 41082;   // has an update handler that disables it
constexpr UINT ID_COMMAND = 41083;   // has only a command handler
constexpr UINT ID_NOTHING = 41084;   // has neither
constexpr UINT ID_CHECKED = 41085;   // update handler checks it

// A command target whose map covers three of the four ids; ID_NOTHING is left out on purpose, to
// give the case without any handler.
class CTarget : public CCmdTarget
{
public:
  // The body is empty because only its entry in the message map matters: it tells the update pass
  // that the command is handled.
  afx_msg void OnCommand() {}
  afx_msg void OnUpdateDisable(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  afx_msg void OnUpdateCheck(CCmdUI* pCmdUI)
  {
    // This lets a row start disabled and end enabled, which a command handler alone cannot do.
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(2);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTarget, CCmdTarget)
  ON_UPDATE_COMMAND_UI(ID_UPDATED, OnUpdateDisable)
  ON_COMMAND(ID_COMMAND, OnCommand)
  ON_UPDATE_COMMAND_UI(ID_CHECKED, OnUpdateCheck)
END_MESSAGE_MAP()

TEST(ExtToolBarCmdUI, CheckMarkRule)
{
  struct Case
  {
    int before;
    int arg;
    int after;
  };
  // Negative and 0 clear the mark, 1 and 2 both store 1, and anything larger keeps the old value:
  // 3 leaves 0 and 7 leaves 1.
  const Case cases[] = {{1, -1, 0}, {1, 0, 0}, {0, 1, 1}, {0, 2, 1}, {1, 2, 1}, {0, 3, 0}, {1, 7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " then SetCheck(" << c.arg << ")");
    CExtToolBarItemState item{ID_CHECKED, FALSE, c.before};
    int repaints = 0;
    CExtToolBarCmdUI ui(item, [&] { ++repaints; });
    ui.SetCheck(c.arg);
    EXPECT_EQ(item.nCheck, c.after);
    // The stored value decides, not the argument: SetCheck(2) on an item already at 1 stores 1
    // again and repaints nothing.
    EXPECT_EQ(repaints, c.before != c.after ? 1 : 0);
  }
}

TEST(ExtToolBarCmdUI, EnableRuleAndTextIgnored)
{
  struct Case
  {
    BOOL disabledBefore;
    BOOL on;
    BOOL disabledAfter;
  };
  const Case cases[] = {{FALSE, TRUE, FALSE}, {FALSE, FALSE, TRUE}, {TRUE, TRUE, FALSE}, {TRUE, FALSE, TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.disabledBefore << " then Enable(" << c.on << ")");
    CExtToolBarItemState item{ID_NOTHING, c.disabledBefore, 0};
    int repaints = 0;
    CExtToolBarCmdUI ui(item, [&] { ++repaints; });
    ui.Enable(c.on);
    ui.SetText("ignored");
    EXPECT_EQ(item.bDisabled, c.disabledAfter);
    // The flag records that Enable was called, even when the item's state stays the same, as in
    // the first row, which expects no repaint.
    EXPECT_TRUE(ui.m_bEnableChanged);
    EXPECT_EQ(repaints, c.disabledBefore != c.disabledAfter ? 1 : 0);
  }
  CExtToolBarItemState item{ID_NOTHING, FALSE, 1};
  // The repaint callback may be empty: SetRadio takes the mark from 1 to 0 here with nothing to
  // call.
  CExtToolBarCmdUI ui(item, {});
  ui.SetRadio(FALSE);
  EXPECT_EQ(item.nCheck, 0);
}

TEST(ExtToolBarCmdUI, UpdateRunsThroughTheTarget)
{
  struct Case
  {
    const char* name;
    UINT nID;
    BOOL disabledBefore;
    BOOL disableIfNoHandler;
    BOOL disabledAfter;
    int checkAfter;
  };
  // The two ID_NOTHING rows differ only in disableIfNoHandler, which alone decides whether an
  // unhandled item is disabled. The two ID_COMMAND rows differ only in the starting flag, and each
  // keeps it.
  const Case cases[] = {
      {"update handler disables", ID_UPDATED, FALSE, TRUE, TRUE, 0},
      {"update handler enables and checks", ID_CHECKED, TRUE, TRUE, FALSE, 1},
      {"command handler keeps it enabled", ID_COMMAND, FALSE, TRUE, FALSE, 0},
      {"no handler disables", ID_NOTHING, FALSE, TRUE, TRUE, 0},
      {"no handler, caller does not disable", ID_NOTHING, FALSE, FALSE, FALSE, 0},
      {"a disabled item stays without an update handler", ID_COMMAND, TRUE, TRUE, TRUE, 0},
  };
  CTarget target;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row with the mark at 0, so a check of 1 afterwards can only come from
    // the update handler.
    CExtToolBarItemState item{c.nID, c.disabledBefore, 0};
    UpdateExtToolBarItem(item, 3, nullptr, &target, c.disableIfNoHandler, {});
    EXPECT_EQ(item.bDisabled, c.disabledAfter);
    EXPECT_EQ(item.nCheck, c.checkAfter);
  }
}

} // namespace
