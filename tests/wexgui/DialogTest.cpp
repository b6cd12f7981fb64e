// Guards the dialog base: controls made in code are found by their ids, data exchange carries
// texts, numbers, checks, radio groups and combo choices both ways, a failed conversion or range
// check keeps the dialog open with the focus on the control, Cancel and Escape leave the
// members alone, a dialog that ends in OnInitDialog is never shown, and a member bound with
// DDX_Control takes over a control with what it held.

#include "GuiTestEnv.h"

#include "wexgui/Dialog.h"
#include "wexgui/FileDialog.h"

#include <wx/app.h>
#include <wx/dialog.h>

#include <gtest/gtest.h>

GUITEST_ENVIRONMENT();

namespace {

// The three radio ids are consecutive, because the tests name the group by its first and last id,
// as in GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3). Keep them in a row when ids change.
constexpr int IDC_NAME = 1022, IDC_COUNT = 1023, IDC_RATIO = 1065, IDC_CHECK = 1015, IDC_RADIO1 = 1012,
              IDC_RADIO2 = 1013, IDC_RADIO3 = 1014, IDC_COMBO = 1107, IDC_LIST = 1090, IDC_OTHER = 1099,
              IDC_APPLY = 1067;

// The dialog most of the tests run. The starting values of its members are what the tests expect
// to see in the controls, and the counters record how often a handler or OnInitDialog ran, so
// changing a default here means changing the expectations below.
class CSampleDlg : public CDialog
{
public:
  CSampleDlg() : CDialog(456) {}

  CString m_name = "Pump";
  int m_count = 5;
  double m_ratio = 0.25;
  int m_check = 1;
  // Position within the radio group, counted from 0: 1 stands for IDC_RADIO2, and -1 for none
  // checked.
  int m_radio = 1;
  // A prefix of the combo entry "Tank10", so a lookup that matches only the beginning would choose
  // the wrong entry.
  CString m_key = "Tank1";
  CListBox m_list;
  BOOL m_bEndAtInit = FALSE;
  int m_nApply = 0;
  int m_nNameChanges = 0;
  int m_nInits = 0;

protected:
  // Creation order matters for the radio buttons: a group runs from one control with WS_GROUP to
  // the next one that has it. The controls exist only while the dialog has its window, so this
  // runs anew for each DoModal on the same object.
  void CreateControls() override
  {
    SetWindowText("Sample");
    CStatic* label = AddStatic(-1, "&Name:");
    CEdit* name = AddEdit(IDC_NAME);
    CEdit* count = AddEdit(IDC_COUNT);
    CEdit* ratio = AddEdit(IDC_RATIO);
    CButton* check = AddButton(IDC_CHECK, "Show at start", BS_AUTOCHECKBOX);
    CButton* r1 = AddButton(IDC_RADIO1, "GDI", BS_AUTORADIOBUTTON | WS_GROUP);
    CButton* r2 = AddButton(IDC_RADIO2, "GDI+", BS_AUTORADIOBUTTON);
    CButton* r3 = AddButton(IDC_RADIO3, "Other", BS_AUTORADIOBUTTON);
    // WS_GROUP closes the group that began at IDC_RADIO1. Without it this check box would be
    // counted in with the three radio buttons.
    CButton* other = AddButton(IDC_OTHER, "Separate", BS_AUTOCHECKBOX | WS_GROUP);
    CComboBox* combo = AddComboBox(IDC_COMBO);
    CListBox* list = AddListBox(IDC_LIST, LBS_NOTIFY | WS_VSCROLL | WS_BORDER);
    list->AddString("first");  // before the member takes the control over
    CButton* ok = AddButton(IDOK, "OK", BS_DEFPUSHBUTTON);
    CButton* cancel = AddButton(IDCANCEL, "Cancel");
    CButton* apply = AddButton(IDC_APPLY, "Apply");
    SetLayout(std::move(CDlgLayout::Column()
                          .Add(std::move(CDlgLayout::Grid(2, {1})
                                           .Add(label)
                                           .Add(name, 0, CDlgLayout::expand, CSize(160, 0))
                                           .Add(count)
                                           .Add(ratio)))
                          .Add(check)
                          .Add(std::move(CDlgLayout::Row().Add(r1).Add(r2).Add(r3)))
                          .Add(other)
                          .Add(combo, 0, CDlgLayout::expand)
                          .Add(list, 1, CDlgLayout::expand, CSize(0, 80))
                          .Add(std::move(CDlgLayout::Row().AddStretch().Add(ok).Add(cancel).Add(apply)), 0,
                               CDlgLayout::expand)));
  }
  // The combo is filled before the base class call, since the exchange can choose m_key only among
  // strings already in the list. The entries keep the order given: "Tank10" is 0, "Tank1" is 1 and
  // "Pump" is 2, and the tests rely on these positions.
  BOOL OnInitDialog() override
  {
    ++m_nInits;
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
    for (const char* s : {"Tank10", "Tank1", "Pump"})
      combo->AddString(s);
    CDialog::OnInitDialog();
    if (m_bEndAtInit)
      EndDialog(IDCANCEL);
    return TRUE;
  }
  // One routine serves both directions, and pDX tells which is under way. Each DDV check directly
  // follows the DDX call of its own control, because a failed check sends the focus to the control
  // exchanged last. Putting another DDX call between them would select the wrong field.
  void DoDataExchange(CDataExchange* pDX) override
  {
    DDX_Text(pDX, IDC_NAME, m_name);
    // Besides checking on the way back, this limits the edit while the user types.
    DDV_MaxChars(pDX, m_name, 10);
    DDX_Text(pDX, IDC_COUNT, m_count);
    DDV_MinMaxInt(pDX, m_count, 1, 10);
    DDX_Text(pDX, IDC_RATIO, m_ratio);
    DDV_MinMaxDouble(pDX, m_ratio, 0.0, 1.0);
    DDX_Check(pDX, IDC_CHECK, m_check);
    DDX_Radio(pDX, IDC_RADIO1, m_radio);
    DDX_CBString(pDX, IDC_COMBO, m_key);
    DDX_Control(pDX, IDC_LIST, m_list);
  }
  afx_msg void OnApply() { ++m_nApply; }
  afx_msg void OnNameChange() { ++m_nNameChanges; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSampleDlg, CDialog)
  ON_BN_CLICKED(IDC_APPLY, OnApply)
  ON_EN_CHANGE(IDC_NAME, OnNameChange)
END_MESSAGE_MAP()

CEdit* Edit(CDialog& d, int id)
{
  // Gives null when the id is missing or belongs to another kind of control. The tests use the
  // result directly, so the id must be that of an edit made in CreateControls.
  return dynamic_cast<CEdit*>(d.GetDlgItem(id));
}
CButton* Button(CDialog& d, int id)
{
  return dynamic_cast<CButton*>(d.GetDlgItem(id));
}

// Runs the dialog with fn as the user.
INT_PTR RunDialog(CDialog& dlg, const std::function<int(CDialog&)>& fn)
{
  // The hook takes the place of the modal loop: DoModal calls fn with the dialog already filled.
  // What fn returns becomes the result only if the dialog has not ended by then. The hook is
  // static and so shared by all dialogs, which is why it is cleared afterwards; a hook left behind
  // would keep ARealModalLoopEndsWithTheButton from entering a real loop.
  CDialog::SetModalHookForTesting(fn);
  const INT_PTR r = dlg.DoModal();
  CDialog::SetModalHookForTesting(nullptr);
  return r;
}

TEST(Dialog, ControlsShowTheMembersAndOkBringsTheEditsBack)
{
  CSampleDlg dlg;
  bool ran = false;
  const INT_PTR r = RunDialog(dlg, [&](CDialog& d) {
    ran = true;
    EXPECT_EQ(&d, &dlg);
    CString s;
    d.GetWindowText(s);
    EXPECT_EQ(s, CString("Sample"));
    d.GetDlgItemText(IDC_NAME, s);
    EXPECT_EQ(s, CString("Pump"));
    d.GetDlgItemText(IDC_COUNT, s);
    EXPECT_EQ(s, CString("5"));
    d.GetDlgItemText(IDC_RATIO, s);
    EXPECT_EQ(s, CString("0.25"));
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_CHECK), 1u);
    EXPECT_EQ(d.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3), IDC_RADIO2);
    // The member took the list over, with the item made before.
    EXPECT_EQ(dlg.m_list.GetSafeHwnd(), d.GetDlgItem(IDC_LIST)->GetSafeHwnd());
    EXPECT_EQ(dlg.m_list.GetCount(), 1);
    // S1: Tank1 is chosen, not Tank10 that merely begins with it.
    auto* combo = static_cast<CComboBox*>(d.GetDlgItem(IDC_COMBO));
    EXPECT_EQ(combo->GetCurSel(), 1);
    // Filling the edit from m_name must not count as a change by the user.
    EXPECT_EQ(dlg.m_nNameChanges, 0);

    // TypeText replaces the whole text and counts as one change, hence "Valve" and not
    // "PumpValve", and m_nNameChanges is 1 at the end.
    Edit(d, IDC_NAME)->TypeText("Valve");
    // Blanks around a number are accepted and give 7, while trailing letters as in "7x" are
    // refused in a later test.
    Edit(d, IDC_COUNT)->TypeText(" 7 ");
    Edit(d, IDC_RATIO)->TypeText("0.125");
    Button(d, IDC_CHECK)->Click();
    Button(d, IDC_RADIO3)->Click();
    combo->ChooseItem(2);
    Button(d, IDC_APPLY)->Click();
    EXPECT_FALSE(d.IsEnded());
    Button(d, IDOK)->Click();
    EXPECT_TRUE(d.IsEnded());
    return IDCANCEL;  // not used: OK ended it
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(dlg.m_name, CString("Valve"));
  EXPECT_EQ(dlg.m_count, 7);
  EXPECT_DOUBLE_EQ(dlg.m_ratio, 0.125);
  EXPECT_EQ(dlg.m_check, 0);
  EXPECT_EQ(dlg.m_radio, 2);
  EXPECT_EQ(dlg.m_key, CString("Pump"));
  EXPECT_EQ(dlg.m_nApply, 1);
  EXPECT_EQ(dlg.m_nNameChanges, 1);
  // The window is gone once DoModal returns, and the bound list member must have let go of its
  // control as well.
  EXPECT_FALSE(dlg.GetSafeHwnd());
  EXPECT_FALSE(dlg.m_list.GetSafeHwnd());
}

TEST(Dialog, MaxCharsLimitsTyping)
{
  CSampleDlg dlg;
  RunDialog(dlg, [&](CDialog& d) {
    // Twelve letters are typed and the first ten stay, the limit set by DDV_MaxChars.
    Edit(d, IDC_NAME)->TypeText("ABCDEFGHIJKL");
    CString s;
    d.GetDlgItemText(IDC_NAME, s);
    EXPECT_EQ(s, CString("ABCDEFGHIJ"));
    return IDCANCEL;
  });
}

TEST(Dialog, BadInputKeepsTheDialogOpenOnTheControl)
{
  struct Case
  {
    const char* name;
    int control;
    const char* text;
    const char* message;
  };
  // 42, 0 and 1.5 convert and then fail the range check, which names the limits. The other texts
  // fail in the conversion before any range is looked at, so they bring the shorter message:
  // 99999999999 does not fit a 32-bit int, 1e400 is beyond the largest double, and an empty text
  // is not taken as 0.
  const Case cases[] = {
    {"above the range", IDC_COUNT, "42", "Please enter an integer between 1 and 10."},
    {"below the range", IDC_COUNT, "0", "Please enter an integer between 1 and 10."},
    {"not a number", IDC_COUNT, "seven", "Please enter an integer."},
    {"trailing letters", IDC_COUNT, "7x", "Please enter an integer."},
    {"too large for an int", IDC_COUNT, "99999999999", "Please enter an integer."},
    {"empty", IDC_COUNT, "", "Please enter an integer."},
    {"a double out of range", IDC_RATIO, "1.5", "Please enter a number between 0 and 1."},
    {"a double that overflows", IDC_RATIO, "1e400", "Please enter a number."},
    {"not a finite double", IDC_RATIO, "nan", "Please enter a number."},
    {"a comma is no decimal point", IDC_RATIO, "0,5", "Please enter a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so that the count of one message below belongs to this case alone.
    guitest::MessageBoxes boxes;
    boxes.Install();
    CSampleDlg dlg;
    const INT_PTR r = RunDialog(dlg, [&](CDialog& d) {
      Edit(d, c.control)->TypeText(c.text);
      Button(d, IDOK)->Click();
      EXPECT_FALSE(d.IsEnded());
      // The control's text is selected for the correction.
      int from = -1, to = -1;
      Edit(d, c.control)->GetSel(from, to);
      EXPECT_EQ(from, 0);
      EXPECT_EQ(to, static_cast<int>(strlen(c.text)));
      // Mended, OK goes through.
      Edit(d, c.control)->TypeText("1");
      // "1" lies within both ranges, 1 to 10 and 0 to 1, so the same correction suits either
      // control.
      Button(d, IDOK)->Click();
      EXPECT_TRUE(d.IsEnded());
      return IDCANCEL;
    });
    EXPECT_EQ(r, IDOK);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], CString(c.message));
  }
}

TEST(Dialog, CancelEscapeAndTheCloseBoxLeaveTheMembers)
{
  const std::function<void(CDialog&)> ways[] = {
    [](CDialog& d) { Button(d, IDCANCEL)->Click(); },
    [](CDialog& d) {
      // Escape is sent as a key event to the dialog's own window, as no real keyboard is involved.
      wxKeyEvent key(wxEVT_CHAR_HOOK);
      key.m_keyCode = WXK_ESCAPE;
      key.SetEventObject(d.GetWxWindow());
      d.GetWxWindow()->HandleWindowEvent(key);
    },
    [](CDialog& d) { d.GetWxWindow()->Close(); },
  };
  for (size_t i = 0; i < std::size(ways); ++i) {
    SCOPED_TRACE(i);
    CSampleDlg dlg;
    const INT_PTR r = RunDialog(dlg, [&](CDialog& d) {
      Edit(d, IDC_NAME)->TypeText("Changed");
      Edit(d, IDC_COUNT)->TypeText("9");
      ways[i](d);
      EXPECT_TRUE(d.IsEnded());
      // Deliberately the opposite of the expected result: IDCANCEL from DoModal then proves that
      // the way of closing ended the dialog, not the hook.
      return IDOK;
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(dlg.m_name, CString("Pump"));
    EXPECT_EQ(dlg.m_count, 5);
  }
}

TEST(Dialog, EnterPressesTheDefaultButton)
{
  CSampleDlg dlg;
  const INT_PTR r = RunDialog(dlg, [&](CDialog& d) {
    // The default button's id is in the low word; the high word carries a flag that there is one.
    EXPECT_EQ(LOWORD(d.GetDefID()), IDOK);
    Edit(d, IDC_COUNT)->SetFocus();
    Edit(d, IDC_COUNT)->TypeText("3");
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_RETURN;
    // The key goes to the edit, not to the dialog, so it must travel up from the child before the
    // default button is pressed.
    key.SetEventObject(d.GetDlgItem(IDC_COUNT)->GetWxWindow());
    d.GetDlgItem(IDC_COUNT)->GetWxWindow()->HandleWindowEvent(key);
    return IDCANCEL;
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(dlg.m_count, 3);
}

TEST(Dialog, TheHookResultEndsADialogLeftOpen)
{
  CSampleDlg dlg;
  // 77 is no button's id, so it can only have come from the hook.
  EXPECT_EQ(RunDialog(dlg, [](CDialog&) { return 77; }), 77);
  EXPECT_EQ(dlg.m_name, CString("Pump"));
  // The same object runs again with new controls.
  EXPECT_EQ(RunDialog(dlg, [](CDialog& d) {
              // One item and not two: the second run starts with a fresh list, to which
              // CreateControls adds "first" again.
              EXPECT_EQ(static_cast<CSampleDlg&>(d).m_list.GetCount(), 1);
              return IDCANCEL;
            }),
            IDCANCEL);
  EXPECT_EQ(dlg.m_nInits, 2);
}

TEST(Dialog, ARealModalLoopEndsWithTheButton)
{
  CSampleDlg dlg;
  // No hook is set here. The call is queued before DoModal and runs once the modal loop handles
  // pending events. If the OK click did not end that loop, the test would hang in DoModal.
  wxTheApp->CallAfter([&] {
    EXPECT_TRUE(dynamic_cast<wxDialog*>(dlg.GetWxWindow())->IsModal());
    Edit(dlg, IDC_COUNT)->TypeText("8");
    Button(dlg, IDOK)->Click();
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_count, 8);
}

TEST(Dialog, EndingInOnInitDialogNeverShowsIt)
{
  CSampleDlg dlg;
  dlg.m_bEndAtInit = TRUE;
  bool shown = false;
  EXPECT_EQ(RunDialog(dlg, [&](CDialog&) {
              shown = true;
              // Would be the result if the hook ran; IDCANCEL has to come from EndDialog in
              // OnInitDialog.
              return IDOK;
            }),
            IDCANCEL);
  EXPECT_FALSE(shown);
}

TEST(Dialog, RadioGroupsAndUncheckedRadios)
{
  CSampleDlg dlg;
  dlg.m_radio = -1;  // a stored value outside the group checks none
  RunDialog(dlg, [&](CDialog& d) {
    EXPECT_EQ(d.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3), 0);
    // The check box after the group is a group of its own.
    Button(d, IDC_OTHER)->Click();
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_OTHER), 1u);
    d.CheckRadioButton(IDC_RADIO1, IDC_RADIO3, IDC_RADIO1);
    EXPECT_EQ(d.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3), IDC_RADIO1);
    Button(d, IDC_RADIO2)->Click();
    EXPECT_EQ(d.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3), IDC_RADIO2);
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_RADIO1), 0u);
    // Brings the radio choice into m_radio by hand, because leaving with IDCANCEL does not.
    // IDC_RADIO2 gives 1.
    d.UpdateData(TRUE);
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.m_radio, 1);
}

TEST(Dialog, ModelessDialogsHideOnEnd)
{
  CSampleDlg dlg;
  ASSERT_TRUE(dlg.Create(456));
  EXPECT_TRUE(dlg.IsWindowVisible());
  EXPECT_EQ(dlg.GetTemplateID(), 456u);
  dlg.SetDlgItemText(IDC_NAME, "Motor");
  // The parameter is unsigned, so -3 travels as its bit pattern and is cast back after reading.
  // The control itself handles it as a signed number.
  dlg.SetDlgItemInt(IDC_COUNT, static_cast<UINT>(-3));
  BOOL ok = FALSE;
  EXPECT_EQ(static_cast<int>(dlg.GetDlgItemInt(IDC_COUNT, &ok)), -3);
  EXPECT_TRUE(ok);
  dlg.SetDlgItemText(IDC_COUNT, "x");
  // A failed conversion also gives 0, so only the flag tells it from a real 0.
  EXPECT_EQ(dlg.GetDlgItemInt(IDC_COUNT, &ok), 0u);
  EXPECT_FALSE(ok);
  EXPECT_EQ(dlg.m_nNameChanges, 0);
  // Ending a modeless dialog only hides it. The window stays until DestroyWindow is called.
  Button(dlg, IDCANCEL)->Click();
  EXPECT_TRUE(dlg.IsEnded());
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_TRUE(dlg.DestroyWindow());
  // wxWidgets may put off deleting a top-level window until the event loop runs, so the loop gets
  // its turn while dlg still exists.
  guitest::Pump();
}

// An owner-drawn list bound with DDX_Control measures and draws through the member.
class CPictureList : public CListBox
{
public:
  // Counts the calls, so the test can tell that this override was asked and how often.
  int measured = 0;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override
  {
    ++measured;
    mis->itemHeight = 27;
  }
  void DrawItem(LPDRAWITEMSTRUCT) override {}
};

class CPickDlg : public CDialog
{
public:
  CPickDlg() : CDialog(188) {}
  CPictureList m_list;

protected:
  void CreateControls() override
  {
    // With LBS_OWNERDRAWFIXED one height holds for all items, so a single measurement is enough.
    // The control starts as a plain CListBox, and only DDX_Control puts CPictureList in its place.
    CListBox* list = AddListBox(IDC_LIST, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL);
    list->AddString("Pump@12");
    list->GetItemHeight(0);  // the toolkit lays the list out before the member is bound
    AddButton(IDOK, "OK", BS_DEFPUSHBUTTON);
    SetLayout(std::move(CDlgLayout::Column().Add(list, 1, CDlgLayout::expand, CSize(200, 100)).Add(GetDlgItem(IDOK))));
  }
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_LIST, m_list); }
};

TEST(Dialog, AMemberListTakesOverTheMeasuring)
{
  CPickDlg dlg;
  RunDialog(dlg, [&](CDialog&) {
    EXPECT_EQ(dlg.m_list.GetCount(), 1);
    // The height asked for in CreateControls came before the binding. Getting 27 shows that it was
    // not kept and that the member was asked instead.
    EXPECT_EQ(dlg.m_list.GetItemHeight(0), 27);
    EXPECT_EQ(dlg.m_list.measured, 1);
    return IDOK;
  });
}

TEST(FileDialog, TheChooserStandsInForTheUser)
{
  // The chooser replaces the system dialog and returns the chosen paths. It is static, like the
  // modal hook, so it stays in force for later dialogs until replaced or cleared.
  CFileDialog::SetChooserForTesting([](const CFileDialog& d) {
    EXPECT_FALSE(d.IsOpenDialog());
    EXPECT_EQ(d.GetFilter(), CString("Diagram (*.jmg)|*.jmg|All Files (*.*)|*.*||"));
    return std::vector<CString>{"/home/u/plans/Boiler"};
  });
  // The chosen path ends in "Boiler" without an extension, so the default "jmg" is added and all
  // the name parts below are taken from "/home/u/plans/Boiler.jmg".
  CFileDialog save(FALSE, "jmg", "Untitled", OFN_OVERWRITEPROMPT, "Diagram (*.jmg)|*.jmg|All Files (*.*)|*.*||");
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetPathName(), CString("/home/u/plans/Boiler.jmg"));
  EXPECT_EQ(save.GetFileName(), CString("Boiler.jmg"));
  EXPECT_EQ(save.GetFileTitle(), CString("Boiler"));
  EXPECT_EQ(save.GetFileExt(), CString("jmg"));
  EXPECT_EQ(save.GetFolderPath(), CString("/home/u/plans"));

  // The dot in the folder name "a.b" must not be mistaken for an extension, and ".svg" is kept
  // although the default is "jmg".
  CFileDialog::SetChooserForTesting([](const CFileDialog&) { return std::vector<CString>{"/data/a.b/pump.svg"}; });
  CFileDialog open(TRUE, "jmg");
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetPathName(), CString("/data/a.b/pump.svg"));  // it had an extension

  // An empty list of paths stands for Cancel.
  CFileDialog::SetChooserForTesting([](const CFileDialog&) { return std::vector<CString>{}; });
  EXPECT_EQ(open.DoModal(), IDCANCEL);
  CFileDialog::SetChooserForTesting(nullptr);

  CFolderPickerDialog::SetChooserForTesting([](const CFolderPickerDialog& d) {
    EXPECT_EQ(d.GetTitle(), CString("Path setting..."));
    EXPECT_EQ(d.GetInitialFolder(), CString("/srv/images/"));
    // Trailing slashes are dropped, both of them here, giving "/srv/export".
    return CString("/srv/export//");
  });
  CFolderPickerDialog folder("/srv/images/");
  folder.SetTitle("Path setting...");
  ASSERT_EQ(folder.DoModal(), IDOK);
  EXPECT_EQ(folder.GetPathName(), CString("/srv/export"));
  // The root is the exception: stripping its slash would leave an empty path.
  CFolderPickerDialog::SetChooserForTesting([](const CFolderPickerDialog&) { return CString("/"); });
  ASSERT_EQ(folder.DoModal(), IDOK);
  EXPECT_EQ(folder.GetPathName(), CString("/"));
  // For folders an empty string stands for Cancel.
  CFolderPickerDialog::SetChooserForTesting([](const CFolderPickerDialog&) { return CString(); });
  EXPECT_EQ(folder.DoModal(), IDCANCEL);
  CFolderPickerDialog::SetChooserForTesting(nullptr);
}

} // namespace
