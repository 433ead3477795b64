/*
 * Demangles a type's runtime name and writes each "::" in it as "."; if demangling fails, the raw
 * name is used.
 */
#include "Platform/Serialization/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Platform {

std::string QualifiedTypeName(const std::type_info& aType) {
    int status = 0;
    char* text = abi::__cxa_demangle(aType.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && text) ? text : aType.name();
    // The demangler allocates with malloc, and free also accepts the null it returns on failure.
    std::free(text);
    std::string out;
    out.reserve(full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += full[i];
        }
    }
    return out;
}

} // namespace Platform
