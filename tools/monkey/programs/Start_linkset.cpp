#include "ProgramStart.h"

#include "IcmpEcho.h"
#include "LinksetStartup.h"

namespace monkey {

namespace {

/// Every host answers at once from its own address: the ping window runs
/// its whole path without a packet on the network or a name look-up.
class AnsweringEcho final : public linkset::IcmpEcho {
public:
    linkset::Ipv4Address resolve(const QString& host) override
    {
        return linkset::Ipv4Address::parse(host).value_or(linkset::Ipv4Address(0x7f000001));
    }
    std::optional<linkset::Ipv4Address> echo(const linkset::Ipv4Address& target, const QByteArray&, int) override
    {
        return target;
    }
};

}  // namespace

RunningProgram startLinkset(const ProgramPlace& place)
{
    static AnsweringEcho echo;
    auto program = std::make_shared<linkset::LinksetProgram>(linkset::StartLinkset(place.installation, &echo));
    return {program, program->window.get()};
}

}  // namespace monkey
