#pragma once
// PdfInspect.h: reads a printed PDF file back through the command-line PDF tools, for the
// printing tests.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace pdftest {

/// What the shell command writes to its standard output (empty when it cannot run).
inline std::string RunCommand(const std::string& command)
{
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
      out.append(buf, n);
    pclose(p);
  }
  return out;
}

/// The file's page count, or -1 when it is no readable PDF.
inline int PdfPages(const std::string& path)
{
  const std::string info = RunCommand("pdfinfo '" + path + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

/// The text of one page (from 1); bLayout keeps the page's physical layout in it.
inline std::string PdfText(const std::string& path, int page, bool bLayout = false)
{
  const std::string p = std::to_string(page);
  return RunCommand(std::string("pdftotext ") + (bLayout ? "-layout " : "") + "-f " + p + " -l " + p + " '" +
                    path + "' - 2>/dev/null");
}

}  // namespace pdftest
