#pragma once
// CanvasFixture.h: a canvas bound to a model, without a window, for the canvas tests: a
// 400 x 300 page shown at the window's top-left (no rulers, no margin), so that at 100 % a
// device point is the logical point; mouse gestures as the window would send them; and the
// model's archive bytes as its exact state.

#include "vediagram/VECanvasCore.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEShapes.h"

#include "tests/support/ArchiveBytes.h"

#include "platform/DC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace canvastest {

/// The canvas with the page at the window's corner, recording the library's hooks.
class TestCanvas : public CVEPCanvasCore
{
public:
  CSize GetCanvasOriginOffset() const override { return CSize(0, 0); }
  void DoWhenClickAddi() override { clickedAddi.push_back(m_nCurrentHandleType); }
  void DoShowEventPropDlg(CVEDrawShape* pShape) override { eventDialogs.push_back(pShape); }
  void DoEventAtAllGeometryUp(CVEDrawShape* pShape, const int& nCode, const CString& strText) override
  {
    events.push_back({pShape, nCode, strText});
  }
  void OnSelectionChanged() override { ++selectionChanges; }

  struct Event
  {
    CVEDrawShape* pShape;
    int nCode;
    CString strText;
  };
  std::vector<UINT> clickedAddi;
  std::vector<CVEDrawShape*> eventDialogs;
  std::vector<Event> events;
  int selectionChanges = 0;
};

class CanvasFixture : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    int gui = 1;
    VEInit(nullptr, gui);
  }
  static void TearDownTestSuite() { VETerm(); }

  void SetUp() override
  {
    model.SetCanvasSize(CSize(400, 300));
    Plain();
    canvas.ShowRulers(FALSE);
    canvas.OnSize(400, 300);
    canvas.SetCurrentModel(&model);
  }
  void TearDown() override
  {
    // A test's damage sink may capture its locals, which are gone by now.
    canvas.SetDamageSink({});
    canvas.SetCurrentModel(nullptr);
  }

  /// No grid lines and no snapping, so that pixels and points are exactly the ones given.
  void Plain()
  {
    model.GetDefaultProperty()->m_nShowGrid = 0;
    model.OnModelPropertyChange(P_ID_FORM_SHOW_GRID);
    SetSnap(FALSE);
  }
  void SetSnap(BOOL bSnap)
  {
    model.GetDefaultProperty()->m_nSnapToGrid = bSnap;
    model.OnModelPropertyChange(P_ID_FORM_SNAP_GRID);
  }

  /// A shape put straight into the model (no undo step); the model holds it.
  CVEDrawShape* AddShape(UINT nType, const CRect& rect, COLORREF crFill = RGB(255, 255, 255))
  {
    CRect r(rect);
    CVEDrawShape* p = model.DoCreateShapeByType(nType, r, CString(), nullptr);
    p->SetBkColor(crFill);
    model.DoInitCreateShape(p);
    model.InsertShape(p);
    p->Release();
    return p;
  }
  CVEDrawShape* AddRect(const CRect& rect, COLORREF crFill = RGB(255, 255, 255))
  {
    return AddShape(VE_TYPE_RECT, rect, crFill);
  }

  /// The model as its file would hold it.
  std::string State()
  {
    return testenv::StoreArchive([this](CArchive& ar) { model.Serialize(ar); });
  }

  void Click(CPoint pt, UINT nFlags = 0)
  {
    canvas.OnLButtonDown(nFlags | MK_LBUTTON, pt);
    canvas.OnLButtonUp(nFlags, pt);
  }
  /// Down at from, a few moves, up at to.
  void Drag(CPoint from, CPoint to, UINT nFlags = 0, BOOL bRelease = TRUE)
  {
    canvas.OnLButtonDown(nFlags | MK_LBUTTON, from);
    for (int i = 1; i <= 4; ++i)
      canvas.OnMouseMove(nFlags | MK_LBUTTON,
                         CPoint(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4));
    if (bRelease)
      canvas.OnLButtonUp(nFlags, to);
  }
  void DoubleClick(CPoint pt, UINT nFlags = 0)
  {
    Click(pt, nFlags);
    canvas.OnLButtonDblClk(nFlags | MK_LBUTTON, pt);
    canvas.OnLButtonUp(nFlags, pt);
  }

  std::vector<CVEDrawShape*> Selection() const
  {
    return std::vector<CVEDrawShape*>(canvas.m_selection.begin(), canvas.m_selection.end());
  }

  CVEDataModel model;
  TestCanvas canvas;
};

} // namespace canvastest
