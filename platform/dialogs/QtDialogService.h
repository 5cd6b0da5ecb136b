#pragma once
#include <QMessageBox>
#include "DialogService.h"

namespace platform {

/// Real Qt dialogs, parented to the active window.
class QtDialogService : public DialogService {
public:
    /// The message box button that stands for a dialog button (NoButton for None).
    static QMessageBox::StandardButton standardButton(DialogButton button);

    DialogButton message(const QString& text, const QString& caption, DialogIcon icon,
                         const QList<DialogButton>& buttons, DialogButton defaultButton = DialogButton::None,
                         const QString& details = QString()) override;
    std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                     const QString& initial) override;
    QString openFile(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;
    int execModal(QDialog& dialog) override;
};

}  // namespace platform
