#pragma once
// LibShapesTestUtil.h: small fixtures for the library shape tests: counted holders, archive round trips, in-memory resources.

#include "vediagram/VECompositeShape.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEImageShape.h"
#include "vediagram/VELineShape.h"
#include "vediagram/VEPortShapes.h"
#include "vediagram/VEShapes.h"
#include "vediagram/VEStaticShape.h"

#include "tests/support/ArchiveBytes.h"

#include "platform/Archive.h"
#include "platform/Resources.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

/// Readable rectangles and points in test failures.
inline void PrintTo(const CRect& r, std::ostream* os)
{
  *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
inline void PrintTo(const CPoint& p, std::ostream* os)
{
  *os << "(" << p.x << "," << p.y << ")";
}

namespace libshapes {

/// Holds one reference to a shape and gives it back at the end of the scope.
template <class T = CVEDrawShape>
class Ref : public CVERefPtr<T>
{
public:
  Ref() = default;
  /// Takes over the caller's reference (a new shape's first one).
  explicit Ref(T* p) : CVERefPtr<T>(CVERefPtr<T>::Adopt(p)) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&&) noexcept = default;
};

/// The archive bytes of the objects, stored in order with WriteObject.
inline std::string Store(std::initializer_list<const CObject*> objects)
{
  return testenv::StoreArchive([&](CArchive& ar) {
    for (const CObject* p : objects)
      ar.WriteObject(p);
  });
}

inline void ReleaseAll(std::vector<CVEDrawShape*>& shapes)
{
  for (CVEDrawShape* p : shapes)
    if (p)
      p->Release();
  shapes.clear();
}

/// Loads n objects stored by Store; each comes back with the reference the archive made.
/// When the load throws, the objects read before are given back first.
inline std::vector<CVEDrawShape*> Load(const std::string& bytes, int n)
{
  std::vector<CVEDrawShape*> out;
  try {
    testenv::LoadArchive(bytes, [&](CArchive& ar) {
      for (int i = 0; i < n; ++i) {
        // A damaged archive may name an object read before: each entry holds its own reference.
        BOOL bReference = FALSE;
        auto* p = static_cast<CVEDrawShape*>(ar.ReadObject(RUNTIME_CLASS(CVEDrawShape), &bReference));
        if (p && bReference)
          p->AddRef();
        out.push_back(p);
      }
    });
  } catch (...) {
    ReleaseAll(out);
    throw;
  }
  return out;
}

template <class T>
T* MakeRectLike(const CRect& rect, const char* pszName = "")
{
  T* p = new T;
  CRect r(rect);
  p->Create(r, pszName);
  return p;
}

/// "CompsRes" resources held in memory and registered as a program's resource module, so
/// tests reach them through the same lookup as compiled-in resources.
class MemoryResources
{
public:
  void Add(UINT nID, std::string bytes)
  {
    m_data.push_back(std::move(bytes));
    m_names.push_back(std::to_string(nID));
    m_ids.push_back(nID);
  }
  /// Registers the module; the object must outlive every lookup (keep it static).
  void Register()
  {
    for (size_t i = 0; i < m_data.size(); ++i)
      m_entries.push_back({CVECompositeShape::kResourceType, m_ids[i], m_names[i].c_str(),
                           reinterpret_cast<const unsigned char*>(m_data[i].data()), m_data[i].size()});
    m_module = {"libshapes_test", m_entries.data(), m_entries.size(), nullptr, 0};
    RegisterResourceModule(&m_module);
  }

private:
  std::vector<std::string> m_data;
  std::vector<std::string> m_names;
  std::vector<UINT> m_ids;
  std::vector<ResourceEntry> m_entries;
  ResourceModule m_module{};
};

} // namespace libshapes
