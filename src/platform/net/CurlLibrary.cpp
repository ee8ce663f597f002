/*
 * Opens libcurl at run time and fills one table of function pointers from it. The first Get() runs
 * Load() and later calls return the stored result, so a failed load is remembered as null and not
 * tried again. The table is handed out whole or not at all.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "platform/log/Log.h"

namespace platform {
namespace {

// The soname of the library the build's headers belong to.
constexpr const char* kSoname = "libcurl.so.4";
// Find() casts symbols to types taken from the build's headers, so those headers must describe the
// library that kSoname opens.
static_assert(LIBCURL_VERSION_MAJOR == 7 || LIBCURL_VERSION_MAJOR == 8,
              "libcurl 7 and 8 both have the soname libcurl.so.4");

template <class Fn>
bool Find(void* library, const char* name, Fn& out) {
    out = reinterpret_cast<Fn>(dlsym(library, name));
    return out != nullptr;
}

const CurlLibrary* Load() {
    // RTLD_NOW makes unresolved symbols fail here, where the game can still go offline, and not at
    // a later call.
    void* library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        Log::Error(std::string("Online: cannot load ") + kSoname + " (" +
                   (why != nullptr ? why : "unknown reason") + "); playing offline");
        return nullptr;
    }
    static CurlLibrary curl;
    // The chain stops at the first missing name and leaves the later pointers null, so a partly
    // filled table must not be returned.
    const bool all = Find(library, "curl_global_init", curl.globalInit) &&
                     Find(library, "curl_easy_init", curl.easyInit) &&
                     Find(library, "curl_easy_cleanup", curl.easyCleanup) &&
                     Find(library, "curl_easy_setopt", curl.easySetopt) &&
                     Find(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                     Find(library, "curl_easy_strerror", curl.easyStrerror) &&
                     Find(library, "curl_multi_init", curl.multiInit) &&
                     Find(library, "curl_multi_cleanup", curl.multiCleanup) &&
                     Find(library, "curl_multi_add_handle", curl.multiAddHandle) &&
                     Find(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
                     Find(library, "curl_multi_perform", curl.multiPerform) &&
                     Find(library, "curl_multi_info_read", curl.multiInfoRead) &&
                     Find(library, "curl_multi_poll", curl.multiPoll) &&
                     Find(library, "curl_multi_wakeup", curl.multiWakeup) &&
                     Find(library, "curl_slist_append", curl.slistAppend) &&
                     Find(library, "curl_slist_free_all", curl.slistFreeAll);
    if (!all) {
        Log::Error(std::string("Online: ") + kSoname +
                   " lacks a function it needs; playing offline");
        return nullptr;  // the library stays loaded: harmless, and never asked again
    }
    return &curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static const CurlLibrary* const loaded = Load();
    return loaded;
}

}  // namespace platform
