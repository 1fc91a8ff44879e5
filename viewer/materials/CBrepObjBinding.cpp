// A body's binding to the attached library lives with the library, so that
// the scene model does not depend on the material layer.
#include "materials/COrviMaterial.h"
#include "scene/CBrepObj.h"
#include "scene/SceneData.h"
#include "scene/TexCoords.h"

namespace q8 {

int CBrepObj::BindMaterial() {
    const int n = record_.material;
    if (n == 0) return 1;
    COrviMaterial* library = document_->materialLibrary;
    if (library == nullptr) return 0;  // the record keeps its number
    if (n < 0 || n > library->MaterialCount() || library->LoadMaterial(n - 1) == 0) {
        record_.material = 0;  // drawn with its own colour until the scene is read again
        bound_ = nullptr;
        return 0;
    }
    library->LoadMaterialPicture(n - 1);
    bound_ = library->Material(n - 1);
    ComputeTexCoords();
    return 1;
}

// Only bodies that show a picture carry coordinates: most bodies are plain
// colour, and the array would cost as much memory as the vertices.
void CBrepObj::ComputeTexCoords() {
    texCoords_.reset();
    if (bound_ == nullptr || bound_->pictureNumber() <= 0) return;
    texCoords_ = AllocateUninitialised<float>(6 * static_cast<std::size_t>(triangleCount_));
    if (texCoords_)
        MakeTexCoords(triangleCount_, record_, vertices_.get(), normals_.get(), texCoords_.get(),
                      document_->scale());
}

}  // namespace q8
