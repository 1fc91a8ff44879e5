// SPDX-License-Identifier: MIT
// q8l: the viewer's core on the command line.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "EnvCommand.h"
#include "ExportCommand.h"
#include "InfoCommand.h"
#include "RenderCommand.h"
#include "ThumbnailCommand.h"
#include "Usage.h"

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << q8::Usage();
        return 0;
    }
    if (argc < 2) {
        std::cerr << q8::Usage();
        return 2;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "info") return q8::RunInfo(args);
    if (command == "render") return q8::RunRender(args);
    if (command == "env") return q8::RunEnv(args);
    if (command == "thumbnail") return q8::RunThumbnail(args);
    if (command == "export") return q8::RunExport(args);
    std::cerr << q8::Usage();
    return 2;
}
