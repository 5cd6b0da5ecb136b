#pragma once
// The template being designed, without any window: opening, every edit as
// one step of undo, and saving. The designer window and its tests drive it.
//
// Every edit is made on a copy that must still be a template the reader
// takes (margins inside the paper, sizes in range ...); one that is not is
// a ReportError with a Chinese message and changes nothing.
//
// Saving writes the file whole or not at all (FileWriter) and keeps the
// file it replaces beside it as "<name>.bak".
#include "ObjectRef.h"
#include "ReportTemplate.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QUndoStack>

#include <functional>

namespace platform::report {

class DesignSession : public QObject {
    Q_OBJECT
public:
    /// What the palette adds.
    enum class NewObject { Text, Frame, Picture, HorizontalLine, VerticalLine, CheckBox };

    explicit DesignSession(QObject* parent = nullptr);

    /// Opens a template; a file that does not exist yet starts an empty
    /// A4 template that is saved under that name. Throws ReportError with
    /// the reader's message for a file it cannot read.
    void open(const QString& path);
    const QString& fileName() const { return m_fileName; }
    const ReportTemplate& reportTemplate() const { return m_template; }
    QUndoStack& undoStack() { return m_undo; }
    /// Changed since it was opened or last saved.
    bool isModified() const { return !m_undo.isClean(); }

    /// The object, nullptr when the reference names none.
    const ReportObject* object(ObjectRef ref) const;
    /// Index of the band of that kind, -1 when there is none.
    int bandIndex(BandKind kind) const;

    /// One step of undo named `caption`: `change` edits a copy of the template.
    void edit(const QString& caption, const std::function<void(ReportTemplate&)>& change);

    /// Adds objects to a band; returns where they went.
    QList<ObjectRef> addObjects(int band, const std::vector<ReportObject>& objects, const QString& caption);
    void removeObjects(const QList<ObjectRef>& refs);
    /// Moves by a distance, never out of the band; lines move both ends.
    void moveObjects(const QList<ObjectRef>& refs, QPointF deltaMm);
    /// Grows or shrinks, within the band and never below 1 mm; lines move
    /// their second end.
    void resizeObjects(const QList<ObjectRef>& refs, QSizeF deltaMm);
    void setObject(ObjectRef ref, const ReportObject& object);
    /// Brings an object of `band` back inside the band's printed area, at
    /// least 1 mm each way.
    static void keepInBand(ReportObject& object, const ReportTemplate& tmpl, int band);

    /// Adds a band where its kind prints (title first, page footer last);
    /// returns its index. Throws ReportError when the template has one already.
    int addBand(BandKind kind, const QString& dataset = QString());
    void removeBand(int band);
    void setBandHeight(int band, double heightMm);

    /// Writes the template to its file. Throws ReportError when it cannot.
    void save();

    /// A new object of the palette's kind at a band position; `content` is
    /// a text's content or a check box's value (a dragged field's expression).
    static ReportObject newObject(NewObject kind, QPointF atMm, const QFont& font, const QString& content = QString());
    /// The step's result; only TemplateEditCommand calls it.
    void apply(const ReportTemplate& tmpl);

signals:
    /// The template changed (an edit, undo, redo, or a file opened).
    void changed();

private:
    static void checkReadable(const ReportTemplate& tmpl);

    QString m_fileName;
    ReportTemplate m_template;
    QUndoStack m_undo;
};

}  // namespace platform::report
