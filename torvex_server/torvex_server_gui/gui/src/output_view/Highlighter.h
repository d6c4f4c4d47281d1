#pragma once

#include <QMap>
#include <QRegularExpression>
#include <QSyntaxHighlighter>

// Colours the log-level word at the start of each line of the server's output with its level's colours.
class Highlighter : public QSyntaxHighlighter
{
public:
    explicit Highlighter(QObject *parent);

protected:
    void highlightBlock(const QString &text) override;

private:
    QMap<QString, int> m_levelsByName;
    QRegularExpression m_levelRegex;
};
