#pragma once

#include <QString>

// The HTML texts of the welcome messages of an empty database.
class InitialMessageTexts
{
public:
    static constexpr const char *GettingStartedVideoUrl = "https://torvex.example/getting-started-video";
    static constexpr const char *SiteDomain = "torvex.example";
    static constexpr const char *SiteUrl = "https://torvex.example";

    // What a test user posts to the administrator: its own user name, never its password.
    static QString testUserText(const QString &userName);
    // The text of "Welcome!". Without test users (empty names) the line that presents them is left out.
    static QString welcomeText(const QString &firstTestUserDisplayName, const QString &secondTestUserDisplayName);
};
