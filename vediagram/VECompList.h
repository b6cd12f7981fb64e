#pragma once
// VECompList.h: CVECompList and CVEDrawShapeSet, lists of shapes that hold counted references.

#include "vediagram/VEDrawShape.h"

#include <algorithm>
#include <vector>

/// A list of shapes that shares them with their other holders: each entry holds one
/// reference of its own (AddRef when it goes in, Release when it comes out), so a shape
/// in the list stays alive while the list names it and is freed only when its last holder
/// lets it go.
///
/// RemoveAll and RemoveAllExt do the same under counted references: each gives back the
/// list's own references and empties the list. The plain removal of old ("shapes kept")
/// keeps every shape that another holder still has, which is every shape the list only
/// borrowed; the releasing removal ("frees what the list held") frees the shapes whose
/// only holder was the list. Both results follow from the count, so neither needs the
/// caller to know who else holds a shape. The destructor removes everything the same way.
class CVEShapeRefList
{
public:
  /// nBlockSize is the growth step of the old list (10); a capacity hint only.
  explicit CVEShapeRefList(int nBlockSize = 10) { m_items.reserve(static_cast<size_t>(std::max(nBlockSize, 0))); }
  CVEShapeRefList(const CVEShapeRefList& src) : m_items(src.m_items)
  {
    for (CVEDrawShape* p : m_items)
      p->AddRef();
  }
  CVEShapeRefList& operator=(const CVEShapeRefList& src)
  {
    if (this != &src) {
      for (CVEDrawShape* p : src.m_items)
        p->AddRef();
      RemoveAll();
      m_items = src.m_items;
    }
    return *this;
  }
  ~CVEShapeRefList() { RemoveAll(); }

  /// Appends the shape (a null pointer is ignored, -1); returns its index.
  int AddTail(CVEDrawShape* pShape)
  {
    if (!pShape)
      return -1;
    pShape->AddRef();
    m_items.push_back(pShape);
    return GetCount() - 1;
  }
  int Add(CVEDrawShape* pShape) { return AddTail(pShape); }
  /// Puts the shape first.
  void AddHead(CVEDrawShape* pShape) { InsertAt(0, pShape); }
  /// Inserts before index i (i at or past the end appends).
  void InsertAt(int i, CVEDrawShape* pShape)
  {
    if (!pShape)
      return;
    pShape->AddRef();
    if (i < 0 || i >= GetCount())
      m_items.push_back(pShape);
    else
      m_items.insert(m_items.begin() + i, pShape);
  }

  /// Room for n entries in all, so that a list whose length is known grows once.
  void Reserve(int n) { m_items.reserve(static_cast<size_t>(std::max(n, 0))); }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  int GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_items.empty(); }
  /// Entry i (0 to GetCount() - 1); null out of range.
  CVEDrawShape* GetAt(int i) const
  {
    return i >= 0 && i < GetCount() ? m_items[static_cast<size_t>(i)] : nullptr;
  }
  CVEDrawShape* operator[](int i) const { return GetAt(i); }
  CVEDrawShape* GetHead() const { return GetAt(0); }
  CVEDrawShape* GetTail() const { return GetAt(GetCount() - 1); }
  /// Index of the first entry of the shape, or -1.
  int Find(const CVEDrawShape* pShape) const
  {
    auto it = std::find(m_items.begin(), m_items.end(), pShape);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
  }

  /// Removes entry i and gives back its reference (the shape may be freed).
  void RemoveAt(int i)
  {
    if (i < 0 || i >= GetCount())
      return;
    CVEDrawShape* p = m_items[static_cast<size_t>(i)];
    m_items.erase(m_items.begin() + i);
    p->Release();
  }
  /// Removes the first entry of the shape; FALSE when it was not there.
  BOOL Remove(CVEDrawShape* pShape)
  {
    const int i = Find(pShape);
    if (i < 0)
      return FALSE;
    RemoveAt(i);
    return TRUE;
  }
  /// Empties the list, giving back its references (see the class comment).
  void RemoveAll()
  {
    // Emptied first: a shape freed here may be holding this very list.
    std::vector<CVEDrawShape*> items;
    items.swap(m_items);
    for (CVEDrawShape* p : items)
      p->Release();
  }
  void RemoveAllExt() { RemoveAll(); }

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

private:
  std::vector<CVEDrawShape*> m_items;
};

/// A list of shapes: dialogs' and commands' working lists and the canvas's repaint lists.
class CVECompList : public CVEShapeRefList
{
public:
  using CVEShapeRefList::CVEShapeRefList;
};

/// A set of top-level shapes in set order: a model's shapes, the shapes at a point, the
/// shapes loaded from a file.
class CVEDrawShapeSet : public CVEShapeRefList
{
public:
  using CVEShapeRefList::CVEShapeRefList;
};
