// DocTemplate.cpp: document templates: making documents with their frames and views.

#include "wexgui/DocTemplate.h"

#include "platform/Paths.h"
#include "platform/Resources.h"
#include "wexgui/Document.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/View.h"
#include "wexgui/WinApp.h"

#include <algorithm>

// Builds a document together with its frame and view from three runtime classes, and rates how
// well a path fits the template. The base class holds the shared steps and the document string;
// the multi-document class adds the list of open documents and the full open sequence. That
// sequence makes the document, then the frame, then fills the document, and only then lets the
// views update. A document and its template point at each other, so whichever goes first has to
// clear the link.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
  : m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass), m_nIDResource(nIDResource)
{
  // The string is looked up once, here; an unknown id leaves it empty until SetDocString is
  // called.
  if (const char* psz = FindResourceString(nIDResource))
    m_strDocStrings = psz;
}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
  rString.Empty();
  int start = 0;
  // Skips index line breaks. In "A\nB\n\nC" index 1 gives "B", index 3 gives "C", and index 4
  // returns FALSE. Index 2 is present but empty and returns TRUE, which is why callers test for an
  // empty result as well.
  for (int i = 0; i < static_cast<int>(index); ++i) {
    const int nl = m_strDocStrings.Find('\n', start);
    if (nl < 0)
      return FALSE;
    start = nl + 1;
  }
  const int nl = m_strDocStrings.Find('\n', start);
  rString = nl < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, nl - start);
  return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument()
{
  if (!m_pDocClass)
    return nullptr;
  CObject* pObject = m_pDocClass->CreateObject();
  auto* pDocument = dynamic_cast<CDocument*>(pObject);
  // The cast gives null both for a failed creation and for a class that is no document; deleting a
  // null object does nothing.
  if (!pDocument) {
    delete pObject;
    return nullptr;
  }
  AddDocument(pDocument);
  return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
  CCreateContext context;
  // The context carries the document and the view class into LoadFrame, so that the frame can be
  // given its view.
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  if (!m_pFrameClass)
    return nullptr;
  CObject* pObject = m_pFrameClass->CreateObject();
  auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
  if (!pFrame) {
    delete pObject;
    return nullptr;
  }
  // A frame that fails to load deletes itself.
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
    return nullptr;
  return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
  // A document that has since moved to another template keeps its newer link.
  if (pDoc->m_pDocTemplate == this)
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bAddToMRU, BOOL bMakeVisible)
{
  (void)bAddToMRU;
  return OpenDocumentFile(lpszPathName, bMakeVisible);
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
  rpDocMatch = nullptr;
  const CString path(lpszPathName ? lpszPathName : "");
  for (CDocument* pDoc : GetDocuments()) {
    // Untitled documents have an empty path and are passed over, so an empty path cannot match one
    // of them.
    if (!pDoc->GetPathName().IsEmpty() && pDoc->GetPathName() == path) {
      rpDocMatch = pDoc;
      return yesAlreadyOpen;
    }
  }
  CString strExts;
  if (GetDocString(strExts, filterExt) && !strExts.IsEmpty()) {
    int start = 0;
    for (;;) {
      CString ext = strExts.Tokenize(";", start);
      if (start < 0)
        break;
      ext.Trim();
      if (!ext.IsEmpty() && HasExtension(path, ext))
        return yesAttemptNative;
    }
  }
  // This rating is never noAttempt, so any file finds a template in CDocManager even when no
  // extension fits.
  return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified()
{
  for (CDocument* pDoc : GetDocuments())
    if (!pDoc->SaveModified())
      return FALSE;
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL bEndSession)
{
  (void)bEndSession;
  // Closing a document can delete it and shrink the template's list, so the loop runs over a copy.
  // Each pointer is looked up in a fresh list before use, because an earlier close may have taken
  // that document along.
  for (CDocument* pDoc : GetDocuments()) {
    const std::vector<CDocument*> now = GetDocuments();
    if (std::find(now.begin(), now.end(), pDoc) != now.end())
      pDoc->OnCloseDocument();
  }
}

// ---- CMultiDocTemplate --------------------------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
  : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

// Clears the links because ~CDocument calls RemoveDocument on its template, which would otherwise
// be gone by then.
CMultiDocTemplate::~CMultiDocTemplate()
{
  // Documents still open belong to their frames now.
  for (CDocument* pDoc : m_docList)
    pDoc->m_pDocTemplate = nullptr;
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
  CDocTemplate::AddDocument(pDoc);
  if (std::find(m_docList.begin(), m_docList.end(), pDoc) == m_docList.end())
    m_docList.push_back(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
  CDocTemplate::RemoveDocument(pDoc);
  m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
  CString strDocName;
  if (!GetDocString(strDocName, fileNewName) || strDocName.IsEmpty())
    strDocName = "Untitled";
  CString title;
  // With a new-file name of "Plan" and a count of 2 the title is "Plan3". The count itself rises
  // only after the new document has succeeded, so a failed attempt does not use up a number.
  title.Format("%s%u", strDocName.GetString(), m_nUntitledCount + 1);
  pDocument->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
  return OpenDocumentFile(lpszPathName, TRUE, bMakeVisible);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bAddToMRU, BOOL bMakeVisible)
{
  CDocument* pDocument = CreateNewDocument();
  if (!pDocument) {
    CString text = AfxFrameworkString(AFX_IDP_FAILED_TO_OPEN_DOC);
    if (lpszPathName)
      text.Replace("%1", lpszPathName);
    else
      text.Replace(" %1", "");
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    return nullptr;
  }
  // The frame's view must not take the document away while the frame is being made.
  const BOOL bAutoDelete = pDocument->m_bAutoDelete;
  // With the flag on, losing its last view in a failed frame would delete the document, and the
  // delete below would then be the second one.
  pDocument->m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
  // Restored before any later DestroyWindow, which depends on the flag to remove the document
  // along with its last view.
  pDocument->m_bAutoDelete = bAutoDelete;
  if (!pFrame) {
    delete pDocument;
    return nullptr;
  }
  if (!lpszPathName) {
    // The title is set before OnNewDocument, so an override of that finds it in place and can
    // change it.
    SetDefaultTitle(pDocument);
    if (!pDocument->OnNewDocument()) {
      pFrame->DestroyWindow();
      return nullptr;
    }
    ++m_nUntitledCount;
  } else {
    CWaitCursor wait;
    // The document told the user why; closing its frame takes it away again.
    if (!pDocument->OnOpenDocument(lpszPathName)) {
      pFrame->DestroyWindow();
      return nullptr;
    }
    // The path is recorded only after a successful load, so a file that failed does not reach the
    // recent list from here.
    pDocument->SetPathName(lpszPathName, bAddToMRU);
  }
  // Comes last so that the views' first update sees the finished contents.
  InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
  return pDocument;
}
