// SPDX-License-Identifier: MIT
#include "render/GlyphFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <array>
#include <cmath>
#include <deque>
#include <vector>

#include "platform/TextEncoding.h"
#include "render/GL.h"

#ifndef CALLBACK
#define CALLBACK
#endif

namespace q8 {

namespace {

using Contour = std::vector<std::array<double, 2>>;

// Curves are flattened into this many segments.
constexpr int kCurveSteps = 8;

// Asks fontconfig for its best match to a bold Arial pattern after the configured and default
// substitutions. It returns the font file path and writes the face index. An empty string means
// there was no config or no match, and faceIndex falls back to 0 when the match has no index.
std::string MatchFontFile(int& faceIndex) {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Arial:bold"));
    if (pattern != nullptr) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* path = nullptr;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            // The path is copied here because its characters belong to match, which is destroyed a
            // few lines below.
            file = reinterpret_cast<const char*>(path);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) != FcResultMatch) faceIndex = 0;
        }
        if (match != nullptr) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

// Collects an outline's contours in em units.
struct OutlineCollector {
    std::vector<Contour> contours;
    // scale is set to 1/units_per_EM and turns font units into ems; in a 2048-unit face, x = 1024
    // becomes 0.5.
    double scale = 1.0;
    // last is the current pen point. FreeType passes only the control and end points of a curve,
    // so the curve callbacks take their start point from last.
    std::array<double, 2> last{};

    std::array<double, 2> P(const FT_Vector* v) const {
        return {static_cast<double>(v->x) * scale, static_cast<double>(v->y) * scale};
    }
    static OutlineCollector& Of(void* user) { return *static_cast<OutlineCollector*>(user); }

    static int MoveTo(const FT_Vector* to, void* user) {
        auto& c = Of(user);
        // Each move starts a new contour, so the line and curve callbacks can always append to the
        // back one.
        c.contours.emplace_back();
        c.last = c.P(to);
        c.contours.back().push_back(c.last);
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user) {
        auto& c = Of(user);
        c.last = c.P(to);
        c.contours.back().push_back(c.last);
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto& c = Of(user);
        const auto p0 = c.last, p1 = c.P(control), p2 = c.P(to);
        // Samples the quadratic Bezier at t = 1/8 … 1. The start point is skipped because it is
        // already in the contour. At t = 0.5 the point is 0.25·p0 + 0.5·p1 + 0.25·p2.
        for (int i = 1; i <= kCurveSteps; ++i) {
            const double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
            c.contours.back().push_back({u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                                         u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]});
        }
        c.last = p2;
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        auto& c = Of(user);
        const auto p0 = c.last, p1 = c.P(c1), p2 = c.P(c2), p3 = c.P(to);
        // The Bernstein weights a, b, d and e sum to 1 for every t; at t = 0.5 they are 1/8, 3/8,
        // 3/8 and 1/8.
        for (int i = 1; i <= kCurveSteps; ++i) {
            const double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
            c.contours.back().push_back({a * p0[0] + b * p1[0] + d * p2[0] + e * p3[0],
                                         a * p0[1] + b * p1[1] + d * p2[1] + e * p3[1]});
        }
        c.last = p3;
        return 0;
    }
};

// GLU tessellator callbacks; vertices made by the combine callback live in
// `extra` until the glyph is compiled.
struct Tessellation {
    // A deque keeps the addresses of earlier elements valid as more are pushed, and the
    // tessellator holds those pointers until the polygon ends.
    std::deque<std::array<GLdouble, 3>> extra;
};

void CALLBACK TessBegin(GLenum type) {
    glBegin(type);
}
void CALLBACK TessVertex(void* data) {
    glVertex3dv(static_cast<const GLdouble*>(data));
}
void CALLBACK TessEnd() {
    glEnd();
}
// The tessellator calls this where contours cross. The new point is stored in extra, and its
// address is handed back so TessVertex can emit it.
void CALLBACK TessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* user) {
    auto* t = static_cast<Tessellation*>(user);
    t->extra.push_back({coords[0], coords[1], coords[2]});
    *out = t->extra.back().data();
}

// One cap of the glyph at height z, facing +z (front) or -z (back).
void DrawCap(GLUtesselator* tess, const std::vector<Contour>& contours, double z, bool front) {
    // t outlives gluTessEndPolygon, which is where the callbacks emit vertices, including the
    // combined ones held in t.
    Tessellation t;
    // points is a deque for the same reason: gluTessVertex keeps the pointers it is given until
    // the polygon ends, and a growing vector would move them.
    std::deque<std::array<GLdouble, 3>> points;
    // The normal is set once, before TessBegin's glBegin, so it applies to every triangle of the
    // cap.
    glNormal3d(0, 0, front ? 1 : -1);
    // The tessellator orients its output triangles counter-clockwise about this normal, so the
    // back cap faces -z just as the front cap faces +z.
    gluTessNormal(tess, 0, 0, front ? 1 : -1);
    gluTessBeginPolygon(tess, &t);
    for (const Contour& contour : contours) {
        gluTessBeginContour(tess);
        for (const auto& p : contour) {
            points.push_back({p[0], p[1], z});
            gluTessVertex(tess, points.back().data(), points.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
}

// The walls between the two caps. Outer contours run clockwise and holes
// counter-clockwise, so the left of each edge faces out of the glyph.
void DrawSides(const std::vector<Contour>& contours, double depth) {
    for (const Contour& contour : contours) {
        // A contour with fewer than two points has no edge and gets no wall.
        if (contour.size() < 2) continue;
        glBegin(GL_QUADS);
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const auto& a = contour[i];
            // The index wraps to 0 to close the contour, because Build removed the repeated
            // closing point.
            const auto& b = contour[(i + 1) % contour.size()];
            const double dx = b[0] - a[0], dy = b[1] - a[1];
            const double len = std::hypot(dx, dy);
            // A zero-length edge is skipped because its normal would divide by zero.
            if (len == 0) continue;
            // (-dy, dx)/len is the edge direction turned 90° to the left; an edge along +x gets
            // the normal +y.
            glNormal3d(-dy / len, dx / len, 0);
            glVertex3d(b[0], b[1], 0);
            glVertex3d(b[0], b[1], -depth);
            glVertex3d(a[0], a[1], -depth);
            glVertex3d(a[0], a[1], 0);
        }
        glEnd();
    }
}

}  // namespace

GlyphFont::~GlyphFont() {
    Release();
}

void GlyphFont::Release() {
    // Lists are deleted only if they were generated. Clearing built_ makes the next ListBase or
    // Width call build again in whatever context is current.
    if (base_ != 0) glDeleteLists(base_, kGlyphCount);
    base_ = 0;
    built_ = false;
}

unsigned GlyphFont::ListBase() {
    // The first call builds lazily, so a GL context must be current by then.
    if (!built_) Build();
    return base_;
}

double GlyphFont::Width(const std::string& cp1251) {
    if (!built_) Build();
    double width = 0;
    // Each byte is read as unsigned so codes above 127 index advances_ instead of going negative;
    // the width is in ems.
    for (const char c : cp1251) width += advances_[static_cast<unsigned char>(c)];
    return width;
}

void GlyphFont::Build() {
    // built_ is set first, so a build that fails part way is not retried on every call.
    built_ = true;
    base_ = glGenLists(kGlyphCount);
    if (base_ == 0) return;
    int faceIndex = 0;
    const std::string file = MatchFontFile(faceIndex);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (file.empty() || FT_Init_FreeType(&library) != 0) return;
    // A face with zero units per em is rejected because scale divides by it.
    if (FT_New_Face(library, file.c_str(), faceIndex, &face) != 0 || face->units_per_EM == 0) {
        FT_Done_FreeType(library);
        return;
    }
    GLUtesselator* tess = gluNewTess();
    // Without a tessellator the lists are still compiled with only the advance, so text keeps its
    // spacing but draws no shapes.
    if (tess != nullptr) {
        // The nonzero rule fills overlapping contours of one glyph as a single region rather than
        // cutting holes where they overlap.
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<void(CALLBACK*)()>(TessBegin));
        gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<void(CALLBACK*)()>(TessVertex));
        gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<void(CALLBACK*)()>(TessEnd));
        gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<void(CALLBACK*)()>(TessCombine));
    }
    const double scale = 1.0 / face->units_per_EM;
    FT_Outline_Funcs funcs{};
    funcs.move_to = OutlineCollector::MoveTo;
    funcs.line_to = OutlineCollector::LineTo;
    funcs.conic_to = OutlineCollector::ConicTo;
    funcs.cubic_to = OutlineCollector::CubicTo;
    for (int code = 0; code < kGlyphCount - 1; ++code) {
        OutlineCollector outline;
        outline.scale = scale;
        double advance = 0;
        // Each byte code is mapped from code page 1251 to Unicode before the face is searched.
        const FT_ULong cp = Cp1251ToUnicode(static_cast<unsigned char>(code));
        // FT_LOAD_NO_SCALE yields the outline and advance in font units, which scale turns into
        // ems. A failed load or a non-outline glyph leaves the contours empty and the advance at
        // zero.
        if (FT_Load_Char(face, cp, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &outline);
            advance = static_cast<double>(face->glyph->advance.x) * scale;
        }
        advances_[static_cast<std::size_t>(code)] = advance;
        // Contours repeat their first point at the end; the caps and walls do not want it twice.
        for (Contour& c : outline.contours)
            if (c.size() > 1 && c.front() == c.back()) c.pop_back();
        // List base_ + code holds the glyph for that byte, so glCallLists over a byte string with
        // ListBase as its base draws the text.
        glNewList(base_ + static_cast<unsigned>(code), GL_COMPILE);
        if (tess != nullptr && !outline.contours.empty()) {
            // The front cap lies at z = 0 and the back cap at -kExtrusion, with the walls spanning
            // between them.
            DrawCap(tess, outline.contours, 0.0, true);
            DrawCap(tess, outline.contours, -kExtrusion, false);
            DrawSides(outline.contours, kExtrusion);
        }
        // Every list ends by moving the pen by its advance. The translation stays in the current
        // matrix, so consecutive calls lay the glyphs out in a row.
        glTranslated(advance, 0, 0);
        glEndList();
    }
    if (tess != nullptr) gluDeleteTess(tess);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

}  // namespace q8
