#pragma once

#include <QByteArray>

// The compiled-in PNG pictures of the initial accounts, read on first use and kept until the process ends.
// A picture that cannot be read is empty.
class InitialAccountPictures
{
public:
    static const QByteArray &administrator();
    static const QByteArray &firstTestUser();
    static const QByteArray &secondTestUser();
};
