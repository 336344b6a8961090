#include "loading/AndroidContentOpenerWrapper.h"

#include "platform/android/DesktopBridgeNames.h"

namespace loading {

namespace android = platform::android;

std::unique_ptr<android::AndroidJavaClass> AndroidContentOpenerWrapper::m_ajc;
std::unique_ptr<android::AndroidJavaObject> AndroidContentOpenerWrapper::m_context;

void AndroidContentOpenerWrapper::OpenContent(const std::string& filePath) {
    auto& opener = AJC();
    const auto& activity = Context();
    opener.CallStatic(android::OpenContentMethod, activity, filePath);
}

void AndroidContentOpenerWrapper::Reset() {
    m_ajc.reset();
    m_context.reset();
}

android::AndroidJavaClass& AndroidContentOpenerWrapper::AJC() {
    if (!m_ajc) m_ajc = std::make_unique<android::AndroidJavaClass>(std::string(android::ContentOpenerClassName));
    return *m_ajc;
}

const android::AndroidJavaObject& AndroidContentOpenerWrapper::Context() {
    if (m_context) return *m_context;
    // The player handle is only needed for this one read; it is released on the way out of this
    // scope whether the read succeeded or not.
    android::AndroidJavaClass player{std::string(android::PlayerClassName)};
    auto activity = player.GetStatic<android::AndroidJavaObject>(android::CurrentActivityField);
    m_context = std::make_unique<android::AndroidJavaObject>(std::move(activity));
    return *m_context;
}

}  // namespace loading
