#include "platform/Minisign.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/Errors.h"

namespace platform {
namespace {

constexpr std::size_t kSignatureFileLimit = 4096;

// Strict base64: the standard alphabet, padding only at the end, nothing else.
std::optional<std::string> DecodeBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = text[i + j];
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                v[j] = 0;
                ++padding;
            } else if (padding > 0 || (v[j] = value(c)) < 0) {
                return std::nullopt;
            }
        }
        const std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<char>(n >> 16));
        if (padding < 2) out.push_back(static_cast<char>((n >> 8) & 0xff));
        if (padding < 1) out.push_back(static_cast<char>(n & 0xff));
    }
    return out;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

bool VerifyEd25519(const std::array<std::uint8_t, 32>& publicKey, std::string_view signature,
                   std::string_view message) {
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
    std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
    if (!key || !context) return false;
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

std::optional<std::string> Blake2b512(std::string_view message) {
    std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
    unsigned char digest[64];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_blake2b512(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), message.data(), message.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1 || length != sizeof(digest))
        return std::nullopt;
    return std::string(reinterpret_cast<char*>(digest), length);
}

MinisignVerdict Refused(std::string problem) { return MinisignVerdict{false, std::move(problem), {}}; }

}  // namespace

std::string MinisignPublicKey::IdText() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // minisign prints the id as a little-endian number.
    for (auto it = keyId.rbegin(); it != keyId.rend(); ++it) {
        text.push_back(kDigits[*it >> 4]);
        text.push_back(kDigits[*it & 0xf]);
    }
    // minisign prints it as a number, without leading zeros.
    const auto first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
}

MinisignPublicKey ParseMinisignPublicKey(std::string_view text, std::string_view source) {
    const std::string where(source);
    if (text.size() > kSignatureFileLimit)
        throw engine::ArgumentError("The minisign public key " + where + " is too long to be one");
    auto lines = Lines(text);
    if (!lines.empty() && lines.front().starts_with("untrusted comment:")) lines.erase(lines.begin());
    if (lines.size() != 1)
        throw engine::ArgumentError("The minisign public key " + where +
                                    " must be one base64 line (after an optional untrusted comment)");
    const auto bytes = DecodeBase64(lines.front());
    if (!bytes) throw engine::ArgumentError("The minisign public key " + where + " is not valid base64");
    if (bytes->size() != 42 || bytes->substr(0, 2) != "Ed")
        throw engine::ArgumentError("The minisign public key " + where +
                                    " is not an Ed25519 key of minisign (42 bytes starting with \"Ed\")");
    MinisignPublicKey key;
    std::copy_n(bytes->begin() + 2, 8, key.keyId.begin());
    std::copy_n(bytes->begin() + 10, 32, key.key.begin());
    return key;
}

MinisignVerdict VerifyMinisign(std::string_view message, std::string_view signatureFile,
                               const std::vector<MinisignPublicKey>& trusted) {
    if (signatureFile.size() > kSignatureFileLimit) return Refused("the signature file is too long to be one");
    const auto lines = Lines(signatureFile);
    if (lines.size() != 4)
        return Refused("the signature file must have 4 lines, it has " + std::to_string(lines.size()));
    if (!lines[0].starts_with("untrusted comment:"))
        return Refused("the signature's first line is not an untrusted comment");
    constexpr std::string_view kTrusted = "trusted comment: ";
    if (!lines[2].starts_with(kTrusted)) return Refused("the signature's third line is not a trusted comment");
    const auto signature = DecodeBase64(lines[1]);
    if (!signature || signature->size() != 74) return Refused("the signature line is not 74 bytes of base64");
    const auto global = DecodeBase64(lines[3]);
    if (!global || global->size() != 64) return Refused("the global signature is not 64 bytes of base64");

    const std::string algorithm = signature->substr(0, 2);
    if (algorithm != "ED" && algorithm != "Ed")
        return Refused("the signature's algorithm \"" + algorithm + "\" is not minisign's Ed25519");
    const MinisignPublicKey* key = nullptr;
    for (const auto& candidate : trusted)
        if (std::memcmp(candidate.keyId.data(), signature->data() + 2, candidate.keyId.size()) == 0) key = &candidate;
    if (key == nullptr) {
        MinisignPublicKey unknown;
        std::copy_n(signature->begin() + 2, 8, unknown.keyId.begin());
        return Refused("it is signed by key " + unknown.IdText() + ", which is not a trusted key");
    }
    const std::string_view rawSignature = std::string_view(*signature).substr(10, 64);
    std::optional<std::string> prehash;
    if (algorithm == "ED") {
        prehash = Blake2b512(message);
        if (!prehash) return Refused("the BLAKE2b-512 prehash cannot be made");
    }
    if (!VerifyEd25519(key->key, rawSignature, prehash ? std::string_view(*prehash) : message))
        return Refused("the signature does not match the file (key " + key->IdText() + ")");
    const std::string_view comment = lines[2].substr(kTrusted.size());
    std::string covered(rawSignature);
    covered.append(comment);
    if (!VerifyEd25519(key->key, *global, covered))
        return Refused("the global signature does not match the trusted comment (key " + key->IdText() + ")");
    return MinisignVerdict{true, {}, std::string(comment)};
}

}  // namespace platform
