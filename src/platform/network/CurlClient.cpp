// Linux: libcurl's multi interface on one thread of its own, which runs every transfer at once
// and sleeps in curl_multi_poll until a socket, a new request or the end wakes it.

#include <curl/curl.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Network.h"
#include "platform/network/Replies.h"
#include "platform/network/ReplyBox.h"

namespace zf {
namespace {

// One request from start to finish. Curl holds raw pointers to this object and to the request
// body, so it must stay at one address until its handle has left the multi handle.
struct Transfer {
    RequestId id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string headerBlock;
    HttpReply reply;
    bool tooLarge = false;

    // Both calls accept null, so a transfer whose setup failed can be destroyed too. Curl does not
    // copy the header list, which is why it is freed only here.
    ~Transfer() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }
};

// Curl calls this for each piece of the body; returning fewer bytes than it was given aborts the
// transfer.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::vector<std::uint8_t>& body = transfer.reply.body;
    std::size_t bytes = size * count;
    // Checked before anything is stored, so the body never exceeds the limit: with 900 of 1000
    // bytes kept, a piece of 100 still fits and one of 101 ends the transfer.
    if (body.size() + bytes > transfer.request.maxReplyBytes) {
        transfer.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

// Curl passes one complete header line at a time, status line included and without a closing zero.
// The size limit is applied to the headers separately from the body.
std::size_t KeepHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    // An interim reply (100 Continue) comes before the real one: only the last one counts.
    if (line.starts_with("HTTP/")) {
        transfer.headerBlock.clear();
    }
    if (transfer.headerBlock.size() + line.size() > transfer.request.maxReplyBytes) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.headerBlock.append(line);
    return line.size();
}

// Must run while the easy handle is alive, since the system's error number is read from it.
HttpFailure FailureOf(CURLcode code, const Transfer& transfer) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpFailure::NoNetwork;
        case CURLE_COULDNT_CONNECT: {
            long osError = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_OS_ERRNO, &osError);
            // A refusal means that a machine answered; other connection errors are reported as no
            // network.
            return osError == ECONNREFUSED ? HttpFailure::Refused : HttpFailure::NoNetwork;
        }
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::TimedOut;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_ISSUER_ERROR:
            return HttpFailure::BadCertificate;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpFailure::TooLarge;
        // Both callbacks end an oversized reply with this code, so the flag is needed to tell that
        // from other write errors.
        case CURLE_WRITE_ERROR:
            return transfer.tooLarge ? HttpFailure::TooLarge : HttpFailure::Lost;
        default:
            return HttpFailure::Lost;
    }
}

void SetMethodAndBody(CURL* easy, const HttpRequest& request) {
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
    } else if (request.method != "GET") {
        // Replaces only the verb; the body below is still sent the way a POST sends it.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (request.method != "GET") {
        // Curl keeps this pointer and copies nothing, so the request must outlive the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        // The explicit size lets the body contain zero bytes; otherwise curl would measure it as a
        // C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    }
}

// Only the web's two schemes, no redirect followed, and the request's bound on every stage.
bool SetUp(Transfer& transfer) {
    transfer.easy = curl_easy_init();
    if (transfer.easy == nullptr) {
        return false;
    }
    CURL* easy = transfer.easy;
    const HttpRequest& request = transfer.request;
    for (const HttpHeader& header : request.headers) {
        // Curl copies the string, so the temporary may go at the end of the statement.
        transfer.headers =
            curl_slist_append(transfer.headers, (header.name + ": " + header.value).c_str());
    }
    // Without this, curl asks the server for a go-ahead before sending a large body, and waits.
    transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "zentaflorix");
    // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Bounds the whole transfer, connecting included.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutMs));
    // Lets curl refuse a reply by its announced length; KeepBody also covers a length that was not
    // announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, KeepHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    // FinishDone gets from the easy handle back to its Transfer through this pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    SetMethodAndBody(easy, request);
    return true;
}

// Shared between the caller's thread and one worker. The mutex guards stopping_ and queued_, and
// finished replies pass through replies_. While the worker runs, it alone drives the multi handle;
// other threads only call curl_multi_wakeup, which curl allows from any thread.
class CurlClient final : public HttpClient {
  public:
    CurlClient() {
        static std::once_flag once;
        // Global setup belongs before other curl calls and is needed once per process, however
        // many clients are made.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        worker_ = std::thread([this] { Run(); });
    }

    // The order matters: set the flag, wake the worker so that it need not sleep out its poll,
    // join it, and only then free the multi handle it was using. Requests still running are
    // dropped without a reply.
    ~CurlClient() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        worker_.join();
        curl_multi_cleanup(multi_);
    }

    CurlClient(const CurlClient&) = delete;
    CurlClient& operator=(const CurlClient&) = delete;

    RequestId StartRequest(HttpRequest request) override {
        RequestId id = replies_.NextId();
        {
            std::lock_guard lock(mutex_);
            queued_.push_back({id, std::move(request)});
        }
        // A wakeup sent while the worker is not polling makes its next poll return at once, so a
        // request queued at that moment does not wait.
        curl_multi_wakeup(multi_);
        return id;
    }

    std::optional<HttpReply> TakeReply(RequestId id) override { return replies_.Take(id); }

  private:
    void Run() {
        while (TakeQueued()) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            FinishDone();
            // Sleeps for at most a second, even with no transfers, and returns early on socket
            // activity, curl's own timers or a wakeup.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Each handle must leave the multi handle before clear() destroys its Transfer and cleans
        // the handle up.
        for (const auto& transfer : running_) {
            curl_multi_remove_handle(multi_, transfer->easy);
        }
        running_.clear();
    }

    // Starts the requests handed over since the last look; false once the client is dropped.
    bool TakeQueued() {
        std::vector<std::pair<RequestId, HttpRequest>> queued;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return false;
            }
            // Takes the whole queue in one swap, so the transfers are set up without holding the
            // lock.
            queued.swap(queued_);
        }
        for (auto& [id, request] : queued) {
            auto transfer = std::make_unique<Transfer>();
            transfer->id = id;
            transfer->request = std::move(request);
            if (!SetUp(*transfer) || curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
                // The failure is filed as a reply, so a caller polling this id gets an answer.
                replies_.Put(id, FailedReply(HttpFailure::Lost, transfer->request.url,
                                             "cannot start a transfer", 0));
                continue;
            }
            // Only the pointer moves; the Transfer keeps the address that SetUp gave to curl.
            running_.push_back(std::move(transfer));
        }
        return true;
    }

    void FinishDone() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The result is read before the handle is removed, because removal invalidates the
            // message. Erasing comes last, as it destroys the Transfer and its easy handle.
            Finish(*transfer, message->data.result);
            curl_multi_remove_handle(multi_, transfer->easy);
            std::erase_if(running_,
                          [transfer](const auto& each) { return each.get() == transfer; });
        }
    }

    void Finish(Transfer& transfer, CURLcode code) {
        if (code != CURLE_OK) {
            HttpFailure failure = FailureOf(code, transfer);
            // Curl's own text is added only for Lost, the least specific of the failures.
            std::string detail = failure == HttpFailure::Lost ? curl_easy_strerror(code) : "";
            replies_.Put(transfer.id, FailedReply(failure, transfer.request.url, detail,
                                                  transfer.request.timeoutMs));
            return;
        }
        // An HTTP error such as 404 also ends here: curl counts the transfer as done, and the
        // caller sees the status.
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        transfer.reply.status = static_cast<int>(status);
        transfer.reply.headers = ParseHeaderBlock(transfer.headerBlock);
        replies_.Put(transfer.id, std::move(transfer.reply));
    }

    CURLM* multi_ = nullptr;
    ReplyBox replies_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::vector<std::pair<RequestId, HttpRequest>> queued_;
    std::vector<std::unique_ptr<Transfer>> running_;  // the worker's alone
    std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient() {
    return std::make_unique<CurlClient>();
}

}  // namespace zf
