#pragma once
// The static properties and fields that text may name, as "Type.Member" (the type's qualified
// name with "." for "::", as in data files), each registered explicitly with its getter. Text
// is only ever looked up here, never evaluated: nothing that is not registered can be reached.
//
//     StaticPropertyRegistry::Register<std::string>("Zumbrat.Stubwerk", "Version",
//                                                   [] { return std::string(Stubwerk::Version); });
//     StringExtension::EvalAsProperty<std::string>("Zumbrat.Stubwerk.Version"); // "1.4.0"
//
// Registrations describe code, not run state: like the type registry they stay from one
// context to the next. Registering a member again replaces its getter. Main thread only.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Hivekit::Extensions {

class StaticPropertyRegistry {
public:
    StaticPropertyRegistry() = delete;

    template <class V>
    static void Register(std::string_view aTypeName, std::string_view aMember, std::function<V()> aGetter) {
        RegisterErased(aTypeName, aMember, [getter = std::move(aGetter)]() -> std::any { return getter(); });
    }

    // The value of aPath ("Type.Member", the type may hold dots itself); an empty value with
    // aError set when the path names nothing registered.
    static std::any Read(std::string_view aPath, std::string& aError);

private:
    static void RegisterErased(std::string_view aTypeName, std::string_view aMember, std::function<std::any()> aGetter);
};

} // namespace Hivekit::Extensions
