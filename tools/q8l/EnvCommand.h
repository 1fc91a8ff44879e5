// SPDX-License-Identifier: MIT
#pragma once

#include "OptionParsing.h"

namespace q8 {

// `q8l env SCENE -o OUT.env [--library FILE.iml] [--env FILE.env]`: writes
// the scene's environment file, after attaching the library and reading the
// given environment. Exit 0; 1 with a one-line message when the scene, the
// library or the environment is refused or the file cannot be written (no
// file is then left behind).
CommandRun AddEnvCommand(CLI::App& command);

}  // namespace q8
