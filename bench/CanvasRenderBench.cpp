// canvas_render: renders a document of many mixed shapes (filled and unfilled rectangles and
// ellipses with lines of several widths and colours) to a 1920 x 1080 PNG in a process of its
// own, then the same scene written as an SVG file with rsvg-convert, and prints both times
// (each the whole process, best of the runs) and their ratio. The goal: ours at most half of
// rsvg-convert's time.
//
//   canvas_render [count] [runs]             (default 10000 shapes, 3 runs)
//   canvas_render --render doc.jmg out.png   (the measured child: load, draw, write)

#include "vediagram/VECanvasCore.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEShapes.h"

#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/File.h"
#include "platform/Process.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

using Clock = std::chrono::steady_clock;

// The project's 15-bit generator, so that every run draws the same scene.
struct Rand
{
  unsigned x = 1;
  int Below(int n)
  {
    x = x * 214013u + 2531011u;
    return static_cast<int>((x >> 16) & 0x7FFF) % n;
  }
};

struct Item
{
  bool bEllipse;
  CRect rect;
  COLORREF fill;  ///< kVENoColor for none
  COLORREF line;
  int width;
};

std::vector<Item> Scene(int count)
{
  std::vector<Item> items;
  Rand r;
  for (int i = 0; i < count; ++i) {
    Item it;
    it.bEllipse = r.Below(2) == 1;
    const int x = r.Below(kWidth - 40), y = r.Below(kHeight - 40);
    it.rect = CRect(x, y, x + 8 + r.Below(120), y + 8 + r.Below(90));
    it.fill = r.Below(5) == 0 ? kVENoColor : RGB(r.Below(256), r.Below(256), r.Below(256));
    it.line = RGB(r.Below(128), r.Below(128), r.Below(128));
    it.width = 1 + r.Below(3);
    items.push_back(it);
  }
  return items;
}

std::string Hex(COLORREF c)
{
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}

bool WriteDocument(const std::vector<Item>& items, const std::string& path)
{
  CVEDataModel m;
  m.SetCanvasSize(CSize(kWidth, kHeight));
  m.GetDefaultProperty()->m_nShowGrid = 0;
  m.GetDefaultProperty()->m_nShowPage = 0;
  for (const Item& it : items) {
    CVEDrawShape* p = it.bEllipse ? static_cast<CVEDrawShape*>(new CVEEllipseShape2) : new CVERectShape;
    CRect rc(it.rect);
    p->Create(rc, "S");
    p->PutPropBoolValue(P_ID_FLAT, TRUE);
    p->PutPropValue(P_ID_LINE_WIDTH, it.width);
    p->PutPropValue(P_ID_LINE_COLOR, VE_VALUE::Color(it.line));
    if (it.fill == kVENoColor)
      p->PutPropValue(P_ID_BURSHTYPE, 0);
    else
      p->SetBkColor(it.fill);
    m.DoInitCreateShape(p);
    m.InsertShape(p);
    p->Release();
  }
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  int ruler = 0;
  m.SerializeS2(ar, ruler);
  ar.Close();
  return ReplaceFileContents(path.c_str(), mem.Data());
}

bool WriteSvg(const std::vector<Item>& items, const std::string& path)
{
  std::string s = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080\" "
                  "viewBox=\"0 0 1920 1080\">\n<rect width=\"1920\" height=\"1080\" fill=\"#ffffff\"/>\n";
  char buf[256];
  for (const Item& it : items) {
    const std::string fill = it.fill == kVENoColor ? "none" : Hex(it.fill);
    const CRect& r = it.rect;
    if (it.bEllipse)
      std::snprintf(buf, sizeof buf, "<ellipse cx=\"%g\" cy=\"%g\" rx=\"%g\" ry=\"%g\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%d\"/>\n",
                    (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, r.Width() / 2.0, r.Height() / 2.0, fill.c_str(),
                    Hex(it.line).c_str(), it.width);
    else
      std::snprintf(buf, sizeof buf, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%d\"/>\n",
                    static_cast<int>(r.left), static_cast<int>(r.top), r.Width(), r.Height(), fill.c_str(),
                    Hex(it.line).c_str(), it.width);
    s += buf;
  }
  s += "</svg>\n";
  return ReplaceFileContents(path.c_str(), s);
}

/// The measured child: load the document, draw its page, write the PNG.
int Render(const char* pszDoc, const char* pszPng)
{
  int gui = 1;
  VEInit(nullptr, gui);
  int rc = 1;
  {
    CVEDataModel m;
    std::string bytes;
    if (!ReadFileContents(pszDoc, bytes))
      return 1;
    CMemFile mem(bytes);
    CArchive ar(&mem, CArchive::load);
    int ruler = 0;
    m.SerializeS2(ar, ruler);
    CVEPCanvasCore canvas;
    canvas.SetCurrentModel(&m);
    CImageDC dc(kWidth, kHeight);
    canvas.DrawPage(&dc);
    rc = dc.SavePng(pszPng) ? 0 : 1;
    canvas.SetCurrentModel(nullptr);
  }
  VETerm();
  return rc;
}

double TimeRun(const std::vector<CString>& argv, int runs, int& status)
{
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    status = RunProgram(argv);
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (status != 0)
      break;
  }
  return best;
}

std::string SelfPath()
{
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

} // namespace

int main(int argc, char** argv)
{
  if (argc == 4 && std::string(argv[1]) == "--render")
    return Render(argv[2], argv[3]);
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  if (count < 1 || runs < 1 || argc > 3) {
    std::fprintf(stderr, "usage: canvas_render [count] [runs]\n       canvas_render --render doc.jmg out.png\n");
    return 2;
  }

  const char* tmp = std::getenv("TMPDIR");
  std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/canvas_render.XXXXXX";
  const char* dir = mkdtemp(tmpl.data());
  if (!dir) {
    std::fprintf(stderr, "canvas_render: no temporary folder\n");
    return 1;
  }
  const std::string doc = std::string(dir) + "/scene.jmg", svg = std::string(dir) + "/scene.svg";
  const std::string ours = std::string(dir) + "/ours.png", theirs = std::string(dir) + "/rsvg.png";
  const std::vector<Item> items = Scene(count);
  if (!WriteDocument(items, doc) || !WriteSvg(items, svg)) {
    std::fprintf(stderr, "canvas_render: cannot write the scene into %s\n", dir);
    return 1;
  }

  std::printf("canvas_render  shapes=%d  runs=%d  %dx%d  (best whole-process time of the runs)\n", count, runs, kWidth, kHeight);
  int st1 = 0, st2 = 0;
  const double tOurs = TimeRun({SelfPath().c_str(), "--render", doc.c_str(), ours.c_str()}, runs, st1);
  const double tRsvg = TimeRun({"rsvg-convert", "-w", "1920", "-h", "1080", "-o", theirs.c_str(), svg.c_str()}, runs, st2);
  std::string a, b;
  ReadFileContents(ours.c_str(), a);
  ReadFileContents(theirs.c_str(), b);
  if (st1 != 0 || st2 != 0) {
    std::fprintf(stderr, "canvas_render: a renderer failed (ours %d, rsvg-convert %d)\n", st1, st2);
    return 1;
  }
  std::printf("ours          %9.1f ms  png=%zu bytes\n", tOurs, a.size());
  std::printf("rsvg-convert  %9.1f ms  png=%zu bytes\n", tRsvg, b.size());
  std::printf("ratio         %9.2f  (goal <= 0.50)\n", tOurs / tRsvg);
  for (const std::string& f : {doc, svg, ours, theirs})
    unlink(f.c_str());
  rmdir(dir);
  return 0;
}
