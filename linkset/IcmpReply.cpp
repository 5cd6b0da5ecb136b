/*
 * Decides whether a received ICMP datagram is the reply to one echo request. It first skips an
 * IPv4 header when there is one, then checks the type byte and the identifier and sequence words,
 * which are read in network byte order.
 */
#include "IcmpReply.h"

namespace linkset {

namespace {

constexpr unsigned char kEchoReply = 0;
constexpr std::size_t kIcmpHeaderSize = 8;
constexpr std::size_t kMinIpHeaderSize = 20;

std::uint16_t wordAt(const unsigned char* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

}  // namespace

bool IsEchoReply(const unsigned char* data, std::size_t size, bool withIpHeader, std::uint16_t id,
                 std::uint16_t sequence)
{
    if (withIpHeader) {
        if (size < kMinIpHeaderSize)
            return false;
        // The low nibble counts 32-bit words, so a first byte of 0x45 gives 5 * 4 = 20 bytes and
        // 0x4F gives 60.
        const std::size_t headerSize = std::size_t(data[0] & 0x0F) * 4;
        if (headerSize < kMinIpHeaderSize || size < headerSize + kIcmpHeaderSize)
            return false;
        data += headerSize;
        size -= headerSize;
    }
    if (size < kIcmpHeaderSize)
        return false;
    return data[0] == kEchoReply && wordAt(data + 4) == id && wordAt(data + 6) == sequence;
}

}  // namespace linkset
