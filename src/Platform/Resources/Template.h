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

class Template final : public Asset {
public:
    explicit Template(std::unique_ptr<ObjectTree> aTree);
    ~Template() override;

    const ObjectTree& tree() const { return *_tree; }
    // The name the root object has in the file (and every copy gets).
    const std::string& rootName() const;

private:
    std::unique_ptr<ObjectTree> _tree;
};

} // namespace Platform
