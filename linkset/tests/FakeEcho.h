#pragma once
// An ICMP client that sends nothing: it answers from a script and records
// what it was asked.
#include "IcmpEcho.h"

#include <QStringList>

namespace linksettest {

struct FakeEcho : linkset::IcmpEcho {
    /// The reply's source; nullopt is a time-out.
    std::optional<linkset::Ipv4Address> reply;
    /// Thrown by resolve when set.
    QString resolveError;
    QStringList resolved;
    QList<QByteArray> payloads;

    linkset::Ipv4Address resolve(const QString& host) override
    {
        resolved << host;
        if (!resolveError.isEmpty())
            throw linkset::IcmpError(resolveError);
        return linkset::Ipv4Address::parse(host).value_or(linkset::Ipv4Address(0x0a000009));  // 10.0.0.9
    }
    std::optional<linkset::Ipv4Address> echo(const linkset::Ipv4Address&, const QByteArray& payload, int) override
    {
        payloads << payload;
        return reply;
    }
};

}  // namespace linksettest
