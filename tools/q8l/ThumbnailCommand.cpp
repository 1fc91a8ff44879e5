// SPDX-License-Identifier: MIT
#include "ThumbnailCommand.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "SceneDrawing.h"

namespace q8 {

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultSide = 256;
constexpr int kMinSide = 8;
constexpr int kMaxSide = 1024;
// The bounds of one thumbnail. A one-million-triangle scene is about 45 MiB
// and takes under two seconds and 500 MiB of data here.
constexpr std::uintmax_t kMaxSceneBytes = std::uintmax_t{64} << 20;
constexpr rlim_t kDataBudget = rlim_t{1} << 30;
constexpr rlim_t kCpuSeconds = 20;
constexpr unsigned kWallSeconds = 30;

struct ThumbnailOptions {
    std::string scene;
    std::string output;
    int side = kDefaultSide;
};

// Private writable memory the process maps already (a sanitizer's shadow
// included), so that the bound below limits what the thumbnail adds.
rlim_t DataInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmData:", 0) == 0) return std::strtoull(line.c_str() + 7, nullptr, 10) * 1024;
    return 0;
}

// Lowers a limit, never raises it.
void Lower(int resource, rlim_t soft, rlim_t hard) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0) return;
    limit.rlim_max = std::min(limit.rlim_max, hard);
    limit.rlim_cur = std::min({limit.rlim_cur, soft, limit.rlim_max});
    setrlimit(resource, &limit);
}

// A hostile or huge scene ends the process (allocation failure, SIGXCPU,
// SIGALRM) instead of stalling the file manager that asked.
void BoundResources() {
    const rlim_t data = DataInUse() + kDataBudget;
    Lower(RLIMIT_DATA, data, data);
    Lower(RLIMIT_CPU, kCpuSeconds, kCpuSeconds + 5);
    alarm(kWallSeconds);
}

// Why the file at `path` is not read as a scene, or "" when it may be.
std::string Refusal(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) return "cannot read " + path;
    if (!fs::is_regular_file(status)) return path + " is not a regular file";
    if (fs::file_size(path, error) > kMaxSceneBytes || error)
        return path + " is larger than " + std::to_string(kMaxSceneBytes >> 20) + " MiB";
    return "";
}

int RunThumbnail(const ThumbnailOptions& o) {
    BoundResources();
    if (const std::string refusal = Refusal(o.scene); !refusal.empty()) {
        std::cerr << refusal << '\n';
        return 1;
    }
    const DrawingRequest request{.scene = o.scene,
                                 .width = o.side,
                                 .height = o.side,
                                 .sources = {},
                                 .untrusted = true,
                                 .placeView = {}};
    return DrawSceneAsPng(request, o.output);
}

}  // namespace

CommandRun AddThumbnailCommand(CLI::App& command) {
    auto o = std::make_shared<ThumbnailOptions>();
    command.add_option("SCENE", o->scene)->required()->check(NonEmpty());
    command.add_option("OUT", o->output)->required()->check(NonEmpty());
    command.add_option("--size", o->side)->check(DecimalRange(kMinSide, kMaxSide));
    return [o] { return RunThumbnail(*o); };
}

}  // namespace q8
