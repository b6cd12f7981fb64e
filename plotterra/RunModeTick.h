#pragma once
// RunModeTick.h: the run-mode window's tick on a canvas, with no window of its own, so that the
// run-mode window and the tick bench take the same steps.

#include "vediagram/VECanvasCore.h"
#include "vediagram/VECompList.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"

#include "platform/Geometry.h"

/// One tick over the canvas's model: DoAnimate on every top-level shape, index 0 up to the
/// count read again at every step (children of composites are not asked), then one
/// UpdateVisibleShapes with the shapes that reported a change. A step that unbinds the canvas
/// (run mode left from inside an animation) ends the tick without a repaint. Returns the
/// number of shapes that reported a change.
inline int VEPRunModeTick(CVEPCanvasCore& canvas)
{
  CVEDataModel* pModel = canvas.GetCurrentModel();
  if (!pModel)
    return 0;
  CVECompList changed(10);
  for (int i = 0; i < pModel->VEPContainer.GetCount() && canvas.GetCurrentModel() == pModel; ++i) {
    CVEDrawShape* pShape = pModel->VEPContainer.GetAt(i);
    if (!pShape)
      continue;
    // An animation may take its shape out of the model; the shape lives through its call.
    pShape->AddRef();
    if (pShape->DoAnimate())
      changed.AddTail(pShape);
    pShape->Release();
  }
  if (canvas.GetCurrentModel() != pModel)
    return 0;
  canvas.UpdateVisibleShapes(changed, CPoint(0, 0));
  return changed.GetCount();
}
