/*
 * Checks a collection that holds at most one section per class, kept sorted by class name. The
 * tests build collections from newly allocated sections, then look them up, update, copy, merge
 * and write them, using the small section types from TestSections.h. Most expected positions rest
 * on the sorting, so at(0) is the section with the lowest class name and not the first one passed
 * in. Misuse, such as a duplicate or an unknown class, is expected to leave a critical log line
 * and a usable result.
 */
#include "ConfigSections.h"

#include "xml/XmlContent.h"

#include "TestSections.h"

#include "LogCapture.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Keeps the collection's own order, so comparing the result checks the sorting as well as the
// content.
QStringList classNamesOf(const ConfigSections &sections)
{
    QStringList names;
    for (qsizetype i = 0; i < sections.size(); ++i)
        names.append(sections.at(i).configSectionClassName());
    return names;
}

// Returns a raw pointer that the tests pass straight into a ConfigSections and never delete. The
// count serves as a mark that tells two sections of the same class apart.
AlphaSection *alphaWithCount(quint16 count)
{
    auto *alpha = new AlphaSection;
    alpha->m_count = count;
    return alpha;
}

// The sections go in backwards. Sorting by section name would give Beta ("alpha"), Gamma
// ("gamma"), Alpha ("zulu"), so finding "zulu" at position 0 rules that out.
TEST(ConfigSectionsTest, OrdersByClassNameNotBySectionName)
{
    const ConfigSections sections({new GammaSection, new BetaSection, new AlphaSection});
    EXPECT_EQ(classNamesOf(sections), (QStringList{"AlphaSection", "BetaSection", "GammaSection"}));
    EXPECT_EQ(sections.at(0).sectionName(), "zulu");
}

TEST(ConfigSectionsTest, KeepsTheFirstOfADuplicatedClass)
{
    LogCapture log;
    const ConfigSections sections({alphaWithCount(1), new BetaSection, alphaWithCount(2)});
    EXPECT_EQ(classNamesOf(sections), (QStringList{"AlphaSection", "BetaSection"}));
    // Count 1 belongs to the section passed first; 2 would mean that the later duplicate had
    // replaced it.
    EXPECT_EQ(AlphaSection::getFrom(sections).m_count, 1);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Duplicated ConfigSection: \"AlphaSection\""});
}

TEST(ConfigSectionsTest, CopiesCloneAndAssignmentReplaces)
{
    ConfigSections original({alphaWithCount(1)});
    ConfigSections copy = original;
    // The cast is valid because the collection holds nothing but one AlphaSection.
    static_cast<AlphaSection &>(copy.at(0)).m_count = 2;
    EXPECT_EQ(AlphaSection::getFrom(original).m_count, 1);
    EXPECT_FALSE(copy == original);
    copy = original;
    EXPECT_TRUE(copy == original);
    // Equal values are not enough: after assignment the two collections must still hold separate
    // section objects.
    EXPECT_NE(&copy.at(0), &original.at(0));
}

// Sorting at construction makes the order of the arguments irrelevant. A shorter list, or another
// class at the same position, makes the collections unequal.
TEST(ConfigSectionsTest, EqualityComparesValuesPositionByPosition)
{
    EXPECT_TRUE(ConfigSections({new AlphaSection, new BetaSection}) == ConfigSections({new BetaSection, new AlphaSection}));
    EXPECT_FALSE(ConfigSections({new AlphaSection}) == ConfigSections({new AlphaSection, new BetaSection}));
    EXPECT_FALSE(ConfigSections({new AlphaSection}) == ConfigSections({new BetaSection}));
    EXPECT_TRUE(ConfigSections() == ConfigSections());
}

TEST(ConfigSectionsTest, SectionEqualityIgnoresTheSectionName)
{
    AlphaSection renamed;
    ConfigSections sections({new AlphaSection});
    renamed.copyFrom(sections.at(0));
    EXPECT_TRUE(renamed.equals(sections.at(0)));
    // Any section may be passed to equals; one of another class is simply unequal.
    EXPECT_FALSE(renamed.equals(BetaSection()));
}

TEST(ConfigSectionsTest, FindsByClassName)
{
    ConfigSections sections({new AlphaSection, new BetaSection});
    ASSERT_NE(sections.findByClassName("BetaSection"), nullptr);
    EXPECT_EQ(sections.findByClassName("BetaSection")->sectionName(), "alpha");
    // The lookup is case sensitive, and it does not fall back to section names: "zulu" is the
    // section name of the AlphaSection held here.
    EXPECT_EQ(sections.findByClassName("betasection"), nullptr);
    EXPECT_EQ(sections.findByClassName("zulu"), nullptr);
}

// m_title is kept in a child node and m_count directly, so the update has to carry both levels.
TEST(ConfigSectionsTest, UpdateCopiesValuesIntoTheSectionOfTheClass)
{
    ConfigSections sections({new AlphaSection, new BetaSection});
    AlphaSection changed;
    changed.m_count = 9;
    changed.m_title = "changed";
    LogCapture log;
    sections.updateSection(changed);
    EXPECT_EQ(AlphaSection::getFrom(sections).m_count, 9);
    EXPECT_EQ(AlphaSection::getFrom(sections).m_title, "changed");
    EXPECT_EQ(log.count(), 0);
}

TEST(ConfigSectionsTest, UpdateOfAnUnregisteredClassIsLoggedAndChangesNothing)
{
    ConfigSections sections({new AlphaSection});
    // Copying clones the sections, so this snapshot would not follow a change made by the update.
    const ConfigSections before = sections;
    LogCapture log;
    sections.updateSection(GammaSection());
    EXPECT_TRUE(sections == before);
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{"ConfigSection type is not registered:  \"GammaSection\" . Use ApplicationConfig::register* "
                          "methods to register this ConfigSection type."});
}

// Both lists have an AlphaSection, and the first list's count of 1 wins over 2. BetaSection comes
// only from the second list and is sorted in between, not appended.
TEST(ConfigSectionsTest, MergeTakesTheFirstListsSectionsAndAddsWhatItLacks)
{
    const ConfigSections first({alphaWithCount(1), new GammaSection});
    const ConfigSections second({alphaWithCount(2), new BetaSection});
    const ConfigSections merged = ConfigSections::merge(first, second);
    EXPECT_EQ(classNamesOf(merged), (QStringList{"AlphaSection", "BetaSection", "GammaSection"}));
    EXPECT_EQ(AlphaSection::getFrom(merged).m_count, 1);
    EXPECT_NE(&merged.at(0), &first.at(0));
}

// A missing class still yields a usable reference, to the same default object on both calls. Each
// call logs, which is why the same line is expected twice.
TEST(ConfigSectionsTest, GetFromAMissingClassGivesDefaultsAndALogLine)
{
    const ConfigSections sections({new BetaSection});
    LogCapture log;
    const AlphaSection &alpha = AlphaSection::getFrom(sections);
    EXPECT_TRUE(alpha.equals(AlphaSection()));
    EXPECT_EQ(&AlphaSection::getFrom(sections), &alpha);
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList(2, "\"ConfigSection not found by configSectionClassName=AlphaSection\""));
}

// Neither the class name nor the section name is written, so only the order tells the elements
// apart. A section without values closes itself.
TEST(ConfigSectionsTest, WritesEachSectionAsSubsystemConfig)
{
    const ConfigSections sections({new BetaSection, new EmptySection});
    XmlContent xml;
    sections.writeXml(xml);
    EXPECT_EQ(xml.text(), "<config-sections>\r\n"
                          "\t<subsystem-config>\r\n"
                          "\t\t<m_text>beta</m_text>\r\n"
                          "\t</subsystem-config>\r\n"
                          "\t<subsystem-config/>\r\n"
                          "</config-sections>\r\n");
}

} // namespace
