#pragma once
// LoadError: why a data file (asset, template or scene) could not be read. Its text names the
// file and, where it applies, the object path, the component type and the field. Loaders throw
// it internally and report it once, as a logged error, at the outermost load.
#include <stdexcept>
#include <string>

namespace Platform {

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform
