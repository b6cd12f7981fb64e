// Guards the undo manager and the clean state: a refused action is left to its caller,
// new steps drop the undone ones, n-step undo and redo go in the right order, the text
// lists are newest first, and the modified state follows the clean position and direct
// writes (a save, undo back to it, a step after an undo past it).

#include "vediagram/VEDataModel.h"

#include "platform/Archive.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Appends a number to a shared log; refused when the number is negative.
class CLogAction : public CVEAction
{
public:
  // The log is held by reference and the model may keep an action until it is itself destroyed, so
  // each test declares its log, and any delete counter, before the model. With no counter passed,
  // deletions go uncounted.
  CLogAction(std::vector<int>& log, int n, int* pDeleted = nullptr) : m_log(log), m_n(n), m_pDeleted(pDeleted) {}
  ~CLogAction() override
  {
    if (m_pDeleted)
      ++*m_pDeleted;
  }
  BOOL Execute() override
  {
    // The check comes before the log is touched, so a refused action leaves no trace behind.
    if (m_n < 0)
      return FALSE;
    m_log.push_back(m_n);
    return TRUE;
  }
  // Doubles as an order check: an action can only take back its own number from the end of the
  // log. With 1, 2 in the log, undoing step 1 first fails on the second assertion and returns
  // before the pop, so the log keeps both entries.
  void Undo() override
  {
    ASSERT_FALSE(m_log.empty());
    ASSERT_EQ(m_log.back(), m_n);
    m_log.pop_back();
  }
  // No sign check is needed here, because an action that refused to execute is not taken into the
  // history and so cannot be redone.
  void Redo() override { m_log.push_back(m_n); }
  CString GetActionText() const override { return FormatString("Step %d", m_n); }
  long GetNotifyHint(BOOL) const override { return VEH_SHAPES_CHANGED; }

private:
  std::vector<int>& m_log;
  int m_n;
  int* m_pDeleted;
};

// Concrete model that records each change notice in order, so that tests can count notices and see
// which action they named.
class CTestModelBase : public CVEDataModelBase
{
public:
  struct Change
  {
    // Not owned. The model deletes its actions, so a stored pointer may dangle after a step is
    // dropped; compare it, and only follow it while the action is known to be alive.
    CVEAction* pAction;
    int nStep;
  };
  std::vector<Change> changes;

protected:
  void DoActionChange(CVEAction* pAction, int nStep) override { changes.push_back({pAction, nStep}); }
};

// Copies the list into standard strings, so a test can compare it in one expectation and a
// mismatch prints the texts.
std::vector<std::string> Texts(const CStringArray& a)
{
  std::vector<std::string> v;
  for (const CString& s : a)
    v.emplace_back(s.GetString());
  return v;
}

TEST(UndoManager, DoRunsTheActionOnceAndOwnsIt)
{
  std::vector<int> log;
  // Both live outside the inner block, since the model's destructor still writes to the counter
  // and the final check reads it after the model is gone.
  int deleted = 0;
  {
    CTestModelBase m;
    auto* a = new CLogAction(log, 1, &deleted);
    EXPECT_TRUE(m.Do(a, TRUE));
    EXPECT_EQ(log, std::vector<int>{1});
    ASSERT_EQ(m.changes.size(), 1u);
    EXPECT_EQ(m.changes[0].pAction, a);
    // A step just done is reported with step value 0.
    EXPECT_EQ(m.changes[0].nStep, 0);
    EXPECT_EQ(m.GetUndoCount(), 1);
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 1);  // the model deleted it
}

TEST(UndoManager, RefusedActionStaysWithTheCaller)
{
  std::vector<int> log;
  int deleted = 0;
  CTestModelBase m;
  auto* a = new CLogAction(log, -1, &deleted);
  // The FALSE result is what tells the caller that ownership did not pass. Hence the delete below:
  // without it the action would leak, and had the model kept the pointer, it would be freed twice.
  EXPECT_FALSE(m.Do(a, TRUE));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(m.changes.empty());
  EXPECT_EQ(m.GetUndoCount(), 0);
  EXPECT_FALSE(m.IsModified());
  EXPECT_EQ(deleted, 0);
  delete a;
  EXPECT_FALSE(m.Do(nullptr, TRUE));
}

TEST(UndoManager, DoWithoutExecuteRecordsAChangeAlreadyMade)
{
  // The log starts with 7 as if the change had been made by hand. Passing FALSE must not run
  // Execute, or a second 7 would appear; Undo then removes the one that was there.
  std::vector<int> log{7};
  CTestModelBase m;
  EXPECT_TRUE(m.Do(new CLogAction(log, 7), FALSE));
  EXPECT_EQ(log, std::vector<int>{7});
  EXPECT_EQ(m.UndoMacro(1), 1);
  EXPECT_TRUE(log.empty());
}

TEST(UndoManager, MacrosWalkTheHistoryInOrder)
{
  std::vector<int> log;
  CTestModelBase m;
  for (int i = 1; i <= 4; ++i)
    m.Do(new CLogAction(log, i), TRUE);
  // Drops the four notices from the Do calls, so the count below covers the undo steps alone.
  m.changes.clear();

  EXPECT_EQ(m.UndoMacro(3), 3);
  EXPECT_EQ(log, std::vector<int>{1});
  EXPECT_EQ(m.changes.size(), 3u);  // one notice per step
  // Redo starts with the oldest undone step: from {1} it appends 2, then 3, and leaves 4 still to
  // be redone.
  EXPECT_EQ(m.RedoMacro(2), 2);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m.UndoMacro(10), 3);  // as many as there are
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(m.UndoMacro(1), 0);
  // A count of zero or less does nothing, even though there are four steps to redo at this point.
  EXPECT_EQ(m.RedoMacro(0), 0);
  EXPECT_EQ(m.RedoMacro(-3), 0);
  EXPECT_EQ(m.RedoMacro(10), 4);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
}

TEST(UndoManager, NewStepDropsTheUndoneOnes)
{
  std::vector<int> log;
  int deleted = 0;
  CTestModelBase m;
  m.Do(new CLogAction(log, 1, &deleted), TRUE);
  m.Do(new CLogAction(log, 2, &deleted), TRUE);
  m.UndoMacro(1);
  m.Do(new CLogAction(log, 3, &deleted), TRUE);
  // Step 2 is deleted as soon as step 3 is added, not when the model goes away; steps 1 and 3 are
  // still alive here.
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(m.GetRedoCount(), 0);
  EXPECT_EQ(m.RedoMacro(1), 0);
  EXPECT_EQ(log, (std::vector<int>{1, 3}));
}

TEST(UndoManager, TextListsAreNewestFirst)
{
  std::vector<int> log;
  CTestModelBase m;
  for (int i = 1; i <= 4; ++i)
    m.Do(new CLogAction(log, i), TRUE);
  m.UndoMacro(2);
  CStringArray undo, redo;
  // The leftover entry shows that the call replaces the content of the array instead of appending
  // to it.
  undo.Add("stale");
  m.GetUndoActionText(undo);
  m.GetRedoActionText(redo);
  EXPECT_EQ(Texts(undo), (std::vector<std::string>{"Step 2", "Step 1"}));
  // The redo list begins with the step that would be redone next, so it runs 3, 4 while the undo
  // list runs 2, 1. Both start at the current position and move away from it.
  EXPECT_EQ(Texts(redo), (std::vector<std::string>{"Step 3", "Step 4"}));
  // Entry i of each list is reached by a macro of i + 1 steps.
  m.RedoMacro(2);
  EXPECT_EQ(log.back(), 4);
}

TEST(UndoManager, ModifiedStateFollowsTheCleanPosition)
{
  struct Case
  {
    const char* name;
    std::vector<int> script;  // >0: Do that number; -1 undo; -2 redo; -3 SetClean; -4 flag TRUE; -5 flag FALSE
    bool modified;
  };
  // Two cases hinge on the saved position. In "save lost among dropped steps" the save is at
  // position 2, two undos lead to 0, and step 3 drops both old steps, so the saved state can't be
  // reached again. In "back to a save made before dropped steps" the save is at position 1, which
  // the dropped step does not touch, and the last undo returns there. A direct write is separate
  // from the position: undo does not clear it, a save does.
  const Case cases[] = {
    {"new model", {}, false},
    {"one step", {1}, true},
    {"saved after a step", {1, -3}, false},
    {"undo past the save", {1, -3, -1}, true},
    {"undo then redo back to the save", {1, -3, -1, -2}, false},
    {"undo to an earlier save", {-3, 1, 2, -1, -1}, false},
    {"save lost among dropped steps", {1, 2, -3, -1, -1, 3}, true},
    {"back to a save made before dropped steps", {1, -3, 2, -1, 3, -1}, false},
    {"direct write survives undo", {1, -3, -4, 2, -1}, true},
    {"flag FALSE marks the state saved", {1, 2, -5}, false},
    {"flag FALSE then undo", {1, -5, -1}, true},
    {"save clears a direct write", {-4, -3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> log;
    CTestModelBase m;
    for (int op : c.script) {
      if (op > 0)
        m.Do(new CLogAction(log, op), TRUE);
      else if (op == -1)
        m.UndoMacro(1);
      else if (op == -2)
        m.RedoMacro(1);
      else if (op == -3)
        m.SetClean();
      else if (op == -4)
        m.SetModifiedFlag(TRUE);
      else if (op == -5)
        m.SetModifiedFlag(FALSE);
    }
    EXPECT_EQ(m.IsModified() != FALSE, c.modified);
  }
}

TEST(UndoManager, ClearingTheHistoryKeepsTheModifiedState)
{
  std::vector<int> log;
  CTestModelBase m;
  m.Do(new CLogAction(log, 1), TRUE);
  m.ClearUndoHistory();
  // With the history gone there is no position left to undo to, yet the unsaved change must still
  // be reported.
  EXPECT_TRUE(m.IsModified());
  EXPECT_EQ(m.GetUndoCount(), 0);
  m.SetClean();
  m.ClearUndoHistory();
  EXPECT_FALSE(m.IsModified());
}

// ---------------------------------------------------------------------------------------
// Page properties

TEST(FormProperties, RoundTripKeepsEveryMember)
{
  CVEFormProperties p;
  p.m_bDesignMode = FALSE;
  p.m_nShowGrid = 0;
  p.m_dGridX = 5.25;
  p.m_dGridY = 7.5;
  p.m_nGridStyle = 2;
  p.m_nShowPage = 0;
  p.m_nSnapToGrid = 0;
  // Differs from the default of 3, so a member left out of the record would show up as a mismatch.
  p.m_nGridMajor = 1;
  p.m_crPaper = RGB(1, 2, 3);
  std::string bytes = testenv::StoreArchive([&](CArchive& ar) { p.Serialize(ar); });
  CVEFormProperties q;
  testenv::LoadArchive(bytes, [&](CArchive& ar) { q.Serialize(ar); });
  EXPECT_TRUE(q == p);
  // Read on its own, so that this member does not depend on the equality operator alone.
  EXPECT_FALSE(q.m_bDesignMode);
}

TEST(FormProperties, BadRecordsChangeNothing)
{
  CVEFormProperties p;
  p.m_dGridX = 3.0;
  std::string good = testenv::StoreArchive([&](CArchive& ar) { p.Serialize(ar); });
  struct Case
  {
    const char* name;
    std::string bytes;
    int cause;
  };
  std::string newer = good;
  // The archive head takes bytes 0 to 7, which makes index 8 the first byte of the record.
  // Changing that one byte leaves the rest valid, so only the version can be the reason for the
  // refusal.
  newer[8] = 2;  // record version right after the archive head
  std::string zero = good;
  zero[8] = 0;
  const Case cases[] = {
    {"cut in the middle", good.substr(0, good.size() - 5), CArchiveException::endOfFile},
    {"newer record", newer, CArchiveException::newerVersion},
    {"version 0", zero, CArchiveException::badFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVEFormProperties q;
    try {
      testenv::LoadArchive(c.bytes, [&](CArchive& ar) { q.Serialize(ar); });
      ADD_FAILURE() << "loaded";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause);
    }
    // The object must equal a fresh one even when the data ends midway, so members read before the
    // failure must not stay behind.
    EXPECT_TRUE(q == CVEFormProperties());
  }
}

TEST(FormProperties, PagePropertiesByIdAreTyped)
{
  CVEFormProperties p;
  EXPECT_TRUE(p.SetPageProp(P_ID_FORM_SHOW_GRID, 0));
  EXPECT_EQ(p.m_nShowGrid, 0);
  EXPECT_TRUE(p.SetPageProp(P_ID_FORM_GRID_X, 12.5));
  EXPECT_EQ(p.m_dGridX, 12.5);
  EXPECT_TRUE(p.SetPageProp(P_ID_FORM_GRID_Y, 4));  // an int widens to the double
  EXPECT_EQ(p.m_dGridY, 4.0);
  // A double is refused for an int property and the old value of 3 stays, while the int 4 above
  // was accepted for a double.
  EXPECT_FALSE(p.SetPageProp(P_ID_FORM_GRID_MAJOR, 2.5));  // no silent rounding
  EXPECT_EQ(p.m_nGridMajor, 3);
  EXPECT_FALSE(p.SetPageProp(P_ID_FORM_SNAP_GRID, "1"));
  EXPECT_TRUE(p.SetPageProp(P_ID_FORM_PAPER_COLOR, VE_VALUE::Color(RGB(0, 128, 0))));
  EXPECT_EQ(p.m_crPaper, RGB(0, 128, 0));
  EXPECT_FALSE(p.SetPageProp(2015, 1));

  VE_VALUE v;
  EXPECT_TRUE(p.GetPageProp(P_ID_FORM_GRID_X, v));
  EXPECT_EQ(v.GetType(), VE_VT_DOUBLE);
  EXPECT_TRUE(p.GetPageProp(P_ID_FORM_PAPER_COLOR, v));
  EXPECT_EQ(v.GetType(), VE_VT_COLOR);
  EXPECT_EQ(v.GetColor(), RGB(0, 128, 0));
  // A preset value shows that an unknown id leaves the output alone and does not clear it.
  VE_VALUE untouched(5);
  EXPECT_FALSE(p.GetPageProp(1712, untouched));
  EXPECT_EQ(untouched.GetInt(), 5);
}

} // namespace
