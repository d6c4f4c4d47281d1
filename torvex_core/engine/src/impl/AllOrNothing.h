#pragma once

#include "storage_cache/StorageCache.h"

#include <type_traits>

namespace engine_impl {

// Runs the body of one changing operation in its own savepoint, so that a failure halfway leaves none of its
// steps stored: on any exception the savepoint is rolled back to, the caches forget what they may hold of the
// undone writes, and the same exception goes on. Events already delivered are not recalled; the roll-back
// signal tells the receivers to read back what is stored. Savepoints nest, so an operation may call others.
template <typename Body>
std::invoke_result_t<Body> runAllOrNothing(StorageCache *storageCache, Body &&body)
{
    storageCache->openSavepoint();
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            body();
            storageCache->releaseSavepoint();
        } else {
            std::invoke_result_t<Body> result = body();
            storageCache->releaseSavepoint();
            return result;
        }
    } catch (...) {
        storageCache->rollBackToSavepoint();
        storageCache->clearCaches();
        throw;
    }
}

} // namespace engine_impl
