/*
 * Builds the welcome messages as HTML from fixed lines of text. Both public functions gather their
 * lines in order and pass them to joinLines, and their anchors come from link, so the line layout
 * and the anchor markup each have a single place. Names given by the caller go through
 * toHtmlEscaped before they enter the markup.
 */
#include "InitialMessageTexts.h"

#include <QStringList>

namespace {

// Each line on its own, with a line feed before the first and after the last.
QString joinLines(const QStringList &lines)
{
    // The lines "a" and "b" become "\na\nb\n"; an empty list would still give two line feeds.
    return QLatin1Char('\n') + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Neither argument is escaped here: the callers in this file pass only constants, and any other
// text must be escaped first.
QString link(const QString &url, const QString &text)
{
    return QStringLiteral("<a href=\"") + url + QStringLiteral("\">") + text + QStringLiteral("</a>");
}

QString gettingStartedLink(const QString &text)
{
    return link(QLatin1String(InitialMessageTexts::GettingStartedVideoUrl), text);
}

} // namespace

QString InitialMessageTexts::testUserText(const QString &userName)
{
    // The tutorial item spans two strings, with its closing tag on the second, so these lines
    // cannot be dropped or reordered singly.
    return joinLines({
        QStringLiteral("<p>Hello, I'm a test user. You can log into my account to test chat functions</p>"),
        QStringLiteral("<ul>"),
        QStringLiteral("\t<li>User name: <em>") + userName.toHtmlEscaped() + QStringLiteral("</em></li>"),
        QStringLiteral("\t<li>Watch our ") + gettingStartedLink(QStringLiteral("getting started"))
            + QStringLiteral(" tutorials"),
        QStringLiteral(" to learn how to use Torvex test users.</li>"),
        QStringLiteral("</ul>"),
    });
}

QString InitialMessageTexts::welcomeText(const QString &firstTestUserDisplayName,
                                         const QString &secondTestUserDisplayName)
{
    QStringList lines{
        QStringLiteral("<h2>Welcome to Torvex Messenger!") + QString::fromUcs4(U"\U0001F44B") + QStringLiteral("</h2>"),
        QStringLiteral("<p>You've successfully set up a new Torvex server and can now begin creating your"),
        QStringLiteral(" collaboration space. Here's what you can do next:</p>"),
        QStringLiteral("<ul>"),
        QStringLiteral("\t<li>Watch our getting started ") + gettingStartedLink(QStringLiteral("video guide")),
        QStringLiteral("to get acquainted with Torvex setup and usage</li>"),
    };
    // The first name alone decides whether the item appears, so callers pass either both names or
    // neither.
    if (!firstTestUserDisplayName.isEmpty()) {
        // The second name comes first: "Ann" and "Bob" read as "Bob and Ann".
        lines.append(QStringLiteral("\t<li>Use the test users ") + secondTestUserDisplayName.toHtmlEscaped()
                     + QStringLiteral(" and ") + firstTestUserDisplayName.toHtmlEscaped()
                     + QStringLiteral(" to practice and explore the platform</li>"));
    }
    const QString siteUrl = QLatin1String(SiteUrl);
    // Appended after the optional item because these lines close the list opened above.
    lines.append({
        QStringLiteral("\t<li>Start setting up the collaboration environment for your team members when "
                       "you're ready</li>"),
        QStringLiteral("\t<li>Contact our live 24/7 support via live chat button at ")
            + link(siteUrl, QLatin1String(SiteDomain)) + QStringLiteral(" if you have issues</li>"),
        QStringLiteral("\t<li>Let us know what we can do to make Torvex better via ")
            + link(siteUrl + QStringLiteral("/feedback"), QStringLiteral("feedback")) + QStringLiteral(" form</li>"),
        QStringLiteral("</ul>"),
    });
    return joinLines(lines);
}
