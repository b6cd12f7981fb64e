#pragma once
// Folders.h: the program folder and the user's folders that both programs share.
// Results never end in "/"; an empty result means the folder cannot be known.

#include "platform/Collections.h"
#include "platform/Paths.h"

#include <functional>
#include <vector>

/// QUINTORA_PROGRAM_DIR when set, else the folder of the running executable.
CString GetProgramFolder();
/// $HOME, else the password database's home folder.
CString GetHomeFolder();
/// $XDG_DATA_HOME/quintora, by default ~/.local/share/quintora.
CString GetUserDataFolder();
/// $XDG_CONFIG_HOME/quintora, by default ~/.config/quintora.
CString GetUserConfigFolder();
/// $XDG_CACHE_HOME/quintora, by default ~/.cache/quintora.
CString GetUserCacheFolder();
/// $XDG_RUNTIME_DIR/quintora; empty when XDG_RUNTIME_DIR is not set.
CString GetRuntimeFolder();
/// $TMPDIR, else /tmp.
CString GetTempFolder();
/// Creates a folder and its missing parents with the given mode; TRUE when it exists afterwards.
BOOL EnsureFolder(const CString& folder, unsigned mode = 0777);

/// Where Shapes files are written: P/Shapes (P the program folder) when it is a writable
/// folder, or when it is missing and P is writable; otherwise GetUserDataFolder() + "/Shapes".
/// Nothing is created here; a writer calls EnsureFolder on the result before its first write.
CString GetShapesFolder();
/// The Shapes folders to read, in order: GetShapesFolder(), then P/Shapes as a read-only
/// fallback when writes go to the user folder. Either folder may be missing.
CStringArray GetShapesReadFolders();
/// The first file that name reaches (LookupPath) in the read folders, the user folder first;
/// empty when none has it. index.dat and page files are found this way.
CString FindShapesFile(const CString& name);
/// The entries of all read folders matching pattern, one per name: on names equal without
/// ASCII case the earlier (user) folder wins. Sorted as ListFolder sorts.
std::vector<CFolderEntry> ListShapesFolders(const char* pattern);
/// Default image folder: P/Images when it exists, else GetUserDataFolder() + "/Images".
/// Callers that append a file name directly add the "/" themselves (or use JoinPath).
CString GetDefaultImageFolder();
/// Default export and publish folder: $HOME/temp. The dialogs that use it create it.
CString GetDefaultExportFolder();

/// Test seam: replaces the "may this process write into the folder" test of the Shapes
/// rule (tests run as root, where every folder is writable). An empty function restores it.
void SetFolderWritableTestForTesting(std::function<bool(const CString& folder)> test);
