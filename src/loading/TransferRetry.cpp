#include "loading/TransferRetry.h"

#include <time.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/CurlErrors.h"

namespace loading {

AttemptVerdict JudgeAttempt(long responseCode, std::string_view error) {
    if (error.empty() && (responseCode == 200 || responseCode == 206)) return AttemptVerdict::Success;
    switch (responseCode) {
        case 404:
            return AttemptVerdict::NextMirror;
        case 408:
        case 429:
        case 500:
        case 502:
        case 503:
        case 504:
            return AttemptVerdict::Retry;
        default:
            break;
    }
    if (responseCode != 0) return AttemptVerdict::GiveUp;
    namespace t = platform::transfer_text;
    for (const std::string_view passing :
         {t::kCannotResolve, t::kCannotConnect, t::kReceiveFailed, t::kNoData, t::kTimeout}) {
        if (error.find(passing) != std::string_view::npos) return AttemptVerdict::Retry;
    }
    return AttemptVerdict::GiveUp;
}

double BackoffSeconds(int retry, std::mt19937_64& random) {
    const double ceiling =
        std::min(kMaxBackoffSeconds, kFirstBackoffSeconds * std::ldexp(1.0, std::clamp(retry, 1, 16) - 1));
    return std::uniform_real_distribution<double>(0.0, ceiling)(random);
}

std::optional<double> ParseRetryAfter(std::string_view value, std::chrono::system_clock::time_point now) {
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    if (value.empty()) return std::nullopt;
    if (std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::uint64_t seconds = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        if (error == std::errc::result_out_of_range) return kMaxRetryAfterSeconds;
        if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
        return std::min(static_cast<double>(seconds), kMaxRetryAfterSeconds);
    }
    // The IMF-fixdate form, the only one a server may send today.
    const std::string text(value);
    tm parts{};
    const char* end = ::strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &parts);
    if (end == nullptr || *end != '\0') return std::nullopt;
    const auto at = std::chrono::system_clock::from_time_t(::timegm(&parts));
    const double seconds = std::chrono::duration<double>(at - now).count();
    return std::clamp(seconds, 0.0, kMaxRetryAfterSeconds);
}

}  // namespace loading
