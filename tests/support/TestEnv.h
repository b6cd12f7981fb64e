#pragma once
// TestEnv.h: the per-program temporary home that every test program runs in.

#include <string>

namespace testenv {

/// Root of the fresh folder that HOME, the XDG folders and QUINTORA_PROGRAM_DIR point into.
const std::string& Root();
/// A new empty folder under Root().
std::string MakeDir(const std::string& name);
/// Writes bytes to a file, creating its folders.
void WriteFile(const std::string& path, const std::string& bytes);
/// The whole file, or an empty string when it cannot be read.
std::string ReadFile(const std::string& path);

} // namespace testenv

namespace testenv {

/// Removes the settings store files of the test home and makes the store read them anew,
/// as a freshly started program would.
void ResetRegistryStore();

} // namespace testenv
