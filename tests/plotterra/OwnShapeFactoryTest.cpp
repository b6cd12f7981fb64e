// Guards the factory rows of the meter (803) and the blinking lamp (804): their classes, their
// default boxes for tiny drops centred on the drop point, a drop of some size kept as it is, one
// reference for the caller, the ports each brings and the auto-start property, off. Then the
// whole way through the headless layers: a toolbox page with both items, each placed on a canvas
// by a click, auto-start switched on as one command, the document saved and reopened, and the
// reopened shapes stepping on the canvas's timers in run mode and stopping in design mode.

#include "plotterra/MyExtDataModel.h"
#include "render/NewVisualProxy.h"

#include "shapes/ExtEllipseShape.h"
#include "shapes/ExtMeterShape.h"

#include "vediagram/VECanvasCore.h"
#include "vediagram/VECanvasTimer.h"
#include "vediagram/VECompList.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEPropIds.h"
#include "vediagram/VEToolBox.h"

#include "tests/support/TestEnv.h"

#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Rect(const CRect& r)
{
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

class OwnShapeFactory : public ::testing::Test
{
protected:
  void SetUp() override
  {
    VETerm();
    int gui = 1;
    ASSERT_TRUE(VEInit(RUNTIME_CLASS(CNewVisualProxy), gui));
  }
  void TearDown() override { VETerm(); }

  CMyExtDataModel model;
};

TEST_F(OwnShapeFactory, MeterAndLamp)
{
  struct Case
  {
    const char* name;
    UINT type;
    const CRuntimeClass* pClass;
    CRect drop;
    CRect result;
    int nPorts;
  };
  // The editor's proxy gives new rectangles and ellipses its four side ports; the meter makes
  // its one port at the centre itself.
  const Case cases[] = {
      {"meter, 0 x 0", 803, RUNTIME_CLASS(CExtMeterShape), CRect(300, 200, 300, 200), CRect(220, 120, 380, 280), 1},
      {"meter, 10 x 19", 803, RUNTIME_CLASS(CExtMeterShape), CRect(300, 200, 310, 219), CRect(220, 120, 380, 280), 1},
      {"meter, of some size", 803, RUNTIME_CLASS(CExtMeterShape), CRect(500, 400, 300, 200), CRect(300, 200, 500, 400), 1},
      {"lamp, 0 x 0", 804, RUNTIME_CLASS(CExtEllipseShape), CRect(300, 200, 300, 200), CRect(50, 40, 550, 360), 4},
      {"lamp, of some size", 804, RUNTIME_CLASS(CExtEllipseShape), CRect(10, 20, 110, 80), CRect(10, 20, 110, 80), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRect drop = c.drop;
    CVEDrawShape* p = model.DoCreateShapeByType(c.type, drop, CString(), nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetRuntimeClass(), c.pClass);
    EXPECT_EQ(p->GetShapeType(), static_cast<int>(c.type));
    EXPECT_EQ(Rect(p->GetSnapRect()), Rect(c.result));
    EXPECT_EQ(p->GetRefCount(), 1);
    EXPECT_EQ(model.GetCompsCount(), 0) << "the library inserts it";
    EXPECT_FALSE(p->GetObjectName().IsEmpty());
    EXPECT_FALSE(p->GetLabelFlag());
    EXPECT_EQ(static_cast<CVEDrawPortsShape*>(p)->GetPortCount(), c.nPorts);
    const VEP_CUST_PROP* pAuto = p->GetPropList().FindCustProp(P_ID_GAUGE_AUTO_START);
    ASSERT_NE(pAuto, nullptr);
    BOOL bAuto = TRUE;
    EXPECT_TRUE(p->GetPropBoolValue(P_ID_GAUGE_AUTO_START, bAuto));
    EXPECT_FALSE(bAuto);
    p->Release();
  }
}

/// A canvas that shows the page at the window's corner without rulers, so that at 100 % a device
/// point is the logical point.
class PageCanvas : public CVEPCanvasCore
{
public:
  PageCanvas() { ShowRulers(FALSE); }
  CSize GetCanvasOriginOffset() const override { return CSize(0, 0); }
};

void SaveJmg(CMyExtDataModel& model, const std::string& path)
{
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  int nRuler = 1;
  model.SerializeS2(ar, nRuler);
  ar.Close();
  file.Close();
}

void OpenJmg(CMyExtDataModel& model, const std::string& path)
{
  CFile file(path.c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  int nRuler = 0;
  model.SerializeS2(ar, nRuler);
}

TEST_F(OwnShapeFactory, FromAPageOntoTheCanvasSavedReopenedAndRunning)
{
  const std::string dir = testenv::MakeDir("instruments");
  {
    CVEToolBoxPage page("Instruments");
    page.AddItem(new CVEToolBoxItem(803, "Meter"));
    page.AddItem(new CVEToolBoxItem(804, "Lamp"));
    ASSERT_TRUE(page.SaveDocument((dir + "/Instruments.trs").c_str()));
  }
  CVEToolBoxPage page;
  ASSERT_TRUE(page.OpenDocument((dir + "/Instruments.trs").c_str()));
  ASSERT_EQ(page.GetItemCount(), 2);

  // Each item armed as the toolbox arms the canvas, then a click on the view.
  CMyExtDataModel model;
  {
    PageCanvas canvas;
    canvas.OnSize(800, 600);
    canvas.SetCurrentModel(&model);
    const CPoint clicks[] = {CPoint(300, 200), CPoint(600, 400)};
    for (int i = 0; i < page.GetItemCount(); ++i) {
      canvas.m_nCurrentDrawShapeType = page.GetItemAt(i)->GetShapeType();
      canvas.SetCurrentDrawingCursor(VEP_CURSOR_DRAW);
      canvas.m_nCurrentDrawAction = VEP_ACTION_DRAW_BOX;
      canvas.OnLButtonDown(MK_LBUTTON, clicks[i]);
      canvas.OnLButtonUp(0, clicks[i]);
    }
    ASSERT_EQ(model.GetCompsCount(), 2);
    EXPECT_EQ(model.GetShapeAt(0)->GetRuntimeClass(), RUNTIME_CLASS(CExtMeterShape));
    EXPECT_EQ(Rect(model.GetShapeAt(0)->GetSnapRect()), Rect(CRect(220, 120, 380, 280)));
    EXPECT_EQ(model.GetShapeAt(1)->GetRuntimeClass(), RUNTIME_CLASS(CExtEllipseShape));
    EXPECT_EQ(Rect(model.GetShapeAt(1)->GetSnapRect()), Rect(CRect(350, 240, 850, 560)));
    EXPECT_EQ(model.GetUndoCount(), 2);

    CVEShapeRefList both;
    both.Add(model.GetShapeAt(0));
    both.Add(model.GetShapeAt(1));
    ASSERT_TRUE(model.ChangeShapesBoolProp(both, TRUE, P_ID_GAUGE_AUTO_START));
    canvas.SetCurrentModel(nullptr);
  }
  const std::string path = dir + "/panel.jmg";
  SaveJmg(model, path);

  CMyExtDataModel doc;
  OpenJmg(doc, path);
  ASSERT_EQ(doc.GetCompsCount(), 2);
  auto* pMeter = dynamic_cast<CExtMeterShape*>(doc.GetShapeAt(0));
  auto* pLamp = dynamic_cast<CExtEllipseShape*>(doc.GetShapeAt(1));
  ASSERT_NE(pMeter, nullptr);
  ASSERT_NE(pLamp, nullptr);
  BOOL bAuto = FALSE;
  EXPECT_TRUE(pLamp->GetPropBoolValue(P_ID_GAUGE_AUTO_START, bAuto));
  EXPECT_TRUE(bAuto);

  CVEPManualTimerSource clock;
  PageCanvas canvas;
  canvas.SetTimerSource(&clock);
  canvas.OnSize(900, 700);
  canvas.SetCurrentModel(&doc);
  CImageDC dc(900, 700);
  auto paint = [&] {
    canvas.VEPInvalidate(0, 0, 0);
    canvas.Draw(&dc);
  };
  paint();
  EXPECT_EQ(clock.GetCount(), 0) << "the document opens in design mode";

  doc.SetDesignMode(FALSE);
  paint();
  ASSERT_EQ(clock.GetCount(), 2);
  clock.Advance(400);
  EXPECT_EQ(pLamp->GetBkColor(), CExtEllipseShape::kGreen);
  EXPECT_STREQ(pMeter->GetValueText().GetString(), "0.800");
  paint();
  EXPECT_EQ(dc.GetPixel(600, 400), CExtEllipseShape::kGreen) << "the lamp shows its step";

  doc.SetDesignMode(TRUE);
  paint();
  EXPECT_EQ(clock.GetCount(), 0);
  clock.Advance(1000);
  EXPECT_STREQ(pMeter->GetValueText().GetString(), "0.800");
  canvas.SetCurrentModel(nullptr);
}

} // namespace
