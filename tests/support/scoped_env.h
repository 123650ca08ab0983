// An environment variable set for a test and put back as it was when the test ends.
#pragma once

#include <cstdlib>
#include <string>

#include "host/os/os.h"

class SCOPED_ENV {
public:
    SCOPED_ENV(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) {
            old_ = old;
        }
        Os_SetEnvironmentVariable(name, value);
    }
    ~SCOPED_ENV() { Os_SetEnvironmentVariable(name_.c_str(), had_ ? old_.c_str() : nullptr); }

private:
    std::string name_;
    std::string old_;
    bool had_;
};
