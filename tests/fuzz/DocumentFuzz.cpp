// libFuzzer target: any bytes fed to the .jmg document reader must end in a loaded model
// that saves again, or in a clean CArchiveException with the model left empty as it was;
// never a crash, a leak or an unbounded allocation.

#include "tests/vediagram/ModelTestUtil.h"

#include "vediagram/VEDataModel.h"

#include "platform/Archive.h"
#include "platform/File.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CVEDataModel model;
  int ruler = -1;
  try {
    CMemFile mem(std::string(reinterpret_cast<const char*>(data), size));
    CArchive ar(&mem, CArchive::load | CArchive::bNoFlushOnDelete);
    model.SerializeS2(ar, ruler);
  } catch (const CArchiveException&) {
    if (model.GetCompsCount() != 0 || ruler != -1)
      std::abort();  // a refused file must change nothing
    return 0;
  }
  // What was read is a model like any other: it stores, copies and empties.
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  model.SerializeS2(ar, ruler);
  ar.Close();
  CVEDataModel copy(model);
  model.ResetContent();
  return 0;
}
