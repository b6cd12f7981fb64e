// VEFileTypeAccess.cpp: the registry entries of a file type and their freedesktop form.

#include "vediagram/VEFileTypeAccess.h"

#include "platform/File.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Trace.h"

#include <cstring>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CVEFileTypeAccess, CObject)

void CVEFileTypeAccess::ClearAllData()
{
  for (CString* p : {&m_strExtension, &m_strShellOpenCommand, &m_strDocumentId, &m_strDocumentDescription,
                     &m_strDocumentDefaultIcon, &m_strSecondCommand})
    p->Empty();
  for (CString& s : m_strUnused)
    s.Empty();
}

BOOL CVEFileTypeAccess::RegSetAllInfo()
{
  RegSetExtInfo();
  RegSetFileTypeInfo();
  RegSetExtraInfo();
  RegSetCustomInfo();
  return TRUE;
}

BOOL CVEFileTypeAccess::RegSetExtInfo()
{
  // Without an extension the command would land on the key "." itself.
  if (m_strExtension.IsEmpty())
    return TRUE;
  const CString ext = "." + m_strExtension;
  SetRegValue(HKEY_CLASSES_ROOT, ext, "", m_strDocumentId);
  if (!m_strShellOpenCommand.IsEmpty())
    SetRegValue(HKEY_CLASSES_ROOT, ext + "\\shell\\open\\command", "", m_strShellOpenCommand);
  return TRUE;
}

BOOL CVEFileTypeAccess::RegSetFileTypeInfo()
{
  // Without a type id the icon and command would land on keys below the root itself.
  if (m_strDocumentId.IsEmpty())
    return TRUE;
  SetRegValue(HKEY_CLASSES_ROOT, m_strDocumentId, "", m_strDocumentDescription);
  if (!m_strDocumentDefaultIcon.IsEmpty())
    SetRegValue(HKEY_CLASSES_ROOT, m_strDocumentId + "\\DefaultIcon", "", m_strDocumentDefaultIcon);
  if (!m_strShellOpenCommand.IsEmpty())
    SetRegValue(HKEY_CLASSES_ROOT, m_strDocumentId + "\\shell\\open\\command", "", m_strShellOpenCommand);
  return TRUE;
}

BOOL CVEFileTypeAccess::RegSetExtraInfo()
{
  return TRUE;
}

BOOL CVEFileTypeAccess::RegSetCustomInfo()
{
  return TRUE;
}

BOOL CVEFileTypeAccess::SetRegValue(HKEY root, LPCSTR subKey, LPCSTR valueName, LPCSTR text)
{
  if (!root || !subKey || !*subKey || !valueName || !text)
    return FALSE;
  HKEY hKey = nullptr;
  if (RegCreateKeyExA(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &hKey, nullptr) !=
      ERROR_SUCCESS)
    return FALSE;
  LONG r = RegSetValueExA(hKey, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(std::strlen(text) + 1));
  RegCloseKey(hKey);
  return r == ERROR_SUCCESS;
}

CString MakeShellOpenCommand(const CString& programPath)
{
  return "\"" + programPath + "\" \"%1\"";
}

BOOL SetClassesRootDefault(LPCSTR subKey, LPCSTR text)
{
  if (!text)
    return FALSE;
  return RegSetValueA(HKEY_CLASSES_ROOT, subKey, REG_SZ, text, static_cast<DWORD>(std::strlen(text))) ==
         ERROR_SUCCESS;
}

BOOL WriteRegKeyValue(HKEY root, LPCSTR subKey, LPCSTR valueName, LPCSTR text)
{
  HKEY hKey = nullptr;
  if (RegCreateKeyExA(root, subKey, 0, "", REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey, nullptr) !=
      ERROR_SUCCESS)
    return FALSE;
  BOOL ok = TRUE;
  if (text)
    ok = RegSetValueExA(hKey, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                        static_cast<DWORD>(std::strlen(text))) == ERROR_SUCCESS;
  RegCloseKey(hKey);
  return ok;
}

namespace {

CString FileNameOf(const CString& path)
{
  int slash = path.ReverseFind('/');
  return slash < 0 ? path : path.Mid(slash + 1);
}

} // namespace

void WriteShellAssociation(const CString& programPath, LPCSTR dotExtension, LPCSTR typeId)
{
  if (!dotExtension || !typeId)
    return;
  SetClassesRootDefault(dotExtension, typeId);
  const CString fileName = FileNameOf(programPath);
  const CString command = MakeShellOpenCommand(programPath);
  VETRACE(TR_REGISTRY, "shell open command: %s", command.GetString());
  WriteRegKeyValue(HKEY_CLASSES_ROOT, CString(typeId) + "\\shell\\open\\command", nullptr, command);
  // An empty program name would make the OpenWithList key itself the entry.
  if (fileName.IsEmpty())
    return;
  WriteRegKeyValue(HKEY_CLASSES_ROOT, CString(dotExtension) + "\\OpenWithList\\" + fileName, nullptr, nullptr);
  WriteRegKeyValue(HKEY_CLASSES_ROOT, "Applications\\" + fileName + "\\shell\\open\\command", nullptr, command);
}

// ---- freedesktop form ----

namespace {

bool AllOf(const CString& s, const char* extra)
{
  if (s.IsEmpty())
    return false;
  for (char c : s.Str()) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum && !std::strchr(extra, c))
      return false;
  }
  return true;
}

bool ValidMimeType(const CString& type)
{
  const int slash = type.Find('/');
  return slash > 0 && type.Find('/', slash + 1) < 0 && AllOf(type.Left(slash), "-+.") &&
         AllOf(type.Mid(slash + 1), "-+.");
}

/// Text for XML character data and attribute values.
std::string XmlEscape(const std::string& s)
{
  std::string out;
  for (char c : s) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    default: out += c;
    }
  }
  return out;
}

/// A desktop entry "string" value: backslashes and control characters escaped.
std::string DesktopValue(const std::string& s)
{
  std::string out;
  for (char c : s) {
    switch (c) {
    case '\\': out += "\\\\"; break;
    case '\n': out += "\\n"; break;
    case '\t': out += "\\t"; break;
    case '\r': out += "\\r"; break;
    default: out += c;
    }
  }
  return out;
}

/// $XDG_DATA_HOME (or ~/.local/share) itself: our data folder without its "/quintora".
CString XdgBase(const CString& ourFolder)
{
  const CString suffix = "/quintora";
  if (ourFolder.GetLength() <= suffix.GetLength() || ourFolder.Right(suffix.GetLength()) != suffix)
    return CString();
  return ourFolder.Left(ourFolder.GetLength() - suffix.GetLength());
}

} // namespace

CString MakeDesktopExec(const CString& programPath)
{
  std::string out = "\"";
  for (char c : programPath.Str()) {
    if (c == '%') {
      out += "%%";  // a field code otherwise
      continue;
    }
    if (c == '"' || c == '`' || c == '$' || c == '\\')
      out += '\\';
    out += c;
  }
  out += "\" %f";
  return CString(out);
}

BOOL RegisterDesktopFileType(const VEDesktopFileType& t, BOOL bWait)
{
  // The id and type become file names and the extension a glob, so they are checked strictly.
  if (t.strProgramPath.IsEmpty() || t.strProgramPath[0] != '/' || !AllOf(t.strExtension, "_+-") ||
      !ValidMimeType(t.strMimeType) || !AllOf(t.strDesktopId, "_-.") || t.strDesktopId[0] == '.' ||
      t.strAppName.IsEmpty())
    return FALSE;
  const CString data = XdgBase(GetUserDataFolder());
  if (data.IsEmpty())
    return FALSE;
  const CString apps = data + "/applications";
  const CString packages = data + "/mime/packages";
  if (!EnsureFolder(apps) || !EnsureFolder(packages))
    return FALSE;

  CString ext = t.strExtension;
  ext.MakeLower();
  const std::string comment = t.strComment.IsEmpty() ? t.strAppName.Str() : t.strComment.Str();
  const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"" + t.strMimeType.Str() + "\">\n"
                          "    <comment>" + XmlEscape(comment) + "</comment>\n"
                          "    <glob pattern=\"*." + ext.Str() + "\" case-sensitive=\"false\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n";
  const std::string desktop = "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=" + DesktopValue(t.strAppName.Str()) + "\n"
                              "Exec=" + DesktopValue(MakeDesktopExec(t.strProgramPath).Str()) + "\n"
                              "MimeType=" + t.strMimeType.Str() + ";\n"
                              "NoDisplay=true\n"
                              "Terminal=false\n";
  const CString desktopFile = t.strDesktopId + ".desktop";
  if (!ReplaceFileContents(packages + "/" + t.strDesktopId + ".xml", xml) ||
      !ReplaceFileContents(apps + "/" + desktopFile, desktop))
    return FALSE;

  const std::vector<CString> commands[] = {
    {"update-mime-database", data + "/mime"},
    {"update-desktop-database", apps},
    {"xdg-mime", "default", desktopFile, t.strMimeType},
  };
  for (const std::vector<CString>& argv : commands) {
    if (bWait)
      RunProgram(argv);
    else
      StartProgram(argv);
  }
  return TRUE;
}
