#pragma once
// ShapeTestUtil.h: what the own-shape tests share: the library's plain proxy for drawing, a
// reference holder, and a shape's stored bytes as its exact state.

#include "vediagram/VEDrawShape.h"
#include "vediagram/VEGlobal.h"

#include "tests/support/ArchiveBytes.h"

#include "platform/DC.h"

#include <gtest/gtest.h>

#include <string>

namespace shapetest {

/// A fixture whose tests draw through the library's own proxy.
class ProxyTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    int gui = 1;
    ASSERT_TRUE(VEInit(nullptr, gui));
  }
  static void TearDownTestSuite() { VETerm(); }
};

/// Holds the creator's reference of a shape and lets it go at the end of the scope.
template <class T>
struct Ref
{
  explicit Ref(T* p = new T) : p(p) {}
  ~Ref()
  {
    if (p)
      p->Release();
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  T* p;
};

/// A new shape of class T created in the rectangle (one reference, held by the result).
template <class T>
T* Make(CRect rect)
{
  T* p = new T;
  p->Create(rect, CString());
  return p;
}

/// The shape's own record (Serialize), for comparing states.
inline std::string Bytes(CVEDrawShape& shape)
{
  return testenv::StoreArchive([&](CArchive& ar) { shape.Serialize(ar); });
}

/// Draws the shape the way a canvas does (OnDraw) into a fresh white image.
inline void Draw(CVEDrawShape& shape, CImageDC& dc)
{
  shape.OnDraw(&dc);
}

} // namespace shapetest
