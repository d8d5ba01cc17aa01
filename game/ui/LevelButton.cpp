/*
 * Decides how a level button looks and what a press does. Start reads the player's progress and
 * passes it to ShowFor, which picks one of three pictures; that picture then serves as the
 * button's state, read back by ShownState and by the press. The three state textures must
 * therefore be distinct objects.
 */
#include "game/ui/LevelButton.h"

#include <string>

#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/Level.h"
#include "game/common/PlayerProfile.h"
#include "game/common/SceneNames.h"
#include "game/ui/ILevelMapScene.h"

namespace Tavrel::Game::UI {

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void Show(const Engine::Handle<Engine::Text>& text, bool shown) {
    if (Engine::Text* t = text.Get()) t->gameObject->SetActive(shown);
}

} // namespace

// Without preferences the button acts as for a new player: level 1 is next and no stars are
// earned.
void LevelButton::Start() {
    const Engine::World& world = GetWorld();
    int next = 1;
    int stars = 0;
    if (world.HasPreferences()) {
        const Common::PlayerProfile profile(world.Prefs());
        next = profile.NextLevel();
        stars = profile.LevelStars(numLevel);
    }
    ShowFor(next, stars);
}

void LevelButton::ShowFor(int nextLevel, int stars) {
    // Without this, a next level of 0 would put level 1 in the locked branch.
    if (nextLevel <= 0) nextLevel = 1;
    const std::string number = std::to_string(numLevel);
    for (const auto* label : {&numLevelTextBlue, &numLevelTextPink}) {
        if (Engine::Text* t = label->Get()) t->text = number;
    }
    Engine::Image* image = buttonImage.Get();
    // With nextLevel 5, button 5 is current, 6 is locked and 4 is played. Each branch sets the
    // numbers, stars and shine both ways, so ShowFor can be called again for another state.
    if (numLevel == nextLevel) {
        if (image) image->texture = currentButtonSprite;
        for (const auto* star : {&star1, &star2, &star3}) Show(*star, false);
        Show(shineAnimation, true);
        Show(numLevelTextBlue, true);
        Show(numLevelTextPink, false);
    } else if (numLevel > nextLevel) {
        if (image) image->texture = lockedButtonSprite;
        Show(numLevelTextBlue, false);
        Show(numLevelTextPink, false);
        for (const auto* star : {&star1, &star2, &star3}) Show(*star, false);
        Show(shineAnimation, false);
    } else {
        if (image) image->texture = playedButtonSprite;
        Show(numLevelTextBlue, false);
        Show(numLevelTextPink, true);
        Show(shineAnimation, false);
        int index = 0;
        for (const auto* star : {&star1, &star2, &star3}) {
            Show(*star, true);
            Engine::GameObject* object = star->Get();
            // Only earned stars get the yellow picture; the rest keep the one they have. With 2
            // stars, star1 and star2 turn yellow and star3 is shown unchanged.
            if (object && index < stars) {
                if (auto* picture = object->GetComponent<Engine::Image>()) picture->texture = yellowStarSprite;
            }
            ++index;
        }
    }
}

// Compares texture pointers, not contents. A button without an image, or with some other picture,
// counts as played.
LevelButton::State LevelButton::ShownState() const {
    const Engine::Image* image = buttonImage.Get();
    if (image && image->texture == lockedButtonSprite) return State::Locked;
    if (image && image->texture == currentButtonSprite) return State::Current;
    return State::Played;
}

void LevelButton::OnLevelButtonPressed() {
    if (const Engine::Image* image = buttonImage.Get(); image && image->texture == lockedButtonSprite) return;
    Engine::World& world = GetWorld();
    Engine::GameObject* sceneObject = world.Find(Common::kLevelScene);
    ILevelMapScene* scene = sceneObject ? sceneObject->GetComponent<ILevelMapScene>() : nullptr;
    // Leaves before the click sound, so a button with no level map to answer it stays silent.
    if (!scene) return;
    if (auto* sound = Core::SoundManager::Instance(world)) sound->PlaySound(Core::Sounds::Button);
    // Without preferences there are no lives, so the press leads to the lives shop. Lives are
    // checked before the level's file, so a player with none gets the shop even for a level that
    // doesn't exist.
    const int lives = world.HasPreferences() ? Common::PlayerProfile(world.Prefs()).Lives() : 0;
    if (lives <= 0) {
        scene->OpenBuyLivesPopup();
    } else if (world.resources.TextExists(Common::LevelResourcePath(numLevel))) {
        scene->OpenStartGamePopup(numLevel);
    } else {
        scene->OpenAlert(kNoSuchLevelText);
    }
}

} // namespace Tavrel::Game::UI
