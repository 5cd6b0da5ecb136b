/*
 * Reads the text a clerk typed into a Reading and words the message for one that fails. read
 * narrows and trims the text and splits off a time at the first space when the Rule allows one. It
 * then matches the date part against the separated or the packed form and checks the year range,
 * the calendar and the today bound, in that order. The first fault found is the one reported, and
 * refusal turns that fault, the parts read and the caption into the message.
 */
#include "DateText.h"

#include "NarrowText.h"

#include <QRegularExpression>

namespace platform::datetext {

namespace {

// The backreference \2 requires one separator throughout, so "2025-07/20" does not match and stays
// Unreadable.
const QRegularExpression kSeparated(QStringLiteral(R"(^(\d{4})([-/.])(\d{1,2})\2(\d{1,2})$)"));
const QRegularExpression kPacked(QStringLiteral(R"(^(\d{4})(\d{2})(\d{2})$)"));
const QRegularExpression kTime(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)"));

const QString kIso = QStringLiteral("yyyy-MM-dd");

/// Reads the date part alone into the reading's parts; false when the text
/// has none of the date forms.
bool readParts(const QString& text, Reading& reading)
{
    QRegularExpressionMatch m = kSeparated.match(text);
    // Capture group of the month: 3 in the separated form (group 2 is the separator), 2 in the
    // packed form.
    int month = 3;
    if (!m.hasMatch()) {
        m = kPacked.match(text);
        month = 2;
    }
    if (!m.hasMatch())
        return false;
    reading.year = m.captured(1).toInt();
    reading.month = m.captured(month).toInt();
    reading.day = m.captured(month + 1).toInt();
    return true;
}

QTime readTime(const QString& text)
{
    const QRegularExpressionMatch m = kTime.match(text);
    // Without seconds, group 3 is empty and toInt gives 0; an hour such as 25 gives an invalid
    // QTime, and read then stays Unreadable.
    return m.hasMatch() ? QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QTime();
}

}  // namespace

QDate firstDate()
{
    return QDate(1900, 1, 1);
}

QDate lastDate()
{
    return QDate(2099, 12, 31);
}

Reading read(const QString& text, const Rule& rule)
{
    Reading reading;
    const QString narrow = narrowNumberText(text).trimmed();
    const qsizetype gap = narrow.indexOf(u' ');
    if (gap >= 0) {
        // A space is allowed only where a time may follow; otherwise the text is Unreadable.
        if (!rule.withTime)
            return reading;
        reading.time = readTime(narrow.mid(gap + 1).trimmed());
        if (!reading.time.isValid())
            return reading;
    }
    if (!readParts(gap < 0 ? narrow : narrow.left(gap), reading))
        return reading;
    // The year is checked before the day, so "2100-02-30" is OutOfRange, not NoSuchDay.
    if (reading.year < firstDate().year() || reading.year > lastDate().year()) {
        reading.fault = Fault::OutOfRange;
        return reading;
    }
    // A month of 13 or a day of 0 makes the QDate invalid, which is reported as NoSuchDay.
    reading.date = QDate(reading.year, reading.month, reading.day);
    if (!reading.date.isValid()) {
        reading.fault = Fault::NoSuchDay;
        return reading;
    }
    reading.today = rule.today;
    // The fault becomes None only here; every earlier return keeps the default Unreadable.
    reading.fault = rule.today.isValid() && reading.date > rule.today ? Fault::AfterToday : Fault::None;
    return reading;
}

QString refusal(const QString& text, const Reading& reading, const QString& caption)
{
    const QString named = caption.isEmpty() ? QString() : caption + QStringLiteral("：");
    const QString typed = QStringLiteral("%1“%2”").arg(named, text.trimmed());
    switch (reading.fault) {
    // An empty message means nothing was refused, which is how endTyping's callers tell
    // acceptance.
    case Fault::None:
        return QString();
    case Fault::Unreadable:
        return QStringLiteral("%1不是日期，请按年、月、日输入，例如2025-07-20、2025/7/20、2025.7.20或20250720。").arg(typed);
    case Fault::NoSuchDay:
        if (reading.month < 1 || reading.month > 12)
            return QStringLiteral("%1不是有效的日期：一年没有%2月。").arg(typed).arg(reading.month);
        return QStringLiteral("%1不是有效的日期：%2年%3月没有%4日。")
            .arg(typed)
            .arg(reading.year)
            .arg(reading.month)
            .arg(reading.day);
    case Fault::OutOfRange:
        return QStringLiteral("%1超出了日期范围，请输入%2至%3之间的日期。")
            .arg(typed, firstDate().toString(kIso), lastDate().toString(kIso));
    case Fault::AfterToday:
        return QStringLiteral("%1晚于今天（%2），%3不能晚于今天。")
            .arg(typed, reading.today.toString(kIso), caption.isEmpty() ? QStringLiteral("日期") : caption);
    }
    return QString();
}

}  // namespace platform::datetext
