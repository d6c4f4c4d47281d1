#pragma once

#include "Permission.h"
#include "PermissionFixtureBuilder.h"
#include "PermissionWatcher.h"
#include "QtPrinters.h"
#include "TemporaryEngine.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const Permission &permission, std::ostream *out)
{
    *out << permission.toString().toStdString();
}

inline void PrintTo(const RoomPermissions &permissions, std::ostream *out)
{
    *out << permissions.toString().toStdString();
}

inline void PrintTo(const GlobalPermissions &permissions, std::ostream *out)
{
    *out << permissions.toString().toStdString();
}

// A real engine in a temporary folder, filled through the builder. A decision is read the way the server
// reads one: a watcher built without a parent, read once and destroyed.
class WatcherFixture : public testing::Test
{
protected:
    WatcherFixture();

    Engine *engine() { return &m_engine.engine(); }
    PermissionFixtureBuilder &data() { return m_data; }

    // The decision of the watcher built by make, which must leave the engine unchanged and log nothing but
    // the Critical lines given; its clone must decide alike.
    Permission decide(const std::function<PermissionWatcher *(Engine *)> &make,
                      const QStringList &criticalLines = {});
    // Runs the action, which must write nothing to the engine and log nothing but the Critical lines given.
    void expectQuiet(const std::function<void()> &action, const QStringList &criticalLines = {});

private:
    TemporaryEngine m_engine;
    PermissionFixtureBuilder m_data;
};
