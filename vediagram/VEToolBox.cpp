// VEToolBox.cpp: toolbox items and pages, and the .trs page file.

#include "vediagram/VEToolBox.h"

#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEShapeRecord.h"

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/LoadError.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(CVEToolBoxItem, CObject, 1)
IMPLEMENT_SERIAL(CVEToolBoxPage, CObject, 1)

namespace {

constexpr DWORD kItemVersion = 1;
constexpr char kPageMagic[] = "QTRS";
constexpr DWORD kPageVersion = 1;
// An item's smallest stored form: the known-class tag and index, version, type, empty
// caption, icon flag and a null shape.
constexpr UINT kMinItemBytes = 1 + 4 + 4 + 4 + 4 + 1 + 1;

} // namespace

// ---------------------------------------------------------------------------------------
// CVEToolBoxItem

CVEToolBoxItem::~CVEToolBoxItem()
{
  if (m_pShape)
    m_pShape->Release();
}

void CVEToolBoxItem::SetCompositeShape(CVEDrawShape* pShape)
{
  if (pShape)
    pShape->AddRef();
  if (m_pShape)
    m_pShape->Release();
  m_pShape = pShape;
}

void CVEToolBoxItem::SetIconPixels(const DWORD* pPixels)
{
  if (!pPixels) {
    m_icon.clear();
    return;
  }
  m_icon.assign(pPixels, pPixels + kIconPixels);
}

void CVEToolBoxItem::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << kItemVersion << m_nShapeType << m_strCaption;
    ar << static_cast<BYTE>(m_icon.empty() ? 0 : 1);
    for (DWORD px : m_icon)
      ar << px;
    ar.WriteObject(m_pShape);
    return;
  }
  VELoadVersion<DWORD>(ar, kItemVersion, "CVEToolBoxItem");
  UINT type;
  CString caption;
  BYTE hasIcon;
  ar >> type >> caption >> hasIcon;
  if (hasIcon > 1)
    ar.ThrowException(CArchiveException::badFormat, "CVEToolBoxItem");
  std::vector<DWORD> icon;
  if (hasIcon) {
    ar.CheckRemaining(4ull * kIconPixels);
    icon.resize(kIconPixels);
    for (DWORD& px : icon)
      ar >> px;
  }
  BOOL bShared = FALSE;
  CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CVEDrawShape), &bShared);
  // The archive hands over a new shape with the reference it was created with; a shape
  // met before belongs to its first holder, so this item takes a reference of its own.
  CVEDrawShape* pShape = static_cast<CVEDrawShape*>(pOb);
  // Another item's shape may be shared, but not a part of one (a child or a port): that
  // belongs to its owner alone.
  if (pShape && bShared && pShape->GetMainShape())
    ar.ThrowException(CArchiveException::badFormat, "CVEToolBoxItem");
  if (pShape && bShared)
    pShape->AddRef();
  if (m_pShape)
    m_pShape->Release();
  m_pShape = pShape;
  m_nShapeType = type;
  m_strCaption = caption;
  m_icon = std::move(icon);
}

// ---------------------------------------------------------------------------------------
// CVEToolBoxPage

CVEToolBoxPage::~CVEToolBoxPage() = default;

CVEToolBoxItem* CVEToolBoxPage::GetItemAt(int i) const
{
  if (i < 0 || i >= GetItemCount())
    return nullptr;
  return m_items[static_cast<size_t>(i)].get();
}

int CVEToolBoxPage::AddItem(CVEToolBoxItem* pItem)
{
  m_items.emplace_back(pItem);
  return GetItemCount() - 1;
}

BOOL CVEToolBoxPage::DeleteItem(int i)
{
  if (i < 0 || i >= GetItemCount())
    return FALSE;
  m_items.erase(m_items.begin() + i);
  return TRUE;
}

void CVEToolBoxPage::DeleteAllItems()
{
  m_items.clear();
}

void CVEToolBoxPage::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    VEWriteFormatHead(ar, kPageMagic, kPageVersion);
    ar << m_strCaption;
    ar.WriteCount(static_cast<DWORD>(m_items.size()));
    for (const auto& item : m_items)
      ar.WriteObject(item.get());
    return;
  }
  VEReadFormatHead(ar, kPageMagic, kPageVersion, "CVEToolBoxPage");
  CString caption;
  ar >> caption;
  const DWORD count = ar.ReadCount(kMinItemBytes);
  std::vector<std::unique_ptr<CVEToolBoxItem>> items;
  items.reserve(count);
  for (DWORD i = 0; i < count; ++i) {
    BOOL bShared = FALSE;
    CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CVEToolBoxItem), &bShared);
    if (!pOb)
      ar.ThrowException(CArchiveException::badFormat, "CVEToolBoxPage");
    if (bShared)  // owned by the entry that read it first
      ar.ThrowException(CArchiveException::badIndex, "CVEToolBoxPage");
    items.emplace_back(static_cast<CVEToolBoxItem*>(pOb));
  }
  m_strCaption = caption;
  m_items = std::move(items);
}

BOOL CVEToolBoxPage::SaveDocument(const char* pszPath, CString* pError)
{
  try {
    CFile file(pszPath, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    Serialize(ar);
    ar.Close();
    file.Close();
  } catch (const CException& e) {
    if (pError)
      *pError = e.GetErrorMessage();
    return FALSE;
  }
  m_strFileName = pszPath;
  m_bModified = FALSE;
  return TRUE;
}

BOOL CVEToolBoxPage::OpenDocument(const char* pszPath)
{
  CVEToolBoxPage loaded;
  try {
    std::string bytes;
    CFileException fe;
    if (!ReadFileContents(pszPath, bytes, &fe))
      throw fe;
    CMemFile mem(std::move(bytes));
    CArchive ar(&mem, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_strFileName = pszPath;
    loaded.Serialize(ar);
    if (ar.GetRemaining() != 0)  // a page followed by bytes we did not write
      ar.ThrowException(CArchiveException::badFormat, "CVEToolBoxPage");
  } catch (const std::exception& e) {
    ReportLoadError(TR_TOOLBOX, CLoadError::FromException(e, pszPath, "CVEToolBoxPage"));
    return FALSE;
  }
  m_strCaption = loaded.m_strCaption;
  m_items = std::move(loaded.m_items);
  m_strFileName = pszPath;
  m_bModified = FALSE;
  return TRUE;
}
