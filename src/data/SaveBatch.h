#pragma once
// Makes the player's data durable, and lets one operation commit several writes together.
//
// Every write of the player's data that must survive a crash calls SaveBatch::Flush() right
// after it. With no batch open that flushes the preferences store at once. While a batch
// lives, the flushes are held back and done once when the outermost batch ends: the store
// commits a flush in one transaction, so a purchase that debits the coins and stores the
// new item reaches the disk whole or not at all, never paid-for-but-lost.
// Batches nest; main thread only. A failed flush is logged by the store, which keeps the
// changes for its next flush.

namespace game {

class SaveBatch {
public:
    SaveBatch();
    // Flushes when this is the outermost batch and a flush was asked for inside it.
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // Flushes now, or when the outermost open batch ends. Returns the flush's result, or
    // true when it was held back.
    static bool Flush();
    static bool IsOpen() { return depth > 0; }

private:
    static inline int depth = 0;
    static inline bool pending = false;
};

}  // namespace game
