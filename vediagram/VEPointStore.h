#pragma once
// VEPointStore.h: CVEPointStore, a shape's points in their integer and double forms.

#include "vediagram/VEGeometry.h"

#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <span>

/// The points of a shape, each as an integer point and its double twin, always the same
/// count. Most shapes have four points (rectangles, ellipses, every port), so up to four
/// live in the store itself; more take one block sized for the count, both forms together.
/// A smaller count keeps the room it has.
class CVEPointStore
{
public:
  CVEPointStore() = default;
  CVEPointStore(const CVEPointStore& src) { *this = src; }
  CVEPointStore(CVEPointStore&& src) noexcept { Swap(src); }
  CVEPointStore& operator=(const CVEPointStore& src);
  CVEPointStore& operator=(CVEPointStore&& src) noexcept
  {
    CVEPointStore gone;
    gone.Swap(src);
    Swap(gone);
    return *this;
  }
  ~CVEPointStore() { delete[] m_pHeap; }

  size_t size() const { return m_nCount; }
  bool empty() const { return m_nCount == 0; }
  CPoint* Ints() { return reinterpret_cast<CPoint*>(Base() + m_nCapacity * sizeof(VEPPoint)); }
  const CPoint* Ints() const { return const_cast<CVEPointStore*>(this)->Ints(); }
  VEPPoint* Doubles() { return reinterpret_cast<VEPPoint*>(Base()); }
  const VEPPoint* Doubles() const { return const_cast<CVEPointStore*>(this)->Doubles(); }
  std::span<CPoint> IntSpan() { return {Ints(), m_nCount}; }
  std::span<const CPoint> IntSpan() const { return {Ints(), m_nCount}; }
  std::span<VEPPoint> DoubleSpan() { return {Doubles(), m_nCount}; }

  /// n points: those there keep their values, new ones are (0, 0) in both forms.
  void Resize(size_t n);
  /// n points, all (0, 0).
  void Assign(size_t n)
  {
    m_nCount = 0;
    Resize(n);
  }
  void Swap(CVEPointStore& other) noexcept;

private:
  static constexpr size_t kInline = 4;
  static constexpr size_t kPointBytes = sizeof(VEPPoint) + sizeof(CPoint);

  std::byte* Base() { return m_pHeap ? m_pHeap : m_inline; }

  std::uint32_t m_nCount = 0;
  std::uint32_t m_nCapacity = kInline;
  std::byte* m_pHeap = nullptr;  ///< the doubles, then the integers; null while inline
  alignas(VEPPoint) std::byte m_inline[kInline * kPointBytes];
};
