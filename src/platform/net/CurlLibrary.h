#pragma once
// libcurl, loaded when the first transport is made rather than with the game: a game
// without a backend never maps it nor its TLS, Kerberos and LDAP libraries (about 5 MB of
// memory and 25 libraries at start). The functions the transport uses come from the
// system's library by its soname (the one the build links against); where it cannot be
// loaded, Get() gives null (logged once) and the game plays offline.

#include <curl/curl.h>

namespace platform {

struct CurlLibrary {
    // The library's functions, of their own types; every one is set when Get() gives a
    // library.
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

    // The loaded library (once per process, kept until it ends), or null.
    static const CurlLibrary* Get();
};

}  // namespace platform
