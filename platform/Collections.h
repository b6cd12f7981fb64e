#pragma once
// Collections.h: CArray and CStringArray, MFC's indexed arrays on std::vector.

#include "platform/CString.h"

#include <vector>

/// Indexes are not checked beyond what std::vector checks in debug builds; callers
/// keep them in range as MFC required.
template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray
{
public:
  using value_type = TYPE;

  int GetSize() const { return static_cast<int>(m_v.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_v.empty(); }
  void SetSize(int nNewSize) { m_v.resize(static_cast<size_t>(nNewSize > 0 ? nNewSize : 0)); }
  void RemoveAll() { m_v.clear(); }

  const TYPE& GetAt(int i) const { return m_v[static_cast<size_t>(i)]; }
  TYPE& GetAt(int i) { return m_v[static_cast<size_t>(i)]; }
  TYPE& ElementAt(int i) { return m_v[static_cast<size_t>(i)]; }
  void SetAt(int i, ARG_TYPE e) { m_v[static_cast<size_t>(i)] = e; }
  /// Sets element i, growing the array when i is past its end.
  void SetAtGrow(int i, ARG_TYPE e)
  {
    if (i >= GetSize())
      SetSize(i + 1);
    SetAt(i, e);
  }
  const TYPE& operator[](int i) const { return GetAt(i); }
  TYPE& operator[](int i) { return GetAt(i); }
  TYPE* GetData() { return m_v.data(); }
  const TYPE* GetData() const { return m_v.data(); }

  /// Returns the index of the new element.
  int Add(ARG_TYPE e)
  {
    m_v.push_back(e);
    return GetSize() - 1;
  }
  int Append(const CArray& src)
  {
    int old = GetSize();
    m_v.insert(m_v.end(), src.m_v.begin(), src.m_v.end());
    return old;
  }
  void Copy(const CArray& src) { m_v = src.m_v; }
  void InsertAt(int i, ARG_TYPE e, int nCount = 1) { m_v.insert(m_v.begin() + i, static_cast<size_t>(nCount), e); }
  void RemoveAt(int i, int nCount = 1) { m_v.erase(m_v.begin() + i, m_v.begin() + i + nCount); }

  auto begin() { return m_v.begin(); }
  auto end() { return m_v.end(); }
  auto begin() const { return m_v.begin(); }
  auto end() const { return m_v.end(); }

private:
  std::vector<TYPE> m_v;
};

class CStringArray : public CArray<CString, const CString&>
{
};
