#pragma once
// NoteDoc.h: the smallest document the framework's tests save and open: a text and a number,
// stored in that order.

#include "platform/Archive.h"
#include "wexgui/Document.h"

class CNoteDoc : public CDocument
{
public:
  CString m_strText;
  int m_nValue = 0;
  void Serialize(CArchive& ar) override
  {
    if (ar.IsStoring())
      ar << m_strText << m_nValue;
    else
      ar >> m_strText >> m_nValue;
  }
  void DeleteContents() override
  {
    m_strText.Empty();
    m_nValue = 0;
  }
};
