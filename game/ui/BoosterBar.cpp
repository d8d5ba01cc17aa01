/*
 * Decides for each booster whether its button shows, grants the free first one and passes the
 * stock to the button. The stored stock key serves as both the count and the record that the free
 * one was given.
 */
#include "game/ui/BoosterBar.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "game/common/Level.h"
#include "game/ui/BuyBoosterButton.h"

namespace Tavrel::Game::UI {

using Common::BoosterType;

void BoosterBar::SetData(const Common::Level& level) {
    Engine::World& world = GetWorld();
    const std::pair<BoosterType, BuyBoosterButton*> boosters[] = {{BoosterType::Bomb, button2.Get()},
                                                                  {BoosterType::Lollipop, button1.Get()},
                                                                  {BoosterType::Switch, button3.Get()},
                                                                  {BoosterType::ColorBomb, button4.Get()}};
    for (const auto& [type, button] : boosters) {
        const std::string key = BuyBoosterButton::StockKey(type);
        const auto offered = level.availableBoosters.find(type);
        const bool isOffered = offered != level.availableBoosters.end() && offered->second;
        // Owning means that the key exists, whatever its count, so a booster used down to 0 still
        // shows on levels that do not offer it.
        const bool owned = world.HasPreferences() && world.Prefs().HasKey(key);
        if (!isOffered && !owned) {
            if (button) button->gameObject->SetActive(false);
            continue;
        }
        int stock = 0;
        if (world.HasPreferences()) {
            // Writing the key makes HasKey true from then on, so this grant happens once.
            if (!owned) world.Prefs().SetInt(key, 1);  // the first one is on the house
            stock = world.Prefs().GetInt(key);
        }
        // Checked after the grant, so a button missing from the scene does not cost the player the
        // free booster.
        if (!button) continue;
        button->gameObject->SetActive(true);
        button->UpdateAmount(stock);
    }
}

} // namespace Tavrel::Game::UI
