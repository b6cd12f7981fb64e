// Guards the blinking lamp: its defaults, the blink between light blue and green from a flag that
// starts TRUE in every new, copied and loaded lamp whatever colour it shows, a colour the user
// chose giving way to the two fixed ones, and the fill the drawing shows.

#include "shapes/ExtEllipseShape.h"

#include "tests/shapes/ShapeTestUtil.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using shapetest::Make;
using shapetest::Ref;

constexpr COLORREF kBlue = CExtEllipseShape::kLightBlue;
constexpr COLORREF kGreen = CExtEllipseShape::kGreen;

class Lamp : public shapetest::ProxyTest
{
};

TEST_F(Lamp, Defaults)
{
  Ref<CExtEllipseShape> lamp(Make<CExtEllipseShape>(CRect(0, 0, 100, 60)));
  EXPECT_EQ(lamp->GetShapeType(), 804);
  EXPECT_EQ(lamp->GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(CVEEllipseShape2));
  EXPECT_EQ(lamp->GetLineWidth(), 2);
  EXPECT_EQ(lamp->GetBkColor(), 16763904u);
  EXPECT_EQ(kGreen, 65280u);
  EXPECT_TRUE(lamp->GetLampFlag());
  EXPECT_EQ(lamp->GetTimerID(), -1);
  BOOL bAuto = TRUE;
  EXPECT_TRUE(lamp->GetPropBoolValue(P_ID_GAUGE_AUTO_START, bAuto));
  EXPECT_FALSE(bAuto);
}

TEST_F(Lamp, Blink)
{
  struct Case
  {
    const char* name;
    COLORREF crStart;  ///< the fill before the first step
    std::vector<COLORREF> after;  ///< the fill after each step
  };
  const Case cases[] = {
      {"a new lamp", kBlue, {kGreen, kBlue, kGreen, kBlue}},
      {"a colour of the user's", RGB(1, 2, 3), {kGreen, kBlue, kGreen}},
      {"a lamp already green", kGreen, {kGreen, kBlue, kGreen}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<CExtEllipseShape> lamp(Make<CExtEllipseShape>(CRect(0, 0, 100, 60)));
    lamp->SetBkColor(c.crStart);
    for (size_t i = 0; i < c.after.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_TRUE(lamp->DoAnimate());
      EXPECT_EQ(lamp->GetBkColor(), c.after[i]);
      EXPECT_EQ(lamp->GetLampFlag(), c.after[i] == kBlue);
    }
  }
}

// A copied or loaded lamp starts with the flag TRUE, so its first step makes it green even when
// it shows green already.
TEST_F(Lamp, CopiedAndLoadedLampsStartAgain)
{
  Ref<CExtEllipseShape> lamp(Make<CExtEllipseShape>(CRect(0, 0, 100, 60)));
  lamp->DoAnimate();
  ASSERT_EQ(lamp->GetBkColor(), kGreen);
  const std::string path = testenv::MakeDir("lamp") + "/green.shp";
  ASSERT_TRUE(lamp->SaveDocument(path.c_str()));

  Ref<CExtEllipseShape> copy(static_cast<CExtEllipseShape*>(lamp->Copy()));
  Ref<CExtEllipseShape> loaded;
  ASSERT_TRUE(loaded->OpenDocument(path.c_str()));
  for (CExtEllipseShape* p : {copy.p, loaded.p}) {
    SCOPED_TRACE(p == copy.p ? "copy" : "loaded");
    EXPECT_EQ(p->GetRuntimeClass(), RUNTIME_CLASS(CExtEllipseShape));
    EXPECT_EQ(p->GetBkColor(), kGreen);
    EXPECT_TRUE(p->GetLampFlag());
    EXPECT_EQ(p->GetSnapRect(), lamp->GetSnapRect());
    EXPECT_EQ(p->GetPortCount(), lamp->GetPortCount());
    p->DoAnimate();
    EXPECT_EQ(p->GetBkColor(), kGreen);
    p->DoAnimate();
    EXPECT_EQ(p->GetBkColor(), kBlue);
  }
}

// The ellipse is drawn in the colour of the last step, flat and 3-D.
TEST_F(Lamp, DrawsItsCurrentColour)
{
  for (BOOL bFlat : {TRUE, FALSE}) {
    SCOPED_TRACE(bFlat ? "flat" : "3-D");
    Ref<CExtEllipseShape> lamp(Make<CExtEllipseShape>(CRect(0, 0, 100, 60)));
    lamp->PutPropBoolValue(P_ID_FLAT, bFlat);
    CImageDC dc(120, 80);
    lamp->OnDraw(&dc);
    EXPECT_EQ(dc.GetPixel(50, 30), kBlue);
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 255, 255)) << "outside the ellipse";
    lamp->DoAnimate();
    lamp->OnDraw(&dc);
    EXPECT_EQ(dc.GetPixel(50, 30), kGreen);
  }
}

} // namespace
