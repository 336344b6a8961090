// One sync of a catalog origin into a store folder, timed: what bench/origin.py compares with curl
// fetching the same files. Prints one JSON line: {"kind": ..., "seconds": ..., "errors": [...]}.
//
//     build/bench/bench/origin_sync URL STORE PUBLIC_KEY_FILE
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "catalog/CatalogSync.h"
#include "platform/CurlMulti.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: origin_sync URL STORE PUBLIC_KEY_FILE\n");
        return 2;
    }
    std::ifstream keyFile(argv[3]);
    std::stringstream key;
    key << keyFile.rdbuf();
    catalog::CatalogOrigin origin{argv[1], {platform::ParseMinisignPublicKey(key.str(), argv[3])}};
    platform::CurlMulti multi;
    const auto start = std::chrono::steady_clock::now();
    const auto outcome = catalog::CatalogSync(origin, argv[2], multi).Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const char* kinds[] = {"unchanged", "switched", "failed"};
    nlohmann::json line = {
        {"kind", kinds[static_cast<int>(outcome.kind)]}, {"seconds", seconds}, {"errors", outcome.errors}};
    std::printf("%s\n", line.dump().c_str());
    return outcome.kind == catalog::CatalogSyncOutcome::Kind::Failed ? 1 : 0;
}
