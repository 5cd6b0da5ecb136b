/*
 * Implements DialogService with real Qt widgets. Each method builds its dialog on the stack,
 * parented to the active window, runs it with exec(), and maps the result back to the platform's
 * types. Message boxes convert buttons and icons both ways and are widened so their titles are not
 * cut, while both file dialogs share runFileDialog.
 */
#include "QtDialogService.h"

#include "ProgramTitle.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace platform {

namespace {

// exec() of a QMessageBox with standard buttons returns the pressed button's value; any value not
// listed becomes None.
DialogButton fromQt(int b)
{
    switch (b) {
    case QMessageBox::Ok: return DialogButton::Ok;
    case QMessageBox::Cancel: return DialogButton::Cancel;
    case QMessageBox::Yes: return DialogButton::Yes;
    case QMessageBox::No: return DialogButton::No;
    case QMessageBox::Abort: return DialogButton::Abort;
    case QMessageBox::Retry: return DialogButton::Retry;
    case QMessageBox::Ignore: return DialogButton::Ignore;
    default: return DialogButton::None;
    }
}

QMessageBox::Icon toQt(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::Information: return QMessageBox::Information;
    case DialogIcon::Warning: return QMessageBox::Warning;
    case DialogIcon::Critical: return QMessageBox::Critical;
    case DialogIcon::Question: return QMessageBox::Question;
    case DialogIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QWidget* parentWindow()
{
    // Null when no window of the application is active, and the dialog is then a top-level window.
    return QApplication::activeWindow();
}

/// The width a dialog needs to show its whole title: the title plus the
/// title bar's icon and buttons (about six text lines high, in any font).
int titleWidth(const QWidget& dialog)
{
    const QFontMetrics metrics = dialog.fontMetrics();
    // A 200-pixel title in a font 16 pixels high asks for 200 + 96 = 296 pixels.
    return metrics.horizontalAdvance(dialog.windowTitle()) + 6 * metrics.height();
}

/// A message box sizes itself to its text; a short text under a long title
/// would cut the title. An invisible strut across the box's layout makes it
/// at least as wide as its title needs.
void widenToTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    const int wanted = titleWidth(box);
    // Zero height and a fixed vertical policy, on a new last row across every column, so it adds
    // width but no height.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

QMessageBox::StandardButton QtDialogService::standardButton(DialogButton b)
{
    switch (b) {
    case DialogButton::Ok: return QMessageBox::Ok;
    case DialogButton::Cancel: return QMessageBox::Cancel;
    case DialogButton::Yes: return QMessageBox::Yes;
    case DialogButton::No: return QMessageBox::No;
    case DialogButton::Abort: return QMessageBox::Abort;
    case DialogButton::Retry: return QMessageBox::Retry;
    case DialogButton::Ignore: return QMessageBox::Ignore;
    case DialogButton::None: break;
    }
    return QMessageBox::NoButton;
}

DialogButton QtDialogService::message(const QString& text, const QString& caption, DialogIcon icon,
                                      const QList<DialogButton>& buttons, DialogButton defaultButton,
                                      const QString& details)
{
    // An empty caption falls back to ProgramTitle().
    QMessageBox box(toQt(icon), caption.isEmpty() ? ProgramTitle() : caption,
                    text, QMessageBox::NoButton, parentWindow());
    box.setDetailedText(details);
    for (DialogButton b : buttons) {
        QPushButton* button = box.addButton(standardButton(b));
        // A defaultButton of None matches no requested button, leaving the choice to the style.
        if (b == defaultButton)
            box.setDefaultButton(button);
    }
    if (buttons.isEmpty())
        box.addButton(QMessageBox::Ok);
    widenToTitle(box);
    return fromQt(box.exec());
}

std::optional<QString> QtDialogService::inputText(const QString& caption, const QString& prompt,
                                                  const QString& initial)
{
    QInputDialog dialog(parentWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    // As narrow as its prompt, the box would cut a longer title.
    dialog.setMinimumWidth(titleWidth(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

namespace {

QString runFileDialog(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.caption, request.folder, request.filter);
    dialog.setAcceptMode(mode);
    // Opening requires an existing file, while saving accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QString selected = selectedFileFilter(request.filter, request.filterIndex);
    if (!selected.isEmpty())
        dialog.selectNameFilter(selected);
    // Qt's own default suffix applies inside the dialog; withDefaultSuffix below also covers a
    // name that was returned without one.
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return withDefaultSuffix(dialog.selectedFiles().constFirst(), request.defaultSuffix);
}

}  // namespace

QString QtDialogService::openFile(const FileDialogRequest& request)
{
    return runFileDialog(parentWindow(), request, QFileDialog::AcceptOpen);
}

QString QtDialogService::saveFile(const FileDialogRequest& request)
{
    return runFileDialog(parentWindow(), request, QFileDialog::AcceptSave);
}

int QtDialogService::execModal(QDialog& dialog)
{
    return dialog.exec();
}

}  // namespace platform
