#pragma once
// Shared data assets: objects loaded with the scene (observable values, item definitions,
// programmes) that live as long as the application and are shared by reference.
// Looked up by name and type; a lookup with the wrong type is an error, not a cast.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class SharedAssets {
public:
    // The application's registry.
    static SharedAssets& Global();

    template <class T>
    void Set(std::string name, std::shared_ptr<T> asset) {
        entries_[std::move(name)] = Entry{TypeKey<T>(), std::move(asset)};
    }
    // The asset, or null (logged) when missing or of another type.
    template <class T>
    std::shared_ptr<T> Get(std::string_view name) const {
        const Entry* e = Find(name, TypeKey<T>());
        return e ? std::static_pointer_cast<T>(e->asset) : nullptr;
    }
    // The asset, created with T's default constructor when missing (an entry of another
    // type is logged and replaced).
    template <class T>
    std::shared_ptr<T> GetOrCreate(std::string_view name) {
        if (const Entry* e = Find(name, TypeKey<T>(), /*logMissing=*/false)) {
            return std::static_pointer_cast<T>(e->asset);
        }
        auto created = std::make_shared<T>();
        Set<T>(std::string(name), created);
        return created;
    }
    bool Contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        const void* type = nullptr;
        std::shared_ptr<void> asset;
    };
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    const Entry* Find(std::string_view name, const void* type, bool logMissing = true) const;

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform
