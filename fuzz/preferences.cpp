// The preference file. Whatever it holds, the store opens (a damaged file reads as empty), answers
// lookups, and a value it then stores reads back the same after the file is read again.
#include <stdexcept>

#include "FuzzSupport.h"
#include "platform/JsonPreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::ScratchFolder() / "config/preferences.json";
    fuzz::WriteBytes(file, data, size);
    fuzz::NullLogger log;
    {
        platform::JsonPreferenceStore store(file, log);
        (void)store.GetInt("VolumeValue", 1);
        (void)store.GetString("Locale");
        store.SetInt("VolumeValue", 0);
        store.SetString("Locale", "ru");
    }
    platform::JsonPreferenceStore reread(file, log);
    if (reread.GetInt("VolumeValue", 1) != 0 || reread.GetString("Locale") != "ru")
        throw std::logic_error("a stored preference did not read back");
    return 0;
}
