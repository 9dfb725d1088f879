#include "platform/http/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "core/Statics.h"

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

uint16_t Checksum(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2) {
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    }
    if (size % 2) {
        sum += static_cast<uint32_t>(data[size - 1] << 8);
    }
    while (sum >> 16) {
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return static_cast<uint16_t>(~sum);
}

int OpenIcmpSocket() {
    return ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
}

// A ping that is over before it began.
class FailedPing : public Ping {
public:
    explicit FailedPing(std::string ip) : ip_(std::move(ip)) {}
    bool isDone() override { return true; }
    int time() const override { return -1; }
    const std::string& ip() const override { return ip_; }

private:
    std::string ip_;
};

class IcmpPing : public Ping {
public:
    IcmpPing(std::string ip, int fd, uint16_t sequence)
        : ip_(std::move(ip)), fd_(fd), sequence_(sequence), sent_(SteadyClock::now()) {}
    ~IcmpPing() override { Close(); }

    bool isDone() override {
        if (fd_ < 0) {
            return true;
        }
        uint8_t buffer[256];
        while (true) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    return false;
                }
                if (errno == EINTR) {
                    continue;
                }
                Close();  // an ICMP error (unreachable) or a broken socket
                return true;
            }
            // The datagram socket gives the ICMP message without the IP header.
            if (n >= 8 && buffer[0] == ICMP_ECHOREPLY &&
                static_cast<uint16_t>(buffer[6] << 8 | buffer[7]) == sequence_) {
                const auto elapsed = SteadyClock::now() - sent_;
                time_ = static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
                Close();
                return true;
            }
        }
    }
    int time() const override { return time_; }
    const std::string& ip() const override { return ip_; }

private:
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    std::string ip_;
    int fd_;
    uint16_t sequence_;
    SteadyClock::time_point sent_;
    int time_ = -1;
};

std::shared_ptr<PingService>& CurrentSlot() {
    static std::shared_ptr<PingService> current;
    static const bool registered = [] {
        core::Statics::Register("platform::PingService", [] { CurrentSlot().reset(); });
        return true;
    }();
    (void)registered;
    return current;
}

}  // namespace

PingService& PingService::Current() {
    auto& slot = CurrentSlot();
    if (!slot) {
        slot = std::make_shared<IcmpPingService>();
    }
    return *slot;
}

void PingService::SetCurrent(std::shared_ptr<PingService> service) {
    CurrentSlot() = std::move(service);
}

bool IcmpPingService::Available() {
    const int fd = OpenIcmpSocket();
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

std::shared_ptr<Ping> IcmpPingService::Start(const std::string& address) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (::inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) {
        return std::make_shared<FailedPing>(address);
    }
    const int fd = OpenIcmpSocket();
    if (fd < 0) {
        return std::make_shared<FailedPing>(address);
    }
    static std::atomic<uint16_t> nextSequence{1};
    const uint16_t sequence = nextSequence++;
    uint8_t packet[16] = {};
    packet[0] = ICMP_ECHO;
    packet[6] = static_cast<uint8_t>(sequence >> 8);
    packet[7] = static_cast<uint8_t>(sequence & 0xFF);
    std::memcpy(packet + 8, "arena-ok", 8);
    const uint16_t sum = Checksum(packet, sizeof packet);  // the kernel redoes it with its id
    packet[2] = static_cast<uint8_t>(sum >> 8);
    packet[3] = static_cast<uint8_t>(sum & 0xFF);
    if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&target),
                 sizeof target) < 0) {
        ::close(fd);
        return std::make_shared<FailedPing>(address);
    }
    return std::make_shared<IcmpPing>(address, fd, sequence);
}

}  // namespace platform
