/*
 * Maps each resource kind to a fixed phrase, falling back to "resource" for a value outside the
 * enumerators.
 */
#include "Platform/Resources/ResourceKind.h"

namespace Platform {

const char* ResourceKindName(ResourceKind aKind) {
    switch (aKind) {
    case ResourceKind::Data: return "data asset";
    case ResourceKind::Template: return "template";
    case ResourceKind::Text: return "text";
    }
    return "resource";
}

} // namespace Platform
