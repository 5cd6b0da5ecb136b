/*
 * Builds test fixtures. writeFile puts bytes on disk under a folder it creates. SampleData walks a
 * report template, collects the datasets and fields it references, fills one in-memory cursor per
 * dataset with three rows, and wires those cursors, a variable lookup and an image decoder into a
 * ReportSources. The SampleData owns the cursors while sources holds only raw pointers to them, so
 * sources is usable only while its SampleData lives. Picture fields are tracked under a prefixed
 * name so their cells stay null.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace reporttest {

QString writeFile(const QString& dir, const QString& name, const QByteArray& content)
{
    const QString path = QDir(dir).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed open marks the test failed without aborting it, and the path is still returned.
    if (!f.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    f.write(content);
    return path;
}

SampleData::SampleData(const platform::report::ReportTemplate& t, const QStringList& texts)
{
    using namespace platform::report;
    auto note = [this](const TextTemplate& text) {
        for (const auto& s : text.segments()) {
            if (s.isExpression && !s.expression.dataset.isEmpty())
                fields[s.expression.dataset].insert(s.expression.field);
        }
    };
    for (const Band& band : t.bands) {
        if (!band.dataset.isEmpty())
            fields[band.dataset];
        for (const ReportObject& o : band.objects) {
            note(o.text);
            note(o.pictureFile);
            if (!o.pictureDataset.isEmpty())
                fields[o.pictureDataset].insert(QStringLiteral("__picture__") + o.pictureField);
        }
    }
    qsizetype next = 0;
    // next counts across all datasets and rows, so with texts {"a","b"} the values run a, b, a, b
    // in map order; without texts row r holds r*1.25, i.e. 1.25, 2.5, 3.75.
    auto sample = [&texts, &next](double number) {
        return texts.isEmpty() ? QVariant(number) : QVariant(texts.at(next++ % texts.size()));
    };
    for (const auto& [dataset, names] : fields) {
        QStringList columns;
        for (const QString& n : names)
            columns << (n.startsWith(QStringLiteral("__picture__")) ? n.mid(11) : n);
        QList<QVariantList> rows;
        for (int r = 1; r <= 3; ++r) {
            QVariantList row;
            for (const QString& n : names)
                row << (n.startsWith(QStringLiteral("__picture__")) ? QVariant() : sample(r * 1.25));
            rows << row;
        }
        cursors.push_back(std::make_unique<MemoryCursor>(columns, rows));
        sources.cursors.push_back({dataset, cursors.back().get()});
    }
    // Names containing "Img" in any case get no answer. Otherwise, with texts, the choice depends
    // on the name's length: a 5-letter name with 3 texts takes texts[2].
    sources.variables = [texts](const QString& name) -> std::optional<QVariant> {
        if (name.contains(QStringLiteral("Img"), Qt::CaseInsensitive))
            return std::nullopt;
        if (texts.isEmpty())
            return QVariant(name + QStringLiteral("值"));
        return QVariant(texts.at(name.size() % texts.size()));
    };
    sources.oleObjectDecoder = [](const QByteArray&) { return QImage(); };
}

}  // namespace reporttest
