// ShellFileType.cpp: the ".JMG" record, apart from the application so a bench writes what a start writes.

#include "plotterra/ShellFileType.h"

#include "vediagram/VEFileTypeAccess.h"

void RegisterFileType(const CString& programPath)
{
  CVEFileTypeAccess record;
  const CString command = MakeShellOpenCommand(programPath);
  record.SetExtension("JMG");
  record.SetShellOpenCommand(command);
  record.SetDocumentId("Plotterra.Document");
  record.SetDocumentDefaultIcon(programPath + ",0");
  record.SetSecondCommand(command);
  record.RegSetAllInfo();
}
