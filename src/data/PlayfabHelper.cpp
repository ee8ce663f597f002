#include "data/PlayfabHelper.h"

#include <utility>

#include "platform/log/Log.h"

namespace game {
namespace {
PlayfabHelper::HighScoreSender& Sender() {
    static PlayfabHelper::HighScoreSender sender;
    return sender;
}
}  // namespace

bool PlayfabHelper::UpdateHightScore(int score, std::string_view skins) {
    if (!Sender()) {
        platform::Log::Warning("UpdateHightScore: no backend client, the score stays unsent");
        return false;
    }
    Sender()(score, skins);
    return true;
}

void PlayfabHelper::SetHighScoreSender(HighScoreSender sender) {
    Sender() = std::move(sender);
}

}  // namespace game
