#pragma once
// Process.h: starting other programs without a shell, and "open with the shell" through xdg-open.
//
// A program gets an argument vector, never a command text, so no blank, quote or shell
// character in data can change what runs. Started programs are not waited for: a detached
// thread waits for each one, so none is left as a zombie and no SIGCHLD handler is needed
// (which would take the children of other code, such as the toolkit's).

#include "platform/CString.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

/// The result that callers testing "above 32" take as success.
constexpr int kProgramStarted = 33;

/// The result code for a failed start: 2 for ENOENT, 5 for EACCES, 8 for ENOMEM, else the errno value.
int StartResultFromErrno(int err);

/// Starts argv[0] with the arguments argv (argv[0] included). A program name holding a "/"
/// is used as it is; a bare name is searched for in PATH. The child gets the environment,
/// an empty signal mask and default signal actions.
/// Returns kProgramStarted, or the result code of the failure. An empty vector, an empty
/// program name and a program name that begins with "-" start nothing and give 2.
/// pPid, when given, receives the child's process id (0 when nothing started).
int StartProgram(const std::vector<CString>& argv, pid_t* pPid = nullptr);

/// Starts argv as StartProgram does and waits for it to end. Returns its exit status (0 to
/// 255), 128 + the signal number when a signal ended it, or -1 when it could not be started.
/// With the test seam set, the fake spawn's start gives 0.
int RunProgram(const std::vector<CString>& argv);

/// Opens a document, folder or link with the user's preferred program: xdg-open with the
/// target as its only argument. A target that is empty or begins with "-" (which xdg-open
/// would take as an option) starts nothing and gives 2, as for a missing file.
int ShellOpen(const CString& target);

/// Test seam: replaces the spawn itself. The function gets the argument vector and whether
/// the program is searched for in PATH, and returns 0 for a start or an errno value.
/// Nothing is started or reaped while it is set. An empty function restores the real spawn.
using SpawnFunction = std::function<int(const std::vector<std::string>& argv, bool bSearchPath)>;
void SetSpawnFunctionForTesting(SpawnFunction fn);
