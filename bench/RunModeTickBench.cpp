// run_mode_tick: the run-mode window's tick over a diagram of 1,000 meters and 1,000 blinking
// lamps in a grid that fills a 1920 x 1080 window, headless through the canvas core: the
// DoAnimate pass and the repaint of the changed shapes (every shape changes at every tick),
// then the paint that copies them onto a 1920 x 1080 surface. Prints the median tick against
// the 250 ms period. The goal: at most 25 ms.
//
//   run_mode_tick [ticks]   (default 41)

#include "plotterra/MyExtDataModel.h"
#include "plotterra/RunModeTick.h"
#include "render/NewVisualProxy.h"

#include "shapes/ExtEllipseShape.h"
#include "shapes/ExtMeterShape.h"
#include "shapes/OwnShapeIds.h"

#include "vediagram/VECanvasCore.h"
#include "vediagram/VEGlobal.h"

#include "platform/DC.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kMeters = 1000;
constexpr int kLamps = 1000;
constexpr int kColumns = 50;  // 50 x 40 cells, meters and lamps alternating
constexpr int kRows = (kMeters + kLamps) / kColumns;
constexpr double kPeriodMs = 250.0;
constexpr double kGoalMs = 25.0;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
  int nTicks = 41;
  if (argc > 2 || (argc == 2 && (nTicks = std::atoi(argv[1])) <= 0)) {
    std::fprintf(stderr, "usage: run_mode_tick [ticks]\n");
    return 2;
  }

  int gui = 1;
  if (!VEInit(RUNTIME_CLASS(CNewVisualProxy), gui)) {
    std::fprintf(stderr, "run_mode_tick: the library did not start\n");
    return 1;
  }
  {
    CMyExtDataModel model;
    // The page fills the window inside the canvas's margin.
    const CSize page(kWidth - 2 * CVEPCanvasCore::kPageMargin, kHeight - 2 * CVEPCanvasCore::kPageMargin);
    model.SetCanvasSize(page);
    const int cx = page.cx / kColumns, cy = page.cy / kRows;
    int nMeters = 0, nLamps = 0;
    for (int i = 0; i < kColumns * kRows; ++i) {
      const int x = (i % kColumns) * cx, y = (i / kColumns) * cy;
      const bool bMeter = (i + i / kColumns) % 2 == 0;
      if (!model.CreateShapeByTypeNew(bMeter ? VE_TYPE_EXT_METER : VE_TYPE_EXT_ELLIPSE,
                                      CRect(x + 1, y + 1, x + cx - 1, y + cy - 1))) {
        std::fprintf(stderr, "run_mode_tick: the factory made no shape of type %d\n",
                     bMeter ? VE_TYPE_EXT_METER : VE_TYPE_EXT_ELLIPSE);
        return 1;
      }
      (bMeter ? nMeters : nLamps)++;
    }

    // The run-mode window's canvas: full size, no rulers, the model out of design mode.
    CVEPCanvasCore canvas;
    canvas.OnSize(kWidth, kHeight);
    canvas.ShowRulers(FALSE);
    model.SetDesignMode(FALSE);
    canvas.SetCurrentModel(&model);
    CImageDC surface(kWidth, kHeight);
    canvas.Draw(&surface);  // the first paint, before any tick

    std::vector<double> total, animate, paint;
    int nChanged = 0;
    for (int t = 0; t < nTicks; ++t) {
      const Clock::time_point t0 = Clock::now();
      nChanged = VEPRunModeTick(canvas);
      const Clock::time_point t1 = Clock::now();
      canvas.Draw(&surface);
      const Clock::time_point t2 = Clock::now();
      animate.push_back(Ms(t1 - t0));
      paint.push_back(Ms(t2 - t1));
      total.push_back(Ms(t2 - t0));
    }

    // A checksum of what was drawn and stepped, so that nothing can be left out.
    unsigned sum = 0;
    for (int y = 0; y < kHeight; y += 7)
      for (int x = 0; x < kWidth; x += 7)
        sum = sum * 31u + static_cast<unsigned>(surface.GetPixel(x, y));
    double dValues = 0.0;
    for (int i = 0; i < model.GetCompsCount(); ++i)
      if (auto* pMeter = dynamic_cast<CExtMeterShape*>(model.GetShapeAt(i)))
        dValues += pMeter->GetRunningValue();

    const double dMedian = Median(total);
    std::printf("run_mode_tick  meters=%d lamps=%d  surface=%dx%d  ticks=%d  changed=%d  sum=%08x values=%.1f\n",
                nMeters, nLamps, kWidth, kHeight, nTicks, nChanged, sum, dValues);
    std::printf("tick  median %.2f ms (DoAnimate pass and repaint %.2f ms, paint %.2f ms)  min %.2f  max %.2f\n",
                dMedian, Median(animate), Median(paint), *std::min_element(total.begin(), total.end()),
                *std::max_element(total.begin(), total.end()));
    std::printf("      %.1f %% of the %.0f ms period; goal at most %.0f ms: %s\n", 100.0 * dMedian / kPeriodMs,
                kPeriodMs, kGoalMs, dMedian <= kGoalMs ? "met" : "missed");
    canvas.SetCurrentModel(nullptr);
  }
  VETerm();
  return 0;
}
