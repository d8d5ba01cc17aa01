/*
 * Assembles the win and loss popups on a root object. Both go through BuildEndParts, which lays
 * out the shared frame, score, goals and buttons and fills the fields of the EndGamePopup base.
 * Each builder then adds its own characters, texts, particles and sounds. The finished parts are
 * handed over through the popup's fields and through listeners, so a part left out here is one the
 * popup cannot reach.
 */
#include <string>
#include <vector>

#include "content/Animators.h"
#include "content/GamePopupParts.h"
#include "content/GamePopupTemplates.h"
#include "content/PopupParticles.h"
#include "content/TypeScale.h"
#include "content/UiKit.h"
#include "content/Widgets.h"
#include "core/AnimatedButton.h"
#include "core/PlaySound.h"
#include "core/SceneTransition.h"
#include "core/Theme.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticlePresets.h"
#include "engine/ParticleSystem.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/popups/LosePopup.h"
#include "game/popups/WinPopup.h"

// The two end popups: the win with its stars and fireworks, the loss in the rain.
namespace Tavrel::Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::Text;
using Engine::Vec2;
using namespace Game::Popups;
using Widgets::OnClick;

namespace {

Core::Theme& ThemeOf(GameObject& object) { return Core::Theme::Of(object.GetWorld()); }

// The win's paper: the palette's "popupConfetti1" to "popupConfetti6".
std::vector<Color> ConfettiColours(Core::Theme& theme) {
    std::vector<Color> colours;
    for (int i = 1; i <= 6; ++i) colours.push_back(theme.Colour("popupConfetti" + std::to_string(i)));
    return colours;
}

} // namespace

namespace {

constexpr Vec2 kEndFrameSize{900.0f, 1280.0f};

// The parts both end popups have: level on the ribbon, score, the goal row, the characters,
// replay and leave.
struct EndParts {
    UiKit::PopupFrame frame;
    Core::AnimatedButton* replay = nullptr;
    Core::AnimatedButton* leave = nullptr;
};

// The score goal: the star, the target under it, a tick or a cross on the star's corner.
ScoreGoalView ScoreGoal(GameObject* parent, std::string name, Vec2 size, Vec2 position, float star) {
    ScoreGoalView view;
    GameObject* root = Engine::UIFactory::CreateElement(parent, std::move(name), size, position);
    view.root = root;
    // Places the star 4 units below the top edge of the box. For a box 200 high and a star of 140
    // that is 100 - 70 - 4 = 26 above the middle, which leaves the bottom for the target number.
    const float starY = size.y * 0.5f - star * 0.5f - 4.0f;
    UiKit::StarIcon(root, "Star", star, {0.0f, starY});
    view.target = UiKit::NumberLabel(root, "Target", "0", {size.x, 64.0f}, {0.0f, -size.y * 0.5f + 34.0f},
                                     TypeScale::kNumber.size);
    const float badge = star * 0.46f;
    // The lower right of the star: for a star of 140 at height 26 the badge is centred at x =
    // 53.2, y = -16.
    const Vec2 corner{star * 0.38f, starY - star * 0.3f};
    Image* tick = UiKit::TickIcon(root, "Tick", badge, corner);
    Animators::Pop(tick->gameObject);
    Image* cross = UiKit::CrossIcon(root, "Cross", badge, corner);
    // Tick and cross share one spot, so both start hidden and only one should be switched on at a
    // time.
    tick->gameObject->SetActive(false);
    cross->gameObject->SetActive(false);
    view.tick = tick->gameObject;
    view.cross = cross->gameObject;
    // Each end popup gets this goal twice, in the row and on its own, and both start hidden so
    // that neither shows until it is chosen.
    root->SetActive(false);
    return view;
}

// The popup must already sit on the root, since its fields are filled here. The heading is centred
// at contentTop and the block below counts down from it: 210 puts the score plate at 40 and the
// goals at -260, while 330 puts them at 160 and -140. The buttons hang from the frame's bottom
// edge instead and do not move with it.
EndParts BuildEndParts(GameObject& root, EndGamePopup& popup, const std::string& heading, const std::string& replayLabel,
                       const std::string& leaveLabel, float contentTop) {
    EndParts parts;
    parts.frame = UiKit::BuildPopupFrame(root, "Level", kEndFrameSize, {0.0f, 0.0f});
    auto* transition = root.AddComponent<Core::SceneTransition>();
    // Names only the scene to go to; nothing in this builder starts the change.
    transition->scene = kLeaveLevelScene;
    GameObject* f = parts.frame.frame;
    popup.levelText = parts.frame.title;

    UiKit::TitleLabel(f, "Heading", heading, {760.0f, 100.0f}, {0.0f, contentTop}, TypeScale::kHeadline.size);

    GameObject* scorePlate =
        Widgets::Panel(f, "ScorePlate", Widgets::Panels::PopupPlate(), {720.0f, 190.0f}, {0.0f, contentTop - 170.0f})->gameObject;
    // Caption and score sit 100 to the right of the plate's centre, because the builders put the
    // characters over its left part, at x = -230.
    UiKit::BodyLabel(scorePlate, "Caption", "SCORE", {300.0f, 56.0f}, {100.0f, 50.0f}, TypeScale::kCaption.size);
    popup.scoreText = UiKit::NumberLabel(scorePlate, "Score", "0", {420.0f, 100.0f}, {100.0f, -25.0f}, TypeScale::kHero.size);

    UiKit::BodyLabel(f, "GoalsCaption", "Goals", {400.0f, 60.0f}, {0.0f, contentTop - 315.0f}, TypeScale::kCaption.size);
    Widgets::Panel(f, "GoalPlate", Widgets::Panels::PopupPlate(), {720.0f, 240.0f}, {0.0f, contentTop - 470.0f});
    GameObject* row = GamePopupParts::GoalRow(f, {0.0f, contentTop - 470.0f});
    popup.goalGroup = row;
    // Hands over the builder function rather than a finished element, so elements can be made once
    // the level's goals are known.
    popup.goalElementTemplate = BuildPopupGoalElement;
    // First in the row, so the copies line up after it.
    popup.scoreGoalItem = ScoreGoal(row, "ScoreGoal", {200.0f, 200.0f}, {}, 140.0f);
    // A score-only level: the star on the left of the well, the verdict beside it.
    popup.scoreGoalOnlyItem = ScoreGoal(f, "ScoreGoalOnly", {240.0f, 210.0f}, {-220.0f, contentTop - 470.0f}, 140.0f);
    Text* scoreOnly = UiKit::BodyLabel(f, "ScoreOnlyReachedText", "", {420.0f, 180.0f}, {110.0f, contentTop - 470.0f},
                                       TypeScale::kBody.size);
    scoreOnly->gameObject->SetActive(false);
    // The popup keeps the object, not the label, so that it can show or hide it. The text is empty
    // here and each builder fills in its own verdict.
    popup.scoreOnlyReachedText = scoreOnly->gameObject;

    // The frame's bottom edge is at -640, so the buttons are centred at -545. Being 140 high, they
    // end 25 above the edge.
    const float buttonsY = -kEndFrameSize.y * 0.5f + 95.0f;
    parts.replay = UiKit::SecondaryButton(f, "ReplayButton", replayLabel, {340.0f, 140.0f}, {-190.0f, buttonsY});
    parts.leave = UiKit::PrimaryButton(f, "ExitButton", leaveLabel, {340.0f, 140.0f}, {190.0f, buttonsY});
    OnClick(parts.replay, &popup, &EndGamePopup::OnReplayButtonPressed);
    OnClick(parts.leave, &popup, &EndGamePopup::OnExitButtonPressed);
    // The close button shares the leave button's handler, so both ways out run the same code.
    OnClick(parts.frame.closeButton, &popup, &EndGamePopup::OnExitButtonPressed);
    return parts;
}

void PlayOnOpen(Core::Popup& popup, Core::PlaySound* sound, Core::Sound name, bool loop) {
    // The listener keeps a handle instead of the raw pointer and looks it up when the popup opens,
    // so a player that is gone by then is skipped.
    Engine::Handle<Core::PlaySound> player = sound;
    popup.onOpen.AddListener([player, name, loop] {
        if (Core::PlaySound* p = player.Get()) loop ? p->PlayLooped(name) : p->Play(name);
    });
}

} // namespace

void BuildWinPopup(GameObject& root) {
    auto* popup = root.AddComponent<WinPopup>();
    EndParts parts = BuildEndParts(root, *popup, "Sweet!", "Replay", "Next", 210.0f);
    GameObject* f = parts.frame.frame;
    // The ribbon's label is also the popup's levelText, so these words last only until something
    // writes to that field.
    parts.frame.title->text = "Level complete";

    // Three big stars in an arc over the frame, the middle one highest and largest.
    struct StarSpot {
        const char* name;
        Vec2 at;
        float size, tilt;
    };
    const StarSpot spots[3] = {{"Star1", {-250.0f, 390.0f}, 210.0f, 14.0f},
                               {"Star2", {0.0f, 430.0f}, 250.0f, 0.0f},
                               {"Star3", {250.0f, 390.0f}, 210.0f, -14.0f}};
    // These arrays point at the popup's separate fields for the three stars, so that one loop can
    // fill them all. Their order has to match the spots above: index 0 is the left star, 1 the
    // middle and 2 the right.
    Engine::Handle<Image>* stars[3] = {&popup->star1, &popup->star2, &popup->star3};
    Engine::Handle<Engine::ParticleSystem>* sparkles[3] = {&popup->star1Particles, &popup->star2Particles,
                                                           &popup->star3Particles};
    Engine::Handle<Engine::ParticleSystem>* whites[3] = {&popup->star1WhiteParticles, &popup->star2WhiteParticles,
                                                         &popup->star3WhiteParticles};
    for (int i = 0; i < 3; ++i) {
        Image* star = UiKit::StarIcon(f, spots[i].name, spots[i].size, spots[i].at);
        star->gameObject->transform.localRotation = spots[i].tilt;
        Animators::Pop(star->gameObject);
        *stars[i] = star;
        *sparkles[i] = CreatePopupParticles(f, std::string(spots[i].name) + "Particles",
                                            Engine::ParticlePresets::Sparkle(ThemeOf(root).Colour("popupStarSparkle"), true), spots[i].at, 150.0f);
        *whites[i] = CreatePopupParticles(f, std::string(spots[i].name) + "WhiteParticles",
                                          Engine::ParticlePresets::Sparkle(ThemeOf(root).Colour("popupStarGlint"), true), spots[i].at, 110.0f);
        (*sparkles[i])->texture = UiKit::StarPicture(root.GetWorld(), 64, true);
    }
    popup->disabledStarSprite = UiKit::StarPicture(root.GetWorld(), 260, false);
    popup->avatars = GamePopupParts::Avatars(f, {-230.0f, 60.0f}, 230.0f);
    if (Text* caption = popup->scoreText.Get()) caption->gameObject->transform.localPosition.x = 100.0f;
    // Found by the name BuildEndParts gave it. If the two strings drift apart, the lookup fails
    // quietly and the verdict stays blank.
    if (Engine::Transform* only = f->transform.Find("ScoreOnlyReachedText")) {
        only->gameObject->GetComponent<Text>()->text = "Target score reached!";
    }

    // Fireworks over the whole popup, one after another at random spots.
    for (int i = 0; i < 3; ++i) {
        Engine::ParticleSettings confetti = Engine::ParticlePresets::Confetti(ConfettiColours(ThemeOf(root)));
        // Keeps the confetti from going off as soon as the popup is enabled; it waits until it is
        // played.
        confetti.playOnEnable = false;
        // Hung on the root and not on the frame, so the bursts are placed against the whole popup.
        popup->particles.emplace_back(CreatePopupParticles(&root, "Confetti" + std::to_string(i + 1), confetti, {}, 70.0f));
    }
    // Five spots for three particle systems: two high at the sides, one above the centre and two
    // low at the sides.
    popup->spawnPoints = {{-330.0f, 520.0f}, {330.0f, 520.0f}, {0.0f, 300.0f}, {-360.0f, -100.0f}, {360.0f, -100.0f}};

    auto* sound = root.AddComponent<Core::PlaySound>();
    PlayOnOpen(*popup, sound, Core::Sounds::Win, false);
}

void BuildLosePopup(GameObject& root) {
    auto* popup = root.AddComponent<LosePopup>();
    // The shared block starts 120 higher than in the win, as there is no arc of stars above it.
    // The goal plate then ends at -260, which leaves room for the lost life, whose row begins at
    // -275.
    EndParts parts = BuildEndParts(root, *popup, "Out of luck!", "Retry", "Map", 330.0f);
    GameObject* f = parts.frame.frame;
    popup->avatars = GamePopupParts::Avatars(f, {-230.0f, 160.0f}, 230.0f, GamePopupParts::Mood::Sad);
    // What the loss cost: a life.
    GameObject* lifeRow = Engine::UIFactory::CreateElement(f, "LifeLost", {600.0f, 130.0f}, {0.0f, -340.0f});
    Image* heart = GamePopupParts::Heart(lifeRow, "Heart", 120.0f, {-190.0f, 0.0f});
    // A child of the heart, so the number stays on it wherever the heart is moved.
    UiKit::NumberLabel(heart->gameObject, "MinusOne", "-1", {90.0f, 60.0f}, {0.0f, 6.0f}, TypeScale::kCaption.size);
    UiKit::BodyLabel(lifeRow, "Caption", "One life lost", {380.0f, 80.0f}, {90.0f, 0.0f}, TypeScale::kBody.size);
    if (Engine::Transform* only = f->transform.Find("ScoreOnlyReachedText")) {
        only->gameObject->GetComponent<Text>()->text = "Target score not reached";
    }
    // Rain over the whole screen, with its sound for as long as the popup is up.
    // See-through whatever its colours ("popupRain", "popupRainLight").
    CreatePopupParticles(&root, "Rain", Engine::ParticlePresets::Rain(ThemeOf(root).Colour("popupRain").WithAlpha(0.5f), ThemeOf(root).Colour("popupRainLight").WithAlpha(0.7f)), {0.0f, 980.0f}, 100.0f);
    // One player serves both sounds, each through its own listener: the loss is played once and
    // the rain is started as a loop.
    auto* sound = root.AddComponent<Core::PlaySound>();
    PlayOnOpen(*popup, sound, Core::Sounds::Lose, false);
    PlayOnOpen(*popup, sound, Core::Sounds::Rain, true);
}

} // namespace Tavrel::Content
