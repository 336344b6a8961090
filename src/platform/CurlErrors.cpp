/*
 * Turns the outcome of a libcurl transfer into the text that the loaders sort by. Failures below
 * HTTP go through TransportFailureText, which maps groups of curl codes to the fixed phrases and
 * adds libcurl's own message in brackets. Answers with an HTTP status go through HttpStatusText,
 * which builds a status line from a table of reason phrases. Both are plain functions of their
 * arguments and share no state.
 */
#include "platform/CurlErrors.h"

#include <fmt/format.h>

namespace platform {
namespace {

// An empty result means the table has no phrase for the code, which makes HttpStatusText turn to
// the server's own wording.
std::string_view ReasonPhrase(long code) {
    switch (code) {
        case 201: return "Created";
        case 202: return "Accepted";
        case 203: return "Non-Authoritative Information";
        case 204: return "No Content";
        case 205: return "Reset Content";
        case 206: return "Partial Content";
        case 300: return "Multiple Choices";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 402: return "Payment Required";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 406: return "Not Acceptable";
        case 407: return "Proxy Authentication Required";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 411: return "Length Required";
        case 412: return "Precondition Failed";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 415: return "Unsupported Media Type";
        case 416: return "Range Not Satisfiable";
        case 417: return "Expectation Failed";
        case 418: return "I'm a teapot";
        case 421: return "Misdirected Request";
        case 422: return "Unprocessable Entity";
        case 425: return "Too Early";
        case 426: return "Upgrade Required";
        case 428: return "Precondition Required";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 451: return "Unavailable For Legal Reasons";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        case 505: return "HTTP Version Not Supported";
        case 507: return "Insufficient Storage";
        case 511: return "Network Authentication Required";
        default: return {};
    }
}

// The phrase stays unbroken at the front so that a search for it still matches, as in "Request
// timeout (no answer)". Without a detail the brackets are left out.
std::string WithDetail(std::string_view phrase, std::string_view detail) {
    if (detail.empty()) return std::string(phrase);
    return fmt::format("{} ({})", phrase, detail);
}

}  // namespace

// The proxy's 502 is tested before the curl code and wins over whatever that code says:
// CURLE_RECV_ERROR with 502 gives the bad gateway phrase, not "Failed to receive data". Other
// proxy statuses have no effect here, and the curl code decides.
std::string TransportFailureText(CURLcode code, std::string_view detail, long proxyConnectCode) {
    namespace t = transfer_text;
    // A proxy that cannot reach the server answers the tunnel request itself; libcurl reports that
    // as a receive failure, which would hide whose fault it was.
    if (proxyConnectCode == 502) return WithDetail(t::kProxyBadGateway, detail);
    switch (code) {
        // An abort comes from the program's own callback, so the detail is dropped and the text is
        // exactly the phrase.
        case CURLE_ABORTED_BY_CALLBACK: return std::string(t::kAborted);
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return WithDetail(t::kCannotResolve, detail);
        case CURLE_COULDNT_CONNECT: return WithDetail(t::kCannotConnect, detail);
        // A body that ends before its announced length counts as a receive failure, while an
        // answer with no bytes at all has its own phrase below.
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE: return WithDetail(t::kReceiveFailed, detail);
        case CURLE_GOT_NOTHING: return WithDetail(t::kNoData, detail);
        // Trouble with certificates is kept apart from a handshake that fails for other reasons,
        // as the two have different phrases.
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_ISSUER_ERROR: return WithDetail(t::kCertificate, detail);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CIPHER: return WithDetail(t::kHandshake, detail);
        case CURLE_OPERATION_TIMEDOUT: return WithDetail(t::kTimeout, detail);
        default: break;
    }
    // Codes outside the switch get no phrase in front. The curl_easy_strerror fallback keeps the
    // text from being empty when there is no detail.
    if (!detail.empty()) return std::string(detail);
    return curl_easy_strerror(code);
}

// The table wins over the server: 404 gives "HTTP/1.1 404 Not Found" whatever reason was sent. A
// code outside it, such as 599 with "Busy", gives "HTTP/1.1 599 Busy", or "Unknown Status" without
// a server reason. The "HTTP/1.1" is fixed text and does not tell which protocol version was used.
std::string HttpStatusText(long code, std::string_view serverReason) {
    std::string_view reason = ReasonPhrase(code);
    if (reason.empty()) reason = serverReason.empty() ? std::string_view("Unknown Status") : serverReason;
    return fmt::format("HTTP/1.1 {} {}", code, reason);
}

}  // namespace platform
