// q8l: the viewer's core on the command line.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "InfoCommand.h"
#include "RenderCommand.h"
#include "ThumbnailCommand.h"

namespace {

constexpr const char* kUsage =
    "usage: q8l info SCENE.q8l                             print the scene as JSON\n"
    "       q8l render SCENE.q8l -o OUT.png [--size WxH]   render the first frame (default 1024x768)\n"
    "                [--library FILE.iml] [--viewpoints FILE.lvp --viewpoint N | --standard-view K]\n"
    "       q8l thumbnail SCENE.q8l OUT.png [--size N]     a square thumbnail (default 256)\n";

int Usage() {
    std::cerr << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "info" && argc == 3) return q8::RunInfo(argv[2]);
    if (command == "render") return q8::RunRender(std::vector<std::string>(argv + 2, argv + argc));
    if (command == "thumbnail") return q8::RunThumbnail(std::vector<std::string>(argv + 2, argv + argc));
    return Usage();
}
