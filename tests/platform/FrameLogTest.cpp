// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/FrameLog.h"

namespace q8 {
namespace {

std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(FrameLog, LineIsFourDecimalFields) {
    EXPECT_EQ(FrameLog::Line(1234.56, 33.333, 250000, 4000000), "1234.6 33.33 250000 4000000");
    EXPECT_EQ(FrameLog::Line(0, 0, 0, 0), "0.0 0.00 0 0");
}

// The variable names the file; frames are appended to what is there, one
// line each, the end times counted from the program's start.
TEST(FrameLog, TheEnvironmentVariableNamesTheFileAppendedTo) {
    test::TempDir dir;
    const std::string path = dir.file("frames.log");
    std::ofstream(path) << "earlier\n";
    const auto start = FrameLog::Clock::now();
    ASSERT_EQ(setenv(kFrameLogVariable, path.c_str(), 1), 0);
    {
        auto log = FrameLog::FromEnvironment(start);
        ASSERT_NE(log, nullptr);
        log->Record(start + std::chrono::milliseconds(1500), 12.5, 10, 20);
        log->Record(start + std::chrono::milliseconds(1540), 30, 20, 20);
        // Each line is there at once: the program may be ended at any time.
        EXPECT_EQ(LinesOf(path).size(), 3u);
    }
    const std::vector<std::string> lines = LinesOf(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "earlier");
    EXPECT_EQ(lines[1], "1500.0 12.50 10 20");
    EXPECT_EQ(lines[2], "1540.0 30.00 20 20");

    const std::string unwritable = dir.file("no-such-folder/frames.log");
    for (const char* value : {static_cast<const char*>(nullptr), "", unwritable.c_str()}) {
        if (value == nullptr)
            unsetenv(kFrameLogVariable);
        else
            setenv(kFrameLogVariable, value, 1);
        EXPECT_EQ(FrameLog::FromEnvironment(start), nullptr) << (value ? value : "unset");
    }
    unsetenv(kFrameLogVariable);
}

}  // namespace
}  // namespace q8
