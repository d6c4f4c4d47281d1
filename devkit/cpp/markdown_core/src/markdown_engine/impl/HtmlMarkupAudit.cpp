/*
 * Walks an HTML string from one "<" to the next and returns a message for the first place that
 * departs from the accepted tags. At each "<" the plain tags are tried first, then a link's
 * opening tag, then an image, and the one that matches moves the position past itself. Each
 * attempt takes a new reader at the same "<", so a tag read halfway does not disturb the next
 * attempt. Link and image addresses must also pass a scheme check. Tags are judged one by one:
 * whether they nest or are closed is not looked at.
 */
#include "markdown_engine/impl/HtmlMarkupAudit.h"

#include <QRegularExpression>

namespace markdown_engine_impl {

namespace {

// Reads the converter's tags one after the other; each read returns false when the text there is not one.
class AuditTagReader
{
public:
    AuditTagReader(const QString &html, qsizetype position)
        : m_html(html)
        , m_position(position)
    {
    }

    qsizetype position() const { return m_position; }

    // Moves only on a match, so a caller can try another literal at the same place. The link check
    // needs this: it tries ">" and, if that fails, the title attribute.
    bool literal(QLatin1String text)
    {
        if (!QStringView(m_html).mid(m_position).startsWith(text))
            return false;
        m_position += text.size();
        return true;
    }

    // Needs at least one digit, so "<h>" and an empty list value do not pass.
    bool digits()
    {
        const qsizetype start = m_position;
        while (m_position < m_html.size() && m_html[m_position].isDigit())
            ++m_position;
        return m_position > start;
    }

    // A double-quoted value without quote or angle bracket, up to its closing quote.
    bool value(QString *text)
    {
        // The first quote ends the value, so an empty value is accepted. The position stays where
        // it was when the value is refused.
        const qsizetype end = m_html.indexOf(QLatin1Char('"'), m_position);
        if (end < 0)
            return false;
        *text = m_html.mid(m_position, end - m_position);
        if (text->contains(QLatin1Char('<')) || text->contains(QLatin1Char('>')))
            return false;
        m_position = end + 1;
        return true;
    }

private:
    // A reference, not a copy: the HTML has to outlive the reader.
    const QString &m_html;
    qsizetype m_position;
};

// How a browser reads the address: entities decoded, tab and line breaks dropped, controls and spaces at the
// ends dropped; then it has a scheme when a letter, scheme characters and ":" start it.
bool auditAddressAllowed(QString value, const QStringList &schemes)
{
    // Any other character reference could hide a scheme from this check.
    static const QRegularExpression foreignReference(QStringLiteral("&(?!amp;|lt;|gt;|quot;)"));
    // Refuses a numeric reference such as "&#58;" and also a bare "&", which appendHtmlEscaped
    // would have written as "&amp;".
    if (value.contains(foreignReference))
        return false;
    // "&amp;" must come last. Decoded first, "&amp;lt;" would become "&lt;" and then "<", one
    // decoding too many.
    value.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // Has to happen before the scheme is matched: "java", a tab and "script:" would otherwise not
    // look like a scheme.
    value.remove(QRegularExpression(QStringLiteral("[\\t\\r\\n]")));
    value.remove(QRegularExpression(QStringLiteral("\\A[\\x00-\\x20]+|[\\x00-\\x20]+\\z")));
    static const QRegularExpression scheme(QStringLiteral("\\A([A-Za-z][A-Za-z0-9+.\\-]*):"));
    const QRegularExpressionMatch match = scheme.match(value);
    // An address without a scheme, empty or relative, passes. Lower-casing lets "HTTPS:" match
    // "https"; "a/b:c" has no scheme, as "/" cannot be part of one.
    return !match.hasMatch() || schemes.contains(match.captured(1).toLower());
}

// Writes *end only on success, so the caller can pass its own position and go on to the other tags
// when this returns false.
bool auditPlainTag(const QString &html, qsizetype at, qsizetype *end)
{
    static const QLatin1String tags[] = {
        QLatin1String("<p>"),      QLatin1String("</p>"),      QLatin1String("<blockquote>"), QLatin1String("</blockquote>"),
        QLatin1String("<ol>"),     QLatin1String("</ol>"),     QLatin1String("<ul>"),         QLatin1String("</ul>"),
        QLatin1String("<li>"),     QLatin1String("</li>"),     QLatin1String("<pre>"),        QLatin1String("</pre>"),
        QLatin1String("<em>"),     QLatin1String("</em>"),     QLatin1String("<strong>"),     QLatin1String("</strong>"),
        QLatin1String("<code>"),   QLatin1String("</code>"),   QLatin1String("<hr/>"),        QLatin1String("</a>"),
    };
    for (const QLatin1String tag : tags) {
        AuditTagReader reader(html, at);
        if (reader.literal(tag)) {
            *end = reader.position();
            return true;
        }
    }
    for (const QLatin1String opening : {QLatin1String("<h"), QLatin1String("</h"), QLatin1String("<li value=\"")}) {
        AuditTagReader reader(html, at);
        // The list item opening ends inside its attribute, so its closing must supply the quote
        // too: "<li value=\"", "3", "\">". Headings close with ">" alone.
        const QLatin1String closing = opening.endsWith(QLatin1Char('"')) ? QLatin1String("\">") : QLatin1String(">");
        if (reader.literal(opening) && reader.digits() && reader.literal(closing)) {
            *end = reader.position();
            return true;
        }
    }
    return false;
}

} // namespace

QString HtmlMarkupAudit::firstViolation(const QString &html)
{
    static const QStringList linkSchemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    static const QStringList imageSchemes = {QStringLiteral("http"), QStringLiteral("https")};
    qsizetype position = 0;
    while (position < html.size()) {
        const qsizetype at = html.indexOf(QLatin1Char('<'), position);
        const qsizetype textEnd = at < 0 ? html.size() : at;
        // Runs before the test for a missing "<", so the text after the last tag is checked as
        // well. The number reported is where the text run ends: "a>b<p>" gives 3, not 1.
        if (QStringView(html).mid(position, textEnd - position).contains(QLatin1Char('>')))
            return QStringLiteral("stray \">\" before %1").arg(textEnd);
        if (at < 0)
            break;
        if (auditPlainTag(html, at, &position))
            continue;
        QString address;
        QString title;
        QString alt;
        AuditTagReader link(html, at);
        // The title is optional, but nothing else may stand between the address and ">".
        if (link.literal(QLatin1String("<a href=\"")) && link.value(&address)
            && (link.literal(QLatin1String(">"))
                || (link.literal(QLatin1String(" title=\"")) && link.value(&title) && link.literal(QLatin1String(">"))))) {
            if (!auditAddressAllowed(address, linkSchemes))
                return QStringLiteral("link address that may run script at %1: %2").arg(at).arg(address);
            position = link.position();
            continue;
        }
        AuditTagReader image(html, at);
        // All three attributes are required in this order, the one appendImageHtml writes them in.
        // The address left by a failed link attempt is overwritten here.
        if (image.literal(QLatin1String("<img src=\"")) && image.value(&address) && image.literal(QLatin1String(" title=\""))
            && image.value(&title) && image.literal(QLatin1String(" alt=\"")) && image.value(&alt)
            && image.literal(QLatin1String("/>"))) {
            if (!auditAddressAllowed(address, imageSchemes))
                return QStringLiteral("image address that may run script at %1: %2").arg(at).arg(address);
            position = image.position();
            continue;
        }
        // Reached by any other "<", even a known tag with an extra attribute. At most 40
        // characters are quoted.
        return QStringLiteral("foreign markup at %1: %2").arg(at).arg(html.mid(at, 40));
    }
    return QString();
}

} // namespace markdown_engine_impl
