/*
 * Gives each session a random id and its creation time, and announces its destruction while the id
 * can still be read.
 */
#include "HttpSession.h"

#include "HttpSessionPool.h"
#include "misc/RandomValues.h"

HttpSession::HttpSession(QObject *parent)
    : QObject(parent)
    , m_id(QString::fromLatin1(randomBytes(20).toHex()))
    , m_lastAccessTime(HttpSessionPool::now())
{
}

HttpSession::~HttpSession()
{
    emit isAboutToBeDestroyed(this);
}
