#pragma once
// Draws a mesh at its object's transform with a material.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eb {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveShape shape) : mesh(Mesh::primitive(shape)) {}
    explicit MeshRenderer(std::shared_ptr<const Mesh> m) : mesh(std::move(m)) {}

    std::shared_ptr<const Mesh> mesh;  // empty draws nothing
    Material material;

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;
    // Joins the renderer's list while it is on (engine/render/RenderScene.h).
    void activeChanged(bool on) override;
};

}  // namespace eb
