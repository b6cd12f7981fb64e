#pragma once
// DocTemplate.h: document templates: which document, frame and view classes belong together
// and the template's document string (title, names, file filter, extension, type id).

#include "platform/CString.h"
#include "platform/Object.h"
#include "wexgui/CmdTarget.h"

#include <vector>

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget
{
  DECLARE_DYNAMIC(CDocTemplate)

public:
  /// Parts of the document string, split at "\n".
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };

  ~CDocTemplate() override;

  /// The document string of the resource id: the string table entry, or the text given with
  /// SetDocString.
  virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
  void SetDocString(LPCTSTR lpszDocString) { m_strDocStrings = lpszDocString; }
  const CString& GetDocStrings() const { return m_strDocStrings; }
  UINT GetResourceID() const { return m_nIDResource; }

  virtual CDocument* CreateNewDocument();
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);
  virtual std::vector<CDocument*> GetDocuments() const = 0;
  /// Null path: a new document; otherwise opens the file. Null when it failed (reported).
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bAddToMRU, BOOL bMakeVisible);
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;
  /// How well the path fits: yesAlreadyOpen (rpDocMatch set) or yesAttemptNative for the
  /// template's extension (ASCII case ignored), else yesAttemptForeign.
  virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);

  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  UINT m_nIDResource;
  BOOL m_bAutoDelete = TRUE;

protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
  CString m_strDocStrings;
};

class CMultiDocTemplate : public CDocTemplate
{
  DECLARE_DYNAMIC(CMultiDocTemplate)

public:
  CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                    CRuntimeClass* pViewClass);
  ~CMultiDocTemplate() override;

  std::vector<CDocument*> GetDocuments() const override { return m_docList; }
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bAddToMRU, BOOL bMakeVisible) override;
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  /// The new-file name (or "Untitled") followed by a counter: "Plotterra1", "Plotterra2".
  void SetDefaultTitle(CDocument* pDocument) override;

  UINT m_nUntitledCount = 0;

protected:
  std::vector<CDocument*> m_docList;
};
