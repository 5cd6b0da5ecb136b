#pragma once
#include "DialogService.h"

namespace platform {

/// Real Qt dialogs, parented to the active window.
class QtDialogService : public DialogService {
public:
    DialogButton message(const QString& text, const QString& caption, DialogIcon icon,
                         const QList<DialogButton>& buttons, DialogButton defaultButton = DialogButton::None) override;
    std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                     const QString& initial) override;
    QString openFile(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;
    int execModal(QDialog& dialog) override;
};

}  // namespace platform
