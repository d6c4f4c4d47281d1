#pragma once

#include <QWidget>

// A panel of a popup box: the palette's background with rounded corners and a hairline outline.
class PopupBoxSection : public QWidget
{
public:
    explicit PopupBoxSection(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
