// Inflating a 64 MiB OLE blob through DecompressStream against zlib's own
// uncompress into a buffer of the right size: at most 1.3 times as long,
// though DecompressStream neither trusts a declared size for memory nor
// knows the inflated size beforehand.
#include "DecompressStream.h"
#include "RatioReporter.h"

#include <QBuffer>
#include <QByteArray>

#include <zlib.h>

namespace {

constexpr int kInflated = 64 * 1024 * 1024;
/// A run inflates a few times (one takes most of a second), so one slow
/// inflation does not make a round's figure.
constexpr double kInflationSeconds = 3.0;

const QByteArray& raw()
{
    static const QByteArray bytes = [] {
        QByteArray b(kInflated, '\0');
        uint32_t x = 12345;
        for (int i = 0; i < kInflated; ++i) {
            x = x * 1103515245u + 12345u;
            b[i] = static_cast<char>((x >> 24) & 0x0F);  // compressible, not trivially
        }
        return b;
    }();
    return bytes;
}

const QByteArray& compressed()
{
    static const QByteArray bytes = [] {
        uLongf size = compressBound(kInflated);
        QByteArray out(static_cast<qsizetype>(size), '\0');
        compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw().constData()), kInflated);
        out.resize(static_cast<qsizetype>(size));
        return out;
    }();
    return bytes;
}

void BM_DecompressStream(benchmark::State& state)
{
    QByteArray input = compressed();
    for (auto _ : state) {
        QBuffer source(&input);
        source.open(QIODevice::ReadOnly);
        QBuffer destination;
        benchmark::DoNotOptimize(framegrab::DecompressStream(source, destination, -1));
    }
}
BENCHMARK(BM_DecompressStream)->Unit(benchmark::kMillisecond)->MinTime(kInflationSeconds);

void BM_ZlibUncompress(benchmark::State& state)
{
    const QByteArray& input = compressed();
    for (auto _ : state) {
        QByteArray output(kInflated, Qt::Uninitialized);
        uLongf size = kInflated;
        uncompress(reinterpret_cast<Bytef*>(output.data()), &size, reinterpret_cast<const Bytef*>(input.constData()),
                   static_cast<uLong>(input.size()));
        benchmark::DoNotOptimize(output.data());
    }
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond)->MinTime(kInflationSeconds);

}  // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv, {{"BM_DecompressStream", "BM_ZlibUncompress", 1.3}});
}
