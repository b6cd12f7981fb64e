// VEMessages.cpp: the registered message numbers and the message sink.

#include "vediagram/VEMessages.h"

#include <utility>

// Registered window messages live in 0xC000 to 0xFFFF; fixed numbers there keep them apart
// from every WM_USER message of the programs.
const UINT VEP_WM_VIEWVALID = 0xC101;
const UINT VEP_WM_VIEWINVALID = 0xC102;
const UINT VEP_WM_SHAPECHANGED = 0xC103;
const UINT VEP_WM_VIEW_UPDATE = 0xC104;

namespace {
VEPMessageSink& Sink()
{
  static VEPMessageSink sink;
  return sink;
}
} // namespace

VEPMessageSink VEPSetMessageSink(VEPMessageSink sink) { return std::exchange(Sink(), std::move(sink)); }

LRESULT VEPMessageSend(UINT nMessage, VEPWND pWnd, LPARAM lValue)
{
  // A copy, so that a sink may replace itself while it runs.
  VEPMessageSink sink = Sink();
  return sink ? sink(nMessage, pWnd, lValue) : 0;
}
