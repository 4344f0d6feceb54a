/*
 * Runs HTTP exchanges with devices through libcurl, and builds and escapes device URLs.
 * PerformHttp creates one easy handle per call and restricts it to http and https, including
 * across at most three redirects. It applies the timeouts, size limit and trust mode from
 * CommsSettings, streams the answer into the caller's ByteBuffer through a bounded sink, and maps
 * libcurl's outcome onto HttpStatus. Each public function first calls EnsureCurlInitialized, so
 * libcurl's global setup runs exactly once before any handle or URL object exists.
 */
#include "pdcore/comms/CurlHttp.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "pdcore/comms/NetSnmpSession.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore::comms {
namespace {

// std::call_once makes the global setup run once even when several threads make their first call
// together.
void EnsureCurlInitialized() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// These deleters let unique_ptr free the libcurl objects on every early return.
struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Shared between PerformHttp and the write callback: where the answer goes, the byte limit, and
// whether that limit stopped the transfer.
struct Sink {
    ByteBuffer* content;
    std::size_t limit;
    bool tooLarge = false;
};

// libcurl write callback; returning a count other than the one offered aborts the transfer.
// Example: limit 64 KiB, 60 KiB already stored, and a 16 KiB chunk arrives. 76 KiB exceeds the
// limit, so nothing is appended, tooLarge is set and 0 is returned.
std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    if (sink->content->GetSize() + bytes > sink->limit) {
        sink->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    sink->content->Append(data, bytes);
    return bytes;
}

// These codes are reported as TlsFailure instead of TransportFailure, so trust problems stay
// distinguishable from network ones.
bool IsTlsError(CURLcode code) {
    switch (code) {
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ISSUER_ERROR:
            return true;
        default:
            return false;
    }
}

// code stays 0 when no HTTP status was received.
HttpResult Failure(HttpStatus status, std::string message, long code = 0) {
    return HttpResult{status, code, std::move(message)};
}

// Applies the trust settings; false when they are incomplete (a pin without a key).
bool ApplyTls(const CommsSettings& settings, CURL* curl) {
    switch (settings.tlsTrust) {
        case TlsTrust::Verify:
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
            if (!settings.tlsCaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.tlsCaFile.c_str());
            return true;
        case TlsTrust::PinnedPublicKey:
            if (settings.tlsPinnedPublicKey.empty()) return false;
            // The pinned key identifies the device; its certificate is typically self-signed.
            curl_easy_setopt(curl, CURLOPT_PINNEDPUBLICKEY, settings.tlsPinnedPublicKey.c_str());
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
            return true;
        case TlsTrust::Unverified:
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
            return true;
    }
    // Reached only for a tlsTrust value outside the three handled cases, which then fails the same
    // way as a missing pin.
    return false;
}

}  // namespace

HttpResult PerformHttp(const CommsSettings& settings, const HttpRequest& request, ByteBuffer& content) {
    EnsureCurlInitialized();
    // Cleared first, so the buffer holds only this exchange's answer and the sink's size check
    // starts from zero.
    content.Clear();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) return Failure(HttpStatus::TransportFailure, "cannot create an HTTP handle");
    CURL* handle = curl.get();
    const bool https = request.url.rfind("https://", 0) == 0;
    if (!https && request.url.rfind("http://", 0) != 0) return Failure(HttpStatus::BadUrl, "not an http(s) URL");

    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    // The same restriction covers the first request and every redirect target, so a redirect
    // cannot switch to another scheme.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 3L);
    // Keeps libcurl from using signals for its timeouts, which matters when several threads run
    // transfers.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.httpConnectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.httpTimeout.count()));
    // Refuses answers whose announced length is over the limit. The sink enforces the same limit
    // on the bytes actually received, which also covers answers without an announced length.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxHttpBytes));
    if (!ApplyTls(settings, handle)) {
        return Failure(HttpStatus::TlsFailure, "a pinned public key is required to trust the device");
    }
    if (https && settings.tlsTrust == TlsTrust::Unverified) {
        PDCORE_LOG_WARNING("HTTPS to the device without certificate verification, as configured");
    }
    // The sink lives in this frame and curl_easy_perform runs synchronously, so its address stays
    // valid for every callback.
    Sink sink{&content, settings.maxHttpBytes};
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    curl_slist* rawHeaders = nullptr;
    for (const auto& header : request.headers) rawHeaders = curl_slist_append(rawHeaders, header.c_str());
    // Taken into ownership right after building, so the list is freed on every return below.
    std::unique_ptr<curl_slist, ListDeleter> headers(rawHeaders);
    if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    if (!request.body.empty()) {
        // Setting POSTFIELDS makes the request a POST. libcurl does not copy this data, so
        // request.body must stay untouched until the perform call returns.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    const CURLcode code = curl_easy_perform(handle);
    long httpCode = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &httpCode);
    // Checked before the general error path: a stop by the sink surfaces as a write error code,
    // which would otherwise be reported as a transport failure.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        content.Clear();
        return Failure(HttpStatus::TooLarge, "answer larger than the limit", httpCode);
    }
    if (code != CURLE_OK) {
        content.Clear();
        // Even after the prefix check, libcurl may still reject the URL text itself; that is
        // reported as BadUrl, not as a transport problem.
        if (code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL) {
            return Failure(HttpStatus::BadUrl, curl_easy_strerror(code));
        }
        return Failure(IsTlsError(code) ? HttpStatus::TlsFailure : HttpStatus::TransportFailure,
                       curl_easy_strerror(code), httpCode);
    }
    // Only reached after a successful transfer. Example: a 404 gives HttpError with code 404, and
    // the content is kept only when acceptErrorBody is set, so a SOAP fault body can still be
    // parsed.
    if (httpCode >= 400) {
        if (!request.acceptErrorBody) content.Clear();
        return Failure(HttpStatus::HttpError, "HTTP status " + std::to_string(httpCode), httpCode);
    }
    return HttpResult{HttpStatus::Ok, httpCode, std::string()};
}

std::string BuildDeviceUrl(bool https, const std::string& host, unsigned short port, const std::string& pathAndQuery) {
    if (!IsPlainHost(host)) return std::string();
    // Control characters, space, non-ASCII bytes, '#' and backslash make the whole URL empty; they
    // are not escaped.
    for (const unsigned char character : pathAndQuery) {
        if (character <= 0x20 || character >= 0x7f || character == '#' || character == '\\') return std::string();
    }
    std::string path = pathAndQuery;
    std::string query;
    // Example: "ws/print?x=1" splits into path "ws/print" and query "x=1", and the next step makes
    // the path "/ws/print".
    if (const auto mark = path.find('?'); mark != std::string::npos) {
        query = path.substr(mark + 1);
        path.erase(mark);
    }
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    // Checked after the slash insertion, so the input "//x" is refused while "x" becomes "/x".
    if (path.rfind("//", 0) == 0) return std::string();
    EnsureCurlInitialized();
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return std::string();
    std::string bareHost = host;
    // Any colon marks an IPv6 literal, which needs brackets in a URL; a host already starting with
    // '[' is used as given.
    const bool ipv6 = host.find(':') != std::string::npos;
    if (ipv6 && host.front() != '[') bareHost = "[" + host + "]";
    if (curl_url_set(url.get(), CURLUPART_SCHEME, https ? "https" : "http", 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_HOST, bareHost.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PATH, path.c_str(), 0) != CURLUE_OK) {
        return std::string();
    }
    // Port 0 leaves the port out of the URL, so the scheme's default applies.
    if (port != 0 && curl_url_set(url.get(), CURLUPART_PORT, std::to_string(port).c_str(), 0) != CURLUE_OK) {
        return std::string();
    }
    if (!query.empty() && curl_url_set(url.get(), CURLUPART_QUERY, query.c_str(), 0) != CURLUE_OK) {
        return std::string();
    }
    char* text = nullptr;
    // libcurl allocates the text and it must be released with curl_free, so it is copied into a
    // std::string first.
    if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK || text == nullptr) return std::string();
    std::string result(text);
    curl_free(text);
    return result;
}

// Every byte outside letters, digits and "-._~" is percent-encoded, e.g. "a b/c" gives
// "a%20b%2Fc"; the result is empty when libcurl fails.
std::string EscapeUrlComponent(const std::string& text) {
    EnsureCurlInitialized();
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr) return std::string();
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

}  // namespace pdcore::comms
