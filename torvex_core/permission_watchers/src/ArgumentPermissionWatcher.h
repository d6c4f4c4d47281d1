#pragma once

#include "PermissionWatcher.h"

#include <cstddef>
#include <tuple>

// The mechanics of a watcher whose arguments are plain values fixed at construction: it keeps them and clones
// itself with them. Each concrete watcher names its arguments, holds its rule and decides in its own constructor,
// since the rule is not callable before the concrete class is built.
template <class Derived, class... Arguments>
class ArgumentPermissionWatcher : public PermissionWatcher
{
public:
    PermissionWatcher *clone(QObject *parent) const override
    {
        return std::apply(
            [&](const Arguments &...arguments) -> PermissionWatcher * {
                return new Derived(arguments..., userId(), engine(), parent);
            },
            m_arguments);
    }

protected:
    ArgumentPermissionWatcher(const Arguments &...arguments, qint64 userId, Engine *engine, QObject *parent)
        : PermissionWatcher(userId, engine, parent)
        , m_arguments(arguments...)
    {
    }

    template <std::size_t Index>
    const auto &argument() const
    {
        return std::get<Index>(m_arguments);
    }

private:
    const std::tuple<Arguments...> m_arguments;
};
