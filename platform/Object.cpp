// Object.cpp: the table of runtime classes found by name.

#include "platform/Object.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// The table is a local static so that it is built on first use. Classes register from static
// initialisers, whose order across source files is not fixed, and a plain global could still be
// unbuilt when the first one runs.
std::unordered_map<std::string, const CRuntimeClass*>& ClassTable()
{
  static std::unordered_map<std::string, const CRuntimeClass*> table;
  return table;
}

} // namespace

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), NOT_SERIALIZABLE, nullptr,
                                       nullptr};
static AFX_CLASSINIT _init_CObject(&CObject::classCObject);

CObject* CRuntimeClass::CreateObject() const
{
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
  // The walk starts at the class itself, so a class counts as derived from itself. A null
  // pBaseClass gives FALSE, because the loop ends before null is compared.
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == pBaseClass)
      return TRUE;
  return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* pszClassName)
{
  if (!pszClassName)
    return nullptr;
  auto it = ClassTable().find(pszClassName);
  return it == ClassTable().end() ? nullptr : it->second;
}

void CRuntimeClass::Register(const CRuntimeClass* pClass)
{
  if (pClass && pClass->m_lpszClassName)
    ClassTable().emplace(pClass->m_lpszClassName, pClass);
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
  return &classCObject;
}

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}
