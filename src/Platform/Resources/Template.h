#pragma once
// Template: an object tree read from a "*.template.json" resource, checked as a whole when it
// is loaded (every type, field, value and reference), ready to be instantiated any number of
// times (see Instantiate.h). The asset's name is the file's name; copies take the name of the
// tree's root object.
#include "Platform/Resources/Asset.h"

#include <memory>
#include <string>

namespace Platform {

class ObjectTree;

// The tree is made by the loading layer (Loading/Resources, Loading/ObjectTree), which sits above
// this one; the shared owner carries the tree's deleter, so this layer never needs its definition.
class Template final : public Asset {
public:
    Template(std::shared_ptr<const ObjectTree> aTree, std::string aRootName);
    ~Template() override;

    const ObjectTree& tree() const { return *_tree; }
    // The name the root object has in the file (and every copy gets).
    const std::string& rootName() const { return _rootName; }

private:
    std::shared_ptr<const ObjectTree> _tree;
    std::string _rootName;
};

} // namespace Platform
