/*
 * Counts open batches and remembers a held-back flush, which the end of the outermost batch then
 * carries out once.
 */
#include "data/SaveBatch.h"

#include "platform/prefs/Preferences.h"

namespace game {

SaveBatch::SaveBatch() {
    ++depth;
}

SaveBatch::~SaveBatch() {
    if (--depth == 0 && pending) {
        pending = false;
        platform::Preferences::Flush();
    }
}

bool SaveBatch::Flush() {
    if (depth > 0) {
        pending = true;
        return true;
    }
    return platform::Preferences::Flush();
}

}  // namespace game
