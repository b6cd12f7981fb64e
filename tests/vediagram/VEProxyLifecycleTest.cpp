// Guards the current visual proxy's lifetime: dynamic creation from a runtime class, refusal of
// a class that is no proxy (the old one stays), the GDI+ switch and global flag for a GDI+
// proxy, deletion of the replaced proxy and of the last one at VETerm, and the start-up order
// the programs use.

#include "vediagram/VEGlobal.h"
#include "vediagram/VEVisualProxy.h"

#include <gtest/gtest.h>

static int g_nDeleted = 0;
static int g_nCreateCalls = 0;
static int g_nCreateValue = -1;

// Runtime classes register by name for the whole program, so these live outside the
// anonymous namespace.

// A GDI proxy that counts its deletions.
class CTestGdiProxy : public CVEPVisualProxy
{
  DECLARE_DYNCREATE(CTestGdiProxy)

public:
  ~CTestGdiProxy() override { ++g_nDeleted; }
};
IMPLEMENT_DYNCREATE(CTestGdiProxy, CVEPVisualProxy)

// Stands in for a GDI+ proxy: reports GDI+ and records what the library hands to Create.
class CTestPlusProxy : public CVEPVisualProxy
{
  DECLARE_DYNCREATE(CTestPlusProxy)

public:
  ~CTestPlusProxy() override { ++g_nDeleted; }
  BOOL IsGDIPlus() const override { return TRUE; }
  BOOL Create(int& n) override
  {
    ++g_nCreateCalls;
    g_nCreateValue = n;
    return CVEPVisualProxy::Create(n);
  }
};
IMPLEMENT_DYNCREATE(CTestPlusProxy, CVEPVisualProxy)

// Dynamically creatable, but no proxy.
class CNotAProxy : public CObject
{
  DECLARE_DYNCREATE(CNotAProxy)
};
IMPLEMENT_DYNCREATE(CNotAProxy, CObject)

// A proxy class without dynamic creation.
class CNoCreateProxy : public CVEPVisualProxy
{
  DECLARE_DYNAMIC(CNoCreateProxy)
};
IMPLEMENT_DYNAMIC(CNoCreateProxy, CVEPVisualProxy)

namespace {

class ProxyLifecycle : public ::testing::Test
{
protected:
  void SetUp() override
  {
    VETerm();
    g_nDeleted = g_nCreateCalls = 0;
    g_nCreateValue = -1;
  }
  void TearDown() override { VETerm(); }
};

TEST_F(ProxyLifecycle, VEInitCreatesTheProxyOfTheClass)
{
  EXPECT_EQ(CVEPVisualProxy::GetInstance(), nullptr);
  int gui = 1;
  EXPECT_TRUE(VEInit(RUNTIME_CLASS(CTestGdiProxy), gui));
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CTestGdiProxy)));
  EXPECT_FALSE(p->IsGDIPlus());
  EXPECT_EQ(gfxData.m_nGUIType, 1);
  EXPECT_EQ(gfxData.m_nGDIPlus, 0);
  EXPECT_EQ(g_nCreateCalls, 0);
}

TEST_F(ProxyLifecycle, GdiPlusProxyGetsItsSwitchAndTheGlobalFlag)
{
  int gui = 1;
  ASSERT_TRUE(VEInit(RUNTIME_CLASS(CTestGdiProxy), gui));
  ASSERT_TRUE(CVEPVisualProxy::ChangeVisualProxy(RUNTIME_CLASS(CTestPlusProxy)));
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  ASSERT_TRUE(p->IsKindOf(RUNTIME_CLASS(CTestPlusProxy)));
  EXPECT_EQ(g_nDeleted, 1) << "the GDI proxy it replaced";
  EXPECT_EQ(g_nCreateCalls, 1);
  EXPECT_EQ(g_nCreateValue, 1);
  EXPECT_EQ(p->GetGDIPlus(), 1);
  EXPECT_EQ(gfxData.m_nGDIPlus, 1);

  // Back to GDI: the flag goes off and the GDI+ proxy is deleted.
  ASSERT_TRUE(CVEPVisualProxy::ChangeVisualProxy(RUNTIME_CLASS(CTestGdiProxy)));
  EXPECT_EQ(g_nDeleted, 2);
  EXPECT_EQ(gfxData.m_nGDIPlus, 0);
  EXPECT_EQ(CVEPVisualProxy::GetInstance()->GetGDIPlus(), 0);
}

TEST_F(ProxyLifecycle, RefusedClassesKeepTheOldProxy)
{
  int gui = 1;
  ASSERT_TRUE(VEInit(RUNTIME_CLASS(CTestPlusProxy), gui));
  CVEPVisualProxy* before = CVEPVisualProxy::GetInstance();
  struct Case
  {
    const char* name;
    CRuntimeClass* cls;
  } cases[] = {
      {"null", nullptr},
      {"not derived from the proxy", RUNTIME_CLASS(CNotAProxy)},
      {"no dynamic creation", RUNTIME_CLASS(CNoCreateProxy)},
      {"the root class", RUNTIME_CLASS(CObject)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(CVEPVisualProxy::ChangeVisualProxy(c.cls));
    EXPECT_EQ(CVEPVisualProxy::GetInstance(), before);
    EXPECT_EQ(g_nDeleted, 0);
    EXPECT_EQ(gfxData.m_nGDIPlus, 1) << "the flag follows the proxy that stays";
  }
}

TEST_F(ProxyLifecycle, VEInitWithARefusedClassStillLeavesAProxy)
{
  int gui = 1;
  EXPECT_FALSE(VEInit(RUNTIME_CLASS(CNotAProxy), gui));
  ASSERT_NE(CVEPVisualProxy::GetInstance(), nullptr);
  EXPECT_EQ(CVEPVisualProxy::GetInstance()->GetRuntimeClass(), RUNTIME_CLASS(CVEPVisualProxy));
}

TEST_F(ProxyLifecycle, VETermDeletesTheProxyAndMaySafelyRunTwice)
{
  int gui = 1;
  ASSERT_TRUE(VEInit(RUNTIME_CLASS(CTestGdiProxy), gui));
  VETerm();
  EXPECT_EQ(g_nDeleted, 1);
  EXPECT_EQ(CVEPVisualProxy::GetInstance(), nullptr);
  EXPECT_EQ(CVEPVisualProxy::pDCGlyphs, nullptr);
  VETerm();
  EXPECT_EQ(g_nDeleted, 1);
}

TEST_F(ProxyLifecycle, StartUpOrderOfTheProgramsIsAccepted)
{
  // InitGUIType(0), VEInit(class, 1), settings written by value, the VEEnable* switches, tips.
  int zero = 0, one = 1;
  gfxData.InitGUIType(zero);
  EXPECT_EQ(gfxData.m_nGUIType, 0);
  ASSERT_TRUE(VEInit(RUNTIME_CLASS(CTestGdiProxy), one));
  gfxData.m_bOption15 = 1;
  gfxData.m_bStartOption1 = 1;
  gfxData.m_bOption14 = 1;
  gfxData.m_bStartOption2 = 1;
  BOOL on = TRUE;
  VEEnableXPStyle(on);
  VEEnablePortFullProp(on);
  VEEnableContinueDraw(on);
  gfxData.m_bStartOption3 = 0;
  gfxData.m_bStartOption4 = 0;
  VEInitPropTips();
  EXPECT_TRUE(gfxData.m_bXPStyle);
  EXPECT_TRUE(gfxData.m_bPortFullProp);
  EXPECT_TRUE(gfxData.m_bContinueDraw);
  EXPECT_TRUE(gfxData.m_bPropTipsReady);
  EXPECT_EQ(gfxData.m_nGUIType, 1);
  ASSERT_NE(CVEPVisualProxy::GetInstance(), nullptr);
  // The render-mode dialog may swap the proxy at any time afterwards.
  EXPECT_TRUE(CVEPVisualProxy::ChangeVisualProxy(RUNTIME_CLASS(CTestPlusProxy)));
  EXPECT_TRUE(CVEPVisualProxy::GetInstance()->IsGDIPlus());
}

TEST_F(ProxyLifecycle, StateAndEditorHooksOfTheBase)
{
  CVEPVisualProxy p;
  BYTE a = 128;
  p.PrepareTransparent(a);
  EXPECT_EQ(p.GetTransX(), 128);
  CImageDC dc(10, 10);
  p.AttachDC(&dc);
  EXPECT_EQ(p.GetAttachedDC(), &dc);
  p.ReleaseC();
  EXPECT_EQ(p.GetAttachedDC(), nullptr);

  EXPECT_EQ(p.GenerateDimText(0), CString("0"));
  EXPECT_EQ(p.GenerateDimText(-5), CString("-5"));

  CArray<VEP_PortScale> ports;
  int kind = 7;
  p.GenerateDefaultPorts(ports, kind);
  ASSERT_EQ(ports.GetSize(), 4);
  EXPECT_EQ(ports[0], (VEP_PortScale{0.5, 0.0, 2}));
  EXPECT_EQ(ports[3], (VEP_PortScale{0.0, 0.5, 5}));
  EXPECT_EQ(kind, 7);
  CArray<VEP_PortScale> own;
  own.Add(VEP_PortScale{0.25, 0.25, 0});
  p.GenerateDefaultPorts(own, kind);
  ASSERT_EQ(own.GetSize(), 1) << "a shape's own placements stay";

  CString tip("unchanged");
  UINT type = 31056;
  p.DoGenAddiToolTips(tip, type);
  EXPECT_EQ(tip, CString("unchanged"));
}

} // namespace
