// PropListBench.cpp: storing and loading the property lists of many shapes, the part of a
// document load that grows with the number of properties.

#include "vediagram/VEPropIds.h"
#include "vediagram/VEPropList.h"

#include "platform/Archive.h"
#include "platform/File.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

/// About what a library shape carries: line, fill and font settings, a few texts, one custom entry.
CVEPropList TypicalList(int n)
{
  CVEPropList list;
  list.PutPropValue(P_ID_LINE_WIDTH, 1 + n % 4);
  list.PutPropValue(P_ID_LINE_COLOR, VE_VALUE::Color(0x000000));
  list.PutPropValue(P_ID_PEN_STYLE, 0);
  list.PutPropBoolValue(P_ID_NULL_PEN, FALSE);
  list.PutPropValue(P_ID_BK_COLOR, VE_VALUE::Color(0xFFFFFF));
  list.PutPropValue(P_ID_PATTERNCOLOR, VE_VALUE::Color(0x7EB5F8));
  list.PutPropValue(P_ID_BURSHTYPE, 1);
  list.PutPropBoolValue(P_ID_TRANSPARENT, FALSE);
  list.PutPropValue(P_ID_TRANSPARENTVALUE, 255);
  list.PutPropValue(P_ID_FONT_FACENAME, "Arial");
  list.PutPropValue(P_ID_FONT_POINTSIZE, 12);
  list.PutPropValue(P_ID_FONT_COLOR, VE_VALUE::Color(0));
  list.PutPropValue(P_ID_FONT_WEIGHT, 500);
  list.PutPropValue(P_ID_TEXT_HORZ, 1u);
  list.PutPropValue(P_ID_TEXT_VERT, 1u);
  list.PutPropDoubleValue(P_ID_EXT_MINVALUE, 0.0);
  list.PutPropDoubleValue(P_ID_EXT_MAXVALUE, 100.0);
  list.PutPropValue(P_ID_NAME, CString("Shape" + std::to_string(n)));
  list.PutPropValue(P_ID_TOOPTIP, "tank level");
  list.PutPropValue(P_ID_EVENT_TYPE, 0);
  list.AddCustProp(P_ID_GAUGE_AUTO_START, VE_VALUE::Bool(FALSE));
  return list;
}

std::string StoreLists(int count)
{
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  for (int i = 0; i < count; ++i) {
    CVEPropList list = TypicalList(i);
    list.Serialize(ar);
  }
  ar.Close();
  return mem.Data();
}

void BM_PropListLoad(benchmark::State& state)
{
  const int count = static_cast<int>(state.range(0));
  const std::string bytes = StoreLists(count);
  for (auto _ : state) {
    std::vector<CVEPropList> lists(static_cast<size_t>(count));
    CMemFile mem(bytes);
    CArchive ar(&mem, CArchive::load);
    for (CVEPropList& list : lists)
      list.Serialize(ar);
    benchmark::DoNotOptimize(lists.back().GetPropCount());
  }
  state.counters["lists"] = count;
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PropListLoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PropListStore(benchmark::State& state)
{
  const int count = static_cast<int>(state.range(0));
  std::vector<CVEPropList> lists;
  for (int i = 0; i < count; ++i)
    lists.push_back(TypicalList(i));
  for (auto _ : state) {
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    for (CVEPropList& list : lists)
      list.Serialize(ar);
    ar.Close();
    benchmark::DoNotOptimize(mem.GetLength());
  }
  state.counters["lists"] = count;
}
BENCHMARK(BM_PropListStore)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
