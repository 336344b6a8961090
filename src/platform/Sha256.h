#pragma once
// Sha256: the SHA-256 digest of bytes that arrive in pieces, as a transfer streams them, so that a
// file from the catalog origin is checked as it is written and never read a second time. OpenSSL
// does the hashing: on this machine's processors it uses the SHA instructions and runs about five
// times faster than libsodium's portable code (bench/README.md has the figures).
//
// Threading:
// 1. One object is used by one thread at a time; objects on different threads share nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace platform {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    ~Sha256();
    Sha256(Sha256&& other) noexcept;
    Sha256& operator=(Sha256&& other) noexcept;
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(const void* data, std::size_t size);
    void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
    // Bytes given so far.
    std::uint64_t size() const { return size_; }

    // Ends the digest; the object starts over afterwards, ready for the next input.
    Digest Finish();
    // The digest as 64 lowercase hexadecimal digits, the form the catalog names files by.
    std::string FinishHex();

    static std::string Hex(const Digest& digest);
    static std::string HexOf(std::string_view bytes);
    // Reads the file in large pieces; a file that cannot be read raises the matching engine error
    // (see FileErrors.h).
    static std::string HexOfFile(const std::filesystem::path& file);
    // True for exactly 64 lowercase hexadecimal digits: the only form a hash from outside input
    // may take before it becomes part of a file name or a URL.
    static bool IsHexDigest(std::string_view text);

private:
    void Restart();

    evp_md_ctx_st* context_ = nullptr;
    std::uint64_t size_ = 0;
};

}  // namespace platform
