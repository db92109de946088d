/*
 * Reads raw header text into name and value pairs, looks headers up by name, and builds the reply
 * for a failed request. ParseHeaderBlock splits the block into lines and trims them, and
 * HttpReply::Header searches the result without regard to case. FailedReply cuts the host out of
 * the address and puts it into a sentence chosen by the kind of failure.
 */
#include "platform/network/Replies.h"

#include <algorithm>
#include <cctype>

namespace zf {
namespace {

// The sizes are compared first because this std::equal reads as many characters of b as a has.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    // A carriage return is trimmed only at the end, where splitting at the newline leaves it.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The host (and port) of an address: what lies between "//" and the next '/', '?' or '#',
// without any user part before an '@'.
std::string HostOf(const std::string& url) {
    std::string_view rest = url;
    if (auto scheme = rest.find("//"); scheme != std::string_view::npos) {
        rest.remove_prefix(scheme + 2);
    }
    // The path is cut off before the search for '@', so an '@' in a path or query is not taken for
    // a user part: "u@h:81/x@y" becomes "u@h:81" and then "h:81".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto user = rest.rfind('@'); user != std::string_view::npos) {
        rest.remove_prefix(user + 1);
    }
    return std::string(rest);
}

std::string Sentence(HttpFailure failure, const std::string& host, int timeoutMs) {
    switch (failure) {
        case HttpFailure::NoNetwork:
            return "cannot reach " + host + " (no network, or no such server)";
        case HttpFailure::Refused:
            return host + " refused the connection";
        case HttpFailure::TimedOut:
            // Whole seconds, rounded down: 15000 gives 15 and 1500 gives 1.
            return host + " did not answer within " + std::to_string(timeoutMs / 1000) + " s";
        case HttpFailure::BadCertificate:
            return host + " showed a certificate this system does not trust";
        case HttpFailure::TooLarge:
            return host + " sent a reply larger than expected";
        case HttpFailure::Lost:
        case HttpFailure::None:
            break;
    }
    return "the connection to " + host + " was lost";
}

}  // namespace

// Returns the first match when a header occurs more than once.
std::optional<std::string> HttpReply::Header(std::string_view name) const {
    for (const HttpHeader& header : headers) {
        if (SameLetters(header.name, name)) {
            return header.value;
        }
    }
    return std::nullopt;
}

std::vector<HttpHeader> ParseHeaderBlock(std::string_view block) {
    std::vector<HttpHeader> headers;
    while (!block.empty()) {
        std::size_t end = block.find('\n');
        std::string_view line = block.substr(0, end);
        // A last line without a newline is still read, and the block then becomes empty, which
        // ends the loop.
        block = end == std::string_view::npos ? std::string_view{} : block.substr(end + 1);
        std::size_t colon = line.find(':');
        // Skips the blank closing line, lines without a name, and status lines, whose text might
        // contain a colon.
        if (colon == std::string_view::npos || colon == 0 || line.starts_with("HTTP/")) {
            continue;
        }
        // Splits at the first colon only, so a value such as "10:30:00" stays whole.
        headers.push_back({std::string(Trimmed(line.substr(0, colon))),
                           std::string(Trimmed(line.substr(colon + 1)))});
    }
    return headers;
}

// The timeout appears only in the TimedOut sentence, so callers may pass 0 for other failures. A
// detail is added in brackets after the sentence.
HttpReply FailedReply(HttpFailure failure, const std::string& url, const std::string& detail,
                      int timeoutMs) {
    HttpReply reply;
    reply.failure = failure;
    reply.error = Sentence(failure, HostOf(url), timeoutMs);
    if (!detail.empty()) {
        reply.error += " (" + detail + ")";
    }
    return reply;
}

}  // namespace zf
