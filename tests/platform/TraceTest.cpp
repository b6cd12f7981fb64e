// Guards the trace channels: silent unless switched on, and only the channels named; a
// report-once fault reaches standard error once per key.

#include "platform/Trace.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Rows compare the whole captured output, so a line from an unlisted channel fails the test just
// as a missing one does.
TEST(Trace, ChannelsFollowTheList)
{
  struct Case { const char* name; const char* list; std::string expected; } cases[] = {
    {"unset", nullptr, ""},
    {"empty", "", ""},
    {"one channel", "dde", "dde: open 3\n"},
    {"prefix and case", " TR_Animate ,Registry", "animate: frame 7\nregistry: key \"a b\"\n"},
    {"all", "all", "animate: frame 7\narchive: 12 bytes\ndde: open 3\nregistry: key \"a b\"\ntoolbox: page x\n"},
    {"unknown names ignored", "bogus,,toolbox", "toolbox: page x\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetTraceChannelsForTesting(c.list);
    testing::internal::CaptureStderr();
    VETRACE(TR_ANIMATE, "frame %d", 7);
    // This format ends in a newline and the other four don't, yet the expected text has one per
    // line: a newline is added only where it is lacking.
    VETRACE(TR_ARCHIVE, "%u bytes\n", 12u);
    VETRACE(TR_DDE, "open %s", "3");
    VETRACE(TR_REGISTRY, "key \"%s\"", "a b");
    VETRACE(TR_TOOLBOX, "page %c", 'x');
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
  }
  // The channel list outlives the test, so it is put back to the silent, unset state.
  SetTraceChannelsForTesting(nullptr);
}

TEST(Trace, OffChannelDoesNotEvaluateArguments)
{
  SetTraceChannelsForTesting("dde");
  int evaluated = 0;
  // The increment is the probe: with only dde on, it must not run, so trace arguments can't carry
  // needed side effects.
  VETRACE(TR_ANIMATE, "%d", ++evaluated);
  EXPECT_EQ(evaluated, 0);
  SetTraceChannelsForTesting(nullptr);
}

TEST(Trace, ReportOnceWritesEachKeyOnceAndTracesRepeats)
{
  SetTraceChannelsForTesting(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(TraceReportOnce(TR_REGISTRY, "report-once a", "file %s is damaged", "a"));
  EXPECT_FALSE(TraceReportOnce(TR_REGISTRY, "report-once a", "file %s is damaged", "a"));
  EXPECT_TRUE(TraceReportOnce(TR_TOOLBOX, "report-once b", "file b\n"));
  // First reports get through with every channel off, under a general prefix; the repeat of the
  // first key adds nothing.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "quintora: file a is damaged\nquintora: file b\n");

  SetTraceChannelsForTesting("registry");
  testing::internal::CaptureStderr();
  // New text under a known key is still a repeat, now written as an ordinary trace because
  // registry is on; toolbox stays silent.
  EXPECT_FALSE(TraceReportOnce(TR_REGISTRY, "report-once a", "file %s again", "a"));
  EXPECT_FALSE(TraceReportOnce(TR_TOOLBOX, "report-once b", "file b again"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "registry: file a again\n");
  SetTraceChannelsForTesting(nullptr);
}

} // namespace
