// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "DocumentSetup.h"

namespace q8 {

class CQ8OrviView;

// A scene to draw off-screen as the viewer's first frame at this client size.
struct DrawingRequest {
    std::string scene;
    int width = 0;
    int height = 0;
    DocumentSources sources;
    // An untrusted scene reads names only from its own folder (see
    // ConfineToSceneFolder) and warns of no missing material.
    bool untrusted = false;
    // Moves the view before the frame is painted; may be empty.
    std::function<void(CQ8OrviView&)> placeView;
    // Samples a pixel of the ray-traced photo in place of the view's frame; 0 for the frame.
    int photoSamples = 0;
};

// Reads the scene through a view on an off-screen surface, prepares it (see
// PrepareDocument), paints it and writes the picture to `output` as a PNG.
// The command's exit code: 0, or 1 after printing the reason where one is due;
// a photo interrupted by SIGINT writes nothing and exits with 130.
int DrawSceneAsPng(const DrawingRequest& request, const std::string& output);

}  // namespace q8
