#pragma once

#include "SvgIcon.h"

#include <QAction>

// An action with an SVG icon, re-rendered whenever the palette changes, and a click that a receiver can cancel.
class MAction : public QAction
{
    Q_OBJECT

public:
    MAction(const SvgIcon &icon, const QString &text, QObject *parent = nullptr);
    explicit MAction(const QString &text, QObject *parent = nullptr);
    explicit MAction(QObject *parent = nullptr);

    void setSvgIcon(const SvgIcon &icon);
    // Marks a destructive action: its menu row draws the text red.
    void setRedText(bool redText);

    static const SvgIcon &svgIcon(const QAction *action);
    static bool redText(const QAction *action);
    // The action's icon as an image of the logical size at the pixel ratio.
    static QImage iconImage(const QAction *action, const QSize &logicalSize, double devicePixelRatio);

signals:
    // Sent before the action is triggered by a click, with *cancelTrigger false; setting it cancels the trigger.
    void clicked(bool *cancelTrigger);

private:
    void renderIcon();

    SvgIcon m_svgIcon;
    bool m_redText = false;
};
