// Guards the factory rows of the meter (803) and the blinking lamp (804): their classes, their
// default boxes for tiny drops centred on the drop point, a drop of some size kept as it is, one
// reference for the caller, the ports each brings and the auto-start property, off.

#include "plotterra/MyExtDataModel.h"
#include "render/NewVisualProxy.h"

#include "shapes/ExtEllipseShape.h"
#include "shapes/ExtMeterShape.h"

#include "vediagram/VEGlobal.h"
#include "vediagram/VEPropIds.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(p->GetSnapRect(), c.result);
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

} // namespace
