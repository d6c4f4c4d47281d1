/*
 * Finds accounts by a search phrase and returns the best few. handle() ranks all users with
 * bestMatches() and passes only the chosen ones through OutgoingUsers, so the copies are made for
 * at most MaxFoundUsers accounts.
 */
#include "impl/handlers/user_search/SearchUserRequestHandler.h"

#include "Engine.h"
#include "UserEngine.h"
#include "impl/handlers/user_search/OutgoingUsers.h"
#include "messages/user_search/SearchUserResponse.h"
#include "server/TorvexServer.h"
#include "sets/UserSet.h"
#include "users/User.h"

#include <algorithm>
#include <vector>

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::SearchUserResponse;

Response *SearchUserRequestHandler::handle()
{
    Engine *const engine = server()->engine();
    const QList<User> found = bestMatches(engine->userEngine()->selectAllUsers(), request().searchPhrase(),
                                          MaxFoundUsers);
    const OutgoingUsers outgoing(userId(), engine);
    QList<User> answered;
    answered.reserve(found.size());
    for (const User &user : found)
        answered.append(outgoing.of(user));
    return new SearchUserResponse(request().requestId(), answered);
}

QList<User> SearchUserRequestHandler::bestMatches(const UserSet &users, const QString &phrase, int limit)
{
    // An empty phrase would be found at position 0 of every user name, so it is answered with
    // nobody instead of the first few accounts.
    if (limit <= 0 || phrase.isEmpty())
        return {};
    struct Match
    {
        // The place in users, so that sorting moves two numbers and not whole accounts.
        qsizetype index;
        // Where the phrase starts, in the user name or, failing that, in the display name.
        qsizetype position;
    };
    std::vector<Match> matches;
    for (qsizetype i = 0; i < users.size(); ++i) {
        const User &user = users.at(i);
        qsizetype position = user.userName().indexOf(phrase, 0, Qt::CaseInsensitive);
        // The display name is tried only when the user name lacks the phrase, even if it would
        // rank better: for the phrase "min", user name "admin" gives 2 although display name
        // "Minister" would give 0.
        if (position < 0)
            position = user.displayName().indexOf(phrase, 0, Qt::CaseInsensitive);
        if (position >= 0)
            matches.push_back({i, position});
    }
    // Stable at any count: equal positions keep the ascending ids the users come in.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const Match &left, const Match &right) { return left.position < right.position; });
    QList<User> best;
    // The limit is above zero here, so the cast to an unsigned type cannot turn it into a huge
    // number.
    for (std::size_t i = 0; i < matches.size() && i < std::size_t(limit); ++i)
        best.append(users.at(matches[i].index));
    return best;
}

} // namespace network_message_processor_impl
