#pragma once

#include <memory>
#include <string>

namespace platform {

// One ICMP echo in flight. Polled, never blocking: isDone() looks for the answer each time it is
// asked. time() is the round trip in milliseconds once done, or -1 when the ping failed or could
// not be sent.
class Ping {
public:
    virtual ~Ping() = default;
    virtual bool isDone() = 0;
    virtual int time() const = 0;
    virtual const std::string& ip() const = 0;
};

// Starts pings. The default service sends real ICMP echoes through an unprivileged datagram
// socket; where the system refuses that socket (net.ipv4.ping_group_range), every ping is done at
// once with time -1, i.e. the address reads as unreachable. Tests install their own service.
class PingService {
public:
    virtual ~PingService() = default;
    virtual std::shared_ptr<Ping> Start(const std::string& address) = 0;

    static PingService& Current();
    // Null puts the ICMP service back.
    static void SetCurrent(std::shared_ptr<PingService> service);
};

class IcmpPingService : public PingService {
public:
    // Only dotted IPv4 addresses; anything else is a failed ping (no name is ever resolved).
    std::shared_ptr<Ping> Start(const std::string& address) override;
    // Whether this system lets an unprivileged process open the datagram ICMP socket.
    static bool Available();
};

}  // namespace platform
