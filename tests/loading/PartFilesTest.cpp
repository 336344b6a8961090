// What a transfer keeps for the next attempt, and what the next start of the app clears away.
#include <gtest/gtest.h>
#include <utime.h>

#include "LoaderFixture.h"
#include "loading/PartFiles.h"
#include "support/RecordingLogger.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Listing;
using testing_support::WriteFile;

const std::string kHash(64, 'a');

class PartFilesTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    fs::path destination = dir / "pack.mcaddon";
    loading::PartFile part = loading::PartFile::For(destination);
    testing_support::RecordingLogger log;
};

TEST_F(PartFilesTest, APartResumesOnlyForTheFileItsSidecarNames) {
    EXPECT_EQ(loading::FindResumePoint(part, kHash, 100).offset, 0u);  // nothing there

    WriteFile(part.part, std::string(40, 'x'));
    loading::WriteSidecar(part, kHash, 100, "\"5f0-1a\"");
    const auto point = loading::FindResumePoint(part, kHash, 100);
    EXPECT_EQ(point.offset, 40u);
    EXPECT_EQ(point.etag, "\"5f0-1a\"");

    const struct {
        const char* what;
        std::string sidecar;  // empty: none
        std::size_t held;
    } strangers[] = {
        {"another hash", R"({"sha256":")" + std::string(64, 'b') + R"(","size":100,"etag":""})", 40},
        {"another size", R"({"sha256":")" + kHash + R"(","size":99,"etag":""})", 40},
        {"no sidecar", "", 40},
        {"damaged sidecar", R"({"sha256":)", 40},
        {"more bytes than the file", R"({"sha256":")" + kHash + R"(","size":100,"etag":""})", 101},
    };
    for (const auto& s : strangers) {
        WriteFile(part.part, std::string(s.held, 'x'));
        if (s.sidecar.empty())
            fs::remove(part.sidecar);
        else
            WriteFile(part.sidecar, s.sidecar);
        EXPECT_EQ(loading::FindResumePoint(part, kHash, 100).offset, 0u) << s.what;
        EXPECT_TRUE(Listing(dir.path()).empty()) << s.what;  // both files went
    }
}

TEST_F(PartFilesTest, AWeakEtagIsNoValidatorForARange) {
    WriteFile(part.part, "xx");
    loading::WriteSidecar(part, kHash, 100, "W/\"5f0-1a\"");
    EXPECT_EQ(loading::FindResumePoint(part, kHash, 100).etag, "");
}

TEST_F(PartFilesTest, StartUpRemovesWhatInstallsLeftAndKeepsWhatCanStillResume) {
    WriteFile(dir / "k3v0ty2q.mla.temp", std::string(1000, 't'));  // an interrupted copy
    WriteFile(dir / "sub" / "a1b2c3d4.e5f.temp", std::string(500, 't'));
    WriteFile(dir / "notes.temp", "not a copy's name");  // not ours
    WriteFile(dir / "installed.mcaddon", "an installed add-on");

    loading::WriteSidecar(loading::PartFile::For(dir / "fresh.mcaddon"), kHash, 100, "");
    WriteFile(dir / "fresh.mcaddon.part", std::string(10, 'p'));
    WriteFile(dir / "orphan.mcaddon.part", std::string(20, 'p'));  // no sidecar
    loading::WriteSidecar(loading::PartFile::For(dir / "old.mcaddon"), kHash, 100, "");
    WriteFile(dir / "old.mcaddon.part", std::string(30, 'p'));
    const utimbuf eightDaysAgo{::time(nullptr) - 8 * 24 * 3600, ::time(nullptr) - 8 * 24 * 3600};
    ::utime((dir / "old.mcaddon.part").c_str(), &eightDaysAgo);
    loading::WriteSidecar(loading::PartFile::For(dir / "gone.mcaddon"), kHash, 100, "");  // its .part is gone

    WriteFile(dir / "store" / "b1c2d3e4.f5g.temp", "another part's own business");

    const auto freed = loading::RemoveStaleTransfers(dir.path(), log, {dir / "store"});
    EXPECT_EQ(Listing(dir.path()),
              (std::vector<std::string>{"fresh.mcaddon.part", "fresh.mcaddon.part.json", "installed.mcaddon",
                                        "notes.temp", "store/b1c2d3e4.f5g.temp"}));
    EXPECT_GE(freed, 1000u + 500 + 20 + 30);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().text.find("Removed"), std::string::npos);
}

}  // namespace
