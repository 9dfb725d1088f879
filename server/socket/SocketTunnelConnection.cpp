/*
 * Carries out one exchange of a tunnel: the client's messages are delivered first, so that replies
 * they cause can leave in the same answer, then queued frames are taken out and the closing state
 * is settled.
 */
#include "server/socket/SocketTunnelConnection.h"

#include "platform/socket/wire/SocketTunnel.h"

namespace server {

SocketTunnelConnection::SocketTunnelConnection(std::string tunnelId, uint64_t id, std::string peer,
                                               Limits limits, SocketConnectionOwner& owner,
                                               std::string logDomain)
    : SocketConnection(id, std::move(peer), limits, owner, std::move(logDomain)),
      tunnelId_(std::move(tunnelId)) {}

SocketTunnelConnection::Output SocketTunnelConnection::Exchange(
    std::vector<platform::SocketMessage> messages, bool clientCloses) {
    // The connection may close while its messages are handled (a Kick, a malformed request):
    // keep it alive to the end of the exchange.
    auto keep = shared_from_this();
    Touch();
    for (auto& message : messages) {
        if (!Deliver(std::move(message)))
            break;
    }
    Output out;
    size_t bytes = 0;
    // With a limit of 100, queued frames of 60, 30 and 20 bytes send the first two, 90 in all, and
    // leave the third.
    while (!queue_.empty() &&
           bytes + queue_.front()->size() <= platform::kMaxSocketTunnelFrameBytes) {
        bytes += queue_.front()->size();
        pendingBytes_ -= queue_.front()->size();
        out.frames.push_back(*queue_.front());
        queue_.pop_front();
    }
    // A close that waits for the queue is completed only once the last frame has been taken.
    if (closing_ && queue_.empty())
        Finish(closeReason_);
    if (clientCloses)
        Close("closed by the peer");
    out.closed = closed_;
    return out;
}

}  // namespace server
