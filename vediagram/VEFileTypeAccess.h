#pragma once
// VEFileTypeAccess.h: shell file-type registration, as registry entries under HKEY_CLASSES_ROOT
// of the store and as a freedesktop desktop entry and shared-MIME type; uses platform/ only.

#include "platform/CString.h"
#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Types.h"

/// A file-type registration record: extension, open command, document type id (ProgID),
/// description, icon and a second command, plus five fields no step uses. All are empty after
/// construction. The RegSet... operations write under HKEY_CLASSES_ROOT and always return TRUE;
/// the results of the single writes are not reported.
class CVEFileTypeAccess : public CObject
{
  DECLARE_DYNAMIC(CVEFileTypeAccess)

public:
  CVEFileTypeAccess() = default;

  /// Empties all eleven fields.
  virtual void ClearAllData();
  /// RegSetExtInfo, RegSetFileTypeInfo, RegSetExtraInfo and RegSetCustomInfo in this order.
  virtual BOOL RegSetAllInfo();
  /// "." + extension = type id (when the extension is set), then "." + extension +
  /// "\shell\open\command" = open command (when that is set).
  virtual BOOL RegSetExtInfo();
  /// When each is set: type id = description, type id + "\DefaultIcon" = icon,
  /// type id + "\shell\open\command" = open command.
  virtual BOOL RegSetFileTypeInfo();
  /// Hooks for derived classes: write nothing.
  virtual BOOL RegSetExtraInfo();
  virtual BOOL RegSetCustomInfo();

  /// The extension without its dot ("JMG").
  void SetExtension(LPCSTR psz) { m_strExtension = psz; }
  /// The shell open command, e.g. MakeShellOpenCommand(path).
  void SetShellOpenCommand(LPCSTR psz) { m_strShellOpenCommand = psz; }
  /// The document type id ("Plotterra.Document").
  void SetDocumentId(LPCSTR psz) { m_strDocumentId = psz; }
  /// The icon location: the program path followed by ",0".
  void SetDocumentDefaultIcon(LPCSTR psz) { m_strDocumentDefaultIcon = psz; }
  /// Kept only; no registration step writes it.
  void SetSecondCommand(LPCSTR psz) { m_strSecondCommand = psz; }

  /// Sets a REG_SZ value of subKey (created when missing) below root. NULL root, NULL or empty
  /// sub key, NULL value name or NULL text give FALSE. TRUE only when the value was set.
  static BOOL SetRegValue(HKEY root, LPCSTR subKey, LPCSTR valueName, LPCSTR text);

protected:
  CString m_strExtension;
  CString m_strShellOpenCommand;
  CString m_strDocumentId;
  CString m_strDocumentDescription;
  CString m_strDocumentDefaultIcon;
  CString m_strSecondCommand;
  CString m_strUnused[5];
};

/// The shell open command for a program: the quoted path, a blank and "%1".
CString MakeShellOpenCommand(const CString& programPath);

/// Sets the default value of HKEY_CLASSES_ROOT\subKey to text; FALSE for NULL text or a failure.
BOOL SetClassesRootDefault(LPCSTR subKey, LPCSTR text);
/// Creates subKey below root and, when text is not NULL, sets the value (NULL: the default
/// value) to it; TRUE when every step that ran succeeded.
BOOL WriteRegKeyValue(HKEY root, LPCSTR subKey, LPCSTR valueName, LPCSTR text);

/// The association written once the main frame exists: dotExtension = typeId, typeId +
/// "\shell\open\command", an empty dotExtension + "\OpenWithList\" + the program's file name,
/// and "Applications\" + file name + "\shell\open\command", each command being
/// MakeShellOpenCommand(programPath). Results are ignored.
void WriteShellAssociation(const CString& programPath, LPCSTR dotExtension, LPCSTR typeId);

/// The Linux form of a file type.
struct VEDesktopFileType
{
  CString strProgramPath;  ///< absolute path of the program that opens the files
  CString strExtension;    ///< without its dot; letters, digits, "_", "+", "-"
  CString strMimeType;     ///< "media/subtype", e.g. "application/x-plotterra-diagram"
  CString strDesktopId;    ///< desktop entry and MIME package name, without ".desktop"
  CString strAppName;      ///< the desktop entry's Name
  CString strComment;      ///< the MIME type's description
};

/// Writes $XDG_DATA_HOME/applications/<id>.desktop (hidden from menus; Exec runs the quoted
/// program with the file as one argument) and $XDG_DATA_HOME/mime/packages/<id>.xml (a glob
/// for the extension in any letter case), then runs update-mime-database,
/// update-desktop-database and "xdg-mime default <id>.desktop <type>" without a shell.
/// With bWait the three run one after the other and are waited for; otherwise they are started
/// and left running. Their results are ignored. FALSE when a field is invalid (nothing is
/// written then) or a file could not be written.
BOOL RegisterDesktopFileType(const VEDesktopFileType& type, BOOL bWait = FALSE);

/// The Exec value for a program path: the path quoted by the desktop entry rules, then "%f".
/// (Before the file's own escaping of backslashes and control characters.)
CString MakeDesktopExec(const CString& programPath);
