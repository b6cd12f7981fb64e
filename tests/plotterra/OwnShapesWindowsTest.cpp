// Guards the meter and the blinking lamp in the running program: a toolbox page holding both
// types, listed in the page index and so loaded into the frame's toolbox beside a Plotterra view;
// each item dragged onto the view with the pointer makes its shape through the editor's factory;
// the document is saved, closed and reopened with both; in run mode both start their own timers
// on the run-mode window's canvas and step on them, and leaving run mode stops them.

#include "plotterra/ChildFrame.h"
#include "plotterra/MainFrame.h"
#include "plotterra/MyDrawWnd.h"
#include "plotterra/MyExtDataModel.h"
#include "plotterra/PlotterraApp.h"
#include "plotterra/PlotterraDoc.h"
#include "plotterra/PlotterraView.h"
#include "plotterra/ToolBoxBar.h"
#include "render/NewVisualProxy.h"
#include "res/plotterra/resource.h"

#include "shapes/ExtEllipseShape.h"
#include "shapes/ExtMeterShape.h"

#include "tests/support/TestEnv.h"
#include "tests/plotterra/MainFrameFixture.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "vediagram/VECanvasTimer.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEToolBox.h"
#include "vediagram/ui/VEToolBoxWnd.h"
#include "wexgui/DocTemplate.h"

#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

GUITEST_ENVIRONMENT();

namespace {

using namespace std::chrono_literals;

CPlotterraApp theApp;

using guitest::Drag;
using guitest::PumpUntil;
using guitest::Settle;
using plottest::ScreenOf;
using plottest::ViewOf;

class OwnShapesInTheProgram : public plottest::MainFrameSuite
{
protected:
  static void SetUpTestSuite()
  {
    // The page file as a designer publishes it, listed in the index the frame's toolbox reads.
    const std::string shapes = std::string(GetProgramFolder()) + "/Shapes";
    std::filesystem::create_directories(shapes);
    {
      CVEToolBoxPage page("Instruments");
      page.AddItem(new CVEToolBoxItem(803, "Meter"));
      page.AddItem(new CVEToolBoxItem(804, "Lamp"));
      ASSERT_TRUE(page.SaveDocument((shapes + "/Instruments.trs").c_str()));
    }
    testenv::WriteFile(shapes + "/index.dat", "0#Instruments.trs\r\n");

    ShowFrame(theApp, SW_SHOWMAXIMIZED);
  }
};

TEST_F(OwnShapesInTheProgram, DroppedSavedReopenedAndRunning)
{
  CVEMultiToolBoxWnd& toolbox = s_frame->GetToolBoxBar().GetToolBoxWnd();
  ASSERT_EQ(toolbox.GetPageCount(), 1);
  ASSERT_STREQ(toolbox.GetActivePage()->GetObjectCaption().GetString(), "Instruments");
  ASSERT_EQ(toolbox.GetActivePage()->GetItemCount(), 2);
  CVEToolBoxPageWnd* pPageWnd = toolbox.GetToolBoxWnd();
  ASSERT_NE(pPageWnd, nullptr);

  CPlotterraDoc* pDoc = NewDocument();
  CPlotterraView* pView = ViewOf(pDoc);
  ASSERT_NE(pView, nullptr);
  CMyExtDataModel* pModel = pDoc->m_pDataModel;
  ASSERT_NE(pModel, nullptr);

  // Each item dragged by the pointer onto the view.
  const CPoint drops[] = {CPoint(200, 200), CPoint(520, 260)};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    pPageWnd->RecalcLayout();
    CPoint from = pPageWnd->GetItemRect(i).CenterPoint();
    pPageWnd->ClientToScreen(&from);
    Drag(from, ScreenOf(pView, drops[i]));
    ASSERT_TRUE(PumpUntil([&] { return pModel->GetCompsCount() == i + 1; }));
  }
  auto* pMeter = dynamic_cast<CExtMeterShape*>(pModel->GetShapeAt(0));
  auto* pLamp = dynamic_cast<CExtEllipseShape*>(pModel->GetShapeAt(1));
  ASSERT_NE(pMeter, nullptr);
  ASSERT_NE(pLamp, nullptr);
  EXPECT_EQ(pMeter->GetSnapRect().Size(), CSize(160, 160));
  EXPECT_EQ(pLamp->GetSnapRect().Size(), CSize(500, 320));
  EXPECT_TRUE(pDoc->IsModified());

  // Auto-start on for both, as the two-state style command sets it, then saved and closed.
  for (CVEDrawShape* p : {static_cast<CVEDrawShape*>(pMeter), static_cast<CVEDrawShape*>(pLamp)})
    p->PutPropBoolValue(P_ID_GAUGE_AUTO_START, TRUE);
  const CString docPath = (testenv::MakeDir("docs") + "/panel.jmg").c_str();
  ASSERT_TRUE(pDoc->OnSaveDocument(docPath));
  pDoc->OnCloseDocument();
  Settle();

  auto* pReopened = dynamic_cast<CPlotterraDoc*>(theApp.OpenDocumentFile(docPath));
  Settle();
  ASSERT_NE(pReopened, nullptr);
  pView = ViewOf(pReopened);
  ASSERT_NE(pView, nullptr);
  pModel = pReopened->m_pDataModel;
  ASSERT_EQ(pModel->GetCompsCount(), 2);
  pMeter = dynamic_cast<CExtMeterShape*>(pModel->GetShapeAt(0));
  pLamp = dynamic_cast<CExtEllipseShape*>(pModel->GetShapeAt(1));
  ASSERT_NE(pMeter, nullptr);
  ASSERT_NE(pLamp, nullptr);
  EXPECT_EQ(pMeter->GetMeterValue(), 0.0);
  EXPECT_EQ(pLamp->GetBkColor(), CExtEllipseShape::kLightBlue);
  EXPECT_EQ(pMeter->GetTimerID(), -1) << "design mode";

  // Run mode: the run-mode window draws them, they register their timers there and step.
  pView->SendMessage(WM_COMMAND, 32813, 0);
  Settle();
  CMyDrawWnd* pRun = pView->GetRunWnd();
  ASSERT_NE(pRun, nullptr);
  ASSERT_TRUE(pRun->IsRunning());
  std::set<COLORREF> lampColours;
  ASSERT_TRUE(PumpUntil([&] {
    lampColours.insert(pLamp->GetBkColor());
    return pMeter->GetRunningValue() >= 2.0 && lampColours.size() == 2;
  }));
  EXPECT_GT(pMeter->GetTimerID(), 0);
  EXPECT_GT(pLamp->GetTimerID(), 0);
  CVEPCanvasCore* pCanvas = pMeter->GetParentWnd();
  ASSERT_NE(pCanvas, nullptr);
  EXPECT_TRUE(pCanvas->IsTimerRegistered(pMeter->GetTimerID()));
  EXPECT_TRUE(pCanvas->IsTimerRegistered(pLamp->GetTimerID()));

  pRun->SendMessage(WM_KEYDOWN, 27, 0);
  Settle();
  EXPECT_FALSE(pRun->IsRunning());
  EXPECT_TRUE(pModel->IsDesignMode());
  pView->Invalidate();
  EXPECT_TRUE(PumpUntil([&] { return pMeter->GetTimerID() == -1 && pLamp->GetTimerID() == -1; }))
    << "timers " << pMeter->GetTimerID() << ", " << pLamp->GetTimerID() << " in design mode";
  // No timer steps them in design mode: the view's timers driven by hand, over a repaint.
  const double dStopped = pMeter->GetMeterValue();
  const COLORREF crLamp = pLamp->GetBkColor();
  CVEPManualTimerSource clock;
  pView->SetTimerSource(&clock);
  pView->Invalidate();
  Settle();
  EXPECT_EQ(clock.GetCount(), 0);
  clock.Advance(5000);
  pView->SetTimerSource(pView->GetWxTimerSource());
  EXPECT_EQ(pMeter->GetMeterValue(), dStopped) << "no timer steps it in design mode";
  EXPECT_EQ(pLamp->GetBkColor(), crLamp);
}

} // namespace
