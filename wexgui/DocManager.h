#pragma once
// DocManager.h: CDocManager, the application's templates and the framework's file commands,
// with the file dialogs behind a seam.

#include "platform/CString.h"
#include "platform/Object.h"

#include <functional>
#include <vector>

class CDocument;
class CDocTemplate;

class CDocManager : public CObject
{
public:
  CDocManager();
  ~CDocManager() override;

  /// The manager owns the template from now on.
  void AddDocTemplate(CDocTemplate* pTemplate);
  const std::vector<CDocTemplate*>& GetTemplates() const { return m_templateList; }
  int GetOpenDocumentCount() const;
  std::vector<CDocument*> GetDocuments() const;

  /// A new document of the first template (null when there is none or it failed).
  virtual void OnFileNew();
  /// The open dialog, then OpenDocumentFile.
  virtual void OnFileOpen();
  /// Strips one leading and one trailing double quote, finds the file (exact name first,
  /// then ignoring ASCII case), activates it when it is open already, else opens it with
  /// the template whose extension fits (the first template otherwise).
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU = TRUE);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);
  /// The file dialog: bOpenFileDialog chooses open or save; pTemplate gives the filter and
  /// the default extension (null: all templates). fileName is the proposed name in and the
  /// chosen path out. FALSE when cancelled.
  virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate);

  /// Test seam for DoPromptFileName: the handler gets the proposed name, whether it is an
  /// open dialog, the filter text ("Name (*.ext)|*.ext|") and the default extension, sets
  /// the chosen path and returns FALSE to cancel. Null shows the dialogs again.
  using FileDialogHandler =
    std::function<BOOL(CString& fileName, BOOL bOpen, const CString& filter, const CString& defaultExt)>;
  static void SetFileDialogHandlerForTesting(FileDialogHandler handler);

  /// The filter text of the templates (or of one template).
  static CString BuildFilter(const std::vector<CDocTemplate*>& templates);

protected:
  std::vector<CDocTemplate*> m_templateList;
};

/// One leading and one trailing double quote removed (each only when present).
CString AfxStripQuotes(const CString& path);
