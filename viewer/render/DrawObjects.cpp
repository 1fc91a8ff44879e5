// Drawing of the drawing aids: points, lines, arcs, circles and texts.
#include "platform/GL.h"
#include "render/GlyphFont.h"
#include "scene/SceneData.h"
#include "scene/SceneObjects.h"

namespace q8 {

namespace {

void ColourOf(const NodeRecord& r) {
    glColor3f(static_cast<GLfloat>(r.colour & 0xFF) / 255.f,
              static_cast<GLfloat>((r.colour >> 8) & 0xFF) / 255.f,
              static_cast<GLfloat>((r.colour >> 16) & 0xFF) / 255.f);
}

// Arcs and circles: a GLU disk outline in the object's own placement.
void DrawDiskOutline(const NodeRecord& record, int width, uint8_t style, double radius, bool partial,
                     double startDegrees, double sweepDegrees) {
    glPushMatrix();
    glMultMatrixd(record.transform.data());
    glLineWidth(static_cast<GLfloat>(width));
    glDisable(GL_LIGHTING);
    glEnable(GL_LINE_SMOOTH);
    ColourOf(record);
    GLUquadric* quadric = gluNewQuadric();
    if (quadric != nullptr) {
        gluQuadricDrawStyle(quadric, GLU_LINE);
        if (partial)
            gluPartialDisk(quadric, radius, radius, 64, 32, -startDegrees, -sweepDegrees);
        else
            gluDisk(quadric, radius, radius, 64, 1);
        gluDeleteQuadric(quadric);
    }
    glEnable(GL_LIGHTING);
    if (style != 0) glDisable(GL_LINE_STIPPLE);
    glDisable(GL_LINE_SMOOTH);
    glPopMatrix();
}

}  // namespace

void CZovObj::LoadSelectionName(const DrawPass& p) const {
    if (p.mode == kModeSelect) glLoadName(static_cast<GLuint>(record_.id));
}

void CZovObj::SetColour() const {
    ColourOf(record_);
}

int CPointObj::Draw(const DrawPass& p) {
    if (p.pass != 0) return 0;
    LoadSelectionName(p);
    if (SkippedAsHidden()) return 1;
    glDisable(GL_LIGHTING);
    SetColour();
    glPointSize(static_cast<GLfloat>(pointSize_));
    glEnable(GL_POINT_SMOOTH);
    glBegin(GL_POINTS);
    glVertex3d(point_.x, point_.y, point_.z);
    glEnd();
    glEnable(GL_LIGHTING);
    glDisable(GL_POINT_SMOOTH);
    return 1;
}

int CLineObj::Draw(const DrawPass& p) {
    if (p.pass != 0) return 0;
    if (document_->options.displayFilter() & kFilterNoLines) return 0;
    if (SkippedAsHidden()) return 1;
    LoadSelectionName(p);
    glDisable(GL_LIGHTING);
    glLineWidth(static_cast<GLfloat>(width_));
    if (style_ != 0) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, LineStipplePattern(style_));
    }
    SetColour();
    glEnable(GL_LINE_SMOOTH);
    glBegin(GL_LINES);
    glVertex3d(start_.x, start_.y, start_.z);
    glVertex3d(end_.x, end_.y, end_.z);
    glEnd();
    glEnable(GL_LIGHTING);
    if (style_ != 0) glDisable(GL_LINE_STIPPLE);
    glDisable(GL_LINE_SMOOTH);
    return 1;
}

int CStrokeObj::DrawOutline(const DrawPass& p, double radius, bool partial, double startDegrees,
                            double sweepDegrees) const {
    if (p.pass != 0) return 0;
    if ((document_->options.displayFilter() & kFilterNoLines) && !document_->options.showsHidden()) return 0;
    if (SkippedAsHidden()) return 1;
    LoadSelectionName(p);
    DrawDiskOutline(record_, width_, style_, radius, partial, startDegrees, sweepDegrees);
    return 1;
}

int CArcObj::Draw(const DrawPass& p) {
    return DrawOutline(p, radius_, true, startDegrees_, sweepDegrees_);
}

int CCircleObj::Draw(const DrawPass& p) {
    return DrawOutline(p, radius_, false, 0.0, 0.0);
}

int CTextObj::Draw(const DrawPass& p) {
    if (p.pass != 0 || textKind_ == 0) return 0;
    if (SkippedAsHidden()) return 1;
    LoadSelectionName(p);
    if (text_.empty() || p.font == nullptr) return 1;
    glPushMatrix();
    glMultMatrixd(record_.transform.data());
    glPushAttrib(GL_LIGHTING_BIT);
    glEnable(GL_COLOR_MATERIAL);
    SetColour();
    glScaled(height_, height_, height_);
    glPushAttrib(GL_LIST_BIT);
    glListBase(p.font->ListBase());
    glCallLists(static_cast<GLsizei>(text_.size()), GL_UNSIGNED_BYTE, text_.data());
    glPopAttrib();
    glDisable(GL_COLOR_MATERIAL);
    glPopAttrib();
    glPopMatrix();
    return 1;
}

}  // namespace q8
