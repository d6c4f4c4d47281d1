#pragma once

#include <QSize>
#include <QString>

class QSettings;
class QWidget;

// Where a window's remembered geometry and state live in the user's settings store: below "profile/<name>" or
// "common", then "UiPrefs", then the window's key.
class UiPrefsStore
{
public:
    UiPrefsStore() = default;
    UiPrefsStore(const QString &profile, const QString &key);

    const QString &profile() const { return m_profile; }
    const QString &key() const { return m_key; }

    void openGroups(QSettings *settings) const;
    int intValue(const QString &name, int defaultValue) const;
    void setIntValue(const QString &name, int value) const;
    void saveGeometry(const QWidget *window) const;
    // Puts the window at its stored geometry, or centres it at the default size; always within one screen.
    void restoreGeometry(const QSize &defaultSize, const QSize &minimumSize, QWidget *window) const;

private:
    QString m_profile;
    QString m_key;
};
