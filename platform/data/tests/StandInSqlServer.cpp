#include "StandInSqlServer.h"

#include <QByteArray>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace clinictest {

namespace {

// Also bounds each wait in readExactly, so a silent client holds answer() for at most this long
// per read.
constexpr int kIdleMilliseconds = 5000;  // no client for this long: stop serving
constexpr char kLoginPacket = 0x10;
constexpr char kReplyPacket = 0x04;

// Loops because recv may return fewer bytes than asked. A timeout, a closed peer (recv 0) or an
// error gives false, and the buffer is then partly filled.
bool readExactly(int socket, char* into, qsizetype size)
{
    while (size > 0) {
        pollfd ready{socket, POLLIN, 0};
        if (::poll(&ready, 1, kIdleMilliseconds) <= 0)
            return false;
        const ssize_t got = ::recv(socket, into, size_t(size), 0);
        if (got <= 0)
            return false;
        into += got;
        size -= got;
    }
    return true;
}

/// One whole message (its packets up to the one marked last): its type and payload.
bool readMessage(int socket, char& type, QByteArray& payload)
{
    payload.clear();
    for (;;) {
        char header[8];
        if (!readExactly(socket, header, 8))
            return false;
        type = header[0];
        // The big-endian length counts the 8 header bytes too: a length of 0x0010 leaves 8 payload
        // bytes.
        const int length = qFromBigEndian<quint16>(header + 2);
        if (length < 8)
            return false;
        QByteArray part(length - 8, '\0');
        if (!readExactly(socket, part.data(), part.size()))
            return false;
        payload += part;
        // Bit 0x01 of the status byte marks the last packet; without it the next packet's payload
        // is appended to this message.
        if (header[1] & 0x01)
            return true;
    }
}

void sendMessage(int socket, const QByteArray& payload)
{
    QByteArray packet(8, '\0');
    packet[0] = kReplyPacket;
    packet[1] = 0x01;  // last packet
    // The length includes the header, so the 18-byte pre-login answer goes out as a 26-byte
    // packet.
    qToBigEndian<quint16>(quint16(payload.size() + 8), packet.data() + 2);
    packet[6] = 1;
    packet += payload;
    (void)::send(socket, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
}

template <typename T>
void appendLittle(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    // Writes the low byte first: quint16 0x0002 becomes the bytes 02 00.
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

QByteArray utf16(const QString& text)
{
    // Two bytes per UTF-16 unit, as the string stores them, with no terminator.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

/// The pre-login answer: a server version and "encryption not supported".
QByteArray preLoginAnswer()
{
    const char options[] = {0x00, 0x00, 0x0B, 0x00, 0x06,  // VERSION at 11, 6 bytes
                            0x01, 0x00, 0x11, 0x00, 0x01,  // ENCRYPTION at 17, 1 byte
                            char(0xFF), 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02};
    return QByteArray(options, sizeof options);
}

/// An ERROR token 18456 (login failed, class 14) and a DONE marked as error.
QByteArray loginFailedAnswer(const QString& user)
{
    const QString message = QStringLiteral("Login failed for user '%1'.").arg(user);
    const QString server = QStringLiteral("standin");
    QByteArray body;
    appendLittle<qint32>(body, 18456);
    body += char(1);   // state
    body += char(14);  // class
    // The length is counted in characters, not bytes: "Login failed for user 'sa'." gives 27,
    // followed by 54 bytes of text.
    appendLittle<quint16>(body, quint16(message.size()));
    body += utf16(message);
    body += char(server.size());
    body += utf16(server);
    body += char(0);  // no procedure
    appendLittle<qint32>(body, 1);
    QByteArray tokens;
    tokens += char(0xAA);
    // The token's length covers only the body that follows it, not the type byte or the length
    // itself.
    appendLittle<quint16>(tokens, quint16(body.size()));
    tokens += body;
    tokens += char(0xFD);
    appendLittle<quint16>(tokens, 0x0002);  // DONE_ERROR
    appendLittle<quint16>(tokens, 0);
    appendLittle<quint64>(tokens, 0);
    return tokens;
}

/// A text of the login packet: its offset and length in characters at `at`.
QString loginText(const QByteArray& login, int at, bool obfuscated)
{
    // Any pair or text that falls outside the payload gives an empty string rather than a read
    // past the end.
    if (login.size() < at + 4)
        return QString();
    const int offset = qFromLittleEndian<quint16>(login.constData() + at);
    const int characters = qFromLittleEndian<quint16>(login.constData() + at + 2);
    if (login.size() < offset + characters * 2)
        return QString();
    QByteArray bytes = login.mid(offset, characters * 2);
    if (obfuscated) {
        // The password's bytes are sent with their halves swapped and XOR 0xA5.
        for (char& b : bytes) {
            const auto x = quint8(quint8(b) ^ 0xA5);
            // Undoes the client's steps in reverse order, XOR first and then the swap: a received
            // 0xB3 XOR 0xA5 gives 0x16, and the swap gives 0x61.
            b = char(quint8((x >> 4) | (x << 4)));
        }
    }
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), characters);
}

}  // namespace

StandInSqlServer::StandInSqlServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0
        || ::listen(m_listener, 4) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    // Left at 0 when any socket step fails; no thread is started then.
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

StandInSqlServer::~StandInSqlServer()
{
    // serve() sees the flag within about 100 ms, or after the client it is answering is done.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QList<ReceivedLogin> StandInSqlServer::logins() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy, so the caller never holds a reference to the list the thread appends to.
    return m_logins;
}

void StandInSqlServer::serve()
{
    int idle = 0;
    while (!m_stop && idle < kIdleMilliseconds) {
        pollfd ready{m_listener, POLLIN, 0};
        // An error from poll counts as idle time too, so the loop still ends after 50 empty rounds
        // (5000 ms).
        if (::poll(&ready, 1, 100) <= 0) {
            idle += 100;
            continue;
        }
        idle = 0;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        answer(client);
        ::close(client);
    }
}

void StandInSqlServer::answer(int client)
{
    char type = 0;
    QByteArray payload;
    // The first message's type is not checked; whatever the client sends first is taken as its
    // pre-login.
    if (!readMessage(client, type, payload))
        return;
    sendMessage(client, preLoginAnswer());
    if (!readMessage(client, type, payload) || type != kLoginPacket)
        return;
    // The fixed part of LOGIN7 ends at 36; then offset/length pairs:
    // host 36, user 40, password 44, application 48, server 52, …, database 68.
    ReceivedLogin login{loginText(payload, 40, false), loginText(payload, 44, true), loginText(payload, 68, false)};
    {
        // The lock guards only the append, so the reply below is sent without holding it.
        std::lock_guard lock(m_mutex);
        m_logins << login;
    }
    sendMessage(client, loginFailedAnswer(login.user));
}

}  // namespace clinictest
