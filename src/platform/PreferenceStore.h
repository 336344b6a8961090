#pragma once
// Integers and strings kept between runs of the app, by key.
//
// Threading:
// 1. Every call is made on the main thread.
// 2. Setters take effect at once for the getters of this run, even when writing them out fails.
#include <string>
#include <string_view>

namespace platform {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // The integer under `key`; `defaultValue` when the key is absent or holds a string.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;

    // The string under `key`; `defaultValue` when the key is absent or holds an integer.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // Writes out what has been set. Setters already save; this is for callers that want to be sure.
    virtual void Save() = 0;
};

}  // namespace platform
