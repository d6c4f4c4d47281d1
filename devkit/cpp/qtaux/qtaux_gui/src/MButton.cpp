/*
 * Draws a push button from two cached images, one with frame and fill and one with icon and text,
 * and ties it to an optional QAction. Painting looks both images up by a key of state bits and, on
 * a miss, renders them with the colours and sizes of the shared style. A change of palette, style,
 * icon or action empties the caches. The action's state reaches the button through an event
 * filter, and clicks go back through onClicked, where receivers of an MAction's signal may cancel
 * first.
 */
#include "MButton.h"

#include "DpiScaler.h"
#include "HslImageAdjuster.h"
#include "MAction.h"
#include "MButtonStyleBase.h"
#include "MPalette.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

int roundAway(double v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace

MButton::MButton(const SvgIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(parent)
    , m_buttonStyle(MButtonStyleBase::instance())
{
    setSvgIcon(icon);
    setText(text);
    // Maximum makes the size hint an upper bound: a layout may shrink the button but not stretch
    // it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    connect(MPalette::forObject(this), &MPalette::changed, this, &MButton::clearCaches);
    connect(m_buttonStyle, &MButtonStyleBase::changed, this, &MButton::refresh);
}

MButton::MButton(const SvgIcon &icon, QWidget *parent)
    : MButton(icon, QString(), parent)
{
}

MButton::MButton(QWidget *parent)
    : MButton(SvgIcon(), QString(), parent)
{
}

MButton::~MButton()
{
    if (m_action == nullptr)
        return;
    // The action outlives this class's part of the object otherwise, and its destroyed signal would reach it.
    disconnect(m_action, nullptr, this, nullptr);
    // Deleting the action here also takes it out of the button's children, so QObject's destructor
    // does not delete it again.
    if (m_action->parent() == this)
        delete m_action;
}

void MButton::refresh()
{
    clearCaches();
    updateGeometry();
    update();
}

void MButton::clearCaches()
{
    m_contentCache.clear();
    m_frameCache.clear();
}

void MButton::setSvgIcon(const SvgIcon &icon)
{
    m_icon = icon;
    refresh();
}

void MButton::setText(const QString &text)
{
    // The frame does not depend on the text, so its images stay. QPushButton::setText asks for the
    // new layout and repaint itself.
    m_contentCache.clear();
    QPushButton::setText(text);
}

void MButton::setButtonStyle(MButtonStyleBase *style)
{
    // Styles are shared and not owned, so the old one lives on; still connected, its changes would
    // keep refreshing this button. The new style must not be null.
    disconnect(m_buttonStyle, &MButtonStyleBase::changed, this, &MButton::refresh);
    m_buttonStyle = style;
    connect(m_buttonStyle, &MButtonStyleBase::changed, this, &MButton::refresh);
    refresh();
}

void MButton::setAction(QAction *action)
{
    if (m_action != nullptr) {
        // The old action is detached but not deleted, even when it is a child of the button.
        m_action->removeEventFilter(this);
        disconnect(m_action, nullptr, this, nullptr);
        disconnect(this, &QAbstractButton::clicked, this, &MButton::onClicked);
    }
    m_action = action;
    // Without an action the button keeps the enabled, visible and checked state it mirrored last.
    if (action == nullptr) {
        refresh();
        return;
    }
    // A QAction sends ActionChanged to itself as well, which is how the filter learns of its
    // changes.
    action->installEventFilter(this);
    connect(action, &QObject::destroyed, this, &MButton::onActionDestroyed);
    connect(this, &QAbstractButton::clicked, this, &MButton::onClicked);
    matchToAction();
}

int MButton::stateKey() const
{
    // An enabled button that is hovered and pressed in a light palette has the key 1 + 8 + 16 =
    // 25. A style whose answers depend on anything beyond these bits has to emit changed, or the
    // images cached under the key stay in use.
    int key = 0;
    if (isEnabled())
        key |= 1;
    if (isChecked())
        key |= 2;
    if (hasFocus())
        key |= 4;
    if (testAttribute(Qt::WA_UnderMouse))
        key |= 8;
    if (isDown())
        key |= 16;
    if (MPalette::forObject(this)->isDark())
        key |= 32;
    return key;
}

QImage MButton::renderTextImage(const QString &text, const QFont &font, const QColor &colour, double ratio)
{
    const QFontMetricsF metrics(font);
    const QRectF bounds = metrics.boundingRect(text);
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return QImage();
    // The quarter of a character is added in device pixels, after the ratio: bounds of 40.2 x 16
    // with an average width of 8 at 1.5 give 60.3 + 2, rounded to 62, by 24.
    QImage image(roundAway(bounds.width() * ratio + metrics.averageCharWidth() / 4),
                 roundAway(bounds.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    // drawText takes the baseline in logical units: 24 pixels at 1.5 are 16 high, and a descent of
    // 4 puts the baseline at 12.
    painter.drawText(QPointF(0, image.height() / ratio - metrics.descent()), text);
    return image;
}

QImage MButton::renderContentImage() const
{
    const double ratio = devicePixelRatioF();
    SvgIcon icon = m_icon;
    // The button's own icon wins. Otherwise only an MAction supplies one; the QIcon of a plain
    // QAction is not shown.
    if (icon.isNull() && m_action != nullptr && qobject_cast<MAction *>(m_action.data()) != nullptr)
        icon = MAction::svgIcon(m_action);
    const QColor textColour = m_buttonStyle->textColor(this);
    QImage iconImage;
    if (!icon.isNull()) {
        const QSizeF logical = DpiScaler(this).scaleSizeF(QSizeF(m_buttonStyle->iconSize()));
        iconImage = icon.toImage(QSize(roundAway(logical.width() * ratio), roundAway(logical.height() * ratio)),
                                 Qt::IgnoreAspectRatio);
        // Only an icon without any colour of its own is adjusted to the text colour. A valid icon
        // colour from the style is then applied to grey and coloured icons alike.
        if (iconImage.allGray())
            HslImageAdjuster(0, 0, 0, textColour).applyTo(&iconImage);
        const QColor iconColour = m_buttonStyle->iconColor(this);
        if (iconColour.isValid())
            HslImageAdjuster(0, 0, 0, iconColour).applyTo(&iconImage);
        // Both parts get the ratio 1 so that their sizes and the drawing below count device
        // pixels; the finished image gets the real ratio back.
        iconImage.setDevicePixelRatio(1);
    }
    QImage textImage = renderTextImage(text(), m_buttonStyle->buttonFont(this), textColour, ratio);
    textImage.setDevicePixelRatio(1);

    const bool vertical = m_buttonStyle->isVertical();
    // The gap is half the text height, or an eighth when vertical: text 24 pixels high gives 12 or
    // 3. A missing text has height 0, so a lone icon gets no gap.
    int spacing = iconImage.width() > 0 ? textImage.height() / 2 : 0;
    if (vertical)
        spacing /= 4;
    const int width = vertical ? std::max(iconImage.width(), textImage.width())
                               : iconImage.width() + textImage.width() + spacing;
    const int height = vertical ? textImage.height() + iconImage.height() + spacing
                                : std::max(iconImage.height(), textImage.height());
    if (width < 1 || height < 1)
        return QImage();

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (!iconImage.isNull()) {
        QPoint at;
        if (textImage.isNull())
            at = QPoint((width - iconImage.width()) / 2, (height - iconImage.height()) / 2);
        else if (vertical)
            at = QPoint((width - iconImage.width()) / 2, 0);
        else
            at = QPoint(0, (height - iconImage.height()) / 2);
        painter.drawImage(at, iconImage);
    }
    if (!textImage.isNull()) {
        // The text sits slightly high, where it looks centred next to capitals and icons.
        const QPoint at = vertical ? QPoint(0, iconImage.height() + spacing)
                                   : QPoint(iconImage.width() + spacing,
                                            static_cast<int>((height - 1.1 * textImage.height()) / 2));
        painter.drawImage(at, textImage);
    }
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage MButton::cachedContentImage() const
{
    const int key = stateKey();
    for (const CacheEntry &entry : std::as_const(m_contentCache)) {
        if (entry.keys.contains(key))
            return entry.image;
    }
    const QImage image = renderContentImage();
    // States that look the same share one entry, so a button whose style ignores hover keeps a
    // single image for both keys. The pixel comparison runs only on a miss, and a null image is
    // cached like the others.
    for (CacheEntry &entry : m_contentCache) {
        if (entry.image == image) {
            entry.keys.append(key);
            return image;
        }
    }
    m_contentCache.append({{key}, image});
    return image;
}

QSize MButton::sizeHint() const
{
    QSize content(0, 0);
    // The content comes from the cache that painting uses, so asking for the hint also prepares
    // the next paint in this state.
    const QImage image = cachedContentImage();
    if (!image.isNull()) {
        content = QSize(roundAway(image.width() / image.devicePixelRatio()),
                        roundAway(image.height() / image.devicePixelRatio()));
    }
    const DpiScaler scaler(this);
    const QMargins m = scaler.scaleMargins(m_buttonStyle->contentMargins());
    const QSize min = scaler.scaleSize(m_buttonStyle->minimumButtonSize());
    // With unscaled default style values, an image of 98 x 24 pixels at 1.5 is 65 x 16 logical, so
    // the hint is 14 + 65 + 14 = 93 wide, and the minimum lifts the height from 20 to 28.
    return QSize(std::max(content.width() + m.left() + m.right(), min.width()),
                 std::max(content.height() + m.top() + m.bottom(), min.height()));
}

QSize MButton::minimumSizeHint() const
{
    return sizeHint();
}

QImage MButton::renderFrameImage() const
{
    const double ratio = devicePixelRatioF();
    // Rounded up so that a fractional ratio still covers the last partial pixel: 93 wide at 1.5 is
    // 139.5, so 140.
    QImage frame(QSize(qCeil(width() * ratio), qCeil(height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    const DpiScaler scaler(this);
    const double w = width();
    const double h = height();
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    double bw = scaler.scaleF(m_buttonStyle->frameWidth());
    // Focus widens a thin frame to at least 2 design pixels; a style without a frame gets no focus
    // frame either.
    if (hasFocus() && bw > 0)
        bw = std::max(bw, scaler.scaleF(2));
    // Without a frame the pen is set to transparent, because a new painter's default pen would
    // outline the fill in black.
    if (bw > 0)
        painter.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : m_buttonStyle->frameColor(this), bw));
    else
        painter.setPen(QPen(Qt::transparent, 0));
    painter.setBrush(m_buttonStyle->backgroundColor(this));
    // The radius is held to half the shorter inner side, and to 0 when the widget is smaller than
    // its frame.
    const double radius = std::max(0.0, std::min(scaler.scaleF(m_buttonStyle->cornerRadius()),
                                                 std::min(w - bw, h - bw) / 2));
    // The pen runs centred on the outline, so the rectangle is inset by half its width to keep the
    // whole stroke inside the widget.
    painter.drawRoundedRect(QRectF(bw / 2, bw / 2, w - bw, h - bw), radius, radius);
    return frame;
}

QImage MButton::cachedFrameImage() const
{
    const int key = stateKey();
    const auto found = m_frameCache.constFind(key);
    // The key does not hold the pixel ratio, so a frame rendered for another ratio is rendered
    // anew and replaced.
    if (found != m_frameCache.cend() && found->devicePixelRatio() == devicePixelRatioF())
        return *found;
    const QImage frame = renderFrameImage();
    m_frameCache.insert(key, frame);
    return frame;
}

void MButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(), cachedFrameImage());
    const QImage image = cachedContentImage();
    if (image.isNull())
        return;
    const double ratio = image.devicePixelRatio();
    painter.drawImage(QPoint(static_cast<int>(width() / 2.0 - image.width() / ratio / 2),
                             static_cast<int>(height() / 2.0 - image.height() / ratio / 2)),
                      image);
}

void MButton::changeEvent(QEvent *event)
{
    // The focus frame takes the widget palette's highlight.
    if (event->type() == QEvent::PaletteChange)
        m_frameCache.clear();
    QPushButton::changeEvent(event);
}

void MButton::resizeEvent(QResizeEvent *event)
{
    // The key does not hold the size either. The content image is independent of the widget's size
    // and stays.
    m_frameCache.clear();
    QPushButton::resizeEvent(event);
}

void MButton::keyPressEvent(QKeyEvent *event)
{
    QPushButton::keyPressEvent(event);
    // A default or auto-default button was clicked by QPushButton already; one key gives one click.
    if (event->isAccepted())
        return;
    const bool isReturn = event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier;
    // Enter on the keypad arrives with KeypadModifier set, so it needs its own test. Either key
    // with another modifier is left unaccepted.
    const bool isEnter = event->key() == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier;
    if (isReturn || isEnter) {
        event->accept();
        click();
    }
}

void MButton::enterEvent(QEnterEvent *event)
{
    if (m_buttonStyle->frameWidth() == 0)
        setCursor(Qt::PointingHandCursor);
    QPushButton::enterEvent(event);
    // Hover is part of the state key, so the repaint picks the image of the new state.
    update();
}

void MButton::leaveEvent(QEvent *event)
{
    if (m_buttonStyle->frameWidth() == 0)
        setCursor(Qt::ArrowCursor);
    QPushButton::leaveEvent(event);
    update();
}

bool MButton::hitButton(const QPoint &pos) const
{
    // The whole rectangle takes clicks, including the corners outside a rounded frame.
    return rect().contains(pos);
}

bool MButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_action && event->type() == QEvent::ActionChanged)
        matchToAction();
    return QPushButton::eventFilter(watched, event);
}

void MButton::matchToAction()
{
    if (m_action == nullptr) {
        qCritical() << "m_action == nullptr";
        return;
    }
    // Text and icon are not copied: the button keeps its own text and looks up the icon while
    // rendering. Give the button its parent before the action, since setVisible shows a parentless
    // widget as a window.
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
    setCheckable(m_action->isCheckable());
    // setChecked emits toggled but not clicked, so mirroring the action does not trigger it again.
    setChecked(m_action->isChecked());
    setToolTip(m_action->toolTip());
    refresh();
}

void MButton::onActionDestroyed()
{
    // The QPointer already reads null when QObject emits destroyed, so the next render no longer
    // finds the action's icon.
    refresh();
}

void MButton::onClicked()
{
    if (m_action == nullptr)
        return;
    if (auto *action = qobject_cast<MAction *>(m_action.data())) {
        // The flag lives on this stack frame, so receivers must set it during the emit; a queued
        // connection would come too late.
        bool cancel = false;
        emit action->clicked(&cancel);
        if (cancel) {
            // A checkable button has already flipped itself before clicked is sent, so a cancelled
            // click puts it back to the action's state.
            setChecked(action->isChecked());
            return;
        }
    }
    m_action->trigger();
}

void MButton::showEvent(QShowEvent *event)
{
    QPushButton::showEvent(event);
    if (m_action == nullptr)
        return;
    m_action->blockSignals(false);
    matchToAction();
}

void MButton::hideEvent(QHideEvent *event)
{
    QPushButton::hideEvent(event);
    // Only an action that belongs to the button is silenced while it is hidden; one owned
    // elsewhere may serve other widgets. showEvent lifts the block and then matches the state
    // again.
    if (m_action != nullptr && m_action->parent() == this)
        m_action->blockSignals(true);
}
