#pragma once
// PlotterraDoc.h: CPlotterraDoc, one diagram (a .jmg file) held in its data model.

#include "wexgui/Document.h"

class CMyExtDataModel;

/// The document of the one template. It owns its data model and hands every content
/// question to it: storage, title, emptying and the modified state.
class CPlotterraDoc : public CDocument
{
  DECLARE_DYNCREATE(CPlotterraDoc)

public:
  CPlotterraDoc();
  ~CPlotterraDoc() override;

  /// The model's SerializeS2 with the ruler flag, for loading and storing alike.
  void Serialize(CArchive& ar) override;
  /// The model's document title as well.
  void SetTitle(LPCTSTR lpszTitle) override;
  /// The model's state; the document keeps none of its own.
  BOOL IsModified() override;
  void SetModifiedFlag(BOOL bModified = TRUE) override;
  /// Empties the model.
  void DeleteContents() override;
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
  /// After a successful save the model counts as clean; a failed save leaves it as it was.
  BOOL OnSaveDocument(LPCTSTR lpszPathName) override;

  /// Never null while the document lives.
  CMyExtDataModel* m_pDataModel = nullptr;
  /// Rulers shown (1 in a new document); stored in the file with the model. The view's ruler
  /// command writes it and its first update applies it.
  int m_nRulerFlag = 1;

  DECLARE_MESSAGE_MAP()
};
