#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlatformTestHelpers.h"
#include "engine/Errors.h"
#include "platform/Minisign.h"
#include "support/MinisignKeys.h"

namespace platform {
namespace {

using ::testing::HasSubstr;
using testing_support::MinisignKeys;
using testing_support::ReadFile;
using testing_support::TempDir;

class MinisignTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto why = MinisignKeys::Unavailable()) GTEST_SKIP() << *why;
        keys_.emplace();
        other_.emplace();
        trusted_ = {ParseMinisignPublicKey(other_->PublicKeyText(), "other"),
                    ParseMinisignPublicKey(keys_->PublicKeyText(), "origin")};
    }
    std::string SignedBy(const MinisignKeys& keys, const std::string& message, bool legacy = false) {
        const auto file = dir_.Write("catalog.json", message);
        keys.Sign(file, "version 7", legacy);
        return ReadFile(dir_ / "catalog.json.minisig");
    }

    TempDir dir_;
    std::optional<MinisignKeys> keys_, other_;
    std::vector<MinisignPublicKey> trusted_;
};

// What minisign signs (its default prehashed form and the legacy one) verifies against either
// trusted key, and the signed comment comes back.
TEST_F(MinisignTest, AcceptsWhatMinisignSigns) {
    const std::string message = "{\"version\": 7}";
    for (bool legacy : {false, true}) {
        const auto verdict = VerifyMinisign(message, SignedBy(*keys_, message, legacy), trusted_);
        EXPECT_TRUE(verdict.valid) << verdict.problem;
        EXPECT_EQ(verdict.trustedComment, "version 7");
    }
    EXPECT_LE(ParseMinisignPublicKey(keys_->PublicKeyText(), "k").IdText().size(), 16u);
    EXPECT_THAT(keys_->PublicKeyText(), HasSubstr(ParseMinisignPublicKey(keys_->PublicKeyText(), "k").IdText()));
}

// Every part of the file and of the signature is covered: a change anywhere is refused, and the
// reason names the part.
TEST_F(MinisignTest, RefusesEveryTampering) {
    const std::string message = "{\"version\": 7, \"index\": {}}";
    const std::string good = SignedBy(*keys_, message);
    auto lines = [&](std::string text) {
        std::vector<std::string> out;
        std::size_t at = 0;
        while (at < text.size()) {
            auto end = text.find('\n', at);
            out.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return out;
    };
    auto join = [](const std::vector<std::string>& parts) {
        std::string text;
        for (const auto& p : parts) text += p + "\n";
        return text;
    };
    auto flipped = [](std::string line, std::size_t at) {
        line[at] = line[at] == 'A' ? 'B' : 'A';
        return line;
    };
    const auto l = lines(good);
    ASSERT_EQ(l.size(), 4u);
    struct Case {
        const char* what;
        std::string message;
        std::string signature;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"a changed file", message + " ", good, "does not match the file"},
        {"a flipped signature byte", message, join({l[0], flipped(l[1], 40), l[2], l[3]}), "does not match the file"},
        {"a changed trusted comment", message, join({l[0], l[1], "trusted comment: version 9", l[3]}),
         "global signature"},
        {"a flipped global signature byte", message, join({l[0], l[1], l[2], flipped(l[3], 10)}), "global signature"},
        {"a missing line", message, join({l[0], l[1], l[2]}), "4 lines"},
        {"not base64", message, join({l[0], "!!!!" + l[1].substr(4), l[2], l[3]}), "base64"},
        {"an empty file", message, "", "4 lines"},
        {"another algorithm", message, join({l[0], "RXN" + l[1].substr(3), l[2], l[3]}), "algorithm"},
    };
    for (const auto& c : cases) {
        const auto verdict = VerifyMinisign(c.message, c.signature, trusted_);
        EXPECT_FALSE(verdict.valid) << c.what;
        EXPECT_THAT(verdict.problem, HasSubstr(c.problem)) << c.what;
    }
    // A key that is not trusted is named.
    MinisignKeys stranger;
    const auto verdict = VerifyMinisign(message, SignedBy(stranger, message), trusted_);
    EXPECT_FALSE(verdict.valid);
    EXPECT_THAT(verdict.problem, HasSubstr(ParseMinisignPublicKey(stranger.PublicKeyText(), "s").IdText()));
    EXPECT_THAT(verdict.problem, HasSubstr("not a trusted key"));
}

TEST_F(MinisignTest, PublicKeyTextIsChecked) {
    const auto text = keys_->PublicKeyText();
    const auto base64 = text.substr(text.find('\n') + 1);
    EXPECT_EQ(ParseMinisignPublicKey(base64, "bare").key, trusted_[1].key);
    for (const std::string& bad : {std::string(), std::string("untrusted comment: x\n"), base64.substr(4),
                                   std::string("untrusted comment: x\nRWQ!") + base64.substr(4), base64 + base64})
        EXPECT_THROW(ParseMinisignPublicKey(bad, "bad.pub"), engine::ArgumentError) << bad;
}

}  // namespace
}  // namespace platform
