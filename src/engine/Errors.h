#pragma once
// The failure kinds the app tells apart. Outcomes the app treats as values (load results, open
// results, ad results) are enums elsewhere; these are for failures that are raised.
#include <stdexcept>
#include <string>

namespace engine {

class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#define ENGINE_ERROR_KIND(Name)            \
    class Name : public EngineError {      \
    public:                                \
        using EngineError::EngineError;    \
    };

ENGINE_ERROR_KIND(NullReferenceError)
ENGINE_ERROR_KIND(ArgumentError)
ENGINE_ERROR_KIND(KeyNotFoundError)
ENGINE_ERROR_KIND(OperationCanceled)
ENGINE_ERROR_KIND(FileNotFoundError)
ENGINE_ERROR_KIND(AccessDeniedError)
ENGINE_ERROR_KIND(NotSupportedError)
ENGINE_ERROR_KIND(HttpRequestError)
ENGINE_ERROR_KIND(NetworkError)
ENGINE_ERROR_KIND(InvalidOperationError)
ENGINE_ERROR_KIND(IoError)

#undef ENGINE_ERROR_KIND

// A failure raised by a platform-side class reached through the Android bridge.
class AndroidJavaException : public EngineError {
public:
    AndroidJavaException(std::string javaClass, const std::string& message)
        : EngineError(javaClass + ": " + message), javaClass_(std::move(javaClass)) {}
    const std::string& javaClass() const { return javaClass_; }

private:
    std::string javaClass_;
};

// Name of the failure kind of an exception, for log lines and reports.
std::string ExceptionKindName(const std::exception& e);

}  // namespace engine
