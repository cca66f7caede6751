// The scripted user's clock step: the moments it reports are read on the machine's monotonic
// clock, so that the program that started the run can set them against its own readings.
#include "tests/e2e/program_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace {

using namespace e2e;
using testing::IsEmpty;

std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The moment reported under the label, -1 when none was.
std::int64_t ClockOf(const ProgramReport& report, const std::string& label)
{
    for (const Record& record : report.records)
        if (record.size() == 3 && record[0] == "clock" && record[1] == label)
            return std::stoll(record[2]);
    return -1;
}

// Read on another clock (the calendar's, or one that starts with the program), the moments would
// fall outside the run as the starter saw it.
TEST(ScriptClock, ReportsMomentsOnTheClockOfTheProgramThatStartedTheRun)
{
    ProgramRun run;
    run.Step({"clock", "idle"}).Step({"wait", "10"}).Step({"clock", "later"}).Step({"close"});
    const std::int64_t before = Now();
    const ProgramReport report = run.Run();
    const std::int64_t after = Now();
    ASSERT_THAT(report.Problems(), IsEmpty());
    const std::int64_t idle = ClockOf(report, "idle");
    const std::int64_t later = ClockOf(report, "later");
    EXPECT_LT(before, idle);
    EXPECT_LE(idle, later);
    EXPECT_LT(later, after);
}

} // namespace
