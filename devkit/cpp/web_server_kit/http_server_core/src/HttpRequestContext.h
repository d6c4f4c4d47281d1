#pragma once

#include <QObject>

class HttpRequest;
class HttpResponse;
class HttpServer;

// One request with its response. It belongs to its connection: the application never deletes it, and one that
// answers later than the announcement must watch destroyed before touching it.
class HttpRequestContext : public QObject
{
    Q_OBJECT

public:
    // Takes the request as its child; the response starts as 200 with "Connection: keep-alive" and no body.
    HttpRequestContext(HttpServer *server, HttpRequest *request, QObject *parent = nullptr);

    HttpServer *server() const { return m_server; }
    HttpRequest *request() const { return m_request; }
    HttpResponse *response() const { return m_response; }

signals:
    void responseReady();

private:
    HttpServer *m_server;
    HttpRequest *m_request;
    HttpResponse *m_response;
};
