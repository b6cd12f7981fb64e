#pragma once
// Trace.h: named trace channels, off by default, for diagnostics on standard error.
//
// QUINTORA_TRACE holds a comma list of channel names ("animate,dde", case ignored, the
// "TR_" prefix optional, "all" for every channel), read once at the first trace.

enum TraceChannel
{
  TR_ANIMATE,
  TR_ARCHIVE,
  TR_DDE,
  TR_REGISTRY,
  TR_TOOLBOX,
  TR_CHANNEL_COUNT
};

/// The channel's name as QUINTORA_TRACE spells it ("animate" for TR_ANIMATE).
const char* TraceChannelName(TraceChannel channel);
/// TRUE when the channel was switched on.
bool TraceEnabled(TraceChannel channel);
/// Writes "name: text" and a line end to standard error; use VETRACE, which skips the
/// formatting when the channel is off.
void TraceWrite(TraceChannel channel, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// For a fault the user should hear of once, not at every re-read: the first call for a key
/// in this process writes "quintora: text" and a line end to standard error; later calls
/// with that key only trace the text on the channel. TRUE when this call wrote the report.
bool TraceReportOnce(TraceChannel channel, const char* key, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

/// Test seam: switches the channels as a QUINTORA_TRACE value would (nullptr: all off).
void SetTraceChannelsForTesting(const char* list);

#define VETRACE(channel, ...)                 \
  do {                                        \
    if (TraceEnabled(channel))                \
      TraceWrite((channel), __VA_ARGS__);     \
  } while (0)
