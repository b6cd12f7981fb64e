#pragma once
// Folders.h: the program folder and the user's folders that both programs share.
// Results never end in "/"; an empty result means the folder cannot be known.

#include "platform/CString.h"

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
