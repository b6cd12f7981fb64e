// model_io: saves and loads .jmg documents of many mixed shapes (rectangles and ellipses
// with a typical set of properties, some turned) and prints, per shape count, the time to
// save, the time to load and the peak memory the load adds, so that the growth can be
// compared across counts. Memory is counted at operator new and delete (live bytes as
// malloc sizes them), since the process's resident size hides memory the heap reuses.
//
//   model_io [reps] [count...]      (default 3 repetitions of 10000 and 100000 shapes)

#include "vediagram/VEDataModel.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEShapes.h"
#include "vediagram/VEVisualProxy.h"

#include "platform/Archive.h"
#include "platform/File.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void* Counted(std::size_t n)
{
  void* p = std::malloc(n ? n : 1);
  if (!p)
    throw std::bad_alloc();
  const long long live = g_live += static_cast<long long>(malloc_usable_size(p));
  long long peak = g_peak.load();
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
  return p;
}

void Uncounted(void* p)
{
  if (p) {
    g_live -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
  }
}

} // namespace

void* operator new(std::size_t n) { return Counted(n); }
void* operator new[](std::size_t n) { return Counted(n); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void Fill(CVEDataModel& m, int count)
{
  for (int i = 0; i < count; ++i) {
    CVEDrawShape* p = (i % 2) ? static_cast<CVEDrawShape*>(new CVEEllipseShape2) : new CVERectShape;
    const int x = (i * 37) % 2900, y = (i * 53) % 2900;
    CRect r(x, y, x + 20 + i % 80, y + 10 + i % 60);
    p->Create(r, m.CreateBaseName(static_cast<UINT>(p->GetShapeType())) + std::to_string(i).c_str());
    p->PutPropValue(P_ID_LINE_WIDTH, 1 + i % 4);
    p->PutPropValue(P_ID_LINE_COLOR, VE_VALUE::Color(RGB(i % 256, 0, 0)));
    p->PutPropValue(P_ID_BK_COLOR, VE_VALUE::Color(RGB(0, i % 256, 255)));
    p->PutPropValue(P_ID_BURSHTYPE, 1);
    p->PutPropValue(P_ID_FONT_FACENAME, "Arial");
    p->PutPropValue(P_ID_FONT_POINTSIZE, 12);
    p->PutPropValue(P_ID_TEXT_HORZ, 1u);
    p->PutPropValue(P_ID_TOOPTIP, "tank level");
    p->AddCustProp(P_ID_GAUGE_AUTO_START, VE_VALUE::Bool(FALSE));
    if (i % 10 == 0)
      p->RotateFromCenter(150.0);
    m.DoInitCreateShape(p);
    m.InsertShape(p);
    p->Release();
  }
}

std::string Save(CVEDataModel& m)
{
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  int ruler = 1;
  m.SerializeS2(ar, ruler);
  ar.Close();
  return mem.Data();
}

} // namespace

int main(int argc, char** argv)
{
  int reps = 3;
  std::vector<int> counts;
  if (argc > 1) {
    reps = std::atoi(argv[1]);
    for (int i = 2; i < argc; ++i)
      counts.push_back(std::atoi(argv[i]));
  }
  if (counts.empty())
    counts = {10000, 100000};
  if (reps < 1 || std::any_of(counts.begin(), counts.end(), [](int n) { return n < 1; })) {
    std::fprintf(stderr, "usage: model_io [reps] [count...]\n");
    return 2;
  }
  // As in the programs: with a proxy installed, new shapes get their default ports.
  int guiType = 1;
  int startType = 0;
  gfxData.InitGUIType(startType);
  VEInit(RUNTIME_CLASS(CVEPVisualProxy), guiType);
  std::printf("model_io  reps=%d  (best time of the reps; load peak: most heap live during the load,\n"
              "          held: heap the loaded model keeps; both above what was live before)\n", reps);
  for (int count : counts) {
    CVEDataModel source;
    Fill(source, count);
    double saveMs = 1e300, loadMs = 1e300;
    std::string bytes;
    for (int r = 0; r < reps; ++r) {
      const auto t0 = Clock::now();
      bytes = Save(source);
      saveMs = std::min(saveMs, Ms(t0, Clock::now()));
    }
    long long peak = 0, kept = 0;
    unsigned long sum = 0;
    for (int r = 0; r < reps; ++r) {
      CVEDataModel loaded;
      CMemFile mem(bytes);  // the file as read, outside the count
      const long long live0 = g_live.load();
      g_peak = live0;
      const auto t0 = Clock::now();
      {
        CArchive ar(&mem, CArchive::load);
        int ruler = 0;
        loaded.SerializeS2(ar, ruler);
      }
      loadMs = std::min(loadMs, Ms(t0, Clock::now()));
      peak = std::max(peak, g_peak.load() - live0);
      kept = g_live.load() - live0;
      const CRect all = loaded.GetTotalSnapRect();
      sum += static_cast<unsigned long>(loaded.GetCompsCount()) + static_cast<unsigned long>(all.right + all.bottom);
    }
    std::printf("shapes=%-7d  bytes=%-9zu  save %7.1f ms  load %7.1f ms  load peak %7.1f MB (%4.0f B/shape)"
                "  held %7.1f MB  sum=%lx\n",
                count, bytes.size(), saveMs, loadMs, static_cast<double>(peak) / 1048576.0,
                static_cast<double>(peak) / count, static_cast<double>(kept) / 1048576.0, sum);
  }
  return 0;
}
