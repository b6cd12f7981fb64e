// Guards the control stand-ins: what code does to a control (select, check, set a text, set a
// position) notifies nobody, while the same change by the user notifies the parent once; list
// and combo boxes select and sort by the project's rules; a spin control keeps its buddy's
// number within the range; owner-drawn list boxes get their MeasureItem, DrawItem and
// DeleteItem calls.

#include "GuiTestEnv.h"

#include "wexgui/Dialog.h"

#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

GUITEST_ENVIRONMENT();

namespace {

// A modeless dialog that writes down every notification it gets.
class CHost : public CDialog
{
public:
  // One received message. For scroll messages id is 0 and code is the low word of wParam; pos is
  // its high word read as a signed 16-bit number. For commands and notifications pos is 0.
  struct Note
  {
    UINT message;
    int id;
    UINT code;
    int pos;
  };
  std::vector<Note> notes;
  // WindowProc returns this for UDN_DELTAPOS: 0 lets a spin control move, anything else refuses
  // the step.
  LRESULT deltaAnswer = 0;
  std::function<void()> onKillFocus;  // what the EN_KILLFOCUS handler does

  // Joins the notes in order of arrival, so one string comparison checks their number, order and
  // content. Notes pile up until a test clears them. The notify code is unsigned and is cast to
  // int, so 4294967195 reads as -101.
  std::string Codes() const
  {
    std::string s;
    for (const Note& n : notes) {
      s += s.empty() ? "" : " ";
      if (n.message == WM_COMMAND)
        s += "cmd:" + std::to_string(n.id) + "/" + std::to_string(n.code);
      else if (n.message == WM_NOTIFY)
        s += "notify:" + std::to_string(n.id) + "/" + std::to_string(static_cast<int>(n.code));
      else
        s += std::string(n.message == WM_HSCROLL ? "hscroll:" : "vscroll:") + std::to_string(n.code) + "@" +
             std::to_string(n.pos);
    }
    return s;
  }

protected:
  // Sits ahead of the dialog's own handling, so a message is noted before CDialog sees it.
  // Everything is passed on except UDN_DELTAPOS, whose answer has to come from deltaAnswer.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == WM_COMMAND) {
      // Noted before onKillFocus runs, so a notice raised from inside the handler would show up
      // behind this one.
      notes.push_back({message, LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam)), 0});
      if (HIWORD(static_cast<DWORD>(wParam)) == EN_KILLFOCUS && onKillFocus)
        onKillFocus();
    }
    else if (message == WM_NOTIFY) {
      // The notification structures begin with an NMHDR, so this much can be read whatever the
      // control sent.
      auto* h = reinterpret_cast<NMHDR*>(lParam);
      notes.push_back({message, static_cast<int>(h->idFrom), h->code, 0});
      if (h->code == UDN_DELTAPOS)
        return deltaAnswer;
    } else if (message == WM_HSCROLL || message == WM_VSCROLL)
      notes.push_back({message, 0, LOWORD(static_cast<DWORD>(wParam)), static_cast<short>(HIWORD(static_cast<DWORD>(wParam)))});
    return CDialog::WindowProc(message, wParam, lParam);
  }
};

// Gives each test a fresh host dialog and keeps the controls made on it alive until the test has
// ended.
class Controls : public ::testing::Test
{
protected:
  // A fatal failure here keeps the test body from running on a dialog that does not exist.
  void SetUp() override { ASSERT_TRUE(host.Create(1)); }
  void TearDown() override
  {
    // The window goes first and the pump then handles events still waiting, while the control
    // objects in owned still exist.
    host.DestroyWindow();
    guitest::Pump();
  }
  // Creates a control on the host and keeps it in owned, so the returned pointer must not be
  // deleted and is good until the fixture goes. A failed creation is reported, but the pointer is
  // still returned. All controls get the same rectangle and therefore lie on top of each other.
  template <class T>
  T* Make(int id, DWORD style, LPCTSTR text = nullptr)
  {
    auto* p = new T;
    owned.emplace_back(p);
    EXPECT_TRUE(p->CreateControl(text, style | WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 200), &host, static_cast<UINT>(id)));
    return p;
  }
  CHost host;
  // Declared after host, so it is destroyed first and the control objects go before their parent.
  std::vector<std::unique_ptr<CWnd>> owned;
};

TEST_F(Controls, CodeChangesAreQuietUserChangesNotifyOnce)
{
  auto* edit = Make<CEdit>(10, ES_AUTOHSCROLL);
  auto* check = Make<CButton>(11, BS_AUTOCHECKBOX, "Check");
  auto* list = Make<CListBox>(12, LBS_NOTIFY);
  auto* combo = Make<CComboBox>(13, CBS_DROPDOWNLIST);
  auto* editable = Make<CComboBox>(14, CBS_DROPDOWN);
  auto* slider = Make<CSliderCtrl>(15, TBS_HORZ);
  auto* report = Make<CListCtrl>(16, LVS_REPORT | LVS_SINGLESEL);
  for (const char* s : {"alpha", "beta", "gamma"}) {
    list->AddString(s);
    combo->AddString(s);
    editable->AddString(s);
  }
  report->InsertColumn(0, "Name");
  for (int i = 0; i < 3; ++i)
    report->InsertItem(i, "row");
  slider->SetRange(0, 50);

  // One control's pair of changes: code must leave no note at all, user must leave exactly the
  // string in notes.
  struct Step
  {
    const char* name;
    std::function<void()> code;
    std::function<void()> user;
    const char* notes;
  };
  // The steps run in order on the same controls, and each starts from the state the one before
  // left. The double click moves the list from item 0 to item 2, so a selection change is told
  // before the double click. One slider drag gives three scroll notes, all carrying the new
  // position 40.
  const Step steps[] = {
    {"edit text", [&] { edit->SetWindowText("a"); host.SetDlgItemText(10, "b"); edit->ReplaceSel("c"); },
     [&] { edit->TypeText("typed"); }, "cmd:10/768"},
    {"check box", [&] { check->SetCheck(BST_CHECKED); host.CheckDlgButton(11, 0); }, [&] { check->Click(); },
     "cmd:11/0"},
    {"list box", [&] { list->SetCurSel(1); list->SelectString(-1, "gam"); }, [&] { list->ClickItem(0); },
     "cmd:12/1"},
    {"list double click", [] {}, [&] { list->ClickItem(2, TRUE); }, "cmd:12/1 cmd:12/2"},
    {"drop-down list", [&] { combo->SetCurSel(2); combo->SelectString(-1, "al"); combo->SetWindowText("beta"); },
     [&] { combo->ChooseItem(1); }, "cmd:13/1"},
    {"editable combo", [&] { editable->SetWindowText("free"); editable->SetCurSel(0); },
     [&] { editable->TypeText("tip"); }, "cmd:14/5"},
    {"slider", [&] { slider->SetPos(30); }, [&] { slider->DragTo(40); }, "hscroll:5@40 hscroll:4@40 hscroll:8@40"},
    {"report list", [&] { report->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); report->SetItemState(1, 0, LVIS_SELECTED); },
     [&] { report->ClickItem(2); }, "notify:16/-101"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Drops what the previous step noted, and for the first step anything from creating and
    // filling the controls.
    host.notes.clear();
    s.code();
    // Lets queued events arrive before the comparison, so a notice that comes late is caught as
    // well.
    guitest::Pump();
    EXPECT_EQ(host.Codes(), "");
    s.user();
    guitest::Pump();
    EXPECT_EQ(host.Codes(), s.notes);
  }
  // And the states the code and the user set are there.
  CString text;
  edit->GetWindowText(text);
  EXPECT_EQ(text, CString("typed"));
  // The code step ended unchecked, so a checked box means that the click toggled it once and not
  // twice.
  EXPECT_EQ(check->GetCheck(), BST_CHECKED);
  EXPECT_EQ(list->GetCurSel(), 2);
  EXPECT_EQ(combo->GetCurSel(), 1);
  EXPECT_EQ(slider->GetPos(), 40);
  // The code step had selected row 1 and cleared it again; only the row the user clicked may
  // remain.
  EXPECT_EQ(report->GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(report->GetSelectedCount(), 1);
}

// The toolkit's own events from real input (the X server's test input) take the same path.
TEST_F(Controls, RealClicksNotify)
{
  auto* check = Make<CButton>(26, BS_AUTOCHECKBOX, "Real");
  auto* list = Make<CListBox>(27, LBS_NOTIFY);
  list->AddString("one");
  list->AddString("two");
  // Make put both controls on the same rectangle. They are moved apart, to y 0..30 and 60..160, so
  // that each click reaches the control it is meant for.
  check->GetWxWindow()->SetSize(0, 0, 150, 30);
  list->GetWxWindow()->SetSize(0, 60, 200, 100);
  host.GetWxWindow()->SetSize(400, 300);
  host.GetWxWindow()->Raise();
  guitest::Pump();
  wxUIActionSimulator sim;
  // The simulator works in screen coordinates, hence the conversion. Real input arrives some time
  // after the call, so the lambda waits until a note is there. The notes must be empty beforehand,
  // or the wait would end at once on an old one.
  auto clickAt = [&](wxWindow* w, wxPoint at) {
    sim.MouseMove(w->ClientToScreen(at));
    guitest::Pump();
    sim.MouseClick();
    EXPECT_TRUE(guitest::PumpUntil([&] { return !host.notes.empty(); })) << "the click gave no notice";
  };
  clickAt(check->GetWxWindow(), wxPoint(8, check->GetWxWindow()->GetSize().y / 2));
  EXPECT_EQ(host.Codes(), "cmd:26/0");
  EXPECT_EQ(check->GetCheck(), BST_CHECKED);
  host.notes.clear();
  RECT r;
  // Asks the list for the row's rectangle, so the click hits the middle of row 1 whatever the
  // font's row height is.
  list->GetItemRect(1, &r);
  clickAt(list->GetWxWindow(), wxPoint(10, (r.top + r.bottom) / 2));
  EXPECT_EQ(host.Codes(), "cmd:27/1");
  EXPECT_EQ(list->GetCurSel(), 1);
}

TEST_F(Controls, AKillFocusValidationDoesNotStartItselfAgain)
{
  auto* edit = Make<CEdit>(25, ES_AUTOHSCROLL);
  // The handler's message box takes the focus away from the edit once more.
  host.onKillFocus = [&] { edit->LoseFocus(); };
  // The handler calls LoseFocus again while the first notice is still being handled. Only one note
  // may come of it; if the inner call notified too, handler and notice would call each other
  // without end.
  edit->LoseFocus();
  EXPECT_EQ(host.Codes(), "cmd:25/512");
  host.onKillFocus = nullptr;
  edit->LoseFocus();  // a later focus change validates again
  EXPECT_EQ(host.Codes(), "cmd:25/512 cmd:25/512");
}

TEST_F(Controls, NonAutomaticCheckBoxesLeaveTheStateToTheParent)
{
  auto* manual = Make<CButton>(20, BS_CHECKBOX, "Manual");
  auto* three = Make<CButton>(21, BS_AUTO3STATE, "Three");
  // The click notifies but leaves the box unchecked, since with BS_CHECKBOX the parent has to set
  // the state.
  manual->Click();
  EXPECT_EQ(manual->GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(host.Codes(), "cmd:20/0");
  // Each click moves the three-state box one step on, and the third brings it back to unchecked.
  for (int expected : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
    three->Click();
    EXPECT_EQ(three->GetCheck(), expected);
  }
}

TEST_F(Controls, ListAndComboBoxesSelectAndSortByTheRules)
{
  auto* list = Make<CListBox>(30, LBS_NOTIFY);
  auto* sorted = Make<CListBox>(31, LBS_NOTIFY | LBS_SORT);
  auto* combo = Make<CComboBox>(32, CBS_DROPDOWNLIST);
  auto* sortedCombo = Make<CComboBox>(33, CBS_DROPDOWN | CBS_SORT);
  for (const char* s : {"Pump2", "Pump", "pump3"}) {
    list->AddString(s);
    combo->AddString(s);
  }
  // "Pump2" stands first and begins with the text, but the equal entry at 1 wins. "PUMP3" equals
  // no entry, so the next line finds "pump3" by prefix without case.
  EXPECT_EQ(list->SelectString(-1, "Pump"), 1);
  EXPECT_EQ(list->GetCurSel(), 1);
  EXPECT_EQ(list->SelectString(-1, "PUMP3"), 2);
  EXPECT_EQ(list->SelectString(-1, "Valve"), LB_ERR);
  EXPECT_EQ(list->GetCurSel(), 2);  // a failed search leaves the selection
  EXPECT_EQ(list->SelectString(-1, ""), LB_ERR);
  EXPECT_EQ(combo->SelectString(-1, "Pump"), 1);
  EXPECT_EQ(combo->GetCurSel(), 1);
  EXPECT_EQ(combo->FindStringExact(-1, "PUMP"), 1);
  // FindString knows only the prefix rule and so stops at "Pump2", the first entry.
  EXPECT_EQ(combo->FindString(-1, "pu"), 0);

  for (const char* s : {"b", "A", "a", "B", "c"}) {
    sorted->AddString(s);
    sortedCombo->AddString(s);
  }
  EXPECT_EQ(sorted->InsertString(0, "z"), 0);  // InsertString never sorts
  const char* expected[] = {"z", "A", "a", "B", "b", "c"};
  ASSERT_EQ(sorted->GetCount(), 6);
  for (int i = 0; i < 6; ++i) {
    CString s;
    sorted->GetText(i, s);
    EXPECT_EQ(s, CString(expected[i])) << i;
    // The combo box did not get the "z" put in at 0, so its row i - 1 matches row i of the list.
    if (i > 0) {
      sortedCombo->GetLBText(i - 1, s);
      EXPECT_EQ(s, CString(expected[i])) << i;
    }
  }

  // Selections follow their items when rows come and go.
  list->SetCurSel(1);
  list->InsertString(0, "first");
  EXPECT_EQ(list->GetCurSel(), 2);
  list->DeleteString(0);
  EXPECT_EQ(list->GetCurSel(), 1);
  // This removes the selected row itself. The selection does not pass to a neighbour; the list is
  // left with none.
  list->DeleteString(1);
  EXPECT_EQ(list->GetCurSel(), LB_ERR);
  EXPECT_EQ(list->SetItemData(0, 77), LB_OKAY);
  EXPECT_EQ(list->GetItemData(0), 77u);
  EXPECT_EQ(list->SetItemData(9, 1), LB_ERR);
  // Covers the whole test: selecting, sorting, inserting and deleting by code told the parent
  // nothing.
  EXPECT_EQ(host.Codes(), "");
}

TEST_F(Controls, MultipleSelectionLists)
{
  auto* list = Make<CListBox>(35, LBS_NOTIFY | LBS_EXTENDEDSEL);
  for (const char* s : {"a", "b", "c", "d"})
    list->AddString(s);
  list->SetSel(1);
  list->SetSel(3);
  EXPECT_EQ(list->GetSelCount(), 2);
  // A row put in at the top pushes the selected rows 1 and 3 down to 2 and 4.
  list->InsertString(0, "new");
  int sel[4] = {};
  ASSERT_EQ(list->GetSelItems(4, sel), 2);
  EXPECT_EQ(sel[0], 2);
  EXPECT_EQ(sel[1], 4);
  // Row 1 is added to the two selected rows instead of replacing them, which makes three.
  list->ClickItem(1);
  EXPECT_EQ(list->GetSelCount(), 3);
  EXPECT_EQ(host.Codes(), "cmd:35/1");
  // SetCurSel belongs to single-selection lists and is refused here.
  EXPECT_EQ(list->SetCurSel(0), LB_ERR);
}

TEST_F(Controls, SpinButtonsKeepTheirBuddyWithinTheRange)
{
  auto* buddy = Make<CEdit>(40, ES_AUTOHSCROLL);
  // UDS_AUTOBUDDY takes the control made just before as buddy, so the edit has to be created
  // first. UDS_SETBUDDYINT makes the spin control write its position into that edit.
  auto* spin = Make<CSpinButtonCtrl>(41, UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS);
  ASSERT_EQ(spin->GetBuddy(), buddy);
  int lo = 0, hi = 0;
  spin->GetRange32(lo, hi);
  EXPECT_EQ(lo, 100);  // Windows' default runs from 100 down to 0
  EXPECT_EQ(hi, 0);
  spin->SetRange32(0, 10);

  struct Case
  {
    const char* name;
    std::function<void()> act;
    const char* buddyText;
    int pos;
  };
  // The cases run in order on one spin control. Typing does not correct the text: "70" stays in
  // the edit, while GetPos32 reads it as 10, the top of 0..10. In the last case position 8 falls
  // to 5 when the range shrinks to 0..5, and the buddy's text follows.
  const Case cases[] = {
    {"set within the range", [&] { spin->SetPos32(4); }, "4", 4},
    {"set above is clamped", [&] { spin->SetPos32(15); }, "10", 10},
    {"set below is clamped", [&] { spin->SetPos32(-3); }, "0", 0},
    {"typed number is read back", [&] { buddy->TypeText("7"); }, "7", 7},
    {"typed number outside is clamped on reading", [&] { buddy->TypeText("70"); }, "70", 10},
    {"a new range clamps the position", [&] { spin->SetPos32(8); spin->SetRange32(0, 5); }, "5", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    CString s;
    buddy->GetWindowText(s);
    EXPECT_EQ(s, CString(c.buddyText));
    EXPECT_EQ(spin->GetPos32(), c.pos);
  }
  host.notes.clear();
  buddy->TypeText("abc");
  BOOL err = FALSE;
  // "abc" is no number, so the last good position is returned and the error flag is set.
  EXPECT_EQ(spin->GetPos32(&err), 5);
  EXPECT_TRUE(err);
  // The single note comes from typing; reading the position back adds none.
  EXPECT_EQ(host.Codes(), "cmd:40/768");
}

TEST_F(Controls, SpinArrowsAskTheParentThenMoveAndTell)
{
  auto* buddy = Make<CEdit>(50, ES_AUTOHSCROLL);
  auto* spin = Make<CSpinButtonCtrl>(51, UDS_SETBUDDYINT | UDS_AUTOBUDDY);
  // Has no UDS_AUTOBUDDY, so it goes without a buddy and only its own position is checked.
  auto* wrap = Make<CSpinButtonCtrl>(52, UDS_WRAP);
  spin->SetRange32(0, 3);
  spin->SetPos32(2);
  host.notes.clear();
  spin->ClickArrow(+1);
  CString s;
  buddy->GetWindowText(s);
  EXPECT_EQ(s, CString("3"));
  // The order matters to a parent: it is asked before anything moves, then the buddy reports its
  // new text, and the scroll messages follow with the position already at 3.
  EXPECT_EQ(host.Codes(), "notify:51/-722 cmd:50/768 vscroll:4@3 vscroll:8@3");
  host.notes.clear();
  spin->ClickArrow(+1);  // at the top: asked, nothing moves
  EXPECT_EQ(spin->GetPos32(), 3);
  EXPECT_EQ(host.Codes(), "notify:51/-722");
  host.deltaAnswer = 1;  // the parent refuses
  spin->ClickArrow(-1);
  EXPECT_EQ(spin->GetPos32(), 3);
  host.deltaAnswer = 0;
  buddy->TypeText("1");
  // The step starts from the typed 1 and ends at 0; from the earlier position 3 it would have
  // ended at 2.
  spin->ClickArrow(-1);  // from what was typed
  EXPECT_EQ(spin->GetPos32(), 0);

  wrap->SetRange32(10, 0);  // reversed: up goes towards 0
  wrap->SetPos32(1);
  wrap->ClickArrow(+1);
  EXPECT_EQ(wrap->GetPos32(), 0);
  // 0 is the upper end of this reversed range, so a further step up wraps to the lower end, 10.
  wrap->ClickArrow(+1);
  EXPECT_EQ(wrap->GetPos32(), 10);
}

TEST_F(Controls, SlidersAndProgressBarsStayWithinTheirRange)
{
  auto* slider = Make<CSliderCtrl>(60, TBS_VERT);
  auto* bar = Make<CProgressCtrl>(61, 0);
  slider->SetRange(10, 20);
  slider->SetPos(5);
  EXPECT_EQ(slider->GetPos(), 10);
  slider->SetPos(99);
  EXPECT_EQ(slider->GetPos(), 20);
  slider->SetRange(5, 5);  // an empty range the toolkit would not take
  EXPECT_EQ(slider->GetPos(), 5);
  // The drag is held at 5, the only position there is, and still sends its three notes. TBS_VERT
  // makes them vertical scroll messages.
  slider->DragTo(7);
  EXPECT_EQ(host.Codes(), "vscroll:5@5 vscroll:4@5 vscroll:8@5");

  bar->SetRange32(100, 200);
  // SetPos and OffsetPos return the position before the change. 150 + 80 would be 230 and is held
  // at 200.
  EXPECT_EQ(bar->SetPos(150), 100);
  EXPECT_EQ(bar->OffsetPos(80), 150);
  EXPECT_EQ(bar->GetPos(), 200);
  bar->SetStep(30);
  bar->SetPos(190);
  // 190 + 30 is 220, which is 20 past the top, and those 20 are carried over from the bottom: 100
  // + 20 gives 120.
  bar->StepIt();
  EXPECT_EQ(bar->GetPos(), 120);  // past the top it starts again from the bottom
}

// An owner-drawn list that records its calls, so the test can check how often, in what order and
// with what data they came.
class COwnerList : public CListBox
{
public:
  std::vector<UINT> drawn;
  std::vector<DWORD_PTR> deleted;
  int measured = 0;
  CRect lastRect;
  bool hadDC = false;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override
  {
    ++measured;
    // The height comes in already filled with a usable default, which a handler may keep or
    // replace as done here.
    EXPECT_GT(mis->itemHeight, 0u);
    mis->itemHeight = 30;
  }
  void DrawItem(LPDRAWITEMSTRUCT dis) override
  {
    drawn.push_back(dis->itemID);
    lastRect = dis->rcItem;
    hadDC = dis->hDC != nullptr;
    CString text;
    // Reads the text back from the list during painting, which needs LBS_HASSTRINGS so that the
    // list stores the strings.
    GetText(static_cast<int>(dis->itemID), text);
    EXPECT_FALSE(text.IsEmpty());
    dis->hDC->FillSolidRect(&dis->rcItem, RGB(255, 0, 0));
  }
  void DeleteItem(LPDELETEITEMSTRUCT dis) override { deleted.push_back(dis->itemData); }
};

TEST_F(Controls, OwnerDrawnListsMeasureDrawAndDelete)
{
  auto* list = Make<COwnerList>(70, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY);
  for (int i = 0; i < 3; ++i) {
    list->AddString("Pump@12");
    list->SetItemData(i, static_cast<DWORD_PTR>(100 + i));
  }
  EXPECT_EQ(list->GetItemHeight(0), 30);
  // With LBS_OWNERDRAWFIXED one height serves all rows, so three items cause a single MeasureItem
  // call.
  EXPECT_EQ(list->measured, 1);
  list->GetWxWindow()->SetSize(200, 100);
  list->GetWxWindow()->Refresh();
  // Update paints at once, so the DrawItem records are there before the checks.
  list->GetWxWindow()->Update();
  guitest::Pump();
  ASSERT_FALSE(list->drawn.empty());
  EXPECT_TRUE(list->hadDC);
  EXPECT_EQ(list->lastRect.Height(), 30);
  RECT r;
  ASSERT_EQ(list->GetItemRect(1, &r), LB_OKAY);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.bottom, 60);
  BOOL outside = TRUE;
  // Rows are 30 high, so y = 45 falls into row 1, which spans 30 to 60.
  EXPECT_EQ(list->ItemFromPoint(CPoint(5, 45), outside), 1u);
  EXPECT_FALSE(outside);

  list->DeleteString(1);
  list->ResetContent();
  // DeleteString(1) reports 101 first, then ResetContent reports the remaining rows from the top,
  // 100 and 102.
  EXPECT_EQ(list->deleted, (std::vector<DWORD_PTR>{101, 100, 102}));
  EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(Controls, ReportListRowsAndColumns)
{
  auto* report = Make<CListCtrl>(80, LVS_REPORT | LVS_SINGLESEL | WS_BORDER);
  report->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  EXPECT_EQ(report->GetExtendedStyle(), static_cast<DWORD>(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
  EXPECT_EQ(report->InsertColumn(0, "Name", LVCFMT_CENTER, 80), 0);
  EXPECT_EQ(report->InsertColumn(1, "Key ID 1", LVCFMT_LEFT, 120), 1);
  EXPECT_EQ(report->GetHeaderCtrl()->GetItemCount(), 2);
  EXPECT_EQ(report->GetHeaderCtrl()->GetItemText(1), CString("Key ID 1"));
  EXPECT_EQ(report->GetColumnWidth(1), 120);
  // Only its address matters: it is a pointer value that has to come back unchanged as the row's
  // data.
  int shape = 0;
  EXPECT_EQ(report->InsertItem(LVIF_TEXT | LVIF_PARAM, 0, "+ Group1", 0, 0, 100, reinterpret_cast<LPARAM>(&shape)), 0);
  EXPECT_TRUE(report->SetItemText(0, 1, "K1"));
  EXPECT_EQ(report->GetItemText(0, 0), CString("+ Group1"));
  EXPECT_EQ(report->GetItemText(0, 1), CString("K1"));
  EXPECT_EQ(report->GetItemData(0), reinterpret_cast<DWORD_PTR>(&shape));
  EXPECT_FALSE(report->SetItemText(3, 0, "no such row"));
  // The double click first selects the row, so the selection change is noted before the double
  // click.
  report->ClickItem(0, TRUE);
  EXPECT_EQ(host.Codes(), "notify:80/-101 notify:80/-3");
  host.notes.clear();
  // The row being removed is selected, yet its removal by code must not be told as a selection
  // change.
  EXPECT_TRUE(report->DeleteAllItems());
  EXPECT_EQ(report->GetItemCount(), 0);
  EXPECT_EQ(host.Codes(), "");
}

TEST_F(Controls, TooltipsFollowTheirTools)
{
  auto* button = Make<CButton>(90, BS_PUSHBUTTON, "Go");
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&host));
  ASSERT_TRUE(tips.AddTool(button, "Starts the run"));
  EXPECT_EQ(tips.GetToolText(button), CString("Starts the run"));
  ASSERT_TRUE(button->GetWxWindow()->GetToolTip());
  // Takes the tip off the button's window but keeps the tool registered, so Activate(TRUE) can put
  // it back without another AddTool.
  tips.Activate(FALSE);
  EXPECT_FALSE(button->GetWxWindow()->GetToolTip());
  tips.Activate(TRUE);
  tips.UpdateTipText("Stops it", button);
  EXPECT_EQ(button->GetWxWindow()->GetToolTipText(), wxString("Stops it"));
  // Removing the tool also has to clear the tip from the button's window, which lives on after it.
  tips.DelTool(button);
  EXPECT_EQ(tips.GetToolCount(), 0);
  EXPECT_FALSE(button->GetWxWindow()->GetToolTip());
}

} // namespace
