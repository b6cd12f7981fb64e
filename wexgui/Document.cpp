// Document.cpp: CDocument: file commands, the ask-to-save prompt, and open and save through
// archives with one clear message on failure.

#include "wexgui/Document.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/LoadError.h"
#include "platform/Resources.h"
#include "wexgui/DocManager.h"
#include "wexgui/DocTemplate.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/View.h"
#include "wexgui/WinApp.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>

// Holds the life of a document: its views, its path and title, its modified flag, and the way to
// and from a file. Save commands narrow down to DoSave, which settles the name, and
// OnSaveDocument, which writes through an archive; opening mirrors this in OnOpenDocument.
// Failures of both kinds are turned into CException objects and end in one message box. With
// m_bAutoDelete set, the document deletes itself when its last view goes or when it is closed, so
// callers must not touch it after such a call.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CString AfxFrameworkString(UINT nID)
{
  // A string in the resources takes precedence over the built-in English text below.
  if (const char* psz = FindResourceString(nID))
    return psz;
  switch (nID) {
  case AFX_IDP_FAILED_TO_OPEN_DOC:
    return "Failed to open document %1.";
  case AFX_IDP_FAILED_TO_SAVE_DOC:
    return "Failed to save document %1.";
  case AFX_IDP_ASK_TO_SAVE:
    return "Save changes to %1?";
  case AFX_IDP_FAILED_INVALID_FORMAT:
    return "Unexpected file format.";
  case AFX_IDP_FILE_NOT_FOUND:
    return "%1 was not found.";
  case AFX_IDP_FAILED_DISK_FULL:
    return "There is not enough room on the disk to save %1.";
  case AFX_IDP_FAILED_ACCESS_READ:
    return "%1 cannot be opened: access is denied.";
  case AFX_IDP_FAILED_ACCESS_WRITE:
    return "%1 cannot be saved: access is denied.";
  case AFX_IDP_FAILED_MEMORY_ALLOC:
    return "Out of memory.";
  // An unknown id gives an empty text, not an error.
  default:
    return "";
  }
}

namespace {
CString FormatWithName(UINT nID, const CString& name)
{
  CString text = AfxFrameworkString(nID);
  text.Replace("%1", name);
  return text;
}

/// A standard library exception in the framework's terms, so that it is reported as the others.
class CStdLibException : public CException
{
public:
  // The text is copied, so it does not depend on the lifetime of the caught exception.
  explicit CStdLibException(const std::exception& e) : m_strWhat(e.what()) {}
  CString GetErrorMessage() const override { return m_strWhat; }

private:
  CString m_strWhat;
};

// Makes a path absolute and normalised, "/a/./b/../c.jmg" giving "/a/c.jmg", the form CDocManager
// uses to recognise an open file. An empty path stays empty, which marks a document without a
// file, and a path that cannot be resolved is returned unchanged.
CString FullPath(const CString& path)
{
  if (path.IsEmpty())
    return path;
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path.GetString(), ec);
  return ec ? path : CString(p.lexically_normal().string());
}
}  // namespace

CDocument::CDocument() = default;

CDocument::~CDocument()
{
  // The views are detached by hand because RemoveView would end in OnChangedViewList, which closes
  // and deletes a document without views, and this one is already being destroyed.
  for (CView* pView : m_viewList)
    pView->m_pDocument = nullptr;
  m_viewList.clear();
  if (m_pDocTemplate)
    m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
  m_strTitle = lpszTitle ? lpszTitle : "";
  for (CView* pView : m_viewList)
    if (CFrameWnd* pFrame = pView->GetParentFrame())
      pFrame->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
  m_strPathName = FullPath(lpszPathName ? lpszPathName : "");
  // The title is the part behind the last slash: "/work/plan.jmg" gives "plan.jmg". With no slash
  // ReverseFind returns -1, so the whole name is used.
  SetTitle(m_strPathName.Mid(m_strPathName.ReverseFind('/') + 1));
  if (bAddToMRU)
    if (CWinApp* pApp = AfxGetApp())
      pApp->AddToRecentFileList(m_strPathName);
}

BOOL CDocument::IsModified() { return m_bModified; }

void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

void CDocument::AddView(CView* pView)
{
  // Null and already attached views are ignored, so a single RemoveView is enough to detach a
  // view.
  if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
    return;
  m_viewList.push_back(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
  auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
  if (it == m_viewList.end())
    return;
  m_viewList.erase(it);
  // Cleared before the notification, since OnChangedViewList may delete this document when the
  // last view has gone.
  pView->m_pDocument = nullptr;
  OnChangedViewList();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
  // A position is the view's index plus one, and 0 means the end. With two views, position 1
  // returns the first and moves on to 2, which returns the second and moves on to 0. A position
  // beyond the list is reset to 0 and gives null.
  if (rPosition == 0 || rPosition > m_viewList.size()) {
    rPosition = 0;
    return nullptr;
  }
  CView* pView = m_viewList[rPosition - 1];
  rPosition = rPosition < m_viewList.size() ? rPosition + 1 : 0;
  return pView;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
  // The loop runs over a copy, so an OnUpdate that adds or removes views does not disturb the
  // iteration. The sender is skipped, as it already knows of its change.
  const std::vector<CView*> views = m_viewList;
  for (CView* pView : views)
    if (pView != pSender)
      pView->OnUpdate(pSender, lHint, pHint);
}

void CDocument::OnChangedViewList()
{
  // The last view going takes the document with it.
  if (m_viewList.empty() && m_bAutoDelete) {
    // OnCloseDocument may have deleted this object, so the return has to follow at once.
    OnCloseDocument();
    return;
  }
  for (CView* pView : m_viewList)
    if (CFrameWnd* pFrame = pView->GetParentFrame())
      pFrame->OnUpdateFrameTitle(TRUE);
}

// The base document has no data of its own; a derived class reads or writes its fields here.
void CDocument::Serialize(CArchive& ar) { (void)ar; }

// Runs for a new document, before a load, after a failed load and on closing. An override must
// therefore cope with being called again when the contents are already empty.
void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
  DeleteContents();
  m_strPathName.Empty();
  // The flag is cleared after DeleteContents, in case an override of that marks the document as
  // modified.
  SetModifiedFlag(FALSE);
  return TRUE;
}

CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
  auto* pFile = new CFile;
  // On failure the reason is left in pError and nothing remains to be freed; on success the caller
  // hands the file to ReleaseFile.
  if (!pFile->Open(lpszFileName, nOpenFlags, pError)) {
    delete pFile;
    return nullptr;
  }
  return pFile;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
  if (!pFile)
    return;
  // Abort gives the file up without the normal completion that Close performs. If Close throws,
  // the delete below has not run, so the caller's failure path can still call this again with
  // bAbort set.
  if (bAbort)
    pFile->Abort();
  else
    pFile->Close();
  delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
  CFileException fe;
  // The file is opened before the old contents are dropped, so a file that cannot be opened leaves
  // the document as it was.
  CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
  if (!pFile) {
    ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  }
  DeleteContents();
  // The document counts as modified during the load; only a complete load clears the flag at the
  // end.
  SetModifiedFlag();
  // Shared by all the handlers below. The file is released and the half-read contents are dropped
  // before the message box comes up.
  auto fail = [&](CException* e, UINT nIDPDefault) {
    ReleaseFile(pFile, TRUE);
    DeleteContents();
    ReportSaveLoadException(lpszPathName, e, FALSE, nIDPDefault);
    return FALSE;
  };
  try {
    // The archive lives inside the try block, so it is destroyed before a handler releases the
    // file under it. bNoFlushOnDelete keeps its destructor from flushing during that unwinding.
    CArchive loadArchive(pFile, CArchive::load | CArchive::bNoFlushOnDelete);
    CWaitCursor wait;
    // An empty file is an empty document, as the shell's "new document" makes them.
    if (pFile->GetLength() != 0)
      Serialize(loadArchive);
    loadArchive.Close();
    ReleaseFile(pFile, FALSE);
  } catch (CArchiveException& e) {
    // A fault in the document's own fields names no class; it is the document's.
    if (e.m_strClassName.IsEmpty())
      e.m_strClassName = GetRuntimeClass()->m_lpszClassName;
    return fail(&e, AFX_IDP_FAILED_TO_OPEN_DOC);
  } catch (CException& e) {
    return fail(&e, AFX_IDP_FAILED_TO_OPEN_DOC);
  } catch (std::bad_alloc&) {
    // std::bad_alloc is wrapped so that AfxLoadSaveMessage recognises it as a memory failure.
    CMemoryException me;
    return fail(&me, AFX_IDP_FAILED_TO_OPEN_DOC);
  } catch (std::exception& e) {
    CStdLibException se(e);
    // The wrapper matches none of the types AfxLoadSaveMessage looks for, so the default id given
    // here, the format message, is the one shown.
    return fail(&se, AFX_IDP_FAILED_INVALID_FORMAT);
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
  CFileException fe;
  CFile* pFile = GetFile(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
  if (!pFile) {
    ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
  }
  auto fail = [&](CException* e) {
    ReleaseFile(pFile, TRUE);
    ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
  };
  try {
    CArchive saveArchive(pFile, CArchive::store | CArchive::bNoFlushOnDelete);
    CWaitCursor wait;
    Serialize(saveArchive);
    // Closing writes out what the archive still buffers. It has to come before the file is closed,
    // and inside the try block so that a write error at this point is reported.
    saveArchive.Close();
    // Closing the file puts the new contents in place; until then the old file stands.
    ReleaseFile(pFile, FALSE);
  } catch (CException& e) {
    return fail(&e);
  } catch (std::bad_alloc&) {
    CMemoryException me;
    return fail(&me);
  } catch (std::exception& e) {
    CStdLibException se(e);
    return fail(&se);
  }
  // Reached only after the file has closed without error; a failed save leaves the modified flag
  // alone.
  SetModifiedFlag(FALSE);
  return TRUE;
}

CString AfxLoadSaveMessage(LPCTSTR lpszPathName, const CException* e, BOOL bSaving, UINT nIDPDefault, UINT* pnIDP)
{
  const CString name = lpszPathName ? lpszPathName : "";
  UINT nIDP = nIDPDefault;
  // The sentences that tell the cause themselves need no reason line under them.
  BOOL bToldCause = FALSE;
  if (const auto* pFileEx = dynamic_cast<const CFileException*>(e)) {
    // Here the path names a directory. The general sentence is kept and the reason line below
    // explains it, instead of a sentence about access or a missing file.
    if (pFileEx->m_lOsError == EISDIR) {
      nIDP = bSaving ? AFX_IDP_FAILED_TO_SAVE_DOC : AFX_IDP_FAILED_TO_OPEN_DOC;
    } else {
      switch (pFileEx->m_cause) {
      case CFileException::fileNotFound:
      case CFileException::badPath:
        nIDP = AFX_IDP_FILE_NOT_FOUND;
        bToldCause = TRUE;
        break;
      case CFileException::diskFull:
        nIDP = AFX_IDP_FAILED_DISK_FULL;
        bToldCause = TRUE;
        break;
      case CFileException::accessDenied:
        nIDP = bSaving ? AFX_IDP_FAILED_ACCESS_WRITE : AFX_IDP_FAILED_ACCESS_READ;
        bToldCause = TRUE;
        break;
      default:
        break;
      }
    }
  } else if (const auto* pArEx = dynamic_cast<const CArchiveException*>(e)) {
    // These causes describe unreadable input, so they select the format message only when loading;
    // a save keeps its default sentence.
    if (!bSaving) {
      switch (pArEx->m_cause) {
      case CArchiveException::endOfFile:
      case CArchiveException::badIndex:
      case CArchiveException::badClass:
      case CArchiveException::badSchema:
      case CArchiveException::badFormat:
      case CArchiveException::newerVersion:
        nIDP = AFX_IDP_FAILED_INVALID_FORMAT;
        break;
      default:
        break;
      }
    }
  } else if (dynamic_cast<const CMemoryException*>(e)) {
    nIDP = AFX_IDP_FAILED_MEMORY_ALLOC;
  }
  // The id finally chosen goes back to the caller, which passes it on to the message box.
  if (pnIDP)
    *pnIDP = nIDP;

  CString text = FormatWithName(nIDP, name);
  // Some sentences have no %1, such as "Unexpected file format."; the name then follows on a line
  // of its own. "/a/p.jmg was not found." already contains it and stays as it is.
  if (!name.IsEmpty() && text.Find(name) < 0)
    text += "\n" + name;
  // Without an exception there is no reason to give, and a sentence that names its cause gets no
  // second explanation.
  if (e && !bToldCause) {
    CString reason;
    if (dynamic_cast<const CMemoryException*>(e))
      reason = bSaving ? "There is not enough memory to save it." : "There is not enough memory to load it.";
    else if (const CLoadError why = CLoadError::FromException(*e, name); bSaving && why.m_kind == CLoadError::otherError)
      reason = CString("It could not be written (") + e->what() + ").";
    else
      reason = why.GetSentence();
    if (!reason.IsEmpty())
      text += "\n" + reason;
  }
  return text;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
  UINT nIDP = nIDPDefault;
  const CString text = AfxLoadSaveMessage(lpszPathName, e, bSaving, nIDPDefault, &nIDP);
  // A failed load is also passed to ReportLoadError as a structured error, while a failed save
  // only leaves a trace line. Without an exception the load is recorded as a format error.
  if (!bSaving) {
    CLoadError error;
    if (e) {
      error = CLoadError::FromException(*e, lpszPathName);
    } else {
      error.m_kind = CLoadError::formatError;
      error.m_strFileName = lpszPathName;
      error.m_strReason = "it is not in the expected format";
    }
    ReportLoadError(TR_ARCHIVE, error);
  } else {
    VETRACE(TR_ARCHIVE, "%s: not saved: %s", lpszPathName ? lpszPathName : "",
            e ? e->GetErrorMessage().GetString() : "unexpected error");
  }
  AfxMessageBox(text, MB_ICONEXCLAMATION, nIDP);
}

void CDocument::OnCloseDocument()
{
  // Views go with their frames; the document must not delete itself on the way.
  const BOOL bAutoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;
  // Each pass takes at least one view off the list, which is what ends the loop. With auto-delete
  // off, emptying the list does not start another close from OnChangedViewList.
  while (!m_viewList.empty()) {
    CView* pView = m_viewList.front();
    CFrameWnd* pFrame = pView->GetParentFrame();
    // A view without a living frame has no window to destroy and is simply detached.
    if (!pFrame || !pFrame->GetSafeHwnd()) {
      RemoveView(pView);
      continue;
    }
    PreCloseFrame(pFrame);
    pFrame->DestroyWindow();
    // A view whose frame did not take it along leaves the list anyway.
    if (!m_viewList.empty() && m_viewList.front() == pView)
      RemoveView(pView);
  }
  m_bAutoDelete = bAutoDelete;
  DeleteContents();
  // Must stay the last statement, since no member can be used after it. A document with
  // auto-delete off survives, empty and without views.
  if (m_bAutoDelete)
    delete this;
}

BOOL CDocument::SaveModified()
{
  // TRUE means that the caller may go on. An unmodified document gets there without a question.
  if (!IsModified())
    return TRUE;
  CString name;
  if (m_strPathName.IsEmpty()) {
    name = m_strTitle;
    if (name.IsEmpty())
      name = "Untitled";
  } else {
    name = m_strPathName.Mid(m_strPathName.ReverseFind('/') + 1);
  }
  switch (AfxMessageBox(FormatWithName(AFX_IDP_ASK_TO_SAVE, name), MB_YESNOCANCEL | MB_ICONEXCLAMATION,
                        AFX_IDP_ASK_TO_SAVE)) {
  case IDCANCEL:
    return FALSE;
  case IDYES:
    // A save that fails, or whose file dialog is cancelled, returns FALSE and so stops the close
    // as Cancel does. Answering No falls to the default and lets the caller go on without saving.
    return DoFileSave();
  default:
    return TRUE;
  }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
  for (CView* pView : m_viewList)
    if (pView->GetParentFrame() != pFrameArg)
      return TRUE;  // another frame still shows the document
  // Reached when no view sits in another frame, so closing this frame would end the document and
  // its changes matter.
  return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd* pFrame) { (void)pFrame; }

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
  CString newName = lpszPathName ? lpszPathName : "";
  // An empty name means that the user has to choose one; the current path is the first proposal.
  if (newName.IsEmpty()) {
    newName = m_strPathName;
    if (bReplace && newName.IsEmpty()) {
      newName = m_strTitle;
      // A title can hold characters that do not belong in a file name, so it is cut at the first
      // of them. "Plan: A" with the extensions ".jmg;.jmx" is proposed as "Plan.jmg".
      const int iBad = newName.FindOneOf(":/\\");
      if (iBad >= 0)
        newName = newName.Left(iBad);
      CString strExt;
      if (m_pDocTemplate && m_pDocTemplate->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.IsEmpty())
        newName += strExt.SpanExcluding(";");
    }
    CWinApp* pApp = AfxGetApp();
    // With no application or no manager there is no way to ask, and the save ends as if cancelled.
    // A document without a template passes null, which offers the filters of all templates.
    if (!pApp || !pApp->m_pDocManager ||
        !pApp->m_pDocManager->DoPromptFileName(newName, 0, 0, FALSE, m_pDocTemplate))
      return FALSE;
  }
  CWaitCursor wait;
  // A failed save leaves the old file as it was, so there is nothing to remove here.
  if (!OnSaveDocument(newName))
    return FALSE;
  // The new path and title are taken over only after the write succeeded. Without bReplace the
  // document keeps its old name and the file is just a copy.
  if (bReplace)
    SetPathName(newName);
  return TRUE;
}

BOOL CDocument::DoFileSave()
{
  // A document that has no file yet goes through the dialog; any other is written straight to its
  // own path.
  if (m_strPathName.IsEmpty())
    return DoSave(nullptr);
  return DoSave(m_strPathName);
}

void CDocument::OnFileClose()
{
  if (!SaveModified())
    return;
  // The document may be deleted by this call, so nothing may follow it.
  OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

// The null name forces the dialog even when the document already has a path, which is then the
// proposal.
void CDocument::OnFileSaveAs() { DoSave(nullptr); }

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  // The document's own handlers come first, and only a command they leave goes on to the template.
  // Without a template the result is FALSE, so the command counts as unhandled here.
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
