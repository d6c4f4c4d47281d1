#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

#include <array>

// The kit's colour model: named colours derived from one grey base tone, whether they make a dark look, and a
// QPalette of them for Qt's roles. Widgets take the palette in force for them from forObject when they paint.
class MPalette : public QObject
{
    Q_OBJECT

public:
    static constexpr int kBackgroundLevels = 10;
    static constexpr int kTextLevels = 6;

    explicit MPalette(QObject *parent = nullptr);

    const QColor &baseColor() const { return m_baseColor; }
    const QColor &background(int level) const;
    const QColor &text(int contrastLevel) const;
    const QColor &accent() const { return m_accent; }
    const QColor &accentDark() const { return m_accentDark; }
    const QColor &separator() const { return m_separator; }
    const QColor &border() const { return m_border; }
    const QColor &link() const { return m_link; }
    const QColor &linkVisited() const { return m_linkVisited; }
    const QColor &accentTranslucent() const { return m_accentTranslucent; }
    const QColor &frameLine() const { return m_frameLine; }
    const QColor &backdrop() const { return m_backdrop; }
    const QColor &blue() const { return m_blue; }
    const QColor &green() const { return m_green; }
    const QColor &indigo() const { return m_indigo; }
    const QColor &orange() const { return m_orange; }
    const QColor &pink() const { return m_pink; }
    const QColor &purple() const { return m_purple; }
    const QColor &red() const { return m_red; }
    const QColor &teal() const { return m_teal; }
    const QColor &yellow() const { return m_yellow; }
    const QColor &magenta() const { return m_magenta; }
    const QColor &gray() const { return m_gray; }
    const QColor &gray2() const { return m_gray2; }
    const QColor &gray3() const { return m_gray3; }
    const QColor &gray4() const { return m_gray4; }
    const QColor &gray5() const { return m_gray5; }
    const QColor &gray6() const { return m_gray6; }
    bool isDark() const { return m_isDark; }
    const QPalette &qPalette() const { return m_qPalette; }

    // The colour a control shows when disabled (grey), hovered or pressed (one translucent layer each).
    QColor stateColor(const QColor &colour, bool enabled, bool hovered, bool pressed) const;

    // The palette attached to the object or its nearest ancestor; the default palette when there is none.
    static MPalette *forObject(const QObject *object);
    static MPalette *defaultPalette();
    static void setForObject(MPalette *palette, QObject *object);

signals:
    void changed();

private:
    void build(const QColor &baseTone);
    void buildQPalette();

    QColor m_baseColor;
    std::array<QColor, kBackgroundLevels> m_background;
    std::array<QColor, kTextLevels> m_text;
    QColor m_accent;
    QColor m_accentDark;
    QColor m_separator;
    QColor m_border;
    QColor m_link;
    QColor m_linkVisited;
    QColor m_accentTranslucent;
    QColor m_frameLine;
    QColor m_backdrop;
    QColor m_blue;
    QColor m_green;
    QColor m_indigo;
    QColor m_orange;
    QColor m_pink;
    QColor m_purple;
    QColor m_red;
    QColor m_teal;
    QColor m_yellow;
    QColor m_magenta;
    QColor m_gray;
    QColor m_gray2;
    QColor m_gray3;
    QColor m_gray4;
    QColor m_gray5;
    QColor m_gray6;
    bool m_isDark = false;
    QPalette m_qPalette;
};
