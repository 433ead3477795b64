#include "Platform/Physics/Internal/SteppedWorld.h"

#include <algorithm>
#include <utility>

namespace Platform::Physics {

namespace {

bool Merges(const btCollisionObject* aObject) { return aObject != nullptr && aObject->mergesSimulationIslands(); }

// The island a manifold is solved in, as Bullet's island manager reads it.
int IslandOf(const btPersistentManifold* aManifold) {
    const btCollisionObject* a = aManifold->getBody0();
    return a->getIslandTag() >= 0 ? a->getIslandTag() : aManifold->getBody1()->getIslandTag();
}

struct ByIsland {
    bool operator()(const btPersistentManifold* aA, const btPersistentManifold* aB) const {
        return IslandOf(aA) < IslandOf(aB);
    }
};

// Union-find over the bodies reached in a step, by their place in that list. Roots are chosen
// as Bullet's does (the second element's root takes the first's), so an island's root is the
// same body whatever the other islands hold.
int Find(std::vector<int>& aParent, int aX) {
    while (aX != aParent[static_cast<std::size_t>(aX)]) {
        const int up = aParent[static_cast<std::size_t>(aParent[static_cast<std::size_t>(aX)])];
        aParent[static_cast<std::size_t>(aX)] = up;
        aX = up;
    }
    return aX;
}

} // namespace

SteppedWorld::SteppedWorld(btDispatcher* aDispatcher, btBroadphaseInterface* aBroadphase, btConstraintSolver* aSolver,
                           btCollisionConfiguration* aConfiguration)
    : btDiscreteDynamicsWorld(aDispatcher, aBroadphase, aSolver, aConfiguration) {
    getPairCache()->setInternalGhostPairCallback(&_watch);
}

SteppedWorld::~SteppedWorld() {
    // Bullet's world removes the objects still in it after this body has run, and the pair
    // cache reports every pair it drops then: not to a world already half destroyed.
    getPairCache()->setInternalGhostPairCallback(nullptr);
}

// --- Bookkeeping ---

SteppedWorld::Links* SteppedWorld::LinksOf(const btCollisionObject* aObject) {
    if (aObject == nullptr) return nullptr;
    const int slot = aObject->getUserIndex3();
    if (slot < 0 || static_cast<std::size_t>(slot) >= _links.size()) return nullptr;
    Links& links = _links[static_cast<std::size_t>(slot)];
    return links.object == aObject ? &links : nullptr;
}

const std::vector<btCollisionObject*>& SteppedWorld::partners(const btCollisionObject& aObject) {
    static const std::vector<btCollisionObject*> kNone;
    const Links* links = LinksOf(&aObject);
    return links != nullptr ? links->partners : kNone;
}

void SteppedWorld::Link(btCollisionObject* aA, btCollisionObject* aB) {
    Links* a = LinksOf(aA);
    Links* b = LinksOf(aB);
    if (a == nullptr || b == nullptr) return;
    a->partners.push_back(aB);
    b->partners.push_back(aA);
}

void SteppedWorld::Unlink(btCollisionObject* aA, btCollisionObject* aB) {
    auto drop = [](Links* aLinks, btCollisionObject* aOther) {
        if (aLinks == nullptr) return;
        auto& partners = aLinks->partners;
        const auto it = std::find(partners.begin(), partners.end(), aOther);
        if (it == partners.end()) return;
        *it = partners.back();
        partners.pop_back();
    };
    drop(LinksOf(aA), aB);
    drop(LinksOf(aB), aA);
}

btBroadphasePair* SteppedWorld::PairWatch::addOverlappingPair(btBroadphaseProxy* aProxy0, btBroadphaseProxy* aProxy1) {
    _world.Link(static_cast<btCollisionObject*>(aProxy0->m_clientObject),
                static_cast<btCollisionObject*>(aProxy1->m_clientObject));
    return nullptr;
}

void* SteppedWorld::PairWatch::removeOverlappingPair(btBroadphaseProxy* aProxy0, btBroadphaseProxy* aProxy1, btDispatcher*) {
    _world.Unlink(static_cast<btCollisionObject*>(aProxy0->m_clientObject),
                  static_cast<btCollisionObject*>(aProxy1->m_clientObject));
    return nullptr;
}

void SteppedWorld::List(btCollisionObject* aObject) {
    Links* links = LinksOf(aObject);
    // Kinematic bodies carry the static flag too (a body of mass 0 gets it).
    if (links == nullptr || links->listed || (aObject->isStaticObject() && !aObject->isKinematicObject())) return;
    btRigidBody* body = btRigidBody::upcast(aObject);
    if (body == nullptr) return;
    links->listed = true;
    _stirring.push_back(body);
}

void SteppedWorld::ListAll() {
    for (btRigidBody* body : _stirring) LinksOf(body)->listed = false;
    _stirring.clear();
    for (int i = 0; i < m_collisionObjects.size(); ++i)
        if (m_collisionObjects[i]->getActivationState() != ISLAND_SLEEPING) List(m_collisionObjects[i]);
}

void SteppedWorld::SortStirring() {
    std::sort(_stirring.begin(), _stirring.end(), [](const btRigidBody* aA, const btRigidBody* aB) {
        return aA->getWorldArrayIndex() < aB->getWorldArrayIndex();
    });
}

bool SteppedWorld::NonStatic(const btCollisionObject* aObject) {
    const Links* links = LinksOf(aObject);
    return links != nullptr && links->nonStatic;
}

void SteppedWorld::Activate(btCollisionObject& aBody) {
    aBody.activate(true);
    List(&aBody);
}

void SteppedWorld::addCollisionObject(btCollisionObject* aObject, int aGroup, int aMask) {
    // The slot first: the broadphase reports the new object's pairs while it is added.
    int slot = 0;
    if (!_freeLinks.empty()) {
        slot = _freeLinks.back();
        _freeLinks.pop_back();
    } else {
        slot = static_cast<int>(_links.size());
        _links.emplace_back();
    }
    Links& links = _links[static_cast<std::size_t>(slot)];
    links.object = aObject;
    links.partners.clear();
    links.partners.reserve(kPartnerRoom);
    links.listed = false;
    links.nonStatic = !aObject->isStaticObject(); // as Bullet's addRigidBody decides
    aObject->setUserIndex3(slot);
    // A static or kinematic object is in no island; Bullet marks it so at every step.
    if (aObject->isStaticOrKinematicObject()) aObject->setIslandTag(-1);
    btDiscreteDynamicsWorld::addCollisionObject(aObject, aGroup, aMask);
    List(aObject);
}

void SteppedWorld::removeRigidBody(btRigidBody* aBody) {
    Links* links = LinksOf(aBody);
    if (links != nullptr && links->listed) {
        _stirring.erase(std::find(_stirring.begin(), _stirring.end(), aBody));
        links->listed = false;
    }
    btDiscreteDynamicsWorld::removeRigidBody(aBody); // its pairs go, and with them its partners
    if (links != nullptr) {
        links->object = nullptr;
        links->partners.clear();
        _freeLinks.push_back(aBody->getUserIndex3());
        aBody->setUserIndex3(-1);
    }
}

void SteppedWorld::removeCollisionObject(btCollisionObject* aObject) {
    if (btRigidBody* body = btRigidBody::upcast(aObject)) {
        removeRigidBody(body);
        return;
    }
    Links* links = LinksOf(aObject);
    btDiscreteDynamicsWorld::removeCollisionObject(aObject);
    if (links != nullptr) {
        links->object = nullptr;
        links->partners.clear();
        _freeLinks.push_back(aObject->getUserIndex3());
        aObject->setUserIndex3(-1);
    }
}

bool SteppedWorld::Narrowable() {
    if (m_constraints.size() > 0 || m_actions.size() > 0 || m_applySpeculativeContactRestitution ||
        m_synchronizeAllMotionStates || m_forceUpdateAllAabbs || !m_islandManager->getSplitIslands() ||
        getDispatchInfo().m_deterministicOverlappingPairs || getDispatchInfo().m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE)
        return false;
    for (const btRigidBody* body : _stirring)
        if (body->getCcdSquareMotionThreshold() != 0) return false;
    return true;
}

// --- The step ---

int SteppedWorld::stepSimulation(btScalar aTimeStep, int aMaxSubSteps, btScalar aFixedTimeStep) {
    _narrow = Narrowable();
    if (_narrow) SortStirring();
    const int steps = btDiscreteDynamicsWorld::stepSimulation(aTimeStep, aMaxSubSteps, aFixedTimeStep);
    if (!_narrow) ListAll();
    // A body asleep now leaves the list: its velocity was cleared in the step it fell asleep.
    std::erase_if(_stirring, [this](btRigidBody* aBody) {
        if (aBody->getActivationState() != ISLAND_SLEEPING) return false;
        LinksOf(aBody)->listed = false;
        return true;
    });
    _narrow = false;
    return steps;
}

void SteppedWorld::internalSingleStepSimulation(btScalar aStep) {
    if (!_narrow) {
        btDiscreteDynamicsWorld::internalSingleStepSimulation(aStep);
        return;
    }
    // As Bullet's own, stage by stage; each stage below visits only what is stirring.
    if (m_internalPreTickCallback != nullptr) (*m_internalPreTickCallback)(this, aStep);
    predictUnconstraintMotion(aStep);
    btDispatcherInfo& dispatchInfo = getDispatchInfo();
    dispatchInfo.m_timeStep = aStep;
    dispatchInfo.m_stepCount = 0;
    dispatchInfo.m_debugDraw = getDebugDrawer();
    createPredictiveContacts(aStep);
    performDiscreteCollisionDetection();
    calculateSimulationIslands();
    getSolverInfo().m_timeStep = aStep;
    solveConstraints(getSolverInfo());
    integrateTransforms(aStep);
    updateActions(aStep);
    updateActivationState(aStep);
    if (m_internalTickCallback != nullptr) (*m_internalTickCallback)(this, aStep);
}

void SteppedWorld::saveKinematicState(btScalar aStep) {
    if (!_narrow) {
        btDiscreteDynamicsWorld::saveKinematicState(aStep);
        return;
    }
    for (btRigidBody* body : _stirring)
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(aStep);
}

void SteppedWorld::applyGravity() {
    if (!_narrow) {
        btDiscreteDynamicsWorld::applyGravity();
        return;
    }
    for (btRigidBody* body : _stirring)
        if (NonStatic(body) && body->isActive()) body->applyGravity();
}

void SteppedWorld::clearForces() {
    if (!_narrow) {
        btDiscreteDynamicsWorld::clearForces();
        return;
    }
    // Forces come from gravity, applied to awake bodies only; a sleeping body has none.
    for (btRigidBody* body : _stirring)
        if (NonStatic(body)) body->clearForces();
}

void SteppedWorld::predictUnconstraintMotion(btScalar aStep) {
    // Bullet predicts every dynamic body, the sleeping ones with nothing to predict: the
    // contact and solver stages read world transforms, and a body woken during the step is
    // predicted afresh when it is integrated. So only awake bodies are predicted, even when
    // the other stages are Bullet's own.
    const auto predict = [aStep](btRigidBody* aBody) {
        if (aBody->isStaticOrKinematicObject() || !aBody->isActive()) return;
        aBody->applyDamping(aStep); // as Bullet's own stage does (the solver integrates velocities)
        aBody->predictIntegratedTransform(aStep, aBody->getInterpolationWorldTransform());
    };
    if (_narrow) {
        for (btRigidBody* body : _stirring) predict(body);
    } else {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) predict(m_nonStaticRigidBodies[i]);
    }
}

void SteppedWorld::createPredictiveContacts(btScalar aStep) {
    if (!_narrow) {
        btDiscreteDynamicsWorld::createPredictiveContacts(aStep);
        return;
    }
    releasePredictiveContacts();
    if (!_stirring.empty()) createPredictiveContactsInternal(_stirring.data(), static_cast<int>(_stirring.size()), aStep);
}

void SteppedWorld::updateAabbs() {
    if (!_narrow) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    // In the order of the object array, as Bullet's pass: the broadphase tree, and with it the
    // order in which new pairs are found, depends on the order of the updates.
    for (btRigidBody* body : _stirring)
        if (body->isActive()) updateSingleAabb(body);
}

void SteppedWorld::performDiscreteCollisionDetection() {
    if (!_narrow) {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        return;
    }
    updateAabbs();
    computeOverlappingPairs();
    // Bullet's dispatcher visits every pair and skips those with no active object; visit only
    // the pairs of active objects, in the order of the pair array.
    btOverlappingPairCache* cache = getPairCache();
    _pairIndices.clear();
    for (btRigidBody* body : _stirring) {
        if (!body->isActive()) continue;
        for (btCollisionObject* partner : LinksOf(body)->partners) {
            btBroadphasePair* pair = cache->findPair(body->getBroadphaseHandle(), partner->getBroadphaseHandle());
            if (pair != nullptr) _pairIndices.push_back(static_cast<int>(pair - cache->getOverlappingPairArrayPtr()));
        }
    }
    std::sort(_pairIndices.begin(), _pairIndices.end());
    _pairIndices.erase(std::unique(_pairIndices.begin(), _pairIndices.end()), _pairIndices.end());
    auto* dispatcher = static_cast<btCollisionDispatcher*>(getDispatcher());
    btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
    for (const int index : _pairIndices) (*dispatcher->getNearCallback())(pairs[index], *dispatcher, getDispatchInfo());
}

void SteppedWorld::Reach(btCollisionObject* aObject) {
    Links* links = LinksOf(aObject);
    if (links == nullptr || links->mark == _mark) return;
    links->mark = _mark;
    _reached.push_back(aObject);
}

void SteppedWorld::calculateSimulationIslands() {
    if (!_narrow) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        return;
    }
    // The islands that can hold anything awake: those of the stirring dynamic bodies and of
    // the sleeping ones a stirring kinematic body touches (its contact wakes them), each
    // grown through the pairs that merge islands.
    if (++_mark == 0) ++_mark;
    _reached.clear();
    for (btRigidBody* body : _stirring) {
        body->setCompanionId(-1);
        body->setHitFraction(1);
        if (!body->isStaticOrKinematicObject()) {
            Reach(body);
        } else if (body->getActivationState() != ISLAND_SLEEPING) {
            for (btCollisionObject* partner : LinksOf(body)->partners)
                if (!partner->isStaticOrKinematicObject()) Reach(partner);
        }
    }
    for (std::size_t i = 0; i < _reached.size(); ++i) {
        btCollisionObject* object = _reached[i];
        if (!Merges(object)) continue;
        for (btCollisionObject* partner : LinksOf(object)->partners)
            if (Merges(partner)) Reach(partner);
    }

    // Union in the order of the pair array, as Bullet's pass over every pair.
    std::vector<int>& parent = _parent;
    parent.resize(_reached.size());
    for (std::size_t i = 0; i < _reached.size(); ++i) {
        parent[i] = static_cast<int>(i);
        _reached[i]->setIslandTag(static_cast<int>(i));
        _reached[i]->setCompanionId(-1);
        _reached[i]->setHitFraction(1);
    }
    btOverlappingPairCache* cache = getPairCache();
    _pairIndices.clear();
    for (btCollisionObject* object : _reached) {
        if (!Merges(object)) continue;
        for (btCollisionObject* partner : LinksOf(object)->partners) {
            if (!Merges(partner)) continue;
            btBroadphasePair* pair = cache->findPair(object->getBroadphaseHandle(), partner->getBroadphaseHandle());
            if (pair != nullptr) _pairIndices.push_back(static_cast<int>(pair - cache->getOverlappingPairArrayPtr()));
        }
    }
    std::sort(_pairIndices.begin(), _pairIndices.end());
    _pairIndices.erase(std::unique(_pairIndices.begin(), _pairIndices.end()), _pairIndices.end());
    btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
    for (const int index : _pairIndices) {
        const auto* a = static_cast<const btCollisionObject*>(pairs[index].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pairs[index].m_pProxy1->m_clientObject);
        const int i = Find(parent, a->getIslandTag());
        const int j = Find(parent, b->getIslandTag());
        if (i != j) parent[static_cast<std::size_t>(i)] = j;
    }
    // An island is named by its root's place in the object array; Bullet names it by the
    // root's place among the non-static objects of that array, which sorts the same.
    for (std::size_t i = 0; i < _reached.size(); ++i) {
        const int root = Find(parent, static_cast<int>(i));
        parent[i] = root;
    }
    for (std::size_t i = 0; i < _reached.size(); ++i)
        _reached[i]->setIslandTag(_reached[static_cast<std::size_t>(parent[i])]->getWorldArrayIndex());
    std::sort(_reached.begin(), _reached.end(), [](const btCollisionObject* aA, const btCollisionObject* aB) {
        if (aA->getIslandTag() != aB->getIslandTag()) return aA->getIslandTag() < aB->getIslandTag();
        return aA->getWorldArrayIndex() < aB->getWorldArrayIndex();
    });
}

void SteppedWorld::solveConstraints(btContactSolverInfo& aInfo) {
    if (!_narrow) {
        btDiscreteDynamicsWorld::solveConstraints(aInfo);
        return;
    }
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());

    // Sleep or wake each island as a whole, as Bullet's island manager does.
    const int count = static_cast<int>(_reached.size());
    for (int begin = 0, end = 0; begin < count; begin = end) {
        const int island = _reached[static_cast<std::size_t>(begin)]->getIslandTag();
        bool allSleeping = true;
        for (end = begin; end < count && _reached[static_cast<std::size_t>(end)]->getIslandTag() == island; ++end) {
            const int state = _reached[static_cast<std::size_t>(end)]->getActivationState();
            if (state == ACTIVE_TAG || state == DISABLE_DEACTIVATION) allSleeping = false;
        }
        for (int k = begin; k < end; ++k) {
            btCollisionObject* object = _reached[static_cast<std::size_t>(k)];
            if (allSleeping) {
                object->setActivationState(ISLAND_SLEEPING);
            } else if (object->getActivationState() == ISLAND_SLEEPING) {
                object->setActivationState(WANTS_DEACTIVATION);
                object->setDeactivationTime(0);
                List(object);
            }
        }
    }

    // The contact manifolds of the islands and of the stirring kinematic bodies, in the order
    // of the dispatcher's array, through Bullet's test of each.
    _manifolds.resize(0);
    const auto collect = [this](btCollisionObject* aObject) {
        btOverlappingPairCache* cache = getPairCache();
        for (btCollisionObject* partner : LinksOf(aObject)->partners) {
            btBroadphasePair* pair = cache->findPair(aObject->getBroadphaseHandle(), partner->getBroadphaseHandle());
            if (pair == nullptr || pair->m_algorithm == nullptr) continue;
            _pairManifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(_pairManifolds);
            for (int i = 0; i < _pairManifolds.size(); ++i) _manifolds.push_back(_pairManifolds[i]);
        }
    };
    for (btCollisionObject* object : _reached) collect(object);
    for (btRigidBody* body : _stirring)
        if (body->isKinematicObject()) collect(body);
    _manifolds.quickSort([](const btPersistentManifold* aA, const btPersistentManifold* aB) { return aA->m_index1a < aB->m_index1a; });
    btDispatcher* dispatcher = getDispatcher();
    _islandManifolds.resize(0);
    for (int i = 0; i < _manifolds.size(); ++i) {
        btPersistentManifold* manifold = _manifolds[i];
        if (i > 0 && manifold == _manifolds[i - 1]) continue;
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (a->getActivationState() == ISLAND_SLEEPING && b->getActivationState() == ISLAND_SLEEPING) continue;
        // A kinematic body merges no islands but wakes what it touches.
        if (a->isKinematicObject() && a->getActivationState() != ISLAND_SLEEPING && a->hasContactResponse()) {
            b->activate();
            List(const_cast<btCollisionObject*>(b));
        }
        if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING && b->hasContactResponse()) {
            a->activate();
            List(const_cast<btCollisionObject*>(a));
        }
        if (dispatcher->needsResponse(a, b)) _islandManifolds.push_back(manifold);
    }

    // Solve the islands with anything awake, in island order, batched as Bullet's world does.
    _islandManifolds.quickSort(ByIsland());
    _solverInfo = &aInfo;
    const int manifoldCount = _islandManifolds.size();
    int manifoldBegin = 0;
    for (int begin = 0, end = 0; begin < count; begin = end) {
        const int island = _reached[static_cast<std::size_t>(begin)]->getIslandTag();
        bool sleeping = true;
        for (end = begin; end < count && _reached[static_cast<std::size_t>(end)]->getIslandTag() == island; ++end)
            if (_reached[static_cast<std::size_t>(end)]->isActive()) sleeping = false;
        int manifoldEnd = manifoldBegin;
        if (manifoldBegin < manifoldCount && IslandOf(_islandManifolds[manifoldBegin]) == island)
            for (manifoldEnd = manifoldBegin + 1; manifoldEnd < manifoldCount && IslandOf(_islandManifolds[manifoldEnd]) == island;)
                ++manifoldEnd;
        if (!sleeping) PushIsland(begin, end, manifoldBegin, manifoldEnd);
        manifoldBegin = manifoldEnd;
    }
    FlushBatch();
    m_constraintSolver->allSolved(aInfo, m_debugDrawer);
}

void SteppedWorld::PushIsland(int aBegin, int aEnd, int aManifoldBegin, int aManifoldEnd) {
    // Every body handed to the solver is visited by the deactivation pass, as in Bullet, which
    // clears the velocities the solver may give the sleeping ones.
    for (int k = aBegin; k < aEnd; ++k) List(_reached[static_cast<std::size_t>(k)]);
    if (_solverInfo->m_minimumSolverBatchSize <= 1) {
        m_constraintSolver->solveGroup(&_reached[static_cast<std::size_t>(aBegin)], aEnd - aBegin,
                                       aManifoldEnd > aManifoldBegin ? &_islandManifolds[aManifoldBegin] : nullptr,
                                       aManifoldEnd - aManifoldBegin, nullptr, 0, *_solverInfo, m_debugDrawer, m_dispatcher1);
        return;
    }
    for (int k = aBegin; k < aEnd; ++k) _batchBodies.push_back(_reached[static_cast<std::size_t>(k)]);
    for (int k = aManifoldBegin; k < aManifoldEnd; ++k) _batchManifolds.push_back(_islandManifolds[k]);
    if (_batchManifolds.size() > _solverInfo->m_minimumSolverBatchSize) FlushBatch();
}

void SteppedWorld::FlushBatch() {
    // Bullet's world hands the solver what is left at the end, even when that is nothing.
    m_constraintSolver->solveGroup(_batchBodies.size() ? &_batchBodies[0] : nullptr, _batchBodies.size(),
                                   _batchManifolds.size() ? &_batchManifolds[0] : nullptr, _batchManifolds.size(), nullptr,
                                   0, *_solverInfo, m_debugDrawer, m_dispatcher1);
    _batchBodies.resize(0);
    _batchManifolds.resize(0);
}

void SteppedWorld::integrateTransforms(btScalar aStep) {
    if (!_narrow) {
        btDiscreteDynamicsWorld::integrateTransforms(aStep);
        return;
    }
    if (!_stirring.empty()) integrateTransformsInternal(_stirring.data(), static_cast<int>(_stirring.size()), aStep);
    releasePredictiveContacts();
}

void SteppedWorld::updateActivationState(btScalar aStep) {
    if (!_narrow) {
        btDiscreteDynamicsWorld::updateActivationState(aStep);
        return;
    }
    // Bullet's pass, over the stirring bodies; for a body that slept before this step it only
    // clears velocities that are already zero.
    for (btRigidBody* body : _stirring) {
        if (!NonStatic(body)) continue;
        body->updateDeactivation(aStep);
        if (body->wantsSleeping()) {
            if (body->isStaticOrKinematicObject()) {
                body->setActivationState(ISLAND_SLEEPING);
            } else {
                if (body->getActivationState() == ACTIVE_TAG) body->setActivationState(WANTS_DEACTIVATION);
                if (body->getActivationState() == ISLAND_SLEEPING) {
                    body->setAngularVelocity(btVector3(0, 0, 0));
                    body->setLinearVelocity(btVector3(0, 0, 0));
                }
            }
        } else if (body->getActivationState() != DISABLE_DEACTIVATION) {
            body->setActivationState(ACTIVE_TAG);
        }
    }
}

void SteppedWorld::synchronizeMotionStates() {
    if (!_narrow) {
        btDiscreteDynamicsWorld::synchronizeMotionStates();
        return;
    }
    for (btRigidBody* body : _stirring)
        if (NonStatic(body) && body->isActive()) synchronizeSingleMotionState(body);
}

} // namespace Platform::Physics
