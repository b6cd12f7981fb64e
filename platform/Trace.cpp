// Trace.cpp: the channel switches, parsed once from the environment.

#include "platform/Trace.h"

#include "platform/CString.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_set>

namespace {

// Turns a comma list of channel names into a bit mask, bit n standing for enum value n, and writes
// lines to standard error. Queries go through Mask, which parses the environment before its first
// read. TraceWrite does not test the mask itself; VETRACE and TraceReportOnce ask TraceEnabled
// first. The names must stay in enum order, since parsing and printing index them by channel.
const char* const kNames[TR_CHANNEL_COUNT] = {"animate", "archive", "dde", "registry", "toolbox"};

std::atomic<unsigned> g_mask{0};
std::once_flag g_fromEnvironment;

unsigned ParseChannels(const char* list)
{
  // "TR_DDE, archive" sets bits 2 and 1, giving 6; unknown or empty names add nothing.
  unsigned mask = 0;
  CString text(list);
  int at = 0;
  while (at >= 0) {
    CString name = text.Tokenize(",", at);
    name.Trim();
    if (name.GetLength() > 3 && name.Left(3).CompareNoCase("tr_") == 0)
      name = name.Mid(3);
    if (name.CompareNoCase("all") == 0)
      mask = (1u << TR_CHANNEL_COUNT) - 1;
    for (int c = 0; c < TR_CHANNEL_COUNT; ++c)
      if (name.CompareNoCase(kNames[c]) == 0)
        mask |= 1u << c;
  }
  return mask;
}

unsigned Mask()
{
  std::call_once(g_fromEnvironment, [] { g_mask = ParseChannels(std::getenv("QUINTORA_TRACE")); });
  // Relaxed order is enough: the mask is a lone value that publishes no other data.
  return g_mask.load(std::memory_order_relaxed);
}

} // namespace

const char* TraceChannelName(TraceChannel channel)
{
  return (channel >= 0 && channel < TR_CHANNEL_COUNT) ? kNames[channel] : "";
}

bool TraceEnabled(TraceChannel channel)
{
  return channel >= 0 && channel < TR_CHANNEL_COUNT && (Mask() & (1u << channel)) != 0;
}

void TraceWrite(TraceChannel channel, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  // One write per line, so lines of two threads do not interleave.
  CString line = CString(TraceChannelName(channel)) + ": " + text;
  if (line[line.GetLength() - 1] != '\n')
    line += '\n';
  std::fwrite(line.GetString(), 1, static_cast<size_t>(line.GetLength()), stderr);
}

bool TraceReportOnce(TraceChannel channel, const char* key, const char* format, ...)
{
  static std::mutex mutex;
  static std::unordered_set<std::string> reported;
  bool first;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // The insert decides under the lock who is first, so only one thread reports a key. The set is
    // shared by all channels, and a null key counts as the empty one.
    first = reported.insert(key ? key : "").second;
  }
  if (!first && !TraceEnabled(channel))
    return false;
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  if (!first) {
    // The text is already formatted; passing it through "%s" keeps its percent signs from being
    // read as directives.
    TraceWrite(channel, "%s", text.GetString());
    return false;
  }
  CString line = "quintora: " + text;
  if (line[line.GetLength() - 1] != '\n')
    line += '\n';
  std::fwrite(line.GetString(), 1, static_cast<size_t>(line.GetLength()), stderr);
  return true;
}

void SetTraceChannelsForTesting(const char* list)
{
  Mask();  // the environment must not override the test's choice later
  g_mask = ParseChannels(list);
}
