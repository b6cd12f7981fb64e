// ProxyFillBench.cpp: the base proxy's fills of one 300 x 200 shape in each kind of fill type,
// as a canvas repaint pays them per shape.

#include "vediagram/VEVisualProxy.h"

#include <benchmark/benchmark.h>

namespace {

void Fill(benchmark::State& state, bool bEllipse)
{
  const int type = static_cast<int>(state.range(0));
  CImageDC dc(320, 220);
  CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
  dc.SelectObject(&pen);
  CVEPVisualProxy proxy;
  const CRect r(10, 10, 310, 210);
  for (auto _ : state) {
    if (bEllipse)
      proxy.FillEllipse(&dc, r, RGB(255, 230, 120), RGB(40, 80, 200), type, nullptr);
    else
      proxy.FillRect(&dc, r, RGB(255, 230, 120), RGB(40, 80, 200), type, nullptr);
    benchmark::DoNotOptimize(dc.GetPixel(160, 110));
  }
}

void BM_FillRect(benchmark::State& state) { Fill(state, false); }
void BM_FillEllipse(benchmark::State& state) { Fill(state, true); }

// Solid, hatch, linear gradient, corner gradient, elliptical gradient, diagonal gradient, pattern.
BENCHMARK(BM_FillRect)->Arg(1)->Arg(3)->Arg(42)->Arg(50)->Arg(56)->Arg(58)->Arg(62);
BENCHMARK(BM_FillEllipse)->Arg(1)->Arg(3)->Arg(42)->Arg(56)->Arg(62);

} // namespace

BENCHMARK_MAIN();
