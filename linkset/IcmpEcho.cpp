/*
 * Sends one ICMP echo request to an IPv4 address and waits for the reply that matches it,
 * resolving a host name to IPv4 first. system() hands out a single SocketIcmpEcho whose counter
 * numbers the requests across calls. echo opens a new socket for each request, preferring the
 * datagram ICMP socket and falling back to a raw one. Each packet received goes to IsEchoReply
 * with the id and sequence sent, until a match arrives or the timeout runs out.
 */
#include "IcmpEcho.h"

#include "IcmpReply.h"

#include <QDeadlineTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace linkset {

IcmpEcho::~IcmpEcho() = default;

namespace {

constexpr std::uint8_t kEchoRequest = 8;
constexpr int kHeaderSize = 8;

// This is the Internet checksum: big-endian 16-bit words are summed, an odd last byte is padded
// with a zero low byte, carries are folded back, and the result is complemented. Example: bytes 08
// 00 00 00 sum to 0x0800, giving 0xF7FF.
std::uint16_t checksum(const QByteArray& bytes)
{
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        sum += static_cast<std::uint32_t>((static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1]));
    if (bytes.size() % 2)
        sum += static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.back()) << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// The high byte is stored first, in network order.
void putWord(QByteArray& bytes, int at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

// Owns the descriptor, so it is closed on every way out of echo, including each throw.
class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

QString systemError(const char* what)
{
    return QStringLiteral("%1：%2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

class SocketIcmpEcho : public IcmpEcho {
public:
    Ipv4Address resolve(const QString& host) override
    {
        if (const std::optional<Ipv4Address> address = Ipv4Address::parse(host))
            return *address;
        // An IPv6 literal is refused with its own message, because the lookup below asks only for
        // AF_INET addresses.
        if (Ipv4Address::isIpv6(host))
            throw IcmpError(QStringLiteral("只能Ping IPv4地址：%1").arg(host));
        addrinfo hints{};
        hints.ai_family = AF_INET;
        addrinfo* found = nullptr;
        const int error = ::getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found);
        if (error != 0 || !found)
            throw IcmpError(QStringLiteral("无法解析主机名“%1”：%2").arg(
                host, QString::fromLocal8Bit(error == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(error))));
        // Only the first address found is used; it is copied out before the list is freed.
        const auto* first = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
        const Ipv4Address address(ntohl(first->sin_addr.s_addr));
        ::freeaddrinfo(found);
        return address;
    }

    std::optional<Ipv4Address> echo(const Ipv4Address& target, const QByteArray& payload, int timeoutMs) override
    {
        bool raw = false;
        // The datagram socket is tried first; the raw socket is the fallback, and if both fail the
        // call throws.
        int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd < 0) {
            fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
            raw = true;
        }
        if (fd < 0)
            throw IcmpError(QStringLiteral("无法打开ICMP套接字：本程序需要CAP_NET_RAW权限，"
                                           "或者本用户的组在net.ipv4.ping_group_range之内。"));
        Socket socket(fd);

        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(target.value());

        // The counter is 16 bits, so after 65535 it wraps to 0.
        const std::uint16_t sequence = ++m_sequence;
        std::uint16_t id = static_cast<std::uint16_t>(::getpid());
        QByteArray packet(kHeaderSize, '\0');
        packet[0] = static_cast<char>(kEchoRequest);
        putWord(packet, 4, id);
        putWord(packet, 6, sequence);
        packet += payload;
        // The checksum is computed while its own field is still zero and covers the header and the
        // payload.
        putWord(packet, 2, checksum(packet));
        if (::sendto(fd, packet.constData(), static_cast<size_t>(packet.size()), 0,
                     reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
            throw IcmpError(systemError("发送Ping失败"));
        if (!raw) {
            // The system puts its own id (the socket's local port) into a
            // datagram echo; replies carry that one.
            sockaddr_in local{};
            socklen_t length = sizeof local;
            // If getsockname fails, the process id stays as the id to match.
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0)
                id = ntohs(local.sin_port);
        }

        // One deadline covers the whole wait, so packets that are skipped do not extend it.
        QDeadlineTimer deadline(timeoutMs);
        unsigned char buffer[65536];
        while (!deadline.hasExpired()) {
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(deadline.remainingTime()));
            // An interrupted poll is retried with whatever time remains.
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0)
                throw IcmpError(systemError("等待Ping应答失败"));
            // A poll that returns 0 means the time ran out, and echo returns nullopt.
            if (ready == 0)
                break;
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            // A failed receive is skipped; the loop keeps waiting until the deadline.
            if (got < 0)
                continue;
            // Anything but the reply to this request: our own request read
            // back on loopback, other programs' echoes, other ICMP messages.
            if (!IsEchoReply(buffer, size_t(got), raw, id, sequence))
                continue;
            // The reply's sender address is returned, taken from recvfrom.
            return Ipv4Address(ntohl(from.sin_addr.s_addr));
        }
        return std::nullopt;
    }

private:
    std::uint16_t m_sequence = 0;
};

}  // namespace

IcmpEcho& IcmpEcho::system()
{
    // The instance is a function-local static, so every caller shares it and its sequence counter.
    static SocketIcmpEcho echo;
    return echo;
}

}  // namespace linkset
