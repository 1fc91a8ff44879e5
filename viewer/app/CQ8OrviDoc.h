#pragma once

#include <memory>
#include <string>

#include "scene/SceneData.h"

namespace q8 {

class CFeDrawer;
class COrviMaterial;
class IPlatform;

// The document of one open scene: the scene's data beside the drawer's tree,
// the attached material library and the background picture.
class CQ8OrviDoc : public SceneData {
  public:
    CQ8OrviDoc();
    ~CQ8OrviDoc();
    CQ8OrviDoc(const CQ8OrviDoc&) = delete;
    CQ8OrviDoc& operator=(const CQ8OrviDoc&) = delete;

    // Reads the scene file at `path` into this document and the drawer's tree.
    bool ReadScene(const std::string& path, CFeDrawer& drawer);
    // The user's message for a failed read: the path and the last record id.
    std::string LoadErrorMessage() const;
    const std::string& PathName() const { return path_; }
    void SetPathName(const std::string& path) { path_ = path; }

    // Replaces the attached library by the one at `path` and binds every body
    // to it (the GL context must be current: pictures become textures). 1 when
    // it loaded; 0 leaves the document without a library.
    int AttachLibrary(const std::string& path, IPlatform& platform, CFeDrawer& drawer, bool warnMissing);
    void DetachLibrary(CFeDrawer& drawer);
    COrviMaterial* Library() const { return library_.get(); }
    // Decodes the picture file into the background picture; false (and no
    // picture) when it cannot.
    bool LoadBackgroundPicture(const std::string& path);

    // A file name from the scene (CP1251, perhaps a Windows path) as a path
    // here. A relative name is taken against the scene's folder, an absolute
    // one as written; either, when missing, is looked for by its file name
    // beside the scene. A name found nowhere comes back as first tried;
    // under ConfineToSceneFolder, a name outside the folder comes back empty.
    std::string ResolveScenePath(const std::string& cp1251Name) const;
    // With `confined`, names from the scene resolve only to files inside the
    // scene's folder (links followed), for reading untrusted scenes.
    void ConfineToSceneFolder(bool confined) { confinedToSceneFolder_ = confined; }

  private:
    std::string path_;
    bool confinedToSceneFolder_ = false;
    std::unique_ptr<COrviMaterial> library_;
};

}  // namespace q8
