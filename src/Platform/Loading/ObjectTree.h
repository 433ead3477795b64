#pragma once
// ObjectTree: the object tree of a template or scene file, read and checked as a whole, and
// built into live objects on request.
//
// Reading checks everything before anything exists: the node keys, every component type (it
// must be registered), every field key and value (read into scratch members), every local
// reference (the id exists and fits the field's type) and every resource reference (it
// loads). Any problem fails the read with one error naming the file, the object path, the
// component and the field; nothing is kept of a file that fails. The tree is walked with a list
// of pending nodes, not by recursion, so no nesting of children can exhaust the stack.
//
// Building (Build) runs inside one CreationBatch: all objects and components are made first,
// in file order (a root, then its children depth-first, components in order), then every
// field is set (so references find their targets), and only then do the creation hooks run,
// for the components of objects active in hierarchy, by ExecutionOrder and then in that same
// order. Start calls follow in the player loop.
#include "Platform/Core/Result.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform {

class Scene;
class Template;
class Transform;
struct FieldInfo;
struct TypeInfo;

struct ComponentDecl {
    const TypeInfo* type = nullptr;
    int id = 0; // 0: none
    bool enabled = true;
    std::vector<std::pair<const FieldInfo*, const Json*>> fields; // in file order
};

struct ObjectDecl {
    int parent = -1; // index into ObjectTree::objects(); -1 for a root
    int depth = 0;   // generations above it: 0 for a root
    int id = 0;      // 0: none
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    std::vector<ComponentDecl> components;
    std::string path; // "Root/Child" for messages
};

// Where and how the roots of a build go.
struct BuildOptions {
    Transform* parent = nullptr;      // roots become its last children
    bool worldPositionStays = false;  // with a parent: the file pose is the world pose
    std::optional<Vector3> position;  // world position of the roots (after parenting)
    std::optional<Quaternion> rotation;
};

class ObjectTree {
public:
    // Generations of children a file may nest (a root is generation 0); what is built from it,
    // and later destroyed, walks the hierarchy no deeper.
    static constexpr int kMaxDepth = 64;

    // A template file: one object node at the top.
    static Result<std::unique_ptr<ObjectTree>> ParseTemplate(Json aJson, std::string aFile);
    // A scene file: {"roots": [object nodes]}.
    static Result<std::unique_ptr<ObjectTree>> ParseScene(Json aJson, std::string aFile);
    // A template asset holding a parsed template tree (its root name taken from the tree).
    static std::shared_ptr<Template> ToTemplate(std::unique_ptr<ObjectTree> aTree);
    ~ObjectTree();
    ObjectTree(const ObjectTree&) = delete;
    ObjectTree& operator=(const ObjectTree&) = delete;

    const std::string& file() const { return _file; }
    // Every object, in file order (pre-order).
    const std::vector<ObjectDecl>& objects() const { return _objects; }
    std::size_t rootCount() const { return _roots.size(); }

    // Builds the objects into aScene and returns the roots. Fails if a field cannot be set after
    // all (a resource that no longer loads); what was built is destroyed first.
    Result<std::vector<Ref<GameObject>>> Build(Scene& aScene, const BuildOptions& aOptions = {}) const;

    struct IdTarget {
        int object = -1;
        int component = -1; // -1: the object itself
    };
    const IdTarget* FindId(int aId) const;

private:
    ObjectTree(Json aJson, std::string aFile);
    // These throw LoadError; the public entry points turn it into their Result.
    void ParseRoot(const Json& aNode);
    int ParseObject(const Json& aNode, int aParent, std::vector<std::pair<const Json*, int>>& aPending);
    void Check() const;
    std::vector<Ref<GameObject>> BuildOrThrow(Scene& aScene, const BuildOptions& aOptions) const;

    Json _json; // the document the declarations point into
    std::string _file;
    std::vector<ObjectDecl> _objects;
    std::vector<int> _roots;
    std::unordered_map<int, IdTarget> _ids;
};

} // namespace Platform
