// dc_primitives: draws a mix of GDI primitives into a 1920 x 1080 image DC and prints how many
// primitives per second each kind and the whole mix reach.
//
//   dc_primitives [count]     (default 100000 primitives per case)

#include "platform/DC.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The project's 15-bit generator, so every run draws the same picture.
struct Rand
{
  unsigned x = 1;
  int Next()
  {
    x = x * 214013u + 2531011u;
    return static_cast<int>((x >> 16) & 0x7FFF);
  }
  int Below(int n) { return Next() % n; }
};

struct Tools
{
  CPen thin{PS_SOLID, 0, RGB(20, 40, 60)};
  CPen wide{PS_SOLID, 5, RGB(200, 30, 30)};
  CPen dash{PS_DASH, 0, RGB(0, 0, 0)};
  CBrush solid{RGB(40, 160, 90)};
  CBrush hatch{HS_DIAGCROSS, RGB(0, 0, 200)};
  CFont font;
  CImageDC sprite{64, 64, RGB(250, 200, 10)};
  Tools()
  {
    font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Sans");
    sprite.Ellipse(4, 4, 60, 60);
  }
};

using Prim = std::function<void(CDC&, Tools&, Rand&)>;

struct Kind
{
  const char* name;
  Prim draw;
};

CRect RandRect(Rand& r)
{
  const int x = r.Below(1920), y = r.Below(1080);
  return CRect(x, y, x + 4 + r.Below(200), y + 4 + r.Below(200));
}

const std::vector<Kind>& Kinds()
{
  static const std::vector<Kind> kinds = {
    {"line", [](CDC& dc, Tools& t, Rand& r) {
       dc.SelectObject(&t.thin);
       dc.MoveTo(r.Below(1920), r.Below(1080));
       dc.LineTo(r.Below(1920), r.Below(1080));
     }},
    {"wide_line", [](CDC& dc, Tools& t, Rand& r) {
       dc.SelectObject(&t.wide);
       const int x = r.Below(1920), y = r.Below(1080);
       dc.MoveTo(x, y);
       dc.LineTo(x + r.Below(300) - 150, y + r.Below(300) - 150);
     }},
    {"dash_xor_line", [](CDC& dc, Tools& t, Rand& r) {
       dc.SelectObject(&t.dash);
       const int old = dc.SetROP2(R2_XORPEN);
       const int x = r.Below(1920), y = r.Below(1080);
       dc.MoveTo(x, y);
       dc.LineTo(x + r.Below(300) - 150, y + r.Below(300) - 150);
       dc.SetROP2(old);
     }},
    {"rectangle", [](CDC& dc, Tools& t, Rand& r) {
       dc.SelectObject(&t.thin);
       dc.SelectObject(&t.solid);
       dc.Rectangle(RandRect(r));
     }},
    {"ellipse", [](CDC& dc, Tools& t, Rand& r) {
       dc.SelectObject(&t.thin);
       dc.SelectObject(&t.solid);
       dc.Ellipse(RandRect(r));
     }},
    {"hatched_roundrect", [](CDC& dc, Tools& t, Rand& r) {
       dc.SelectObject(&t.thin);
       dc.SelectObject(&t.hatch);
       dc.RoundRect(RandRect(r), CPoint(16, 16));
     }},
    {"polygon", [](CDC& dc, Tools& t, Rand& r) {
       dc.SelectObject(&t.wide);
       dc.SelectObject(&t.solid);
       const int x = r.Below(1920), y = r.Below(1080);
       POINT pts[5];
       for (POINT& p : pts)
         p = POINT{x + r.Below(200), y + r.Below(200)};
       dc.Polygon(pts, 5);
     }},
    {"fill_solid", [](CDC& dc, Tools&, Rand& r) {
       dc.FillSolidRect(RandRect(r), RGB(r.Below(256), r.Below(256), r.Below(256)));
     }},
    {"text", [](CDC& dc, Tools& t, Rand& r) {
       dc.SelectObject(&t.font);
       dc.TextOut(r.Below(1920), r.Below(1080), r.Below(2) ? "Tank level 42%" : "液位 42%");
     }},
    {"bitblt", [](CDC& dc, Tools& t, Rand& r) {
       dc.BitBlt(r.Below(1920), r.Below(1080), 64, 64, &t.sprite, 0, 0, r.Below(2) ? SRCCOPY : SRCAND);
     }},
  };
  return kinds;
}

unsigned Checksum(const CImageDC& dc)
{
  unsigned sum = 0;
  for (int y = 0; y < dc.Height(); y += 7)
    for (int x = 0; x < dc.Width(); x += 11)
      sum = sum * 31 + dc.GetBitmap().GetPixel(x, y);
  return sum;
}

double Run(CImageDC& dc, Tools& tools, long count, const std::function<const Prim&(Rand&)>& pick)
{
  Rand r;
  const auto t0 = std::chrono::steady_clock::now();
  for (long i = 0; i < count; ++i)
    pick(r)(dc, tools, r);
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(t1 - t0).count();
}

} // namespace

int main(int argc, char** argv)
{
  long count = 100000;
  if (argc > 2 || (argc == 2 && (count = std::strtol(argv[1], nullptr, 10)) <= 0)) {
    std::fprintf(stderr, "usage: %s [count]\n", argv[0]);
    return 2;
  }
  std::printf("dc_primitives  surface=1920x1080  count=%ld\n", count);
  Tools tools;
  const auto& kinds = Kinds();
  for (const Kind& k : kinds) {
    CImageDC dc(1920, 1080);
    const long n = std::max(1L, count / 10);
    const double s = Run(dc, tools, n, [&](Rand&) -> const Prim& { return k.draw; });
    std::printf("%-18s n=%-7ld sum=%08x  %10.0f prims/s\n", k.name, n, Checksum(dc), n / s);
  }
  CImageDC dc(1920, 1080);
  const double s = Run(dc, tools, count, [&](Rand& r) -> const Prim& {
    return kinds[static_cast<size_t>(r.Below(static_cast<int>(kinds.size())))].draw;
  });
  std::printf("%-18s n=%-7ld sum=%08x  %10.0f prims/s  (%.2f s)\n", "mix", count, Checksum(dc), count / s, s);
  return 0;
}
