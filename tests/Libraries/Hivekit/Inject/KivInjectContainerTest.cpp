/*
 * Exercises a dependency injection container through its public calls: registering types as
 * transient or singleton, resolving them by type and key, and filling the members that a class
 * lists in kInject. A table of cases covers the registration forms, and separate tests cover
 * conflicts, ownership, injection order, cycles and null objects. The counters in Counted, Service
 * and Tracked are static and shared by the whole process, so a test that reads them first sets
 * them to zero. Many failures are compared by exact message, which Catch extracts, so changing a
 * container message breaks tests here.
 */
#include "Libraries/Hivekit/Inject/KivInjectContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace InjectTests {

using Hivekit::Inject::InjectField;
using Hivekit::Inject::InjectProperty;
using Hivekit::Inject::IServiceLocator;
using Hivekit::Inject::KivInjectContainer;

// Counts how many objects the container made.
struct Counted {
    // Rises on construction and has no matching decrement, so it counts constructions rather than
    // live objects.
    static inline int made = 0;
    Counted() { ++made; }
};

// The virtual destructor and the data member give this base a real size, so the IService part of a
// Service does not share its address.
struct IOther {
    virtual ~IOther() = default;
    int otherTag = 7;
};
// Abstract, so the container cannot make one by itself: a registration has to supply either an
// implementing class or a finished instance.
struct IService {
    virtual ~IService() = default;
    virtual int Id() const = 0;
};
// IService is the second base, so resolving it needs a real pointer adjustment.
struct Service : IOther, IService {
    // Kept apart from Counted::made. A table row makes objects of at most one of the two kinds, so
    // adding both counters gives that row's count.
    static inline int made = 0;
    Service() { ++made; }
    int Id() const override { return 42; }
};

// Listing counted in kInject means that making or injecting a Needy needs a Counted registration,
// otherwise the container throws.
struct Needy {
    Counted* counted = nullptr;
    static constexpr auto kInject = std::tuple{InjectField(&Needy::counted)};
};

// Declaring the int constructor removes the implicit default one. The container still accepts the
// registration, and the error comes only when an object is requested.
struct NoDefault {
    explicit NoDefault(int) {}
};

namespace Deep {
// Sits two namespaces deep, so the name test can tell the short name from the full one.
struct Game {};
} // namespace Deep

// Reads the message of an exception thrown by aCall, and of its nested cause when there is one.
struct Thrown {
    // Set to "<nothing thrown>" when the call returned normally.
    std::string message;
    // Stays empty when the exception carries no nested one.
    std::string cause;
};
// Catches std::runtime_error by reference, which keeps the dynamic type that
// std::rethrow_if_nested needs to find the nested cause. Without a nested exception that call does
// nothing. An exception of another type passes through and fails the running test.
Thrown Catch(const std::function<void()>& aCall) {
    Thrown out;
    try {
        aCall();
        // Reached only if aCall returns, so a missing exception shows up as a clear text mismatch
        // instead of an empty message.
        out.message = "<nothing thrown>";
    } catch (const std::runtime_error& e) {
        out.message = e.what();
        try {
            std::rethrow_if_nested(e);
        } catch (const std::exception& cause) {
            out.cause = cause.what();
        }
    }
    return out;
}

// The first two values compare the objects of two requests, while Throws is judged on a single
// request.
enum class Outcome { SameObject, NewObject, Throws };

// One row of the table. The resolve function returns std::shared_ptr<void> so that rows for
// different types share one signature; the conversion keeps shared ownership, so a transient still
// lives as long as the returned pointer.
struct ResolveCase {
    const char* name;
    std::function<void(KivInjectContainer&)> registration;
    std::function<std::shared_ptr<void>(KivInjectContainer&)> resolve;
    Outcome outcome;
    // Not compared for Throws rows, because the loop moves on before the counters are read.
    int madeAfterTwoRequests = 0;  // Counted::made + Service::made
    std::string message;           // for Throws
};

// Static storage keeps its address valid for every row that registers it, while each row's
// container comes and goes.
Counted g_instance; // a handed-in object, made before the counters are reset

// Builds the rows once, on the first call, and returns a reference to that static vector. The
// lambdas take auto&, so the container type is dependent and calls with explicit type arguments
// need the template keyword. The rows also separate two failures: an unknown type gives "is not
// registered", while a known type under an unknown key gives a message that names the key.
const std::vector<ResolveCase>& ResolveCases() {
    static const std::vector<ResolveCase> cases = {
        {"Register<T> makes a new object per request", [](auto& c) { c.template Register<Counted>(); },
         [](auto& c) { return c.template Resolve<Counted>(); }, Outcome::NewObject, 2, ""},
        {"Register<I,C> under a key makes a new C per request",
         [](auto& c) { c.template Register<IService, Service>("k"); },
         [](auto& c) { return c.template Resolve<IService>("k"); }, Outcome::NewObject, 2, ""},
        {"Register<I,C> under a key: no key is missing",
         [](auto& c) { c.template Register<IService, Service>("k"); },
         [](auto& c) { return c.template Resolve<IService>(); }, Outcome::Throws, 0,
         "There is no implementation registered with the key `` for the type `InjectTests.IService`."},
        {"Register<I,C>: the class itself is not registered",
         [](auto& c) { c.template Register<IService, Service>("k"); },
         [](auto& c) { return c.template Resolve<Service>("k"); }, Outcome::Throws, 0,
         "The type `Service` is not registered."},
        {"missing key text shows the key", [](auto& c) { c.template Register<Counted>(); },
         [](auto& c) { return c.template Resolve<Counted>("nope"); }, Outcome::Throws, 0,
         "There is no implementation registered with the key `nope` for the type `InjectTests.Counted`."},
        {"RegisterSingleton<T> is made once", [](auto& c) { c.template RegisterSingleton<Counted>(); },
         [](auto& c) { return c.template Resolve<Counted>(); }, Outcome::SameObject, 1, ""},
        {"RegisterSingleton<T>(instance) is never made",
         [](auto& c) { c.template RegisterSingleton<Counted>(&g_instance); },
         [](auto& c) { return c.template Resolve<Counted>(); }, Outcome::SameObject, 0, ""},
        {"RegisterSingleton<I,C> under a key is made once",
         [](auto& c) { c.template RegisterSingleton<IService, Service>("k"); },
         [](auto& c) { return c.template Resolve<IService>("k"); }, Outcome::SameObject, 1, ""},
        {"a null key registers what \"\" resolves",
         [](auto& c) { c.template RegisterSingleton<Counted>(&g_instance, nullptr); },
         [](auto& c) { return c.template Resolve<Counted>(""); }, Outcome::SameObject, 0, ""},
        {"\"\" registers what a null key resolves",
         [](auto& c) { c.template RegisterSingleton<Counted>(&g_instance, ""); },
         [](auto& c) { return c.template Resolve<Counted>(nullptr); }, Outcome::SameObject, 0, ""},
        {"nothing registered", [](auto&) {}, [](auto& c) { return c.template Resolve<Counted>(); }, Outcome::Throws, 0,
         "The type `Counted` is not registered."},
        {"a class without a parameterless constructor cannot be made",
         [](auto& c) { c.template RegisterSingleton<NoDefault>(); },
         [](auto& c) { return c.template Resolve<NoDefault>(); }, Outcome::Throws, 0,
         "No parameterless constructor defined for type 'InjectTests.NoDefault'."},
    };
    return cases;
}

// Runs each row on a fresh container, because a type registered by one row would conflict with the
// same type in the next.
TEST(KivInjectContainer, RegistrationAndResolveTable) {
    for (const ResolveCase& row : ResolveCases()) {
        // Adds the row name to any failure below, since the line number is the same for all rows.
        SCOPED_TRACE(row.name);
        KivInjectContainer container;
        row.registration(container);
        // Zeroed after registration and before the first request, so only objects made while
        // resolving are counted. For "RegisterSingleton<T> is made once", two requests then leave
        // the sum at 1.
        Counted::made = 0;
        Service::made = 0;
        if (row.outcome == Outcome::Throws) {
            EXPECT_EQ(Catch([&] { row.resolve(container); }).message, row.message);
            continue;
        }
        // Both held: a transient lives as long as its holder.
        const std::shared_ptr<void> first = row.resolve(container);
        // If first had been released before this call, its memory could be reused and a different
        // object could compare equal to it.
        const std::shared_ptr<void> second = row.resolve(container);
        ASSERT_NE(first, nullptr);
        // One comparison serves both outcomes: addresses must match for SameObject and must differ
        // for NewObject.
        EXPECT_EQ(first.get() == second.get(), row.outcome == Outcome::SameObject);
        EXPECT_EQ(Counted::made + Service::made, row.madeAfterTwoRequests);
    }
}

// A pointer to the start of the Service would not be a valid IService*. The virtual call checks
// the pointer that was handed out, and the cast back to Service checks that it lies inside a whole
// object, whose other base still reads 7.
TEST(KivInjectContainer, InterfaceResolvesToTheAdjustedPointer) {
    KivInjectContainer container;
    container.RegisterSingleton<IService, Service>();
    const std::shared_ptr<IService> service = container.Resolve<IService>();
    EXPECT_EQ(service->Id(), 42);
    EXPECT_EQ(dynamic_cast<Service*>(service.get())->otherTag, 7);
}

// An instance passed in counts as finished, so its listed members stay as the caller left them. It
// is also a local variable, so the container must not delete it.
TEST(KivInjectContainer, HandedInInstanceIsReturnedUnchangedAndNeverInjected) {
    KivInjectContainer container;
    Needy needy; // its Counted is not registered: injecting it would throw
    container.RegisterSingleton<Needy>(&needy);
    EXPECT_EQ(container.Resolve<Needy>().get(), &needy);
    EXPECT_EQ(needy.counted, nullptr);
}

// Resolving Needy makes it and fills counted from the same singleton that a direct request
// returns. A plain pointer is allowed here because the container owns that singleton.
TEST(KivInjectContainer, MadeObjectsAreFilledBeforeTheyAreHandedOut) {
    KivInjectContainer container;
    container.RegisterSingleton<Counted>();
    container.RegisterSingleton<Needy>();
    const std::shared_ptr<Needy> needy = container.Resolve<Needy>();
    EXPECT_EQ(needy->counted, container.Resolve<Counted>().get());
}

// IServiceLocator resolves without any registration, while the container's other interface does
// not. The cast matters because a base part may have a different address than the whole container.
TEST(KivInjectContainer, ServiceLocatorIsTheContainerItself) {
    KivInjectContainer container;
    EXPECT_EQ(container.Resolve<IServiceLocator>().get(), static_cast<IServiceLocator*>(&container));
    EXPECT_EQ(Catch([&] { container.Resolve<Hivekit::Inject::IInjectContainer>(); }).message,
              "The type `IInjectContainer` is not registered.");
}

// The outer message is the same for both conflicts, so only the nested cause tells them apart. The
// first is a repeated registration of the same type.
TEST(KivInjectContainer, ConflictsThrowWithTheUnderlyingCauseNested) {
    {
        KivInjectContainer container;
        container.RegisterSingleton<Counted>();
        const Thrown t = Catch([&] { container.Register<Counted>(); });
        EXPECT_EQ(t.message, "Register type is failed!");
        EXPECT_EQ(t.cause, "An item with the same key has already been added. Key: ");
    }
    {
        // The keys "a" and "b" differ, so the requested type is free under "b". The conflict is on
        // Service, which can be the implementation of one registration only.
        KivInjectContainer container;
        container.Register<IService, Service>("a");
        const Thrown t = Catch([&] { container.RegisterSingleton<IService, Service>("b"); });
        EXPECT_EQ(t.message, "Register type is failed!");
        EXPECT_EQ(t.cause, "An item with the same key has already been added. Key: InjectTests.Service");
    }
}

// A registration that fails because its implementation type is taken must not leave its
// requested-type entry behind, which would later resolve with the other registration's lifetime.
TEST(KivInjectContainer, FailedRegistrationLeavesNothingBehind) {
    KivInjectContainer container;
    container.Register<IService, Service>("a");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_THROW((container.RegisterSingleton<IService, Service>("b")), std::runtime_error);
    EXPECT_EQ(Catch([&] { container.Resolve<IService>("b"); }).message,
              "There is no implementation registered with the key `b` for the type `InjectTests.IService`.");

    // Service is already taken by the IService registration, so this fails although IOther itself
    // was never registered.
    EXPECT_THROW((container.RegisterSingleton<IOther, Service>()), std::runtime_error);
    EXPECT_EQ(Catch([&] { container.Resolve<IOther>(); }).message, "The type `IOther` is not registered.");
    // Looks at the table itself, so not even an empty entry for IOther may remain.
    EXPECT_EQ(container.Types().count(typeid(IOther)), 0u);

    // The first registration is untouched and the freed key can be used again.
    EXPECT_NE(container.Resolve<IService>("a"), container.Resolve<IService>("a"));
    // Keeps the transient alive, since the container does not. The raw pointer registered under
    // "b" on the next line is valid only while kept exists.
    const std::shared_ptr<IService> kept = container.Resolve<IService>("a");
    container.RegisterSingleton<IService>(kept.get(), "b");
    // Shared pointers compare by address, so this shows that it is the same object, not that
    // ownership is shared.
    EXPECT_EQ(container.Resolve<IService>("b"), kept);
}

// --- Ownership -------------------------------------------------------------------------------

// Counts the objects alive.
struct Tracked {
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() { --alive; }
    // An implicit copy would lower alive when destroyed without having raised it, so copying is
    // forbidden to keep the count balanced.
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
};

// A shared_ptr member can own what it receives, so it may hold a transient as well as a singleton.
struct HoldsShared {
    std::shared_ptr<Tracked> tracked;
    static constexpr auto kInject = std::tuple{InjectField(&HoldsShared::tracked)};
};

// A plain pointer owns nothing, so it may only receive an object that something else keeps alive.
struct HoldsPlain {
    Tracked* tracked = nullptr;
    static constexpr auto kInject = std::tuple{InjectField(&HoldsPlain::tracked)};
};

// A container used to keep every transient it made until it died: a long-lived container that
// hands out transients grew without end.
TEST(KivInjectContainer, ATransientLivesAsLongAsItsHolderNotAsTheContainer) {
    KivInjectContainer container;
    container.Register<Tracked>();
    Tracked::alive = 0;
    {
        const std::shared_ptr<Tracked> first = container.Resolve<Tracked>();
        const std::shared_ptr<Tracked> second = container.Resolve<Tracked>();
        EXPECT_EQ(Tracked::alive, 2);
    }
    EXPECT_EQ(Tracked::alive, 0);
    // Each result is a temporary that dies at the end of its statement, so a hundred requests
    // leave nothing alive.
    for (int i = 0; i < 100; ++i) container.Resolve<Tracked>();
    EXPECT_EQ(Tracked::alive, 0);

    auto holder = std::make_unique<HoldsShared>();
    container.Inject(holder.get());
    ASSERT_NE(holder->tracked, nullptr);
    EXPECT_EQ(Tracked::alive, 1);
    // The holder has the last reference, so destroying it destroys the Tracked object while the
    // container is still running.
    holder.reset();
    EXPECT_EQ(Tracked::alive, 0);
}

// Injection is refused with an error, the member stays null and no object is left alive
// afterwards.
TEST(KivInjectContainer, ATransientIsNeverPutWhereNothingOwnsIt) {
    KivInjectContainer container;
    container.Register<Tracked>();
    Tracked::alive = 0;
    HoldsPlain holder;
    EXPECT_EQ(Catch([&] { container.Inject(&holder); }).message,
              "A member of `InjectTests.HoldsPlain` would hold a new `InjectTests.Tracked` that nothing owns: a member "
              "for an object made per request must be a std::shared_ptr.");
    EXPECT_EQ(holder.tracked, nullptr);
    EXPECT_EQ(Tracked::alive, 0);
}

// The outer block is the container's lifetime and the inner one that of the shared_ptr holder. The
// count stays at 1 after the holder is gone and falls to 0 only with the container, which is when
// a plain pointer to the singleton stops being valid.
TEST(KivInjectContainer, AMadeSingletonStaysWithTheContainerWhateverItsHoldersDo) {
    Tracked::alive = 0;
    {
        KivInjectContainer container;
        container.RegisterSingleton<Tracked>();
        HoldsPlain plain;
        {
            HoldsShared shared;
            container.Inject(&shared);
            container.Inject(&plain);
            EXPECT_EQ(plain.tracked, shared.tracked.get());
        }
        EXPECT_EQ(Tracked::alive, 1);
        EXPECT_EQ(container.Resolve<Tracked>().get(), plain.tracked);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

// --- Injection -------------------------------------------------------------------------------

struct Ordered {
    Counted* first = nullptr;
    Counted* second = nullptr;
    std::vector<std::string> order;
    // Records whether both fields were already set at the moment of the call, since that cannot be
    // seen once injection is over.
    void SetProp(Counted* aValue) { order.push_back(first && second ? "property after fields" : "property too early"); (void)aValue; }
    void SetProp2(Counted*) { order.push_back("second property"); }
    // Listed property-first: the kinds decide the order, not the listing.
    static constexpr auto kInject = std::tuple{InjectProperty(&Ordered::SetProp), InjectField(&Ordered::first),
                                               InjectProperty(&Ordered::SetProp2), InjectField(&Ordered::second)};
};

// The table lists SetProp, first, SetProp2, second. Both fields have to be set before SetProp
// runs, and SetProp2 follows it. Inject also returns the pointer it was given.
TEST(KivInjectContainer, FieldsAreFilledBeforePropertiesEachInListedOrder) {
    KivInjectContainer container;
    container.RegisterSingleton<Counted>();
    Ordered o;
    EXPECT_EQ(container.Inject(&o), &o);
    EXPECT_NE(o.first, nullptr);
    EXPECT_EQ(o.order, (std::vector<std::string>{"property after fields", "second property"}));
}

struct Base {
    Counted* baseDep = nullptr;
    static constexpr auto kInject = std::tuple{InjectField(&Base::baseDep)};
};
// Its own kInject hides the one in Base, so the table has to be joined with Base::kInject, or
// baseDep would no longer be listed.
struct Derived : Base {
    IOther* derivedDep = nullptr;
    static constexpr auto kInject = std::tuple_cat(Base::kInject, std::tuple{InjectField(&Derived::derivedDep)});
};
// Name lookup finds Base::kInject here, so the inherited table applies without being repeated.
struct DerivedWithoutTable : Base {};

TEST(KivInjectContainer, TheStaticTypeDecidesWhichMembersAreFilled) {
    KivInjectContainer container;
    container.RegisterSingleton<Counted>();
    Service service;
    container.RegisterSingleton<IOther>(&service);

    Derived d;
    // The same object is passed as a Base, so the table of Base is used and derivedDep stays null
    // even though IOther is registered.
    container.Inject(static_cast<Base*>(&d));
    EXPECT_NE(d.baseDep, nullptr);
    EXPECT_EQ(d.derivedDep, nullptr);

    container.Inject(&d);
    EXPECT_EQ(d.derivedDep, static_cast<IOther*>(&service));

    DerivedWithoutTable inherits;
    container.Inject(&inherits);
    EXPECT_NE(inherits.baseDep, nullptr);
}

struct WantsInterface {
    IService* service = nullptr;
    static constexpr auto kInject = std::tuple{InjectField(&WantsInterface::service)};
};

// Lookup goes by the exact requested type. Service derives from IService, but only a registration
// that names IService makes the interface resolvable.
TEST(KivInjectContainer, AMemberTypedAsAnInterfaceIsNotFilledByAClassRegistration) {
    KivInjectContainer container;
    Service service;
    container.RegisterSingleton<Service>(&service);
    WantsInterface w;
    EXPECT_EQ(Catch([&] { container.Inject(&w); }).message, "The type `IService` is not registered.");
    EXPECT_EQ(w.service, nullptr);
}

struct HalfFilled {
    Counted* a = nullptr;
    IService* b = nullptr; // not registered
    Counted* c = nullptr;
    void SetC(Counted* aValue) { c = aValue; }
    static constexpr auto kInject =
        std::tuple{InjectField(&HalfFilled::a), InjectField(&HalfFilled::b), InjectProperty(&HalfFilled::SetC)};
};

// Injection is not rolled back. Field a is set, field b throws, and SetC never runs because
// properties come after fields. Code that catches the error holds a partly filled object.
TEST(KivInjectContainer, AnErrorMidInjectionKeepsTheMembersSetBeforeIt) {
    KivInjectContainer container;
    container.RegisterSingleton<Counted>();
    HalfFilled h;
    EXPECT_THROW(container.Inject(&h), std::runtime_error);
    EXPECT_NE(h.a, nullptr);
    EXPECT_EQ(h.c, nullptr);
}

// Inject adds a registration as a side effect, so an explicit one for the same class has to come
// before the first injection. In the comparison both temporaries live until it ends, so different
// addresses mean different objects.
TEST(KivInjectContainer, InjectingAnUnregisteredClassRegistersItAsTransient) {
    KivInjectContainer container;
    container.RegisterSingleton<Counted>();
    Needy needy;
    container.Inject(&needy);
    EXPECT_NE(container.Resolve<Needy>(), container.Resolve<Needy>());
    EXPECT_EQ(Catch([&] { container.RegisterSingleton<Needy>(); }).message, "Register type is failed!");
}

struct Keyed {
    Counted* member = nullptr;
    static constexpr auto kInject = std::tuple{InjectField(&Keyed::member, "special")};
};

// Counted is registered only under "special", so a lookup that ignored the member's key would
// throw here.
TEST(KivInjectContainer, KeyedMembersResolveUnderTheirKey) {
    KivInjectContainer container;
    Counted special;
    container.RegisterSingleton<Counted>(&special, "special");
    Keyed k;
    container.Inject(&k);
    EXPECT_EQ(k.member, &special);
}

// Declared ahead because the two structs point to each other.
struct CycleB;
struct CycleA {
    CycleB* b = nullptr;
    static constexpr auto kInject = std::tuple{InjectField(&CycleA::b)};
};
struct CycleB {
    CycleA* a = nullptr;
    static constexpr auto kInject = std::tuple{InjectField(&CycleB::a)};
};

// Making CycleA needs a CycleB, and making that asks for CycleA again while it is unfinished,
// which is where the container throws.
TEST(KivInjectContainer, ACycleOfMadeSingletonsThrowsInsteadOfRecursing) {
    KivInjectContainer container;
    container.RegisterSingleton<CycleA>();
    container.RegisterSingleton<CycleB>();
    EXPECT_EQ(Catch([&] { container.Resolve<CycleA>(); }).message,
              "The type `InjectTests.CycleA` was requested again while it was being made (circular dependency).");
    // Neither half-made object is kept as the singleton instance.
    EXPECT_EQ(container.TypeDatas().at(typeid(CycleA)).Instance, nullptr);
    EXPECT_EQ(container.TypeDatas().at(typeid(CycleB)).Instance, nullptr);
    // Handing one side in breaks the cycle.
    CycleA a;
    KivInjectContainer other;
    other.RegisterSingleton<CycleA>(&a);
    other.RegisterSingleton<CycleB>();
    // CycleA already has an instance, so making CycleB finds it at once and the chain ends there.
    EXPECT_EQ(other.Resolve<CycleB>()->a, &a);
}

// Null is an error only when there are members to fill. Counted has no kInject, so its null
// pointer is returned as it came.
TEST(KivInjectContainer, NullObjectWithMembersIsRefused) {
    KivInjectContainer container;
    EXPECT_EQ(Catch([&] { container.Inject(static_cast<Needy*>(nullptr)); }).message,
              "Cannot inject into a null `InjectTests.Needy`.");
    EXPECT_EQ(container.Inject(static_cast<Counted*>(nullptr)), nullptr);
}

// Namespaces are joined with dots instead of "::", and a built-in type has no prefix. The expected
// messages above use the short name for "is not registered" and the full name for a missing key.
TEST(TypeName, ShortAndDottedFullNames) {
    const auto names = Hivekit::Inject::TypeName<Deep::Game>();
    EXPECT_EQ(names.shortName, "Game");
    EXPECT_EQ(names.fullName, "InjectTests.Deep.Game");
    EXPECT_EQ(Hivekit::Inject::TypeName<int>().fullName, "int");
}

} // namespace InjectTests
