// model_io: saves and loads .jmg documents of many mixed shapes (rectangles and ellipses
// with a typical set of properties, some turned) and prints, per shape count, the time of
// a cold save and a cold load, whole and per shape, the heap a loaded shape holds and the
// peak resident size of the process.
//
// Cold means a fresh process: a model freed in the same process leaves its heap behind for
// the next one, which hides the page faults and heap growth a user's first open pays. So
// each count runs in two children of this program: one builds the model and saves it to a
// file, the other only opens that file. Heap is counted at operator new and delete (live
// bytes as malloc sizes them); the resident size is the kernel's high-water mark.
//
//   model_io [reps] [count...]      (default 1 repetition of 10000, 100000 and 1000000 shapes;
//                                    with more, the best of the cold runs)
//   model_io --child save COUNT FILE     (internal: build, save, print the figures)
//   model_io --child load FILE           (internal: open, print the figures)

#include "vediagram/VEDataModel.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEShapes.h"
#include "vediagram/VEVisualProxy.h"

#include "platform/Archive.h"
#include "platform/File.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long long> g_live{0};

void* Counted(std::size_t n)
{
  void* p = std::malloc(n ? n : 1);
  if (!p)
    throw std::bad_alloc();
  g_live += static_cast<long long>(malloc_usable_size(p));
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

/// The process's peak resident size in KB (VmHWM).
long PeakRssKb()
{
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0)
      return std::atol(line.c_str() + 6);
  return 0;
}

void InitLibrary()
{
  // As in the programs: with a proxy installed, new shapes get their default ports.
  int guiType = 1;
  int startType = 0;
  gfxData.InitGUIType(startType);
  VEInit(RUNTIME_CLASS(CVEPVisualProxy), guiType);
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

// Children print one line of figures on stdout for the parent to read.

/// Ends a child without tearing its model down: that is not measured, and takes as long
/// as the load for a million shapes.
int ExitNow()
{
  std::fflush(stdout);
  std::_Exit(0);
}

int ChildSave(int count, const char* path)
{
  InitLibrary();
  CVEDataModel source;
  Fill(source, count);
  // The document's road: a replacement file, the archive's default buffer, then the commit.
  const auto t0 = Clock::now();
  CFile file(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
  {
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    int ruler = 1;
    source.SerializeS2(ar, ruler);
    ar.Close();
  }
  const auto t1 = Clock::now();
  const ULONGLONG bytes = file.GetLength();
  file.Close();  // sync and rename
  const auto t2 = Clock::now();
  std::printf("save %.3f sync %.3f bytes %llu rss %ld\n", Ms(t0, t1), Ms(t1, t2),
              static_cast<unsigned long long>(bytes), PeakRssKb());
  return ExitNow();
}

int ChildLoad(const char* path)
{
  InitLibrary();
  const long long live0 = g_live.load();
  CVEDataModel loaded;
  const auto t0 = Clock::now();
  {
    CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    int ruler = 0;
    loaded.SerializeS2(ar, ruler);
    ar.Close();
    file.Close();
  }
  const auto t1 = Clock::now();
  const long long held = g_live.load() - live0;
  const CRect all = loaded.GetTotalSnapRect();
  const unsigned long sum =
    static_cast<unsigned long>(loaded.GetCompsCount()) + static_cast<unsigned long>(all.right + all.bottom);
  std::printf("load %.3f held %lld rss %ld sum %lx\n", Ms(t0, t1), held, PeakRssKb(), sum);
  return ExitNow();
}

/// Runs this program with args and returns the child's line, or empty on failure.
std::string RunChild(const std::string& args)
{
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0)
    return {};
  self[n] = '\0';
  const std::string cmd = "'" + std::string(self) + "' --child " + args;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p)
    return {};
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p))
    out += buf;
  return pclose(p) == 0 ? out : std::string();
}

struct Row
{
  int count = 0;
  double saveMs = 1e300, syncMs = 1e300, loadMs = 1e300;
  unsigned long long bytes = 0;
  long long held = 0;
  long saveRss = 0, loadRss = 0;
  unsigned long sum = 0;
};

bool Measure(int count, int reps, const std::string& path, Row& row)
{
  row.count = count;
  for (int r = 0; r < reps; ++r) {
    double save, sync, load;
    unsigned long long bytes;
    long long held;
    long saveRss, loadRss;
    unsigned long sum;
    const std::string s = RunChild("save " + std::to_string(count) + " '" + path + "'");
    if (std::sscanf(s.c_str(), "save %lf sync %lf bytes %llu rss %ld", &save, &sync, &bytes, &saveRss) != 4)
      return false;
    const std::string l = RunChild("load '" + path + "'");
    if (std::sscanf(l.c_str(), "load %lf held %lld rss %ld sum %lx", &load, &held, &loadRss, &sum) != 4)
      return false;
    row.saveMs = std::min(row.saveMs, save);
    row.syncMs = std::min(row.syncMs, sync);
    row.loadMs = std::min(row.loadMs, load);
    row.bytes = bytes;
    row.held = held;
    row.saveRss = std::max(row.saveRss, saveRss);
    row.loadRss = std::max(row.loadRss, loadRss);
    row.sum = sum;
  }
  std::remove(path.c_str());
  return true;
}

int Usage()
{
  std::fprintf(stderr, "usage: model_io [reps] [count...]\n");
  return 2;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
    if (argc == 5 && std::strcmp(argv[2], "save") == 0 && std::atoi(argv[3]) > 0)
      return ChildSave(std::atoi(argv[3]), argv[4]);
    if (argc == 4 && std::strcmp(argv[2], "load") == 0)
      return ChildLoad(argv[3]);
    return Usage();
  }
  int reps = 1;
  std::vector<int> counts;
  if (argc > 1) {
    reps = std::atoi(argv[1]);
    for (int i = 2; i < argc; ++i)
      counts.push_back(std::atoi(argv[i]));
  }
  if (counts.empty())
    counts = {10000, 100000, 1000000};
  if (reps < 1 || std::any_of(counts.begin(), counts.end(), [](int n) { return n < 1; }))
    return Usage();

  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/model_io." + std::to_string(getpid()) + ".jmg";
  std::printf("model_io  reps=%d  file=%s  (cold: each save and each load in a fresh process; best of the reps)\n"
              "          save: model to file until the last write; sync: the commit (fsync, rename)\n"
              "          held: heap the loaded model keeps; rss: the process's peak resident size\n"
              "          xlin: time per shape against the first count's\n",
              reps, path.c_str());
  std::fflush(stdout);
  double saveBase = 0, loadBase = 0;
  for (int count : counts) {
    Row row;
    if (!Measure(count, reps, path, row)) {
      std::remove(path.c_str());
      std::fprintf(stderr, "model_io: the child for %d shapes failed\n", count);
      return 1;
    }
    const double saveUs = row.saveMs * 1000.0 / count, loadUs = row.loadMs * 1000.0 / count;
    if (saveBase == 0) {
      saveBase = saveUs;
      loadBase = loadUs;
    }
    std::printf("shapes=%-7d  bytes=%-10llu  save %8.1f ms %5.2f us/shape (xlin %.2f)  sync %6.1f ms"
                "  load %8.1f ms %5.2f us/shape (xlin %.2f)  held %5lld B/shape"
                "  rss save %6.0f MB load %6.0f MB  sum=%lx\n",
                row.count, row.bytes, row.saveMs, saveUs, saveUs / saveBase, row.syncMs, row.loadMs, loadUs,
                loadUs / loadBase, row.held / count, row.saveRss / 1024.0, row.loadRss / 1024.0, row.sum);
    std::fflush(stdout);
  }
  return 0;
}
