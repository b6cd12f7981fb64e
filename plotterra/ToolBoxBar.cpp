// ToolBoxBar.cpp: the toolbox pane, its toolbox window and page window.

#include "plotterra/ToolBoxBar.h"

#include "platform/Folders.h"
#include "platform/Paths.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEToolBox.h"
#include "vediagram/ui/VERenameDlg.h"
#include "wexgui/WinApp.h"

#include <algorithm>
#include <utility>

namespace {

// Fills the toolbox pane with pages of shapes read from files, and keeps an index of the files to
// load at the next start. The pane reads the index while it is created and builds its pages from
// the entries. Later page commands change the toolbox first and then the index on disk, so the
// pane's entry list shows the state at start-up and does not follow them. The toolbox window and
// the page window share one static save routine, which decides between saving in place and asking
// for a name.
constexpr UINT ID_TOOLBOX_CLOSE = 41100;
constexpr UINT ID_TOOLBOX_OPEN = 41071;
constexpr UINT ID_TOOLBOX_NEW = 41072;
constexpr UINT ID_TOOLBOX_SAVE = 41073;

// One chooser serves all toolbox windows. As a local static it is built on first use, so it can be
// installed before a toolbox exists; until then it is empty and OpenPageFile does nothing.
CToolBoxWnd::OpenPageChooser& Chooser()
{
  static CToolBoxWnd::OpenPageChooser chooser;
  return chooser;
}

CString NewPageCaption()
{
  CString s;
  if (!s.LoadString(IDS_TOOLBOX_NEW_PAGE))
    s = "新页";
  return s;
}

void ReportPageNotSaved(const CString& strPath)
{
  AfxMessageBox(FormatString("The toolbox page could not be saved to %s.", strPath.GetString()), MB_OK | MB_ICONEXCLAMATION);
}

void ReportIndexNotWritten(const CString& strReason)
{
  const CString path = CToolBoxIndex::GetWritePath();
  CString text = FormatString("The toolbox page index %s could not be written.", path.GetString());
  if (!strReason.IsEmpty())
    text += "\n" + strReason;
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

/// Where a page that has a file is saved: that file, unless it lies in a read-only Shapes
/// folder (the program's, with its starter pages); then a file of the same name in the
/// folder that is written, where the page is found first from then on.
CString InPlaceSavePath(const CString& strFile)
{
  // For /a/Shapes/x.trs the folder is /a/Shapes. If that is one of the read folders and not the
  // written one, the result is x.trs in the written folder; otherwise the path comes back
  // unchanged. The folders are compared as text, so another spelling of the same folder does not
  // match.
  const int nSlash = strFile.ReverseFind('/');
  const CString folder = nSlash > 0 ? strFile.Left(nSlash) : CString();
  const CString write = GetShapesFolder();
  const CStringArray reads = GetShapesReadFolders();
  for (int i = 0; i < reads.GetSize(); ++i)
    if (reads[i] == folder && folder != write)
      return ToolBoxPageWritePath(ToolBoxFileNameOfPath(strFile));
  return strFile;
}

/// Loads the index, applies one rewrite and writes it back; a failure is reported.
template <typename Rewrite>
void RewriteIndex(Rewrite rewrite)
{
  // The index is read anew for each change instead of being taken from the pane's entries, which
  // may be older than the file.
  CToolBoxIndex index;
  index.Load();
  rewrite(index);
  CString reason;
  if (!index.Save(&reason))
    ReportIndexNotWritten(reason);
}

} // namespace

// ---- CToolBoxPageWnd ------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CToolBoxPageWnd, CVEToolBoxPageWnd)

BOOL CToolBoxPageWnd::SavePageFile()
{
  // Without a toolbox argument SavePage finds the owner through the page window and leaves the
  // repaint to this method. Only a new name calls for one, since saving in place changes no
  // caption.
  const CToolBoxWnd::SaveResult result = CToolBoxWnd::SavePage(nullptr, this);
  if (result == CToolBoxWnd::saveNew && GetSafeHwnd())
    Invalidate(TRUE);
  return result == CToolBoxWnd::saveInPlace || result == CToolBoxWnd::saveNew;
}

// ---- CToolBoxWnd ----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CToolBoxWnd, CVEMultiToolBoxWnd)

BEGIN_MESSAGE_MAP(CToolBoxWnd, CVEMultiToolBoxWnd)
  ON_COMMAND(ID_TOOLBOX_CLOSE, RemoveCurrentPage)
  ON_COMMAND(ID_TOOLBOX_OPEN, OpenPageFile)
  ON_COMMAND(ID_TOOLBOX_NEW, AddNewPage)
  ON_COMMAND(ID_TOOLBOX_SAVE, SaveCurrentPageAs)
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CVEToolBoxPageWnd* CToolBoxWnd::CreateToolBoxPageWnd()
{
  m_pPageWnd = new CToolBoxPageWnd;
  return m_pPageWnd;
}

void CToolBoxWnd::AddNewPage() { AddPage(NewPageCaption(), TRUE); }

void CToolBoxWnd::AddPageFromFile(const CString& strPath, const CString& strFileName)
{
  // The new page is made current at once, because the load and the caption below act on the
  // current page.
  AddPage(NewPageCaption(), TRUE);
  if (CVEToolBoxPageWnd* pPageWnd = GetToolBoxWnd())
    pPageWnd->LoadResFile(strPath);
  SetActivePageCaption(ToolBoxCaptionOfFileName(strFileName));
  if (RecalcLayout() && GetSafeHwnd())
    Invalidate(TRUE);
}

void CToolBoxWnd::AddPageFromPath(const CString& strPath)
{
  // When the lookup finds nothing the path is used as given. The caption comes from the given path
  // in both cases, not from the spelling found on disk.
  const CString found = LookupPath(strPath);
  AddPageFromFile(found.IsEmpty() ? strPath : found, ToolBoxFileNameOfPath(strPath));
}

CToolBoxWnd::SaveResult CToolBoxWnd::SavePage(CVEMultiToolBoxWnd* pToolBox, CVEToolBoxPageWnd* pPageWnd)
{
  CVEToolBoxPage* pPage = pPageWnd ? pPageWnd->GetCurrentPage() : nullptr;
  if (!pPage)
    return saveCancelled;

  if (pPage->HasFile()) {
    pPage->SetModifyFlag(TRUE);
    // An unchanged path means the page is written back to its own file. A different one means a
    // copy goes to the written folder, which is created first; failing to create it counts as a
    // failed save. The file name stays the same, so the index needs no change.
    const CString strPath = InPlaceSavePath(pPage->GetFileName());
    const BOOL bSaved = strPath == pPage->GetFileName() ? pPageWnd->SaveFile()
                                                        : EnsureFolder(GetShapesFolder()) && pPageWnd->SaveResFile(strPath);
    if (!bSaved) {
      ReportPageNotSaved(strPath);
      return saveFailed;
    }
    return saveInPlace;
  }

  CString strFileName, strCaption;
  for (;;) {
    CVERenameDlg dlg(nullptr);
    if (dlg.DoModal() != IDOK)
      return saveCancelled;
    ToolBoxNamesFromTyped(dlg.m_strName, strFileName, strCaption);
    // A taken name asks again; the user may give another one or cancel.
    if (!ToolBoxPageFileExists(strFileName))
      break;
  }

  const CString strPath = ToolBoxPageWritePath(strFileName);
  EnsureFolder(GetShapesFolder());
  if (!pPageWnd->SaveResFile(strPath)) {
    ReportPageNotSaved(strPath);
    return saveFailed;
  }
  // SetActivePageCaption reaches only the active page, so it is used when the saved page is the
  // active one of its toolbox; otherwise the page object gets the caption directly. The layout is
  // redone only for a toolbox that was passed in.
  if (CVEMultiToolBoxWnd* pOwner = pToolBox ? pToolBox : pPageWnd->GetToolBox(); pOwner && pOwner->GetActivePage() == pPage) {
    pOwner->SetActivePageCaption(strCaption);
    if (pToolBox && pToolBox->RecalcLayout() && pToolBox->GetSafeHwnd())
      pToolBox->Invalidate(TRUE);
  } else {
    pPage->SetObjectCaption(strCaption);
  }
  // Reached only once the page file is written, so a failed save adds no index line. If the index
  // itself cannot be written, that is reported and the result is still saveNew.
  RewriteIndex([&](CToolBoxIndex& index) { index.ApplySave(strFileName, ToolBoxFileMatch(strPath)); });
  return saveNew;
}

void CToolBoxWnd::SaveCurrentPageAs() { SavePage(this, GetToolBoxWnd()); }

BOOL CToolBoxWnd::RemoveActivePage()
{
  const int nActive = GetActiveIndex();
  if (nActive < 0 || GetPageCount() <= 1)
    return FALSE;
  RemovePage(nActive);
  gfxData.FreeObjectCache();
  return TRUE;
}

void CToolBoxWnd::RemoveCurrentPage()
{
  CVEToolBoxPage* pPage = GetActivePage();
  if (!pPage || !pPage->HasFile()) {
    RemoveActivePage();
    return;
  }
  // The page goes with the removal; its file is what the index lines are matched against.
  const auto namesFile = ToolBoxFileMatch(pPage->GetFileName());
  // A refused removal, as for the last page, must leave the index alone, or the page would still
  // show but be missing at the next start.
  if (!RemoveActivePage())
    return;
  RewriteIndex([&](CToolBoxIndex& index) { index.ApplyRemove(namesFile); });
}

void CToolBoxWnd::OpenPageFile()
{
  CStringArray captions;
  CollectPageCaptions(captions);
  CString strName;
  // The chooser is tested before the call because calling an empty std::function throws.
  if (!Chooser() || !Chooser()(captions, strName) || strName.IsEmpty())
    return;
  // The chosen name "basic" becomes "basic.trs" here, and AddPageFromFile cuts the last four
  // characters again for the caption "basic".
  const CString strFileName = strName + ".trs";
  const CString strPath = ToolBoxPageReadPath(strFileName);
  AddPageFromFile(strPath, strFileName);
  RewriteIndex([&](CToolBoxIndex& index) { index.ApplyOpen(strFileName, ToolBoxFileMatch(strPath)); });
}

void CToolBoxWnd::CollectPageCaptions(CStringArray& arrCaptions) const
{
  for (int i = GetPageCount() - 1; i >= 0; --i) {
    CString caption = GetPage(i)->GetObjectCaption();
    caption.MakeLower();
    caption.Trim();
    arrCaptions.Add(caption);
  }
}

void CToolBoxWnd::SetOpenPageChooser(OpenPageChooser chooser) { Chooser() = std::move(chooser); }

// ---- CToolBoxBar ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CToolBoxBar, CWEXPDockingControlBar)

BEGIN_MESSAGE_MAP(CToolBoxBar, CWEXPDockingControlBar)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CToolBoxBar::~CToolBoxBar()
{
  m_entries.clear();
  // The window is destroyed while the toolbox object is still whole; members and the base pane are
  // torn down only after this body.
  if (m_wndToolBox.GetSafeHwnd())
    m_wndToolBox.DestroyWindow();
}

int CToolBoxBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  if (CWEXPDockingControlBar::OnCreate(lpCreateStruct) == -1)
    return -1;
  // The toolbox window has to exist before LoadPages, which adds its pages to it.
  m_wndToolBox.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBRS_BORDER_TOP, CRect(0, 0, 100, 100), this,
                      IDC_TOOLBOX_WND);
  SetFillWindow(&m_wndToolBox);
  LoadPages();
  return 0;
}

void CToolBoxBar::LoadPageIndex()
{
  CToolBoxIndex index;
  if (!index.Load())
    return;
  std::vector<CToolBoxIndexEntry> entries = index.GetEntries();
  // Entries are appended, so a second call would list them twice.
  m_entries.insert(m_entries.end(), entries.begin(), entries.end());
}

const CToolBoxIndexEntry* CToolBoxBar::FindPageEntry(int nId) const
{
  // The first entry with the id wins. The pointer leads into m_entries and may dangle once
  // LoadPageIndex adds to it.
  const auto it = std::find_if(m_entries.begin(), m_entries.end(), [nId](const CToolBoxIndexEntry& e) { return e.m_nId == nId; });
  return it == m_entries.end() ? nullptr : &*it;
}

void CToolBoxBar::LoadPages()
{
  LoadPageIndex();
  // Covers an index that did not open as well as one without lines, so the toolbox starts with at
  // least one page.
  if (m_entries.empty()) {
    m_wndToolBox.AddPage(NewPageCaption(), FALSE);
    m_wndToolBox.ActivatePage(0);
    return;
  }
  std::vector<CString> loaded;
  for (const CToolBoxIndexEntry& entry : m_entries) {
    const CString strPath = ToolBoxPageReadPath(entry.m_strFileName);
    // An index written before duplicates were refused may list a file twice.
    const auto sameFile = ToolBoxFileMatch(strPath);
    if (std::any_of(loaded.begin(), loaded.end(), [&](const CString& name) { return sameFile(name); }))
      continue;
    // Noted before the load, so a file that fails to load still counts and a later duplicate adds
    // no second page.
    loaded.push_back(entry.m_strFileName);

    const CString strCaption = ToolBoxCaptionOfFileName(entry.m_strFileName);
    m_wndToolBox.AddPage(strCaption, FALSE);
    if (CVEToolBoxPageWnd* pPageWnd = m_wndToolBox.GetToolBoxWnd())
      pPageWnd->LoadResFile(strPath);
    m_wndToolBox.SetActivePageCaption(strCaption);
  }
  m_wndToolBox.ActivatePage(0);
}
