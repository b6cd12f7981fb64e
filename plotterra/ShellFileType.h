#pragma once
// ShellFileType.h: the record of Plotterra's document type in the settings store.

#include "platform/CString.h"

/// Writes the ".JMG" type's record under HKEY_CLASSES_ROOT, opened by the program at
/// programPath. Results are ignored, as for every shell registration.
void RegisterFileType(const CString& programPath);
