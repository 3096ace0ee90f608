// Internal: parsing scenes and templates into detached prototype trees.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameObject.h"
#include "core/JsonText.h"

namespace hv {

struct Template {
    std::string name, file;
    std::vector<std::unique_ptr<GameObject>> objects;  // the prototype tree
    GameObject* root = nullptr;
    ~Template();
};

struct ParsedScene {
    std::string name, file;
    nlohmann::json document;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
    ~ParsedScene();
};

std::unique_ptr<ParsedScene> parseScene(const std::string& name, std::string* error);
// The same from a scene's text (file names it in messages).
std::unique_ptr<ParsedScene> parseSceneText(const std::string& name, const std::string& text, const std::string& file,
                                            std::string* error);
// A template from its text, not cached (Templates::load reads and caches them by name).
std::shared_ptr<Template> parseTemplateText(const std::string& name, const std::string& text, const std::string& file,
                                            std::string* error);
// Copies the scene's prototypes into the world as roots of the active scene (not yet active).
std::vector<GameObject*> instantiateScene(const ParsedScene& scene);
const std::vector<std::string>& buildList();
// The scene names of build.json's text, by build index; DataError names the file and the entry.
std::vector<std::string> parseBuildList(const std::string& text, const std::string& file);
bool sceneExists(const std::string& name);

}  // namespace hv
