// PlotterraDoc.cpp: the document: everything goes to its data model.

#include "plotterra/PlotterraDoc.h"

#include "plotterra/MyExtDataModel.h"

// Passes the framework's document calls on to one data model, which the constructor creates and
// the destructor deletes. Title changes and emptying also run the CDocument version; the modified
// state lives in the model alone.
IMPLEMENT_DYNCREATE(CPlotterraDoc, CDocument)

BEGIN_MESSAGE_MAP(CPlotterraDoc, CDocument)
END_MESSAGE_MAP()

CPlotterraDoc::CPlotterraDoc() : m_pDataModel(new CMyExtDataModel) {}

CPlotterraDoc::~CPlotterraDoc()
{
  delete m_pDataModel;
}

void CPlotterraDoc::Serialize(CArchive& ar)
{
  m_pDataModel->SerializeS2(ar, m_nRulerFlag);
}

void CPlotterraDoc::SetTitle(LPCTSTR lpszTitle)
{
  m_pDataModel->SetDocTitle(CString(lpszTitle));
  CDocument::SetTitle(lpszTitle);
}

BOOL CPlotterraDoc::IsModified()
{
  return m_pDataModel->IsModified();
}

void CPlotterraDoc::SetModifiedFlag(BOOL bModified)
{
  // CDocument's version is not called, so any flag it keeps does not follow; IsModified reads the
  // model instead.
  m_pDataModel->SetModifiedFlag(bModified);
}

void CPlotterraDoc::DeleteContents()
{
  CDocument::DeleteContents();
  // The model is emptied in place, so m_pDataModel still points to the same object afterwards.
  m_pDataModel->ResetContent();
}

BOOL CPlotterraDoc::OnNewDocument()
{
  return CDocument::OnNewDocument();
}

BOOL CPlotterraDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
  return CDocument::OnOpenDocument(lpszPathName);
}

BOOL CPlotterraDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
  if (!CDocument::OnSaveDocument(lpszPathName))
    return FALSE;
  m_pDataModel->SetClean();
  SetModifiedFlag(FALSE);
  return TRUE;
}
