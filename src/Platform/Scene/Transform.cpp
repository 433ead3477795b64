/*
 * Derives world poses lazily from local ones and records what moved. Setters write local values
 * and end in MarkChanged, which stamps the transform, dirties its subtree and lists the watched
 * transforms; getters rebuild the matrix or rotation on the next read. The stamp counter and the
 * lists live in the current Context. The _subtreeMarked flag joins both halves: it lets a repeated
 * change skip a subtree nobody has looked at, so code that observes or alters that state has to
 * clear it up the parent chain. SetParent and SetSiblingIndex keep the owning lists in step with
 * the hierarchy.
 */
#include "Platform/Scene/Transform.h"

#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <stdexcept>

namespace Platform {
namespace {
// The counter belongs to a Context, so stamps compare only within one. It starts at 0, and the
// first transform made takes 1.
struct ChangeStamp {
    std::uint64_t stamp = 0;
};
std::uint64_t& Stamp() { return Context::Current().Get<ChangeStamp>().stamp; }

// Watched transforms changed since the consumer last cleared the list (non-owning: a transform
// leaves it when freed, and the ones still listed when the list ends forget they were).
struct ChangedWatchedLists {
    std::array<std::vector<Transform*>, Transform::kWatcherKinds> lists;
    ChangedWatchedLists() = default;
    ChangedWatchedLists(const ChangedWatchedLists&) = delete;
    ChangedWatchedLists& operator=(const ChangedWatchedLists&) = delete;
    ~ChangedWatchedLists() {
        for (std::size_t k = 0; k < lists.size(); ++k) Transform::ClearChangedWatched(k, lists[k]);
    }
};
std::vector<Transform*>& ChangedList(std::size_t aKind) {
    return Context::Current().Get<ChangedWatchedLists>().lists[aKind];
}

// Turns a wanted world scale into a local one, per component: 4 under a parent scale of 2 gives 2,
// and 4 under 0 stays 4.
glm::vec3 DivideScale(const glm::vec3& aScale, const glm::vec3& aBy) {
    // A zero parent scale has no inverse; keep the component as it is then.
    return {aBy.x != 0.0f ? aScale.x / aBy.x : aScale.x, aBy.y != 0.0f ? aScale.y / aBy.y : aScale.y,
            aBy.z != 0.0f ? aScale.z / aBy.z : aScale.z};
}
} // namespace

// A new transform takes a fresh stamp, so a consumer comparing with an older stamp sees it as
// changed.
Transform::Transform() : _changeStamp(++Stamp()) {}
Transform::~Transform() {
    // A transform on no list has no pointer to remove, which spares the context look-up and the
    // linear search.
    if (std::find(_inChangedList.begin(), _inChangedList.end(), true) == _inChangedList.end()) return;
    // Only looks: a transform freed as the context ends must not make the lists again.
    auto* changed = Context::FindInCurrent<ChangedWatchedLists>();
    if (changed == nullptr) return;
    for (std::size_t k = 0; k < kWatcherKinds; ++k) {
        if (!_inChangedList[k]) continue;
        auto& list = changed->lists[k];
        if (auto it = std::find(list.begin(), list.end(), this); it != list.end()) list.erase(it);
    }
}

// Returns the live list, not a copy: changing a watched transform while walking it can append and
// invalidate iterators.
const std::vector<Transform*>& Transform::ChangedWatched(Watcher aKind) { return ChangedList(Index(aKind)); }

void Transform::ClearChangedWatched(Watcher aKind) { ClearChangedWatched(Index(aKind), ChangedList(Index(aKind))); }

void Transform::ClearChangedWatched(std::size_t aKind, std::vector<Transform*>& aList) {
    for (Transform* t : aList) {
        t->_inChangedList[aKind] = false;
        // Without this, the next change of a parent would skip the marked subtree, and the
        // transform, now off the list, would not be listed again.
        if (t->_subtreeMarked) t->Unmark();
    }
    aList.clear();
}

std::uint64_t Transform::LatestChangeStamp() { return Stamp(); }

// Refuses every time, since an object and its place in the hierarchy depend on its Transform.
bool Transform::CanDestroy() const {
    Debug::LogError("A Transform cannot be destroyed; destroy its object instead ('" + name() + "').", this);
    return false;
}

void Transform::MarkChanged() {
    // The slots are looked up once for the whole walk.
    Context& context = Context::Current();
    MarkSubtree(context.Get<ChangeStamp>().stamp, context.Get<ChangedWatchedLists>().lists);
}

// Visits this transform unconditionally and its children only where unmarked. With the counter at
// 10, moving a parent with one child stamps them 11 and 12; moving it again gives the parent 13
// and skips the child. Had the child's changeStamp() been read in between, both marks would be
// gone and the child would take 14.
void Transform::MarkSubtree(std::uint64_t& aStamp, ChangedLists& aLists) {
    _changeStamp = ++aStamp;
    _hasChanged = true;
    _worldDirty = true;
    _rotationDirty = true;
    for (std::size_t k = 0; k < kWatcherKinds; ++k) {
        // The flag keeps a transform from being listed twice before the consumer clears the list.
        if (_watchers[k] > 0 && !_inChangedList[k]) {
            _inChangedList[k] = true;
            aLists[k].push_back(this);
        }
    }
    for (auto& child : _children) {
        Transform& t = child->transform();
        if (!t._subtreeMarked) t.MarkSubtree(aStamp, aLists);
    }
    // Set last, once everything below is marked, because the flag vouches for the whole subtree.
    _subtreeMarked = true;
}

// Stops at the first unmarked transform: a marked one has its whole subtree marked, so nothing
// above an unmarked one can carry the flag.
void Transform::Unmark() const {
    for (const Transform* t = this; t != nullptr && t->_subtreeMarked; t = t->_parent) t->_subtreeMarked = false;
}

void Transform::UpdateWorld() const {
    if (!_worldDirty) return;
    // A clean parent has no marked parent above it, so only this flag can be set.
    _subtreeMarked = false;
    // translate * rotate * scale, composed directly: the rotation's columns scaled, the
    // position as the last column (the same values as the three matrix products).
    glm::mat4 local = glm::mat4_cast(_localRotation);
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = glm::vec4(_localPosition, 1.0f);
    if (_parent) {
        // The recursion climbs only to the nearest clean parent. Dirtying a transform dirties all
        // below it, so a clean parent means clean ones above it.
        if (_parent->_worldDirty) _parent->UpdateWorld();
        _localToWorld = _parent->_localToWorld * local;
    } else {
        _localToWorld = local;
    }
    _worldDirty = false;
}

const glm::quat& Transform::WorldRotation() const {
    // Callers bring the world matrix up to date first (that also ends a marked subtree's
    // shortcut), so only the rotations of this transform and its parents can be stale here.
    if (_rotationDirty) {
        // Normalising each product keeps rounding errors from building up down a deep hierarchy. A
        // root needs none, as the setters store unit rotations.
        _worldRotation = _parent ? glm::normalize(_parent->WorldRotation() * _localRotation) : _localRotation;
        _rotationDirty = false;
    }
    return _worldRotation;
}

// The value is not compared with the old one, so writing the same position still counts as a
// change.
void Transform::setLocalPosition(const glm::vec3& aPosition) {
    _localPosition = aPosition;
    MarkChanged();
}

void Transform::setLocalRotation(const glm::quat& aRotation) {
    _localRotation = glm::normalize(aRotation);
    MarkChanged();
}

void Transform::setLocalScale(const glm::vec3& aScale) {
    _localScale = aScale;
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& aPosition, const glm::quat& aRotation) {
    _localPosition = aPosition;
    _localRotation = glm::normalize(aRotation);
    MarkChanged();
}

glm::vec3 Transform::position() const {
    UpdateWorld();
    return glm::vec3(_localToWorld[3]);
}

void Transform::setPosition(const glm::vec3& aPosition) {
    // The parent's inverse matrix turns the world point into a local one. For an unrotated parent
    // at x = 10 with scale 2, world x = 14 becomes local x = 2.
    _localPosition = _parent ? _parent->InverseTransformPoint(aPosition) : aPosition;
    MarkChanged();
}

glm::quat Transform::rotation() const {
    UpdateWorld();
    return WorldRotation();
}

void Transform::setRotation(const glm::quat& aRotation) {
    const glm::quat r = glm::normalize(aRotation);
    // World rotation is parent * local, so local is the parent's inverse * world; the order of the
    // factors matters.
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * r) : r;
    MarkChanged();
}

// Sets both parts before a single MarkChanged, so the subtree is walked once, not twice.
void Transform::SetPositionAndRotation(const glm::vec3& aPosition, const glm::quat& aRotation) {
    const glm::quat r = glm::normalize(aRotation);
    if (_parent) {
        _localPosition = _parent->InverseTransformPoint(aPosition);
        _localRotation = glm::normalize(glm::inverse(_parent->rotation()) * r);
    } else {
        _localPosition = aPosition;
        _localRotation = r;
    }
    MarkChanged();
}

glm::vec3 Transform::lossyScale() const {
    UpdateWorld();
    // Undo the world rotation from the world basis; the diagonal left is the scale.
    const glm::mat3 scaled = glm::mat3_cast(glm::inverse(WorldRotation())) * glm::mat3(_localToWorld);
    return {scaled[0][0], scaled[1][1], scaled[2][2]};
}

// Inverted anew on each call and not cached; to convert many points, take the matrix once and
// reuse it.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& aPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(aPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& aPoint) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(aPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& aDirection) const { return rotation() * aDirection; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& aDirection) const {
    return glm::inverse(rotation()) * aDirection;
}

glm::vec3 Transform::TransformVector(const glm::vec3& aVector) const {
    // A w of 0 drops the translation column, while the 1 used for points keeps it.
    return glm::vec3(localToWorldMatrix() * glm::vec4(aVector, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& aVector) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(aVector, 0.0f));
}

void Transform::Translate(const glm::vec3& aDelta, bool aWorldSpace) {
    // TransformDirection ignores scale, so a local move of (0, 0, 1) covers one world unit even on
    // a scaled transform.
    setPosition(position() + (aWorldSpace ? aDelta : TransformDirection(aDelta)));
}

void Transform::Rotate(const glm::quat& aRotation, bool aWorldSpace) {
    // In a quaternion product the right factor applies first: on the left aRotation turns about
    // world axes, on the right about the transform's own.
    if (aWorldSpace)
        setRotation(aRotation * rotation());
    else
        setLocalRotation(_localRotation * aRotation);
}

// Angles are worked out from the quaternion, not stored, so the values read back can differ from
// those set and still mean the same rotation.
glm::vec3 Transform::eulerAngles() const { return QuaternionMath::EulerAngles(rotation()); }
void Transform::setEulerAngles(const glm::vec3& aDegrees) { setRotation(QuaternionMath::Euler(aDegrees)); }
glm::vec3 Transform::localEulerAngles() const { return QuaternionMath::EulerAngles(_localRotation); }
void Transform::setLocalEulerAngles(const glm::vec3& aDegrees) { setLocalRotation(QuaternionMath::Euler(aDegrees)); }

void Transform::setForward(const glm::vec3& aForward) { setRotation(QuaternionMath::LookRotation(aForward)); }

void Transform::Rotate(const glm::vec3& aEulerDegrees, bool aWorldSpace) {
    Rotate(QuaternionMath::Euler(aEulerDegrees), aWorldSpace);
}

void Transform::LookAt(const glm::vec3& aTarget, const glm::vec3& aWorldUp) {
    const glm::vec3 direction = aTarget - position();
    // Compares the squared distance, so targets nearer than about 0.00001 units are ignored; so
    // short a direction gives no usable heading.
    if (glm::dot(direction, direction) < 9.99999944e-11f) return;
    setRotation(QuaternionMath::LookRotation(direction, aWorldUp));
}

void Transform::LookAt(const Transform& aTarget, const glm::vec3& aWorldUp) { LookAt(aTarget.position(), aWorldUp); }

Ref<Transform> Transform::parentRef() const { return _parent ? RefTo(_parent) : Ref<Transform>(); }

// The list that owns this object. A root needs an object that is in a scene, so callers check that
// first.
std::vector<std::shared_ptr<GameObject>>& Transform::SiblingList() const {
    if (_parent) return _parent->_children;
    return gameObject().scene()->_roots;
}

void Transform::SetParent(Transform* aParent, bool aWorldPositionStays) {
    if (IsDestroyed() || !HasGameObject()) return;
    GameObject& self = gameObject();
    if (self.IsDestroyed() || self.IsBeingDestroyed()) return;
    // The same parent again is a no-op, so the object keeps its sibling index and is not moved to
    // the end.
    if (aParent == _parent) return;
    if (aParent) {
        if (aParent->IsDestroyed() || !aParent->HasGameObject() || aParent->gameObject().IsBeingDestroyed()) {
            Debug::LogError("Cannot parent '" + self.name() + "' under a destroyed object.", this);
            return;
        }
        // IsChildOf is also true for the transform itself, so one test covers both cases. A cycle
        // would make the walks up the parent chain endless.
        if (aParent->IsChildOf(*this)) {
            Debug::LogError("Cannot parent '" + self.name() + "' under itself or one of its children.", this);
            return;
        }
    }
    Scene* newScene = aParent ? aParent->gameObject().scene() : self.scene();
    if (!newScene) {
        Debug::LogError("Cannot re-parent '" + self.name() + "': it is in no scene.", this);
        return;
    }

    // Taken before the link changes, because afterwards the pose would be derived from the new
    // parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    // The sibling list owns the object, so erasing its entry could free it in the middle of the
    // move; this reference keeps it alive.
    auto keep = std::static_pointer_cast<GameObject>(self.shared_from_this());
    // Has to come before _parent is reassigned, since SiblingList chooses the list by that link.
    auto& oldList = SiblingList();
    std::erase_if(oldList, [&](const auto& o) { return o.get() == &self; });
    _parent = aParent;
    if (aParent) {
        // The new parent's subtree now holds a child that may not be marked.
        if (aParent->_subtreeMarked) aParent->Unmark();
        aParent->_children.push_back(keep);
    } else {
        newScene->_roots.push_back(keep);
    }
    // Applies only to a parent in another scene; an object made a root stays in its own scene.
    if (newScene != self.scene()) GameObject::Internal::SetSceneRecursive(self, newScene);

    if (aWorldPositionStays) {
        if (aParent) {
            // Solves for the local values that give the old world pose under the new parent. A
            // skewed pose is kept only as far as lossyScale can express it.
            _localPosition = aParent->InverseTransformPoint(worldPosition);
            _localRotation = glm::normalize(glm::inverse(aParent->rotation()) * worldRotation);
            _localScale = DivideScale(worldScale, aParent->lossyScale());
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // Needed even when the local values stay, as the world pose now comes from other parents.
    MarkChanged();
    // Comes last, with link, scene and pose settled, because the new parents can change whether
    // the object is active.
    GameObject::Internal::RefreshActive(self);
}

Transform& Transform::GetChild(std::size_t aIndex) const {
    if (aIndex >= _children.size()) throw std::out_of_range("Transform child index out of bounds.");
    return _children[aIndex]->transform();
}

// Follows one name per step: "a/b" takes child "a", then looks for "b" below it. The first child
// of a name wins and there is no going back, so with two children "a" where only the second holds
// "b", the result is nullptr. Inactive children are found too.
Transform* Transform::Find(const std::string& aName) const {
    const Transform* at = this;
    std::size_t begin = 0;
    while (at) {
        const std::size_t slash = aName.find('/', begin);
        const std::string part = aName.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        const Transform* next = nullptr;
        for (const auto& child : at->_children) {
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        }
        if (!next || slash == std::string::npos) return const_cast<Transform*>(next);
        at = next;
        begin = slash + 1;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& aParent) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &aParent) return true;
    }
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    // Returns 0 also when there is no list to look in, so 0 alone does not prove that the object
    // comes first.
    if (!HasGameObject() || (!_parent && !gameObject().scene())) return 0;
    const auto& list = SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &gameObject()) return i;
    }
    return 0;
}

void Transform::SetSiblingIndex(std::size_t aIndex) {
    if (!HasGameObject() || (!_parent && !gameObject().scene())) return;
    auto& list = SiblingList();
    const std::size_t from = GetSiblingIndex();
    // The object itself is in the list, so the size is at least 1 and the subtraction cannot wrap.
    const std::size_t to = std::min(aIndex, list.size() - 1);
    if (from == to) return;
    auto item = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The index refers to the list after removal, so it is the final position: moving A to 2 in A,
    // B, C, D gives B, C, A, D. Order does not affect poses, so nothing is marked changed.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
}

void Transform::SetAsLastSibling() {
    if (!HasGameObject() || (!_parent && !gameObject().scene())) return;
    SetSiblingIndex(SiblingList().size() - 1);
}

} // namespace Platform
