/*
 * Converts between dotted text and a host-order 32-bit value using inet_pton and inet_ntop,
 * swapping byte order with ntohl and htonl; input text is trimmed first.
 */
#include "Ipv4Address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace linkset {

std::optional<Ipv4Address> Ipv4Address::parse(const QString& text)
{
    in_addr address{};
    // inet_pton returns 1 only for a valid address, so both 0 (not an address) and -1 give
    // nullopt.
    if (::inet_pton(AF_INET, text.trimmed().toLatin1().constData(), &address) != 1)
        return std::nullopt;
    return Ipv4Address(ntohl(address.s_addr));
}

bool Ipv4Address::isIpv6(const QString& text)
{
    in6_addr address{};
    return ::inet_pton(AF_INET6, text.trimmed().toLatin1().constData(), &address) == 1;
}

QString Ipv4Address::toString() const
{
    in_addr address{};
    address.s_addr = htonl(m_value);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return QString::fromLatin1(text);
}

}  // namespace linkset
