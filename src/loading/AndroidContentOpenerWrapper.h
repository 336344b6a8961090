#pragma once
// The app's side of the platform's ContentOpener. The class handle and the current activity are
// made on the first opening and kept for the rest of the run: the activity is taken once.
//
// Threading:
// 1. Main thread only; the handles are made and used without locking.
#include <memory>
#include <string>

#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidJavaObject.h"

namespace loading {

class AndroidContentOpenerWrapper {
public:
    AndroidContentOpenerWrapper() = delete;

    // Calls ContentOpener.OpenContent(activity, filePath); the platform's failure propagates.
    static void OpenContent(const std::string& filePath);

    // Drops both handles, as at the start of a run. Only tests start new runs in one process.
    static void Reset();

private:
    static platform::android::AndroidJavaClass& AJC();
    static const platform::android::AndroidJavaObject& Context();

    static std::unique_ptr<platform::android::AndroidJavaClass> m_ajc;
    static std::unique_ptr<platform::android::AndroidJavaObject> m_context;
};

}  // namespace loading
