#pragma once
// An add-on file of a catalog synced from a remote origin: the places it can be fetched from and
// what it must be. The catalog's signature vouches for the hash and the size, so a file that
// arrives with others is never installed.
#include <cstdint>
#include <string>
#include <vector>

namespace loading {

struct RemoteFile {
    // The same file at each mirror of the origin, in the catalog's order (the origin first).
    std::vector<std::string> urls;
    // 64 lower-case hexadecimal digits.
    std::string sha256;
    std::uint64_t size = 0;
};

}  // namespace loading
