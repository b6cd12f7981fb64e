#pragma once
// Document.h: CDocument: a document's file, title, modified flag and views, opened and saved
// through Serialize on the platform's archives.
//
// Saving writes a temporary file beside the target that replaces it only when the whole
// archive was written, so a failed save leaves the old file as it was. A file that is not
// a document of this kind is refused with "Unexpected file format." and leaves nothing open;
// under the framework's sentence the message names the file and the reason (the archive's
// cause, byte offset and class; a folder said to be one; a lack of memory told as that).

#include "platform/CString.h"
#include "wexgui/CmdTarget.h"

#include <vector>

class CArchive;
class CException;
class CFile;
class CFileException;
class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget
{
  DECLARE_DYNAMIC(CDocument)

public:
  CDocument();
  ~CDocument() override;

  // ---- attributes -------------------------------------------------------------------------------------
  const CString& GetTitle() const { return m_strTitle; }
  /// Sets the title and the frames' titles.
  virtual void SetTitle(LPCTSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  /// The full path; the title becomes its file name; with bAddToMRU the path goes to the
  /// recent-file list.
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  void ClearPathName() { m_strPathName.Empty(); }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified();
  virtual void SetModifiedFlag(BOOL bModified = TRUE);
  BOOL m_bAutoDelete = TRUE;
  BOOL m_bEmbedded = FALSE;

  // ---- views ---------------------------------------------------------------------------------------------
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  const std::vector<CView*>& GetViews() const { return m_viewList; }
  /// MFC's walk: a position, then the view at it; null past the last.
  using POSITION = size_t;
  POSITION GetFirstViewPosition() const { return m_viewList.empty() ? 0 : 1; }
  CView* GetNextView(POSITION& rPosition) const;
  /// Sends OnUpdate to every view but pSender.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
  virtual void OnChangedViewList();

  // ---- file work ---------------------------------------------------------------------------------------
  /// Stores or loads the content; the base has none.
  void Serialize(CArchive& ar) override;
  virtual void DeleteContents();
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  virtual void OnCloseDocument();
  /// The ask-to-save prompt for a modified document: Yes saves (FALSE when the save fails),
  /// No discards, Cancel keeps it open (FALSE). TRUE when the document may close.
  virtual BOOL SaveModified();
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  virtual void PreCloseFrame(CFrameWnd* pFrame);
  /// Save (with a path) or save as (lpszPathName null: the file dialog with the template's
  /// filter); bReplace makes the saved path the document's.
  virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
  virtual BOOL DoFileSave();
  /// Tells the user once why an open or save failed (AfxLoadSaveMessage), and the trace.
  /// A failed open also becomes the thread's last load error (platform/LoadError.h), so the
  /// caller of OpenDocumentFile can tell why.
  virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
  virtual CFile* GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
  virtual void ReleaseFile(CFile* pFile, BOOL bAbort);

  afx_msg void OnFileClose();
  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();

  /// Documents also route commands to their template.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  std::vector<CView*> m_viewList;
  BOOL m_bModified = FALSE;

  DECLARE_MESSAGE_MAP()
};

/// Framework messages (the numbers are string ids that programs may override).
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 0xF100;
constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 0xF101;
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF102;
constexpr UINT AFX_IDP_FAILED_INVALID_FORMAT = 0xF103;
constexpr UINT AFX_IDP_FILE_NOT_FOUND = 0xF104;
constexpr UINT AFX_IDP_FAILED_DISK_FULL = 0xF105;
constexpr UINT AFX_IDP_FAILED_ACCESS_READ = 0xF106;
constexpr UINT AFX_IDP_FAILED_ACCESS_WRITE = 0xF107;
constexpr UINT AFX_IDP_FAILED_MEMORY_ALLOC = 0xF108;
/// The texts of those ids: string table entries when the program has them, else ours.
CString AfxFrameworkString(UINT nID);
/// The text of a failed open or save of lpszPathName: the framework's sentence for the fault
/// (its id in *pnIDP), then the file's name when that sentence lacks it, then the reason when
/// the sentence does not already tell it. e null: only nIDPDefault's sentence and the name.
CString AfxLoadSaveMessage(LPCTSTR lpszPathName, const CException* e, BOOL bSaving, UINT nIDPDefault,
                           UINT* pnIDP = nullptr);
