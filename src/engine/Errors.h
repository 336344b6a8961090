#pragma once
// The failure kinds the app tells apart. Outcomes the app treats as values (load results, open
// results, ad results) are enums elsewhere; these are for failures that are raised.
#include <stdexcept>
#include <string>

namespace engine {

class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // The failure kind's name, for log lines and reports.
    virtual const char* kindName() const noexcept { return "Exception"; }
};

// The one list of the failure kinds: each is its own type, named in log lines by its type name.
#define ENGINE_ERROR_KIND(Name, Base)                                    \
    class Name : public Base {                                           \
    public:                                                              \
        using Base::Base;                                                \
        const char* kindName() const noexcept override { return #Name; } \
    };

ENGINE_ERROR_KIND(NullReferenceError, EngineError)
ENGINE_ERROR_KIND(ArgumentError, EngineError)
ENGINE_ERROR_KIND(KeyNotFoundError, EngineError)
ENGINE_ERROR_KIND(OperationCanceled, EngineError)
ENGINE_ERROR_KIND(FileNotFoundError, EngineError)
ENGINE_ERROR_KIND(AccessDeniedError, EngineError)
ENGINE_ERROR_KIND(NotSupportedError, EngineError)
ENGINE_ERROR_KIND(HttpRequestError, EngineError)
ENGINE_ERROR_KIND(NetworkError, EngineError)
ENGINE_ERROR_KIND(InvalidOperationError, EngineError)
ENGINE_ERROR_KIND(IoError, EngineError)
// A storage write that found no free space; its message begins "Disk full." and names the path.
ENGINE_ERROR_KIND(DiskFullError, IoError)

#undef ENGINE_ERROR_KIND

// A failure raised by a platform-side class reached through the Android bridge.
class AndroidJavaException : public EngineError {
public:
    AndroidJavaException(std::string javaClass, const std::string& message)
        : EngineError(javaClass + ": " + message), javaClass_(std::move(javaClass)) {}
    const std::string& javaClass() const { return javaClass_; }
    const char* kindName() const noexcept override { return "AndroidJavaException"; }

private:
    std::string javaClass_;
};

// Name of the failure kind of an exception, for log lines and reports.
std::string ExceptionKindName(const std::exception& e);

}  // namespace engine
