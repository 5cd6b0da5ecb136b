// Fuzz target: reading a received ICMP datagram in the ping window's echo.
// Any bytes are read without reaching outside them, and what counts as the
// reply is an echo reply with the request's id and sequence where its
// header says it begins. Input: one byte whose low bit says whether an IP
// header leads, the id and the sequence (two bytes each, high byte first),
// then the datagram.
#include "IcmpReply.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_icmp_reply: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    const bool withIpHeader = (data[0] & 1) != 0;
    const auto id = static_cast<std::uint16_t>((data[1] << 8) | data[2]);
    const auto sequence = static_cast<std::uint16_t>((data[3] << 8) | data[4]);
    // A copy of exactly the datagram's size, so that the sanitizer sees any
    // read beyond it.
    const std::vector<unsigned char> datagram(data + 5, data + size);
    const unsigned char* bytes = datagram.empty() ? nullptr : datagram.data();
    const bool reply = linkset::IsEchoReply(bytes, datagram.size(), withIpHeader, id, sequence);
    if (!reply)
        return 0;
    const size_t offset = withIpHeader ? size_t(datagram[0] & 0x0F) * 4 : 0;
    require(!withIpHeader || offset >= 20, "an IP header shorter than 20 bytes was skipped");
    require(datagram.size() >= offset + 8, "a reply shorter than its headers");
    require(datagram[offset] == 0, "not an echo reply");
    require(datagram[offset + 4] == (id >> 8) && datagram[offset + 5] == (id & 0xFF), "another id");
    require(datagram[offset + 6] == (sequence >> 8) && datagram[offset + 7] == (sequence & 0xFF), "another sequence");
    return 0;
}
