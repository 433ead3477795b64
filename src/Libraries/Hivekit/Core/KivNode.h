#pragma once
// Nodes: one object per entity in a family, holding the entity and the components that the node
// class asks for. KivNode<> is the base of every node class, with the property Entity. The
// generic forms KivNode<T1> .. KivNode<T1, .., T6> add Component1 .. Component6, each deriving
// from the form with one type fewer, for systems that need no named node class (KivSimpleSystem).
//
// Properties are Refs: a node keeps what it points to alive as memory, and a component destroyed
// since the node was filled reads as none instead of dangling. All properties are public and
// writable; the family overwrites every one of them each time it fills a node.
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

#include <tuple>

namespace Hivekit::Core {

template <class... Ts>
class KivNode;

template <>
class KivNode<> {
public:
    Platform::Ref<KivEntity> Entity;

    static constexpr auto Properties() { return std::tuple<Platform::Ref<KivEntity> KivNode::*>(&KivNode::Entity); }
};

template <class T1>
class KivNode<T1> : public KivNode<> {
    static_assert(KivAllDistinct<KivEntity, T1>, "a node class must not declare two properties of one type");

public:
    Platform::Ref<T1> Component1;

    static constexpr auto Properties() { return KivNodeProperties<KivNode<>>(&KivNode::Component1); }
};

template <class T1, class T2>
class KivNode<T1, T2> : public KivNode<T1> {
    static_assert(KivAllDistinct<KivEntity, T1, T2>, "a node class must not declare two properties of one type");

public:
    Platform::Ref<T2> Component2;

    static constexpr auto Properties() { return KivNodeProperties<KivNode<T1>>(&KivNode::Component2); }
};

template <class T1, class T2, class T3>
class KivNode<T1, T2, T3> : public KivNode<T1, T2> {
    static_assert(KivAllDistinct<KivEntity, T1, T2, T3>, "a node class must not declare two properties of one type");

public:
    Platform::Ref<T3> Component3;

    static constexpr auto Properties() { return KivNodeProperties<KivNode<T1, T2>>(&KivNode::Component3); }
};

template <class T1, class T2, class T3, class T4>
class KivNode<T1, T2, T3, T4> : public KivNode<T1, T2, T3> {
    static_assert(KivAllDistinct<KivEntity, T1, T2, T3, T4>,
                  "a node class must not declare two properties of one type");

public:
    Platform::Ref<T4> Component4;

    static constexpr auto Properties() { return KivNodeProperties<KivNode<T1, T2, T3>>(&KivNode::Component4); }
};

template <class T1, class T2, class T3, class T4, class T5>
class KivNode<T1, T2, T3, T4, T5> : public KivNode<T1, T2, T3, T4> {
    static_assert(KivAllDistinct<KivEntity, T1, T2, T3, T4, T5>,
                  "a node class must not declare two properties of one type");

public:
    Platform::Ref<T5> Component5;

    static constexpr auto Properties() { return KivNodeProperties<KivNode<T1, T2, T3, T4>>(&KivNode::Component5); }
};

template <class T1, class T2, class T3, class T4, class T5, class T6>
class KivNode<T1, T2, T3, T4, T5, T6> : public KivNode<T1, T2, T3, T4, T5> {
    static_assert(KivAllDistinct<KivEntity, T1, T2, T3, T4, T5, T6>,
                  "a node class must not declare two properties of one type");

public:
    Platform::Ref<T6> Component6;

    static constexpr auto Properties() {
        return KivNodeProperties<KivNode<T1, T2, T3, T4, T5>>(&KivNode::Component6);
    }
};

} // namespace Hivekit::Core
