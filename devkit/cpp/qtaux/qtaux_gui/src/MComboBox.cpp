/*
 * Fits the combo box's list with its own scroll bars and a delegate that looks the palette up at
 * each paint, so a newly attached palette shows at the next repaint.
 */
#include "MComboBox.h"

#include "MPalette.h"
#include "MScrollBar.h"

#include <QAbstractItemView>

MComboBox::MComboBox(QWidget *parent)
    : QComboBox(parent)
{
    QAbstractItemView *list = view();
    list->setVerticalScrollBar(new MScrollBar(Qt::Vertical, list));
    list->setHorizontalScrollBar(new MScrollBar(Qt::Horizontal, list));
    // The combo box is also the delegate's parent, so the delegate is deleted with it and does not
    // outlive m_comboBox.
    setItemDelegate(new MComboBoxDelegate(this, this));
}

MComboBoxDelegate::MComboBoxDelegate(MComboBox *comboBox, QObject *parent)
    : QItemDelegate(parent)
    , m_comboBox(comboBox)
{
}

MComboBoxDelegate::~MComboBoxDelegate() = default;

void MComboBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy(option);
    // QItemDelegate::paint does not call this hook, so it is called here, on a copy because option
    // is const.
    initStyleOption(&copy, index);
    QItemDelegate::paint(painter, copy, index);
}

void MComboBoxDelegate::drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect) const
{
    if (m_comboBox->isFocusFrameVisible())
        QItemDelegate::drawFocus(painter, option, rect);
}

void MComboBoxDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &) const
{
    option->palette = MPalette::forObject(m_comboBox)->qPalette();
}
