#pragma once
// Reading one received ICMP datagram: is it the echo reply to the request
// this program sent? Kept apart from the socket so that any bytes a network
// can deliver can be tried on it.
#include <cstddef>
#include <cstdint>

namespace linkset {

/// Whether the bytes are an echo reply carrying this id and sequence
/// number. withIpHeader: the datagram starts with its IP header (a raw
/// socket hands it over), of the length its first byte gives. A datagram
/// shorter than its headers, or an IP header length below the minimum of
/// 20 bytes, is no reply.
bool IsEchoReply(const unsigned char* data, std::size_t size, bool withIpHeader, std::uint16_t id,
                 std::uint16_t sequence);

}  // namespace linkset
