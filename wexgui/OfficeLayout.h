#pragma once
// OfficeLayout.h: how the ribbon puts a panel's elements into toolkit controls, and the
// picture conversions it shares. Inside the framework; programs use OfficeBar.h.

#include "wexgui/OfficeElements.h"

#include <wx/bitmap.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/panel.h>
#include <wx/ribbon/toolbar.h>
#include <wx/sizer.h>

#include <map>
#include <memory>

class CBitmap;

/// Builds one panel: buttons go into rows of ribbon buttons; small controls (check boxes,
/// combo boxes, groups) stack three to a column; a separator ends the current run.
class CWEXPOfficeLayout
{
public:
  CWEXPOfficeLayout(CWEXPOfficeBar* pBar, wxRibbonPanel* pPanel);
  ~CWEXPOfficeLayout();
  CWEXPOfficeLayout(const CWEXPOfficeLayout&) = delete;
  CWEXPOfficeLayout& operator=(const CWEXPOfficeLayout&) = delete;

  CWEXPOfficeBar* GetBar() const { return m_pBar; }
  wxRibbonPanel* GetPanel() const { return m_pPanel; }
  /// The parent for controls of the panel.
  wxWindow* GetParentWindow() const { return m_pPanel; }

  /// Adds a button for the element to the current button row (made on demand).
  void AddButton(CWEXPOfficeButton* pButton);
  /// Adds a row to the current column of stacked rows, three rows a column.
  void AddStackedRow(wxWindow* pWindow);
  void AddStackedRow(wxSizer* pSizer);
  /// A row of small tools for the elements (a group's buttons); gaps where separators are.
  wxRibbonToolBar* MakeToolRow(wxWindow* pParent, const std::vector<CWEXPOfficeBaseElement*>& elements);
  /// Ends the current button row and column of stacked rows.
  void EndRun();
  void AddSeparator();
  /// Lays the panel out; the destructor calls it.
  void Finish();

  /// An id for a toolkit item of the ribbon, apart from every command id.
  int NewItemId();

private:
  CWEXPOfficeBar* m_pBar;
  wxRibbonPanel* m_pPanel;
  wxBoxSizer* m_pSizer;
  wxRibbonButtonBar* m_pButtonRow = nullptr;
  wxBoxSizer* m_pStack = nullptr;
  int m_nStackRows = 0;
  bool m_bFinished = false;
};

/// The object (a reference) as a const cls* when it is one, else null.
#define WEXP_KIND_OF(cls, object) \
  ((object).IsKindOf(RUNTIME_CLASS(cls)) ? static_cast<const cls*>(&(object)) : nullptr)

/// A bitmap as the toolkit shows it (alpha kept); wxNullBitmap for an empty bitmap.
wxBitmap WEXPToWxBitmap(const CBitmap& bitmap);
/// A transparent square for buttons without a picture.
wxBitmap WEXPBlankBitmap(int nSize);
/// The label of a menu or button text: "&" mnemonics kept for menus, removed for buttons.
wxString WEXPToWx(const CString& text);
wxString WEXPButtonLabel(const CString& text);
