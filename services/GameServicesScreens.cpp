/*
 * Fills the achievements and leaderboard screens with values handed in by the caller. The
 * achievements screen rebuilds its rows on each Fill and counts the unlocked ones for its summary,
 * while the leaderboard only writes texts. Text and badge handles that are empty are skipped.
 */
#include "services/GameServicesScreens.h"

#include "engine/GameObject.h"
#include "engine/UIText.h"
#include "engine/World.h"

namespace Tavrel::Services {

void AchievementRow::Fill(const AchievementView& view) {
    if (Engine::Text* t = titleText.Get()) t->text = view.title;
    if (Engine::Text* t = descriptionText.Get()) t->text = view.description;
    if (Engine::Text* t = stateText.Get()) t->text = view.unlocked ? "Unlocked " + view.unlockedOn : "Locked";
    // Both badges are set each time, so refilling a row leaves no badge from its earlier state.
    if (Engine::GameObject* b = unlockedBadge.Get()) b->SetActive(view.unlocked);
    if (Engine::GameObject* b = lockedBadge.Get()) b->SetActive(!view.unlocked);
}

void AchievementsScreen::Fill(const std::vector<AchievementView>& achievements) {
    Engine::GameObject* parent = rowsParent.Get();
    // Without a parent or a template the screen keeps its old rows and summary.
    if (!parent || !rowTemplate) return;
    // The old row objects are destroyed before their handles are dropped, so a second Fill doesn't
    // stack new rows over them.
    for (auto& row : rows) {
        if (AchievementRow* r = row.Get()) GetWorld().Destroy(r->gameObject);
    }
    rows.clear();
    int unlocked = 0;
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        Engine::GameObject* object = GetWorld().Instantiate(rowTemplate, "AchievementRow", parent);
        // Places the row by its middle: with a height of 200, the first sits at -100 and the
        // second at -300.
        object->transform.localPosition = {0.0f, -rowHeight * (static_cast<float>(i) + 0.5f)};
        if (auto* row = object->GetComponent<AchievementRow>()) {
            row->Fill(achievements[i]);
            rows.emplace_back(row);
        }
        if (achievements[i].unlocked) ++unlocked;
    }
    if (Engine::Text* s = summaryText.Get()) {
        s->text = std::to_string(unlocked) + " of " + std::to_string(achievements.size()) + " unlocked";
    }
}

void LeaderboardScreen::Fill(const std::string& title, const std::string& playerName, long long best) {
    if (Engine::Text* t = titleText.Get()) t->text = title;
    if (Engine::Text* t = playerText.Get()) t->text = playerName;
    if (Engine::Text* t = scoreText.Get()) t->text = best < 0 ? "-" : std::to_string(best);
    // The rank is a fixed "1" for any posted score, not worked out from other players. A best of 0
    // counts as posted, since only negative values mean none.
    if (Engine::Text* t = rankText.Get()) t->text = best < 0 ? "" : "1";
    if (Engine::Text* s = summaryText.Get()) {
        s->text = best < 0 ? "Win a level to enter the board" : "Your best: level " + std::to_string(best);
    }
}

} // namespace Tavrel::Services
