// SPDX-License-Identifier: MIT
#pragma once

#include "OptionParsing.h"

namespace q8 {

// `q8l thumbnail SCENE OUT.png [--size N]`: the first frame of the scene as an
// N x N PNG (default 256), the picture fitted into the square, for file
// managers. They run it on any file a folder holds, so it refuses scenes that
// are not regular files or are too large, bounds its memory, CPU and wall-clock
// time, and reads the material library and background picture only from the
// scene's own folder. Exit 0, 1 when there is no thumbnail (with the reason).
CommandRun AddThumbnailCommand(CLI::App& command);

}  // namespace q8
