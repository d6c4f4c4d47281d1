/*
 * Checks how the states of one permission are merged across layers, some of them flagged
 * restrictOnly, and which states the next layer may take. Both depend on the order of the add()
 * calls, lowest layer first, because a flag affects its own layer and the one added after it.
 */
#include "permissions/PermissionStateMerger.h"
#include "PermissionStateLetters.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct Layer
{
    PermissionState::Value state;
    bool restrictOnly;
};

struct MergeCase
{
    const char *name;
    std::vector<Layer> layers;
    PermissionState::Value expected;
};

class PermissionStateMergerTest : public testing::TestWithParam<MergeCase>
{
};

TEST_P(PermissionStateMergerTest, MergesTheLayersLowestFirst)
{
    PermissionStateMerger merger;
    // Each flag is passed with its own state, so a row can place a flagged layer anywhere.
    for (const Layer &layer : GetParam().layers)
        merger.add(layer.state, layer.restrictOnly);
    EXPECT_EQ(merger.merge().name(), PermissionState(GetParam().expected).name());
}

// A flagged layer on top of others cannot grant, but as the first layer it keeps its grant. What a
// layer above the flag may do depends on the merged result below it: D then G merges to G, so a
// later grant is accepted, while G then D merges to D, so the same grant is refused. A denial is
// accepted in either position.
INSTANTIATE_TEST_SUITE_P(
    Cases, PermissionStateMergerTest,
    testing::Values(
        MergeCase{"NoLayersIsInherited", {}, I},
        MergeCase{"GrantedOverriddenByInheritedStaysGranted", {{G, false}, {I, false}}, G},
        MergeCase{"DeniedThenGrantedIsGranted", {{D, false}, {G, false}}, G},
        MergeCase{"GrantedThenDeniedIsDenied", {{G, false}, {D, false}}, D},
        MergeCase{"AllInheritedIsInherited", {{I, false}, {I, false}, {I, false}}, I},
        MergeCase{"FlaggedFirstLayerKeepsItsGrant", {{G, true}}, G},
        MergeCase{"RestrictOnlyDenyThenPersonalGrantIsGranted", {{G, false}, {D, true}, {G, false}}, G},
        MergeCase{"PersonalCannotGrantOverRestrictedBasicDeny", {{D, false}, {I, true}, {G, false}}, D},
        MergeCase{"RestrictOnlyLayerCannotGrant", {{I, false}, {G, true}, {I, false}}, I},
        MergeCase{"RestrictOnlyGrantIsDroppedOverBasicGrant", {{G, false}, {G, true}, {I, false}}, G},
        MergeCase{"RestrictOnlyDenyWins", {{G, false}, {D, true}, {I, false}}, D},
        MergeCase{"LayersBelowFlagFoldToGrantSoPersonalMayGrant", {{D, false}, {G, false}, {I, true}, {G, false}}, G},
        MergeCase{"LayersBelowFlagFoldToDenySoPersonalMayNotGrant", {{G, false}, {D, false}, {I, true}, {G, false}}, D},
        MergeCase{"PersonalDenyAlwaysAllowed", {{G, false}, {G, false}, {D, false}}, D}),
    rowName<MergeCase>);

QStringList names(const QList<PermissionState> &states)
{
    QStringList result;
    for (const PermissionState &state : states)
        result.append(state.name());
    return result;
}

// allowedStates() answers for a layer that would be added next, with the given flag, and adds
// nothing itself, so it can be asked twice between two add() calls.
TEST(PermissionStateMergerAllowedTest, FollowsTheFlagsOfTheNewAndThePreviousLayer)
{
    PermissionStateMerger merger;
    // With no layer below, the flag has nothing to restrict and all three states remain.
    EXPECT_EQ(names(merger.allowedStates(true)), (QStringList{"Denied", "Granted", "Inherited"}));
    merger.add(D, false);
    EXPECT_EQ(names(merger.allowedStates(false)), (QStringList{"Denied", "Granted", "Inherited"}));
    EXPECT_EQ(names(merger.allowedStates(true)), (QStringList{"Denied", "Inherited"}));
    // From here on the previous layer is flagged and the layers below it merge to Denied, so even
    // an unflagged layer may no longer grant.
    merger.add(I, true);
    EXPECT_EQ(names(merger.allowedStates(false)), (QStringList{"Denied", "Inherited"}));
    // Both removals together leave Denied only, so a flagged Inherited layer here becomes Denied.
    EXPECT_EQ(names(merger.allowedStates(true)), (QStringList{"Denied"}));
    merger.add(I, true);
    EXPECT_EQ(merger.merge().name(), "Denied");
}

} // namespace
