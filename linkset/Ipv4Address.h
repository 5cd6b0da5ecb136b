#pragma once
// An IPv4 address as the ping window sends to and hears from it. Kept to
// what the window needs so the tool does not load a network library at
// start-up for one address type and one name look-up.
#include <QString>

#include <cstdint>
#include <optional>

namespace linkset {

class Ipv4Address {
public:
    /// host order, as in 127.0.0.1 == 0x7f000001
    explicit Ipv4Address(std::uint32_t value = 0) : m_value(value) {}

    /// A dotted address ("10.0.0.9"); nullopt for anything else.
    static std::optional<Ipv4Address> parse(const QString& text);
    /// True for a text that is an IPv6 address.
    static bool isIpv6(const QString& text);

    std::uint32_t value() const { return m_value; }
    QString toString() const;
    bool operator==(const Ipv4Address&) const = default;

private:
    std::uint32_t m_value;
};

}  // namespace linkset
