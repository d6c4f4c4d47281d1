#pragma once

#include "core/MessageClassName.h"
#include "core/Response.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// How a RecordRunReply class lays out its records; each class declares one as `static constexpr form`.
struct RecordRunForm
{
    // The items that one record takes.
    int itemsPerRecord = 1;
    // An Int32 count precedes the records; without one they run to the end of the list.
    bool isCounted = false;
};

// The base of the answers whose items after the request id are a run of records of one layout, with no error
// item: the error is always NoError. A class names itself, its type and the container of its records, declares
// its form, and says how one record reads, how the records are written and how they print:
//
//     static bool readRecord(const ArgList &args, qint64 firstItem, Records *records);   // adds one record
//     static void appendRecords(ArgList &args, const Records &records);
//     static QString text(DebugStringBuilder head, const Response &message, const Records &records);
//
// A request id or count that does not read, or a record that readRecord refuses, logs "Wrong args:" with the list
// and gives the null response.
template<class Derived, NetworkMessageType::Value messageType, class Records>
class RecordRunReply : public Response
{
public:
    RecordRunReply()
        : Response(messageType)
    {
    }

    RecordRunReply(qint32 requestId, const Records &records)
        : Response(messageType, requestId, ResponseError())
        , m_records(records)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        constexpr RecordRunForm form = Derived::form;
        constexpr qint64 firstRecordItem = form.isCounted ? 2 : 1;
        qint32 requestId = 0;
        qint32 count = 0;
        bool read = args.getInt32(0, &requestId) && (!form.isCounted || args.getInt32(1, &count));
        // A count comes from the peer: the run ends at the first record that does not read, so it never runs past
        // the items.
        Records records;
        for (qint64 item = firstRecordItem; read && hasRecordAt(args, item, count); item += form.itemsPerRecord)
            read = Derived::readRecord(args, item, &records);
        if (!read) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(requestId, records);
    }

    ArgList toArgs() const override
    {
        ArgList args;
        args.addInt32(requestId());
        if constexpr (Derived::form.isCounted)
            args.addInt32(qint32(m_records.size()));
        Derived::appendRecords(args, m_records);
        return args;
    }

    QString toString() const override
    {
        return Derived::text(debugStringBuilder(toStringFunctionOf(typeid(Derived))), *this, m_records);
    }

protected:
    const Records &records() const { return m_records; }

private:
    static bool hasRecordAt(const ArgList &args, qint64 item, qint32 count)
    {
        if (Derived::form.isCounted)
            return item < 2 + qint64(count) * Derived::form.itemsPerRecord;
        return item < args.count();
    }

    Records m_records;
};

} // namespace client_server_protocol
