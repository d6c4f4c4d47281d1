#pragma once

#include "SvgIcon.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QPushButton>

class MButtonStyleBase;
class QAction;

// The kit's push button: Qt's button behaviour with the look asked from a shared MButtonStyleBase, and the
// icon-and-text content rendered once per visual state.
class MButton : public QPushButton
{
    Q_OBJECT

public:
    struct CacheEntry
    {
        QList<int> keys;
        QImage image;
    };

    MButton(const SvgIcon &icon, const QString &text, QWidget *parent = nullptr);
    MButton(const SvgIcon &icon, QWidget *parent = nullptr);
    explicit MButton(QWidget *parent = nullptr);
    ~MButton() override;

    void setSvgIcon(const SvgIcon &icon);
    void setText(const QString &text);
    void setButtonStyle(MButtonStyleBase *style);
    MButtonStyleBase *buttonStyle() const { return m_buttonStyle; }
    // Mirrors the action's state and triggers it on clicks; an action parented to the button dies with it.
    void setAction(QAction *action);
    QAction *action() const { return m_action; }

    // Bits: enabled, checked, focused, under the mouse, down, dark palette.
    int stateKey() const;
    const QList<CacheEntry> &contentCache() const { return m_contentCache; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The kit's text picture: the text in the font and colour at the pixel ratio; null for an empty text.
    static QImage renderTextImage(const QString &text, const QFont &font, const QColor &colour, double ratio);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private slots:
    void matchToAction();
    void onActionDestroyed();
    void onClicked();

private:
    void refresh();
    void clearCaches();
    QImage cachedContentImage() const;
    QImage renderContentImage() const;
    QImage cachedFrameImage() const;
    QImage renderFrameImage() const;

    SvgIcon m_icon;
    QPointer<QAction> m_action;
    MButtonStyleBase *m_buttonStyle;
    mutable QList<CacheEntry> m_contentCache;
    // Frame and fill by state key at the current size: an antialiased rounded rectangle has enough spans for Qt
    // to hand their blending to its thread pool, which costs more than a whole paint from the caches.
    mutable QHash<int, QImage> m_frameCache;
};
