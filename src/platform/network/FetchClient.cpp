// The page: the browser's own requests through Emscripten's fetch, which call back on the
// game's thread while it waits for its next frame; the callback only files the reply, so the
// game takes it at its next poll as on the desktop. The browser keeps its reasons for a failed
// request to itself: no network, a refused connection and a server the page may not ask all
// look alike here.

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Network.h"
#include "platform/network/Replies.h"
#include "platform/network/ReplyBox.h"

namespace zf {
namespace {

// What a request needs until its callback: the fetch reads the headers and body when it is
// sent, and the callback files the reply in a box that outlives a dropped client.
struct Pending {
    std::shared_ptr<ReplyBox> replies;
    RequestId id = 0;
    HttpRequest request;
    std::vector<const char*> headers;
    double startMs = 0;
};

HttpReply ReplyOf(emscripten_fetch_t* fetch, const Pending& pending) {
    const HttpRequest& request = pending.request;
    if (fetch->status == 0) {
        bool late = emscripten_get_now() - pending.startMs >= request.timeoutMs;
        return FailedReply(late ? HttpFailure::TimedOut : HttpFailure::NoNetwork, request.url,
                           late ? "" : "or the browser would not let the page ask it",
                           request.timeoutMs);
    }
    if (fetch->numBytes > request.maxReplyBytes) {
        return FailedReply(HttpFailure::TooLarge, request.url, "", request.timeoutMs);
    }
    HttpReply reply;
    reply.status = fetch->status;
    const auto* data = reinterpret_cast<const std::uint8_t*>(fetch->data);
    reply.body.assign(data, data + fetch->numBytes);
    std::string block(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
    block.resize(emscripten_fetch_get_response_headers(fetch, block.data(), block.size()));
    reply.headers = ParseHeaderBlock(block);
    return reply;
}

void Finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
    pending->replies->Put(pending->id, ReplyOf(fetch, *pending));
    emscripten_fetch_close(fetch);
}

class FetchClient final : public HttpClient {
  public:
    RequestId StartRequest(HttpRequest request) override {
        auto pending = std::make_unique<Pending>();
        pending->replies = replies_;
        pending->id = replies_->NextId();
        pending->request = std::move(request);
        pending->startMs = emscripten_get_now();
        for (const HttpHeader& header : pending->request.headers) {
            pending->headers.push_back(header.name.c_str());
            pending->headers.push_back(header.value.c_str());
        }
        pending->headers.push_back(nullptr);

        const HttpRequest& asked = pending->request;
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strncpy(attributes.requestMethod, asked.method.c_str(),
                     sizeof attributes.requestMethod - 1);
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attributes.timeoutMSecs = static_cast<unsigned long>(asked.timeoutMs);
        attributes.requestHeaders = pending->headers.data();
        attributes.requestData = reinterpret_cast<const char*>(asked.body.data());
        attributes.requestDataSize = asked.body.size();
        attributes.onsuccess = Finished;
        attributes.onerror = Finished;
        RequestId id = pending->id;
        std::string url = asked.url;
        attributes.userData = pending.release();  // Finished takes it back
        emscripten_fetch(&attributes, url.c_str());
        return id;
    }

    std::optional<HttpReply> TakeReply(RequestId id) override { return replies_->Take(id); }

  private:
    std::shared_ptr<ReplyBox> replies_ = std::make_shared<ReplyBox>();
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient() {
    return std::make_unique<FetchClient>();
}

}  // namespace zf
