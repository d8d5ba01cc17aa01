/*
 * Decides which tips a level calls for and holds their texts. TopicsOf scans the cells, goals,
 * limit and boosters of a loaded level into a set, then walks the tip table to return the topics
 * it found. The table's order is therefore the teaching order, whatever order the scan met things
 * in. HasFruit is a separate, cheaper question that stops at the first fruit found.
 */
#include "game/common/LevelTips.h"

#include <algorithm>
#include <set>

#include "game/common/BoardVocabulary.h"
#include "game/common/Goal.h"
#include "game/common/Level.h"
#include "game/common/LevelTile.h"

namespace Tavrel::Game::Common {

// The table is built on the first call and lives until the program ends, so references to its
// entries can be kept. Moving a row changes the order in which TopicsOf returns topics.
const std::vector<LevelTip>& AllLevelTips() {
    static const std::vector<LevelTip> tips = {
        {TipTopic::ScoreGoal, "tip_seen_score_goal", "Score!", "Game/Hud/ScoreStar",
         "Match candies to score points: reach the target score to win the level."},
        {TipTopic::CandyGoal, "tip_seen_candy_goal", "Collect candies", "Game/RedCandy",
         "Every candy of the colour shown that you match counts towards the goal."},
        {TipTopic::StripedCandy, "tip_seen_striped_candy", "Striped candy", "Game/BlueCandyHorizontalStriped",
         "Match four in a row to make a striped candy: it clears a whole line."},
        {TipTopic::WrappedCandy, "tip_seen_wrapped_candy", "Wrapped candy", "Game/GreenCandyWrapped",
         "Match five in an L or a T to make a wrapped candy: it blasts everything around it."},
        {TipTopic::ColorBombCandy, "tip_seen_color_bomb_candy", "Colour bomb", "Game/ColorBomb",
         "Match five in a row for a colour bomb, then swap it with a candy to clear that colour."},
        {TipTopic::Ice, "tip_seen_ice", "Ice", "Game/Ice",
         "Candies frozen in ice can't be moved: match them with their neighbours to break the ice."},
        {TipTopic::LollipopBooster, "tip_seen_lollipop_booster", "Lollipop", "Game/Hud/Lollipop",
         "A new booster! Tap the lollipop, then a candy, to smash just that one."},
        {TipTopic::TimeLimit, "tip_seen_time_limit", "Against the clock", "Game/Hud/Clock",
         "The clock is ticking: meet the goals before the time runs out. Cascades add seconds!"},
        {TipTopic::Honey, "tip_seen_honey", "Honey", "Game/Honey",
         "Honey sticks under candies: match the candies lying on it to clear it."},
        {TipTopic::BombBooster, "tip_seen_bomb_booster", "Bomb", "Game/Hud/Bomb",
         "A new booster! The bomb blasts the nine cells around the candy you tap."},
        {TipTopic::Syrup, "tip_seen_syrup", "Syrup", "Game/Syrup1",
         "Syrup spreads under candies: match on top of it to wipe it away."},
        {TipTopic::DoubleSyrup, "tip_seen_double_syrup", "Double syrup", "Game/Syrup2",
         "Double syrup takes two matches: the first leaves a single layer behind."},
        {TipTopic::Marshmallow, "tip_seen_marshmallow", "Marshmallow", "Game/Marshmallow",
         "Marshmallows block the way: match candies next to them to pop them."},
        {TipTopic::SwitchBooster, "tip_seen_switch_booster", "Switch", "Game/Hud/Switch",
         "A new booster! The switch swaps any two neighbouring candies, match or not."},
        {TipTopic::Unbreakable, "tip_seen_unbreakable", "Stone", "Game/Unbreakable",
         "Stone blocks never break: candies pile up on them, but fruit slips past."},
        {TipTopic::Chocolate, "tip_seen_chocolate", "Chocolate", "Game/Chocolate",
         "Chocolate grows after every swap that doesn't break any: match next to it to stop it."},
        {TipTopic::Cherry, "tip_seen_cherry", "Cherries", "Game/Cherry",
         "Bring the cherries down to the arrows at the bottom to collect them."},
        {TipTopic::Watermelon, "tip_seen_watermelon", "Watermelon", "Game/Watermelon",
         "Watermelons leave at the arrows too: clear the candies below them."},
        {TipTopic::ColorBombBooster, "tip_seen_color_bomb_booster", "Colour bomb booster", "Game/Hud/ColorBomb",
         "A new booster! Tap it, then a candy, to turn that candy into a colour bomb."},
    };
    return tips;
}

// The search result is dereferenced without a test for the end, so each TipTopic must have a row
// in the table. Add the row together with the enum value.
const LevelTip& TipFor(TipTopic topic) {
    const auto& tips = AllLevelTips();
    return *std::find_if(tips.begin(), tips.end(), [topic](const LevelTip& tip) { return tip.topic == topic; });
}

// Goals count as well as cells, because a level can ask for fruit that is not on its starting
// board. A null record or goal is passed over, since dynamic_cast of a null pointer gives null.
bool HasFruit(const Level& level) {
    for (const auto& tile : level.tiles) {
        if (dynamic_cast<const CollectableTile*>(tile.get())) return true;
    }
    return std::any_of(level.goals.begin(), level.goals.end(), [](const auto& goal) {
        return dynamic_cast<const CollectCollectableGoal*>(goal.get()) != nullptr;
    });
}

// Collecting into a set lets a topic be found many times, for example from ten ice cells and an
// ice goal, and still be returned once.
std::vector<TipTopic> TopicsOf(const Level& level) {
    std::set<TipTopic> found;
    for (const auto& tile : level.tiles) {
        // A hole has no layers or pieces to teach, so even an element written in its record is
        // ignored.
        if (dynamic_cast<const HoleTile*>(tile.get())) continue;
        // The record is dereferenced here, which relies on tiles holding no null after loading.
        // The element is looked at apart from the piece below, since one cell can teach both, such
        // as a striped candy in ice.
        switch (tile->elementType) {
        case ElementType::Ice: found.insert(TipTopic::Ice); break;
        case ElementType::Honey: found.insert(TipTopic::Honey); break;
        case ElementType::Syrup1: found.insert(TipTopic::Syrup); break;
        case ElementType::Syrup2: found.insert(TipTopic::DoubleSyrup); break;
        case ElementType::None: break;
        }
        // A record is of one kind only, so the tests form a chain. Plain candies, random candies
        // and empty cells match none of them and add no topic.
        if (const auto* special = dynamic_cast<const SpecialCandyTile*>(tile.get())) {
            switch (DescribeSpecialCandy(special->type).kind) {
            case SpecialCandyKind::Striped: found.insert(TipTopic::StripedCandy); break;
            case SpecialCandyKind::Wrapped: found.insert(TipTopic::WrappedCandy); break;
            case SpecialCandyKind::ColorBomb: found.insert(TipTopic::ColorBombCandy); break;
            }
        } else if (const auto* block = dynamic_cast<const SpecialBlockTile*>(tile.get())) {
            switch (block->type) {
            case SpecialBlockType::Marshmallow: found.insert(TipTopic::Marshmallow); break;
            case SpecialBlockType::Chocolate: found.insert(TipTopic::Chocolate); break;
            case SpecialBlockType::Unbreakable: found.insert(TipTopic::Unbreakable); break;
            }
        } else if (const auto* fruit = dynamic_cast<const CollectableTile*>(tile.get())) {
            // Any fruit that is not a cherry is taken for a watermelon here and in the goals
            // below; a third kind of fruit would need its own case in both places.
            found.insert(fruit->type == CollectableType::Cherry ? TipTopic::Cherry : TipTopic::Watermelon);
        }
    }
    // Goals add their topics even when the starting board does not show the thing asked for.
    // Chocolate, for instance, can come from a block, from the goal to destroy it all or from a
    // goal to collect it.
    for (const auto& goal : level.goals) {
        const Goal* g = goal.get();
        if (dynamic_cast<const ReachScoreGoal*>(g)) found.insert(TipTopic::ScoreGoal);
        if (dynamic_cast<const CollectCandyGoal*>(g)) found.insert(TipTopic::CandyGoal);
        if (dynamic_cast<const DestroyAllChocolateGoal*>(g)) found.insert(TipTopic::Chocolate);
        if (const auto* f = dynamic_cast<const CollectCollectableGoal*>(g)) {
            found.insert(f->collectableType == CollectableType::Cherry ? TipTopic::Cherry : TipTopic::Watermelon);
        }
        // Syrup1 and Syrup2 lead to separate topics, as they do for the cells. A goal for the
        // element None adds nothing.
        if (const auto* e = dynamic_cast<const CollectElementGoal*>(g)) {
            if (e->elementType == ElementType::Ice) found.insert(TipTopic::Ice);
            if (e->elementType == ElementType::Honey) found.insert(TipTopic::Honey);
            if (e->elementType == ElementType::Syrup1) found.insert(TipTopic::Syrup);
            if (e->elementType == ElementType::Syrup2) found.insert(TipTopic::DoubleSyrup);
        }
        if (const auto* b = dynamic_cast<const CollectSpecialBlockGoal*>(g)) {
            if (b->specialBlockType == SpecialBlockType::Marshmallow) found.insert(TipTopic::Marshmallow);
            if (b->specialBlockType == SpecialBlockType::Chocolate) found.insert(TipTopic::Chocolate);
            if (b->specialBlockType == SpecialBlockType::Unbreakable) found.insert(TipTopic::Unbreakable);
        }
    }
    if (level.limitType == LimitType::Time) found.insert(TipTopic::TimeLimit);
    // Uses find because the level is const and operator[] would insert. A booster without an entry
    // counts as not offered, the same as one set to false.
    const auto offers = [&level](BoosterType booster) {
        const auto it = level.availableBoosters.find(booster);
        return it != level.availableBoosters.end() && it->second;
    };
    if (offers(BoosterType::Lollipop)) found.insert(TipTopic::LollipopBooster);
    if (offers(BoosterType::Bomb)) found.insert(TipTopic::BombBooster);
    if (offers(BoosterType::Switch)) found.insert(TipTopic::SwitchBooster);
    if (offers(BoosterType::ColorBomb)) found.insert(TipTopic::ColorBombBooster);

    std::vector<TipTopic> topics;
    // Going through the table and not the set gives the teaching order. A timed level with honey,
    // ice and the lollipop booster returns Ice, LollipopBooster, TimeLimit, Honey.
    for (const LevelTip& tip : AllLevelTips()) {
        if (found.count(tip.topic)) topics.push_back(tip.topic);
    }
    return topics;
}

} // namespace Tavrel::Game::Common
