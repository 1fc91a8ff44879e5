// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include "render/BoundedStack.h"
#include "scene/CZovNode.h"
#include "scene/SceneSource.h"

namespace q8 {

class GlResources;
struct DetailData;
struct SceneData;

// Reads a scene into the document and the tree below the root; false when it cannot.
using SceneLoader = std::function<bool(SceneData& document, CZovNode& root)>;

// The scene drawer: owns the node tree of one open scene and its undo
// stacks, and draws a frame in its fixed order of passes with the GL
// objects of the context it is lent (it owns none, so the tree outlives any
// context).
class CFeDrawer {
  public:
    // `undoDepth` bounds the two undo stacks ("StUndo").
    explicit CFeDrawer(SceneData* document, int undoDepth = 10);
    virtual ~CFeDrawer();

    bool LoadScene(SceneSource& file);
    // Reads a scene some other way (a model of another program) into the
    // document and below the root.
    bool LoadScene(const SceneLoader& load);
    CZovNode& Root() { return root_; }
    SceneData* Document() const { return document_; }
    const CZovNode& Root() const { return root_; }

    // Thinning while the user interacts: every `every`-th body when on.
    void SetThinning(bool on, int every);
    // What the next frames draw from: the bodies' boxes and simplified levels
    // (null for none yet), the `level` to draw, and whether the view moves.
    // Bodies out of sight are left out whenever the boxes are known.
    void SetDetail(std::shared_ptr<const DetailData> detail, int level, bool moving);
    // Triangles the last normal frame drew.
    long long DrawnTriangles() const { return drawn_; }
    // The GL objects of the current context (not owned); without them texts
    // and textures are left out.
    void UseGlResources(GlResources* resources) { resources_ = resources; }
    // Binds every body to its library material; false when one is missing.
    bool BindAll();

    void DrawScene(int mode);
    void DrawAxes(int width, int height);
    void DrawLampSymbols(int mode);
    void SetLights();
    void DrawSphere(double radius, double slices, double stacks, const Matrix4d& placement, bool mirrored);

    // Writes `record` over the item with its id and binds a body to the
    // material the record now names, so that it draws with it at once.
    // False when no item has that id.
    bool WriteRecord(const NodeRecord& record);

    // Undo stacks of whole records as they were before a fill or a hide.
    BoundedStack<NodeRecord>& FillUndo() { return fillUndo_; }
    BoundedStack<NodeRecord>& HideUndo() { return hideUndo_; }

  private:
    void DrawBackgroundPicture();

    SceneData* document_;
    CZovNode root_;
    GlResources* resources_ = nullptr;
    int thinEvery_ = 0;
    std::shared_ptr<const DetailData> detail_;
    int level_ = 0;
    bool moving_ = false;
    long long drawn_ = 0;
    BoundedStack<NodeRecord> fillUndo_;
    BoundedStack<NodeRecord> hideUndo_;
};

}  // namespace q8
