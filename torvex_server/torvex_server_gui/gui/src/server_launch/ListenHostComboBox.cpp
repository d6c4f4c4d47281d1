/*
 * Offers the machine's IPv4 addresses in an editable field, read at construction and again before
 * each opening of the list. The rows are painted with the palette found for the combo box, the
 * delegate's parent.
 */
#include "server_launch/ListenHostComboBox.h"

#include "MPalette.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QPainter>
#include <QSignalBlocker>

ListenHostComboBox::ListenHostComboBox(QWidget *parent)
    : MComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumWidth(240);
    setItemDelegate(new ItemDelegate(this));
    fillAddresses();
}

void ListenHostComboBox::showPopup()
{
    fillAddresses();
    MComboBox::showPopup();
}

void ListenHostComboBox::fillAddresses()
{
    // Clearing and refilling also change the edit text, so the typed text is saved and put back.
    // The signals are blocked meanwhile, or CentralWidget would take the refill for an edit.
    const QSignalBlocker blocker(this);
    const QString text = currentText();
    clear();
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            addItem(address.toString());
    }
    setEditText(text);
}

ItemDelegate::ItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void ItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem rowOption(option);
    rowOption.palette = MPalette::forObject(parent())->qPalette();
    painter->fillRect(rowOption.rect, rowOption.palette.brush(rowOption.palette.currentColorGroup(), QPalette::Base));
    QStyledItemDelegate::paint(painter, rowOption, index);
}
