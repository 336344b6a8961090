/*
 * Checks which file keys ValidateFileKey accepts, and that a refused key raises ArgumentError with
 * a message naming the reason.
 */
#include "loading/FileKey.h"

#include <gtest/gtest.h>

#include "engine/Errors.h"

namespace {

TEST(ValidateFileKey, AcceptsRelativeFileNamesAndRefusesKeysThatLeaveTheirFolder) {
    // Two dots are refused just as a whole path segment, so "..a" and "a/b.." pass.
    for (const char* good : {"addon.mcaddon", "addons/city/pack.zip", "./a.bin", "a..b", "..a", "a/b..", "x//y"}) {
        EXPECT_NO_THROW(loading::ValidateFileKey(good)) << good;
    }
    const struct {
        // A std::string, since a plain C string would end at the zero byte and turn that key into
        // the valid "a". Note that "a/./../b" is refused although it would resolve to "b".
        std::string key;
        const char* why;
    } bad[] = {
        {"", "is empty"},
        {"/etc/passwd", "absolute"},
        {"\\\\server\\share", "absolute"},
        {"C:/x.bin", "absolute"},
        {"../x.bin", "leads out"},
        {"a/../../x.bin", "leads out"},
        {"a/./../b", "leads out"},
        {"..\\..\\x.bin", "leads out"},
        {"a\\..\\b", "leads out"},
        {"..", "leads out"},
        {"addons/", "names a folder"},
        {".", "names a folder"},
        {"a/.", "names a folder"},
        {std::string("a\0b", 3), "control character"},
        {"a\nb", "control character"},
    };
    for (const auto& c : bad) {
        try {
            loading::ValidateFileKey(c.key);
            ADD_FAILURE() << "accepted " << c.key;
        } catch (const engine::ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

}  // namespace
