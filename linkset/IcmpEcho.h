#pragma once
// One ICMP echo: send a request to a host and wait for its reply. The ping
// window works through this interface; tests give a fake.
#include "Ipv4Address.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

namespace linkset {

/// A host that cannot be resolved, no socket permitted, a socket error.
class IcmpError : public std::runtime_error {
public:
    explicit IcmpError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class IcmpEcho {
public:
    virtual ~IcmpEcho();

    /// The address a host text stands for (an IPv4 address as it is, a
    /// name resolved). Throws IcmpError when it cannot be resolved.
    virtual Ipv4Address resolve(const QString& host) = 0;
    /// Sends one echo request carrying the payload and waits up to timeoutMs
    /// for the matching reply; its source address, or nullopt on time-out.
    /// Throws IcmpError.
    virtual std::optional<Ipv4Address> echo(const Ipv4Address& target, const QByteArray& payload,
                                             int timeoutMs) = 0;

    /// The system's ICMP: a datagram ("ping") socket where the system grants
    /// one, else a raw socket; an error naming what is missing otherwise.
    static IcmpEcho& system();
};

}  // namespace linkset
