// VEDataModel.cpp: page properties, the undo manager and the data model.

#include "vediagram/VEDataModel.h"

#include "platform/Archive.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CVEAction, CObject)
IMPLEMENT_DYNAMIC(CVEDataModelBase, CObject)

namespace {

constexpr DWORD kFormPropVersion = 1;

} // namespace

void VEWriteFormatHead(CArchive& ar, const char* pszMagic, DWORD dwVersion)
{
  ar.Write(pszMagic, 4);
  ar << dwVersion;
}

DWORD VEReadFormatHead(CArchive& ar, const char* pszMagic, DWORD dwMaxVersion, const char* pszWhat)
{
  char magic[4];
  ar.Read(magic, 4);
  if (std::memcmp(magic, pszMagic, 4) != 0)
    ar.ThrowException(CArchiveException::badFormat, pszWhat);
  DWORD version;
  ar >> version;
  if (version == 0)
    ar.ThrowException(CArchiveException::badFormat, pszWhat);
  if (version > dwMaxVersion)
    ar.ThrowException(CArchiveException::newerVersion, pszWhat);
  return version;
}

// ---------------------------------------------------------------------------------------
// CVEFormProperties

BOOL CVEFormProperties::GetPageProp(int nPropID, VE_VALUE& value) const
{
  switch (nPropID) {
  case P_ID_FORM_SHOW_GRID: value.SetInt(m_nShowGrid); return TRUE;
  case P_ID_FORM_GRID_X: value.SetDouble(m_dGridX); return TRUE;
  case P_ID_FORM_GRID_Y: value.SetDouble(m_dGridY); return TRUE;
  case P_ID_FORM_GRID_STYLE: value.SetInt(m_nGridStyle); return TRUE;
  case P_ID_FORM_SHOW_PAGE: value.SetInt(m_nShowPage); return TRUE;
  case P_ID_FORM_SNAP_GRID: value.SetInt(m_nSnapToGrid); return TRUE;
  case P_ID_FORM_GRID_MAJOR: value.SetInt(m_nGridMajor); return TRUE;
  case P_ID_FORM_PAPER_COLOR: value.SetColor(m_crPaper); return TRUE;
  default: return FALSE;
  }
}

BOOL CVEFormProperties::SetPageProp(int nPropID, const VE_VALUE& value)
{
  switch (nPropID) {
  case P_ID_FORM_SHOW_GRID: return value.TryGetInt(m_nShowGrid);
  case P_ID_FORM_GRID_X: return value.TryGetDouble(m_dGridX);
  case P_ID_FORM_GRID_Y: return value.TryGetDouble(m_dGridY);
  case P_ID_FORM_GRID_STYLE: return value.TryGetInt(m_nGridStyle);
  case P_ID_FORM_SHOW_PAGE: return value.TryGetInt(m_nShowPage);
  case P_ID_FORM_SNAP_GRID: return value.TryGetInt(m_nSnapToGrid);
  case P_ID_FORM_GRID_MAJOR: return value.TryGetInt(m_nGridMajor);
  case P_ID_FORM_PAPER_COLOR: return value.TryGetColor(m_crPaper);
  default: return FALSE;
  }
}

void CVEFormProperties::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << kFormPropVersion << m_bDesignMode << m_nShowGrid << m_dGridX << m_dGridY << m_nGridStyle << m_nShowPage
       << m_nSnapToGrid << m_nGridMajor << m_crPaper;
    return;
  }
  DWORD version;
  ar >> version;
  if (version > kFormPropVersion)
    ar.ThrowException(CArchiveException::newerVersion, "CVEFormProperties");
  if (version == 0)
    ar.ThrowException(CArchiveException::badFormat, "CVEFormProperties");
  CVEFormProperties p;
  ar >> p.m_bDesignMode >> p.m_nShowGrid >> p.m_dGridX >> p.m_dGridY >> p.m_nGridStyle >> p.m_nShowPage >>
    p.m_nSnapToGrid >> p.m_nGridMajor >> p.m_crPaper;
  p.m_bDesignMode = p.m_bDesignMode ? TRUE : FALSE;
  *this = p;
}

// ---------------------------------------------------------------------------------------
// CVEDataModelBase

CVEDataModelBase::~CVEDataModelBase() = default;

BOOL CVEDataModelBase::Do(CVEAction* pAction, BOOL bExecute)
{
  if (!pAction)
    return FALSE;
  if (bExecute && !pAction->Execute())
    return FALSE;
  m_done.emplace_back(pAction);
  m_undone.clear();
  const long long pos = static_cast<long long>(m_done.size());
  if (m_nCleanPos >= pos)
    m_nCleanPos = -1;  // the saved state was among the dropped undone steps
  DoActionChange(pAction, stepDone);
  return TRUE;
}

int CVEDataModelBase::UndoMacro(int nSteps)
{
  int n = 0;
  for (; n < nSteps && !m_done.empty(); ++n) {
    std::unique_ptr<CVEAction> a = std::move(m_done.back());
    m_done.pop_back();
    a->Undo();
    CVEAction* p = a.get();
    m_undone.push_back(std::move(a));
    DoActionChange(p, stepUndone);
  }
  return n;
}

int CVEDataModelBase::RedoMacro(int nSteps)
{
  int n = 0;
  for (; n < nSteps && !m_undone.empty(); ++n) {
    std::unique_ptr<CVEAction> a = std::move(m_undone.back());
    m_undone.pop_back();
    a->Redo();
    CVEAction* p = a.get();
    m_done.push_back(std::move(a));
    DoActionChange(p, stepRedone);
  }
  return n;
}

void CVEDataModelBase::GetUndoActionText(CStringArray& texts) const
{
  texts.RemoveAll();
  for (auto it = m_done.rbegin(); it != m_done.rend(); ++it)
    texts.Add((*it)->GetActionText());
}

void CVEDataModelBase::GetRedoActionText(CStringArray& texts) const
{
  texts.RemoveAll();
  for (auto it = m_undone.rbegin(); it != m_undone.rend(); ++it)
    texts.Add((*it)->GetActionText());
}

void CVEDataModelBase::ClearUndoHistory()
{
  const BOOL bModified = IsModified();
  m_undone.clear();
  m_done.clear();
  m_nCleanPos = 0;
  m_bModified = bModified;  // a change not yet saved stays one
}

void CVEDataModelBase::SetClean()
{
  m_nCleanPos = static_cast<long long>(m_done.size());
  m_bModified = FALSE;
}

void CVEDataModelBase::SetModifiedFlag(const BOOL& bModified)
{
  if (bModified)
    m_bModified = TRUE;
  else
    SetClean();
}

BOOL CVEDataModelBase::IsModified() const
{
  return m_bModified || m_nCleanPos != static_cast<long long>(m_done.size());
}
