#include <algorithm>

#include "engine/World.h"
#include "engine/Random.h"
#include "game/common/Candy.h"
#include "game/common/GameBoard.h"
#include "game/common/GameplayConstants.h"
#include "game/common/IBoardDisplay.h"
#include "game/common/IBoardEvents.h"
#include "game/common/IBoardScene.h"

namespace Tavrel::Game::Common {

using Engine::GameObject;

void GameBoard::AwardSpecialCandies() { StartCoroutine(AwardSpecialCandiesAsync()); }

Engine::Routine GameBoard::AwardSpecialCandiesAsync() {
    currentlyAwarding = true;
    co_await Engine::WaitForSeconds{GameplayConstants::AwardStartSeconds};
    if (gameScene) gameScene->OpenSpecialCandiesAwardPopup();
    co_await Engine::WaitForSeconds{GameplayConstants::AwardNoticeSeconds};

    Engine::Random& random = GetWorld().random;
    const auto cellCount = static_cast<int>(tiles.size());
    while (currentLimit > 0) {
        // A board of blocks and special pieces has nothing left to turn: what limit remains
        // is not paid out, and the explosions begin.
        const bool anyPlain =
            std::any_of(tiles.begin(), tiles.end(), [this](const auto& handle) { return IsNormalCandy(handle.Get()); });
        if (!anyPlain) break;
        int index = 0;
        do {
            index = random.Range(0, cellCount);
        } while (!IsNormalCandy(tiles[static_cast<std::size_t>(index)].Get()));

        GameObject* candy = tiles[static_cast<std::size_t>(index)].Get();
        const CandyColor color = candy->GetComponent<Candy>()->color;
        const auto [x, y] = CellOf(index);
        tiles[static_cast<std::size_t>(index)].Reset();
        ReturnToPool(candy);

        // Wrapped one time in two, vertical or horizontal stripes one time in four each.
        SpecialPieceKind kind = SpecialPieceKind::Wrapped;
        if (random.Range(0, 2) == 1) {
            CreateWrappedTile(x, y, color);
        } else if (random.Range(0, 2) == 1) {
            kind = SpecialPieceKind::VerticalStriped;
            CreateVerticalStripedTile(x, y, color);
        } else {
            kind = SpecialPieceKind::HorizontalStriped;
            CreateHorizontalStripedTile(x, y, color);
        }
        if (events) events->OnAwardedCandy(kind, x, y);
        PlaySound(Core::Sounds::BoosterAward);

        // Each candy costs a move, or two seconds of a countdown that has already stopped.
        if (level.limitType == LimitType::Moves) {
            currentLimit -= 1;
            UpdateLimitText();
        } else {
            currentLimit -= 2;
        }
        co_await Engine::WaitForSeconds{GameplayConstants::TimeBetweenRewardedCandiesCreation};
    }

    // One special candy per cascade; the end of each cascade sets off the next, and the last
    // one opens the win popup (see the award branch of the resolution pass).
    if (!ExplodeNextAwardedCandy()) co_await OpenWinPopupAfterAward();
}

bool GameBoard::ExplodeNextAwardedCandy() {
    const auto special =
        std::find_if(tiles.begin(), tiles.end(), [this](const auto& handle) { return IsSpecialCandy(handle.Get()); });
    if (special == tiles.end()) return false;
    ExplodeTile(special->Get());
    StartCoroutine(ApplyGravityAsync(0.0f));
    return true;
}

Engine::Routine GameBoard::OpenWinPopupAfterAward() {
    co_await Engine::WaitForSeconds{GameplayConstants::AwardEndSeconds};
    if (gameUi) gameUi->HideAvatar();
    if (gameScene) gameScene->OpenWinPopup();
}

} // namespace Tavrel::Game::Common
