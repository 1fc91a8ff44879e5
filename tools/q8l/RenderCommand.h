// SPDX-License-Identifier: MIT
#pragma once

#include "OptionParsing.h"

namespace q8 {

// `q8l render SCENE -o OUT.png [--size WxH] [--library FILE] [--env FILE]
// [--viewpoints FILE --viewpoint N | --standard-view K] [--photo [--samples N]]`: the first frame the viewer
// shows for the scene at that client size, or the picture from a stored viewpoint or a standard view, as a
// PNG; with --photo the ray-traced photo of that view. Exit 0, 1 on a scene, library, environment, viewpoint
// or context failure (with the message), 130 when a photo is interrupted (no file written).
CommandRun AddRenderCommand(CLI::App& command);

}  // namespace q8
