// VECanvasCore.cpp: the window-less canvas base.

#include "vediagram/VECanvasCore.h"

int CVEPCanvasCore::RegisterTimerEvent(CVEDrawShape* /*pShape*/, UINT /*nElapse*/) { return 0; }

void CVEPCanvasCore::UnregisterTimerEvent(int /*nTimerID*/) {}

void CVEPCanvasCore::InvalidateShape(CVEDrawShape* /*pShape*/) {}

void CVEPCanvasCore::DoButtonClickEvent(CVEDrawShape* /*pShape*/, const int& /*nValue*/) {}
