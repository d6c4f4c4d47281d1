/*
 * Reads, writes, prints and fills sets of global permissions, driven by one field table that is
 * handed to the shared permission set helpers. Reading first tests for the older form of two Bools
 * and otherwise goes to the table-driven reader. Writing has a single form. The merger reaches the
 * same table through globalPermissionFields().
 */
#include "permissions/GlobalPermissions.h"

#include "impl/PermissionSetFields.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgListByteForm.h"

using persistent_data_entities_impl::PermissionField;

namespace {

// The helpers learn about the members only from this table, so a new permission needs a row here
// as well as a member, or it is neither stored, merged nor printed. Existing numbers must stay as
// they are for stored sets to be read back.
constexpr PermissionField<GlobalPermissions> kGlobalPermissionsFields[] = {
    {1, &GlobalPermissions::m_canCreatePrivateRoom, "m_canCreatePrivateRoom"},
    {2, &GlobalPermissions::m_canCreatePublicRoom, "m_canCreatePublicRoom"},
    {3, &GlobalPermissions::m_canSeeOtherUsersPropertiesPersonalDetails, "m_canSeeOtherUsersPropertiesPersonalDetails"},
    {4, &GlobalPermissions::m_canChangePassword, "m_canChangePassword"},
    {5, &GlobalPermissions::m_uiCanSeeTaskBoard, "m_uiCanSeeTaskBoard"},
    {6, &GlobalPermissions::m_uiCanSeeMeetingBoard, "m_uiCanSeeMeetingBoard"},
    {7, &GlobalPermissions::m_canRenewWebApiAccessToken, "m_canRenewWebApiAccessToken"},
};

// A Bool item is its tag and one byte.
constexpr qsizetype kBoolItemSize = 2;

// A valid item list whose first two items are Bools.
bool isOlderForm(const QByteArray &bytes)
{
    // Four bytes are the minimum, which keeps the tag reads at index 0 and 2 in range. Validation
    // of the whole list comes last, so it runs only when both tags fit.
    return bytes.size() >= 2 * kBoolItemSize && ArgList::typeFromByte(bytes[0]) == ArgList::Type::Bool
        && ArgList::typeFromByte(bytes[kBoolItemSize]) == ArgList::Type::Bool && ArgListByteForm::isValid(bytes);
}

// A Bool cannot express Inherited, so a set in the older form decides both room permissions
// itself.
PermissionState grantedIf(bool granted)
{
    return granted ? PermissionState::Granted : PermissionState::Denied;
}

} // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run.
std::span<const PermissionField<GlobalPermissions>> persistent_data_entities_impl::globalPermissionFields()
{
    return kGlobalPermissionsFields;
}

// The parameters share one type, so the compiler will not notice swapped arguments; their order is
// that of the field table.
GlobalPermissions::GlobalPermissions(PermissionState canCreatePrivateRoom, PermissionState canCreatePublicRoom,
                                     PermissionState canSeeOtherUsersPropertiesPersonalDetails,
                                     PermissionState canChangePassword, PermissionState uiCanSeeTaskBoard,
                                     PermissionState uiCanSeeMeetingBoard, PermissionState canRenewWebApiAccessToken)
    : m_canCreatePrivateRoom(canCreatePrivateRoom)
    , m_canCreatePublicRoom(canCreatePublicRoom)
    , m_canSeeOtherUsersPropertiesPersonalDetails(canSeeOtherUsersPropertiesPersonalDetails)
    , m_canChangePassword(canChangePassword)
    , m_uiCanSeeTaskBoard(uiCanSeeTaskBoard)
    , m_uiCanSeeMeetingBoard(uiCanSeeMeetingBoard)
    , m_canRenewWebApiAccessToken(canRenewWebApiAccessToken)
{
}

// Built on the first call and shared by reference afterwards; initialisation of a local static is
// thread-safe.
const GlobalPermissions &GlobalPermissions::allGranted()
{
    static const GlobalPermissions set =
        persistent_data_entities_impl::uniformPermissionSet<GlobalPermissions>(PermissionState::Granted, kGlobalPermissionsFields);
    return set;
}

const GlobalPermissions &GlobalPermissions::allDenied()
{
    static const GlobalPermissions set =
        persistent_data_entities_impl::uniformPermissionSet<GlobalPermissions>(PermissionState::Denied, kGlobalPermissionsFields);
    return set;
}

bool GlobalPermissions::fromByteArray(const QByteArray &bytes, GlobalPermissions *out)
{
    // Every user's record holds a set: the older form is recognised from its first bytes, without building the
    // list of a newer set's items first.
    if (isOlderForm(bytes)) {
        *out = allGranted();
        // Each value byte follows its tag, so the values sit at index 1 and 3. Values 1 and 0 give
        // private rooms Granted and public rooms Denied.
        out->m_canCreatePrivateRoom = grantedIf(bytes[kBoolItemSize - 1] != 0);
        out->m_canCreatePublicRoom = grantedIf(bytes[2 * kBoolItemSize - 1] != 0);
        return true;
    }
    return persistent_data_entities_impl::readPermissionSet<GlobalPermissions>(bytes, kGlobalPermissionsFields, out);
}

// Drops the success flag; a caller that must tell a failed read from a set of all Inherited needs
// the other overload.
GlobalPermissions GlobalPermissions::fromByteArray(const QByteArray &bytes)
{
    GlobalPermissions result;
    fromByteArray(bytes, &result);
    return result;
}

// A set that was read from the older form is written back in the newer one.
QByteArray GlobalPermissions::toByteArray() const
{
    return persistent_data_entities_impl::writePermissionSet<GlobalPermissions>(*this, kGlobalPermissionsFields);
}

QString GlobalPermissions::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("GlobalPermissions::toString")));
    for (const PermissionField<GlobalPermissions> &field : kGlobalPermissionsFields)
        builder.add(QLatin1String(field.name) + QLatin1String(".name()"), (this->*field.member).name());
    return builder.toString();
}
