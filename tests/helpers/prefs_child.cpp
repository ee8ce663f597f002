// Started by the preferences crash tests, which kill it with SIGKILL.
//
//   prefs_child <file> partial   saves a profile, changes it further without saving,
//                                prints "ready" and waits to be killed.
//   prefs_child <file> pairs     saves a = b = n (and a page-spanning pad made of n) in one
//                                flush per n, counting up from the stored a, forever; prints
//                                "started <n>" after the first flush.
//
// Exit codes: 2 bad arguments, 3 the store opened memory-only, 4 a flush failed.

#include "platform/prefs/SqlitePreferences.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using platform::SqlitePreferences;

// Each pair also rewrites this pad so one flush spans several database pages.
std::string Pad(int n) {
    return std::string(12000, static_cast<char>('a' + n % 26));
}

int Partial(SqlitePreferences& store) {
    store.SetInt("coins", 120);
    store.SetString("hat", "red");
    store.SetFloat("volume", 0.75f);
    if (!store.Flush()) {
        return 4;
    }
    store.SetInt("coins", 999);
    store.SetString("unsaved", "lost");
    store.DeleteKey("hat");
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        pause();
    }
}

int Pairs(SqlitePreferences& store) {
    int n = store.GetInt("a");
    bool announced = false;
    for (;;) {
        ++n;
        store.SetInt("a", n);
        store.SetString("pad", Pad(n));
        store.SetInt("b", n);
        if (!store.Flush()) {
            return 4;
        }
        if (!announced) {
            std::printf("started %d\n", n);
            std::fflush(stdout);
            announced = true;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    auto store = SqlitePreferences::Open(argv[1]);
    if (!store->IsPersistent()) {
        return 3;
    }
    if (std::strcmp(argv[2], "partial") == 0) {
        return Partial(*store);
    }
    if (std::strcmp(argv[2], "pairs") == 0) {
        return Pairs(*store);
    }
    return 2;
}
