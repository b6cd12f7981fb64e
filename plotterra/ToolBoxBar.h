#pragma once
// ToolBoxBar.h: the toolbox pane CToolBoxBar with its toolbox window CToolBoxWnd and page
// window CToolBoxPageWnd: the pages of the Shapes folder's index, and the page commands that
// create, name, save, open and remove pages and keep the index up to date.

#include "plotterra/ToolBoxIndex.h"

#include "platform/Collections.h"
#include "platform/CString.h"
#include "vediagram/ui/VEToolBoxWnd.h"
#include "wexgui/DockingControlBar.h"

#include <functional>
#include <vector>

class CVEToolBoxPage;

/// The child id of the toolbox window in its pane.
inline constexpr UINT IDC_TOOLBOX_WND = 1232;
/// The caption of a page that has no file yet ("新页").
inline constexpr UINT IDS_TOOLBOX_NEW_PAGE = 28067;

/// The page window: the library's, with the program's naming and index behind its save.
class CToolBoxPageWnd : public CVEToolBoxPageWnd
{
  DECLARE_DYNCREATE(CToolBoxPageWnd)

public:
  CToolBoxPageWnd() = default;

  /// The library's page save: a page with a file is saved in place; one without is named
  /// with the rename dialog, written to the Shapes folder and listed in the index, and the
  /// page window is repainted. FALSE when nothing was saved (cancelled, or the file could not
  /// be written, which is reported).
  BOOL SavePageFile() override;
};

/// The toolbox window of the pane. Its page commands come from the toolbox context menu
/// (41100 close, 41072 new, 41071 open, 41073 save) and from the main frame.
class CToolBoxWnd : public CVEMultiToolBoxWnd
{
  DECLARE_DYNCREATE(CToolBoxWnd)

public:
  CToolBoxWnd() = default;

  /// How a save ended.
  enum SaveResult
  {
    saveCancelled,  ///< no page, or the user cancelled the name
    saveInPlace,    ///< written to the file the page came from; the index is not touched
    saveNew,        ///< written under a new name, captioned and listed in the index
    saveFailed      ///< the page file could not be written (reported; nothing changed)
  };

  /// 32815 and 41072: an empty page captioned "新页", made current.
  afx_msg void AddNewPage();
  /// Adds a page captioned "新页", loads the page file at strPath into it and captions it
  /// with the file name less its last four characters. A file that fails to load leaves the
  /// page empty under that caption.
  void AddPageFromFile(const CString& strPath, const CString& strFileName);
  /// A page file named on the command line or by a DDE command: the file name is the text
  /// after the path's last "\" or "/"; the path is looked up as stored paths are (exact
  /// first, then without case). The index is not changed, so the next start does not load it.
  void AddPageFromPath(const CString& strPath);
  /// 40017 and 41073: saves the current page (see SavePage).
  afx_msg void SaveCurrentPageAs();
  /// 32816 and 41100: removes the current page. The index lines that name its file are
  /// dropped; the file stays in the Shapes folder. The last page is never removed.
  afx_msg void RemoveCurrentPage();
  /// Removes the active page and frees the library's drawing cache. FALSE, with nothing
  /// changed, without an active page or when it is the only one.
  BOOL RemoveActivePage();
  /// 32817 and 41071: asks for a page of the Shapes folder (see SetOpenPageChooser), adds it
  /// and lists it in the index unless a line already names it.
  afx_msg void OpenPageFile();
  /// Appends the caption of every page, last page first, lower-cased and trimmed.
  void CollectPageCaptions(CStringArray& arrCaptions) const;

  /// Saves the page that pPageWnd shows: in place when it has a file (a page of the program's
  /// read-only Shapes folder goes to the user's folder under its own name); otherwise asks for a
  /// name with the rename dialog until the name is free (a taken name brings the dialog back
  /// empty) or the user cancels, writes the file, captions the page and rewrites the index.
  /// A page file or index that cannot be written is reported with one message naming it;
  /// a page that was not written keeps its caption and gets no index line.
  static SaveResult SavePage(CVEMultiToolBoxWnd* pToolBox, CVEToolBoxPageWnd* pPageWnd);

  /// Chooses the page that OpenPageFile opens: given the captions of the open pages, TRUE
  /// with the chosen name (the file name less ".trs"). The open-page dialog installs it.
  using OpenPageChooser = std::function<BOOL(const CStringArray& arrOpenCaptions, CString& strName)>;
  static void SetOpenPageChooser(OpenPageChooser chooser);

  DECLARE_MESSAGE_MAP()

protected:
  /// The program's page window class.
  CVEToolBoxPageWnd* CreateToolBoxPageWnd() override;
};

/// The docking pane that holds the toolbox. While it is created it reads the page index and
/// loads the pages it lists, or shows one empty page "新页" when the index lists none.
class CToolBoxBar : public CWEXPDockingControlBar
{
  DECLARE_DYNAMIC(CToolBoxBar)

public:
  CToolBoxBar() = default;
  ~CToolBoxBar() override;

  CToolBoxWnd& GetToolBoxWnd() { return m_wndToolBox; }

  /// Reads the index into the entry list; an index that does not open leaves it unchanged.
  virtual void LoadPageIndex();
  /// The entry with that id, or null.
  virtual const CToolBoxIndexEntry* FindPageEntry(int nId) const;
  /// Builds the pages from the entries (each loaded from the Shapes folders and captioned
  /// with its file name less the last four characters) and opens the first. An entry naming
  /// a file already loaded adds no second page.
  virtual void LoadPages();

  const std::vector<CToolBoxIndexEntry>& GetEntries() const { return m_entries; }

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

  DECLARE_MESSAGE_MAP()

private:
  std::vector<CToolBoxIndexEntry> m_entries;
  CToolBoxWnd m_wndToolBox;
};
