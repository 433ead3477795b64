/*
 * Turns the compiler's name for a type into a dotted full name, then cuts the short name out of
 * that; the cut looks for dots, so it must come last.
 */
#include "Libraries/Hivekit/Inject/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Hivekit::Inject {
namespace {

std::string Demangle(const char* aMangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(aMangled, nullptr, nullptr, &status), std::free);
    // A name that cannot be demangled is returned as it came, so messages still show something.
    return status == 0 && text ? std::string(text.get()) : std::string(aMangled);
}

// "a::b::C<d::E>" -> "a.b.C<d.E>"
std::string Dotted(const std::string& aName) {
    std::string out;
    out.reserve(aName.size());
    for (std::size_t i = 0; i < aName.size(); ++i) {
        if (aName[i] == ':' && i + 1 < aName.size() && aName[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(aName[i]);
        }
    }
    return out;
}

// The part after the last "." that is not inside template arguments or parentheses.
std::string ShortOf(const std::string& aDotted) {
    // In "a.b.C<d.E>" the dots after a and b move start to 4, while the one in d.E lies at depth 1
    // and is passed over, giving "C<d.E>".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < aDotted.size(); ++i) {
        const char c = aDotted[i];
        if (c == '<' || c == '(') ++depth;
        else if (c == '>' || c == ')') --depth;
        else if (c == '.' && depth == 0) start = i + 1;
    }
    return aDotted.substr(start);
}

} // namespace

TypeNameInfo TypeNameOf(std::type_index aType) {
    TypeNameInfo info;
    info.fullName = Dotted(Demangle(aType.name()));
    info.shortName = ShortOf(info.fullName);
    return info;
}

} // namespace Hivekit::Inject
