// libFuzzer target: any bytes fed to the archive reader must end in a clean
// CArchiveException or a loaded graph, never a crash, a leak or an unbounded allocation.

#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/platform/ArchiveTestClasses.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CMemFile mem(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::unique_ptr<CObject>> owned;
  try {
    CArchive ar(&mem, CArchive::load | CArchive::bNoFlushOnDelete);
    for (int i = 0; i < 64 && ar.GetRemaining() > 0; ++i) {
      BOOL shared = FALSE;
      CObject* ob = ar.ReadObject(nullptr, &shared);
      if (ob && !shared)
        owned.emplace_back(ob);
      // Mix in plain values, as real Serialize code does between objects.
      if (ar.GetRemaining() >= 4) {
        CString s;
        ar >> s;
      }
    }
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  return 0;
}
