// Guards what the canvas shows and hosts: a repaint of some shapes touches only their
// rectangles; ports show for the selection, or everywhere by the model's option and while the
// link tool is armed; links repaint when the shapes they join move; locked updates wait; zoom reaches drawing and hit tests alike and tells the pan
// window through VEP_WM_VIEW_UPDATE 200; shape timers fire only while registered and stop when
// their shape leaves the model or the canvas; the export writes a BMP of the page size; and
// the run-window teardown can run again and again.

#include "tests/vediagram/CanvasFixture.h"

#include "vediagram/VEMessages.h"
#include "vediagram/VEPortShapes.h"
#include "vediagram/VEUndo.h"

#include "tests/support/TestEnv.h"

#include "platform/ImageIO.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using canvastest::CanvasFixture;

namespace {

constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

/// A rectangle that counts the timer calls it gets, by id.
class TickShape : public CVERectShape
{
public:
  // The first call for an id creates its counter at 0 before adding one.
  void OnTimer(UINT nTimerID) override { ++ticks[nTimerID]; }
  std::map<UINT, int> ticks;
  int Total() const
  {
    int n = 0;
    for (const auto& [id, count] : ticks)
      n += count;
    return n;
  }
};

class CanvasView : public CanvasFixture
{
protected:
  // Puts a shape into the model and drops the creating reference. The model's own reference keeps
  // the shape alive, so the returned pointer is borrowed; a test that removes the shape and still
  // reads it must take a reference first.
  TickShape* AddTickShape(const CRect& rect)
  {
    auto* p = new TickShape;
    CRect r(rect);
    p->Create(r, "T");
    model.DoInitCreateShape(p);
    model.InsertShape(p);
    p->Release();
    return p;
  }

  /// A copy of what a window shows after a paint.
  struct Pixels
  {
    int cx = 0, cy = 0;
    std::vector<COLORREF> v;
    explicit Pixels(const CBitmap& b) : cx(b.Width()), cy(b.Height())
    {
      for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
          v.push_back(b.GetPixel(x, y));
    }
    // The index is row times width plus column, without a range check; x and y must lie inside the
    // snapshot.
    COLORREF GetPixel(int x, int y) const { return v[static_cast<size_t>(y * cx + x)]; }
  };
  /// Pixels that differ between two snapshots, outside the rectangle.
  static int ChangedOutside(const Pixels& a, const Pixels& b, const CRect& inside)
  {
    int n = 0;
    for (int y = 0; y < a.cy; ++y)
      for (int x = 0; x < a.cx; ++x)
        if (!inside.PtInRect(CPoint(x, y)) && a.GetPixel(x, y) != b.GetPixel(x, y))
          ++n;
    return n;
  }
  // Paints through Draw, which reuses what the canvas painted before unless something marked it as
  // out of date. A snapshot therefore shows what the canvas believes is current, which is what the
  // repaint tests rely on.
  Pixels Snapshot()
  {
    CImageDC screen(400, 300);
    canvas.Draw(&screen);
    return Pixels(screen.GetBitmap());
  }
};

} // namespace

// ---------------------------------------------------------------- repaint

TEST_F(CanvasView, UpdateVisibleShapesRepaintsOnlyTheirRectangles)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 120, 100), kRed);
  CVEDrawShape* b = AddRect(CRect(200, 40, 300, 140), kRed);
  CVEDrawShape* hidden = AddRect(CRect(150, 200, 250, 280), kRed);
  const Pixels before = Snapshot();
  // Makes sure the first paint really put red there; otherwise the later colour checks would prove
  // nothing.
  ASSERT_EQ(before.GetPixel(70, 60), kRed);

  std::vector<CRect> damage;
  // Installed after the first paint, so only the damage of the partial update is collected.
  canvas.SetDamageSink([&](const CRect& r) { damage.push_back(r); });
  // The fill colours change behind the canvas's back, as an animation step would change them.
  a->SetBkColor(kGreen);
  b->SetBkColor(kGreen);
  hidden->SetBkColor(kGreen);
  // The shape was visible in the first paint, so its red pixels are still in the buffer. They stay
  // red only if the update passes over it.
  hidden->SetVisible(FALSE);
  CVECompList list;
  list.AddTail(a);
  list.AddTail(hidden);
  canvas.UpdateVisibleShapes(list, CPoint(0, 0));

  // Reads the back buffer directly instead of calling Draw, so the check sees what
  // UpdateVisibleShapes itself painted.
  const Pixels after(canvas.GetBackBuffer()->GetBitmap());
  EXPECT_EQ(after.GetPixel(70, 60), kGreen) << "a is repainted";
  EXPECT_EQ(after.GetPixel(250, 90), kRed) << "b is not";
  EXPECT_EQ(after.GetPixel(200, 240), kRed) << "a hidden shape of the list is skipped";
  const CRect around = canvas.GetShapeDeviceRect(a);
  // The rectangle's right and bottom edges are exclusive, so (119, 99) is the last pixel of the
  // shape. The device rectangle may be larger but must hold both corners.
  EXPECT_TRUE(around.PtInRect(CPoint(20, 20)) && around.PtInRect(CPoint(119, 99)));
  EXPECT_EQ(ChangedOutside(before, after, around), 0);
  // Without any damage the loop below would pass with nothing checked.
  ASSERT_FALSE(damage.empty());
  for (const CRect& r : damage)
    EXPECT_TRUE(r.left >= around.left && r.top >= around.top && r.right <= around.right && r.bottom <= around.bottom);
}

TEST_F(CanvasView, LockedUpdatesWaitForTheUnlock)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 120, 100), kRed);
  // Fills the back buffer with the red shape, so the locked update has an old state to leave in
  // place.
  Snapshot();
  canvas.LockUpdate(TRUE);
  a->SetBkColor(kBlue);
  CVECompList list;
  list.AddTail(a);
  canvas.UpdateShapes(list);
  EXPECT_EQ(canvas.GetBackBuffer()->GetBitmap().GetPixel(70, 60), kRed);
  // The unlock alone must carry out the waiting update: no further UpdateShapes or Draw comes
  // before the buffer is read.
  canvas.LockUpdate(FALSE);
  EXPECT_EQ(canvas.GetBackBuffer()->GetBitmap().GetPixel(70, 60), kBlue);
}

TEST_F(CanvasView, EditsRepaintWhereTheShapeWasAndWhereItIs)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 120, 100), kRed);
  Snapshot();
  CVECompList list;
  list.AddTail(a);
  // The action is handed to the model and not deleted here. Moving by (200, 100) takes the probe
  // point (70, 60) to (270, 160), and both places must be repainted.
  model.Do(new CVEMoveCompsAction(&model, list, CSize(200, 100)), TRUE);
  const Pixels after = Snapshot();
  EXPECT_EQ(after.GetPixel(70, 60), RGB(255, 255, 255)) << "the old place shows the paper";
  EXPECT_EQ(after.GetPixel(270, 160), kRed);
}

TEST_F(CanvasView, SelectionHandlesAreDrawnOnlyInDesignMode)
{
  AddRect(CRect(100, 100, 200, 180), kRed);
  // The click selects the shape, and the selection brings the handles.
  Click(CPoint(150, 140));
  Pixels shown = Snapshot();
  // The top-left handle: a black frame around a white square at the corner.
  EXPECT_EQ(shown.GetPixel(100 - 3, 100 - 3), RGB(0, 0, 0));
  EXPECT_EQ(shown.GetPixel(100 - 1, 100 - 1), RGB(255, 255, 255));
  model.SetDesignMode(FALSE);
  // The change of mode is followed by an explicit invalidate, so that the next snapshot is painted
  // anew and not taken from the buffer that still holds the handles.
  canvas.VEPInvalidate(0, 0, 1);
  shown = Snapshot();
  model.SetDesignMode(TRUE);
  EXPECT_NE(shown.GetPixel(100 - 3, 100 - 3), RGB(0, 0, 0));
}

TEST_F(CanvasView, PortsShowForTheSelectionOrEverywhere)
{
  CVEDrawShape* a = AddRect(CRect(100, 100, 200, 180), kRed);
  // A port a quarter along the top edge, where no handle covers it; its box's corner.
  static_cast<CVEDrawPortsShape*>(a)->CreateDefaultPort(0.25, 0.0);
  // A quarter along the 100 wide top edge is x = 125 at y = 100, and the corner of the port's box
  // lies two pixels up and left of it. The handles seen at the corners are too far away to darken
  // this pixel.
  const CPoint corner(125 - 2, 100 - 2);
  const COLORREF black = RGB(0, 0, 0), paper = RGB(255, 255, 255);
  struct Step
  {
    const char* name;
    std::function<void()> act;
    COLORREF expected;
  };
  // The steps build on each other: each starts from the mode, selection and option that the one
  // before left behind, so their order matters. Run mode is entered with the shape still selected,
  // which shows that the mode outweighs the selection.
  const Step steps[] = {
    {"unselected", [] {}, paper},
    {"selected", [&] { Click(CPoint(150, 140)); }, black},
    {"run mode shows none", [&] { model.SetDesignMode(FALSE); canvas.VEPInvalidate(0, 0, 1); }, paper},
    {"deselected", [&] { model.SetDesignMode(TRUE); canvas.ClearSelection(); }, paper},
    {"the port display option", [&] { model.SetPortShow(TRUE); canvas.VEPInvalidate(0, 0, 1); }, black},
    {"option off", [&] { model.SetPortShow(FALSE); canvas.VEPInvalidate(0, 0, 1); }, paper},
    {"the link tool armed", [&] { canvas.DoCommand(ID_VEP_DRAW_LINK); }, black},
    {"back to select mode", [&] { canvas.RestoreActionState(0); }, paper},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    st.act();
    EXPECT_EQ(Snapshot().GetPixel(corner.x, corner.y), st.expected);
  }
}

TEST_F(CanvasView, LinksRepaintWhereTheyWereWhenTheirShapesMove)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 80, 80), kRed);
  CVEDrawShape* b = AddRect(CRect(300, 20, 360, 80), kRed);
  auto* link = new CVELinkShape;
  // The points are only placeholders. The link takes its ends from the two ports: the middle of
  // a's right edge, (80, 50), and of b's left edge, (300, 50).
  const CPoint pts[] = {{0, 0}, {0, 0}};
  link->Create(pts, 2, static_cast<CVEDrawPortsShape*>(a)->GetPortAt(1),
               static_cast<CVEDrawPortsShape*>(b)->GetPortAt(3));
  model.InsertShape(link);
  link->Release();
  ASSERT_EQ(Snapshot().GetPixel(190, 50), RGB(0, 0, 0)) << "the link from (80, 50) to (300, 50)";
  CVECompList list;
  list.AddTail(a);
  // Only the shape is in the list, not the link. The link must follow through its port, and the
  // area it leaves must be repainted although no action names it.
  model.Do(new CVEMoveCompsAction(&model, list, CSize(0, 100)), TRUE);
  Pixels after = Snapshot();
  EXPECT_EQ(after.GetPixel(120, 50), RGB(255, 255, 255)) << "where the link ran shows the paper";
  // The port moved down by 100 with its shape, from (80, 50) to (80, 150), and the link's first
  // point went with it.
  EXPECT_EQ(link->GetPointAt(0), CPoint(80, 150));
  model.UndoMacro(1);
  after = Snapshot();
  EXPECT_EQ(after.GetPixel(120, 50), RGB(0, 0, 0)) << "undo brings it back on screen";
}

// ---------------------------------------------------------------- zoom

TEST_F(CanvasView, ZoomReachesDrawingAndHitTestsAlike)
{
  CVEDrawShape* a = AddRect(CRect(50, 40, 100, 80), kRed);
  // The zoom is given in percent, while GetZoomScale returns the factor 2.0.
  canvas.SetNewZoomScale(200, FALSE, TRUE);
  EXPECT_DOUBLE_EQ(canvas.GetZoomScale(), 2.0);
  EXPECT_EQ(canvas.LPtoDP(CPoint(50, 40)), CPoint(100, 80));
  EXPECT_EQ(canvas.DPtoLP(CPoint(100, 80)), CPoint(50, 40));
  const Pixels shown = Snapshot();
  EXPECT_EQ(shown.GetPixel(150, 120), kRed) << "logical (75, 60)";
  EXPECT_NE(shown.GetPixel(210, 170), kRed) << "logical (105, 85) is outside";
  // The device point (190, 150) is outside the shape's unscaled rectangle, which ends at (100,
  // 80). The click can select the shape only if the hit test converts through the zoom.
  Click(CPoint(190, 150));  // logical (95, 75)
  EXPECT_TRUE(canvas.IsSelected(a));

  // Zooming at a point keeps the logical point under it.
  const CPoint at(180, 130);
  // At 200 % without scroll this is (90, 65). At 400 % that point lies at (360, 260), so the zoom
  // must also scroll by (180, 130) to keep it in place.
  const CPoint logical = canvas.DPtoLP(at);
  canvas.ZoomToPoint(400, at);
  EXPECT_EQ(canvas.GetZoomPercent(), 400);
  EXPECT_EQ(canvas.DPtoLP(at), logical);

  // Values beyond the limits are held at the nearest limit rather than refused.
  canvas.SetNewZoomScale(5000, TRUE, TRUE);
  EXPECT_EQ(canvas.GetZoomPercent(), VEP_ZOOM_MAX);
  canvas.SetNewZoomScale(1, TRUE, TRUE);
  EXPECT_EQ(canvas.GetZoomPercent(), VEP_ZOOM_MIN);
  canvas.DoCommand(ID_VEP_ZOOM_IN);
  // The step up from the minimum of 5 % is 10 %.
  EXPECT_EQ(canvas.GetZoomPercent(), 10);
  canvas.DoCommand(ID_VEP_ZOOM_100);
  EXPECT_EQ(canvas.GetZoomPercent(), 100);
}

TEST_F(CanvasView, ZoomChangesTellThePanWindowWhenTheNotificationIsSet)
{
  std::vector<std::pair<UINT, LPARAM>> sent;
  // Installing a sink returns the one before it. It has to be put back before the test ends,
  // because this lambda refers to a local vector.
  VEPMessageSink old = VEPSetMessageSink([&](UINT msg, VEPWND, LPARAM value) -> LRESULT {
    if (msg == VEP_WM_VIEW_UPDATE)
      sent.emplace_back(msg, value);
    return 1;
  });
  // Only the address of this variable is used, as a window handle that can be told apart from
  // others.
  int window = 0;
  canvas.SetWindow(&window);
  // The zoom really changes here, so the silence comes from the missing notification member and
  // not from an unchanged value.
  canvas.SetNewZoomScale(150, TRUE, TRUE);
  EXPECT_TRUE(sent.empty()) << "no notification member, no notice";

  canvas.m_pNotifyWnd = &window;
  canvas.SetNewZoomScale(300, TRUE, TRUE);
  canvas.SetNewZoomScale(300, TRUE, TRUE);  // no change, no notice
  // Steps down from 300 %, a real change and so the second notice.
  canvas.ZoomOut();
  VEPSetMessageSink(old);
  canvas.m_pNotifyWnd = nullptr;
  canvas.SetWindow(nullptr);
  std::vector<LPARAM> zoomNotices;
  for (auto& [msg, value] : sent)
    if (value == VEP_VIEW_UPDATE_ZOOM)
      zoomNotices.push_back(value);
  EXPECT_EQ(zoomNotices.size(), 2u);
}

TEST_F(CanvasView, NoticesReachTheInstalledSink)
{
  struct Sent
  {
    UINT msg;
    VEPWND wnd;
    LPARAM value;
  };
  std::vector<Sent> sent;
  VEPMessageSink old = VEPSetMessageSink([&](UINT msg, VEPWND wnd, LPARAM value) -> LRESULT {
    sent.push_back({msg, wnd, value});
    return 1;
  });
  int view = 0, other = 0;
  canvas.SetWindow(&view);
  // The calls from here to SetLogCenter are made in the order in which the checks below expect
  // their messages.
  canvas.DoViewActivated();
  canvas.DoViewInvalidated(&other);
  AddRect(CRect(10, 10, 50, 50));
  canvas.SetNewZoomScale(200, FALSE, FALSE);
  canvas.SetLogCenter(CPoint(300, 250));  // a scroll marks the pan window
  VEPSetMessageSink(old);
  canvas.SetWindow(nullptr);

  // Four messages make the indexed checks and the one on the last entry refer to different
  // messages. Further notices may come between the third and the last.
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ(sent[0].msg, VEP_WM_VIEWVALID);
  EXPECT_EQ(sent[0].wnd, &view);
  EXPECT_EQ(sent[1].msg, VEP_WM_VIEWINVALID);
  EXPECT_EQ(sent[1].wnd, &other);
  // The message goes to the other window and carries the canvas's own window as its value.
  EXPECT_EQ(sent[1].value, reinterpret_cast<LPARAM>(&view));
  EXPECT_EQ(sent[2].msg, VEP_WM_SHAPECHANGED);
  EXPECT_EQ(sent.back().msg, VEP_WM_VIEW_UPDATE);
  EXPECT_EQ(sent.back().value, VEP_VIEW_UPDATE_MARK);
  // The former sink, none in this test, is back in place. The test's own sink would have answered
  // 1.
  EXPECT_EQ(VEPMessageSend(VEP_WM_SHAPECHANGED, nullptr, 0), 0) << "no sink: nothing is sent";
}

TEST_F(CanvasView, AProxyChangeRepaintsEverything)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 120, 100), kRed);
  Snapshot();
  // Setting the colour on the shape sends nothing to the canvas, so the next snapshot still comes
  // from the buffer painted before. The proxy notice is what makes the canvas drop it.
  a->SetBkColor(kBlue);
  EXPECT_EQ(Snapshot().GetPixel(70, 60), kRed) << "nothing told the canvas yet";
  model.NotifyObserver(VEH_PROXY_CHANGED, nullptr);
  EXPECT_EQ(Snapshot().GetPixel(70, 60), kBlue);
}

// ---------------------------------------------------------------- timers

TEST_F(CanvasView, TimersFireOnlyWhileRegistered)
{
  CVEPManualTimerSource clock;
  canvas.SetTimerSource(&clock);
  TickShape* t = AddTickShape(CRect(10, 10, 50, 50));
  // The shape reaches the canvas through its parent window, which is set when it enters the model;
  // registering a timer depends on it.
  ASSERT_EQ(t->GetParentWnd(), &canvas);

  // A positive id means success, 0 means that no timer was registered.
  const int id = t->RegisterTimerEvent(t, 100);
  ASSERT_GT(id, 0);
  const int id2 = t->RegisterTimerEvent(t, 250);
  ASSERT_GT(id2, 0);
  EXPECT_NE(id, id2);
  clock.Advance(1000);
  // In 1000 ms the 100 ms timer fits ten times and the 250 ms timer four times.
  EXPECT_EQ(t->ticks[static_cast<UINT>(id)], 10);
  EXPECT_EQ(t->ticks[static_cast<UINT>(id2)], 4);

  t->UnregisterTimerEvent(id);
  clock.Advance(1000);
  EXPECT_EQ(t->ticks[static_cast<UINT>(id)], 10);
  // Stopping the first timer must not disturb the second, which adds four more calls to its four.
  EXPECT_EQ(t->ticks[static_cast<UINT>(id2)], 8);
  t->UnregisterTimerEvent(id);  // twice: ignored
  EXPECT_EQ(canvas.GetTimerCount(), 1);

  // A late call for a stopped id reaches nobody.
  canvas.OnTimer(static_cast<UINT>(id));
  EXPECT_EQ(t->ticks[static_cast<UINT>(id)], 10);
  // Taking the source away stops the calls but keeps the registration, so the total stays at 10 +
  // 8 = 18.
  canvas.SetTimerSource(nullptr);
  clock.Advance(1000);
  EXPECT_EQ(t->Total(), 18);

  // A source that ends before the canvas is forgotten, and its timers wait for the next one.
  {
    CVEPManualTimerSource brief;
    canvas.SetTimerSource(&brief);
    // The timer left over from before is started on the new source without being registered again.
    EXPECT_TRUE(brief.IsRunning(static_cast<UINT>(id2)));
  }
  EXPECT_EQ(canvas.GetTimerSource(), nullptr);
  canvas.SetTimerSource(&clock);
  // One full period on the returned source gives exactly one more call, 19 in all.
  clock.Advance(250);
  EXPECT_EQ(t->Total(), 19);
  canvas.SetTimerSource(nullptr);
}

TEST_F(CanvasView, TimersStopWhenTheShapeLeavesTheModel)
{
  CVEPManualTimerSource clock;
  canvas.SetTimerSource(&clock);
  TickShape* t = AddTickShape(CRect(10, 10, 50, 50));
  // The test keeps its own reference, because it still reads the counters after the shape has been
  // deleted from the model. The Release at the end matches it.
  t->AddRef();
  ASSERT_GT(t->RegisterTimerEvent(t, 100), 0);
  clock.Advance(300);
  EXPECT_EQ(t->Total(), 3);

  Click(CPoint(20, 20));
  // Deletes the selection made by the click, so the shape leaves the model the way a user would
  // remove it.
  canvas.OnKeyDown(VK_DELETE, 1, 0);
  EXPECT_EQ(canvas.GetTimerCount(), 0);
  EXPECT_FALSE(clock.IsRunning(1));
  EXPECT_EQ(t->GetParentWnd(), nullptr);
  clock.Advance(1000);
  EXPECT_EQ(t->Total(), 3);

  // Back in the model by undo, the shape is the canvas's again, without a timer.
  model.UndoMacro(1);
  EXPECT_EQ(t->GetParentWnd(), &canvas);
  // Undo restores the shape and its parent window but not its timers; a shape that needs one must
  // register it again.
  EXPECT_EQ(canvas.GetTimerCount(), 0);
  t->Release();
}

TEST_F(CanvasView, TimersStopWhenTheCanvasLeavesTheModel)
{
  CVEPManualTimerSource clock;
  TickShape* t = AddTickShape(CRect(10, 10, 50, 50));
  // Registration succeeds without any source; the timer just doesn't run yet.
  ASSERT_GT(t->RegisterTimerEvent(t, 100), 0);
  // A source given later starts the timers already registered.
  canvas.SetTimerSource(&clock);
  clock.Advance(200);
  EXPECT_EQ(t->Total(), 2);

  CVEDataModel other;
  // Binding another model detaches the shapes of the old one: they lose their parent window and
  // their timers are stopped at the source too.
  canvas.SetCurrentModel(&other);
  EXPECT_EQ(t->GetParentWnd(), nullptr);
  EXPECT_EQ(clock.GetCount(), 0);
  clock.Advance(1000);
  EXPECT_EQ(t->Total(), 2);
  // Binds the fixture's model again before the local one goes out of scope.
  canvas.SetCurrentModel(&model);
  EXPECT_EQ(t->GetParentWnd(), &canvas);
  // A missing shape or a period of 0 is refused with id 0.
  EXPECT_EQ(canvas.RegisterTimerEvent(nullptr, 100), 0);
  EXPECT_EQ(canvas.RegisterTimerEvent(t, 0), 0);
}

// ---------------------------------------------------------------- teardown

TEST_F(CanvasView, RunWindowTeardownIsSafeToRepeat)
{
  CVEPManualTimerSource clock;
  canvas.SetTimerSource(&clock);
  TickShape* t = AddTickShape(CRect(10, 10, 50, 50));
  t->RegisterTimerEvent(t, 50);
  Click(CPoint(20, 20));
  Snapshot();
  // By now the canvas holds a timer, a selection, a back buffer and a place among the model's
  // observers, so each check after the release has something to prove.
  ASSERT_EQ(model.GetObserverCount(), 1);

  canvas.ReleaseCanvasResources();
  EXPECT_EQ(canvas.GetSelectionCount(), 0);
  EXPECT_EQ(canvas.GetAdditionalHandleCount(), 0);
  EXPECT_EQ(canvas.GetTimerCount(), 0);
  EXPECT_EQ(clock.GetCount(), 0);
  EXPECT_EQ(t->GetParentWnd(), nullptr);
  EXPECT_EQ(model.GetObserverCount(), 0);
  EXPECT_EQ(canvas.GetBackBuffer(), nullptr);
  // The repeated calls find no model, no buffer and no timers left and must cope with that.
  canvas.ReleaseCanvasResources();
  canvas.ReleaseCanvasResources();

  // The canvas can be bound and used again.
  canvas.SetCurrentModel(&model);
  EXPECT_EQ(t->GetParentWnd(), &canvas);
  EXPECT_EQ(model.GetObserverCount(), 1);
  Click(CPoint(20, 20));
  EXPECT_EQ(canvas.GetSelectionCount(), 1);
  Snapshot();
}

// ---------------------------------------------------------------- export

TEST_F(CanvasView, ExportWritesABmpOfThePageSize)
{
  AddRect(CRect(20, 20, 120, 100), kRed);
  Click(CPoint(50, 50));  // the selection is not exported
  canvas.SetNewZoomScale(300, TRUE, TRUE);  // nor is the zoom
  const std::string path = testenv::MakeDir("export") + "/output.bmp";
  ASSERT_TRUE(canvas.ExportAsBmpfile(path.c_str()));
  const std::string bytes = testenv::ReadFile(path);
  // A BMP begins with a 14 byte file header and a 40 byte info header, together 54 bytes.
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  CBitmap image;
  ASSERT_TRUE(ImageLoad(path.c_str(), image));
  // The image has the size of the page at 100 %, not the 1200 by 900 that a zoom of 300 % would
  // give.
  EXPECT_EQ(image.Width(), 400);
  EXPECT_EQ(image.Height(), 300);
  // The pixel is read at its logical position, which is right only if the export ignores the
  // view's zoom and scroll.
  EXPECT_EQ(image.GetPixel(70, 60), kRed);
  EXPECT_EQ(image.GetPixel(19 - 3, 19 - 3), RGB(255, 255, 255)) << "no handle";
  EXPECT_EQ(image.GetPixel(300, 200), RGB(255, 255, 255));

  model.SetCanvasSize(CSize(640, 80));
  model.OnModelPropertyChange(P_ID_FORM_SHOW_PAGE);
  // Writes to the same path again, so an existing file must be replaced. The page is now lower
  // than the shape, whose bottom is at 100, and the image must keep to the page's height of 80.
  ASSERT_TRUE(canvas.ExportAsBmpfile(path.c_str()));
  ASSERT_TRUE(ImageLoad(path.c_str(), image));
  EXPECT_EQ(image.Width(), 640);
  EXPECT_EQ(image.Height(), 80);

  // A folder that doesn't exist makes the export return false.
  EXPECT_FALSE(canvas.ExportAsBmpfile((testenv::Root() + "/no/such/folder/output.bmp").c_str()));
}
