// Fuzz target: the connection-string parser and the password masking.
// Beyond not crashing, it holds them to what the rest of the system relies
// on: a parsed string survives being written back out, and a password the
// parser reads is never left readable by the masking, in the string itself
// or in a data-layer error that carries it.
#include "ConnectionString.h"
#include "ConnectionTarget.h"
#include "DbError.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_connection_string: %s\n", what);
        std::abort();
    }
}

void checkPasswordsMasked(const QString& text, const platform::ConnectionString& cs)
{
    const QString masked = platform::ConnectionString::maskPasswords(text);
    require(platform::ConnectionString::maskPasswords(masked) == masked, "masking twice changes the text");
    for (const auto& [key, value] : cs.entries()) {
        if (!platform::ConnectionString::isPasswordKey(key))
            continue;
        // No piece of the password of four or more characters may be left.
        // A piece without quote characters stands in the text as it stands
        // in the value; one found once in the text is the password's own.
        // The mask itself is taken out first: "Password=" and its "***"
        // would otherwise pass for a piece such as "rd=*".
        const auto unmasked = [](QString shown) { return shown.replace(QStringLiteral("******"), QChar(0xFFFF)); };
        const QString shownMasked = unmasked(masked);
        const QString error = unmasked(platform::DbError(text).message());
        static const QRegularExpression kQuoteCharacters(QStringLiteral("[\"'{}]"));
        for (qsizetype from = 0; from + 4 <= value.size(); ++from) {
            const QString piece = value.mid(from, 4);
            if (piece.contains(kQuoteCharacters) || text.count(piece) != 1)
                continue;
            require(!shownMasked.contains(piece), "a piece of a password survives the masking");
            require(!error.contains(piece), "a piece of a password survives in a data-layer error");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::ConnectionString::maskPasswords(text);
    try {
        const platform::ConnectionString cs = platform::ConnectionString::parse(text);
        checkPasswordsMasked(text, cs);
        const platform::ConnectionString again = platform::ConnectionString::parse(cs.toString());
        require(again.entries() == cs.entries(), "a parsed string does not survive being written out");
        platform::ConnectionTarget::fromConnectionString(text, QStringLiteral("/nonexistent/installation"));
    } catch (const platform::DbError&) {
        // Malformed input is an error with a message: that is the contract.
    }
    return 0;
}
