#include "impl/ShareFilesJsonRequestHandler.h"

#include "HttpRequest.h"
#include "impl/CreateTextMessageTask.h"

#include <QSet>
#include <QUrl>
#include <QUrlQuery>

namespace http_request_processor_impl {

void ShareFilesJsonRequestHandler::process()
{
    HttpRequestContext *const context = this->context();
    if (!context) {
        deleteLater();
        return;
    }
    m_roomIds = roomIds();
    if (m_roomIds.isEmpty()) {
        answer(JsonResponse::badRequest(QStringLiteral("Room ID required")));
        return;
    }
    JsonResponse refusal;
    m_upload = ShareFilesRequestData::parse(*context->request(), &refusal);
    if (m_upload.isNull) {
        answer(refusal);
        return;
    }
    startRoomTask();
}

QList<qint64> ShareFilesJsonRequestHandler::roomIds() const
{
    const HttpRequestContext *const context = this->context();
    if (!context)
        return {};
    const QUrlQuery query(QUrl(context->request()->url(), QUrl::TolerantMode));
    QStringList values = query.allQueryItemValues(QStringLiteral("roomId"), QUrl::FullyDecoded);
    if (values.isEmpty())
        values = query.allQueryItemValues(QStringLiteral("rid"), QUrl::FullyDecoded);
    // A room named again would get the message and its files once more.
    QList<qint64> ids;
    QSet<qint64> named;
    for (const QString &value : values) {
        bool ok = false;
        const qint64 id = value.toLongLong(&ok);
        if (ok && !named.contains(id)) {
            named.insert(id);
            ids.append(id);
        }
    }
    return ids;
}

void ShareFilesJsonRequestHandler::startRoomTask()
{
    auto *const task = new CreateTextMessageTask(m_roomIds.at(m_roomIndex), m_upload.text, m_upload.files, this);
    connect(task, &JsonRequestHandlerTask::finished, this, &ShareFilesJsonRequestHandler::onTaskFinished);
    const JsonResponse started = task->start();
    if (!started.isOk())
        answer(started);
}

void ShareFilesJsonRequestHandler::onTaskFinished(const JsonResponse &result)
{
    if (result.isOk() && m_roomIndex + 1 < m_roomIds.size()) {
        ++m_roomIndex;
        startRoomTask();
        return;
    }
    answer(result);
}

void ShareFilesJsonRequestHandler::answer(const JsonResponse &result)
{
    if (std::exchange(m_answered, true))
        return;
    write(result);
    deleteLater();
}

} // namespace http_request_processor_impl
