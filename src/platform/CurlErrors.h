#pragma once
// How a finished libcurl transfer is told to the loaders: a response code and an error text.
// The loaders sort failures by fixed phrases in the text, so every transport failure they tell
// apart is worded here, in one place; everything else keeps libcurl's own message.
#include <curl/curl.h>

#include <string>
#include <string_view>

namespace platform {

// The phrases the loaders look for. Each transport failure's text contains exactly one of them.
namespace transfer_text {
inline constexpr std::string_view kAborted = "Request aborted";
inline constexpr std::string_view kCannotResolve = "Cannot resolve destination host";
inline constexpr std::string_view kCannotConnect = "Cannot connect to destination host";
inline constexpr std::string_view kReceiveFailed = "Failed to receive data";
inline constexpr std::string_view kNoData = "Received no data in response";
inline constexpr std::string_view kCertificate = "SSL CA certificate error";
inline constexpr std::string_view kHandshake = "Unable to complete SSL connection";
inline constexpr std::string_view kProxyBadGateway = "502 HTTP/1.1 502 Bad Gateway";
inline constexpr std::string_view kTimeout = "Request timeout";
}  // namespace transfer_text

// Text of a transfer that failed below HTTP (reported with code 0). `detail` is libcurl's own
// message for it (the error buffer, or curl_easy_strerror when that is empty); `proxyConnectCode`
// is the status a proxy gave to the tunnel request (0 when there was none). Never empty.
std::string TransportFailureText(CURLcode code, std::string_view detail, long proxyConnectCode);

// "HTTP/1.1 <code> <reason>", with the standard reason phrase; `serverReason` stands in for codes
// that have none.
std::string HttpStatusText(long code, std::string_view serverReason = {});

}  // namespace platform
