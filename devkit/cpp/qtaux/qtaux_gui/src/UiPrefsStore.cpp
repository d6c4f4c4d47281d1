/*
 * Reads and writes a window's settings, and fits a remembered rectangle to the screens present
 * now. Each call that touches the settings opens its own QSettings and enters the groups through
 * openGroups(), so reading and writing meet at the same path. restoreGeometry() picks the size
 * first, then the screen, then the position, each step relying on the one before.
 */
#include "UiPrefsStore.h"

#include "WindowUtil.h"

#include <QDebug>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>

UiPrefsStore::UiPrefsStore(const QString &profile, const QString &key)
    : m_profile(profile)
    , m_key(key)
{
}

// Profile "work" and key "Search" lead to profile/work/UiPrefs/Search; without a profile the path
// starts at common, and an empty key adds no level. The groups stay open on the caller's object.
void UiPrefsStore::openGroups(QSettings *settings) const
{
    if (m_profile.isEmpty()) {
        settings->beginGroup(QStringLiteral("common"));
    } else {
        settings->beginGroup(QStringLiteral("profile"));
        settings->beginGroup(m_profile);
    }
    settings->beginGroup(QStringLiteral("UiPrefs"));
    if (!m_key.isEmpty())
        settings->beginGroup(m_key);
}

int UiPrefsStore::intValue(const QString &name, int defaultValue) const
{
    QSettings settings;
    openGroups(&settings);
    return settings.value(name, defaultValue).toInt();
}

void UiPrefsStore::setIntValue(const QString &name, int value) const
{
    QSettings settings;
    openGroups(&settings);
    settings.setValue(name, value);
}

void UiPrefsStore::saveGeometry(const QWidget *window) const
{
    if (!window->isWindow()) {
        qCritical() << "Window expected";
        return;
    }
    QSettings settings;
    openGroups(&settings);
    // geometry() leaves out the window frame, as does the setGeometry() that restores it.
    settings.setValue(QStringLiteral("geometry"), window->geometry());
}

void UiPrefsStore::restoreGeometry(const QSize &defaultSize, const QSize &minimumSize, QWidget *window) const
{
    if (!window->isWindow()) {
        qCritical() << "Window expected";
        return;
    }
    QRect rect;
    {
        QSettings settings;
        openGroups(&settings);
        rect = settings.value(QStringLiteral("geometry")).toRect();
    }
    bool centred = false;
    if (rect.isNull()) {
        rect = QRect(0, 0, std::max(defaultSize.width(), minimumSize.width()),
                     std::max(defaultSize.height(), minimumSize.height()));
        centred = true;
    }
    if (rect.width() < minimumSize.width())
        rect.setWidth(minimumSize.width());
    if (rect.height() < minimumSize.height())
        rect.setHeight(minimumSize.height());

    // The screen holding the middle of the rectangle is chosen. If no screen holds it, say after a
    // monitor was removed, the window is centred on the primary one.
    const QPoint centre = rect.center();
    QScreen *screen = nullptr;
    for (QScreen *candidate : QGuiApplication::screens()) {
        if (candidate->geometry().contains(centre)) {
            screen = candidate;
            break;
        }
    }
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
        centred = true;
    }
    // Without any screen there is nothing to fit in: the window keeps the stored or default geometry.
    if (!screen) {
        window->setGeometry(rect);
        return;
    }
    if (window->windowHandle())
        window->windowHandle()->setScreen(screen);

    // The frame is taken off the usable area because rect excludes it.
    const QRect usable = screen->availableGeometry().marginsRemoved(windowFrameMargins(window));
    // The screen's limit comes last and so beats the minimum size.
    if (rect.width() > usable.width())
        rect.setWidth(usable.width());
    if (rect.height() > usable.height())
        rect.setHeight(usable.height());
    if (centred) {
        // In a usable span of 0 to 1919, a width of 800 gives left (1919 - 799) / 2 = 560.
        rect.moveLeft(usable.left() + (usable.right() - usable.left() - (rect.right() - rect.left())) / 2);
        rect.moveTop(usable.top() + (usable.bottom() - usable.top() - (rect.bottom() - rect.top())) / 2);
    } else {
        // The rectangle already fits in size, so pulling one edge in cannot push the opposite one
        // out: a width of 800 at 1500 ends at 2299 and moves to 1120.
        if (rect.left() < usable.left())
            rect.moveLeft(usable.left());
        else if (rect.right() > usable.right())
            rect.moveRight(usable.right());
        if (rect.top() < usable.top())
            rect.moveTop(usable.top());
        else if (rect.bottom() > usable.bottom())
            rect.moveBottom(usable.bottom());
    }
    window->setGeometry(rect);
}
