#pragma once
// The type names our data files use: the C++ qualified class name with "." between the
// namespaces and the class, e.g. Zumbrat::LevelManager -> "Zumbrat.LevelManager",
// Platform::Camera -> "Platform.Camera".
#include <string>
#include <typeinfo>

namespace Platform {

std::string QualifiedTypeName(const std::type_info& aType);

template <class T>
std::string QualifiedTypeName() {
    return QualifiedTypeName(typeid(T));
}

} // namespace Platform
