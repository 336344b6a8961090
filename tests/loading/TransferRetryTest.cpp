// Which failed attempts are tried again, how long the pauses are, and which mirror goes first.
#include <gtest/gtest.h>

#include "loading/MirrorHealth.h"
#include "loading/TransferRetry.h"
#include "platform/CurlErrors.h"

namespace {

using loading::AttemptVerdict;
namespace t = platform::transfer_text;

TEST(TransferRetryTest, EachOutcomeHasItsVerdict) {
    const std::string cut = std::string(t::kReceiveFailed) + ": transfer closed with 5 bytes remaining";
    const struct {
        long code;
        std::string error;
        AttemptVerdict verdict;
    } cases[] = {
        {200, "", AttemptVerdict::Success},
        {206, "", AttemptVerdict::Success},
        {0, std::string(t::kCannotResolve), AttemptVerdict::Retry},
        {0, std::string(t::kCannotConnect), AttemptVerdict::Retry},
        {0, cut, AttemptVerdict::Retry},
        {0, std::string(t::kNoData), AttemptVerdict::Retry},
        {0, std::string(t::kTimeout) + ": less than 1024 bytes a second for 15 s", AttemptVerdict::Retry},
        {408, "HTTP/1.1 408 Request Timeout", AttemptVerdict::Retry},
        {429, "HTTP/1.1 429 Too Many Requests", AttemptVerdict::Retry},
        {500, "HTTP/1.1 500 Internal Server Error", AttemptVerdict::Retry},
        {502, "HTTP/1.1 502 Bad Gateway", AttemptVerdict::Retry},
        {503, "HTTP/1.1 503 Service Unavailable", AttemptVerdict::Retry},
        {504, "HTTP/1.1 504 Gateway Timeout", AttemptVerdict::Retry},
        {404, "HTTP/1.1 404 Not Found", AttemptVerdict::NextMirror},
        {403, "HTTP/1.1 403 Forbidden", AttemptVerdict::GiveUp},
        {410, "HTTP/1.1 410 Gone", AttemptVerdict::GiveUp},
        {501, "HTTP/1.1 501 Not Implemented", AttemptVerdict::GiveUp},
        {0, std::string(t::kAborted), AttemptVerdict::GiveUp},
        {0, std::string(t::kCertificate), AttemptVerdict::GiveUp},
        {200, "a 200 with an error text is no success", AttemptVerdict::GiveUp},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loading::JudgeAttempt(c.code, c.error), c.verdict) << c.code << " " << c.error;
}

TEST(TransferRetryTest, BackoffIsAFullJitterUnderACeilingThatDoublesToThirtySeconds) {
    std::mt19937_64 random(7);
    const double ceilings[] = {1, 2, 4, 8, 16, 30, 30, 30};
    for (int retry = 1; retry <= 8; ++retry) {
        double lowest = 1e9, highest = 0;
        for (int i = 0; i < 2000; ++i) {
            const double pause = loading::BackoffSeconds(retry, random);
            lowest = std::min(lowest, pause);
            highest = std::max(highest, pause);
        }
        const double ceiling = ceilings[retry - 1];
        EXPECT_GE(lowest, 0.0) << retry;
        EXPECT_LT(lowest, ceiling * 0.05) << retry;  // the whole range is used...
        EXPECT_LE(highest, ceiling) << retry;        // ...and never more than the ceiling
        EXPECT_GT(highest, ceiling * 0.95) << retry;
    }
}

TEST(TransferRetryTest, RetryAfterReadsSecondsAndDatesAndIsCapped) {
    const auto now = std::chrono::system_clock::from_time_t(1'800'000'000);  // Fri, 15 Jan 2027 08:00:00 GMT
    const struct {
        const char* value;
        std::optional<double> seconds;
    } cases[] = {
        {"2", 2.0},
        {" 120 ", 120.0},
        {"0", 0.0},
        {"301", 300.0},
        {"99999999999999999999999", 300.0},
        {"Fri, 15 Jan 2027 08:00:30 GMT", 30.0},
        {"Fri, 15 Jan 2027 07:59:00 GMT", 0.0},  // already past
        {"Sat, 16 Jan 2027 08:00:00 GMT", 300.0},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"1.5", std::nullopt},
        {"soon", std::nullopt},
        {"Fri, 15 Jan 2027 08:00:30", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(loading::ParseRetryAfter(c.value, now), c.seconds) << c.value;
}

TEST(MirrorHealthTest, MirrorsThatFailedLatelyGoLastAndASuccessForgivesHalf) {
    loading::MirrorHealth health;
    const std::vector<std::string> urls = {"http://a:1/blobs/x", "http://b:2/blobs/x", "http://c:3/blobs/x"};
    EXPECT_EQ(health.Order(urls), urls);
    health.Failed("http://a:1/blobs/other");  // failures belong to the mirror, not to one file
    health.Failed("http://a:1/blobs/x");
    health.Failed("http://b:2/blobs/x");
    EXPECT_EQ(health.Order(urls), (std::vector<std::string>{urls[2], urls[1], urls[0]}));
    health.Succeeded("http://a:1/blobs/y");
    EXPECT_EQ(health.failures(urls[0]), 1);
    EXPECT_EQ(health.Order(urls), (std::vector<std::string>{urls[2], urls[0], urls[1]}));  // ties keep order
}

}  // namespace
