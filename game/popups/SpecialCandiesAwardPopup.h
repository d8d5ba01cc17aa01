#pragma once

#include "engine/Handle.h"
#include "engine/UIText.h"
#include "game/common/Enums.h"
#include "game/popups/AutoClosePopup.h"

namespace Tavrel::Game::Popups {

// Announces the special candies the moves or seconds left over turn into.
class SpecialCandiesAwardPopup : public AutoClosePopup {
public:
    static constexpr float kShowSeconds = 1.5f;

    Engine::Handle<Engine::Text> bodyText;

    SpecialCandiesAwardPopup() : AutoClosePopup(kShowSeconds) {}

    // A time level pays out its seconds, a moves level its moves.
    void SetLimitType(Common::LimitType type) {
        if (Engine::Text* body = bodyText.Get())
            body->text = type == Common::LimitType::Time ? "Your seconds left turn into special candies!"
                                                         : "Your moves left turn into special candies!";
    }
};

} // namespace Tavrel::Game::Popups
