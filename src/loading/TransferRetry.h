#pragma once
// How an add-on transfer from a remote origin meets a real network: which failures are worth
// another attempt, how long to wait before it, and when to give up on a mirror.
//
// Threading: plain functions; no state of their own.
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

namespace loading {

inline constexpr int kMaxAttemptsPerMirror = 4;
// Back-off: full jitter over a ceiling that starts at 1 s and doubles up to 30 s.
inline constexpr double kFirstBackoffSeconds = 1.0;
inline constexpr double kMaxBackoffSeconds = 30.0;
// A server's Retry-After is honoured up to this long; a longer one is waited this long.
inline constexpr double kMaxRetryAfterSeconds = 300.0;
// A transfer slower than this for kStallSeconds is cut as a stall.
inline constexpr long kStallBytesPerSecond = 1024;
inline constexpr std::chrono::seconds kStallTime{15};
inline constexpr std::chrono::seconds kConnectTimeout{10};

enum class AttemptVerdict {
    Success,
    Retry,       // the same mirror again after a pause
    NextMirror,  // this mirror does not have the file (or not the right one)
    GiveUp,      // no mirror will do better: the load fails with this attempt's outcome
};

// What to do after an attempt that ended with `responseCode` and `error` (empty on success), as
// a web request reports them: connection and name errors, time-outs (stalls included), cut
// transfers and 408, 429, 500, 502, 503 and 504 are retried; 404 moves to the next mirror; any
// other 4xx, an abort and anything else give up.
AttemptVerdict JudgeAttempt(long responseCode, std::string_view error);

// The pause before retry number `retry` (1 for the first retry): a uniform draw between 0 and the
// ceiling for that retry.
double BackoffSeconds(int retry, std::mt19937_64& random);

// A Retry-After value in seconds from `now`: whole seconds ("120") or an HTTP date
// ("Wed, 21 Oct 2026 07:28:00 GMT"), capped at kMaxRetryAfterSeconds; none for an empty or
// malformed value, 0 for a date already past.
std::optional<double> ParseRetryAfter(std::string_view value, std::chrono::system_clock::time_point now);

}  // namespace loading
