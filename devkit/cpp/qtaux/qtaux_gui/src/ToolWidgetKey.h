#pragma once

#include <QString>

// Names a tool for the one-tool-per-key rule and its remembered window geometry. Null when all three strings
// are null; empty strings make a key that is not null.
struct ToolWidgetKey
{
    QString name;
    QString profile;
    QString instance;

    bool isNull() const { return name.isNull() && profile.isNull() && instance.isNull(); }
    bool operator==(const ToolWidgetKey &other) const = default;
};
