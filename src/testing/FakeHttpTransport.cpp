/*
 * Replaces the network with two lists: sent_ keeps a copy of every request, and pending_ holds
 * those still without a delivered answer. Send and Respond only store; completions run inside
 * Poll, in the order the requests were sent.
 */
#include "testing/FakeHttpTransport.h"

#include <algorithm>

namespace platform {

HttpResponse FakeHttpTransport::Reply(int status, core::Bytes body, HttpHeaders headers) {
    HttpResponse response;
    response.status = status;
    response.reason = ReasonPhrase(status);
    response.body = std::move(body);
    response.headers = std::move(headers);
    // Error text starts at 400: a 404 carries both a status and an error, a 302 only its status.
    if (status >= 400) {
        response.error = StatusErrorText(status);
    }
    return response;
}

HttpResponse FakeHttpTransport::ReplyText(int status, const std::string& body,
                                          HttpHeaders headers) {
    return Reply(status, core::Bytes(body.begin(), body.end()), std::move(headers));
}

HttpResponse FakeHttpTransport::Failure(std::string error, bool timedOut) {
    // The status keeps its default, since no HTTP answer came.
    HttpResponse response;
    response.error = std::move(error);
    response.timedOut = timedOut;
    return response;
}

bool FakeHttpTransport::Respond(HttpRequestId id, HttpResponse response) {
    for (Entry& entry : pending_) {
        // The first answer wins; a second Respond for the same id returns false.
        if (entry.id == id && !entry.answered) {
            entry.answered = true;
            entry.response = std::move(response);
            return true;
        }
    }
    return false;
}

std::vector<HttpRequestId> FakeHttpTransport::PendingIds() const {
    std::vector<HttpRequestId> ids;
    for (const Entry& entry : pending_) {
        ids.push_back(entry.id);
    }
    return ids;
}

HttpRequestId FakeHttpTransport::Send(HttpRequest request, HttpCompletion done) {
    const HttpRequestId id = nextId_++;
    // Copied here before the original is moved into pending_, so the record survives delivery and
    // cancelling.
    sent_.push_back(Sent{id, request});
    pending_.push_back(Entry{id, std::move(request), std::move(done), false, {}});
    return id;
}

bool FakeHttpTransport::Cancel(HttpRequestId id) {
    auto it =
        std::find_if(pending_.begin(), pending_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == pending_.end()) {
        return false;
    }
    // The completion is dropped with the entry and never called.
    pending_.erase(it);
    return true;
}

void FakeHttpTransport::Poll() {
    // Only what is pending now: requests sent by a completion wait for the next Poll.
    std::vector<HttpRequestId> ids = PendingIds();
    for (HttpRequestId id : ids) {
        // Looked up again by id each time, because a completion may send or cancel and so
        // invalidate iterators.
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == pending_.end()) {
            continue;  // cancelled by an earlier completion
        }
        // An answer from Respond is delivered even while held; only the handler is kept back.
        if (!it->answered) {
            if (hold_ || !handler_) {
                continue;
            }
            it->response = handler_(it->request);
        }
        // Taken out of the list before the completion runs, so the completion can change pending_
        // freely and the entry cannot be delivered twice.
        Entry entry = std::move(*it);
        pending_.erase(it);
        if (entry.done) {
            entry.done(entry.response);
        }
    }
}

}  // namespace platform
