// Editor markers: small visible shapes without colliders, for the authoring components.
#pragma once

#include <string>

#include "core/GameObject.h"

class MarkerShapes {
public:
    // A unit cube named name under parent (no collider).
    static hv::GameObject* createCube(const std::string& name, hv::Transform* parent);
    // An invisible marker (no renderer, no collider).
    static hv::GameObject* createEmpty(const std::string& name, hv::Transform* parent);
};
