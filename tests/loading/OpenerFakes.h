#pragma once
// Fakes of the opener tests: stand-ins for the platform-side
// ContentOpener and player class, a launcher that records what it was asked to run, and a guard
// that registers them in the shared bridge registry for one test.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "loading/AndroidContentOpenerWrapper.h"
#include "platform/Analytics.h"
#include "platform/android/ClassRegistry.h"
#include "platform/android/DesktopActivity.h"
#include "platform/android/DesktopBridgeNames.h"
#include "platform/android/ProcessLauncher.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingLogger.h"
#include "support/TempDir.h"

namespace testing_support {

namespace android = platform::android;

class FakeContentOpener final : public android::PlatformClass {
public:
    struct Call {
        std::string method;
        std::vector<android::JavaValue> args;
    };
    android::JavaValue CallStatic(std::string_view method, std::span<const android::JavaValue> args) override {
        calls.push_back({std::string(method), {args.begin(), args.end()}});
        if (fail) fail();
        return {};
    }
    android::JavaValue GetStatic(std::string_view field) override {
        android::ThrowNoSuchField(android::ContentOpenerClassName, field);
    }
    std::vector<Call> calls;
    std::function<void()> fail;  // throws the platform failure to simulate, when set
};

class FakePlayer final : public android::PlatformClass {
public:
    android::JavaValue CallStatic(std::string_view method, std::span<const android::JavaValue>) override {
        android::ThrowNoSuchMethod(android::PlayerClassName, method);
    }
    android::JavaValue GetStatic(std::string_view field) override {
        ++reads;
        if (failReads) throw engine::AndroidJavaException("java.lang.IllegalStateException", "no activity yet");
        if (field != android::CurrentActivityField) android::ThrowNoSuchField(android::PlayerClassName, field);
        return activity;
    }
    android::AndroidJavaObject activity{std::string(android::ActivityClassName), android::DesktopActivity{"test"}};
    int reads = 0;
    bool failReads = false;
};

class RecordingLauncher final : public android::ProcessLauncher {
public:
    explicit RecordingLauncher(android::LaunchResult result = {}) : result(result) {}
    android::LaunchResult Run(const std::vector<std::string>& argv) override {
        runs.push_back(argv);
        return result;
    }
    android::LaunchResult result;
    std::vector<std::vector<std::string>> runs;
};

// Puts platform classes in the shared registry for one test and starts the app's side afresh,
// as a new run would; takes them out again at the end.
class BridgeScope {
public:
    BridgeScope() { loading::AndroidContentOpenerWrapper::Reset(); }
    ~BridgeScope() {
        loading::AndroidContentOpenerWrapper::Reset();
        auto& registry = android::ClassRegistry::Shared();
        registry.Unregister(android::ContentOpenerClassName);
        registry.Unregister(android::PlayerClassName);
    }
    BridgeScope(const BridgeScope&) = delete;
    BridgeScope& operator=(const BridgeScope&) = delete;

    // Handles made and released of a class since the scope began (the registry's counts run on
    // for the whole process).
    android::ClassRegistry::HandleCounts Counts(std::string_view name) const {
        auto now = android::ClassRegistry::Shared().Counts(name);
        auto start = name == android::PlayerClassName ? playerAtStart_ : openerAtStart_;
        return {now.made - start.made, now.released - start.released};
    }

private:
    android::ClassRegistry::HandleCounts openerAtStart_ =
        android::ClassRegistry::Shared().Counts(android::ContentOpenerClassName);
    android::ClassRegistry::HandleCounts playerAtStart_ =
        android::ClassRegistry::Shared().Counts(android::PlayerClassName);
};

}  // namespace testing_support
