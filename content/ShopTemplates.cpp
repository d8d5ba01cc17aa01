/*
 * Builds the object trees of three shop popups and of one coin pack row, each under a root object
 * handed in by the caller. A popup builder makes the frame, adds the popup component to the root,
 * creates labels, pictures and buttons inside the frame and stores them in the component's fields,
 * then connects the buttons to the component's methods. Counts and prices start as "0" or a
 * similar first text, for the component to replace. The popups are registered under their paths,
 * while the row builder is handed to the coin shop as its row prefab.
 */
#include "content/ShopTemplates.h"

#include <string>

#include "content/Animators.h"
#include "content/GamePopupParts.h"
#include "content/HudArt.h"
#include "content/PopupParticles.h"
#include "content/ShopArt.h"
#include "content/TypeScale.h"
#include "content/UiKit.h"
#include "content/Widgets.h"
#include "core/AnimatedButton.h"
#include "core/PlaySound.h"
#include "core/Theme.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticlePresets.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIScrollRect.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/popups/BuyBoostersPopup.h"
#include "game/popups/BuyCoinsPopup.h"
#include "game/popups/BuyLivesPopup.h"
#include "game/popups/IapRow.h"
#include "game/popups/PopupPaths.h"
#include "game/ui/HorizontalLayout.h"

namespace Tavrel::Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::Text;
using Engine::Vec2;
using Game::Common::BoosterType;
using Game::Common::CoinIcon;
using namespace Game::Popups;
using Widgets::FittedPicture;
using Widgets::OnClick;

namespace {


// The picture is requested in whole pixels at the very size the card is shown, so its rim and
// corners are not stretched. The casts cut off fractions; the sizes used here are whole numbers,
// so nothing is lost.
Image* Card(GameObject* parent, std::string name, Vec2 size, Vec2 position, bool gold = false) {
    const int w = int(size.x), h = int(size.y);
    Image* card = Widgets::Picture(parent, std::move(name), size, position,
                                   ShopArt::CardPicture(parent->GetWorld(), w, h, gold));
    return card;
}

// The handler plays the sound itself (a purchase sounds different from a refusal), so the
// kit's press sound goes.
template <class T, class Handler>
void OnPress(Core::AnimatedButton* button, T* target, Handler handler) {
    // Drops all listeners, not just the sound, so it has to come before OnClick. A second OnPress
    // on the same button replaces the first handler instead of adding to it.
    button->onClick.RemoveAllListeners();
    OnClick(button, target, handler);
}

// Coins flying out of a spot, for a purchase.
Engine::ParticleSystem* CoinShower(GameObject* parent, Vec2 position) {
    // The coins show as drawn: untinted.
    Engine::ParticleSettings coins = Engine::ParticlePresets::Burst(Color::White());
    // Showing the popup must not set the coins off: the popup keeps the returned system and starts
    // it when it is wanted.
    coins.playOnEnable = false;
    coins.bursts = {{0.0f, 16, 24}};
    // Equals the upper end of the burst above, so that a full burst of 24 coins fits. A bigger
    // burst needs a higher cap here as well.
    coins.maxParticles = 24;
    coins.startSize = {0.35f, 0.5f};
    coins.aspect = {1.0f, 1.0f};
    coins.startLifetime = {0.6f, 0.9f};
    return CreatePopupParticles(parent, "CoinParticles", coins, position, 110.0f,
                                ShopArt::CoinPicture(parent->GetWorld(), 64));
}

} // namespace

// Amounts and costs pair up by position: one Bomb costs 80, three cost 200 (about 67 each) and
// five cost 300 (60 each). Changing a number in one list means checking its partner in the other,
// or a bigger pack may stop being the better deal.
std::vector<BoostersInfo> ShopBoostersInfo() {
    return {
        {BoosterType::Bomb, {1, 3, 5}, {80, 200, 300}},
        {BoosterType::Lollipop, {1, 3, 5}, {60, 150, 225}},
        {BoosterType::Switch, {1, 3, 5}, {60, 150, 225}},
        {BoosterType::ColorBomb, {1, 3, 5}, {120, 300, 450}},
    };
}

void BuildBuyBoostersPopup(GameObject& root) {
    const Vec2 size{900.0f, 1500.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "Boosters", size, {0.0f, -10.0f});
    auto* popup = root.AddComponent<BuyBoostersPopup>();
    GameObject* f = frame.frame;
    Engine::Resources& resources = root.GetWorld().resources;
    popup->lollipopSprite = resources.LoadTexture(HudPicturePath("Lollipop"));
    popup->bombSprite = resources.LoadTexture(HudPicturePath("Bomb"));
    popup->switchSprite = resources.LoadTexture(HudPicturePath("Switch"));
    popup->colorBombSprite = resources.LoadTexture(HudPicturePath("ColorBomb"));
    // The frame's title doubles as the booster's name, so "Boosters" is just the text it starts
    // with.
    popup->boosterNameText = frame.title;
    popup->boostersInfo = ShopBoostersInfo();

    // In the well: from 620 down to -560.
    UiKit::CoinCounter coins = UiKit::CoinCounterChip(f, "Coins", "0", {0.0f, 555.0f}, 320.0f);
    popup->numCoinsText = coins.amount;
    // Same spot as the coin counter above, so the coins seem to fly out of it; move the two
    // together.
    popup->coinParticles = CoinShower(f, {0.0f, 555.0f});

    Card(f, "Header", {790.0f, 300.0f}, {0.0f, 335.0f});
    Image* big = FittedPicture(f, "BoosterImage", {230.0f, 230.0f}, {-250.0f, 335.0f}, popup->lollipopSprite);
    Animators::Pop(big->gameObject);
    popup->boosterImage = big;
    popup->boosterDescriptionText =
        UiKit::BodyLabel(f, "Description", "", {450.0f, 240.0f}, {125.0f, 335.0f}, TypeScale::kBody.size);

    for (int i = 0; i < BuyBoostersPopup::kOptions; ++i) {
        // Cards are 200 high and 222 apart, which leaves a gap of 22. With three options the
        // centres are at 65, -157 and -379; the first card's top, 165, stays 20 below the header
        // card, which ends at 335 - 150 = 185.
        const float y = 65.0f - 222.0f * float(i);
        Image* card = Card(f, "Option" + std::to_string(i), {790.0f, 200.0f}, {0.0f, y}, i == BuyBoostersPopup::kOptions - 1);
        GameObject* c = card->gameObject;
        // The image, amount and cost lists are filled once per turn, so entry i in each of them
        // belongs to option i, the same number the buy button passes on.
        popup->boosterImages.emplace_back(FittedPicture(c, "Image", {150.0f, 150.0f}, {-300.0f, 0.0f}, popup->lollipopSprite));
        popup->boosterAmountTexts.emplace_back(UiKit::NumberLabel(c, "Amount", "X 1", {180.0f, 100.0f}, {-125.0f, 0.0f}, TypeScale::kHeadline.size));
        Core::AnimatedButton* buy = UiKit::CoinButton(c, "BuyButton", "0", {320.0f, 136.0f}, {210.0f, 0.0f});
        popup->boosterCostTexts.emplace_back(UiKit::ButtonLabel(*buy));
        if (i == BuyBoostersPopup::kOptions - 1) {
            // Centred at 96 on a card whose top edge is at 100, so the tag lies across that edge.
            Image* tag = FittedPicture(c, "BestDeal", {250.0f, 54.0f}, {-180.0f, 96.0f}, ShopArt::BannerPicture(root.GetWorld(), 250, 54, true));
            UiKit::BodyLabel(tag->gameObject, "Label", "BEST DEAL", {180.0f, 40.0f}, {0.0f, 2.0f}, TypeScale::kTag.size);
        }
        // The index is captured by value, because the loop variable is gone by the time the button
        // is pressed.
        OnPress(buy, popup, [i](BuyBoostersPopup& p) { p.OnBuyButtonPressed1(i); });
    }
    UiKit::BodyLabel(f, "Hint", "Boosters stay yours until you use them.", {720.0f, 80.0f}, {0.0f, -size.y * 0.5f + 95.0f}, TypeScale::kSmall.size);
    OnClick(frame.closeButton, popup, &Core::Popup::Close);
    // Comes last, when the pictures, the prices and the option lists above are in place for the
    // popup to show.
    popup->ShowBooster(BoosterType::Lollipop);
}

void BuildBuyLivesPopup(GameObject& root) {
    const Vec2 size{880.0f, 1220.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "More Lives", size, {0.0f, 20.0f});
    auto* popup = root.AddComponent<BuyLivesPopup>();
    GameObject* f = frame.frame;
    Engine::World& world = root.GetWorld();

    // In the well: from 480 down to -420.
    popup->numCoinsText = UiKit::CoinCounterChip(f, "Coins", "0", {0.0f, 408.0f}, 320.0f).amount;
    // Used both as the picture's pixel size and as the size on screen, so full and spent hearts
    // can be swapped without scaling.
    const float heart = 132.0f;
    popup->lifeSprite = ShopArt::LifePicture(world, int(heart), true);
    Card(f, "Hearts", {780.0f, 200.0f}, {0.0f, 240.0f});
    // In a row that closes up when a game has fewer lives.
    GameObject* row = Engine::UIFactory::CreateElement(f, "Lives", {760.0f, heart}, {0.0f, 240.0f});
    // The spacing agrees with the start positions below: 132 + 18 = 150 from heart to heart. Five
    // hearts take 5 * 132 + 4 * 18 = 732, which fits the row's 760.
    row->AddComponent<Game::UI::HorizontalLayout>()->spacing = 18.0f;
    // Hearts are created as spent ones; the popup has the full picture in lifeSprite to put in
    // their place. They are stored from left to right, so index 0 is the leftmost.
    for (int i = 0; i < 5; ++i) {
        Image* life = FittedPicture(row, "Life" + std::to_string(i), {heart, heart}, {-300.0f + 150.0f * float(i), 0.0f},
                              ShopArt::LifePicture(world, int(heart), false));
        Animators::Pop(life->gameObject);
        popup->lifeImages.emplace_back(life);
    }
    Engine::ParticleSettings hearts = Engine::ParticlePresets::Sparkle(Core::Theme::Of(world).Colour("shopLifeSparkle"));
    hearts.playOnEnable = false;
    popup->lifeParticles = CreatePopupParticles(f, "LifeParticles", hearts, {0.0f, 240.0f}, 260.0f,
                                                UiKit::StarPicture(world, 64, true));

    // The object is kept rather than the label, since this text is switched on and off, not
    // rewritten.
    popup->nextToFileText = UiKit::BodyLabel(f, "NextLifeIn", "Next life in", {600.0f, 70.0f}, {0.0f, 85.0f}, TypeScale::kBody.size)->gameObject;
    popup->timeToNextLifeText = UiKit::NumberLabel(f, "Timer", "", {420.0f, 120.0f}, {0.0f, -5.0f}, TypeScale::kHero.size);
    Text* full = UiKit::TitleLabel(f, "LivesFull", "Your lives are full!", {680.0f, 110.0f}, {0.0f, 40.0f}, TypeScale::kHeadline.size);
    // This message lies between the caption at 85 and the timer at -5 and would overlap both, so
    // it starts hidden and should be shown only when those two are not.
    full->gameObject->SetActive(false);
    popup->livesFullText = full->gameObject;

    UiKit::BodyLabel(f, "Offer", "Refill all your lives", {700.0f, 80.0f}, {0.0f, -140.0f}, TypeScale::kBody.size);
    Core::AnimatedButton* refill = UiKit::CoinButton(f, "RefillButton", "0", {460.0f, 160.0f}, {0.0f, -295.0f});
    popup->refillButton = refill;
    popup->refillButtonImage = refill->gameObject->GetComponent<Image>();
    popup->refillCostText = UiKit::ButtonLabel(*refill);
    // Drawn at the refill button's own 460 by 160, so it can replace the texture of
    // refillButtonImage without stretching. Change both sizes together.
    popup->refillButtonDisabledSprite = ShopArt::GreyButtonPicture(world, 460, 160);
    OnPress(refill, popup, &BuyLivesPopup::OnRefillButtonPressed);
    UiKit::BodyLabel(f, "Hint", "Lives also come back by themselves.", {720.0f, 80.0f}, {0.0f, -size.y * 0.5f + 95.0f}, TypeScale::kSmall.size);
    OnClick(frame.closeButton, popup, &BuyLivesPopup::OnCloseButtonPressed);
}

void BuildIapRow(GameObject& root) {
    const Vec2 size{830.0f, 190.0f};
    auto* rect = root.GetComponent<Engine::RectTransform>();
    // The root may come with or without a rect; an existing one is reused and just given the row's
    // size, so a row is not left with two.
    if (!rect) rect = root.AddComponent<Engine::RectTransform>();
    rect->size = size;
    auto* row = root.AddComponent<IapRow>();
    Engine::World& world = root.GetWorld();
    row->cardImage = Card(&root, "Card", size, {});  // first: under everything
    // Keeps the plain card's picture, so that a row switched to the highlighted card can be
    // switched back.
    row->cardSprite = row->cardImage->texture;
    row->highlightedCardSprite = ShopArt::CardPicture(world, int(size.x), int(size.y), true);
    // The array is indexed by the value of CoinIcon, so the pictures must stay in the enum's
    // order, and the count here must match both the array and the enum.
    for (int i = 0; i < 6; ++i) row->coinIcons[std::size_t(i)] = ShopArt::CoinPilePicture(world, CoinIcon(i), 170);
    row->coinsImage = FittedPicture(&root, "Coins", {170.0f, 170.0f}, {-320.0f, 0.0f}, row->coinIcons[0]);

    row->numCoinsText = UiKit::NumberLabel(&root, "NumCoins", "0", {300.0f, 100.0f}, {-70.0f, -4.0f}, TypeScale::kHeadline.size);
    // The badges hang over the card's top edge, like a tag.
    const Vec2 bannerSize{270.0f, 56.0f}, bannerAt{-70.0f, size.y * 0.5f - 8.0f};
    // Both badges are made at the same place, so no more than one should be visible at a time. The
    // row gets the two objects to switch them.
    Image* popular = FittedPicture(&root, "MostPopular", bannerSize, bannerAt, ShopArt::BannerPicture(world, 270, 56, true));
    UiKit::BodyLabel(popular->gameObject, "Label", "MOST POPULAR", {196.0f, 42.0f}, {0.0f, 2.0f}, TypeScale::kTag.size);
    row->mostPopular = popular->gameObject;
    Image* best = FittedPicture(&root, "BestValue", bannerSize, bannerAt, ShopArt::BannerPicture(world, 270, 56, false));
    UiKit::BodyLabel(best->gameObject, "Label", "BEST VALUE", {196.0f, 42.0f}, {0.0f, 2.0f}, TypeScale::kTag.size);
    row->bestValue = best->gameObject;
    Image* burst = FittedPicture(&root, "Discount", {118.0f, 118.0f}, {-385.0f, 50.0f}, ShopArt::BurstPicture(world, 118));
    Animators::Pop(burst->gameObject);
    row->discountText = UiKit::NumberLabel(burst->gameObject, "Text", "0%", {86.0f, 50.0f}, {0.0f, 0.0f}, TypeScale::kSmall.size);
    row->discount = burst->gameObject;

    Core::AnimatedButton* buy = UiKit::PrimaryButton(&root, "PurchaseButton", "", {270.0f, 124.0f}, {255.0f, 0.0f});
    row->priceText = UiKit::ButtonLabel(*buy);
    OnPress(buy, row, &IapRow::OnPurchaseButtonPressed);
}

void BuildBuyCoinsPopup(GameObject& root) {
    const Vec2 size{960.0f, 1760.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "Coin Shop", size, {0.0f, -20.0f});
    auto* popup = root.AddComponent<BuyCoinsPopup>();
    root.AddComponent<Core::PlaySound>();
    GameObject* f = frame.frame;

    // In the well: from 750 down to -690.
    UiKit::CoinCounter coins = UiKit::CoinCounterChip(f, "Coins", "0", {0.0f, 680.0f}, 360.0f);
    popup->numCoinsText = coins.amount;

    // The packs scroll when there are more than fit.
    GameObject* view = Engine::UIFactory::CreateElement(f, "Packs", {880.0f, 1300.0f}, {0.0f, -20.0f});
    auto* scroll = view->AddComponent<Engine::ScrollRect>();
    scroll->movementType = Engine::ScrollRect::MovementType::Elastic;
    GameObject* content = Engine::UIFactory::CreateElement(view, "Content", {880.0f, 1300.0f});
    auto* contentRect = content->GetComponent<Engine::RectTransform>();
    // With the pivot on the top edge, the content grows downwards as its height changes and the
    // first row stays where it is.
    contentRect->pivot = {0.5f, 1.0f};
    contentRect->AnchorTo({0.5f, 1.0f}, {0.0f, -24.0f});  // room for the first row's badge
    scroll->content = contentRect;
    popup->iapItemsParent = content;
    // Passed as a function, not built here, because the number of packs is not known yet. Each
    // call turns an empty root object into one row.
    popup->iapRowPrefab = BuildIapRow;
    // Just enough for a badge, which rises 20 above its card, to reach the row above without
    // covering it.
    popup->rowSpacing = 20.0f;
    popup->coinsParticles = CoinShower(f, {0.0f, 680.0f});
    Text* none = UiKit::BodyLabel(f, "NoPacks", "No coin packs on sale right now.\nPlease come back later!", {760.0f, 200.0f},
                                  {0.0f, 100.0f}, 50.0f);
    // Lies over the pack list, so it stays hidden unless there is nothing to list.
    none->gameObject->SetActive(false);
    popup->noItemsText = none->gameObject;

    UiKit::BodyLabel(f, "Hint", "Coins buy boosters, lives, moves and time.", {780.0f, 70.0f},
                     {0.0f, -size.y * 0.5f + 95.0f}, 40.0f);
    OnClick(frame.closeButton, popup, &BuyCoinsPopup::OnCloseButtonPressed);
}

// A template is the builder function itself: registering creates no objects. The paths are the
// shared constants, so whoever opens a popup by the same constant finds its builder.
void RegisterShopTemplates(Engine::Resources& resources) {
    resources.RegisterTemplate(kBuyBoostersPopupPath, BuildBuyBoostersPopup);
    resources.RegisterTemplate(kBuyLivesPopupPath, BuildBuyLivesPopup);
    resources.RegisterTemplate(kBuyCoinsPopupPath, BuildBuyCoinsPopup);
}

} // namespace Tavrel::Content
