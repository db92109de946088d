/*
 * Turns a server's reply to a sent game or a registered name into a verdict: finished, try again
 * later, or hold until the player acts. Both judges go by the HTTP status first and read the JSON
 * body only for the statuses that need it; a retry wait comes from the Retry-After header. Server
 * text passes through OverlayText before it joins a line, while the secret is handed on unchanged.
 */
#include "shell/HallAnswers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "shell/FlatJson.h"

namespace zf {
namespace {

// The overlay's line holds 40 letters.
constexpr std::size_t kLineLength = 40;
constexpr int kLongestRetrySeconds = 3600;

using Fields = std::map<std::string, std::string>;

// A body that is not one JSON object gives no fields, so callers see it just like an object
// without them: a 200 with such a body still ends as "SENT".
Fields FieldsOf(const HttpReply& reply) {
    std::string_view text(reinterpret_cast<const char*>(reply.body.data()), reply.body.size());
    return ReadFlatJson(text).value_or(Fields{});
}

std::string Field(const Fields& fields, const std::string& name) {
    auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

// Retry-After in seconds (an HTTP date counts as the usual wait), kept within an hour.
int RetrySeconds(const HttpReply& reply) {
    std::optional<std::string> header = reply.Header("Retry-After");
    int seconds = 0;
    // from_chars fails on a date and on a number too big for an int, and both give 45 seconds. Of
    // the numbers it can read, "0" becomes 1 and "7200" becomes 3600.
    if (!header || std::from_chars(header->data(), header->data() + header->size(), seconds).ec !=
                       std::errc{}) {
        return kRetrySeconds;
    }
    return std::clamp(seconds, 1, kLongestRetrySeconds);
}

HallVerdict Later(const HttpReply& reply, std::string line) {
    return {HallOutcome::TryLater, std::move(line), RetrySeconds(reply), {}};
}

HallVerdict Refused(const std::string& reason) {
    std::string line = reason.empty() ? "REFUSED" : "REFUSED: " + reason;
    return {HallOutcome::Done, OverlayText(line, kLineLength), 0, {}};
}

// The entry of a game the server took: 201 and 202 for a new one, 200 for one it had already.
HallVerdict Entry(const Fields& fields, int status) {
    std::string state = Field(fields, "status");
    std::string rank = Field(fields, "rank");
    if (state == "refused") {
        return Refused(Field(fields, "reason"));
    }
    // Tested after "refused", so a 202 whose body already says refused is not shown as waiting.
    if (state == "pending" || status == 202) {
        return {HallOutcome::Done, "SENT: RANK WHEN CHECKED", 0, {}};
    }
    if (!rank.empty() && std::all_of(rank.begin(), rank.end(), ::isdigit)) {
        return {HallOutcome::Done, OverlayText("RANK " + rank, kLineLength), 0, {}};
    }
    return {HallOutcome::Done, "SENT", 0, {}};
}

}  // namespace

std::string OverlayText(std::string_view text, std::size_t maxLength) {
    std::string out;
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        char shown = code >= 0x20 && code < 0x7F ? static_cast<char>(std::toupper(code)) : '?';
        // An accented letter of two UTF-8 bytes turns into two question marks and shows as one.
        // Question marks that the text itself holds in a row shrink the same way.
        if (shown == '?' && !out.empty() && out.back() == '?') {
            continue;  // one mark for a whole UTF-8 letter, or a run of control characters
        }
        out += shown;
    }
    if (out.size() > maxLength) {
        // The dots count towards the limit: at 40, a text of 41 keeps 37 characters. maxLength
        // must be at least 3, or the subtraction wraps.
        out = out.substr(0, maxLength - 3) + "...";
    }
    return out;
}

HallVerdict JudgeSentGame(const HttpReply& reply) {
    int status = reply.status;
    if (status == 200 || status == 201 || status == 202) {
        return Entry(FieldsOf(reply), status);
    }
    if (status == 422) {
        return Refused(Field(FieldsOf(reply), "reason"));
    }
    if (status == 401 || status == 403) {
        return {HallOutcome::Held, "THE HALL OF FAME DOES NOT KNOW YOU", 0, {}};
    }
    if (status == 0 || status == 408 || status == 429 || status >= 500) {
        return Later(reply, "GAME WILL BE SENT LATER");
    }
    // Any other status, such as 404, gives Done, so the game is not tried again.
    return Refused("HTTP " + std::to_string(status));
}

HallVerdict JudgeRegistration(const HttpReply& reply, std::string_view name) {
    int status = reply.status;
    if (status == 201 || status == 200) {
        std::string secret = Field(FieldsOf(reply), "secret");
        if (!secret.empty()) {
            return {HallOutcome::Done, {}, 0, secret};
        }
        return Later(reply, "THE HALL OF FAME GAVE NO SECRET");
    }
    if (status == 409) {
        return {HallOutcome::Held,
                OverlayText("NAME " + std::string(name) + " IS TAKEN", kLineLength),
                0,
                {}};
    }
    if (status == 400) {
        std::string reason = Field(FieldsOf(reply), "reason");
        return {
            HallOutcome::Held,
            OverlayText(reason.empty() ? "NAME REFUSED" : "NAME REFUSED: " + reason, kLineLength),
            0,
            {}};
    }
    // The default is the opposite of JudgeSentGame's: an unlisted status such as 404 is tried
    // again later.
    return Later(reply, "GAME WILL BE SENT LATER");
}

}  // namespace zf
