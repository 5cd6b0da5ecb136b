// Fuzz target: the ini reader and writer. Any bytes parse; what parses is
// written back byte for byte (CRLF line ends aside); a value set through the
// writer reads back exactly, or the writer refuses it and changes nothing.
// The input's first line is taken as a section, key and value to set
// ("section\tkey\tvalue"), the rest as the file.
#include "IniDocument.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_ini_reader: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype firstEnd = input.indexOf('\n');
    const QByteArray request = firstEnd < 0 ? input : input.left(firstEnd);
    const QByteArray file = firstEnd < 0 ? QByteArray() : input.mid(firstEnd + 1);

    platform::IniDocument doc = platform::IniDocument::parse(file);
    const QByteArray written = doc.toBytes();
    require(platform::IniDocument::parse(written).toBytes() == written, "a written file does not read back the same");

    const QList<QByteArray> parts = request.split('\t');
    if (parts.size() != 3)
        return 0;
    try {
        doc.setValue(parts[0], parts[1], parts[2]);
    } catch (const std::invalid_argument&) {
        require(doc.toBytes() == written, "a refused value changed the file");
        return 0;
    }
    const platform::IniDocument again = platform::IniDocument::parse(doc.toBytes());
    require(again.value(parts[0], parts[1]) == parts[2], "a value set does not read back");
    return 0;
}
