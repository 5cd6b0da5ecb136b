// Fuzz target: the statistics formulas. The input is a day count on its
// first line and a row's cells, one a line, from grid column 2 on; any text
// at all. The ward formulas (entry and summary) and the outpatient formulas
// run on those texts, where any text must work out without a sanitizer
// report; then on the numbers num() reads from them, where the number form
// must give exactly what the text form gives for the same numbers written
// as cell texts.
#include "StatFormulas.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace statfold::formulas;

namespace {

void require(bool condition, const char* what, int column)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_stat_formulas: %s (column %d)\n", what, column);
        std::abort();
    }
}

void requireSame(const std::vector<double>& numbers, const std::vector<double>& texts, int columns, const char* what)
{
    for (int c = 2; c < columns; ++c) {
        const double a = numbers[std::size_t(c - 2)];
        const double b = texts[std::size_t(c - 2)];
        // Equal as numbers (0 and -0 alike), and never a value a cell cannot hold.
        require(a == b, what, c);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
    const QString day = QString::fromUtf8(lines.value(0));
    QStringList cells{QStringLiteral("00001"), QStringLiteral("内科")};
    for (qsizetype k = 1; k < lines.size() && cells.size() < kWardColumns; ++k)
        cells << QString::fromUtf8(lines[k]);

    // Any text: no undefined behaviour, whatever the cells hold.
    for (const WardMode mode : {WardMode::Entry, WardMode::Summary}) {
        QStringList row = cells;
        calculateWardRow(row, day, mode);
    }
    QStringList outpatient = cells.mid(0, kOutpatientColumns);
    calculateOutpatientRow(outpatient);

    // The numbers those texts read as: both forms agree.
    std::vector<double> figures(std::size_t(kWardColumns - 2), 0.0);
    for (int c = 2; c < cells.size(); ++c)
        figures[std::size_t(c - 2)] = toNum(cells[c]);
    const double dayNumber = toNum(day);
    for (const WardMode mode : {WardMode::Entry, WardMode::Summary}) {
        std::vector<double> numbers = figures;
        calculateWardFigures(numbers, dayNumber, mode);
        requireSame(numbers, calculateViaTexts(figures, dayNumber, mode), kWardColumns,
                    mode == WardMode::Entry ? "ward entry: the number form differs from the text form"
                                            : "ward summary: the number form differs from the text form");
    }
    std::vector<double> numbers = figures;
    calculateOutpatientFigures(numbers);
    requireSame(numbers, calculateViaTexts(figures, dayNumber, std::nullopt), kOutpatientColumns,
                "outpatient: the number form differs from the text form");
    return 0;
}
