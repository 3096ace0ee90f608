// Component types by name, for data-driven objects. Register once, in the type's .cpp file:
//   HV_REGISTER_COMPONENT(Rigidbody);
// A registered type must be default-constructible; copying objects uses its copy constructor.
#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace hv {

class Component;

struct ComponentType {
    std::string name;
    std::type_index type;
    Component* (*create)();
    Component* (*clone)(const Component&);  // nullptr when the type cannot be copied
};

class ComponentRegistry {
public:
    template <class T>
    static bool add(const std::string& name) {
        Component* (*clone)(const Component&) = nullptr;
        if constexpr (std::is_copy_constructible_v<T>)
            clone = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
        return addType({name, std::type_index(typeid(T)), []() -> Component* { return new T(); }, clone});
    }
    static bool addType(const ComponentType& t);
    static const ComponentType* find(const std::string& name);
    static const ComponentType* find(std::type_index type);
    static std::vector<std::string> names();
};

}  // namespace hv

#define HV_REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool hv_registered_##T = ::hv::ComponentRegistry::add<T>(#T)
#define HV_REGISTER_COMPONENT_AS(T, NAME) \
    [[maybe_unused]] static const bool hv_registered_##T = ::hv::ComponentRegistry::add<T>(NAME)
