/*
 * Evaluates a template's expressions against the sources' cursors and variable handler. validate()
 * must run first: it checks every dataset and field the template uses and sets up a running sum
 * for each SUM over the master dataset. accumulate() adds the current master record to those sums,
 * and evaluate() returns them; sums over other datasets are computed once by a full pass and
 * cached. text() joins literals and formatted values into the printed text.
 */
#include "ExpressionEvaluator.h"

#include "CursorPass.h"
#include "DecodePicture.h"
#include "ReportError.h"
#include "ValueFormatter.h"

namespace platform::report {

// #PAGES evaluates to this single private-use character rather than to a count.
const QChar ExpressionEvaluator::kPageCountMarker = QChar(0xE000);

namespace {

// CR LF and a lone CR both become LF, so "a\r\nb" and "a\rb" both give "a\nb".
QString normaliseLineBreaks(QString text)
{
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return text;
}

}  // namespace

ExpressionEvaluator::ExpressionEvaluator(const ReportSources& sources) : m_sources(sources) {}

// Lower-cased, so "RDD_Main.nMoney" and "rdd_main.NMONEY" share one cache entry and one running
// sum.
QString ExpressionEvaluator::key(const QString& dataset, const QString& field)
{
    return dataset.toLower() + QLatin1Char('.') + field.toLower();
}

void ExpressionEvaluator::validate(const ReportTemplate& tmpl)
{
    const Band* master = tmpl.band(BandKind::MasterData);
    m_masterDataset = master ? master->dataset.toLower() : QString();
    // Cleared so a second validate starts every running sum again from zero.
    m_runningSums.clear();
    for (const Band& band : tmpl.bands) {
        // A band's dataset must be provided even when none of its objects reads it.
        if (!band.dataset.isEmpty() && !m_sources.cursor(band.dataset))
            throw ReportError(QStringLiteral("报表模板使用的数据集 %1 没有提供").arg(band.dataset));
        for (const ReportObject& o : band.objects) {
            check(o.text);
            check(o.pictureFile);
            if (!o.pictureDataset.isEmpty())
                check(o.pictureDataset, o.pictureField);
            // An OLE picture without a decoder is rejected here, at validation, rather than when
            // it is drawn.
            if (o.oleObject && !m_sources.oleObjectDecoder)
                throw ReportError(QStringLiteral("图片 %1 是 OLE 对象，本程序不能显示 OLE 对象").arg(o.name));
        }
    }
}

void ExpressionEvaluator::check(const TextTemplate& text)
{
    for (const TextTemplate::Segment& s : text.segments()) {
        const Expression& e = s.expression;
        if (!s.isExpression || (e.kind != Expression::Kind::Field && e.kind != Expression::Kind::Sum))
            continue;
        check(e.dataset, e.field);
        // Resolving now is required: accumulate() looks each running sum's cursor up in m_resolved
        // by the same key.
        if (e.kind == Expression::Kind::Sum && e.dataset.toLower() == m_masterDataset) {
            resolve(e.dataset, e.field);
            m_runningSums.insert(key(e.dataset, e.field), 0.0);
        }
    }
}

void ExpressionEvaluator::check(const QString& dataset, const QString& field)
{
    ReportCursor* cursor = m_sources.cursor(dataset);
    if (!cursor)
        throw ReportError(QStringLiteral("报表模板使用的数据集 %1 没有提供").arg(dataset));
    // fieldIndex below 0 means the cursor has no such field.
    if (cursor->fieldIndex(field) < 0)
        throw ReportError(QStringLiteral("数据集 %1 中没有字段 %2").arg(dataset, field));
}

ExpressionEvaluator::Resolved ExpressionEvaluator::resolve(const QString& dataset, const QString& field)
{
    const QString k = key(dataset, field);
    auto it = m_resolved.constFind(k);
    // Only successful lookups are cached; a missing field throws again on every call.
    if (it != m_resolved.constEnd())
        return *it;
    check(dataset, field);
    Resolved r;
    r.cursor = m_sources.cursor(dataset);
    r.field = r.cursor->fieldIndex(field);
    m_resolved.insert(k, r);
    return r;
}

void ExpressionEvaluator::accumulate()
{
    for (auto it = m_runningSums.begin(); it != m_runningSums.end(); ++it) {
        const Resolved r = m_resolved.value(it.key());
        double n = 0;
        // Values ValueFormatter::toNumber rejects add nothing to the sum.
        if (ValueFormatter::toNumber(r.cursor->value(r.field), n))
            it.value() += n;
    }
}

double ExpressionEvaluator::totalOf(const Resolved& r)
{
    double total = 0;
    // The pass restores the cursor's position at its end, so totalling a dataset leaves its
    // current record where it was.
    CursorPass pass(*r.cursor);
    for (bool more = r.cursor->first(); more; more = r.cursor->next()) {
        double n = 0;
        if (ValueFormatter::toNumber(r.cursor->value(r.field), n))
            total += n;
    }
    return total;
}

QVariant ExpressionEvaluator::evaluate(const Expression& e)
{
    switch (e.kind) {
    case Expression::Kind::PageNumber:
        return m_page;
    case Expression::Kind::PageCount:
        return QString(kPageCountMarker);
    case Expression::Kind::Field: {
        const Resolved r = resolve(e.dataset, e.field);
        return r.cursor->value(r.field);
    }
    case Expression::Kind::Sum: {
        const Resolved r = resolve(e.dataset, e.field);
        const QString k = key(e.dataset, e.field);
        // A master sum is the running total of the records accumulated so far; any other sum is
        // the grand total, computed on first use.
        if (e.dataset.toLower() == m_masterDataset)
            return m_runningSums.value(k);
        auto it = m_totals.constFind(k);
        if (it == m_totals.constEnd())
            it = m_totals.insert(k, totalOf(r));
        return *it;
    }
    case Expression::Kind::Variable:
        // Without a handler, or when it answers nullopt, the variable is an invalid QVariant,
        // which is still formatted.
        if (m_sources.variables) {
            if (std::optional<QVariant> v = m_sources.variables(e.name))
                return *v;
        }
        return {};
    }
    return {};
}

QString ExpressionEvaluator::text(const TextTemplate& text, const QString& objectFormat, QVariant* value,
                                  QString* valueFormat)
{
    QString out;
    for (const TextTemplate::Segment& s : text.segments()) {
        if (!s.isExpression) {
            out += s.literal;
            continue;
        }
        const QVariant v = evaluate(s.expression);
        // An expression's own format wins: in [x|0.00] objectFormat is ignored.
        const QString& format = s.expression.format.isEmpty() ? objectFormat : s.expression.format;
        // Only a text that is exactly one expression hands back its raw value and format, so a
        // caller can keep the value typed; #PAGES never does, its value being the marker
        // character.
        if (text.isSingleExpression() && s.expression.kind != Expression::Kind::PageCount) {
            if (value)
                *value = v;
            if (valueFormat)
                *valueFormat = format;
        }
        out += ValueFormatter::format(v, format);
    }
    return normaliseLineBreaks(out);
}

QImage ExpressionEvaluator::picture(const ReportObject& object)
{
    if (!object.pictureDataset.isEmpty()) {
        const Resolved r = resolve(object.pictureDataset, object.pictureField);
        const QVariant v = r.cursor->value(r.field);
        // A null or empty blob means no picture, not an error.
        if (!v.isValid() || v.isNull())
            return {};
        const QByteArray bytes = v.toByteArray();
        if (bytes.isEmpty())
            return {};
        QString why;
        // `why` collects DecodePicture's reason, which is appended to the error after a colon.
        QImage image = object.oleObject ? oleObject(bytes) : DecodePicture(bytes, nullptr, &why);
        if (image.isNull())
            throw ReportError(QStringLiteral("数据集 %1 字段 %2 中的图片无法识别")
                                  .arg(object.pictureDataset, object.pictureField)
                              + (why.isEmpty() ? QString() : QStringLiteral("：") + why));
        return image;
    }
    // The file path is itself a template, evaluated with no object format, so it may be built from
    // fields or variables.
    const QString path = text(object.pictureFile, QString()).trimmed();
    if (path.isEmpty())
        return {};
    QImage image(path);
    if (image.isNull())
        throw ReportError(QStringLiteral("图片文件[%1]无法读取").arg(path));
    return image;
}

QImage ExpressionEvaluator::oleObject(const QByteArray& bytes) const
{
    try {
        return m_sources.oleObjectDecoder(bytes);
    } catch (const ReportError&) {
        // A ReportError passes through unchanged; any other std::exception is rethrown as a
        // ReportError with its text, so callers catch one type.
        throw;
    } catch (const std::exception& e) {
        // The loader's own tagged text tells the user what was wrong with the blob.
        throw ReportError(QString::fromUtf8(e.what()));
    }
}

}  // namespace platform::report
