#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs the openssl command-line tool as the independent peer of the code under test.
class OpenSslTool
{
public:
    struct Result
    {
        bool finished = false;
        int exitCode = -1;
        QByteArray standardOutput;
        QByteArray standardError;

        bool succeeded() const { return finished && exitCode == 0; }
    };

    // Feeds input to the tool's standard input, closes it and waits (bounded) for the tool to end.
    static Result run(const QStringList &arguments, const QByteArray &input = QByteArray());
};
