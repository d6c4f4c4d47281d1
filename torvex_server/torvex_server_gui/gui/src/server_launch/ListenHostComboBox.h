#pragma once

#include "MComboBox.h"

#include <QStyledItemDelegate>

// The listen host field: any host can be typed, the list offers the machine's IPv4 addresses as they are
// when it opens.
class ListenHostComboBox : public MComboBox
{
public:
    explicit ListenHostComboBox(QWidget *parent);

    void showPopup() override;

private:
    void fillAddresses();
};

// Paints the host list's rows on the kit's base colour.
class ItemDelegate : public QStyledItemDelegate
{
public:
    explicit ItemDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
