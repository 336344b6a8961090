#include "platform/Sha256.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/FileErrors.h"

namespace platform {

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
    if (context_ == nullptr) throw std::bad_alloc();
    Restart();
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

Sha256::Sha256(Sha256&& other) noexcept : context_(other.context_), size_(other.size_) {
    other.context_ = nullptr;
    other.size_ = 0;
}

Sha256& Sha256::operator=(Sha256&& other) noexcept {
    if (this != &other) {
        EVP_MD_CTX_free(context_);
        context_ = other.context_;
        size_ = other.size_;
        other.context_ = nullptr;
        other.size_ = 0;
    }
    return *this;
}

void Sha256::Restart() {
    if (EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 cannot be started (OpenSSL refused EVP_sha256)");
    size_ = 0;
}

void Sha256::Update(const void* data, std::size_t size) {
    if (context_ == nullptr) throw std::logic_error("Sha256 used after it was moved from");
    if (size == 0) return;
    if (EVP_DigestUpdate(context_, data, size) != 1) throw std::runtime_error("SHA-256 update failed");
    size_ += size;
}

Sha256::Digest Sha256::Finish() {
    if (context_ == nullptr) throw std::logic_error("Sha256 used after it was moved from");
    Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context_, digest.data(), &length) != 1 || length != digest.size())
        throw std::runtime_error("SHA-256 cannot be finished");
    Restart();
    return digest;
}

std::string Sha256::FinishHex() { return Hex(Finish()); }

std::string Sha256::Hex(const Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (std::uint8_t byte : digest) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0xf]);
    }
    return text;
}

std::string Sha256::HexOf(std::string_view bytes) {
    Sha256 hash;
    hash.Update(bytes);
    return hash.FinishHex();
}

std::string Sha256::HexOfFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowFileError(errno, "read", file);
    std::vector<char> buffer(1 << 20);
    Sha256 hash;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            ThrowFileError(error, "read", file);
        }
        if (got == 0) break;
        hash.Update(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    return hash.FinishHex();
}

bool Sha256::IsHexDigest(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace platform
