#pragma once

#include <QList>
#include <QObject>

class MCheckBox;

// A set of check boxes that clicks and checks go through; exclusive by default, where one member stays checked.
class MCheckBoxesGroup : public QObject
{
    Q_OBJECT

public:
    explicit MCheckBoxesGroup(QObject *parent = nullptr);

    // Makes the check box a member; the group owns neither the box nor is owned by it.
    void addCheckBox(MCheckBox *checkBox);
    const QList<MCheckBox *> &checkBoxes() const { return m_checkBoxes; }
    bool isExclusive() const { return m_exclusive; }
    void setExclusive(bool exclusive) { m_exclusive = exclusive; }

    void onCheckBoxClicked(MCheckBox *checkBox);
    void setCheckBoxChecked(MCheckBox *checkBox, bool checked, bool animated);

signals:
    void checkBoxClicked(MCheckBox *checkBox);
    void checkBoxToggled(MCheckBox *checkBox, bool isChecked);

private:
    QList<MCheckBox *> m_checkBoxes;
    bool m_exclusive = true;
};
