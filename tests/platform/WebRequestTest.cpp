// The libcurl web request against real files and real servers on 127.0.0.1.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "engine/Errors.h"
#include "platform/AppFolders.h"
#include "platform/CurlErrors.h"
#include "platform/Sha256.h"
#include "platform/WebRequest.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "support/WebRequestTestServer.h"

namespace {

namespace fs = std::filesystem;
using platform::WebRequest;
using platform::WebRequestOptions;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// What is left of a request after it is gone: the response code, 0 when the transfer itself
// failed, and the error text, empty on success.
struct Outcome {
    long code;
    std::string error;
};

WebRequestOptions WithTimeout(std::chrono::milliseconds timeout) {
    WebRequestOptions options;
    options.timeout = timeout;
    return options;
}

WebRequestOptions WithProxy(std::string proxy) {
    WebRequestOptions options;
    options.proxy = std::move(proxy);
    return options;
}

Outcome Fetch(const std::string& url, const fs::path& file, WebRequestOptions options = {}) {
    WebRequest request(url, file, std::move(options));
    request.Send();
    EXPECT_TRUE(request.WaitUntilDone(testing_support::kDeadline)) << url;
    return {request.responseCode(), request.error()};
}

class WebRequestTest : public ::testing::Test {
protected:
    TempDir dir;
    // Declared after dir, because its initial value needs the folder's path. Only the path is made
    // here, not the file.
    fs::path target = dir.path() / "out.bin";
};

TEST_F(WebRequestTest, CopiesAFileLocationAndAnHttpBodyIntoTheFile) {
    const std::string body = testing_support::PatternBody(3 * 1024 * 1024 + 17);
    const fs::path source = dir.path() / "name with spaces.bin";
    WriteFile(source, body);
    {
        WebRequest request(platform::AppFolders::FileUrl(source), target);
        request.Send();
        ASSERT_TRUE(request.WaitUntilDone(testing_support::kDeadline));
        EXPECT_EQ(request.responseCode(), 200);
        EXPECT_EQ(request.error(), "");
        EXPECT_EQ(request.downloadProgress(), 1.0f);
        EXPECT_EQ(ReadFile(target), body);
    }
    fs::remove(target);

    testing_support::HttpServer server;
    server.AddFile("a.bin", body);
    for (const std::string path : {"/assets/a.bin", "/redirect/a.bin"}) {
        const auto outcome = Fetch(server.Url(path), target);
        EXPECT_EQ(outcome.code, 200) << path;
        EXPECT_EQ(outcome.error, "") << path;
        EXPECT_EQ(ReadFile(target), body) << path;
        fs::remove(target);
    }
}

struct FailureCase {
    const char* name;
    // Called only when its row is reached, so a raw server is not started before it is needed.
    std::function<std::string()> url;  // may start a server held by the fixture
    long code;
    std::string_view phrase;
    WebRequestOptions options = {};
};

class WebRequestFailureTest : public WebRequestTest {
protected:
    testing_support::HttpServer http;
    std::vector<std::unique_ptr<testing_support::RawServer>> raw;
    std::string RawUrl(testing_support::RawServer::Behaviour b, const std::string& scheme = "http") {
        raw.push_back(std::make_unique<testing_support::RawServer>(b));
        return raw.back()->Url(scheme);
    }
};

// Only places on this machine; the unresolvable host, which would ask the machine's resolver, is a
// row of the mapping's own table below.
TEST_F(WebRequestFailureTest, EveryFailureHasItsCodeAndAPhraseTheLoadersKnow) {
    using B = testing_support::RawServer::Behaviour;
    namespace t = platform::transfer_text;
    const fs::path missing = dir.path() / "missing.bin";
    // A pipe nobody writes to would hold a blocking open for good.
    const fs::path pipe = dir.path() / "pipe.bin";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::vector<FailureCase> cases = {
        {"missing file", [&] { return platform::AppFolders::FileUrl(missing); }, 404, "missing.bin"},
        {"folder", [&] { return platform::AppFolders::FileUrl(dir.path()); }, 403, "Is a directory"},
        {"pipe", [&] { return platform::AppFolders::FileUrl(pipe); }, 403, "not a regular file"},
        {"device", [] { return std::string("file:///dev/zero"); }, 403, "not a regular file"},
        {"http 404", [&] { return http.Url("/assets/none.bin"); }, 404, "HTTP/1.1 404 Not Found"},
        {"http 500", [&] { return http.Url("/status/500"); }, 500, "HTTP/1.1 500 Internal Server Error"},
        {"http 204", [&] { return http.Url("/status/204"); }, 204, "HTTP/1.1 204 No Content"},
        {"refused",
         [] { return "http://127.0.0.1:" + std::to_string(testing_support::RawServer::RefusedPort()) + "/f"; }, 0,
         t::kCannotConnect},
        {"reset in body", [&] { return RawUrl(B::ResetInBody); }, 0, t::kReceiveFailed},
        {"closed without reply", [&] { return RawUrl(B::CloseWithoutReply); }, 0, t::kNoData},
        {"failed handshake", [&] { return RawUrl(B::GarbageToHandshake, "https"); }, 0, t::kHandshake},
        {"time-out", [&] { return RawUrl(B::Silent); }, 0, t::kTimeout, WithTimeout(std::chrono::milliseconds(200))},
        {"redirect loop", [&] { return http.Url("/loop"); }, 0, "redirects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = Fetch(c.url(), target, c.options);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_NE(outcome.error.find(c.phrase), std::string::npos) << outcome.error;
        EXPECT_FALSE(outcome.error.empty());
        fs::remove(target);
    }
}

TEST_F(WebRequestFailureTest, AProxyThatCannotReachTheServerIsABadGateway) {
    const std::string proxy = RawUrl(testing_support::RawServer::Behaviour::ProxyBadGateway);
    const auto outcome = Fetch("https://127.0.0.1:9/file.bin", target, WithProxy(proxy.substr(0, proxy.rfind('/'))));
    EXPECT_EQ(outcome.code, 0);
    EXPECT_NE(outcome.error.find(platform::transfer_text::kProxyBadGateway), std::string::npos) << outcome.error;
}

TEST(TransportFailureText, NamesEachKindTheLoadersTellApartAndKeepsCurlsTextOtherwise) {
    namespace t = platform::transfer_text;
    // CURLE_RECV_ERROR appears twice: with connect code 0 it is a failed receive, with 502 a bad
    // gateway, so the connect code has to be looked at before the curl code. The last row has no
    // phrase of its own and keeps the detail it was given.
    const struct {
        CURLcode code;
        long connectCode;
        std::string_view phrase;
    } cases[] = {
        {CURLE_ABORTED_BY_CALLBACK, 0, t::kAborted},
        {CURLE_COULDNT_RESOLVE_HOST, 0, t::kCannotResolve},
        {CURLE_COULDNT_RESOLVE_PROXY, 0, t::kCannotResolve},
        {CURLE_COULDNT_CONNECT, 0, t::kCannotConnect},
        {CURLE_RECV_ERROR, 0, t::kReceiveFailed},
        {CURLE_PARTIAL_FILE, 0, t::kReceiveFailed},
        {CURLE_GOT_NOTHING, 0, t::kNoData},
        {CURLE_PEER_FAILED_VERIFICATION, 0, t::kCertificate},
        {CURLE_SSL_CACERT_BADFILE, 0, t::kCertificate},
        {CURLE_SSL_CONNECT_ERROR, 0, t::kHandshake},
        {CURLE_RECV_ERROR, 502, t::kProxyBadGateway},
        {CURLE_OPERATION_TIMEDOUT, 0, t::kTimeout},
        {CURLE_UNSUPPORTED_PROTOCOL, 0, "curl detail"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(platform::TransportFailureText(c.code, "curl detail", c.connectCode).find(c.phrase),
                  std::string::npos)
            << c.code;
    }
    // With neither a phrase of its own nor a detail, the text falls back to curl's general
    // description of the code.
    EXPECT_EQ(platform::TransportFailureText(CURLE_SEND_ERROR, "", 0), curl_easy_strerror(CURLE_SEND_ERROR));
    EXPECT_EQ(platform::HttpStatusText(599, "Odd"), "HTTP/1.1 599 Odd");
    EXPECT_EQ(platform::HttpStatusText(599), "HTTP/1.1 599 Unknown Status");
}

TEST_F(WebRequestTest, AbortStopsAStalledTransferAndRemovesThePartialFile) {
    testing_support::HttpServer server;
    WebRequest request(server.Url("/slow"), target);
    request.Send();
    ASSERT_TRUE(server.slowStarted.Wait());
    EXPECT_FALSE(request.isDone());
    request.Abort();
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.responseCode(), 0);
    EXPECT_EQ(request.error(), "Request aborted");
    EXPECT_FALSE(fs::exists(target));
    request.Abort();  // a second abort changes nothing
    EXPECT_EQ(request.error(), "Request aborted");
}

TEST_F(WebRequestTest, ReportsProgressOfABodyOfKnownLength) {
    testing_support::HttpServer server;
    WebRequest request(server.Url("/slow"), target);
    EXPECT_EQ(request.downloadProgress(), 0.0f);
    request.Send();
    ASSERT_TRUE(server.slowStarted.Wait());
    // The first half is on its way; the rest is held back, so the value settles at one half.
    for (int i = 0; i < 1000 && request.downloadProgress() < 0.5f; ++i)
        request.WaitUntilDone(std::chrono::milliseconds(5));
    EXPECT_FLOAT_EQ(request.downloadProgress(), 0.5f);
    server.ReleaseSlow();
    ASSERT_TRUE(request.WaitUntilDone(testing_support::kDeadline));
    EXPECT_EQ(request.downloadProgress(), 1.0f);
    EXPECT_EQ(request.downloadedBytes(), testing_support::HttpServer::kSlowSize);
}

TEST_F(WebRequestTest, RefusesBadLocationsAndAnExistingDownloadFileBeforeAnyTransfer) {
    for (const std::string url : {"", "not a url", "ftp://127.0.0.1/file", "gopher://x/y"}) {
        // The constructor itself throws, so a bad location never gets as far as Send.
        EXPECT_THROW(WebRequest(url, target), engine::ArgumentError) << url;
    }
    WriteFile(target, "stray");
    // An existing target is no obstacle to the constructor; it is Send that checks, and it must
    // leave the file's content alone.
    WebRequest request("file:///etc/hostname", target);
    EXPECT_THROW(request.Send(), engine::IoError);
    EXPECT_EQ(ReadFile(target), "stray");
}

TEST_F(WebRequestTest, AServerCannotRedirectToALocalFile) {
    // A redirect to file:// would let a remote server copy any local file into the data folder.
    testing_support::HttpServer server;
    const auto outcome = Fetch(server.Url("/to-local-file"), target);
    EXPECT_NE(outcome.code, 200);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_NE(ReadFile(target), ReadFile("/etc/passwd"));
}

}  // namespace

namespace {

// A worker held up in a call that does not see the abort (here its own finishing callback) must
// not hold up the thread that stops it beyond the bound: quitting would wait for good.
TEST_F(WebRequestTest, StoppingWaitsForAStuckWorkerOnlyWithinItsBound) {
    testing_support::HttpServer server;
    auto release = std::make_shared<testing_support::Flag>();
    auto callbackReturned = std::make_shared<testing_support::Flag>();
    WebRequestOptions options;
    options.stopWait = std::chrono::milliseconds(20);
    options.onFinished = [release, callbackReturned] {
        release->Wait();
        callbackReturned->Set();
    };
    {
        WebRequest request(server.Url("/slow"), target, options);
        request.Send();
        ASSERT_TRUE(server.slowStarted.Wait());
        request.Abort();
        EXPECT_FALSE(callbackReturned->IsSet());
        EXPECT_TRUE(request.isDone());
        EXPECT_EQ(request.error(), "Request aborted");
        EXPECT_FALSE(fs::exists(target));
    }
    release->Set();
    EXPECT_TRUE(callbackReturned->Wait());
}

}  // namespace

// The install ends when the file is in place: the worker moves a whole download before it says
// it is done, never over a file that is there, and with a hash to meet only a file that meets it.
TEST_F(WebRequestTest, TheWorkerMovesAWholeDownloadIntoPlaceBeforeItIsDone) {
    const std::string body = testing_support::PatternBody(200 * 1024);
    testing_support::HttpServer server;
    server.AddFile("a.bin", body);
    const fs::path source = dir.path() / "a.bin";
    WriteFile(source, body);
    const fs::path final = dir.path() / "final.bin";
    const struct {
        const char* name;
        std::string url;
        std::string sha256;
        bool there;  // a file is at the final place already
        bool moved;
    } cases[] = {
        {"local copy", platform::AppFolders::FileUrl(source), "", false, true},
        {"http", server.Url("/assets/a.bin"), "", false, true},
        {"http with its hash", server.Url("/assets/a.bin"), platform::Sha256::HexOf(body), false, true},
        {"http with another hash", server.Url("/assets/a.bin"), std::string(64, '0'), false, false},
        {"a file already there", server.Url("/assets/a.bin"), "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(target);
        fs::remove(final);
        if (c.there) WriteFile(final, "mine");
        WebRequestOptions options;
        options.moveTo = final;
        options.sha256 = !c.sha256.empty();
        options.moveOnlyWithSha256 = c.sha256;
        WebRequest request(c.url, target, options);
        request.Send();
        ASSERT_TRUE(request.WaitUntilDone(testing_support::kDeadline));
        EXPECT_EQ(request.responseCode(), 200);
        EXPECT_EQ(request.answer().moved, c.moved);
        EXPECT_EQ(fs::exists(target), !c.moved);
        EXPECT_EQ(ReadFile(final), c.there ? "mine" : c.moved ? body : "");
    }
}
