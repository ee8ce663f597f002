/*
 * Holds the registry's single instance and the lookup that checks an entry's type before the
 * header's templates cast its void pointer back.
 */
#include "platform/app/SharedAssets.h"

#include "platform/log/Log.h"

namespace platform {

SharedAssets& SharedAssets::Global() {
    static SharedAssets assets;
    return assets;
}

const SharedAssets::Entry* SharedAssets::Find(std::string_view name, const void* type,
                                              bool logMissing) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        if (logMissing)
            Log::Error("Shared asset not found: " + std::string(name));
        return nullptr;
    }
    // The key is the address of a static made per T, so comparing pointers compares types.
    if (it->second.type != type) {
        Log::Error("Shared asset of another type: " + std::string(name));
        return nullptr;
    }
    return &it->second;
}

}  // namespace platform
