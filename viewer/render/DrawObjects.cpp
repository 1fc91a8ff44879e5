// SPDX-License-Identifier: MIT
// Drawing of the tree and of its drawing aids: points, lines, arcs, circles
// and texts.
#include "render/BodyBatch.h"
#include "render/DrawPass.h"
#include "render/GL.h"
#include "render/GlBodyCalls.h"
#include "render/GlyphFont.h"
#include "scene/SceneData.h"
#include "scene/SceneObjects.h"

namespace q8 {

namespace {

// The colour is packed with red in the low byte: 0x0000FF gives (1, 0, 0).
void ColourOf(const NodeRecord& r) {
    glColor3f(static_cast<GLfloat>(r.colour & 0xFF) / 255.f,
              static_cast<GLfloat>((r.colour >> 8) & 0xFF) / 255.f,
              static_cast<GLfloat>((r.colour >> 16) & 0xFF) / 255.f);
}

// Arcs and circles: a GLU disk outline in the object's own placement.
void DrawDiskOutline(const NodeRecord& record, int width, uint8_t style, double radius, bool partial,
                     double startDegrees, double sweepDegrees) {
    // The push and pop confine the object's transform to this outline.
    glPushMatrix();
    glMultMatrixd(record.transform.data());
    glLineWidth(static_cast<GLfloat>(width));
    glDisable(GL_LIGHTING);
    glEnable(GL_LINE_SMOOTH);
    ColourOf(record);
    GLUquadric* quadric = gluNewQuadric();
    if (quadric != nullptr) {
        gluQuadricDrawStyle(quadric, GLU_LINE);
        // GLU counts disk angles clockwise from the +y axis, so the negated start and sweep run
        // the other way.
        if (partial)
            gluPartialDisk(quadric, radius, radius, 64, 32, -startDegrees, -sweepDegrees);
        else
            gluDisk(quadric, radius, radius, 64, 1);
        // The quadric is created and deleted on every call, and a failed creation just draws
        // nothing.
        gluDeleteQuadric(quadric);
    }
    glEnable(GL_LIGHTING);
    if (style != 0) glDisable(GL_LINE_STIPPLE);
    glDisable(GL_LINE_SMOOTH);
    glPopMatrix();
}

// Names are only loaded for picking; a normal frame leaves the name stack alone.
void LoadSelectionName(const CZovObj& object, const DrawPass& p) {
    if (p.mode == kModeSelect) glLoadName(static_cast<GLuint>(object.Record().id));
}

int DrawPoint(const CPointObj& point, const DrawPass& p) {
    // Points, lines, arcs, circles and texts only take part in the opaque pass.
    if (p.pass != 0) return 0;
    // Unlike lines, a point loads its name before the hidden check.
    LoadSelectionName(point, p);
    if (point.SkippedAsHidden()) return 1;
    glDisable(GL_LIGHTING);
    ColourOf(point.Record());
    glPointSize(static_cast<GLfloat>(point.PointSize()));
    glEnable(GL_POINT_SMOOTH);
    glBegin(GL_POINTS);
    const Point3d& at = point.Point();
    glVertex3d(at.x, at.y, at.z);
    glEnd();
    glEnable(GL_LIGHTING);
    glDisable(GL_POINT_SMOOTH);
    return 1;
}

int DrawLine(const CLineObj& line, const DrawPass& p) {
    if (p.pass != 0) return 0;
    // The line filter drops lines outright. Arcs and circles are dropped by it only while hidden
    // objects are not shown.
    if (line.Document()->options.displayFilter() & kFilterNoLines) return 0;
    if (line.SkippedAsHidden()) return 1;
    LoadSelectionName(line, p);
    glDisable(GL_LIGHTING);
    glLineWidth(static_cast<GLfloat>(line.Width()));
    const uint8_t style = line.Style();
    if (style != 0) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, LineStipplePattern(style));
    }
    ColourOf(line.Record());
    glEnable(GL_LINE_SMOOTH);
    glBegin(GL_LINES);
    const Point3d& start = line.Start();
    const Point3d& end = line.End();
    glVertex3d(start.x, start.y, start.z);
    glVertex3d(end.x, end.y, end.z);
    glEnd();
    glEnable(GL_LIGHTING);
    if (style != 0) glDisable(GL_LINE_STIPPLE);
    glDisable(GL_LINE_SMOOTH);
    return 1;
}

// Arcs and circles: a disk outline of `radius` in the object's placement,
// partial from `startDegrees` over `sweepDegrees`.
int DrawOutline(const CStrokeObj& stroke, const DrawPass& p, double radius, bool partial, double startDegrees,
                double sweepDegrees) {
    if (p.pass != 0) return 0;
    const SceneData& scene = *stroke.Document();
    if ((scene.options.displayFilter() & kFilterNoLines) && !scene.options.showsHidden()) return 0;
    if (stroke.SkippedAsHidden()) return 1;
    LoadSelectionName(stroke, p);
    DrawDiskOutline(stroke.Record(), stroke.Width(), stroke.Style(), radius, partial, startDegrees,
                    sweepDegrees);
    return 1;
}

int DrawText(const CTextObj& text, const DrawPass& p) {
    // A text of kind 0 is not drawn at all and returns 0 like an object outside the pass.
    if (p.pass != 0 || text.TextKind() == 0) return 0;
    if (text.SkippedAsHidden()) return 1;
    LoadSelectionName(text, p);
    const std::string& chars = text.Text();
    // An empty text, or one with no font, still counts as handled.
    if (chars.empty() || p.font == nullptr) return 1;
    glPushMatrix();
    glMultMatrixd(text.Record().transform.data());
    const double height = text.Height();
    // The glyphs are built at unit height, so scaling by the text's height sizes them.
    glScaled(height, height, height);
    if (p.mode == kModeSelect) {
        // Picking takes the text's box: Mesa's selection mode crashes on
        // the glyph lists of letters with holes.
        constexpr double kDescent = -0.2, kAscent = 0.8;
        const double width = p.font->Width(chars);
        glBegin(GL_QUADS);
        glVertex3d(0, kDescent, 0);
        glVertex3d(width, kDescent, 0);
        glVertex3d(width, kAscent, 0);
        glVertex3d(0, kAscent, 0);
        glEnd();
        glPopMatrix();
        return 1;
    }
    // The attribute pushes restore the colour-material state and the list base that this text
    // changes.
    glPushAttrib(GL_LIGHTING_BIT);
    glEnable(GL_COLOR_MATERIAL);
    ColourOf(text.Record());
    glPushAttrib(GL_LIST_BIT);
    glListBase(p.font->ListBase());
    // Each byte of the text calls the display list at ListBase plus that byte.
    glCallLists(static_cast<GLsizei>(chars.size()), GL_UNSIGNED_BYTE, chars.data());
    glPopAttrib();
    glDisable(GL_COLOR_MATERIAL);
    glPopAttrib();
    glPopMatrix();
    return 1;
}

bool IsDrawingAid(int kind) {
    return kind == kKindPoint || kind == kKindLine || kind == kKindArc || kind == kKindCircle ||
           kind == kKindText;
}

void DrawChildren(const CZovNode& node, const DrawPass& p, BodyBatch& bodies) {
    for (const auto& child : node.Children()) {
        // Bodies wait in the batch: what comes after them is drawn after them.
        if (IsDrawingAid(child.kind)) bodies.Close();
        switch (child.kind) {
            case kKindGroup:
                // Groups recurse with the same batch, so bodies from nested groups can share one
                // batch.
                DrawChildren(*child.group, p, bodies);
                break;
            case kKindPoint:
                DrawPoint(static_cast<const CPointObj&>(*child.object), p);
                break;
            case kKindLine:
                DrawLine(static_cast<const CLineObj&>(*child.object), p);
                break;
            case kKindArc: {
                const auto& arc = static_cast<const CArcObj&>(*child.object);
                DrawOutline(arc, p, arc.Radius(), true, arc.StartDegrees(), arc.SweepDegrees());
                break;
            }
            case kKindCircle: {
                const auto& circle = static_cast<const CCircleObj&>(*child.object);
                DrawOutline(circle, p, circle.Radius(), false, 0.0, 0.0);
                break;
            }
            case kKindBrep:
                DrawBody(static_cast<const CBrepObj&>(*child.object), p, bodies);
                break;
            case kKindText:
                DrawText(static_cast<const CTextObj&>(*child.object), p);
                break;
            default:
                break;  // kinds that draw nothing are not visited
        }
    }
}

}  // namespace

void DrawTree(const CZovNode& node, const DrawPass& p) {
    GlBodyCalls calls;
    BodyBatch bodies(calls);
    DrawChildren(node, p, bodies);
    // The final Close draws any bodies still waiting after the last child.
    bodies.Close();
}

}  // namespace q8
