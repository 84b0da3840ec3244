/*
 * Puts short-lived pictures on the shared layers of GM::s, either as cached frame lists played by
 * a BasicObject or as authored clips from the library. AddEffect picks one by name; popOutTxt and
 * healPopOut instead draw a text symbol once into a bitmap and give it to a holder that moves. A
 * layer that is not set or a clip that cannot be created drops that picture without an error.
 * Positions are device pixels, while authored sizes have to be multiplied by appScale.
 */
#include "combat/effects.hpp"

#include <cmath>

#include "battle/enemy.hpp"
#include "combat/battle_units.hpp"
#include "battle/float_texts.hpp"
#include "battle/troops_hero.hpp"
#include "combat/game_function.hpp"
#include "runtime/bitmap.hpp"
#include "runtime/library.hpp"
#include "runtime/text.hpp"
#include "runtime/trace.hpp"
#include "services/game_sound.hpp"
#include "shell/basic_object.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"
#include "shell/render_cache.hpp"

namespace combat {
namespace {

using shell::GM;
using shell::Render;

// A one-shot over the cached pictures of a clip: not scaled (the pictures already are), and
// still while the battle is paused.
void addCached(const shell::PictureListPtr& pictures, const shell::PlacementListPtr& placements, double x, double y,
               double rotation = 0) {
    // The layer is held by reference and checked first, so nothing is built when there is no
    // battle layer to show it on.
    auto& layer = GM::s.effectLayer;
    if (!layer) return;
    auto fx = rt::make<shell::BasicObject>();
    fx->rended = true;
    fx->bmpDataArr = pictures;
    fx->posiSizeArr = placements;
    fx->endToRemove = true;
    fx->x = x;
    fx->y = y;
    fx->rotation = rotation;
    // The pictures, placements and flags are set before initBO, and the object joins the layer
    // only once it is initialised.
    fx->initBO();
    layer->addChild(fx);
}

// An authored clip that plays and removes itself; scaled by appScale when asked.
rt::MovieClipPtr addClip(const std::shared_ptr<rt::Sprite>& layer, const char* name, double x, double y, bool scaled,
                         bool mirrored = false) {
    // Returns null when the layer or the clip is absent, so callers that go on to change the clip
    // must test the result.
    if (!layer) return nullptr;
    auto clip = rt::Library::create(name);
    if (!clip) return nullptr;
    clip->x = x;
    clip->y = y;
    if (scaled) {
        clip->scaleX *= GM::s.appScale;
        clip->scaleY *= GM::s.appScale;
    }
    // Flipping negates whatever scale is there by now, so the appScale factor above is kept.
    if (mirrored) clip->scaleX = -clip->scaleX;
    clip->mouseEnabled = false;
    clip->mouseChildren = false;
    layer->addChild(clip);
    return clip;
}

// A place at the enemy: its x, and its y lifted by 10 and by up to 0.7 of its height.
// Without an enemy, the position given.
rt::Point enemyPlace(int x, int y) {
    const battle::TroopsHero* e = BattleUnits::enemy();
    if (!e) return {static_cast<double>(x), static_cast<double>(y)};
    // For an enemy 100 high the result lies between 10 and 80 above its y, which spreads repeated
    // hits over the body.
    return {e->x, e->y - 10 - 0.7 * e->height() * shell::random()};
}

// Draws the text symbol's field into a picture the holder moves; the symbol is dropped.
rt::BitmapDataPtr drawText(const rt::MovieClipPtr& symbol, const std::shared_ptr<rt::TextField>& field,
                           const std::string& text, const std::uint32_t* colour) {
    // Text and colour are set before the width is measured, because the box and the picture are
    // both sized from the measured text.
    const double s = GM::s.appScale;
    field->setText(text);
    if (colour) field->setColor(*colour);
    field->scaleX *= s;
    field->scaleY *= s;
    const double textW = field->textWidth();
    double width = (textW + 10) * s;
    // A small appScale could make the box narrower than the text. With text 40 wide and scale 0.5,
    // (40 + 10) * 0.5 = 25 is below 40, so 45 is used.
    if (width < textW) width = textW + 5;
    // The box is given in the field's own units, so the scale is divided out: 45 at a field scale
    // of 0.5 becomes 90.
    field->setBox(width / field->scaleX, field->boxHeight());
    field->x = 0;
    field->y = 0;
    const int w = shell::toInt(width + 10);
    const int h = shell::toInt(field->boxHeight() * field->scaleY);
    // At least one pixel each way, so an empty or tiny text still gives a bitmap with a size.
    auto picture = std::make_shared<rt::BitmapData>(w > 0 ? w : 1, h > 0 ? h : 1, 0);
    picture->draw(*symbol);
    return picture;
}

// Holder is the class that moves the picture and must be constructible from a bitmap. The picture
// is centred on the unit's x, with its top edge half the unit's height above the unit's y.
template <class Holder>
void addHolder(const battle::TroopsHero& unit, const rt::BitmapDataPtr& picture) {
    auto& layer = GM::s.effectLayer;
    if (!layer) return;
    auto holder = rt::make<Holder>(picture);
    holder->x = unit.x - picture->width() / 2.0;
    holder->y = unit.y - unit.height() / 2;
    layer->addChild(holder);
}

} // namespace

// One chain of name comparisons, each branch choosing the layer, the source and whether to scale.
// The two warrior hits replace the given position with a random place on the enemy when there is
// one. Some branches also play a sound or add a page message, so the call is not purely visual.
void EffectFactory::AddEffect(const std::string& name, int x, int y) {
    battle::FloatTexts::bindClips();
    const double fx = x, fy = y;
    if (name == "warriorNormalHit") {
        const rt::Point p = enemyPlace(x, y);
        const double rot = 360 * shell::random();
        if (auto clip = addClip(GM::s.effectLayer, "WarriorNormarlHitEffect", p.x, p.y, false)) clip->rotation = rot;
    } else if (name == "warriorSkillHit") {
        const rt::Point p = enemyPlace(x, y);
        // Cached pictures get a random tilt in whole degrees, 0 to 179, so that repeated hits do
        // not look alike.
        addCached(Render::WarriorSkillHitEffect_BDArr, Render::WarriorSkillHitEffect_PSArr, p.x, p.y,
                  std::floor(180 * shell::random()));
    } else if (name == "priestHealEffect") {
        addCached(Render::AddHpEffect_BDArr, Render::AddHpEffect_PSArr, fx, fy);
    } else if (name == "powerUpPopEffect") {
        addCached(Render::PowerUpPopEffect_BDArr, Render::PowerUpPopEffect_PSArr, fx, fy);
    } else if (name == "playerTransferEffect") {
        addCached(Render::PlayerTransferEffect_BDArr, Render::PlayerTransferEffect_PSArr, fx, fy);
        services::GameSound::gameSoundHandler("achClaim");
    } else if (name == "spawnHeroRainBowLight") {
        addCached(Render::CallPlayerEffect_BDArr, Render::CallPlayerEffect_PSArr, fx, fy);
        services::GameSound::gameSoundHandler("spwanPlayerUnit");
    } else if (name == "playerDieEffect") {
        addCached(Render::PlayerDieEffect_BDArr, Render::PlayerDieEffect_PSArr, fx, fy);
    } else if (name == "playerRespawnEffect") {
        addCached(Render::PlayerRespawnEffect_BDArr, Render::PlayerRespawnEffect_PSArr, fx, fy);
    } else if (name == "playerLevelUpEffect") {
        addCached(Render::PlayerLevelUpEffect_BDArr, Render::PlayerLevelUpEffect_PSArr, fx, fy);
    } else if (name == "x1y3Effect") {
        // The clip is mirrored when the position lies right of 500; the test uses the x passed in,
        // without appScale.
        addClip(GM::s.effectLayer, "X1Y3Effect", fx, fy, true, x > 500);
    } else if (name == "x4y1Effect") {
        addClip(GM::s.effectLayer, "X4Y1Effect", fx, fy, true, x > 500);
    } else if (name == "frozenCrack") {
        addCached(Render::FrozenCrackEffect_BDArr, Render::FrozenCrackEffect_PSArr, fx, fy);
    } else if (name == "powerDownPop") {
        addClip(GM::s.effectLayer, "PowerDownPop", fx, fy, true);
    } else if (name == "speedDownPop") {
        addClip(GM::s.effectLayer, "SpeedDownPop", fx, fy, true);
    } else if (name == "armorDownPop") {
        addClip(GM::s.effectLayer, "ArmorDownPop", fx, fy, true);
    } else if (name == "popColorRibbon") {
        auto& layer = GM::s.topLayer;
        if (!layer) return;
        // Thirty ribbons start within 30 to either side of x and up to 50 above y. They go on the
        // top layer, and a ribbon that cannot be created ends the whole burst.
        for (int i = 0; i < 30; ++i) {
            auto ribbon = rt::Library::create("ColorRibbon");
            if (!ribbon) return;
            ribbon->x = fx - 30 + 60 * shell::random();
            ribbon->y = fy - 50 * shell::random();
            ribbon->mouseEnabled = false;
            ribbon->mouseChildren = false;
            // Frames count from 1, so adding 1 to the floored product picks any frame from the
            // first to the last.
            ribbon->gotoAndStop(1 + shell::floorInt(ribbon->totalFrames() * shell::random()));
            layer->addChild(ribbon);
        }
    } else if (name == "chapterChangeHint") {
        if (auto clip = addClip(GM::s.uiLayer, "ChapterChangeHint", 0, 0, true)) {
            // The text sits two levels deep, inside LevelIntro_mc. If either child is absent the
            // clip still plays with its authored text. At roomN 10 the text reads "Level 11-20".
            if (auto intro = clip->childAs<rt::MovieClip>("LevelIntro_mc")) {
                if (auto txt = intro->childAs<rt::TextField>("LevelTxt"))
                    txt->setText("Level " + std::to_string(GM::s.roomN + 1) + "-" + std::to_string(GM::s.roomN + 10));
            }
        }
    } else if (name == "autoAttackTip") {
        addClip(GM::s.effectLayer, "AutoAttackIntro", 0, 0, true);
    } else if (name == "Evil Loki") {
        for (int i = 0; i < 16; ++i) {
            const double r = shell::random();
            // One draw decides the clip: above 0.7 the first, above 0.3 the second, otherwise the
            // third, roughly 30, 40 and 30 percent.
            const char* clipName = r > 0.7 ? "LokiBullet1" : (r > 0.3 ? "LokiBullet2" : "LokiBullet3");
            addEvilLokiBullet(rt::Library::create(clipName), i);
        }
        // Added once after the sixteen clips, whether or not they could be created.
        GM::s.GamePageArr.emplace_back("heroSetForward");
    } else {
        rt::trace("no that effect" + name);
    }
}

// Indexes 0 to 7 fill the left side, x from 60 to 320 before scaling; 8 to 15 fill the right side,
// from 927 down to 667, and are mirrored. Index 3, for example, lands between 150 and 200. The
// height is random between 200 and 360, and position and size are both multiplied by appScale.
void EffectFactory::addEvilLokiBullet(const rt::MovieClipPtr& clip, int i) {
    if (!clip) return;
    const double s = GM::s.appScale;
    if (i < 8) {
        clip->x = (60 + 30 * i + 50 * shell::random()) * s;
    } else {
        clip->x = (927 - 30 * (i - 8) - 50 * shell::random()) * s;
        clip->scaleX = -clip->scaleX;
    }
    clip->y = (200 + 160 * shell::random()) * s;
    clip->scaleX *= s;
    clip->scaleY *= s;
    clip->mouseEnabled = false;
    clip->mouseChildren = false;
    if (GM::s.heroLayer) GM::s.heroLayer->addChild(clip);
}

// The kind selects both the library symbol and the holder class, so the two tests on it must
// agree. Callers also pass words such as "Immune" as the text.
void EffectFactory::popOutTxt(const battle::TroopsHero& unit, const std::string& text, const std::string& kind) {
    const bool normal = kind == "normal";
    auto symbol = rt::Library::create(normal ? "NormalPopTxt" : "SkillDamageTxt");
    if (!symbol) return;
    auto field = symbol->childAs<rt::TextField>("damageTxt");
    if (!field) {
        rt::trace("no damageTxt in the floating text");
        return;
    }
    const std::uint32_t colour = normal ? kBrokenNormalColor : kBrokenSkillColor;
    // The colour depends on the battle's enemy being broken, not on the unit under the text.
    // Without it the symbol keeps its authored colour.
    const auto picture = drawText(symbol, field, text, BattleUnits::enemyBroken() ? &colour : nullptr);
    if (normal) {
        addHolder<battle::NormalGoUpTxtMC>(unit, picture);
    } else {
        addHolder<battle::CostDamageTxtMC>(unit, picture);
    }
}

void EffectFactory::healPopOut(const battle::TroopsHero& unit, int amount) {
    if (auto symbol = rt::Library::create("HealPopTxt")) {
        if (auto field = symbol->childAs<rt::TextField>("healTxt")) {
            const auto picture = drawText(symbol, field, GameFunction::NumberToShortString(amount), nullptr);
            addHolder<battle::NormalGoUpTxtMC>(unit, picture);
        } else {
            rt::trace("no healTxt in the heal text");
        }
    }
    // Runs even when the number could not be made, so a heal still shows its glow, 30 scaled
    // pixels above the unit's y.
    AddEffect("priestHealEffect", shell::toInt(unit.x), shell::toInt(unit.y - 30 * GM::s.appScale));
}

} // namespace combat
