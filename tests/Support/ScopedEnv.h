#pragma once
// Sets or clears an environment variable for one test and puts it back afterwards.
#include <cstdlib>
#include <optional>
#include <string>

namespace TestSupport {

class ScopedEnv {
public:
    ScopedEnv(const char* aName, const char* aValue) : _name(aName) {
        if (const char* old = std::getenv(aName)) _old = old;
        if (aValue) setenv(aName, aValue, 1);
        else unsetenv(aName);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name.c_str(), _old->c_str(), 1);
        else unsetenv(_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

} // namespace TestSupport
