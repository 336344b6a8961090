#pragma once
// How far a load from a remote origin is, for the installer's readout under its downloading text:
// written by the loader as frames go by, read by the page.
//
// Main thread only.
#include <cstdint>
#include <optional>

namespace loading {

struct TransferProgress {
    // Bytes of the file in hand (a resumed transfer's kept bytes included) and its whole size.
    std::uint64_t bytes = 0;
    std::uint64_t total = 0;
    // While the load waits before its next attempt: the real-clock time at which it goes on.
    std::optional<double> retryAt;
};

}  // namespace loading
