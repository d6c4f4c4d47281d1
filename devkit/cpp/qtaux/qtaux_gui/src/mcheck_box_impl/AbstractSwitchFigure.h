#pragma once

#include <QImage>
#include <QWidget>

struct SwitchFigurePaintParams;

namespace mcheck_box_impl {

// The drawn part of a check box: holds the checked flag and paints the figure's image at its size hint.
class AbstractSwitchFigure : public QWidget
{
    Q_OBJECT

public:
    explicit AbstractSwitchFigure(QWidget *parent);

    bool isChecked() const { return m_checked; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setChecked(bool isChecked, bool isAnimationEnabled = false);

protected:
    void paintEvent(QPaintEvent *event) override;

    virtual void onCheckedChanged(bool isAnimationEnabled);
    virtual QImage renderFigure(QSize size) = 0;

    // The side of the square figure: the font height times 1.0625, rounded.
    int figureSide() const;
    SwitchFigurePaintParams paintParams(QSize size) const;

private:
    bool m_checked = false;
};

} // namespace mcheck_box_impl
