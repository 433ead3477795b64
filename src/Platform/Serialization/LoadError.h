#pragma once
// LoadError: why a data file (asset, template or scene) could not be read. Its text names the
// file and, where it applies, the object path, the component type and the field. Only the
// serialization reader throws it, from deep inside a read; its entry points catch it where they
// return (ObjectTree hands back a Result, Resources logs one error), so no caller sees it.
#include <stdexcept>
#include <string>

namespace Platform {

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform
