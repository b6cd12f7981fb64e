// SettingsStartBench.cpp: what a first start's settings cost on disk. Writes the values a
// start writes (the document type's record, the shell association and the IDE settings)
// into a new configuration folder, one replace per value and as one batch, on an idle disk
// and while another program keeps the disk busy with synced writes; prints the time and the
// forced syncs of each.
//
//   settings_start [folder]     folder for the stores (default: ./settings-bench); it must be
//                               on the disk to measure, not in memory (tmpfs)

#include "plotterra/ShellFileType.h"

#include "platform/Registry.h"
#include "vediagram/VEFileTypeAccess.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// The writes of a first start: about as many values as the program's own start makes.
void WriteAStart()
{
  const CString program = "/usr/bin/plotterra";
  RegisterFileType(program);
  WriteShellAssociation(program, ".jmg", "Plotterra.Document");
  HKEY ide = nullptr;
  RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quintora Software\\Plotterra\\IDE", 0, nullptr, 0, KEY_WRITE,
                  nullptr, &ide, nullptr);
  for (DWORD i = 0; i < 40; ++i) {
    const std::string name = "nSetVal" + std::to_string(i);
    RegSetValueExA(ide, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), sizeof i);
  }
  RegCloseKey(ide);
}

/// Another program writing 4 MB blocks and syncing each, until stopped.
class CDiskLoad
{
public:
  explicit CDiskLoad(const std::string& file) : m_file(file)
  {
    m_thread = std::thread([this] {
      std::vector<char> block(4 << 20, 'x');
      int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      for (int n = 0; fd >= 0 && !m_stop; ++n) {
        if (n % 64 == 0)
          lseek(fd, 0, SEEK_SET);  // stays at 256 MB
        if (::write(fd, block.data(), block.size()) < 0)
          break;
        fsync(fd);
      }
      if (fd >= 0)
        ::close(fd);
      ::unlink(m_file.c_str());
    });
  }
  ~CDiskLoad()
  {
    m_stop = true;
    m_thread.join();
  }

private:
  std::string m_file;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

void Run(const std::string& folder, bool batched, bool loaded)
{
  double best = 1e9, sum = 0;
  unsigned long syncs = 0;
  const int kRuns = 5;
  std::unique_ptr<CDiskLoad> load;
  if (loaded) {
    load = std::make_unique<CDiskLoad>(folder + "/load.bin");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  for (int run = 0; run < kRuns; ++run) {
    const std::string config = folder + "/run/.config";
    fs::remove_all(folder + "/run");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    RegistryForgetStoresForTesting();
    const unsigned long before = RegistryForcedFlushCountForTesting();
    const auto t0 = std::chrono::steady_clock::now();
    if (batched)
      RegistryBeginBatch();
    WriteAStart();
    if (batched)
      RegistryEndBatch();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    syncs = RegistryForcedFlushCountForTesting() - before;
    best = std::min(best, s);
    sum += s;
  }
  std::printf("%-14s %-6s %9.1f ms %9.1f ms %6lu\n", batched ? "one batch" : "value by value",
              loaded ? "busy" : "idle", sum / kRuns * 1e3, best * 1e3, syncs);
}

} // namespace

int main(int argc, char** argv)
{
  const std::string folder = fs::absolute(argc > 1 ? argv[1] : "settings-bench").string();
  fs::create_directories(folder);
  std::printf("settings of a first start in %s (5 runs each)\n", folder.c_str());
  std::printf("%-14s %-6s %12s %12s %6s\n", "writes", "disk", "mean", "best", "syncs");
  for (bool loaded : {false, true})
    for (bool batched : {false, true})
      Run(folder, batched, loaded);
  fs::remove_all(folder);
  return 0;
}
