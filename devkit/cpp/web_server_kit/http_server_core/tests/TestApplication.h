#pragma once

#include "HttpHeaders.h"
#include "HttpRequestMethod.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class HttpRequestContext;
class HttpServer;

// Stands in for the Web API on the server's httpRequest: keeps what each request held and answers it with the
// request's path and body, at once or when the test says.
class TestApplication : public QObject
{
public:
    struct Seen
    {
        HttpRequestMethod method = HttpRequestMethod::Get;
        QString path;
        QString url;
        HttpHeaders headers;
        QByteArray body;
    };

    explicit TestApplication(HttpServer *server);

    // Off: contexts wait in pending() until answered.
    void setAnswersAtOnce(bool atOnce) { m_answersAtOnce = atOnce; }
    // Replaces the answer: the function fills the context's response and declares it ready.
    void setAnswer(std::function<void(HttpRequestContext *)> answer) { m_answer = std::move(answer); }
    const QList<Seen> &seen() const { return m_seen; }
    QList<QPointer<HttpRequestContext>> &pending() { return m_pending; }
    // The most requests that waited for an answer at once.
    int mostPending() const { return m_mostPending; }
    void answer(HttpRequestContext *context);

    // The answer to a request of that path and body.
    static QByteArray echoBody(const QString &path, const QByteArray &body);

private:
    void onHttpRequest(HttpRequestContext *context);

    bool m_answersAtOnce = true;
    std::function<void(HttpRequestContext *)> m_answer;
    QList<Seen> m_seen;
    QList<QPointer<HttpRequestContext>> m_pending;
    int m_mostPending = 0;
};
