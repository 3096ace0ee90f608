/*
 * Builds markers in two steps: createEmpty makes and parents the object, and createCube gives it a
 * renderer.
 */
#include "foundation/scene/MarkerShapes.h"

#include "render/Renderer.h"

using namespace hv;

GameObject* MarkerShapes::createEmpty(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::create(name);
    // A null parent is allowed and skips the parenting.
    if (parent) go->transform().setParent(parent, false);
    return go;
}

GameObject* MarkerShapes::createCube(const std::string& name, Transform* parent) {
    GameObject* go = createEmpty(name, parent);
    go->addComponent<MeshRenderer>()->setShape(ShapeKind::Cube);
    return go;
}
