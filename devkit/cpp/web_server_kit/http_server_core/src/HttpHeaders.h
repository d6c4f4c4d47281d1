#pragma once

#include "HttpNameValuePair.h"

#include <QByteArray>
#include <QList>

// The ordered header list of a request or a response. Duplicates are kept; names match whatever their letter
// case (both sides fully lower-cased); names and values are kept exactly as given.
class HttpHeaders
{
public:
    HttpHeaders() = default;

    const QList<HttpNameValuePair> &items() const { return m_items; }
    bool isEmpty() const { return m_items.isEmpty(); }

    // The value of the first matching entry; empty when none matches.
    QString header(const QString &name) const;
    bool hasHeader(const QString &name) const;
    int headerCount(const QString &name) const;
    // Replaces every matching entry by one at the end of the list.
    void setHeader(const QString &name, const QString &value);
    void addHeader(const QString &name, const QString &value);
    void removeHeader(const QString &name);

    QString connection() const;
    QString contentDisposition() const;
    QString contentType() const;
    QString cookie() const;
    // A number header that is anything but plain ASCII digits: no sign, blank, leading zero, list or fraction,
    // since each of those is read as another number by some parser on the path.
    static constexpr qint64 malformedNumber = -2;

    // -1 when absent, malformedNumber when present but not a plain number.
    qint64 contentLength() const;
    // The value of plain ASCII digits without a leading zero, at most 18 of them; else malformedNumber.
    static qint64 plainNumber(QStringView text);
    // The text after the first "=" of a Content-Type starting "multipart/form-data;", quotes and all.
    QByteArray multipartFormDataBoundary() const;
    bool isMultipartFormData() const;

    // "name: value\r\n" per entry, in list order.
    QByteArray toByteArray() const;

    bool operator==(const HttpHeaders &other) const = default;
    QString toString() const;

private:
    QList<HttpNameValuePair> m_items;
};
