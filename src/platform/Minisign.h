#pragma once
// Checks minisign signatures (Ed25519, the format the `minisign` tool writes) so that the app
// uses a catalog from its origin only when one of the keys it trusts signed it. OpenSSL does the
// Ed25519 and the BLAKE2b-512 prehash of minisign's default "ED" signatures; the legacy "Ed" ones
// (the file itself signed) are checked too.
//
// A public key is minisign's file (an "untrusted comment:" line, then the base64 line) or the
// base64 line alone. A signature file has four lines: untrusted comment, base64 of algorithm, key
// id and signature, "trusted comment: ...", and base64 of the global signature, which covers the
// signature and the trusted comment together (so the comment cannot be changed either).
//
// Threading:
// 1. Any thread; nothing is shared.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MinisignPublicKey {
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 32> key{};
    // The key id as minisign prints it (up to 16 uppercase hexadecimal digits, no leading zeros).
    std::string IdText() const;
};

// Reads a public key; a text that is not one raises engine::ArgumentError saying what is wrong
// (`source` names where it came from, for that message).
MinisignPublicKey ParseMinisignPublicKey(std::string_view text, std::string_view source);

struct MinisignVerdict {
    bool valid = false;
    // Why it is not valid (names the part of the signature at fault); empty when valid.
    std::string problem;
    // The signed comment, once valid.
    std::string trustedComment;
};

// Whether `signatureFile` is a signature of `message` by one of `trusted`.
MinisignVerdict VerifyMinisign(std::string_view message, std::string_view signatureFile,
                               const std::vector<MinisignPublicKey>& trusted);

}  // namespace platform
