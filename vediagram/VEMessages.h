#pragma once
// VEMessages.h: the library's registered messages (VEP_WM_*) and VEPMessageSend, which hands
// them to the sink that the window layer installs.

#include "platform/Types.h"

#include <functional>

/// A window as the library's messages carry it: the window layer's own object (a view or the
/// canvas window), never dereferenced by the library.
using VEPWND = void*;

/// A view became active; wParam the view, or null.
extern const UINT VEP_WM_VIEWVALID;
/// A view is being invalidated; wParam and lParam are views, lParam the one that goes.
extern const UINT VEP_WM_VIEWINVALID;
/// Shapes changed.
extern const UINT VEP_WM_SHAPECHANGED;
/// A view changed; lParam 100 marks the pan window, 200 also syncs its zoom slider.
extern const UINT VEP_WM_VIEW_UPDATE;

/// Receives the library's messages: (message, window, value); its result goes back to the
/// sender. The main frame's handlers return 1.
using VEPMessageSink = std::function<LRESULT(UINT nMessage, VEPWND pWnd, LPARAM lValue)>;

/// Installs the sink (an empty function removes it) and returns the one it replaces.
VEPMessageSink VEPSetMessageSink(VEPMessageSink sink);

/// Sends a message through the installed sink; 0 when no sink is installed.
LRESULT VEPMessageSend(UINT nMessage, VEPWND pWnd, LPARAM lValue);
