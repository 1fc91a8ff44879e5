// SPDX-License-Identifier: MIT
// Writes one wavy surface twice, as a .q8l scene and as a binary STL file, so
// that q8l and other viewers are timed on the same triangles.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SceneWriter.h"

using namespace q8;
using namespace q8::test;

namespace {

// Side length of each body's square tile; the tiles sit side by side on a grid of perSide by
// perSide, so the scene spans perSide * kTileSize in x and y.
constexpr double kTileSize = 1000;
constexpr int kMaxFaceVertices = 32767;  // face corners index vertices with int16

// Gentle waves of amplitude 40, which stay inside the z range of -50 to 50 that main gives the
// scene's corners.
double Height(double x, double y) {
    return 40.0 * std::sin(x / 300.0) * std::cos(y / 400.0);
}

// Quads of one body's tile, in faces small enough for int16 indices.
std::vector<FaceSpec> Tile(double x0, double y0, int columns, int rows) {
    // A face of n quad rows holds (n + 1) * (columns + 1) vertices, so the rows that fit are
    // kMaxFaceVertices / (columns + 1) vertex rows less one. Example: 500 columns gives 32767 /
    // 501 = 65, so 64 quad rows and 65 * 501 = 32565 vertices. The floor of one keeps the loop
    // advancing.
    const int rowsPerFace = std::max(1, std::min(rows, kMaxFaceVertices / (columns + 1) - 1));
    std::vector<FaceSpec> faces;
    // Each face repeats the vertex row at r0 that the face before it ended with, so neighbouring
    // faces meet on shared coordinates but not shared indices.
    for (int r0 = 0; r0 < rows; r0 += rowsPerFace) {
        const int n = std::min(rowsPerFace, rows - r0);
        FaceSpec f;
        f.normalMode = 2;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= columns; ++i) {
                // y is measured over all rows of the tile, not over this face alone, so
                // consecutive faces continue the same surface.
                const double x = x0 + kTileSize * i / columns, y = y0 + kTileSize * (r0 + j) / rows;
                f.vertices.push_back({x, y, Height(x, y)});
            }
        // Row-major index of grid point (i, j) within this face's own vertex list.
        const auto at = [columns](int i, int j) { return static_cast<int16_t>(j * (columns + 1) + i); };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < columns; ++i) {
                // Each quad is split along its diagonal from (i, j) to (i + 1, j + 1), and both
                // halves keep the same winding.
                f.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
                f.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
            }
        faces.push_back(std::move(f));
    }
    return faces;
}

// Binary STL stores 32-bit floats, so each double is narrowed first and written in the host's byte
// order.
void PutFloat(std::FILE* f, double v) {
    const auto x = static_cast<float>(v);
    std::fwrite(&x, sizeof x, 1, f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make-bench-scene TRIANGLES BODIES OUTBASE\n");
        return 2;
    }
    const long triangles = std::atol(argv[1]);
    const int bodies = std::atoi(argv[2]);
    const std::string base = argv[3];
    // atol and atoi give 0 for text that is not a number, and this check rejects that.
    if (triangles < 2 || bodies < 1) return 2;
    // Triangles are shared out evenly over the bodies, two to a quad, and the grid is made near
    // square. Example: 1000000 triangles and 4 bodies give 125000 quads, 354 columns and
    // lround(353.1) = 353 rows, so 999696 triangles in all.
    const long quads = std::max(1L, triangles / (2L * bodies));
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(quads)))));
    const int rows = std::max(1, static_cast<int>(std::lround(static_cast<double>(quads) / columns)));
    // Bodies fill a square grid row by row; 5 bodies give 3 per side, which leaves 4 cells empty.
    const int perSide = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(bodies))));

    SceneWriter w;
    w.corner0 = {0, 0, -50};
    w.corner1 = {perSide * kTileSize, perSide * kTileSize, 50};
    // The eye stands outside the (0, 0) corner and above it, and looks at the middle of the grid.
    w.eye = {-0.2 * perSide * kTileSize, -0.2 * perSide * kTileSize, 0.4 * perSide * kTileSize};
    w.target = {0.5 * perSide * kTileSize, 0.5 * perSide * kTileSize, 0};
    w.lamps = {{.cutoff = 180, .w = 0, .position = {1, 1, 3}}};
    std::FILE* stl = std::fopen((base + ".stl").c_str(), "wb");
    if (stl == nullptr) return 1;
    // The 80-byte STL header; the bytes after the text are zero.
    const char header[80] = "q8l benchmark surface";
    std::fwrite(header, 1, sizeof header, stl);
    uint32_t written = 0;
    // Holds the place of the triangle count at offset 80 until all triangles have been counted.
    std::fwrite(&written, sizeof written, 1, stl);  // filled in at the end
    for (int b = 0; b < bodies; ++b) {
        NodeRecord r = MakeRecord(b + 1, kKindBrep);
        r.bodyType = kBodyTwoSided;
        // The colour steps by 0x10 from body to body and repeats after 8 bodies.
        r.colour = 0x406080 + 0x10 * (b % 8);
        r.diffuse = 0.8f;
        r.specular = 0.2f;
        // Body b takes grid column b % perSide and row b / perSide.
        const auto faces = Tile((b % perSide) * kTileSize, (b / perSide) * kTileSize, columns, rows);
        r.faceCount = static_cast<int32_t>(faces.size());
        w.item(r, BrepData(faces));
        // Each STL record is the normal followed by the three corners, 12 floats in all, then a
        // 2-byte attribute word, which makes 50 bytes. The STL therefore holds exactly the
        // triangles given to the q8l body.
        for (const FaceSpec& f : faces)
            for (const auto& t : f.triangles) {
                const Point3d& a = f.vertices[static_cast<std::size_t>(t[0])];
                const Point3d& p = f.vertices[static_cast<std::size_t>(t[1])];
                const Point3d& c = f.vertices[static_cast<std::size_t>(t[2])];
                Point3d n;
                CMatrix().TriangleNormal(a, p, c, n);
                for (const Point3d& v : {n, a, p, c}) {
                    PutFloat(stl, v.x);
                    PutFloat(stl, v.y);
                    PutFloat(stl, v.z);
                }
                const uint16_t attributes = 0;
                std::fwrite(&attributes, sizeof attributes, 1, stl);
                ++written;
            }
    }
    // Goes back over the placeholder and writes the true triangle count.
    std::fseek(stl, 80, SEEK_SET);
    std::fwrite(&written, sizeof written, 1, stl);
    // A failed close returns before the .q8l file is saved, so a run never leaves a q8l file
    // without its STL partner.
    if (std::fclose(stl) != 0) return 1;
    w.save(base + ".q8l");
    // Prints the number of triangles, which is the same in both files.
    std::printf("%u\n", written);
    return 0;
}
