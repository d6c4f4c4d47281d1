#pragma once

#include "UiPrefsEvent.h"

#include <QObject>
#include <QSize>
#include <QTimer>

class QWidget;

// Remembers a window's geometry and state in the user's settings: restored on its first showing, saved when it
// hides, closes or changes state, and half a second after the last move or resize.
class WidgetUiPrefsKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSaveDelayMs = 500;

    WidgetUiPrefsKeeper(const QString &profile, const QString &key, const QSize &defaultSize,
                        const QSize &minimumSize, QWidget *window);
    WidgetUiPrefsKeeper(const QString &profile, const QString &key, QWidget *window);
    ~WidgetUiPrefsKeeper() override;

signals:
    void uiPrefsEvent(UiPrefsEvent event);

public slots:
    void saveStateAndGeometry();
    void loadStateAndGeometry();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_profile;
    QString m_key;
    QSize m_defaultSize;
    QSize m_minimumSize;
    QWidget *m_widget;
    QTimer m_saveTimer;
    bool m_restored = false;
    bool m_shownOnce = false;
};
