// SPDX-License-Identifier: MIT
#include "render/CFeDrawer.h"

#include <algorithm>
#include <optional>

#include "materials/CBrepObjBinding.h"
#include "render/DrawPass.h"
#include "render/GL.h"
#include "render/GlResources.h"
#include "render/MotionDetail.h"
#include "render/ViewCuller.h"
#include "scene/SceneData.h"
#include "scene/SceneReader.h"

namespace q8 {

// The fill and hide undo stacks get the same depth.
CFeDrawer::CFeDrawer(SceneData* document, int undoDepth)
    : document_(document), root_(document), fillUndo_(undoDepth), hideUndo_(undoDepth) {}

CFeDrawer::~CFeDrawer() = default;

bool CFeDrawer::LoadScene(SceneSource& file) {
    return q8::LoadScene(file, *document_, root_);
}

bool CFeDrawer::LoadScene(const SceneLoader& load) {
    return load(*document_, root_);
}

void CFeDrawer::SetThinning(bool on, int every) {
    // 0 means thinning is off. A step below 1 is raised to 1, so turning it on always gives a
    // positive step: every = 0 gives 1.
    thinEvery_ = on ? std::max(every, 1) : 0;
}

void CFeDrawer::SetDetail(std::shared_ptr<const DetailData> detail, int level, bool moving) {
    detail_ = std::move(detail);
    // Without detail data, or with levels not yet ready, the level drops to 0, so DrawScene never
    // binds detail buffers.
    level_ = detail_ && detail_->levelsReady ? level : 0;
    moving_ = moving;
}

bool CFeDrawer::BindAll() {
    return BindMaterials(root_);
}

bool CFeDrawer::WriteRecord(const NodeRecord& record) {
    // The record must already exist under its id; otherwise nothing changes and the result is
    // false. Only the branch holding it is rebound, not the whole tree.
    if (root_.ReplaceRecord(record.id, record) != kFound) return false;
    RebindBranchOf(root_, record.id);
    return true;
}

void CFeDrawer::DrawScene(int mode) {
    // Line smoothing, width and polygon mode are set on every frame, so nothing is left over from
    // the previous frame's flags.
    const int flags = document_->options.renderFlags();
    if (flags & kRenderSmoothLines) {
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_BLEND);
        glLineWidth(1.5f);
    } else {
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_BLEND);
        glLineWidth(1.0f);
    }
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glPolygonMode(GL_FRONT_AND_BACK, (flags & kRenderOutlines) ? GL_LINE : GL_FILL);
    SetLights();
    if (mode == kModeNormal) DrawBackgroundPicture();
    // Meshes are prepared once, before both passes.
    if (resources_ != nullptr) resources_->Meshes().BeforeFrame(root_, mode == kModeNormal);

    // Thinning never applies while picking.
    DrawPass p{mode,
               0,
               resources_ != nullptr ? &resources_->Font() : nullptr,
               mode == kModeSelect ? 0 : thinEvery_,
               resources_ != nullptr ? &resources_->Textures() : nullptr,
               resources_ != nullptr ? &resources_->Meshes() : nullptr};
    // Picking tests every body: its matrix is not the frame's.
    std::optional<ViewCuller> culler;
    // Triangles are counted only in normal mode (p.drawnTriangles stays unset otherwise), so after
    // a picking frame drawn_ reads 0.
    drawn_ = 0;
    // The culler is built from the current projection × modelview and the viewport size. It is
    // held in an optional, so it outlives both DrawTree passes that point at it.
    if (mode == kModeNormal && detail_) {
        Matrix4d projection, modelView;
        glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        culler.emplace(Multiply(projection, modelView), vp[2], vp[3]);
        p.culler = &*culler;
        p.detail = detail_.get();
        p.moving = moving_;
        // Detail buffers are used only for a level above 0 and when GL resources exist.
        if (level_ > 0 && resources_ != nullptr) {
            resources_->Detail().BeforeFrame(detail_, resources_->Meshes().UsesBufferObjects());
            p.detailBuffers = &resources_->Detail();
            p.level = level_;
        }
    }
    if (mode == kModeNormal) p.drawnTriangles = &drawn_;
    DrawTree(root_, p);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    p.pass = 1;
    // The second pass runs with alpha blending on and p.pass set to 1; the first runs with
    // whatever blend state the flags left.
    DrawTree(root_, p);
    glDisable(GL_BLEND);
    // Leaves blending and face culling off for the caller.
    glDisable(GL_CULL_FACE);
}

void CFeDrawer::SetLights() {
    glEnable(GL_LIGHTING);
    // A negative lamp count gives no lamps, and a larger one stops at kMaxLamps.
    const int count = std::clamp(document_->options.lampCount(), 0, kMaxLamps);
    for (int i = 0; i < count; ++i) {
        COpenGLLamp& lamp = document_->lamps[static_cast<std::size_t>(i)];
        const GLenum light = GL_LIGHT0 + static_cast<GLenum>(i);
        if (!lamp.IsOn()) {
            glDisable(light);
            continue;
        }
        glEnable(light);
        glLightfv(light, GL_SPECULAR, lamp.SpecularVector().data());
        glLightfv(light, GL_DIFFUSE, lamp.DiffuseVector().data());
        // Under an identity modelview the position is taken in eye coordinates, so the lamp moves
        // with the camera. Otherwise the current modelview places it in the scene.
        if (lamp.AtEye()) {
            glPushMatrix();
            glLoadIdentity();
            glLightfv(light, GL_POSITION, lamp.Position().data());
            glPopMatrix();
        } else {
            glLightfv(light, GL_POSITION, lamp.Position().data());
        }
        glLightfv(light, GL_SPOT_DIRECTION, lamp.SpotDirection().data());
        glLightf(light, GL_SPOT_EXPONENT, 4.0f);
        glLighti(light, GL_SPOT_CUTOFF, lamp.Cutoff());
        // Constant attenuation is the reciprocal of the range: a range of 2 gives 0.5.
        glLightf(light, GL_CONSTANT_ATTENUATION, static_cast<GLfloat>(1.0 / lamp.AttenuationRange()));
    }
    // GL_LIGHT7 is switched as the ambient light by its own flag, apart from the lamp loop.
    if (document_->options.renderFlags() & kRenderAmbient) {
        glEnable(GL_LIGHT7);
        glLightfv(GL_LIGHT7, GL_AMBIENT, document_->ambient.data());
    } else {
        glDisable(GL_LIGHT7);
    }
}

void CFeDrawer::DrawBackgroundPicture() {
    const BackgroundPicture& background = document_->backgroundPicture;
    if (background.empty()) return;
    const RgbPicture& pic = background.picture;
    const SceneOptions& o = document_->options;
    const double base = o.pictureZoom();
    // The zoom is the options' zoom times the picture's own per-axis zoom, and the offsets scale
    // with it. Example: base 2 and zoomX 0.5 give zx 1, so offset 10 gives ox 10.
    const double zx = base * background.zoomX, zy = base * background.zoomY;
    const double ox = o.pictureOffsetX() * zx, oy = o.pictureOffsetY() * zy;
    glDisable(GL_DEPTH_TEST);
    // RGB rows of 3-byte pixels need not be 4-byte aligned: width 5 gives 15-byte rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelZoom(static_cast<GLfloat>(zx), static_cast<GLfloat>(zy));
    // glBitmap with no bitmap only moves the raster position by dx, dy window pixels. The second
    // call moves it back, so every tile starts from the same raster position.
    const auto drawAt = [&pic](double dx, double dy) {
        glBitmap(0, 0, 0, 0, static_cast<GLfloat>(dx), static_cast<GLfloat>(dy), nullptr);
        glDrawPixels(pic.width, pic.height, GL_RGB, GL_UNSIGNED_BYTE, pic.pixels.get());
        glBitmap(0, 0, 0, 0, static_cast<GLfloat>(-dx), static_cast<GLfloat>(-dy), nullptr);
    };
    if (!(o.renderFlags() & kRenderTiledPicture)) {
        drawAt(ox, oy);
    } else {
        const double stepX = zx * pic.width, stepY = zy * pic.height;
        // Tiles under a pixel wide (or a zoom that is not positive) would never
        // cover the window: such a picture is not tiled.
        if (stepX >= 1.0 && stepY >= 1.0) {
            GLint vp[4];
            glGetIntegerv(GL_VIEWPORT, vp);
            const double vw = vp[2], vh = vp[3];
            // Tiles are laid until they pass the viewport plus a third of it, one pixel closer
            // than their size so neighbours overlap. Example: vw 300, ox 0, stepX 100: columns
            // while 400 > c·100, i.e. four, at 0, 99, 198 and 297.
            for (int r = 0; vh / 3 + vh > oy + r * stepY; ++r)
                for (int c = 0; vw / 3 + vw > ox + c * stepX; ++c)
                    drawAt(ox + c * (stepX - 1), oy + r * (stepY - 1));
        }
    }
    // Restores the pixel zoom and depth test for the scene.
    glPixelZoom(1.f, 1.f);
    glEnable(GL_DEPTH_TEST);
}

void CFeDrawer::DrawAxes(int width, int height) {
    glPushMatrix();
    // The axes are drawn into the lower-left quarter of the window: 800×600 gives 200×150.
    glViewport(0, 0, width / 4, height / 4);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // A height of 0 falls back to an aspect of 1 instead of dividing by zero.
    const double a = height != 0 ? static_cast<double>(width) / height : 1.0;
    glOrtho(-2 * a, 2 * a, -2, 2, -200, 2000);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
    glLineWidth(2.f);

    struct Segment {
        float a[3], b[3];
    };
    struct Axis {
        float colour[3];
        Segment axis;
        std::vector<Segment> marks;  // letter and arrow head
    };
    // Each axis is a unit line from the origin in its own colour, plus line segments from the
    // letter and arrow-head table near its tip.
    static const Axis kAxes[] = {
        {{1, 0.5f, 0.5f},
         {{0, 0, 0}, {1, 0, 0}},
         {{{1.1f, 0.1f, 0}, {1.3f, -0.1f, 0}},
          {{1.3f, 0.1f, 0}, {1.1f, -0.1f, 0}},
          {{1, 0, 0}, {0.9f, 0.1f, 0}},
          {{1, 0, 0}, {0.9f, -0.1f, 0}}}},
        {{0.5f, 1, 0.5f},
         {{0, 0, 0}, {0, 1, 0}},
         {{{-0.1f, 1.3f, 0}, {0, 1.2f, 0}},
          {{0.1f, 1.3f, 0}, {0, 1.2f, 0}},
          {{0, 1.2f, 0}, {0, 1.1f, 0}},
          {{0, 1, 0}, {0.1f, 0.9f, 0}},
          {{0, 1, 0}, {-0.1f, 0.9f, 0}}}},
        {{0.5f, 0.5f, 1},
         {{0, 0, 0}, {0, 0, 1}},
         {{{0, -0.1f, 1.3f}, {0, 0.1f, 1.3f}},
          {{0, 0.1f, 1.3f}, {0, -0.1f, 1.1f}},
          {{0, -0.1f, 1.1f}, {0, 0.1f, 1.1f}},
          {{0, 0, 1}, {0, 0.1f, 0.9f}},
          {{0, 0, 1}, {0, -0.1f, 0.9f}}}},
    };
    // All three axis lines go in one GL_LINES batch, and all marks in a second.
    glBegin(GL_LINES);
    for (const Axis& axis : kAxes) {
        glColor3fv(axis.colour);
        glVertex3fv(axis.axis.a);
        glVertex3fv(axis.axis.b);
    }
    glEnd();
    glBegin(GL_LINES);
    for (const Axis& axis : kAxes) {
        glColor3fv(axis.colour);
        for (const Segment& s : axis.marks) {
            glVertex3fv(s.a);
            glVertex3fv(s.b);
        }
    }
    glEnd();

    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
    glLineWidth(1.f);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    // Restores the full viewport from the size passed in, so the caller must pass the window's
    // real size.
    glViewport(0, 0, width, height);
    glPopMatrix();
    // Lighting is re-enabled unconditionally, whatever its state was before.
    glEnable(GL_LIGHTING);
}

void CFeDrawer::DrawLampSymbols(int mode) {
    if (document_->options.displayFilter() & kFilterNoLampSymbols) return;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    const double scale = document_->scale();
    const int count = std::clamp(document_->options.lampCount(), 0, kMaxLamps);
    const CMatrix math;
    for (int i = 0; i < count; ++i) {
        const COpenGLLamp& lamp = document_->lamps[static_cast<std::size_t>(i)];
        if (!lamp.IsOn()) continue;
        // When picking, lamp i gets the name 0xFFFFC000 - i, so lamp 2 is 0xFFFFBFFE.
        if (mode == kModeSelect) glLoadName(0xFFFFC000u - static_cast<GLuint>(i));
        const Vec4f& pos = lamp.Position();
        const Vec4f& colour = lamp.Colour();
        // The symbol's size is the lamp's size divided by the scene scale.
        const double size = lamp.Size() / scale;
        // A cutoff of at most 90 is a spot in GL's terms and is drawn as a cone turned along its
        // direction; any other cutoff gets a sphere.
        if (lamp.Cutoff() <= 90) {
            glPushMatrix();
            GLUquadric* quadric = gluNewQuadric();
            if (quadric != nullptr) {
                gluQuadricDrawStyle(quadric, GLU_FILL);
                gluQuadricNormals(quadric, GLU_FLAT);
                const Vec4f& target = lamp.Target();
                double first = 0, second = 0;
                // Angles of the vector from target to lamp. The rotations about z, then x, turn
                // the cylinder's axis onto it.
                math.DirectionAngles(
                    {static_cast<double>(pos[0]) - target[0], static_cast<double>(pos[1]) - target[1],
                     static_cast<double>(pos[2]) - target[2]},
                    first, second);
                glTranslated(pos[0], pos[1], pos[2]);
                glRotated(-second, 0, 0, 1);
                glRotated(-first, 1, 0, 0);
                glColor3f(colour[0], colour[1], colour[2]);
                // A cone of radius size narrowing to size/3 over a length of 2·size, with 10
                // slices and 10 stacks.
                gluCylinder(quadric, size, size / 3, 2 * size, 10, 10);
                gluDeleteQuadric(quadric);
            }
            glPopMatrix();
        } else {
            glPushMatrix();
            glColor3f(colour[0], colour[1], colour[2]);
            glTranslated(pos[0], pos[1], pos[2]);
            // The identity placement means DrawSphere adds nothing to the translation above.
            static const Matrix4d kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            DrawSphere(size, 10, 10, kIdentity, false);
            glPopMatrix();
        }
    }
    // Lighting comes back after all the symbols: each is drawn unlit in its
    // lamp's colour, not only the first.
    glEnable(GL_LIGHTING);
}

// Slices and stacks are truncated to GLint. A mirrored placement reverses the winding, so CW is
// the front face while drawing and CCW is set back afterwards.
void CFeDrawer::DrawSphere(double radius, double slices, double stacks, const Matrix4d& placement,
                           bool mirrored) {
    glPushMatrix();
    glMultMatrixd(placement.data());
    if (mirrored) glFrontFace(GL_CW);
    GLUquadric* quadric = gluNewQuadric();
    // If no quadric can be made, nothing is drawn, but the matrix and front face are still
    // restored.
    if (quadric != nullptr) {
        gluQuadricDrawStyle(quadric, GLU_FILL);
        gluQuadricNormals(quadric, GLU_SMOOTH);
        gluSphere(quadric, radius, static_cast<GLint>(slices), static_cast<GLint>(stacks));
        gluDeleteQuadric(quadric);
    }
    if (mirrored) glFrontFace(GL_CCW);
    glPopMatrix();
}

}  // namespace q8
