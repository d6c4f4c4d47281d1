#pragma once

#include <QObject>

class MPalette;
class QWidget;

// Keeps a widget's QPalette and its native window frame in step with the palette attached to it.
class MPaletteWatcher : public QObject
{
public:
    MPaletteWatcher(MPalette *palette, QWidget *widget);
    explicit MPaletteWatcher(QWidget *widget);

    void apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
};
