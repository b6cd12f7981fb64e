#pragma once
// ArchiveTestClasses.h: small serialisable classes for the archive tests and the fuzzer.

#include "platform/Archive.h"
#include "platform/CString.h"

#include <vector>

/// A node with values, owned children and links that may point anywhere in the graph.
class CTestNode : public CObject
{
  DECLARE_SERIAL(CTestNode)
public:
  ~CTestNode() override
  {
    for (CObject* c : m_children)
      delete c;
  }
  void Serialize(CArchive& ar) override
  {
    if (ar.IsStoring()) {
      ar << m_nValue << m_dValue << m_strName << static_cast<DWORD>(m_children.size());
      for (CObject* c : m_children)
        ar << c;
      ar.WriteCount(static_cast<DWORD>(m_links.size()));
      for (CObject* l : m_links)
        ar << l;
    } else {
      ar >> m_nValue >> m_dValue >> m_strName;
      DWORD n = ar.ReadCount(1);
      for (DWORD i = 0; i < n; ++i) {
        // Children are owned: a reference to an object read before would be freed twice.
        BOOL shared = FALSE;
        CObject* c = ar.ReadObject(nullptr, &shared);
        if (shared)
          ar.ThrowException(CArchiveException::badIndex);
        m_children.push_back(c);
      }
      n = ar.ReadCount(1);
      for (DWORD i = 0; i < n; ++i) {
        // Links point at objects read before; a new object here would have no owner.
        BOOL shared = FALSE;
        CObject* l = ar.ReadObject(nullptr, &shared);
        if (l && !shared) {
          delete l;
          ar.ThrowException(CArchiveException::badIndex);
        }
        m_links.push_back(l);
      }
    }
  }
  int m_nValue = 0;
  double m_dValue = 0;
  CString m_strName;
  std::vector<CObject*> m_children;  ///< owned
  std::vector<CObject*> m_links;     ///< not owned; stored after their owners
};

/// Schema 1, versionable: records the schema it was stored under.
class CTestVersioned : public CObject
{
  DECLARE_SERIAL(CTestVersioned)
public:
  void Serialize(CArchive& ar) override
  {
    if (ar.IsStoring()) {
      ar << m_strText;
    } else {
      m_nLoadedSchema = ar.GetObjectSchema();
      ar >> m_strText;
    }
  }
  CString m_strText;
  UINT m_nLoadedSchema = 0;
};

/// Derived from the node, to test the requested-class check in both directions.
class CTestLeaf : public CTestNode
{
  DECLARE_SERIAL(CTestLeaf)
};
