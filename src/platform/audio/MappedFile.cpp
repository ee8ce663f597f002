#include "platform/audio/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// The live mappings (made on the sound loader's thread, forgotten from the main one). Never
// destroyed: clips kept in static caches unmap after the statics are gone.
std::mutex& MappingsLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::vector<const MappedFile*>& Mappings() {
    static auto* mappings = new std::vector<const MappedFile*>;
    return *mappings;
}

}  // namespace

MappedFile::MappedFile(const std::byte* data, std::size_t size) : data_(data), size_(size) {
    const std::lock_guard<std::mutex> held(MappingsLock());
    Mappings().push_back(this);
}

void MappedFile::ForgetReadPages() {
    const std::lock_guard<std::mutex> held(MappingsLock());
    for (const MappedFile* m : Mappings()) {
        // A private mapping that is never written: its pages are the file's, mapped again
        // from the file cache at the next read.
        ::madvise(const_cast<std::byte*>(m->data_), m->size_, MADV_DONTNEED);
    }
}

std::shared_ptr<const MappedFile> MappedFile::Map(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    void* data = MAP_FAILED;
    std::size_t size = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        size = static_cast<std::size_t>(info.st_size);
        data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);  // the mapping keeps the file
    if (data == MAP_FAILED)
        return nullptr;
    return std::shared_ptr<const MappedFile>(
        new MappedFile(static_cast<const std::byte*>(data), size));
}

MappedFile::~MappedFile() {
    {
        const std::lock_guard<std::mutex> held(MappingsLock());
        std::erase(Mappings(), this);
    }
    ::munmap(const_cast<std::byte*>(data_), size_);
}

}  // namespace platform
