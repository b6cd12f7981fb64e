// Guards what the mouse and keys do on the canvas: clicks, shift-clicks and the rubber band
// select exactly what they should without touching the model; moving, resizing, nudging,
// deleting and every drawing tool change the model by one undo step that gives back the exact
// state; the point tools end in the model's polygon and polyline calls; links join the ports
// under their ends (children's ports too) and follow the shapes they join through moves,
// resizes and their undo; building and breaking composites are undo steps; the library's hooks
// are called where their names say; and the selection follows the model when shapes leave it.

#include "tests/vediagram/CanvasFixture.h"

#include "vediagram/VECompositeShape.h"
#include "vediagram/VEPolyTool.h"
#include "vediagram/VEStaticShape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using canvastest::CanvasFixture;

namespace {

using Shapes = std::vector<CVEDrawShape*>;

// Drives a windowless canvas with mouse and key calls and checks the selection, the geometry and
// the undo history that result. Many tests take State() before a gesture, undo it and compare the
// bytes, which also catches differences no rectangle would show. The fixture gives each test a
// fresh model and canvas, but gfxData is global, so a test that changes it has to put it back. A
// test that attaches a model of its own must hand the canvas back to the fixture's model before
// its own is destroyed.
class CanvasEdit : public CanvasFixture
{
};

} // namespace

// ---------------------------------------------------------------- selection

TEST_F(CanvasEdit, ClicksSelectTheTopmostShapeAndShiftClicksToggle)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 120, 100));
  CVEDrawShape* b = AddRect(CRect(80, 60, 200, 160));  // on top of a where they overlap
  CVEDrawShape* c = AddRect(CRect(250, 50, 300, 100));
  const std::string before = State();

  // The steps form one sequence: each starts from the selection the one before left. The expected
  // lists are in order of selection, not z-order, so a re-added by shift comes after c.
  struct Step
  {
    const char* name;
    CPoint pt;
    UINT flags;
    Shapes expected;
  } steps[] = {
      {"click on a", CPoint(30, 30), 0, {a}},
      {"click in the overlap takes the top one", CPoint(100, 80), 0, {b}},
      {"shift-click adds", CPoint(270, 70), MK_SHIFT, {b, c}},
      {"shift-click on a selected shape takes it out", CPoint(100, 80), MK_SHIFT, {c}},
      {"shift-click on a shape adds it", CPoint(30, 30), MK_SHIFT, {c, a}},
      {"click on empty page clears", CPoint(350, 250), 0, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Click(s.pt, s.flags);
    EXPECT_EQ(Selection(), s.expected);
    // The selection is kept in two places, as a flag on the shape and as the canvas's list; both
    // must agree after each click.
    for (CVEDrawShape* p : {a, b, c})
      EXPECT_EQ(p->IsSelected(), canvas.IsSelected(p));
  }
  // Selecting is not an edit: the archive bytes stay the same although the shapes' selected flags
  // changed.
  EXPECT_EQ(State(), before);
  EXPECT_EQ(model.GetUndoCount(), 0);
}

TEST_F(CanvasEdit, HiddenAndProtectedShapesAreNotSelectedByClicks)
{
  CVEDrawShape* under = AddRect(CRect(20, 20, 120, 100));
  // Covers exactly the same area as the shape below and lies on top of it, so the click has to
  // pass through the hidden one to reach it.
  CVEDrawShape* hidden = AddRect(CRect(20, 20, 120, 100));
  hidden->SetVisible(FALSE);
  Click(CPoint(50, 50));
  EXPECT_EQ(Selection(), Shapes{under});

  CVEDrawShape* prot = AddRect(CRect(200, 20, 300, 100));
  prot->SetSelectProtect(TRUE);
  Click(CPoint(250, 50));
  // The click on the protected shape also drops the earlier selection, as a click on empty page
  // would.
  EXPECT_TRUE(Selection().empty());
}

TEST_F(CanvasEdit, RubberBandSelectsWhatItEncloses)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 60, 60));
  CVEDrawShape* b = AddRect(CRect(80, 30, 120, 70));
  AddRect(CRect(110, 100, 200, 150));                     // only partly inside
  CVEDrawShape* hidden = AddRect(CRect(30, 80, 50, 100));  // inside, hidden
  hidden->SetVisible(FALSE);
  CVEDrawShape* prot = AddRect(CRect(60, 80, 70, 90));     // inside, protected
  prot->SetSelectProtect(TRUE);
  CVEDrawShape* d = AddRect(CRect(300, 200, 340, 240));
  const std::string before = State();

  // The band starts on empty page; starting on a shape would drag that shape instead. It covers
  // (10,10)-(130,120), so a and b fit, while the shape reaching to (200,150) is touched but not
  // enclosed.
  Drag(CPoint(10, 10), CPoint(130, 120));
  EXPECT_EQ(Selection(), (Shapes{a, b}));

  // Shift adds a second band's shapes; a band from right to left works alike.
  Drag(CPoint(350, 250), CPoint(290, 190), MK_SHIFT);
  EXPECT_EQ(Selection(), (Shapes{a, b, d}));

  // Without shift a band starts afresh; one that encloses nothing leaves nothing selected.
  Drag(CPoint(210, 10), CPoint(280, 60));
  EXPECT_TRUE(Selection().empty());

  // With the setting at 0, the same drag that selected a and b above selects nothing.
  canvas.m_nRubberBandSelect = 0;
  Drag(CPoint(10, 10), CPoint(130, 120));
  EXPECT_TRUE(Selection().empty());
  EXPECT_EQ(State(), before);
}

TEST_F(CanvasEdit, SelectAllAndTheGroupFrame)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 60, 60));
  CVEDrawShape* b = AddRect(CRect(100, 40, 160, 90));
  // The hidden shape must count neither in the selection nor in the frame, which would otherwise
  // reach to (220,220).
  AddRect(CRect(200, 200, 220, 220))->SetVisible(FALSE);
  canvas.DoCommand(ID_VEP_EDIT_SELECT_ALL);
  EXPECT_EQ(Selection(), (Shapes{a, b}));
  // Eight points run round the joint bounds (20,20)-(160,90) from the top-left corner: index 3 is
  // the right middle, with y = (20 + 90) / 2 = 55, and index 4 the bottom-right corner.
  ASSERT_EQ(canvas.m_groupFrame.GetSize(), 8);
  EXPECT_EQ(canvas.m_groupFrame[0], CPoint(20, 20));
  EXPECT_EQ(canvas.m_groupFrame[3], CPoint(160, 55));
  EXPECT_EQ(canvas.m_groupFrame[4], CPoint(160, 90));
  // The extra handle sits above the middle of the top edge: x = (20 + 160) / 2 = 90.
  EXPECT_EQ(canvas.m_ptGroupHandle, CPoint(90, 20 - canvas.GetOutLength()));

  Click(CPoint(30, 30));
  // With a single shape selected there is no group frame, and (-1,-1) marks the handle as absent.
  EXPECT_EQ(canvas.m_groupFrame.GetSize(), 0);
  EXPECT_EQ(canvas.m_ptGroupHandle, CPoint(-1, -1));
}

// ---------------------------------------------------------------- move and resize

TEST_F(CanvasEdit, DraggingMovesTheSelectionAsOneUndoStep)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 60, 60));
  CVEDrawShape* b = AddRect(CRect(100, 40, 160, 90));
  const std::string before = State();
  Click(CPoint(30, 30));
  Click(CPoint(120, 60), MK_SHIFT);

  // While the mouse is down only the tracking outline moves.
  Drag(CPoint(30, 30), CPoint(60, 50), 0, FALSE);
  EXPECT_EQ(State(), before);
  CImageDC screen(400, 300);
  canvas.Draw(&screen);
  // The offset is (30, 20), so a's outline runs to x = 90 and from y = 40 to 80. Rows 45 to 75
  // keep clear of its corners. Asking for more than 5 black pixels out of 31 lets the outline be
  // broken rather than solid.
  int ink = 0;
  for (int y = 45; y < 76; ++y)
    ink += screen.GetBitmap().GetPixel(90, y) == RGB(0, 0, 0);
  EXPECT_GT(ink, 5) << "the tracking outline's right edge, where nothing else is drawn";
  canvas.OnLButtonUp(0, CPoint(60, 50));

  EXPECT_EQ(a->GetSnapRect(), CRect(50, 40, 90, 80));
  EXPECT_EQ(b->GetSnapRect(), CRect(130, 60, 190, 110));
  // Two shapes moved, yet there is one step; undo and redo must each bring back the whole state,
  // not just the rectangles.
  ASSERT_EQ(model.GetUndoCount(), 1);
  const std::string after = State();
  model.UndoMacro(1);
  EXPECT_EQ(State(), before);
  model.RedoMacro(1);
  EXPECT_EQ(State(), after);
}

TEST_F(CanvasEdit, MovesSnapTheSelectionsCornerToTheGrid)
{
  SetSnap(TRUE);
  CVEDrawShape* a = AddRect(CRect(20, 20, 60, 60));
  Click(CPoint(30, 30));
  Drag(CPoint(30, 30), CPoint(63, 48));  // +33, +18: the corner goes to (53, 38), snapped (50, 40)
  EXPECT_EQ(a->GetSnapRect(), CRect(50, 40, 90, 80));

  // The global snap switch turns every snapping off.
  gfxData.m_bSnapSwitch = FALSE;
  // The offset (3, 4) is used as it is: (50, 40) becomes (53, 44), off the grid, although the
  // model's own snap setting is still on.
  Drag(CPoint(60, 60), CPoint(63, 64));
  // Restored before the check, so the tests that follow find snapping on.
  gfxData.m_bSnapSwitch = TRUE;
  EXPECT_EQ(a->GetSnapRect(), CRect(53, 44, 93, 84));
}

TEST_F(CanvasEdit, AClickWithoutDragAndALockedShapeMoveNothing)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 60, 60));
  // Selects a first, so the drags below act on a selected shape and show the threshold and the
  // lock, not a missing selection.
  Click(CPoint(30, 30));
  Drag(CPoint(30, 30), CPoint(32, 31));  // within the drag threshold
  EXPECT_EQ(a->GetSnapRect(), CRect(20, 20, 60, 60));
  a->LockComp(TRUE);
  Drag(CPoint(30, 30), CPoint(80, 80));
  EXPECT_EQ(a->GetSnapRect(), CRect(20, 20, 60, 60));
  // Neither gesture may leave an empty undo step behind.
  EXPECT_EQ(model.GetUndoCount(), 0);
}

TEST_F(CanvasEdit, EachHandleResizesItsSideAndUndoGivesTheShapeBack)
{
  const CRect start(100, 80, 200, 160);
  // Corner handles follow both coordinates, side handles just one: \"right\" is dragged to y = 10,
  // but only x = 260 counts. In the last case the fixed corner (100, 80) and the pointer at (50,
  // 40) swap roles, and the result is normalized to (50,40)-(100,80).
  struct Case
  {
    const char* name;
    CPoint handle;
    CPoint to;
    CRect expected;
  } cases[] = {
      {"top-left", CPoint(100, 80), CPoint(90, 60), CRect(90, 60, 200, 160)},
      {"top", CPoint(150, 80), CPoint(170, 70), CRect(100, 70, 200, 160)},
      {"top-right", CPoint(200, 80), CPoint(240, 100), CRect(100, 100, 240, 160)},
      {"right", CPoint(200, 120), CPoint(260, 10), CRect(100, 80, 260, 160)},
      {"bottom-right", CPoint(200, 160), CPoint(250, 200), CRect(100, 80, 250, 200)},
      {"bottom", CPoint(150, 160), CPoint(150, 190), CRect(100, 80, 200, 190)},
      {"bottom-left", CPoint(100, 160), CPoint(120, 170), CRect(120, 80, 200, 170)},
      {"left", CPoint(100, 120), CPoint(60, 120), CRect(60, 80, 200, 160)},
      {"dragged past the opposite corner", CPoint(200, 160), CPoint(50, 40), CRect(50, 40, 100, 80)},
  };
  CVEDrawShape* s = AddRect(start);
  const std::string before = State();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Handles belong to a selected shape, so each case first clicks the middle, well away from
    // them.
    Click(CPoint(150, 120));
    ASSERT_EQ(Selection(), Shapes{s});
    Drag(c.handle, c.to);
    EXPECT_EQ(s->GetSnapRect(), c.expected);
    EXPECT_EQ(Selection(), Shapes{s});
    ASSERT_EQ(model.GetUndoCount(), 1);
    model.UndoMacro(1);
    EXPECT_EQ(State(), before);
    // Empties the history, so the count of 1 in the next case can only come from that case's own
    // drag.
    model.ClearUndoHistory();
  }
}

// ---------------------------------------------------------------- keys

TEST_F(CanvasEdit, ArrowsNudgeAndDeleteRemovesEachAsOneUndoStep)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 60, 60));
  CVEDrawShape* b = AddRect(CRect(100, 40, 160, 90));
  const std::string before = State();
  Click(CPoint(30, 30));
  // The keys build on one another. A plain arrow moves by 1 and a shifted one by 10, as a relative
  // step: x goes from 21 to 11, not to a multiple of 10.
  struct
  {
    const char* name;
    UINT key, flags;
    CRect expected;
  } keys[] = {
      {"right", VK_RIGHT, 0, CRect(21, 20, 61, 60)},
      {"down", VK_DOWN, 0, CRect(21, 21, 61, 61)},
      {"left by the grid with shift", VK_LEFT, MK_SHIFT, CRect(11, 21, 51, 61)},
      {"up by the grid with shift", VK_UP, MK_SHIFT, CRect(11, 11, 51, 51)},
  };
  int steps = 0;
  for (auto& k : keys) {
    SCOPED_TRACE(k.name);
    canvas.OnKeyDown(k.key, 1, k.flags);
    EXPECT_EQ(a->GetSnapRect(), k.expected);
    // Repeated nudges are not merged; each key press adds its own step.
    EXPECT_EQ(model.GetUndoCount(), ++steps);
  }
  EXPECT_EQ(b->GetSnapRect(), CRect(100, 40, 160, 90));

  // Adds b to the selected a, so one Delete removes two shapes and must still be a single undo
  // step.
  Click(CPoint(120, 60), MK_SHIFT);
  canvas.OnKeyDown(VK_DELETE, 1, 0);
  EXPECT_EQ(model.GetCompsCount(), 0);
  EXPECT_TRUE(Selection().empty()) << "deleted shapes leave the selection";
  model.UndoMacro(1);
  EXPECT_EQ(model.GetCompsCount(), 2);
  // The deletion is already undone; this takes back the four nudges as well.
  model.UndoMacro(steps);
  EXPECT_EQ(State(), before);

  canvas.OnKeyDown(VK_ESCAPE, 1, 0);
  EXPECT_TRUE(Selection().empty());
}

// ---------------------------------------------------------------- drawing tools

TEST_F(CanvasEdit, EachDrawingToolMakesItsShapeAsOneUndoStep)
{
  // The first drag runs from bottom-right to top-left and must still give a normalized rectangle.
  // A plain click has no size to offer, so the shape gets a 100 x 60 box centred on the point:
  // (200 - 50, 150 - 30) is its top-left corner (150,120).
  struct Case
  {
    const char* name;
    UINT nCommand;
    std::vector<CPoint> clicks;  ///< pressed one after another; the last is released (or double-clicked)
    BOOL bDrag;                  ///< the gesture is a drag from the first to the second point
    int nType;
    CRect expected;
    int nPoints;
    const CRuntimeClass* pClass;
  } cases[] = {
      {"rectangle", ID_VEP_DRAW_RECT, {CPoint(110, 60), CPoint(10, 10)}, TRUE, VE_TYPE_RECT, CRect(10, 10, 110, 60), 4,
       RUNTIME_CLASS(CVERectShape)},
      {"ellipse", ID_VEP_DRAW_ELLIPSE, {CPoint(20, 30), CPoint(140, 90)}, TRUE, VE_TYPE_ELLIPSE, CRect(20, 30, 140, 90), 4,
       RUNTIME_CLASS(CVEEllipseShape2)},
      {"rectangle by a click gets the default box", ID_VEP_DRAW_RECT, {CPoint(200, 150)}, FALSE, VE_TYPE_RECT,
       CRect(150, 120, 250, 180), 4, RUNTIME_CLASS(CVERectShape)},
      {"line", ID_VEP_DRAW_LINE, {CPoint(30, 200), CPoint(180, 120)}, TRUE, VE_TYPE_LINE, CRect(30, 120, 180, 200), 2,
       RUNTIME_CLASS(CVELineShape)},
      {"polyline", ID_VEP_DRAW_POLYLINE, {CPoint(10, 10), CPoint(60, 40), CPoint(90, 20)}, FALSE, VE_TYPE_LINE,
       CRect(10, 10, 90, 40), 3, RUNTIME_CLASS(CVELineShape)},
      {"polygon", ID_VEP_DRAW_POLYGON, {CPoint(200, 200), CPoint(260, 200), CPoint(230, 250)}, FALSE, VE_TYPE_POLYGON,
       CRect(200, 200, 260, 250), 3, RUNTIME_CLASS(CVEPolygonShape)},
      {"text", ID_VEP_DRAW_TEXT, {CPoint(10, 10), CPoint(110, 40)}, TRUE, VE_TYPE_STATIC, CRect(10, 10, 110, 40), 4,
       RUNTIME_CLASS(CVEStaticShape)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model.ResetContent();
    // Applied again after the reset, so that grid and snapping are off whatever the page
    // properties are after ResetContent.
    Plain();
    const std::string before = State();
    ASSERT_TRUE(canvas.DoCommand(c.nCommand));
    // Both start as FALSE, so a TRUE below must have been written by the call.
    BOOL bEnabled = FALSE, bChecked = FALSE;
    canvas.GetCommandState(c.nCommand, bEnabled, bChecked);
    EXPECT_TRUE(bEnabled);
    EXPECT_TRUE(bChecked);
    if (c.bDrag)
      Drag(c.clicks[0], c.clicks[1]);
    else if (c.clicks.size() == 1)
      Click(c.clicks[0]);
    else {
      // Earlier points are single clicks and the last is a double-click, which ends the tool. A
      // double-click also sends an ordinary click at the same place, so the expected count of
      // three shows that the point is taken once.
      for (size_t i = 0; i + 1 < c.clicks.size(); ++i)
        Click(c.clicks[i]);
      DoubleClick(c.clicks.back());
    }
    ASSERT_EQ(model.GetCompsCount(), 1);
    CVEDrawShape* s = model.GetShapeAt(0);
    EXPECT_EQ(s->GetRuntimeClass(), c.pClass);
    EXPECT_EQ(s->GetShapeType(), c.nType);
    EXPECT_EQ(s->GetSnapRect(), c.expected);
    EXPECT_EQ(s->GetSpotCount(), c.nPoints);
    EXPECT_EQ(Selection(), Shapes{s});
    // A shape made by a tool must be attached to the canvas, like one inserted directly.
    EXPECT_EQ(s->GetParentWnd(), &canvas);
    EXPECT_TRUE(canvas.IsSelectMode()) << "one shape per tool while continuous drawing is off";
    ASSERT_EQ(model.GetUndoCount(), 1);
    model.UndoMacro(1);
    EXPECT_EQ(State(), before);
  }
}

TEST_F(CanvasEdit, ToolsStayArmedWithContinuousDrawing)
{
  gfxData.m_bContinueDraw = TRUE;
  canvas.DoCommand(ID_VEP_DRAW_RECT);
  Drag(CPoint(10, 10), CPoint(50, 50));
  Drag(CPoint(60, 60), CPoint(90, 100));
  // Cleared ahead of the checks, because the flag is shared with the other tests.
  gfxData.m_bContinueDraw = FALSE;
  EXPECT_EQ(model.GetCompsCount(), 2);
  // The tool stays armed although the flag is off again; RestoreActionState is what ends it.
  EXPECT_FALSE(canvas.IsSelectMode());
  canvas.RestoreActionState(0);
  EXPECT_TRUE(canvas.IsSelectMode());
  EXPECT_EQ(canvas.GetCurrentCursor(), VEP_CURSOR_ARROW);
}

TEST_F(CanvasEdit, ToolsWhoseShapeClassIsMissingMakeNothing)
{
  // A program's type that the library's own model has no class for.
  constexpr UINT kUnknown = 7777;
  CVEDataModel plain;
  plain.SetCanvasSize(CSize(400, 300));
  canvas.SetCurrentModel(&plain);
  canvas.DoCommand(ID_VEP_DRAW_TEXT);
  // Set after DoCommand, so the tool is armed as usual and just the type is replaced by one no
  // class answers to.
  canvas.m_nCurrentDrawShapeType = kUnknown;
  Drag(CPoint(10, 10), CPoint(100, 40));
  canvas.DoCommand(ID_VEP_DRAW_LINE);
  canvas.m_nCurrentDrawShapeType = kUnknown;
  Drag(CPoint(10, 10), CPoint(100, 40));
  EXPECT_EQ(plain.GetCompsCount(), 0);
  EXPECT_EQ(plain.GetUndoCount(), 0);
  // The local model is destroyed at the end of this test, before TearDown runs, so the canvas must
  // let go of it here.
  canvas.SetCurrentModel(&model);
}

TEST_F(CanvasEdit, PolylinesEndByKeysAndNeedEnoughPoints)
{
  canvas.DoCommand(ID_VEP_DRAW_POLYLINE);
  Click(CPoint(10, 10));
  canvas.OnKeyDown(VK_RETURN, 1, 0);  // one point: no line
  // The unfinished polyline vanishes without a shape being made.
  EXPECT_EQ(model.GetCompsCount(), 0);

  canvas.DoCommand(ID_VEP_DRAW_POLYGON);
  Click(CPoint(10, 10));
  Click(CPoint(50, 10));
  Click(CPoint(90, 90));
  canvas.OnKeyDown(VK_BACK, 1, 0);  // takes (90, 90) back
  Click(CPoint(30, 60));
  auto* tool = dynamic_cast<CVEPPolyTool*>(canvas.GetRunningTool());
  ASSERT_NE(tool, nullptr);
  // Two points before the one taken back plus one after it make three, enough for a polygon, so it
  // is Escape and not a lack of points that prevents the shape below.
  EXPECT_EQ(tool->GetPointCount(), 3);
  canvas.OnKeyDown(VK_ESCAPE, 1, 0);
  EXPECT_EQ(model.GetCompsCount(), 0);

  // FinishAllBox makes what is being clicked, as run mode's command asks before it starts.
  canvas.DoCommand(ID_VEP_DRAW_POLYGON);
  Click(CPoint(10, 10));
  Click(CPoint(50, 10));
  Click(CPoint(30, 60));
  // The point passed in does not become a corner: the bounds start at (10,10), not at (0,0).
  canvas.FinishAllBox(0, CPoint(0, 0));
  canvas.RestoreActionState(0);
  ASSERT_EQ(model.GetCompsCount(), 1);
  EXPECT_EQ(model.GetShapeAt(0)->GetSnapRect(), CRect(10, 10, 50, 60));
}

// A link needs two different shapes. The two refused drags must leave the shape count at 2.
TEST_F(CanvasEdit, LinksRunFromOneShapeToAnother)
{
  AddRect(CRect(20, 20, 80, 80));
  AddRect(CRect(200, 100, 260, 160));
  canvas.DoCommand(ID_VEP_DRAW_LINK);
  Drag(CPoint(100, 200), CPoint(230, 130));  // starts on empty page
  EXPECT_EQ(model.GetCompsCount(), 2);
  canvas.DoCommand(ID_VEP_DRAW_LINK);
  Drag(CPoint(50, 50), CPoint(60, 60));  // ends on the same shape
  EXPECT_EQ(model.GetCompsCount(), 2);

  const std::string before = State();
  canvas.DoCommand(ID_VEP_DRAW_LINK);
  Drag(CPoint(50, 50), CPoint(230, 130));
  ASSERT_EQ(model.GetCompsCount(), 3);
  CVEDrawShape* link = model.GetShapeAt(2);
  EXPECT_EQ(link->GetShapeType(), VE_TYPE_LINK);
  // Both ends lie in the middle of the rectangles, where no port is near, so they stay exactly
  // where the mouse was pressed and released.
  EXPECT_EQ(link->GetPointAt(0), CPoint(50, 50));
  EXPECT_EQ(link->GetPointAt(1), CPoint(230, 130));
  model.UndoMacro(1);
  EXPECT_EQ(State(), before);
}

TEST_F(CanvasEdit, ProgramToolsWriteTheirStateDirectly)
{
  // A program arms a tool as the hot-spot commands do: type, cursor, then action and flag.
  canvas.m_nCurrentDrawShapeType = VE_TYPE_ELLIPSE;
  canvas.SetCurrentDrawingCursor(28322);
  canvas.m_nCurrentDrawAction = VEP_ACTION_DRAW_ELLIPSE;
  canvas.m_bDrawFlag = 0;
  EXPECT_EQ(canvas.GetCurrentCursor(), 28322);
  Drag(CPoint(40, 40), CPoint(100, 80));
  ASSERT_EQ(model.GetCompsCount(), 1);
  EXPECT_EQ(model.GetShapeAt(0)->GetShapeType(), VE_TYPE_ELLIPSE);

  // A click tool (a shape placed at the point) gets the factory's default box.
  canvas.m_nCurrentDrawShapeType = VE_TYPE_RECT;
  canvas.SetCurrentDrawingCursor(28459);
  canvas.m_nCurrentDrawAction = VEP_ACTION_DRAW_POINT;
  // The press alone places the shape; no release is sent. The box is again 100 x 60 round the
  // point: (300 - 50, 200 - 30) gives (250,170).
  canvas.OnLButtonDown(MK_LBUTTON, CPoint(300, 200));
  ASSERT_EQ(model.GetCompsCount(), 2);
  EXPECT_EQ(model.GetShapeAt(1)->GetSnapRect(), CRect(250, 170, 350, 230));
}

// ---------------------------------------------------------------- hooks

TEST_F(CanvasEdit, HooksAreCalledWhereTheirNamesSay)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 120, 100));
  CVEDrawShape* b = AddRect(CRect(200, 20, 300, 100));

  // One selected shape gets the library's key-setting handle beside its top-right corner.
  Click(CPoint(50, 50));
  ASSERT_EQ(canvas.GetAdditionalHandleCount(), 1);
  CImageDC screen(400, 300);
  canvas.Draw(&screen);
  // The handle's place is read from the canvas after a draw instead of being written into the
  // test, so the click hits it even if its size or distance changes.
  const CRect addi = canvas.GetAdditionalHandle(0)->m_rcDevice;
  EXPECT_GT(addi.left, 120);
  Click(addi.CenterPoint());
  EXPECT_EQ(canvas.clickedAddi, std::vector<UINT>{VEP_ADDI_KEY_SETTING});
  EXPECT_EQ(Selection(), Shapes{a}) << "a click on a handle keeps the selection";

  // Several selected shapes carry none.
  Click(CPoint(250, 50), MK_SHIFT);
  EXPECT_EQ(canvas.GetAdditionalHandleCount(), 0);

  // The first click of the pair selects b alone; the double-click then asks for the event dialog
  // of b, not of the earlier selection.
  DoubleClick(CPoint(250, 50));
  EXPECT_EQ(canvas.eventDialogs, Shapes{b});

  // In run mode a click on a shape with an event fires it; one without an event does not.
  b->PutPropValue(P_ID_EVENT_TYPE, VE_VALUE(12));
  b->PutPropValue(P_ID_EVENT_STRING, VE_VALUE(CString("Pump1")));
  model.SetDesignMode(FALSE);
  // The first click hits b, which has an event, the second hits a, which has none, so exactly one
  // record is expected.
  Click(CPoint(250, 50));
  Click(CPoint(50, 50));
  model.SetDesignMode(TRUE);
  ASSERT_EQ(canvas.events.size(), 1u);
  EXPECT_EQ(canvas.events[0].pShape, b);
  EXPECT_EQ(canvas.events[0].nCode, 12);
  EXPECT_EQ(canvas.events[0].strText, CString("Pump1"));

  // A shape acting as a button reports its click through the canvas.
  b->DoClickEvent();
  // Design mode is back on by now, so this direct call reports the event where a mouse click would
  // edit.
  EXPECT_EQ(canvas.events.size(), 2u);
  EXPECT_GT(canvas.selectionChanges, 0);
}

// ---------------------------------------------------------------- the model as observed

TEST_F(CanvasEdit, TheSelectionFollowsTheModel)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 60, 60));
  CVEDrawShape* b = AddRect(CRect(100, 40, 160, 90));
  canvas.DoCommand(ID_VEP_EDIT_SELECT_ALL);
  // Keeps a alive past its removal, so that its flag and parent can still be read; without this
  // reference the checks below could touch a freed shape. The Release further down pairs with it.
  a->AddRef();
  model.RemoveShape(a);
  EXPECT_EQ(Selection(), Shapes{b});
  EXPECT_FALSE(a->IsSelected());
  EXPECT_EQ(a->GetParentWnd(), nullptr) << "a shape that left the model leaves the canvas";
  a->Release();

  // Inserted straight into the model while the canvas observes it, so the canvas must attach the
  // shape without any gesture.
  CVEDrawShape* c = AddRect(CRect(200, 200, 220, 220));
  EXPECT_EQ(c->GetParentWnd(), &canvas);
  model.ResetContent();
  EXPECT_TRUE(Selection().empty());
  EXPECT_EQ(canvas.GetShapeCount(), 0);
}

TEST_F(CanvasEdit, ZOrderCommandsAreUndoSteps)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 60, 60));
  CVEDrawShape* b = AddRect(CRect(40, 40, 100, 100));
  const std::string before = State();
  // This point lies in a alone. The later one, (50, 50), lies in both rectangles and so shows
  // which is on top.
  Click(CPoint(25, 25));
  ASSERT_EQ(Selection(), Shapes{a});
  canvas.DoCommand(ID_VEP_BRING_TO_FRONT);
  // The list runs from bottom to top, so with two shapes index 1 is the front one.
  EXPECT_EQ(model.GetShapeAt(1), a);
  Click(CPoint(50, 50));
  EXPECT_EQ(Selection(), Shapes{a}) << "the shape on top now takes the click";
  canvas.DoCommand(ID_VEP_EDIT_UNDO);
  EXPECT_EQ(model.GetShapeAt(1), b);
  EXPECT_EQ(State(), before);
}

// ---------------------------------------------------------------- the model's tool ends

namespace {

/// A program's model: records where the point tools end, as the editors' models override them.
class ToolEndModel : public CVEDataModel
{
public:
  // Records the call and then lets the base class make the shape, so the test sees both the
  // arguments and the normal result.
  CVEDrawShape* AddPolygonShape(UINT nType, CArray<CPoint, CPoint>* pPoints) override
  {
    polygons.push_back({nType, pPoints->GetSize()});
    return CVEDataModel::AddPolygonShape(nType, pPoints);
  }
  // Notes the arrow flag in place of the point count, since the flag is what the tool has to pass
  // on.
  CVEDrawShape* AddPolylineShape(UINT nType, CArray<CPoint, CPoint>* pPoints, int nArrow) override
  {
    polylines.push_back({nType, nArrow});
    return CVEDataModel::AddPolylineShape(nType, pPoints, nArrow);
  }
  // Pairs of shape type and number of points, in call order.
  std::vector<std::pair<UINT, int>> polygons;
  // Pairs of shape type and arrow flag, in call order.
  std::vector<std::pair<UINT, int>> polylines;
};

} // namespace

TEST_F(CanvasEdit, PointToolsEndInTheModelsPolygonAndPolylineCalls)
{
  ToolEndModel m;
  m.SetCanvasSize(CSize(400, 300));
  // Set before the canvas is attached, so clicked points are kept as given.
  m.GetDefaultProperty()->m_nSnapToGrid = 0;
  canvas.SetCurrentModel(&m);
  // The flow line tool: type, cursor, then the polyline action and the arrow flag.
  canvas.m_nCurrentDrawShapeType = 293;
  canvas.SetCurrentDrawingCursor(28346);
  canvas.m_nCurrentDrawAction = VEP_ACTION_DRAW_POLYLINE;
  canvas.m_bDrawFlag = 1;
  Click(CPoint(10, 10));
  Click(CPoint(60, 40));
  DoubleClick(CPoint(90, 20));
  // The hot-spot polygon tool.
  canvas.m_nCurrentDrawShapeType = 902;
  canvas.SetCurrentDrawingCursor(28342);
  canvas.m_nCurrentDrawAction = VEP_ACTION_DRAW_POLYGON;
  canvas.m_bDrawFlag = 0;
  Click(CPoint(200, 200));
  Click(CPoint(260, 200));
  DoubleClick(CPoint(230, 250));

  // Type and flag arrive just as they were written into the canvas, without being replaced by a
  // built-in line type.
  EXPECT_EQ(m.polylines, (std::vector<std::pair<UINT, int>>{{293, 1}}));
  // Three points, although the closing double-click sends its position more than once.
  EXPECT_EQ(m.polygons, (std::vector<std::pair<UINT, int>>{{902, 3}}));
  ASSERT_EQ(m.GetCompsCount(), 2);
  auto* line = DYNAMIC_DOWNCAST(CVELineShape, m.GetShapeAt(0));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->HasEndObject()) << "the flag asks for the arrow";
  EXPECT_EQ(Selection(), Shapes{m.GetShapeAt(1)}) << "the new shape is selected";
  EXPECT_EQ(m.GetUndoCount(), 2);
  // m goes out of scope here, so the fixture's model is put back first.
  canvas.SetCurrentModel(&model);
}

// ---------------------------------------------------------------- ports and links

TEST_F(CanvasEdit, LinksJoinThePortsUnderTheirEndsAndFollowMoves)
{
  // Rectangles carry the proxy's ports at their side middles.
  CVEDrawShape* a = AddRect(CRect(20, 20, 80, 80));
  CVEDrawShape* b = AddRect(CRect(200, 100, 260, 160));
  auto* pa = static_cast<CVEDrawPortsShape*>(a);
  auto* pb = static_cast<CVEDrawPortsShape*>(b);
  // The port sits at (80, 50), the middle of A's right side. A point two pixels off in each
  // direction still hits it, while the middle of the rectangle is out of reach of the ports.
  const VEPHitInfo hit = canvas.HitTest(CPoint(82, 52));
  EXPECT_EQ(hit.nKind, VEPHitInfo::port);
  EXPECT_EQ(hit.pShape, a);
  EXPECT_EQ(hit.pPort, pa->GetPortAt(1));
  EXPECT_EQ(canvas.HitTestPort(CPoint(50, 50)), nullptr);

  canvas.DoCommand(ID_VEP_DRAW_LINK);
  Drag(CPoint(81, 51), CPoint(50, 22));  // from A's right port to A's top port: the same shape
  EXPECT_EQ(model.GetCompsCount(), 2);

  const std::string before = State();
  canvas.DoCommand(ID_VEP_DRAW_LINK);
  // Pressed and released a little off the ports; the ends must land on the port centres (80, 50)
  // and (200, 130), not on the mouse points.
  Drag(CPoint(81, 51), CPoint(198, 128));
  ASSERT_EQ(model.GetCompsCount(), 3);
  auto* link = DYNAMIC_DOWNCAST(CVELinkShape, model.GetShapeAt(2));
  ASSERT_NE(link, nullptr);
  // Port 1 is the right middle and port 3 the left middle, as the two end points below show.
  EXPECT_EQ(link->GetStartPort(), pa->GetPortAt(1));
  EXPECT_EQ(link->GetEndPort(), pb->GetPortAt(3));
  EXPECT_EQ(link->GetPointAt(0), CPoint(80, 50));
  EXPECT_EQ(link->GetPointAt(1), CPoint(200, 130));
  EXPECT_EQ(model.GetUndoCount(), 1);

  // Moving A drags the link's start with it, and undo brings both back exactly.
  Click(CPoint(40, 40));
  // Taken with the link in place, since this, and not the state before it, is what undoing the
  // move has to give back.
  const std::string linked = State();
  Drag(CPoint(40, 40), CPoint(60, 80));
  // The move by (20, 40) takes the port from (80, 50) to (100, 90). B has not moved, so the other
  // end stays.
  EXPECT_EQ(link->GetPointAt(0), CPoint(100, 90));
  EXPECT_EQ(link->GetPointAt(1), CPoint(200, 130));
  canvas.DoCommand(ID_VEP_EDIT_UNDO);
  EXPECT_EQ(State(), linked);
  EXPECT_EQ(link->GetPointAt(0), CPoint(80, 50));
  canvas.DoCommand(ID_VEP_EDIT_REDO);
  EXPECT_EQ(link->GetPointAt(0), CPoint(100, 90));
  // Resizing B by its bottom-right handle moves the link's end to B's new left middle.
  Click(CPoint(230, 130));
  Drag(CPoint(260, 160), CPoint(280, 200));
  EXPECT_EQ(b->GetSnapRect(), CRect(200, 100, 280, 200));
  // B is now 100 high, from y = 100 to 200, so its left middle lies at y = 150.
  EXPECT_EQ(link->GetPointAt(1), CPoint(200, 150));
  // Three steps are in the history: the link, the move that was redone, and the resize. The link's
  // own following added none.
  model.UndoMacro(3);
  EXPECT_EQ(State(), before);
}

TEST_F(CanvasEdit, LinksReachThePortsOfCompositeChildren)
{
  CVEDrawShape* a = AddRect(CRect(20, 20, 80, 80));
  CVEDrawShape* b = AddRect(CRect(200, 100, 260, 160));
  CVEDrawShape* c = AddRect(CRect(300, 100, 360, 160));
  // The list is filled by hand, so the composite is built without relying on the selection.
  CVECompList two;
  two.AddTail(b);
  two.AddTail(c);
  ASSERT_TRUE(canvas.DoCompositeAction(two));
  CVEDrawShape* top = nullptr;
  // The return value is the port of the child, while top receives the shape the model lists, so a
  // caller learns both owner and container.
  CVEPortShape* port = canvas.HitTestPort(CPoint(199, 130), &top);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->GetOwner(), b);
  EXPECT_EQ(top, model.GetShapeAt(1)) << "the composite";
  canvas.DoCommand(ID_VEP_DRAW_LINK);
  // Starts and ends one pixel off b's right port and c's left port. Both lie in one composite, yet
  // the link is allowed, because the ports' owners differ.
  Drag(CPoint(261, 130), CPoint(299, 130));  // two children of one composite
  ASSERT_EQ(model.GetCompsCount(), 3);
  auto* inner = DYNAMIC_DOWNCAST(CVELinkShape, model.GetShapeAt(2));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetStartPort()->GetOwner(), b);
  EXPECT_EQ(inner->GetEndPort()->GetOwner(), c);
  (void)a;
}

// ---------------------------------------------------------------- composites

TEST_F(CanvasEdit, BuildingAndBreakingCompositesAreUndoSteps)
{
  CVEDrawShape* low = AddRect(CRect(10, 10, 30, 30));
  CVEDrawShape* a = AddRect(CRect(40, 40, 80, 80));
  // Lies between a and b in z-order without being selected, which shows where the composite and
  // the shapes left out end up.
  CVEDrawShape* mid = AddRect(CRect(10, 200, 30, 220));
  CVEDrawShape* b = AddRect(CRect(100, 60, 150, 120));
  const std::string before = State();
  Click(CPoint(60, 60));
  EXPECT_FALSE(canvas.DoCompositeAction(canvas.m_selection)) << "one shape makes no composite";
  Click(CPoint(120, 90), MK_SHIFT);
  ASSERT_EQ(Selection().size(), 2u);
  ASSERT_TRUE(canvas.DoCompositeAction(canvas.m_selection));
  // Two of four shapes were replaced by one. The order is now low, mid, composite: the new shape
  // takes the top place and the others keep their order.
  ASSERT_EQ(model.GetCompsCount(), 3);
  auto* comp = DYNAMIC_DOWNCAST(CVECompositeShape, model.GetShapeAt(2));
  ASSERT_NE(comp, nullptr);
  EXPECT_EQ(model.GetShapeAt(0), low);
  EXPECT_EQ(model.GetShapeAt(1), mid);
  EXPECT_EQ(comp->GetShapeAt(0), a) << "children in their z-order";
  EXPECT_EQ(comp->GetShapeAt(1), b);
  // The union of both children: left and top come from a, right and bottom from b.
  EXPECT_EQ(comp->GetSnapRect(), CRect(40, 40, 150, 120));
  EXPECT_EQ(a->GetSnapRect(), CRect(40, 40, 80, 80)) << "no child moved";
  EXPECT_EQ(Selection(), Shapes{comp});
  EXPECT_EQ(model.GetUndoCount(), 1);
  const std::string grouped = State();

  ASSERT_TRUE(canvas.DoUnGroupAction());
  ASSERT_EQ(model.GetCompsCount(), 4);
  // The children return to the model where the composite stood, in their old order, and become the
  // selection.
  EXPECT_EQ(model.GetShapeAt(2), a);
  EXPECT_EQ(model.GetShapeAt(3), b);
  EXPECT_EQ(Selection(), (Shapes{a, b}));
  EXPECT_FALSE(canvas.DoUnGroupAction()) << "no composite selected";
  // The first undo rebuilds the composite and the second dissolves it again, ending in the
  // original z-order with mid between a and b.
  canvas.DoCommand(ID_VEP_EDIT_UNDO);
  EXPECT_EQ(State(), grouped);
  canvas.DoCommand(ID_VEP_EDIT_UNDO);
  EXPECT_EQ(State(), before);
  // The same object is back at the top level, so it may no longer name a composite as its parent.
  EXPECT_EQ(a->GetMainShape(), nullptr);
}
