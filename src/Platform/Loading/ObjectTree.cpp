/*
 * Turns the JSON of a template or scene into a flat list of object declarations, from which live
 * objects can be built repeatedly. Parsing has two steps: ParseRoot and ParseObject fill _objects,
 * _roots and _ids, then Check tests the field values, references included, once all ids are known.
 * Building mirrors this: create all objects and components, then read the fields into them. The
 * declarations point into _json, so it must stay unchanged while the tree lives. Failures travel
 * as exceptions inside and leave through Caught as a Result.
 */
#include "Platform/Loading/ObjectTree.h"

#include "Platform/Loading/Resources.h"
#include "Platform/Resources/Template.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/CreationBatch.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/FieldCodec.h"
#include "Platform/Serialization/LoadError.h"
#include "Platform/Serialization/ReadContext.h"
#include "Platform/Serialization/TypeRegistry.h"

#include <array>
#include <exception>
#include <initializer_list>
#include <string_view>

namespace Platform {
namespace {

// Fails at the first key outside aAllowed. This suits a node whose context already names the right
// place; object nodes use FindKeys instead, which lets the caller report a stray key later.
void CheckKeys(const Json& aNode, std::initializer_list<std::string_view> aAllowed, ReadContext& aContext,
               const char* aWhat) {
    for (auto it = aNode.begin(); it != aNode.end(); ++it) {
        bool ok = false;
        for (auto allowed : aAllowed) ok = ok || it.key() == allowed;
        if (!ok) {
            std::string list;
            for (auto allowed : aAllowed) list += (list.empty() ? "" : ", ") + std::string(allowed);
            aContext.Fail("unknown key \"" + it.key() + "\" in " + aWhat + " (allowed: " + list + ")");
        }
    }
}

// The values of a node's allowed keys, found in one walk over its members: aValues[i] is the
// value of aAllowed[i] or nullptr. Returns the first member (in file order) that is not allowed.
template <std::size_t N>
const std::string* FindKeys(const Json& aNode, const std::array<std::string_view, N>& aAllowed,
                            std::array<const Json*, N>& aValues) {
    // Callers pass the array uninitialised, so the entries of absent keys get their nullptr here.
    // The values and the returned key point into aNode and last only as long as it does.
    aValues.fill(nullptr);
    const std::string* unknown = nullptr;
    for (auto it = aNode.begin(); it != aNode.end(); ++it) {
        const std::string& key = it.key();
        std::size_t i = 0;
        while (i < N && aAllowed[i] != key) ++i;
        if (i < N) aValues[i] = &it.value();
        else if (!unknown) unknown = &key;
    }
    return unknown;
}

// For a stray "foo" in a component the text reads: unknown key "foo" in a component (allowed:
// type, id, enabled, fields).
template <std::size_t N>
void FailUnknownKey(const std::string& aKey, const std::array<std::string_view, N>& aAllowed, ReadContext& aContext,
                    const char* aWhat) {
    std::string list;
    for (auto allowed : aAllowed) list += (list.empty() ? "" : ", ") + std::string(allowed);
    aContext.Fail("unknown key \"" + aKey + "\" in " + aWhat + " (allowed: " + list + ")");
}

// An absent key leaves aOut untouched, so the declaration's default stands. The scope makes an
// error name the key.
template <class M>
void ReadOptional(const Json* aValue, const char* aKey, M& aOut, ReadContext& aContext) {
    if (!aValue) return;
    FieldScope scope(aContext, aKey);
    FieldCodec<M>::Read(*aValue, aOut, aContext);
}

// Returns 0 for an absent id, which is why a written 0 is refused: addId takes 0 as "has no id".
// The upper limit is the largest 32-bit int, so the final cast loses nothing.
int ReadId(const Json* aValue, ReadContext& aContext) {
    if (!aValue) return 0;
    FieldScope scope(aContext, "id");
    if (!aValue->is_number_integer() || aValue->get<long long>() <= 0 || aValue->get<long long>() > 2147483647)
        aContext.Fail("an id is a positive whole number, got " + DescribeJson(*aValue));
    return static_cast<int>(aValue->get<long long>());
}

// The keys of an object node and of a component, in the order their messages list them.
enum ObjectKey : std::size_t { kId, kName, kTag, kLayer, kActive, kPosition, kRotation, kScale, kComponents, kChildren };
// The entries must stay in the order of ObjectKey, which indexes the values FindKeys returns:
// kLayer is 3 and entry 3 is "layer". A new key goes into both at the same place.
constexpr std::array<std::string_view, 10> kObjectKeys = {"id",       "name",     "tag",   "layer",      "active",
                                                          "position", "rotation", "scale", "components", "children"};
enum ComponentKey : std::size_t { kType, kComponentId, kEnabled, kFields };
// Paired with ComponentKey by position in the same way: kEnabled is 2 and entry 2 is "enabled".
constexpr std::array<std::string_view, 4> kComponentKeys = {"type", "id", "enabled", "fields"};

// Checks references against the declarations (Check mode).
class CheckResolver final : public LocalReferences {
public:
    explicit CheckResolver(const ObjectTree& aTree) : _tree(aTree) {}

    // Proves that a reference can be resolved at build time. The returned Ref is empty even on
    // success, as no live object exists yet; only the failures matter. An object id may stand for
    // a component of that object, but a component id never stands for an object.
    Ref<Object> Resolve(int aId, const LocalRefSpec& aSpec, ReadContext& aContext) const override {
        const ObjectTree::IdTarget* target = _tree.FindId(aId);
        // Relies on Fail throwing: target is dereferenced on the next line.
        if (!target) aContext.Fail("no object or component has the id " + std::to_string(aId) + " in this file");
        const ObjectDecl& object = _tree.objects()[static_cast<std::size_t>(target->object)];
        if (aSpec.wantsObject) {
            if (target->component >= 0)
                aContext.Fail("the id " + std::to_string(aId) + " is a component (" +
                              object.components[static_cast<std::size_t>(target->component)].type->name +
                              "), not an object");
            return {};
        }
        if (target->component >= 0) {
            const TypeInfo& type = *object.components[static_cast<std::size_t>(target->component)].type;
            // accepts() needs an instance to test, so a throwaway component of the declared type
            // is made for it.
            auto probe = type.make();
            if (!aSpec.accepts(*probe))
                aContext.Fail("the id " + std::to_string(aId) + " is a " + type.name + ", not a " + std::string(aSpec.typeName));
            return {};
        }
        // An object given for a component type: its first component of that type.
        auto transform = std::make_shared<Transform>();
        // The transform is tried separately because a built object has one without any entry in
        // its component list.
        if (aSpec.accepts(*transform)) return {};
        for (const auto& c : object.components) {
            auto probe = c.type->make();
            if (aSpec.accepts(*probe)) return {};
        }
        aContext.Fail("the object \"" + object.path + "\" (id " + std::to_string(aId) + ") has no " +
                      std::string(aSpec.typeName));
    }

private:
    const ObjectTree& _tree;
};

// Resolves references to the objects of one build (Apply mode).
class BuildResolver final : public LocalReferences {
public:
    // Keeps references only, so the tree and both lists must outlive the resolver.
    BuildResolver(const ObjectTree& aTree, const std::vector<Ref<GameObject>>& aObjects,
                  const std::vector<std::vector<Ref<Component>>>& aComponents)
        : _tree(aTree), _objects(aObjects), _components(aComponents) {}

    // Must run after all objects and components exist, since a field may refer to something
    // declared further down. The type of a component id is not tested again: Check has already put
    // the same reference through CheckResolver.
    Ref<Object> Resolve(int aId, const LocalRefSpec& aSpec, ReadContext& aContext) const override {
        const ObjectTree::IdTarget* target = _tree.FindId(aId);
        if (!target) aContext.Fail("no object or component has the id " + std::to_string(aId) + " in this file");
        const auto object = static_cast<std::size_t>(target->object);
        if (target->component >= 0) return _components[object][static_cast<std::size_t>(target->component)];
        if (aSpec.wantsObject) return _objects[object];
        const GameObject& live = *_objects[object];
        // Walks the live components rather than the declared ones, so a reference to the object's
        // transform is found too.
        for (std::size_t i = 0; i < live.componentCount(); ++i) {
            Ref<Component> c = live.GetComponentAt(i);
            if (aSpec.accepts(*c)) return c;
        }
        return {};
    }

private:
    const ObjectTree& _tree;
    const std::vector<Ref<GameObject>>& _objects;
    const std::vector<std::vector<Ref<Component>>>& _components;
};

} // namespace

ObjectTree::ObjectTree(Json aJson, std::string aFile) : _json(std::move(aJson)), _file(std::move(aFile)) {}
ObjectTree::~ObjectTree() = default;

namespace {
// Every error of a read becomes the one error of its Result: ours name the place, anything else
// (the JSON library's, a type's own) is named by the file.
template <class F>
auto Caught(const std::string& aFile, F&& aRead) -> Result<decltype(aRead())> {
    try {
        return aRead();
    } catch (const LoadError& e) {
        return Fail(e.what());
    } catch (const std::exception& e) {
        return Fail(aFile + ": " + e.what());
    }
}
} // namespace

Result<std::unique_ptr<ObjectTree>> ObjectTree::ParseTemplate(Json aJson, std::string aFile) {
    // A copy, because the lambda moves aFile into the tree while Caught still needs the name for
    // its messages.
    const std::string file = aFile;
    return Caught(file, [&] {
        std::unique_ptr<ObjectTree> tree(new ObjectTree(std::move(aJson), std::move(aFile)));
        // Parses the JSON the tree now owns, since the declarations keep pointers to values inside
        // it.
        tree->ParseRoot(tree->_json);
        tree->Check();
        return tree;
    });
}

std::shared_ptr<Template> ObjectTree::ToTemplate(std::unique_ptr<ObjectTree> aTree) {
    // Copied out before aTree is moved away below. front() needs at least one object:
    // ParseTemplate ensures that, but a scene without roots has none.
    std::string rootName = aTree->objects().front().name;
    return std::make_shared<Template>(std::shared_ptr<const ObjectTree>(std::move(aTree)), std::move(rootName));
}

Result<std::unique_ptr<ObjectTree>> ObjectTree::ParseScene(Json aJson, std::string aFile) {
    const std::string file = aFile;
    return Caught(file, [&] {
        std::unique_ptr<ObjectTree> tree(new ObjectTree(std::move(aJson), std::move(aFile)));
        ReadContext context(ReadContext::Mode::Check, tree->_file, &Resources::Source());
        const Json& top = tree->_json;
        if (!top.is_object()) context.Fail("a scene file holds {\"roots\": [...]}");
        CheckKeys(top, {"roots"}, context, "a scene");
        auto roots = top.find("roots");
        // A scene without "roots" is accepted and simply has no objects; a "roots" of the wrong
        // kind is an error.
        if (roots != top.end()) {
            FieldScope scope(context, "roots");
            if (!roots->is_array()) context.Fail("expected a list of objects, got " + DescribeJson(*roots));
            // All roots share _objects and _ids, so an id must be unique in the whole scene file
            // and a reference may cross from one root to another.
            for (const auto& node : *roots) tree->ParseRoot(node);
        }
        tree->Check();
        return tree;
    });
}

void ObjectTree::ParseRoot(const Json& aNode) {
    // Depth first in file order: the children of a node are read before its next sibling.
    std::vector<std::pair<const Json*, int>> pending{{&aNode, -1}};
    bool first = true;
    while (!pending.empty()) {
        // Copied out before the pop, as the entry is gone afterwards and ParseObject appends to
        // the same list. For A with children B and C, and D under B, the order is A, B, D, C: A
        // leaves C and B pending with B last, and B adds D on top of C.
        const auto [node, parent] = pending.back();
        pending.pop_back();
        const int index = ParseObject(*node, parent, pending);
        // Only the first node read is the root; the later ones are its descendants.
        if (first) _roots.push_back(index);
        first = false;
    }
}

int ObjectTree::ParseObject(const Json& aNode, int aParent, std::vector<std::pair<const Json*, int>>& aPending) {
    ReadContext context(ReadContext::Mode::Check, _file, &Resources::Source());
    const std::string parentPath = aParent >= 0 ? _objects[static_cast<std::size_t>(aParent)].path : std::string();
    // Until the node's own name is known, errors name its parent.
    if (!parentPath.empty()) context.SetObject(parentPath);
    // Has to come before FindKeys, which walks the node's member names.
    if (!aNode.is_object()) context.Fail("expected an object node {...}, got " + DescribeJson(aNode));

    std::array<const Json*, kObjectKeys.size()> keys;
    // A stray key is only remembered here. It is reported once the path is set below, so that the
    // message names this object; a missing name is therefore reported first.
    const std::string* unknownKey = FindKeys(aNode, kObjectKeys, keys);

    ObjectDecl decl;
    decl.parent = aParent;
    decl.depth = aParent >= 0 ? _objects[static_cast<std::size_t>(aParent)].depth + 1 : 0;
    // A root has depth 0, so an object at depth kMaxDepth still passes and its children fail.
    if (decl.depth > kMaxDepth)
        context.Fail("children are nested deeper than " + std::to_string(kMaxDepth) + " generations");
    const Json* name = keys[kName];
    if (name == nullptr || !name->is_string())
        context.Fail("an object needs a \"name\" text" + (name == nullptr ? std::string() : ", got " + DescribeJson(*name)));
    decl.name = name->get<std::string>();
    // "Lamp" under "Room" gets the path "Room/Lamp". Paths serve the messages; references go by
    // id, so equal names among siblings are allowed.
    decl.path = parentPath.empty() ? decl.name : parentPath + "/" + decl.name;
    context.SetObject(decl.path);
    if (unknownKey) FailUnknownKey(*unknownKey, kObjectKeys, context, "an object");

    decl.id = ReadId(keys[kId], context);
    ReadOptional(keys[kTag], "tag", decl.tag, context);
    ReadOptional(keys[kLayer], "layer", decl.layer, context);
    // The scope inside ReadOptional has ended by now, so the key is named again for this range
    // error.
    if (decl.layer < 0 || decl.layer > 31) {
        FieldScope scope(context, "layer");
        context.Fail("a layer is 0..31, got " + std::to_string(decl.layer));
    }
    ReadOptional(keys[kActive], "active", decl.active, context);
    ReadOptional(keys[kPosition], "position", decl.position, context);
    ReadOptional(keys[kRotation], "rotation", decl.rotation, context);
    ReadOptional(keys[kScale], "scale", decl.scale, context);

    if (const Json* comps = keys[kComponents]) {
        FieldScope scope(context, "components");
        if (!comps->is_array()) context.Fail("expected a list of components, got " + DescribeJson(*comps));
        decl.components.reserve(comps->size());
        for (std::size_t i = 0; i < comps->size(); ++i) {
            FieldScope item(context, i);
            const Json& node = (*comps)[i];
            if (!node.is_object()) context.Fail("expected a component {\"type\": ..., \"fields\": {...}}, got " + DescribeJson(node));
            std::array<const Json*, kComponentKeys.size()> parts;
            if (const std::string* unknown = FindKeys(node, kComponentKeys, parts))
                FailUnknownKey(*unknown, kComponentKeys, context, "a component");
            const Json* typeValue = parts[kType];
            if (typeValue == nullptr || !typeValue->is_string()) context.Fail("a component needs a \"type\" name");
            const std::string& typeName = typeValue->get_ref<const std::string&>();
            ComponentDecl comp;
            comp.type = TypeRegistry::Find(typeName);
            if (!comp.type) context.Fail("unknown component type \"" + typeName + "\"");
            if (comp.type->kind != TypeKind::Component)
                context.Fail("\"" + typeName + "\" is a data asset type, not a component");
            comp.id = ReadId(parts[kComponentId], context);
            ReadOptional(parts[kEnabled], "enabled", comp.enabled, context);
            if (!comp.enabled) {
                // Only a false value needs this test, because only then does the build look for a
                // Behaviour to switch off. An instance is made to ask, as AsBehaviour belongs to
                // the component and not to its TypeInfo.
                auto probe = comp.type->make();
                auto* asComponent = dynamic_cast<Component*>(probe.get());
                if (!asComponent || !asComponent->AsBehaviour())
                    context.Fail("\"" + typeName + "\" has no enabled switch (only behaviours have one)");
            }
            if (const Json* fields = parts[kFields]) {
                // Field problems read as the field check's do: object, component, field.
                ReadContext fieldContext(ReadContext::Mode::Check, _file, &Resources::Source());
                fieldContext.SetObject(decl.path);
                fieldContext.SetComponent(typeName);
                if (!fields->is_object()) fieldContext.Fail("expected the fields as {...}, got " + DescribeJson(*fields));
                comp.fields.reserve(fields->size());
                for (auto it = fields->begin(); it != fields->end(); ++it) {
                    const FieldInfo* field = comp.type->FindField(it.key());
                    if (!field) {
                        FieldScope named(fieldContext, it.key());
                        fieldContext.Fail("unknown field of " + typeName);
                    }
                    // Keeps pointers to the field's description and its JSON value. The value
                    // itself waits for Check, because it may refer to an id that appears later in
                    // the file.
                    comp.fields.emplace_back(field, &it.value());
                }
            }
            decl.components.push_back(std::move(comp));
        }
    }

    // The children are read after this push, so a parent's index is lower than its children's.
    // BuildOrThrow needs that to find the parent already made.
    const int index = static_cast<int>(_objects.size());
    _objects.push_back(std::move(decl));
    ObjectDecl& stored = _objects.back();
    // Objects and components share one set of ids. Component -1 stands for the object itself,
    // other values index its component list; emplace refuses a second use of an id.
    auto addId = [&](int aId, int aComponent) {
        if (aId == 0) return;
        if (!_ids.emplace(aId, IdTarget{index, aComponent}).second)
            context.Fail("the id " + std::to_string(aId) + " is used twice in this file");
    };
    addId(stored.id, -1);
    for (std::size_t i = 0; i < stored.components.size(); ++i) addId(stored.components[i].id, static_cast<int>(i));

    if (const Json* children = keys[kChildren]) {
        FieldScope scope(context, "children");
        if (!children->is_array()) context.Fail("expected a list of objects, got " + DescribeJson(*children));
        // Last child first on the pending list, so the first child is read next.
        for (auto it = children->rbegin(); it != children->rend(); ++it) aPending.emplace_back(&*it, index);
    }
    return index;
}

// Runs after the whole file is parsed, so references may point forwards as well as back. It tests
// values in Check mode and touches no live objects.
void ObjectTree::Check() const {
    CheckResolver resolver(*this);
    ReadContext context(ReadContext::Mode::Check, _file, &Resources::Source());
    context.SetLocals(&resolver);
    for (const auto& object : _objects) {
        context.SetObject(object.path);
        for (const auto& comp : object.components) {
            context.SetComponent(comp.type->name);
            for (const auto& [field, value] : comp.fields) {
                FieldScope scope(context, field->name);
                field->check(*value, context);
            }
        }
    }
}

// Gives nullptr for an unknown id; the pointer otherwise leads into _ids and holds while that
// entry stays.
const ObjectTree::IdTarget* ObjectTree::FindId(int aId) const {
    auto it = _ids.find(aId);
    return it == _ids.end() ? nullptr : &it->second;
}

// The boundary between exceptions and Result: BuildOrThrow cleans up after a failure and throws,
// and Caught turns that into the error text.
Result<std::vector<Ref<GameObject>>> ObjectTree::Build(Scene& aScene, const BuildOptions& aOptions) const {
    return Caught(_file, [&] { return BuildOrThrow(aScene, aOptions); });
}

// Works in two passes, since fields can refer to any object or component of the tree. The first
// creates objects, hierarchy and components; the second reads the field values. made and
// components are indexed like _objects, which lets the resolver go from an id straight to the live
// object.
std::vector<Ref<GameObject>> ObjectTree::BuildOrThrow(Scene& aScene, const BuildOptions& aOptions) const {
    std::vector<Ref<GameObject>> made(_objects.size());
    std::vector<std::vector<Ref<Component>>> components(_objects.size());
    std::vector<Ref<GameObject>> roots;
    roots.reserve(_roots.size());

    // Declared outside the try so that it spans both passes and the cleanup in the catch: creation
    // hooks must not see half-built objects or objects about to be destroyed.
    CreationBatch batch;
    try {
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            const ObjectDecl& decl = _objects[i];
            Ref<GameObject> object = GameObject::Create(decl.name, aScene);
            if (!object) throw LoadError(_file + ": the scene to build into is not loaded");
            made[i] = object;
            object->setTag(decl.tag);
            object->setLayer(decl.layer);
            if (!decl.active) object->SetActive(false);
            Transform& transform = object->transform();
            // The parent has a lower index, so it is already in made. No world pose needs keeping,
            // as the local pose is written right after.
            if (decl.parent >= 0) transform.SetParent(&made[static_cast<std::size_t>(decl.parent)]->transform(), false);
            transform.SetLocalPositionAndRotation(decl.position, decl.rotation);
            transform.setLocalScale(decl.scale);
            if (decl.parent < 0) {
                roots.push_back(object);
                // Comes after the local pose is set, because that pose is what the flag
                // interprets. With a template x of 1 and an unrotated, unscaled parent at x 10,
                // the root ends at world x 11, or at 1 if worldPositionStays.
                if (aOptions.parent) transform.SetParent(aOptions.parent, aOptions.worldPositionStays);
                // World values, applied after parenting so that they win over the pose from the
                // template. In a tree with several roots they apply to each root.
                if (aOptions.position) transform.setPosition(*aOptions.position);
                if (aOptions.rotation) transform.setRotation(*aOptions.rotation);
            }
            for (const auto& comp : decl.components) {
                Ref<Component> c = comp.type->addTo(*object);
                if (!comp.enabled) {
                    if (Behaviour* b = c->AsBehaviour()) b->setEnabled(false);
                }
                // Entry c belongs to declaration c. The second pass and BuildResolver both index
                // by it, so a disabled component is added as well.
                components[i].push_back(c);
            }
        }

        BuildResolver resolver(*this, made, components);
        ReadContext context(ReadContext::Mode::Apply, _file, &Resources::Source());
        context.SetLocals(&resolver);
        // Starts only when all components exist. References go through the resolver, which now
        // returns live objects where Check got empty ones.
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            const ObjectDecl& decl = _objects[i];
            context.SetObject(decl.path);
            for (std::size_t c = 0; c < decl.components.size(); ++c) {
                const ComponentDecl& comp = decl.components[c];
                context.SetComponent(comp.type->name);
                for (const auto& [field, value] : comp.fields) {
                    FieldScope scope(context, field->name);
                    // Check has tested this value already; here it is written into the live
                    // component.
                    field->read(*components[i][c], *value, context);
                }
            }
        }
    } catch (...) {
        // Nothing of a failed build stays: its objects go before any creation hook ran.
        for (std::size_t i = 0; i < made.size(); ++i) {
            // Destroying a root takes its children along, so only roots are picked. made has its
            // full size from the start, so entries not reached before the failure are empty and
            // skipped.
            if (made[i] && _objects[i].parent < 0) Object::DestroyImmediate(made[i]);
        }
        try {
            // Rethrown to sort it by type. A LoadError already says where it happened and passes
            // unchanged; another standard exception gets the file name and the building step added
            // to its text.
            throw;
        } catch (const LoadError&) {
            throw;
        } catch (const std::exception& e) {
            throw LoadError(_file + ": building failed: " + e.what());
        }
    }
    return roots;
}

} // namespace Platform
