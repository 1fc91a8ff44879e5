// SPDX-License-Identifier: MIT
// Writes the sample scenes into a folder: room.q8l, a small furnished room
// that uses every item kind, and with --large the benchmarks' large.q8l,
// about one million triangles.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "LibraryWriter.h"
#include "SceneWriter.h"

using namespace q8;
using namespace q8::test;

namespace {

// "Комната", "Стол", "Привет, мир!" in CP1251.
const std::string kRoomText = "\xCA\xEE\xEC\xED\xE0\xF2\xE0";
const std::string kTableText = "\xD1\xF2\xEE\xEB";

// Every body gets one face and fixed diffuse and specular factors; a material number above zero
// also sets texture repeat and linear filtering, while 0 leaves the flags that MakeRecord set.
NodeRecord Body(int id, int bodyType, int colour, int material = 0) {
    NodeRecord r = MakeRecord(id, kKindBrep);
    r.bodyType = bodyType;
    r.faceCount = 1;
    r.colour = colour;
    r.diffuse = 0.8f;
    r.specular = 0.2f;
    r.material = material;
    if (material > 0) r.flags = kFlagRepeatTexture | kFlagLinearFilter;
    return r;
}

void AddBox(SceneWriter& w, int id, const Point3d& lo, const Point3d& hi, int colour, uint8_t normalMode = 2,
            int bodyType = 0, int material = 0) {
    w.item(Body(id, bodyType, colour, material), BrepData({BoxFace(lo, hi, normalMode)}));
}

// Turns a text's plane from the floor (xy) to a wall facing -y (xz).
void StandUpright(NodeRecord& r) {
    r.transform[5] = 0;
    r.transform[6] = -1;
    r.transform[9] = 1;
    r.transform[10] = 0;
}

// Procedural pictures, top row first.
Bytes Picture(int w, int h, std::array<uint8_t, 3> (*colour)(int x, int y)) {
    // Pixels go row by row at 3 bytes each, so a 128 x 128 picture is 49152 bytes of RGB before
    // EncodeJpeg compresses it at quality 90.
    Bytes rgb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = colour(x, y);
            rgb.insert(rgb.end(), c.begin(), c.end());
        }
    return EncodeJpeg(w, h, rgb, 90);
}

uint8_t Byte(double v) {
    // Clamping before the cast makes out-of-range channel values saturate instead of wrapping.
    return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
}

// Floor boards, table wood, wall plaster; a sky for the background.
std::array<uint8_t, 3> Boards(int x, int y) {
    // Each 32-row band is one board with its own phase offset, and the first row of each band is
    // darkened by 60 to draw the seam; a 128-row picture has four boards.
    const int board = y / 32;
    const double grain =
        18 * std::sin(x * 0.21 + board * 1.7 + std::sin(y * 0.3) * 2) + (y % 32 == 0 ? -60 : 0);
    return {Byte(178 + grain), Byte(128 + grain * 0.8), Byte(78 + grain * 0.5)};
}
std::array<uint8_t, 3> Wood(int x, int y) {
    // The rings are centred at (40, 150), below the last row of a 128-row picture, so they show as
    // arcs.
    const double ring = 25 * std::sin(std::hypot(x - 40.0, y - 150.0) * 0.35);
    return {Byte(120 + ring), Byte(70 + ring * 0.7), Byte(35 + ring * 0.4)};
}
std::array<uint8_t, 3> Plaster(int x, int y) {
    const double speck = 8 * std::sin(x * 1.3 + y * 0.7) * std::cos(y * 1.1 - x * 0.4);
    return {Byte(232 + speck), Byte(226 + speck), Byte(212 + speck)};
}
std::array<uint8_t, 3> Sky(int, int y) {
    // Red and green grow with the row, so the 96-row sky runs from (120, 170) at the top to (215,
    // 227) at the bottom, with blue fixed at 250.
    return {Byte(120 + y), Byte(170 + y * 0.6), 250};
}

void WriteRoomLibrary(const std::string& folder) {
    LibraryWriter lib;
    // Pictures and materials are numbered by their position from 1: the floor material uses
    // picture 1 (Boards), the table 2 (Wood) and the wall 3 (Plaster), and the boxes in WriteRoom
    // use materials 1 to 4 in this order.
    lib.pictures = {PictureSpec(Picture(128, 128, Boards)), PictureSpec(Picture(128, 128, Wood)),
                    PictureSpec(Picture(64, 64, Plaster))};
    MaterialSpec floor{.ambient = {0.6f, 0.5f, 0.4f},
                       .diffuse = {0.9f, 0.8f, 0.7f},
                       .specular = {0.2f, 0.2f, 0.2f},
                       .repeatLengthU = 1500,
                       .repeatLengthV = 1500,
                       .shininess = 30,
                       .picture = 1};
    // The table material copies the floor's lighting and differs only in its 800 repeat length and
    // its picture.
    MaterialSpec table = floor;
    table.repeatLengthU = table.repeatLengthV = 800;
    table.picture = 2;
    MaterialSpec wall{.ambient = {0.7f, 0.7f, 0.7f},
                      .diffuse = {0.9f, 0.9f, 0.9f},
                      .repeatLengthU = 600,
                      .repeatLengthV = 600,
                      .picture = 3};
    MaterialSpec glass{.ambient = {0.3f, 0.5f, 0.6f},
                       .diffuse = {0.4f, 0.7f, 0.9f},
                       .specular = {0.9f, 0.9f, 0.9f},
                       .shininess = 90,
                       .transparency = 0.5f};
    lib.materials = {floor, table, wall, glass};
    lib.save(folder + "/room");
    WriteFile(folder + "/sky.jpg", Picture(256, 96, Sky));
}

void WriteRoom(const std::string& path) {
    SceneWriter w;
    // The two corners bound the room: 6000 by 4000 on the floor and 2700 high.
    w.corner0 = {0, 0, 0};
    w.corner1 = {6000, 4000, 2700};
    w.viewAngleTangent = 0.45;
    w.eye = {5200, -4500, 3600};
    w.target = {2600, 2000, 700};
    w.angleStep = 5;
    w.linearStep = 200;
    w.background = 0x00F0E0D0;
    w.ambient = {70, 70, 80};
    w.renderFlags = 0x10 | 0x2;  // ambient light on, background picture tiled
    w.libraryName = "room.iml";  // beside the scene
    w.pictureName = "sky.jpg";
    w.lamps = {
        {.cutoff = 180,
         .w = 1,
         .position = {3000, 2000, 2600},
         .target = {3000, 2000, 0},
         .colour = 0xE0F0FF,
         .diffuse = 0.9,
         .specular = 0.4,
         .size = 60},  // ceiling lamp
        {.cutoff = 30,
         .w = 1,
         .position = {800, 600, 2400},
         .target = {2600, 2000, 750},
         .colour = 0x80D0FF,
         .diffuse = 1.0,
         .specular = 0.8,
         .size = 80},  // spot on the table
        {.cutoff = 180,
         .w = 0,
         .position = {-1, -2, 3},
         .target = {0, 0, 0},
         .colour = 0xFFFFFF,
         .diffuse = 0.4,
         .specular = 0.0,
         .size = 50},  // daylight
        {.off = 1,
         .cutoff = 45,
         .w = 1,
         .position = {5800, 3800, 2500},
         .target = {5000, 3000, 0},
         .colour = 0x0000FF,
         .size = 70},  // switched off
    };

    // Shell: floor (two-sided), walls, a window pane without triangles.
    w.group(100);
    // The floor slab lies 50 below z = 0, so objects placed at z = 0 stand on its top; the walls
    // stand on the far y side (4000..4100) and the low x side (-100..0).
    AddBox(w, 101, {0, 0, -50}, {6000, 4000, 0}, 0x5A7FA0, 2, 2, 1);
    AddBox(w, 102, {0, 4000, 0}, {6000, 4100, 2700}, 0xD8E4EC, 0, 0, 3);
    AddBox(w, 103, {-100, 0, 0}, {0, 4000, 2700}, 0xD0DCE4, 1, 0, 3);
    {
        NodeRecord pane = MakeRecord(104, kKindBrep);
        pane.bodyType = kBodyNoTriangles;
        pane.faceCount = 3;
        ByteWriter b;
        b.put(uint8_t{1}).put(uint8_t{11});
        w.item(pane, b.bytes());
    }
    w.closeGroup();

    // Table: a group of a top and four legs, read as a tag-2 run.
    w.group(200);
    // The top is 50 thick, from z 700 to 750, and each leg is a 50 x 50 post from the floor to
    // 700, inset 50 from the top's corners: x 2050..2100 and 3100..3150 inside 2000..3200.
    AddBox(w, 201, {2000, 1500, 700}, {3200, 2300, 750}, 0x1E4B8C, 0, 0, 2);
    const Point3d legs[] = {{2050, 1550, 0}, {3100, 1550, 0}, {2050, 2200, 0}, {3100, 2200, 0}};
    for (int i = 0; i < 4; ++i) {
        const Point3d lo = legs[i];
        const Bytes data = BrepData({BoxFace(lo, {lo.x + 50, lo.y + 50, 700}, 1)});
        if (i == 0)
            w.item(Body(202 + i, 0, 0x173A6B), data, 2, 2);
        else
            w.untaggedItem(Body(202 + i, 0, 0x173A6B), data, i == 3 ? 0 : 2);
    }
    NodeRecord label = MakeRecord(206, kKindText);
    // The label sits at z 760, 10 above the table top.
    SetFileTranslation(label, {2100, 1900, 760});
    label.colour = 0x000000;
    w.item(label, TextData(1, 120, kTableText));
    w.closeGroup();

    // Two chairs: the second is the first mirrored across x = 2600.
    for (int c = 0; c < 2; ++c) {
        w.group(300 + 10 * c);
        NodeRecord seat = Body(301 + 10 * c, 0, 0x2F6F3F);
        NodeRecord back = Body(302 + 10 * c, 0, 0x2F6F3F);
        if (c == 1) {
            for (NodeRecord* r : {&seat, &back}) {
                // With x negated and then shifted by 5200, x becomes 5200 - x, so the seat
                // spanning 1500..1900 lands on 3300..3700, on the far side of the table.
                SetFileScale(*r, -1, 1, 1);
                SetFileTranslation(*r, {5200, 0, 0});
            }
        }
        // The seat spans z 400..450, and the back rises from the seat's top to 900 along the edge
        // x 1500..1550, away from the table.
        w.item(seat, BrepData({BoxFace({1500, 1700, 400}, {1900, 2100, 450}, 0)}));
        w.item(back, BrepData({BoxFace({1500, 1700, 450}, {1550, 2100, 900}, 2)}));
        w.closeGroup();
    }

    // A glass box on the table, in the transparent pass.
    AddBox(w, 210, {2300, 1700, 750}, {2500, 1900, 1000}, 0xA0C0E0, 2, 0, 4);

    // A hidden cabinet (hidden group: its objects inherit the flag).
    NodeRecord cabinet = MakeRecord(400, kKindGroup);
    cabinet.flags = kFlagHidden;
    // The closeGroup call below ends the group that this record opens, so box 401 is its only
    // member.
    w.item(cabinet);
    AddBox(w, 401, {5000, 3400, 0}, {5900, 3950, 1800}, 0x0F2F5F);
    w.closeGroup();

    // Drawing aids: styled lines, an arc, a circle, points, the room's name.
    for (uint8_t style = 0; style < 8; ++style) {
        NodeRecord line = MakeRecord(500 + style, kKindLine);
        // Each style shifts the colour by 0x101000 and the line by 100 in y; style 3 gives colour
        // 0x3030C0 at y 500, with 30 as its second argument.
        line.colour = 0x0000C0 + style * 0x101000;
        const double y = 200.0 + 100.0 * style;
        w.item(line, LineData(style, static_cast<uint8_t>(style * 10), {200, y, 5}, {1200, y, 5}));
    }
    NodeRecord arc = MakeRecord(510, kKindArc);
    SetFileTranslation(arc, {3000, 2000, 5});
    arc.colour = 0xC00000;
    // The three listed points lie 1500 from (3000, 2000), which is the arc's radius, and the
    // angles from 0 to π make it half a turn.
    w.item(arc,
           ArcData(0, 20, 1500, {0, 0, 1}, {{{4500, 2000, 5}, {3000, 3500, 5}, {1500, 2000, 5}}}, 0.0, M_PI));
    NodeRecord circle = MakeRecord(511, kKindCircle);
    // The circle is centred over the table at z 752, just above its top at 750.
    SetFileTranslation(circle, {2600, 1900, 752});
    circle.colour = 0x00A0A0;
    w.item(circle, CircleData(0, 10, 300, {0, 0, 1}, {0, 0, 0}));
    for (int i = 0; i < 3; ++i) {
        NodeRecord point = MakeRecord(520 + i, kKindPoint);
        point.colour = 0x0000FF;
        w.item(point, PointData(static_cast<uint8_t>(30 * i), {500.0 + 300 * i, 3500, 10}));
    }
    NodeRecord title = MakeRecord(530, kKindText);
    StandUpright(title);
    // The title is turned to stand upright, then placed at y 3990, 10 in front of the back wall's
    // face at 4000.
    SetFileTranslation(title, {300, 3990, 2200});
    title.colour = 0x202020;
    w.item(title, TextData(1, 250, kRoomText));
    NodeRecord hiddenNote = MakeRecord(531, kKindText);
    hiddenNote.flags = kFlagHidden;
    w.item(hiddenNote, TextData(1, 100, "hidden"));

    // Kinds that are stored but draw nothing, and kinds that create nothing.
    const int stored[] = {kKindSpline, kKindFrame, kKindDimension, kKindSurface, kKindInsert};
    // Each of these gets IntData of its index as its payload, under ids 600 to 604.
    for (int i = 0; i < 5; ++i) w.item(MakeRecord(600 + i, stored[i]), IntData(i));
    // These kinds are written with no payload, under ids 618, 619 and 623.
    for (int kind : {8, 9, 13}) w.item(MakeRecord(610 + kind, kind));
    w.save(path);
}

// A square tile of a wavy surface: (n x n) quads, two triangles each.
FaceSpec WavyTile(double x0, double y0, double size, int n, uint8_t normalMode) {
    FaceSpec f;
    f.normalMode = normalMode;
    const auto height = [](double x, double y) { return 40.0 * std::sin(x / 300.0) * std::cos(y / 400.0); };
    // Vertices are laid out row by row, n + 1 per row, so at(i, j) is j * (n + 1) + i; with n = 70
    // there are 5041 vertices, which fits the 16-bit indices.
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const double x = x0 + size * i / n, y = y0 + size * j / n;
            f.vertices.push_back({x, y, height(x, y)});
            // Mode 0 stores one normal per vertex from the slopes of the height h = 40 sin(x/300)
            // cos(y/400), namely (-dh/dx, -dh/dy, 1), normalised.
            if (normalMode == 0) {
                Point3d nrm{-40.0 / 300.0 * std::cos(x / 300.0) * std::cos(y / 400.0),
                            40.0 / 400.0 * std::sin(x / 300.0) * std::sin(y / 400.0), 1.0};
                CMatrix().Normalize(nrm);
                f.normals.push_back(nrm);
            }
        }
    const auto at = [n](int i, int j) { return static_cast<int16_t>(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Each quad splits along its diagonal from (i, j) to (i + 1, j + 1) into two
            // triangles, both counterclockwise when seen from above.
            f.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            f.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    // Mode 1 gives each triangle one flat normal repeated for its three corners, so the normals
    // line up with the triangle corners; mode 2 stores no normals.
    if (normalMode == 1)
        for (const auto& t : f.triangles) {
            Point3d nrm;
            CMatrix().TriangleNormal(f.vertices[static_cast<std::size_t>(t[0])],
                                     f.vertices[static_cast<std::size_t>(t[1])],
                                     f.vertices[static_cast<std::size_t>(t[2])], nrm);
            f.normals.insert(f.normals.end(), 3, nrm);
        }
    return f;
}

void WriteLarge(const std::string& path) {
    // Ten by ten tiles of 2 x 70 x 70 = 9800 triangles each make 980000 triangles in all.
    constexpr int kTiles = 10;  // 10 x 10 bodies
    constexpr int kQuads = 70;  // 70 x 70 quads: 9800 triangles a body
    constexpr double kSize = 1000;
    SceneWriter w;
    w.corner0 = {0, 0, -50};
    w.corner1 = {kTiles * kSize, kTiles * kSize, 50};
    w.eye = {-2000, -2000, 4000};
    w.target = {5000, 5000, 0};
    w.lamps = {{.cutoff = 180, .w = 0, .position = {1, 1, 3}}};
    for (int ty = 0; ty < kTiles; ++ty) {
        w.group(10000 + ty);
        for (int tx = 0; tx < kTiles; ++tx) {
            // (tx + ty) % 3 cycles through normal modes 0, 1 and 2 along each row and column, so
            // all three modes are exercised.
            const auto mode = static_cast<uint8_t>((tx + ty) % 3);
            // Bodies are numbered 1 to 100 row by row, and the colour shifts by 0x10 per column.
            NodeRecord r = Body(ty * kTiles + tx + 1, 0, 0x406080 + 0x10 * tx);
            w.item(r, BrepData({WavyTile(tx * kSize, ty * kSize, kSize, kQuads, mode)}));
        }
        w.closeGroup();
    }
    w.save(path);
}

}  // namespace

int main(int argc, char** argv) {
    // --large counts only as the second argument; any other extra argument fails the usage check.
    const bool large = argc == 3 && std::string(argv[2]) == "--large";
    if (argc != 2 && !large) {
        std::fprintf(stderr, "usage: make-samples OUTDIR [--large]\n");
        return 2;
    }
    const std::string dir = argv[1];
    WriteRoom(dir + "/room.q8l");
    WriteRoomLibrary(dir);
    if (large) WriteLarge(dir + "/large.q8l");
    return 0;
}
