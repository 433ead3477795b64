/*
 * Takes shared ownership of the tree, which must not be null because tree() dereferences it.
 */
#include "Platform/Resources/Template.h"

namespace Platform {

Template::Template(std::shared_ptr<const ObjectTree> aTree, std::string aRootName)
    : _tree(std::move(aTree)), _rootName(std::move(aRootName)) {}
Template::~Template() = default;

} // namespace Platform
