/*
 * Checks type numbers, names them and tells which payloads are worth compressing. The list header
 * is expanded here into a table of numbers and names, in list order, and a second array built at
 * compile time leads from a number to its row. findRow is the single lookup behind both
 * fromInt16Value and name, while allValues walks the table itself.
 */
#include "core/NetworkMessageType.h"

#include <QDebug>

#include <array>

namespace client_server_protocol {

namespace {

struct TypeRow
{
    qint16 value;
    const char *name;
};

constexpr TypeRow typeRows[] = {
#define NETWORK_MESSAGE_TYPE(number, typeName) {number, #typeName},
#include "core/NetworkMessageTypeList.h"
#undef NETWORK_MESSAGE_TYPE
};

// Every number but the mark lies below this bound, so a number finds its row with one array access.
constexpr int denseValueBound = 512;
// Cannot be 0, because 0 is the index of the first row.
constexpr qint16 noRow = -1;

constexpr std::array<qint16, denseValueBound> makeRowIndexByValue()
{
    std::array<qint16, denseValueBound> index{};
    // Without the fill, unused numbers would hold 0 and be taken for the first row.
    index.fill(noRow);
    for (qsizetype row = 0; row < qsizetype(std::size(typeRows)); ++row) {
        // Skips numbers that do not fit the array, such as the mark, which findRow handles by
        // itself. If two rows shared a number, the later one would win.
        if (typeRows[row].value >= 0 && typeRows[row].value < denseValueBound)
            index[typeRows[row].value] = qint16(row);
    }
    return index;
}

constexpr std::array<qint16, denseValueBound> rowIndexByValue = makeRowIndexByValue();

// Null means that the table lacks the number. A negative value or one from 512 up never reaches
// the array; of those, just the mark has a row.
const TypeRow *findRow(qint16 value)
{
    if (value >= 0 && value < denseValueBound) {
        const qint16 row = rowIndexByValue[value];
        return row == noRow ? nullptr : &typeRows[row];
    }
    if (value == NetworkMessageType::NetworkMessageWithCompressedArgsDataMark)
        return &typeRows[std::size(typeRows) - 1];
    return nullptr;
}

// findRow returns the last row for the mark without searching, so the build stops if another entry
// is put after it in the list.
static_assert(typeRows[std::size(typeRows) - 1].value == NetworkMessageType::NetworkMessageWithCompressedArgsDataMark);

} // namespace

NetworkMessageType NetworkMessageType::fromInt16Value(qint16 value)
{
    if (!findRow(value)) {
        qCritical() << "Unexpected value:" << value;
        return NetworkMessageType();
    }
    return NetworkMessageType(value);
}

const QList<NetworkMessageType> &NetworkMessageType::allValues()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<NetworkMessageType> values = [] {
        QList<NetworkMessageType> list;
        list.reserve(qsizetype(std::size(typeRows)));
        for (const TypeRow &row : typeRows)
            list.append(NetworkMessageType(row.value));
        return list;
    }();
    return values;
}

QString NetworkMessageType::name() const
{
    if (const TypeRow *row = findRow(m_value))
        return QString::fromLatin1(row->name);
    // Reached by values made with the raw qint16 constructor, which checks nothing; the number
    // then serves as the name.
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}

bool NetworkMessageType::isCompressible() const
{
    // Pictures, snapshots, thumbnails and media frames are compressed already.
    switch (m_value) {
    case UserPictureResponse:
    case CameraSnapshotBroadcast:
    case UserPictureChangedEvent:
    case TransmitAudioFrameCommand:
    case AudioFrameEvent:
    case TransmitSvcVideoFrameRequest:
    case SvcVideoFrameEvent:
    case SetUserPictureRequest:
    case UserThumbnailsResponse:
    case SendScreenVideoFrameRequest:
    case ScreenVideoFrameEvent:
        return false;
    // A new type counts as compressible until it is listed above, so one whose payload is already
    // compressed needs its own case.
    default:
        return true;
    }
}

} // namespace client_server_protocol
