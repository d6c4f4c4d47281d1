#pragma once

#include <QComboBox>
#include <QItemDelegate>

// A combo box whose drop-down list has the kit's scroll bars and colours.
class MComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit MComboBox(QWidget *parent = nullptr);

    bool isFocusFrameVisible() const { return m_focusFrameVisible; }

private:
    bool m_focusFrameVisible = true;
};

// Paints the drop-down's items in the palette in force for the combo box.
class MComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    MComboBoxDelegate(MComboBox *comboBox, QObject *parent = nullptr);
    ~MComboBoxDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect) const override;
    virtual void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const;

private:
    MComboBox *m_comboBox;
};
