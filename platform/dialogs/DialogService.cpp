#include "DialogService.h"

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

DialogService& DialogService::instance()
{
    DialogService* installed = g_installed;
    if (QCoreApplication* app = QCoreApplication::instance())
        installed = static_cast<DialogService*>(app->property(kProperty).value<void*>());
    if (installed)
        return *installed;
    static QtDialogService qtService;
    return qtService;
}

void DialogService::setInstance(DialogService* service)
{
    g_installed = service;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kProperty, QVariant::fromValue(static_cast<void*>(service)));
}

}  // namespace platform
