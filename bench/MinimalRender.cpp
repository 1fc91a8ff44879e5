// SPDX-License-Identifier: MIT
// The minimal program as a whole process: reads a scene, draws its triangles
// from float arrays with one light and writes the picture, for comparing the
// time to a first written image with `q8l render`.
#include <cstdio>

#include "MinimalRenderer.h"
#include "app/CQ8OrviDoc.h"
#include "formats/PngEncode.h"
#include "render/CFeDrawer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: minimal_render SCENE.q8l OUT.png\n");
        return 2;
    }
    q8::CQ8OrviDoc doc;
    q8::CFeDrawer drawer(&doc);
    if (!doc.ReadScene(argv[1], drawer)) return 1;
    q8::bench::Minimal minimal(drawer.Root(), doc, 1024, 768);
    if (!minimal.ok) return 1;
    minimal.Draw();
    minimal.surface.Present();
    return q8::WritePng(argv[2], minimal.surface.Image()) ? 0 : 1;
}
