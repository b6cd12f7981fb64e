// DocManager.cpp: the application's templates and the framework's file commands.

#include "wexgui/DocManager.h"

#include "platform/Paths.h"
#include "wexgui/DocTemplate.h"
#include "wexgui/Document.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/View.h"
#include "wexgui/WinApp.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <filesystem>

namespace {
// Routes the New, Open, save-all and close-all commands to a list of owned document templates.
// Opening a file runs from the prompt through path clean-up to a vote: the templates rate the
// path, and the winner either has its open document brought to the front or loads the file.
// Templates must be added first, since an empty list can neither make nor open a document. The
// dialog handler below is shared by every manager and stands in for the real file dialogs while it
// is set.
CDocManager::FileDialogHandler g_fileDialogHandler;
}

CString AfxStripQuotes(const CString& path)
{
  CString s = path;
  // The length is tested again for the closing quote because a lone quote character is already
  // empty after the first step.
  if (s.GetLength() > 0 && s[0] == '"')
    s = s.Mid(1);
  if (s.GetLength() > 0 && s[s.GetLength() - 1] == '"')
    s = s.Left(s.GetLength() - 1);
  return s;
}

CDocManager::CDocManager() = default;

CDocManager::~CDocManager()
{
  // Deleting a CMultiDocTemplate clears the back pointer of its open documents, so these may
  // outlive the manager.
  for (CDocTemplate* p : m_templateList)
    delete p;
  m_templateList.clear();
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
  // Null and repeated templates are ignored; a template listed twice would be deleted twice by the
  // destructor.
  if (pTemplate && std::find(m_templateList.begin(), m_templateList.end(), pTemplate) == m_templateList.end())
    m_templateList.push_back(pTemplate);
}

int CDocManager::GetOpenDocumentCount() const { return static_cast<int>(GetDocuments().size()); }

std::vector<CDocument*> CDocManager::GetDocuments() const
{
  std::vector<CDocument*> docs;
  for (CDocTemplate* p : m_templateList)
    for (CDocument* d : p->GetDocuments())
      docs.push_back(d);
  return docs;
}

void CDocManager::OnFileNew()
{
  if (m_templateList.empty())
    return;
  // A null path asks the template for a new, untitled document.
  m_templateList.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
  CString newName;
  if (!DoPromptFileName(newName, 0, 0, TRUE, nullptr))
    return;
  if (CWinApp* pApp = AfxGetApp())
    pApp->OpenDocumentFile(newName);
  else
    OpenDocumentFile(newName);
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU)
{
  CString path = AfxStripQuotes(lpszFileName ? lpszFileName : "");
  if (path.IsEmpty() || m_templateList.empty())
    return nullptr;
  // A name from outside may differ from the file in letter case or use "\".
  std::error_code ec;
  // The error_code overloads do not throw; a path that cannot be examined counts as not found and
  // goes to the lookup.
  if (!std::filesystem::exists(path.GetString(), ec)) {
    const CString found = LookupPath(path);
    if (!found.IsEmpty())
      path = found;
  }
  // The path becomes absolute and normalised, "/a/./b/../x.jmg" giving "/a/x.jmg".
  // CDocument::SetPathName stores paths in the same form, and MatchDocType relies on that when it
  // compares them as text.
  std::filesystem::path abs = std::filesystem::absolute(path.GetString(), ec);
  if (!ec)
    path = CString(abs.lexically_normal().string());

  CDocTemplate* pBest = nullptr;
  CDocument* pOpen = nullptr;
  CDocTemplate::Confidence best = CDocTemplate::noAttempt;
  for (CDocTemplate* pTemplate : m_templateList) {
    CDocument* pMatch = nullptr;
    const CDocTemplate::Confidence c = pTemplate->MatchDocType(path, pMatch);
    // Confidence values ascend with the quality of the fit, and only a strictly better one
    // replaces the best so far. With two templates answering yesAttemptForeign the earlier one is
    // kept; a later yesAttemptNative beats both.
    if (c > best) {
      best = c;
      pBest = pTemplate;
      if (c == CDocTemplate::yesAlreadyOpen)
        pOpen = pMatch;
    }
    if (c == CDocTemplate::yesAlreadyOpen)
      break;
  }
  if (pOpen) {
    // Already open: its window comes to the front.
    if (!pOpen->GetViews().empty())
      if (CFrameWnd* pFrame = pOpen->GetViews().front()->GetParentFrame()) {
        pFrame->ActivateFrame();
        CWinApp* pApp = AfxGetApp();
        // The document's own frame is activated first, then the main window around it, unless they
        // are the same frame.
        if (auto* pMain = pApp ? dynamic_cast<CFrameWnd*>(pApp->m_pMainWnd) : nullptr)
          if (pMain != pFrame)
            pMain->ActivateFrame();
      }
    return pOpen;
  }
  if (!pBest)
    return nullptr;
  return pBest->OpenDocumentFile(path, bAddToMRU, TRUE);
}

BOOL CDocManager::SaveAllModified()
{
  // The first refusal ends the loop, so later templates are not asked; documents saved before it
  // stay saved.
  for (CDocTemplate* p : m_templateList)
    if (!p->SaveAllModified())
      return FALSE;
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
  // CDocument::OnCloseDocument does not ask about changes, so a caller that wants the prompt runs
  // SaveAllModified first.
  for (CDocTemplate* p : m_templateList)
    p->CloseAllDocuments(bEndSession);
}

void CDocManager::SetFileDialogHandlerForTesting(FileDialogHandler handler) { g_fileDialogHandler = std::move(handler); }

CString CDocManager::BuildFilter(const std::vector<CDocTemplate*>& templates)
{
  CString filter;
  for (CDocTemplate* p : templates) {
    CString name, ext;
    // A template lacking a filter name or an extension is left out whole, which keeps the text in
    // strict name and pattern pairs for DoPromptFileName to split.
    if (!p->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty())
      continue;
    if (!p->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty())
      continue;
    CString patterns;
    int start = 0;
    for (;;) {
      CString e = ext.Tokenize(";", start);
      if (start < 0)
        break;
      if (!patterns.IsEmpty())
        patterns += ';';
      // Extensions carry their own dot: ".jmg;.jmx" becomes "*.jmg;*.jmx".
      patterns += "*" + e;
    }
    filter += name + "|" + patterns + "|";
  }
  return filter;
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
  (void)nIDSTitle, (void)lFlags;
  const std::vector<CDocTemplate*> templates = pTemplate ? std::vector<CDocTemplate*>{pTemplate} : m_templateList;
  const CString filter = BuildFilter(templates);
  CString defaultExt;
  // The first template's first extension is the default, so ".jmg;.jmx" gives ".jmg".
  if (!templates.empty() && templates.front()->GetDocString(defaultExt, CDocTemplate::filterExt))
    defaultExt = defaultExt.SpanExcluding(";");
  if (g_fileDialogHandler)
    return g_fileDialogHandler(fileName, bOpenFileDialog, filter, defaultExt);
  // Without a toolkit application no dialog can be shown, and the call ends as if cancelled.
  if (!wxTheApp)
    return FALSE;

  // The toolkit's filters match letter case; an upper-case twin of each pattern lets
  // "PLANT.JMG" show as well.
  wxString wildcard;
  int start = 0;
  for (;;) {
    CString name = filter.Tokenize("|", start);
    if (start < 0)
      break;
    CString patterns = filter.Tokenize("|", start);
    if (start < 0)
      break;
    CString upper = patterns;
    upper.MakeUpper();
    if (!wildcard.empty())
      wildcard += "|";
    // "Plans|*.jmg|" turns into "Plans|*.jmg;*.JMG", and the all-files entry follows it.
    wildcard += wxString::FromUTF8(name.GetString()) + "|" + wxString::FromUTF8(patterns.GetString()) + ";" +
                wxString::FromUTF8(upper.GetString());
  }
  if (!wildcard.empty())
    wildcard += "|";
  wildcard += "All Files (*.*)|*";

  CWinApp* pApp = AfxGetApp();
  wxWindow* pParent = pApp && pApp->m_pMainWnd ? pApp->m_pMainWnd->GetWxWindow() : nullptr;
  const wxString title = bOpenFileDialog ? "Open" : "Save As";
  const wxFileName proposed(wxString::FromUTF8(fileName.GetString()));
  wxFileDialog dlg(pParent, title, proposed.GetPath(), proposed.GetFullName(), wildcard,
                   bOpenFileDialog ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST) : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
  if (dlg.ShowModal() != wxID_OK)
    return FALSE;
  // Names pass to and from the toolkit as UTF-8. The extension test below looks only behind the
  // last slash, so the dot in "/a.b/plan" does not count and a save yields "/a.b/plan.jmg".
  CString chosen(dlg.GetPath().utf8_str().data());
  // A save name without an extension gets the template's.
  if (!bOpenFileDialog && !defaultExt.IsEmpty() && chosen.Mid(chosen.ReverseFind('/') + 1).Find('.') < 0)
    chosen += defaultExt;
  fileName = chosen;
  return TRUE;
}
