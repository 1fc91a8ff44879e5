// SPDX-License-Identifier: MIT
#include "platform/FrameLog.h"

#include <charconv>
#include <cstdlib>

namespace q8 {

std::unique_ptr<FrameLog> FrameLog::Open(const std::string& path, Clock::time_point programStart) {
    // Opening in append mode adds each run's lines after those already in the file.
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) return nullptr;
    return std::unique_ptr<FrameLog>(new FrameLog(file, programStart));
}

std::unique_ptr<FrameLog> FrameLog::FromEnvironment(Clock::time_point programStart) {
    const char* path = std::getenv(kFrameLogVariable);
    // An unset or empty variable turns logging off, and Open failing does the same.
    if (path == nullptr || *path == '\0') return nullptr;
    return Open(path, programStart);
}

FrameLog::~FrameLog() {
    std::fclose(file_);
}

namespace {

// Decimal points whatever the user's locale: the log is read by programs.
void Append(std::string& line, double value, int decimals) {
    char text[32];
    // Fixed notation with a set number of decimals keeps the columns regular.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    line.append(text, end);
}

}  // namespace

std::string FrameLog::Line(double endMs, double drawMs, long long drawn, long long total) {
    std::string line;
    Append(line, endMs, 1);
    line += ' ';
    Append(line, drawMs, 2);
    // With endMs 1500, drawMs 2.5, 10 drawn of 12, the line reads "1500.0 2.50 10 12".
    line += ' ' + std::to_string(drawn) + ' ' + std::to_string(total);
    return line;
}

void FrameLog::Record(Clock::time_point end, double drawMs, long long drawn, long long total) {
    const double endMs = std::chrono::duration<double, std::milli>(end - start_).count();
    const std::string line = Line(endMs, drawMs, drawn, total) + '\n';
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushing after each line keeps every record already written on disk even if the program
    // stops abruptly.
    std::fflush(file_);
}

}  // namespace q8
