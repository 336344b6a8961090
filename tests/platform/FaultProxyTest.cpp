// The transfer tests' fault proxy, checked with the real web request against a server on
// 127.0.0.1: each fault shows to the client as the network fault it stands for, in plan order.
#include <gtest/gtest.h>

#include "platform/CurlErrors.h"
#include "platform/WebRequest.h"
#include "support/FaultProxy.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "support/WebRequestTestServer.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FaultProxy;
using testing_support::ProxyFault;

struct Outcome {
    long code;
    std::string error;
    std::string body;
};

class FaultProxyTest : public ::testing::Test {
protected:
    FaultProxyTest() { server.AddFile("f.bin", body); }

    Outcome Fetch(platform::WebRequestOptions options = {}) {
        const fs::path target = dir.path() / ("out" + std::to_string(++fetches) + ".bin");
        platform::WebRequest request(proxy.Url("/assets/f.bin"), target, std::move(options));
        request.Send();
        EXPECT_TRUE(request.WaitUntilDone(testing_support::kDeadline));
        std::error_code ec;
        return {request.responseCode(), request.error(),
                fs::exists(target, ec) ? testing_support::ReadFile(target) : std::string()};
    }

    const std::string body = testing_support::PatternBody(300 * 1024);
    testing_support::HttpServer server;
    FaultProxy proxy{server.port()};
    testing_support::TempDir dir;
    int fetches = 0;
};

TEST_F(FaultProxyTest, FaultsComeInPlanOrderThenTheStandingOne) {
    proxy.Plan(ProxyFault::CutAfter(1000));
    proxy.Plan(ProxyFault::Answer(503, "2"));
    const Outcome cut = Fetch();
    EXPECT_EQ(cut.code, 0);
    EXPECT_NE(cut.error.find(platform::transfer_text::kReceiveFailed), std::string::npos) << cut.error;
    const Outcome answered = Fetch();
    EXPECT_EQ(answered.code, 503);
    const Outcome whole = Fetch();
    EXPECT_EQ(whole.code, 200);
    EXPECT_EQ(whole.body, body);
    EXPECT_EQ(proxy.forwardedBodyBytes(), 1000 + body.size());

    const auto seen = proxy.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].starts_with("GET /assets/f.bin HTTP/1.1\r\n")) << seen[0];
}

TEST_F(FaultProxyTest, AStallHoldsTheTransferUntilReleasedOrTheClientGivesUp) {
    proxy.SetStanding(ProxyFault::StallAfter(5000));
    platform::WebRequestOptions options;
    options.timeout = std::chrono::milliseconds(300);
    const Outcome stalled = Fetch(options);
    EXPECT_EQ(stalled.code, 0);
    EXPECT_NE(stalled.error.find(platform::transfer_text::kTimeout), std::string::npos) << stalled.error;
    EXPECT_EQ(proxy.forwardedBodyBytes(), 5000u);
}

TEST_F(FaultProxyTest, TheRequestHeadIsRecordedAsTheClientSentIt) {
    proxy.Plan(ProxyFault::Answer(404));
    Fetch();
    const auto seen = proxy.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("Host: 127.0.0.1:" + std::to_string(proxy.port())), std::string::npos) << seen[0];
    EXPECT_TRUE(seen[0].ends_with("\r\n\r\n"));
}

}  // namespace
