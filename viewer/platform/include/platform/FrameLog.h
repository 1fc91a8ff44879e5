// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace q8 {

// The name of the environment variable that names the frame log.
inline constexpr const char* kFrameLogVariable = "Q8ORVI_FRAME_LOG";

// One line per frame drawn into a window, appended to a file:
// "<ms since the program started, at the frame's end> <ms spent drawing it>
// <triangles drawn> <triangles in the scene>". It is how the real window's
// speed is measured, by users and benchmarks alike.
class FrameLog {
  public:
    using Clock = std::chrono::steady_clock;

    // Appends to `path`; null when the file cannot be opened.
    static std::unique_ptr<FrameLog> Open(const std::string& path, Clock::time_point programStart);
    // The log the environment variable names, or null when it is unset,
    // empty or cannot be opened.
    static std::unique_ptr<FrameLog> FromEnvironment(Clock::time_point programStart);

    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // A frame that ended at `end` after `drawMs` of drawing. Each line is
    // flushed at once: the program may be ended at any time.
    void Record(Clock::time_point end, double drawMs, long long drawn, long long total);
    // The line Record writes, without its newline.
    static std::string Line(double endMs, double drawMs, long long drawn, long long total);

  private:
    FrameLog(std::FILE* file, Clock::time_point programStart) : file_(file), start_(programStart) {}

    std::FILE* file_;
    Clock::time_point start_;
};

}  // namespace q8
