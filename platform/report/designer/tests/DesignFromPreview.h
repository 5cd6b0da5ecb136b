#pragma once
// Designing a window's report from its preview, as a clerk does it: a click
// on 设计 in the preview's tool bar, an object added in the designer, 保存,
// and the preview shows the change. The window tests of every program that
// offers 设计 share it.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {
class ScriptedDialogService;
}

namespace reporttest {

/// What the queued answers saw.
struct DesignRun {
    bool designButton = false;     ///< the preview had a 设计 button
    QString designerTitle;         ///< the designer's window title
    QStringList missingFields;     ///< expressions the field list lacked
    QStringList shownAfter;        ///< page 1 of the preview after saving
};

/// The text the designer adds to the template's first band.
QString designedText();

/// Queues the answers for the next preview: click 设计, check that the
/// designer's field list offers `fields` ("[RDD_Main.sID]", "[nday]"), add
/// designedText() to the first band, save, close the designer and then
/// the preview.
void designFromNextPreview(platform::ScriptedDialogService& dialogs, const QStringList& fields, DesignRun& run);

/// The template at `path` holds the designed text, and "<path>.bak" holds
/// `before`, the file as it was.
void expectDesignedWithBackup(const QString& path, const QByteArray& before);

/// The file's bytes ("" when it cannot be read).
QByteArray fileBytes(const QString& path);

}  // namespace reporttest
