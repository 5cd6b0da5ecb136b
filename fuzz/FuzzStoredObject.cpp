// Fuzz target: the reader of stored objects, a photo desk blob or a report
// picture. The first byte picks the path, the rest is the blob:
//   even: the container stream (header, zlib inflation) as the journal reads it;
//   odd:  an OLE storage (compound file, presentation bitmap) loaded into a
//         container, as a report picture marked OLE is.
// Damaged input must end in a tagged OleStreamError or an empty result;
// anything else (a crash, a sanitizer report, another exception) is a finding.
#include "FuzzSupport.h"
#include "OleContainer.h"
#include "OleObjectView.h"
#include "OleStreamError.h"
#include "TOleContainerStream.h"

#include <QBuffer>
#include <QVariant>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QByteArray blob(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    try {
        if (data[0] % 2 == 0) {
            QBuffer source(&blob);
            source.open(QIODevice::ReadOnly);
            framegrab::TOleContainerStream stream;
            stream.LoadFromContainerStream(source, (data[0] & 2) != 0, 0);
        } else {
            framegrab::OleContainer container;
            framegrab::LoadOleBlob(container, QVariant(blob));
            framegrab::oleBlobDecoder()(blob);
        }
    } catch (const framegrab::OleStreamError& e) {
        if (!e.message().startsWith(u'[')) {
            std::fprintf(stderr, "fuzz_stored_object: an error without its routine's tag\n");
            std::abort();
        }
    }
    return 0;
}
