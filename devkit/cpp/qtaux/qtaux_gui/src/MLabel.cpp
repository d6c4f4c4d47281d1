/*
 * Measures and paints text through one QTextLayout, which the size hints, heightForWidth and
 * paintEvent share. Each measurement lays the text out again for its own width, so it marks the
 * layout as stale and the next paint redoes it for the real width. Hints, heights and the ellipsis
 * width are cached until invalidate() drops them, which must follow a change of text, font or
 * eliding. Colour changes need only a repaint.
 */
#include "MLabel.h"

#include "FontUtil.h"
#include "HslImageAdjuster.h"
#include "MPalette.h"
#include "MouseClickWatcher.h"

#include <QPainter>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QResizeEvent>

#include <cmath>

namespace {

const QString kEllipsis = QStringLiteral("...");
constexpr std::pair<int, int> kNoPair{-1, -1};
constexpr int kDisabledAlpha = 96;

} // namespace

MLabel::MLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_textLayout(std::make_unique<QTextLayout>(text, font(), this))
{
    // Default pairs would be {0, 0} and would answer a query for width 0 with height 0; a width of
    // -1 marks an empty slot.
    m_heightForWidth.fill(kNoPair);
    rebuildFormats();
    connect(MPalette::forObject(this), &MPalette::changed, this, qOverload<>(&QWidget::update));
}

MLabel::MLabel(QWidget *parent)
    : MLabel(QString(), parent)
{
}

MLabel::~MLabel() = default;

QString MLabel::text() const
{
    return m_textLayout->text();
}

void MLabel::setText(const QString &text)
{
    if (text == m_textLayout->text())
        return;
    m_textLayout->setText(text);
    rebuildFormats();
    // The caches are dropped before the signal, so a listener that asks for sizeHint() gets the
    // size of the new text.
    invalidate();
    emit textChanged();
}

void MLabel::clear()
{
    setText(QString());
}

void MLabel::setTextColor(const QColor &textColor)
{
    if (textColor == m_textColor)
        return;
    m_textColor = textColor;
    update();
}

void MLabel::setContrastLevel(int contrastLevel)
{
    m_contrastLevel = contrastLevel;
    update();
}

void MLabel::setElideEnabled(bool elide)
{
    if (elide == m_elide)
        return;
    m_elide = elide;
    invalidate();
}

// Joins each unbroken run of surrogates into one range, counted in UTF-16 units: a letter, two
// emoji of one surrogate pair each and another letter give start 1, length 4. The emoji font is
// built at the first run found, so plain text costs no font lookup and gives an empty list.
QList<QTextLayout::FormatRange> MLabel::emojiFormats(const QString &text, const QFont &font)
{
    QList<QTextLayout::FormatRange> formats;
    QTextCharFormat format;
    bool formatBuilt = false;
    for (qsizetype i = 0; i < text.size();) {
        if (!text.at(i).isSurrogate()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && text.at(i).isSurrogate())
            ++i;
        if (!formatBuilt) {
            format.setFont(FontUtil::emojiFontFor(font), QTextCharFormat::FontPropertiesAll);
            formatBuilt = true;
        }
        formats.append({int(start), int(i - start), format});
    }
    return formats;
}

void MLabel::rebuildFormats()
{
    m_formats = emojiFormats(m_textLayout->text(), m_textLayout->font());
}

void MLabel::invalidate()
{
    m_layoutValid = false;
    m_sizeHint = QSize();
    m_minimumSizeHint = QSize();
    m_heightForWidth.fill(kNoPair);
    // Zero means not measured yet; ellipsisWidth() fills it again from the current font.
    m_ellipsisWidth = 0;
    updateGeometry();
    update();
}

QRectF MLabel::layOut(int width) const
{
    QTextOption option(Qt::AlignLeft);
    if (m_wordWrap)
        option.setWrapMode(QTextOption::WordWrap);
    else
        option.setWrapMode(m_multiLine ? QTextOption::WrapAnywhere : QTextOption::NoWrap);
    if (!m_multiLine)
        option.setFlags(QTextOption::AddSpaceForLineAndParagraphSeparators);
    m_textLayout->setTextOption(option);
    m_textLayout->setCacheEnabled(true);
    m_textLayout->setFormats(m_formats);

    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QString text = m_textLayout->text();
    const int h = QFontMetrics(m_textLayout->font()).height();
    int y = 0;
    int lines = 0;
    m_textLayout->beginLayout();
    while (m_maxLineCount <= 0 || lines < m_maxLineCount) {
        QTextLine line = m_textLayout->createLine();
        if (!line.isValid())
            break;
        ++lines;
        line.setPosition(QPointF(0, y));
        // The step is the height of the label's own font, so a taller emoji font does not change
        // the line spacing.
        y += h;
        const int start = line.textStart();
        // QTextLayout does not break at these characters itself, so each line is ended just after
        // the next one. In "ab\ncd" the first line takes 3 columns and the second starts at "cd";
        // "\r\n" comes first in the pattern so that it counts as one break.
        const QRegularExpressionMatch match = m_multiLine ? lineBreak.match(text, start) : QRegularExpressionMatch();
        if (match.hasMatch())
            line.setNumColumns(int(match.capturedEnd() - start));
        else
            line.setNumColumns(int(text.size() - start));
        // The line first takes everything up to the break and is narrowed only if that is too
        // wide; createLine() then carries on with the words that did not fit.
        if (line.textLength() > 0 && m_wordWrap && width > 0 && line.naturalTextWidth() > width)
            line.setLineWidth(width);
    }
    m_textLayout->endLayout();
    return m_textLayout->boundingRect();
}

int MLabel::lineHeight() const
{
    return int(std::ceil(QFontMetricsF(font()).height()));
}

int MLabel::ellipsisWidth() const
{
    if (m_ellipsisWidth == 0)
        m_ellipsisWidth = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(kEllipsis)));
    return m_ellipsisWidth;
}

QSize MLabel::sizeHint() const
{
    if (!m_sizeHint.isValid()) {
        const QMargins margins = contentsMargins();
        QSize text(0, lineHeight());
        if (!m_textLayout->text().isEmpty()) {
            const bool wordWrap = m_wordWrap;
            // The hint is the size of the unwrapped text, so wrapping is switched off for this one
            // layout and restored at once.
            const_cast<MLabel *>(this)->m_wordWrap = false;
            const QRectF bounds = layOut(0);
            const_cast<MLabel *>(this)->m_wordWrap = wordWrap;
            // The shared layout now holds the unwrapped lines, which paintEvent must not draw as
            // they are.
            m_layoutValid = false;
            text = QSize(int(std::ceil(bounds.width())), int(std::ceil(bounds.height())));
        }
        m_sizeHint = text.grownBy(margins);
    }
    return m_sizeHint;
}

QSize MLabel::minimumSizeHint() const
{
    if (!m_minimumSizeHint.isValid()) {
        const QMargins margins = contentsMargins();
        if (m_textLayout->text().isEmpty()) {
            m_minimumSizeHint = QSize(0, lineHeight()).grownBy(margins);
        } else if (m_elide) {
            m_minimumSizeHint = QSize(ellipsisWidth(), lineHeight()).grownBy(margins);
        } else if (m_wordWrap) {
            // Splits at spaces and at punctuation too, so "well-known" asks for the width of
            // "known" or "well", whichever is wider.
            static const QRegularExpression separators(QStringLiteral("\\s|\\W"));
            const QFontMetricsF metrics(font());
            double widest = 0;
            for (const QString &word : m_textLayout->text().split(separators, Qt::SkipEmptyParts))
                widest = std::max(widest, metrics.horizontalAdvance(word));
            m_minimumSizeHint = QSize(int(std::ceil(widest)), lineHeight()).grownBy(margins);
        } else {
            m_minimumSizeHint = sizeHint();
        }
    }
    return m_minimumSizeHint;
}

bool MLabel::hasHeightForWidth() const
{
    return m_wordWrap;
}

int MLabel::heightForWidth(int width) const
{
    for (const auto &[w, h] : m_heightForWidth) {
        if (w == width)
            return h;
    }
    const QMargins margins = contentsMargins();
    int result = lineHeight();
    if (!m_textLayout->text().isEmpty()) {
        const QRectF bounds = layOut(std::max(0, width - margins.left() - margins.right()));
        m_layoutValid = false;
        result = std::max(int(std::ceil(bounds.height())), lineHeight()) + margins.top() + margins.bottom();
    }
    // The newest result goes first and the oldest drops out: after widths 100, 200, 300 and 400,
    // the height for 100 has to be measured again.
    m_heightForWidth = {std::pair{width, result}, m_heightForWidth[0], m_heightForWidth[1]};
    return result;
}

QColor MLabel::penColor() const
{
    const MPalette *palette = MPalette::forObject(this);
    // An invalid colour, the default, means that none was set and the palette decides.
    QColor colour = m_textColor;
    if (!colour.isValid())
        colour = m_stateWatcher ? palette->link() : palette->text(m_contrastLevel);
    if (m_stateWatcher)
        colour = palette->stateColor(colour, isEnabled(), m_stateWatcher->isUnderMouse(),
                                     m_stateWatcher->isLeftButtonPressed());
    if (!isEnabled()) {
        colour = HslImageAdjuster(0, -100, 0).adjustedColor(colour);
        colour.setAlpha(kDisabledAlpha);
    }
    return colour;
}

void MLabel::paintEvent(QPaintEvent *event)
{
    const QRect contents = contentsRect();
    if (!m_layoutValid) {
        layOut(contents.width());
        m_layoutValid = true;
    }
    QPainter painter(this);
    QRegion clip = event->region();
    painter.setPen(penColor());

    if (m_elide) {
        const int available = contents.width();
        const int cutAt = std::max(0, available - ellipsisWidth());
        for (int i = 0; i < m_textLayout->lineCount(); ++i) {
            const QTextLine line = m_textLayout->lineAt(i);
            if (line.naturalTextWidth() <= available)
                continue;
            // Picks the character that cutAt falls in and cuts at its left edge, so the dots fit.
            // With 100 available and dots 12 wide, cutAt is 88; a character from 85 to 93 is
            // dropped and the dots run from 85 to 97.
            const int cursor = line.xToCursor(cutAt, QTextLine::CursorOnCharacter);
            const double x = line.cursorToX(cursor) + contents.left();
            const double y = line.y() + contents.top();
            clip -= QRect(int(std::floor(x)), int(std::floor(y)), available, int(std::ceil(line.height())));
            // Drawn before the clip is set, because the clip leaves out the very area where the
            // dots stand.
            painter.drawText(QPointF(x, y + line.ascent()), kEllipsis);
        }
    }
    painter.setClipRegion(clip & QRegion(contents));
    m_textLayout->draw(&painter, contents.topLeft());
}

bool MLabel::event(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_textLayout->setFont(font());
        // Reads the layout's font, so it has to come after setFont.
        rebuildFormats();
        invalidate();
        setMinimumHeight(lineHeight());
    }
    return QWidget::event(event);
}

void MLabel::resizeEvent(QResizeEvent *event)
{
    // Only wrapped lines depend on the width; the cut for eliding is worked out at each paint.
    if (m_wordWrap && event->size().width() != event->oldSize().width()) {
        m_layoutValid = false;
        update();
    }
    QWidget::resizeEvent(event);
}
