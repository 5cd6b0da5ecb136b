/*
 * Builds the framework exception, keeping the QString beside what(), and turns any exception into
 * display text, checking KtError before DbError.
 */
#include "KtError.h"

#include "DbError.h"

namespace framework {

KtError::KtError(const QString& message, bool reported)
    : std::runtime_error(message.toStdString()), platform::ReportedMark(reported), m_message(message) {}

QString ErrorText(const std::exception& e)
{
    if (auto* kt = dynamic_cast<const KtError*>(&e))
        return kt->message();
    if (auto* db = dynamic_cast<const platform::DbError*>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

}  // namespace framework
