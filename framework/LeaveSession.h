#pragma once
// Leaving the record a window shows: the one question when it holds unsaved
// changes, its answer settled through the guarded path.
//
//     if (!framework::LeaveSession(*m_session, QStringLiteral("数据")))
//         event->ignore();   // 取消, or a save that failed (shown)
#include <QString>

namespace platform {
class Session;
}

namespace framework {

/// Asks DialogService::askToLeave(what, leaving) when the session holds
/// unsaved changes (otherwise the answer is to discard: an edit begun
/// without a change simply ends) and settles the answer. True when the
/// record may be left; a failed or refused save is shown, under
/// errorTitle, and keeps the record.
bool LeaveSession(platform::Session& session, const QString& what, const QString& leaving = QStringLiteral("关闭"),
                  const QString& errorTitle = QString());

}  // namespace framework
