#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QObject>
#include <QSize>

class QAbstractButton;

// Everything that decides how an MButton looks, asked per paint; one shared instance per style class.
// Sizes are design pixels at 96 DPI.
class MButtonStyleBase : public QObject
{
    Q_OBJECT

public:
    static MButtonStyleBase *instance();

    // Invalid: the icon keeps its colours.
    virtual QColor iconColor(const QAbstractButton *button) const;
    virtual bool isVertical() const;
    virtual QFont buttonFont(const QAbstractButton *button) const;
    virtual QColor textColor(const QAbstractButton *button) const;
    virtual QColor frameColor(const QAbstractButton *button) const;
    virtual QColor backgroundColor(const QAbstractButton *button) const;
    virtual QSize iconSize() const;
    virtual QSize minimumButtonSize() const;
    virtual QMargins contentMargins() const;
    virtual double frameWidth() const;
    virtual double cornerRadius() const;

signals:
    void changed();

protected:
    MButtonStyleBase() = default;
};

// Flat icon buttons: no frame, transparent until checked or pressed.
class MButtonStyleLight : public MButtonStyleBase
{
public:
    static MButtonStyleLight *instance();

    QColor textColor(const QAbstractButton *button) const override;
    QColor backgroundColor(const QAbstractButton *button) const override;
    QSize minimumButtonSize() const override;
    QMargins contentMargins() const override;
    double frameWidth() const override;

protected:
    MButtonStyleLight() = default;
};

// The round information button.
class InfoButtonStyle : public MButtonStyleLight
{
public:
    static InfoButtonStyle *instance();

    QMargins contentMargins() const override;
    double cornerRadius() const override;

private:
    InfoButtonStyle() = default;
};

class MButtonStyleTitleBar : public MButtonStyleLight
{
public:
    static MButtonStyleTitleBar *instance();

    QSize iconSize() const override;
    QMargins contentMargins() const override;
    double cornerRadius() const override;

private:
    MButtonStyleTitleBar() = default;
};
