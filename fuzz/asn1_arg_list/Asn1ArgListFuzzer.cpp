/*
 * Decodes arbitrary bytes as an ASN.1 list, demands that accepted input encodes back to the same
 * bytes, then exercises the readers on it.
 */
#include "Asn1ArgList.h"

#include <cstdlib>

namespace {

// Every reader at every index, and the nested lists below, to the depth describe also stops at.
void readEverything(const Asn1ArgList &list, int depth)
{
    // Goes one past each end: a list of two is read at -1, 0, 1 and 2.
    for (qint64 index = -1; index <= list.count(); ++index) {
        int number = 0;
        QByteArray bytes;
        QString text;
        Asn1ArgList nested;
        list.getInteger(index, &number);
        list.getEnumerated(index, &number);
        list.getOctetString(index, &bytes);
        list.getOctetString(index, &text);
        list.getElement(index, true, &bytes);
        list.getElement(index, false, &bytes);
        Asn1Identifier identifier;
        list.getContent(index, &identifier, &nested);
        if (depth < Asn1ArgList::MaxNestingDepth && (list.getSequence(index, &nested) || list.getSet(index, &nested)))
            readEverything(nested, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    Asn1ArgList list;
    if (!Asn1ArgList::fromByteArray(input, &list))
        return 0;
    // Aborting turns a mismatch, which would otherwise pass silently, into a crash the fuzzer
    // reports.
    if (list.toByteArray() != input)
        std::abort();
    readEverything(list, 0);
    list.toString();
    return 0;
}
