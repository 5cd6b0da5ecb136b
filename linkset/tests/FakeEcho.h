#pragma once
// An ICMP client that sends nothing: it answers from a script and records
// what it was asked.
#include "IcmpEcho.h"

#include <QStringList>

namespace linksettest {

struct FakeEcho : linkset::IcmpEcho {
    /// The reply's source; nullopt is a time-out.
    std::optional<QHostAddress> reply;
    /// Thrown by resolve when set.
    QString resolveError;
    QStringList resolved;
    QList<QByteArray> payloads;

    QHostAddress resolve(const QString& host) override
    {
        resolved << host;
        if (!resolveError.isEmpty())
            throw linkset::IcmpError(resolveError);
        QHostAddress address;
        return address.setAddress(host) ? address : QHostAddress(QStringLiteral("10.0.0.9"));
    }
    std::optional<QHostAddress> echo(const QHostAddress&, const QByteArray& payload, int) override
    {
        payloads << payload;
        return reply;
    }
};

}  // namespace linksettest
