#include "DialogService.h"

#include "QtDialogService.h"

namespace platform {

namespace {
DialogService* g_installed = nullptr;
}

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
    if (g_installed)
        return *g_installed;
    static QtDialogService qtService;
    return qtService;
}

void DialogService::setInstance(DialogService* service)
{
    g_installed = service;
}

}  // namespace platform
