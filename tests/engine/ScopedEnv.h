// An environment variable set or removed for a scope and put back as it was at its end, so that a
// test steering SDL or Mesa through the environment leaves nothing to the tests run after it in
// the same process.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace hv::test {

class ScopedEnv {
public:
    // value nullptr removes the variable for the scope.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_.c_str(), old_->c_str(), 1);
        else unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace hv::test
