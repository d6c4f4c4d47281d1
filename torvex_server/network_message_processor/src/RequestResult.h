#pragma once

#include "core/Response.h"

#include <QSharedPointer>
#include <QString>

// What a request run without a connection gives back: its response (null when there is none) and an error text.
struct RequestResult
{
    QSharedPointer<client_server_protocol::Response> response;
    QString errorText;
};
