#pragma once
// Every message box, input box, file dialog and modal window of the programs
// goes through one DialogService, so tests can answer them from a script
// (ScriptedDialogService) while the programs show real Qt dialogs
// (QtDialogService).
#include "Session.h"

#include <QList>
#include <QString>

#include <optional>

class QDialog;
class QWidget;

namespace platform {

enum class DialogButton { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore };
enum class DialogIcon { None, Information, Warning, Critical, Question };

/// How a file dialog opens beyond its caption, folder and filter.
struct FileDialogRequest {
    QString caption;
    QString folder;
    QString filter;            ///< Qt form: "名称 (*.a);;名称 (*.b)"
    int filterIndex = 1;       ///< the filter selected at first, counted from 1
    QString defaultSuffix;     ///< added (after a ".") to a name chosen without one
};

/// A filter in the classic form "名称|*.A|名称|*.B" in Qt's form.
QString fileFilterFromPairs(const QString& pairs);
/// The path with ".suffix" added when its file name has no suffix.
QString withDefaultSuffix(const QString& path, const QString& suffix);
/// The filterIndex-th filter (from 1) of a Qt filter; "" when there is none.
QString selectedFileFilter(const QString& filter, int filterIndex);

class DialogService {
public:
    virtual ~DialogService();

    /// A message box; returns the button pressed. defaultButton is the one
    /// Enter presses (None: the style's choice, the first). details, when
    /// given, is shown only on request (the box's "显示详细信息…" button).
    virtual DialogButton message(const QString& text, const QString& caption, DialogIcon icon,
                                 const QList<DialogButton>& buttons,
                                 DialogButton defaultButton = DialogButton::None,
                                 const QString& details = QString()) = 0;
    /// A one-line input box; nullopt when cancelled.
    virtual std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                             const QString& initial) = 0;
    /// File dialogs; "" when cancelled. A name chosen without a suffix gets
    /// the request's default suffix.
    virtual QString openFile(const FileDialogRequest& request) = 0;
    virtual QString saveFile(const FileDialogRequest& request) = 0;
    /// Runs a modal window and returns its result (QDialog::Accepted / Rejected).
    virtual int execModal(QDialog& dialog) = 0;

    /// The box of a failure: the message's sentences for the clerk as its
    /// text, its engine text, statement and component names as its details
    /// (the rule of splitFailureText), passwords masked. An OK button.
    void failure(const QString& message, const QString& caption = QString(),
                 DialogIcon icon = DialogIcon::Critical);

    // Conveniences over message().
    void information(const QString& text, const QString& caption = QString());
    void warning(const QString& text, const QString& caption = QString());
    void error(const QString& text, const QString& caption = QString());
    /// Yes/No question; true for Yes.
    bool confirm(const QString& text, const QString& caption = QString());
    /// The one question before unsaved work is left: "<what>还没有保存，要
    /// 保存吗？" with 是 (save, then <leaving>), 否 (drop the changes, then
    /// <leaving>) and 取消 (do not <leaving>). Closing the box is 取消.
    LeaveAnswer askToLeave(const QString& what, const QString& leaving = QStringLiteral("关闭"));
    /// Yes/No question before something is deleted: No is the default, so
    /// an Enter pressed out of habit deletes nothing. True for Yes.
    bool confirmDelete(const QString& text, const QString& caption = QString());

    /// The service the programs use; a QtDialogService unless one was installed.
    static DialogService& instance();
    /// Installs a service (not owned); nullptr restores the default. Install
    /// it after the application object exists, so that the outside library
    /// sees it too.
    static void setInstance(DialogService* service);
};

/// Shorthand for DialogService::instance().
inline DialogService& dialogs() { return DialogService::instance(); }

}  // namespace platform
