/*
 * Holds the shared, non-virtual parts of DialogService: the convenience questions built on
 * message(), the lookup of the installed service, and helpers for file-dialog filters and
 * suffixes. instance() and setInstance() agree through the application object's property, with
 * g_installed as a fallback used only when no application object exists.
 */
#include "DialogService.h"

#include <QStringList>

#include <algorithm>

#include "ConnectionString.h"
#include "FailureText.h"
#include "QtDialogService.h"

#include <QCoreApplication>
#include <QVariant>

namespace platform {

namespace {

// The installed service is kept on the application object, not in a static of
// this library: the outside library is linked with its own copy of the
// platform code, and both copies must answer dialogs through the same service.
const char* const kProperty = "clinic.dialogService";
DialogService* g_installed = nullptr;  // used only before an application object exists

}  // namespace

DialogService::~DialogService() = default;

void DialogService::failure(const QString& message, const QString& caption, DialogIcon icon)
{
    // Passwords are masked before the split, so they appear in neither the text nor the details.
    const FailureText parts = splitFailureText(ConnectionString::maskPasswords(message));
    this->message(parts.text, caption, icon, {DialogButton::Ok}, DialogButton::None, parts.details);
}

void DialogService::information(const QString& text, const QString& caption)
{
    message(text, caption, DialogIcon::Information, {DialogButton::Ok});
}

void DialogService::warning(const QString& text, const QString& caption)
{
    message(text, caption, DialogIcon::Warning, {DialogButton::Ok});
}

void DialogService::error(const QString& text, const QString& caption)
{
    message(text, caption, DialogIcon::Critical, {DialogButton::Ok});
}

bool DialogService::confirm(const QString& text, const QString& caption)
{
    return message(text, caption, DialogIcon::Question, {DialogButton::Yes, DialogButton::No})
        == DialogButton::Yes;
}

LeaveAnswer DialogService::askToLeave(const QString& what, const QString& leaving)
{
    // Both %2 markers take the same argument, leaving.
    const QString text = QStringLiteral("%1还没有保存，要保存吗？\r是：保存后%2；否：放弃修改后%2；取消：不%2。").arg(what, leaving);
    switch (message(text, QStringLiteral("确认"), DialogIcon::Question,
                    {DialogButton::Yes, DialogButton::No, DialogButton::Cancel})) {
    case DialogButton::Yes:
        return LeaveAnswer::Save;
    case DialogButton::No:
        return LeaveAnswer::Discard;
    // Cancel and any other button, including None, keep the user where they are.
    default:
        return LeaveAnswer::Stay;
    }
}

bool DialogService::confirmDelete(const QString& text, const QString& caption)
{
    // The last argument, No, makes No the button that Enter presses.
    return message(text, caption, DialogIcon::Question, {DialogButton::Yes, DialogButton::No}, DialogButton::No)
        == DialogButton::Yes;
}

DialogService& DialogService::instance()
{
    DialogService* installed = g_installed;
    // Once an application object exists, its property alone decides; an unset property means no
    // service is installed, even if g_installed is set.
    if (QCoreApplication* app = QCoreApplication::instance())
        installed = static_cast<DialogService*>(app->property(kProperty).value<void*>());
    if (installed)
        return *installed;
    // Created on first use and never installed, so it serves only while nothing else is.
    static QtDialogService qtService;
    return qtService;
}

void DialogService::setInstance(DialogService* service)
{
    g_installed = service;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kProperty, QVariant::fromValue(static_cast<void*>(service)));
}

QString fileFilterFromPairs(const QString& pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(u';', u' '));
    return filters.join(QStringLiteral(";;"));
}

QString withDefaultSuffix(const QString& path, const QString& suffix)
{
    if (path.isEmpty() || suffix.isEmpty())
        return path;
    // Either separator counts; with neither, the index is -1 and the whole path is taken as the
    // name. "C:\out\report" with "xls" gives "C:\out\report.xls".
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (path.mid(slash + 1).contains(u'.'))
        return path;
    return path + u'.' + suffix;
}

QString selectedFileFilter(const QString& filter, int filterIndex)
{
    const QStringList filters = filter.split(QStringLiteral(";;"));
    // The index counts from 1: for "A (*.a);;B (*.b)", 2 gives "B (*.b)", while 0 or 3 give "".
    if (filterIndex < 1 || filterIndex > filters.size())
        return QString();
    return filters[filterIndex - 1];
}

}  // namespace platform
