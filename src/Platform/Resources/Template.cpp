#include "Platform/Resources/Template.h"

#include "Platform/Serialization/ObjectTree.h"

namespace Platform {

Template::Template(std::unique_ptr<ObjectTree> aTree) : _tree(std::move(aTree)) {}
Template::~Template() = default;

const std::string& Template::rootName() const { return _tree->objects().front().name; }

} // namespace Platform
