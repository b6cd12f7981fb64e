// VEPointStore.cpp: growing, copying and swapping a shape's points.

#include "vediagram/VEPointStore.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Keeps both forms of the points in one run of bytes, doubles first, and moves them with memcpy.
// The integers start at an offset set by the capacity, not the count, so growing from 4 to 6
// points shifts them and each half is copied separately. Pointers and spans taken earlier go stale
// when Resize grows the store.
static_assert(std::is_trivially_copyable_v<CPoint> && std::is_trivially_copyable_v<VEPPoint>,
              "the store copies points as bytes");

CVEPointStore& CVEPointStore::operator=(const CVEPointStore& src)
{
  if (this == &src)
    return *this;
  Assign(src.m_nCount);
  std::memcpy(Doubles(), src.Doubles(), m_nCount * sizeof(VEPPoint));
  std::memcpy(Ints(), src.Ints(), m_nCount * sizeof(CPoint));
  return *this;
}

void CVEPointStore::Resize(size_t n)
{
  if (n > UINT32_MAX)
    throw std::length_error("CVEPointStore");
  if (n > m_nCapacity) {
    std::byte* block = new std::byte[n * kPointBytes];
    std::memcpy(block, Doubles(), m_nCount * sizeof(VEPPoint));
    std::memcpy(block + n * sizeof(VEPPoint), Ints(), m_nCount * sizeof(CPoint));
    delete[] m_pHeap;
    m_pHeap = block;
    m_nCapacity = static_cast<std::uint32_t>(n);
  }
  for (size_t i = m_nCount; i < n; ++i) {
    Doubles()[i] = VEPPoint();
    Ints()[i] = CPoint();
  }
  m_nCount = static_cast<std::uint32_t>(n);
}

void CVEPointStore::Swap(CVEPointStore& other) noexcept
{
  std::swap(m_nCount, other.m_nCount);
  std::swap(m_nCapacity, other.m_nCapacity);
  std::swap(m_pHeap, other.m_pHeap);
  // The inline bytes are exchanged whichever store uses the heap, since either one may hold its
  // points there.
  std::byte tmp[sizeof(m_inline)];
  std::memcpy(tmp, m_inline, sizeof(m_inline));
  std::memcpy(m_inline, other.m_inline, sizeof(m_inline));
  std::memcpy(other.m_inline, tmp, sizeof(m_inline));
}
