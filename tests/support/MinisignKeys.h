#pragma once
// MinisignKeys: a throwaway minisign key pair made by the real `minisign` tool in a temporary
// folder (no password), for tests that sign what they publish. No key ever lives in the tree.
// Where minisign is not installed, Unavailable() says why, for the test's GTEST_SKIP.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testing_support {

class MinisignKeys {
public:
    static std::optional<std::string> Unavailable();

    MinisignKeys();

    const std::filesystem::path& publicKeyFile() const { return publicKey_; }
    const std::filesystem::path& secretKeyFile() const { return secretKey_; }
    std::string PublicKeyText() const;

    // Writes `file`.minisig (or `signatureFile`) with the trusted comment; `legacy` signs the file
    // itself instead of its BLAKE2b-512 prehash. Throws when minisign fails.
    void Sign(const std::filesystem::path& file, const std::string& trustedComment = "test", bool legacy = false) const;

private:
    TempDir dir_{"minisign-keys"};
    std::filesystem::path publicKey_, secretKey_;
};

// Runs a program (no shell) with its standard input from /dev/null and its output to `output`;
// the exit status, or -1 when it could not start.
int RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& output);

}  // namespace testing_support
