#pragma once

#include <QColor>
#include <QTextLayout>
#include <QWidget>

#include <array>
#include <memory>
#include <utility>

class MouseClickWatcher;

// A text label that lays its text out itself: emoji in the kit's emoji font, colours from the palette, and
// optional eliding, where the overflow is cut and "..." drawn in its place.
class MLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit MLabel(const QString &text, QWidget *parent = nullptr);
    explicit MLabel(QWidget *parent = nullptr);
    ~MLabel() override;

    QString text() const;
    int contrastLevel() const { return m_contrastLevel; }
    void setContrastLevel(int contrastLevel);
    void setElideEnabled(bool elide);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override;

    // The format ranges that put the characters outside the Basic Multilingual Plane in the emoji font.
    static QList<QTextLayout::FormatRange> emojiFormats(const QString &text, const QFont &font);

public slots:
    void setText(const QString &text);
    void setTextColor(const QColor &textColor);
    void clear();

signals:
    void textChanged();
    void clicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void invalidate();
    void rebuildFormats();
    // Lays the text out for width w (0 or less: no limit); returns its bounding rectangle.
    QRectF layOut(int width) const;
    int lineHeight() const;
    int ellipsisWidth() const;
    QColor penColor() const;

    std::unique_ptr<QTextLayout> m_textLayout;
    QColor m_textColor;
    int m_contrastLevel = 0;
    int m_maxLineCount = 0;
    bool m_multiLine = false;
    bool m_wordWrap = false;
    bool m_elide = false;
    MouseClickWatcher *m_stateWatcher = nullptr;
    QList<QTextLayout::FormatRange> m_formats;
    mutable bool m_layoutValid = false;
    mutable QSize m_sizeHint;
    mutable QSize m_minimumSizeHint;
    mutable std::array<std::pair<int, int>, 3> m_heightForWidth;
    mutable int m_ellipsisWidth = 0;
};
