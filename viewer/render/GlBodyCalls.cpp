// SPDX-License-Identifier: MIT
#include "render/GlBodyCalls.h"

#include <cstdint>

#include "render/GL.h"

namespace q8 {

// Open, SetTransform and Close share one pushed matrix, so Open and Close must bracket every
// batch. GL_NORMALIZE keeps lighting correct when a transform scales the normals.
void GlBodyCalls::Open() {
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glPushMatrix();
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
}

void GlBodyCalls::SetTransform(const Matrix4d& transform) {
    // Popping and pushing restores the matrix that Open saved before multiplying, so the
    // transforms of successive bodies never accumulate.
    glPopMatrix();
    glPushMatrix();
    glMultMatrixd(transform.data());
}

void GlBodyCalls::SetArrays(const MeshSlot& slot, const float* texCoords) {
    arrays_ = slot;
    // Indices stay bound until the batch closes: the draw reads them.
    if (slot.indexBuffer != 0 || indexBound_) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.indexBuffer);
        indexBound_ = slot.indexBuffer != 0;
    }
    if (slot.buffer != 0) glBindBuffer(GL_ARRAY_BUFFER, slot.buffer);
    // While a buffer is bound, these pointers are read as byte offsets into it; with buffer 0 they
    // are addresses in client memory.
    glVertexPointer(3, GL_FLOAT, 0, slot.vertices);
    glNormalPointer(GL_FLOAT, 0, slot.normals);
    // Later pointers (coordinates, other drawings) name client memory.
    if (slot.buffer != 0) glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (texCoords == nullptr) {
        // Disabling the array here stops an untextured body from reading the texture coordinates
        // left by the previous body.
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        return;
    }
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
}

// One-sided bodies cull their back faces; two-sided bodies keep both faces and light the back face
// too.
void GlBodyCalls::SetSides(bool twoSided) {
    if (twoSided) {
        glDisable(GL_CULL_FACE);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    } else {
        glEnable(GL_CULL_FACE);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    }
}

void GlBodyCalls::SetMaterial(const BodyLook& look) {
    // Two-sided looks set the material on both faces, so back faces lit by the two-sided light
    // model match the front.
    const GLenum faces = look.twoSided ? GL_FRONT_AND_BACK : GL_FRONT;
    glMaterialfv(faces, GL_AMBIENT, look.ambient.data());
    glMaterialfv(faces, GL_DIFFUSE, look.diffuse.data());
    glMaterialfv(faces, GL_SPECULAR, look.specular.data());
    glMaterialf(faces, GL_SHININESS, look.shininess);
    glMaterialfv(faces, GL_EMISSION, look.emission.data());
}

void GlBodyCalls::Draw(const std::vector<int>& firsts, const std::vector<int>& counts) {
    if (arrays_.indexed) {
        // An offset into the bound index buffer, or an address in memory.
        const auto base = reinterpret_cast<std::uintptr_t>(arrays_.indices);
        // Each start is base + first × 4 bytes. For example, first 30 with a zero buffer offset
        // gives byte 120 of the index buffer.
        std::vector<const void*> starts(firsts.size());
        for (std::size_t i = 0; i < firsts.size(); ++i)
            starts[i] = reinterpret_cast<const void*>(base + static_cast<std::uintptr_t>(firsts[i]) *
                                                                 sizeof(uint32_t));
        // A single range uses the plain draw call instead of the multi-draw call; firsts and
        // counts are read pairwise by index.
        if (firsts.size() == 1)
            glDrawElements(GL_TRIANGLES, counts[0], GL_UNSIGNED_INT, starts[0]);
        else
            glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, starts.data(),
                                static_cast<GLsizei>(firsts.size()));
        return;
    }
    if (firsts.size() == 1)
        glDrawArrays(GL_TRIANGLES, firsts[0], counts[0]);
    else
        glMultiDrawArrays(GL_TRIANGLES, firsts.data(), counts.data(), static_cast<GLsizei>(firsts.size()));
}

void GlBodyCalls::Close() {
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Unbinding the index buffer makes later indexed draws elsewhere read their indices from
    // client memory again.
    if (indexBound_) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    indexBound_ = false;
    glPopMatrix();
}

}  // namespace q8
