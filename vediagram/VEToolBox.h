#pragma once
// VEToolBox.h: the toolbox page model: CVEToolBoxItem (one tool) and CVEToolBoxPage (a page
// of tools with its .trs file).

#include "platform/CString.h"
#include "platform/Object.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

class CArchive;
class CVEDrawShape;

/// One tool of a page: the shape type id a drop hands to the data model's
/// DoCreateShapeByType, a caption, an optional shape the tool stands for (a designer
/// item's composite) and an optional 32 x 32 icon.
class CVEToolBoxItem : public CObject
{
  DECLARE_SERIAL(CVEToolBoxItem)

public:
  static constexpr int kIconSize = 32;
  static constexpr int kIconPixels = kIconSize * kIconSize;

  CVEToolBoxItem() = default;
  CVEToolBoxItem(UINT nShapeType, const CString& strCaption) : m_nShapeType(nShapeType), m_strCaption(strCaption) {}
  CVEToolBoxItem(const CVEToolBoxItem&) = delete;
  CVEToolBoxItem& operator=(const CVEToolBoxItem&) = delete;
  /// Releases the item's reference to its shape.
  ~CVEToolBoxItem() override;

  UINT GetShapeType() const { return m_nShapeType; }
  void SetShapeType(UINT nType) { m_nShapeType = nType; }
  const CString& GetCaption() const { return m_strCaption; }
  void SetCaption(const CString& s) { m_strCaption = s; }

  /// The shape the item carries, or null; the item holds one counted reference to it.
  CVEDrawShape* GetCompositeShape() const { return m_pShape; }
  /// Takes a reference to the shape (null for none) and lets the old one go.
  void SetCompositeShape(CVEDrawShape* pShape);

  /// The icon: kIconPixels pixels 0xAARRGGBB (alpha not premultiplied), rows top-down, or
  /// null when the item has none.
  const DWORD* GetIconPixels() const { return m_icon.empty() ? nullptr : m_icon.data(); }
  BOOL HasIcon() const { return !m_icon.empty(); }
  /// Copies kIconPixels pixels; null removes the icon.
  void SetIconPixels(const DWORD* pPixels);

  /// Layout: DWORD record version (1), UINT shape type, CString caption, BYTE icon flag
  /// and, when 1, the kIconPixels pixels as DWORDs, then the shape as an archive object
  /// (null for none). Loading replaces the fields only when the whole record was read.
  void Serialize(CArchive& ar) override;

private:
  UINT m_nShapeType = 0;
  CString m_strCaption;
  CVEDrawShape* m_pShape = nullptr;
  std::vector<DWORD> m_icon;
};

/// A toolbox page: caption, the items in order, the file it belongs to and whether it was
/// changed since it was last read or written.
class CVEToolBoxPage : public CObject
{
  DECLARE_SERIAL(CVEToolBoxPage)

public:
  CVEToolBoxPage() = default;
  explicit CVEToolBoxPage(const CString& strCaption) : m_strCaption(strCaption) {}
  CVEToolBoxPage(const CVEToolBoxPage&) = delete;
  CVEToolBoxPage& operator=(const CVEToolBoxPage&) = delete;
  ~CVEToolBoxPage() override;

  const CString& GetObjectCaption() const { return m_strCaption; }
  void SetObjectCaption(const CString& s) { m_strCaption = s; }

  /// The file the page was read from or last saved to; empty for a page without one.
  const CString& GetFileName() const { return m_strFileName; }
  void SetFileName(const CString& s) { m_strFileName = s; }
  BOOL HasFile() const { return !m_strFileName.IsEmpty(); }

  void SetModifyFlag(BOOL bModified) { m_bModified = bModified ? TRUE : FALSE; }
  BOOL IsModified() const { return m_bModified; }

  /// The item set. The page owns its items.
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  /// Item i (0 to GetItemCount() - 1), or null when i is out of range.
  CVEToolBoxItem* GetItemAt(int i) const;
  /// Appends an item the page takes over; returns its index.
  int AddItem(CVEToolBoxItem* pItem);
  /// Removes and deletes item i; FALSE when i is out of range.
  BOOL DeleteItem(int i);
  void DeleteAllItems();

  /// Layout: four bytes "QTRS", DWORD format version (1), CString caption, DWORD item
  /// count, then each item as an archive object. Loading reads everything first and only
  /// then replaces caption and items; a file that is not a page of ours, a newer one, a
  /// cut one, an unknown class or an item stored twice throw CArchiveException and leave
  /// the page as it was. The file name and modified flag are not stored.
  void Serialize(CArchive& ar) override;

  /// Writes the page to a .trs file through a temporary file renamed over the target, so
  /// a failure leaves an old file as it was. On success the page belongs to the file and
  /// is not modified. FALSE on failure, with the reason in *pError when given.
  BOOL SaveDocument(const char* pszPath, CString* pError = nullptr);
  /// Reads a .trs file whole, and only then replaces caption and items; the page then
  /// belongs to the file and is not modified. FALSE on failure (nothing changed); the
  /// reason (file name, cause, byte offset, class) is then the thread's last load error
  /// (platform/LoadError.h) and goes to the toolbox trace.
  BOOL OpenDocument(const char* pszPath);

private:
  CString m_strCaption;
  CString m_strFileName;
  BOOL m_bModified = FALSE;
  std::vector<std::unique_ptr<CVEToolBoxItem>> m_items;
};
