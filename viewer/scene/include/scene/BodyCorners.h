// SPDX-License-Identifier: MIT
#pragma once

namespace q8 {

class CZovNode;

// Makes the corners of every body read under `root` into one block of memory,
// on two threads for a big scene (each making half the triangles, wherever
// the half falls). False when the memory cannot be had; the bodies then stay
// empty.
bool MakeBodyCorners(CZovNode& root);

// Forgets what the bodies under `root` kept of the file bytes, for a scene
// whose reading failed.
void DropPendingFaces(CZovNode& root);

}  // namespace q8
