/*
 * Copies a chosen set of profile fields from the request into the stored account and writes it
 * back within the one call. The fields are named one by one, so whatever else the request's
 * properties hold is ignored; a new profile field reaches the account only when it is added to
 * this list.
 */
#include "impl/handlers/users/SetUserProfileFieldsRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "UserEngine.h"
#include "impl/handlers/users/UserChange.h"
#include "messages/users/SetUserProfileFieldsResponse.h"
#include "server/TorvexServer.h"
#include "users/User.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetUserProfileFieldsResponse;

Response *SetUserProfileFieldsRequestHandler::handle()
{
    UserEngine *const users = server()->engine()->userEngine();
    const User stored = users->findUserByUserId(request().userId());
    if (stored.isNull()) {
        qWarning() << userNotFoundErrorText(request().userId());
        // The answer carries no error, so the sender cannot tell this case from a stored change.
        return new SetUserProfileFieldsResponse(request().requestId(), ResponseError());
    }
    const UserProperties &fields = request().userProfileFields();
    UserChange change(stored);
    // A reference into change, not a copy: the assignments below must reach the object that toUser
    // reads.
    UserProperties &properties = change.properties;
    // Each value replaces the stored one even when it is empty, so the request has to bring the
    // whole profile and not just the fields that differ.
    properties.m_title = fields.m_title;
    properties.m_firstName = fields.m_firstName;
    properties.m_middleName = fields.m_middleName;
    properties.m_lastName = fields.m_lastName;
    properties.m_nickname = fields.m_nickname;
    properties.m_dateOfBirth = fields.m_dateOfBirth;
    properties.m_jobTitle = fields.m_jobTitle;
    properties.m_jobDepartment = fields.m_jobDepartment;
    properties.m_jobDescription = fields.m_jobDescription;
    properties.m_phoneNumbers = fields.m_phoneNumbers;
    properties.m_socialProfileUrls = fields.m_socialProfileUrls;
    properties.m_postalAddresses = fields.m_postalAddresses;
    properties.setEmailAddress(fields.emailAddress());
    users->updateUser(change.toUser());
    return new SetUserProfileFieldsResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
