#include <gtest/gtest.h>

#include <string>

#include "PlatformTestHelpers.h"
#include "engine/Errors.h"
#include "platform/Sha256.h"

namespace platform {
namespace {

using testing_support::TempDir;

// The FIPS 180-2 examples: a wrong byte order or padding shows in one of them.
TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(Sha256::HexOf(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::HexOf("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::HexOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// A transfer hands over pieces of any size; the digest must not depend on where they are cut, and
// the object is ready for the next file once finished.
TEST(Sha256Test, PiecesGiveTheSameDigestAsTheWholeAndFinishStartsOver) {
    std::string bytes(1'000'003, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    const std::string whole = Sha256::HexOf(bytes);
    for (std::size_t piece : {1u, 63u, 64u, 65u, 4096u, 999'999u}) {
        Sha256 hash;
        for (std::size_t at = 0; at < bytes.size(); at += piece) hash.Update(std::string_view(bytes).substr(at, piece));
        EXPECT_EQ(hash.size(), bytes.size());
        EXPECT_EQ(hash.FinishHex(), whole) << "pieces of " << piece;
        EXPECT_EQ(hash.size(), 0u);
        hash.Update("abc");
        EXPECT_EQ(hash.FinishHex(), Sha256::HexOf("abc"));
    }
    Sha256 moved;
    moved.Update("ab");
    Sha256 target = std::move(moved);
    target.Update("c");
    EXPECT_EQ(target.FinishHex(), Sha256::HexOf("abc"));
}

TEST(Sha256Test, HashesAFileAndNamesAMissingOne) {
    TempDir dir;
    std::string bytes(3 << 20, 'x');
    bytes[12345] = 'y';
    EXPECT_EQ(Sha256::HexOfFile(dir.Write("blob", bytes)), Sha256::HexOf(bytes));
    try {
        Sha256::HexOfFile(dir / "missing");
        FAIL() << "a missing file was hashed";
    } catch (const engine::FileNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
    }
}

// Only this form may become part of a file name or a URL.
TEST(Sha256Test, HexDigestForm) {
    const std::string good = Sha256::HexOf("x");
    EXPECT_TRUE(Sha256::IsHexDigest(good));
    for (const std::string& bad : {std::string(), good.substr(1), good + "0", "../" + good.substr(3),
                                   std::string(64, 'A'), std::string(63, 'a') + "g", std::string(63, '0') + "/"})
        EXPECT_FALSE(Sha256::IsHexDigest(bad)) << bad;
}

}  // namespace
}  // namespace platform
