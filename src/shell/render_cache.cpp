/*
 * Turns animated clips into lists of trimmed pictures and placements, one entry per frame, so the
 * game can show units and effects without drawing them again. prepare() fills a work list from the
 * table in frameSets(), and rending() takes at most one entry from it per frame and hands it to
 * saveBitMap(), which calls capture(). An enemy capture asked for through EnemyNeedRended goes
 * first and has lists of its own. Equal pictures are shared through SharedPictures. resetCache()
 * replaces the lists themselves, so it has to run before prepare() copies their pointers.
 */
#include "shell/render_cache.hpp"

#include <cmath>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "battle/enemy.hpp"
#include "runtime/capture.hpp"
#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "runtime/workers.hpp"
#include "shell/button_mc.hpp"
#include "shell/gm.hpp"

namespace shell {
namespace {

// Nearest integer, halves toward plus infinity (-10.5 gives -10).
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Frames from `from` on that a failed capture could not take: an empty 1 x 1 picture where a
// picture belongs, so objects given the set draw nothing there rather than a stale frame.
void fillMissing(PictureList& pictures, PlacementList& placements, int from, int frames) {
    // Placements get one entry for each frame, with or without a picture, so a frame number can be
    // used as an index in the placement list.
    if (placements.size() < static_cast<std::size_t>(frames)) placements.resize(static_cast<std::size_t>(frames));
    for (int i = std::max(1, from); i <= frames; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        placements[at] = {};
        // With lessFrame on, even frames have no picture in a good capture either, so they keep
        // the empty placement set above. Of frames 5 to 8, frames 5 and 7 get the 1 x 1 picture.
        if (GM::s.lessFrame && i % 2 == 0) continue;
        placements[at] = {0, 0, 1, 1};
        if (pictures.size() < at + 1) pictures.resize(at + 1);
        pictures[at] = std::make_shared<rt::BitmapData>(1, 1);
    }
}

// A hash of what a trimmed picture shows, for finding frames that another capture drew the same.
std::uint64_t pictureHash(const rt::BitmapData& b) {
    // Size and trim offset go in before the pixels, so two pictures with equal pixels but another
    // shape or position normally differ in hash. A collision is still possible; share() compares
    // the pictures themselves before using one for the other.
    std::uint64_t h = 1469598103934665603ull;
    auto add = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    add(static_cast<std::uint64_t>(b.width()) << 32 | static_cast<std::uint32_t>(b.height()));
    // The inner cast to 32 bits keeps a negative offset within its own half. An offsetY of -3
    // widened directly to 64 bits would set the whole upper half and wipe out offsetX.
    add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(b.offsetX())) << 32 | static_cast<std::uint32_t>(b.offsetY()));
    const std::uint32_t* d = b.data();
    const std::size_t n = static_cast<std::size_t>(b.width()) * static_cast<std::size_t>(b.height());
    for (std::size_t i = 0; i < n; ++i) add(d[i]);
    return h;
}

// Every captured picture still held anywhere, by what it shows: a frame drawn the same as one
// already held (the still frames of a pose, a form that repeats its frames) shares that one.
class SharedPictures {
public:
    rt::BitmapDataPtr share(rt::BitmapDataPtr picture) {
        // The hash picks the bucket and samePicture() decides. The bucket holds weak pointers, so
        // being listed here does not keep a picture in memory once the last list or object lets go
        // of it.
        auto& same = byHash_[pictureHash(*picture)];
        std::erase_if(same, [](const std::weak_ptr<rt::BitmapData>& w) { return w.expired(); });
        for (const auto& w : same)
            if (auto held = w.lock(); held && held->samePicture(*picture)) return held;
        same.push_back(picture);
        return picture;
    }
    // Forgets the pictures nobody holds any more.
    void prune() {
        // Emptied buckets are removed as well, or the map would keep a key for every picture ever
        // captured. erase() returns the next entry, so the loop must not step the iterator itself
        // after it.
        for (auto it = byHash_.begin(); it != byHash_.end();) {
            std::erase_if(it->second, [](const std::weak_ptr<rt::BitmapData>& w) { return w.expired(); });
            it = it->second.empty() ? byHash_.erase(it) : std::next(it);
        }
    }
    void clear() { byHash_.clear(); }

private:
    std::unordered_map<std::uint64_t, std::vector<std::weak_ptr<rt::BitmapData>>> byHash_;
};

SharedPictures& sharedPictures() {
    static SharedPictures s;
    return s;
}

} // namespace

Render::Render() {
    LoadingBar_mc = childAs<rt::MovieClip>("LoadingBar_mc");
    caching_txt = childAs<rt::TextField>("caching_txt");
    lumaro_btn = childAs<ButtonMC>("lumaro_btn");
    jorvex_btn = childAs<ButtonMC>("jorvex_btn");
    // The caching look stays; on a touch device the two logo links are never pressable.
    addFrameScript(1, [this] {
        stop();
        if (GM::s.onTouchDevice) {
            if (lumaro_btn) lumaro_btn->visible = false;
            if (jorvex_btn) jorvex_btn->visible = false;
        }
    });
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "prepareRender", [this](rt::Event& e) {
        // Acts on this object's own arrival; an event whose target is another object, such as a
        // child, is passed over.
        if (e.target() == this) prepare();
    });
}

Render::~Render() = default;

const std::vector<Render::FrameSetInfo>& Render::frameSets() {
    // The row order matters. Rows 0 to 11 stand in hero type order because prepare() builds the
    // hero lists from them by index, and the last column is the index into LabelsArr, with -1 for
    // a clip whose labels are not read. Each row holds the address of the list pointer rather than
    // the list, so the table stays right when resetCache() puts new lists in place.
    static const std::vector<FrameSetInfo> sets = {
        {"WarriorA_BDArr", "WarriorAnimationA", &Render::WarriorA_BDArr, &Render::WarriorA_PSArr, 0},
        {"PriestA_BDArr", "PriestAnimationA", &Render::PriestA_BDArr, &Render::PriestA_PSArr, 1},
        {"MageA_BDArr", "MageAnimationA", &Render::MageA_BDArr, &Render::MageA_PSArr, 2},
        {"ArcherA_BDArr", "ArcherAnimationA", &Render::ArcherA_BDArr, &Render::ArcherA_PSArr, 3},
        {"GoldenWarrior_BDArr", "GoldenWarriorAnimation", &Render::GoldenWarrior_BDArr, &Render::GoldenWarrior_PSArr, 4},
        {"VikingWarrior_BDArr", "VikingWarriorAnimation", &Render::VikingWarrior_BDArr, &Render::VikingWarrior_PSArr, 5},
        {"BigHealer_BDArr", "BigHealerAnimation", &Render::BigHealer_BDArr, &Render::BigHealer_PSArr, 6},
        {"MoneyGirl_BDArr", "MoneyGirlAnimation", &Render::MoneyGirl_BDArr, &Render::MoneyGirl_PSArr, 7},
        {"ElementalMage_BDArr", "ElementalMageAnimation", &Render::ElementalMage_BDArr, &Render::ElementalMage_PSArr, 8},
        {"FrostMage_BDArr", "FrostMageAnimation", &Render::FrostMage_BDArr, &Render::FrostMage_PSArr, 9},
        {"MultiArcher_BDArr", "MultiArcherAnimation", &Render::MultiArcher_BDArr, &Render::MultiArcher_PSArr, 10},
        {"ForestRanger_BDArr", "ForestRangerAnimation", &Render::ForestRanger_BDArr, &Render::ForestRanger_PSArr, 11},
        {"HeroFrog_BDArr", "HeroFrogAnimation", &Render::HeroFrog_BDArr, &Render::HeroFrog_PSArr, 12},
        {"HeroStone_BDArr", "HeroStoneAnimation", &Render::HeroStone_BDArr, &Render::HeroStone_PSArr, 13},
        {"MarkBullet_BDArr", "MarkBulletAnimation", &Render::MarkBullet_BDArr, &Render::MarkBullet_PSArr, -1},
        {"MarkBulletExplosion_BDArr", "MarkBulletExplosion", &Render::MarkBulletExplosion_BDArr, &Render::MarkBulletExplosion_PSArr, -1},
        {"MageBullet_BDArr", "MageBullet", &Render::MageBullet_BDArr, &Render::MageBullet_PSArr, -1},
        {"MageSkillBullet_BDArr", "MageSkillBullet", &Render::MageSkillBullet_BDArr, &Render::MageSkillBullet_PSArr, -1},
        {"PriestBulletExplosion_BDArr", "PriestBulletExplosion", &Render::PriestBulletExplosion_BDArr, &Render::PriestBulletExplosion_PSArr, -1},
        {"GoldenBirdBullet_BDArr", "GoldenBirdBullet", &Render::GoldenBirdBullet_BDArr, &Render::GoldenBirdBullet_PSArr, -1},
        {"GoldenBirdBulletExplosion_BDArr", "GoldenBirdBulletExplosion", &Render::GoldenBirdBulletExplosion_BDArr, &Render::GoldenBirdBulletExplosion_PSArr, -1},
        {"IceDropBulletExplosion_BDArr", "IceDropBulletExplosion", &Render::IceDropBulletExplosion_BDArr, &Render::IceDropBulletExplosion_PSArr, -1},
        {"UrlIceBullet_BDArr", "UrlIceBullet", &Render::UrlIceBullet_BDArr, &Render::UrlIceBullet_PSArr, -1},
        {"WeakBullet_BDArr", "WeakBullet", &Render::WeakBullet_BDArr, &Render::WeakBullet_PSArr, -1},
        {"WeakBulletExplosion_BDArr", "WeakBulletExplosion", &Render::WeakBulletExplosion_BDArr, &Render::WeakBulletExplosion_PSArr, -1},
        {"CallPlayerEffect_BDArr", "CallPlayerEffect", &Render::CallPlayerEffect_BDArr, &Render::CallPlayerEffect_PSArr, -1},
        {"PlayerLevelUpEffect_BDArr", "PlayerLevelUpEffect", &Render::PlayerLevelUpEffect_BDArr, &Render::PlayerLevelUpEffect_PSArr, -1},
        {"PlayerTransferEffect_BDArr", "PlayerTransferEffect", &Render::PlayerTransferEffect_BDArr, &Render::PlayerTransferEffect_PSArr, -1},
        {"RainbowStandEffect_BDArr", "RainbowStandEffect", &Render::RainbowStandEffect_BDArr, &Render::RainbowStandEffect_PSArr, -1},
        {"PlayerDieTomb_BDArr", "PlayerDieTomb", &Render::PlayerDieTomb_BDArr, &Render::PlayerDieTomb_PSArr, -1},
        {"PlayerDieEffect_BDArr", "PlayerDieEffect", &Render::PlayerDieEffect_BDArr, &Render::PlayerDieEffect_PSArr, -1},
        {"PlayerRespawnEffect_BDArr", "PlayerRespawnEffect", &Render::PlayerRespawnEffect_BDArr, &Render::PlayerRespawnEffect_PSArr, -1},
        {"WarriorSkillHitEffect_BDArr", "WarriorSkillHitEffect", &Render::WarriorSkillHitEffect_BDArr, &Render::WarriorSkillHitEffect_PSArr, -1},
        {"HeroSkillWitchAnimation_BDArr", "HeroSkillWitchAnimation", &Render::HeroSkillWitchAnimation_BDArr, &Render::HeroSkillWitchAnimation_PSArr, -1},
        {"HireHeroGuyAnmation_BDArr", "HireHeroGuyAnmation", &Render::HireHeroGuyAnmation_BDArr, &Render::HireHeroGuyAnmation_PSArr, -1},
        {"GoldenSwordAttackEffect_BDArr", "GoldenSwordAttackEffect", &Render::GoldenSwordAttackEffect_BDArr, &Render::GoldenSwordAttackEffect_PSArr, -1},
        {"ThorThunderAttackEffect_BDArr", "ThorThunderAttackEffect", &Render::ThorThunderAttackEffect_BDArr, &Render::ThorThunderAttackEffect_PSArr, -1},
        {"AddHpEffect_BDArr", "AddHpEffect", &Render::AddHpEffect_BDArr, &Render::AddHpEffect_PSArr, -1},
        {"FireBall_BDArr", "FireBallAnimation", &Render::FireBall_BDArr, &Render::FireBall_PSArr, -1},
        {"FireBallExplosion_BDArr", "FireBallExplosion", &Render::FireBallExplosion_BDArr, &Render::FireBallExplosion_PSArr, -1},
        {"ImmuneEffect_BDArr", "ImmuneEffect", &Render::ImmuneEffect_BDArr, &Render::ImmuneEffect_PSArr, -1},
        {"DrinkBloodEffect_BDArr", "DrinkBloodEffect", &Render::DrinkBloodEffect_BDArr, &Render::DrinkBloodEffect_PSArr, -1},
        {"PowerUpEffect_BDArr", "PowerUpEffect", &Render::PowerUpEffect_BDArr, &Render::PowerUpEffect_PSArr, -1},
        {"PowerUpPopEffect_BDArr", "PowerUpPopEffect", &Render::PowerUpPopEffect_BDArr, &Render::PowerUpPopEffect_PSArr, -1},
        {"SpeedUpEffect_BDArr", "SpeedUpEffect", &Render::SpeedUpEffect_BDArr, &Render::SpeedUpEffect_PSArr, -1},
        {"FrozenCrackEffect_BDArr", "FrozenCrackEffect", &Render::FrozenCrackEffect_BDArr, &Render::FrozenCrackEffect_PSArr, -1},
        {"SkillBtnClickEffect_BDArr", "SkillBtnClickEffect", &Render::SkillBtnClickEffect_BDArr, &Render::SkillBtnClickEffect_PSArr, -1},
        {"SkillBtnReadyEffect_BDArr", "SkillBtnReadyEffect", &Render::SkillBtnReadyEffect_BDArr, &Render::SkillBtnReadyEffect_PSArr, -1},
    };
    return sets;
}

// Finds the row by identity, not by content: all lists are empty at first, so their contents could
// not tell them apart. A list pointer kept from before resetCache() matches no row.
const Render::FrameSetInfo* Render::findSet(const PictureListPtr& pictures) {
    if (!pictures) return nullptr;
    for (const auto& set : frameSets())
        if (*set.pictures == pictures) return &set;
    return nullptr;
}

const Render::FrameSetInfo* Render::findSet(std::string_view name) {
    for (const auto& set : frameSets())
        if (set.name == name) return &set;
    return nullptr;
}

const std::vector<std::string_view>& Render::firstPassSets() {
    // Each name here must also stand in frameSets(), because prepare() uses the row it finds
    // without a check. The sets of hero types 4 to 11 are left out and join the work list through
    // AddRendPart().
    static const std::vector<std::string_view> sets = {
        "WarriorA_BDArr",          "PriestA_BDArr",           "MageA_BDArr",
        "ArcherA_BDArr",           "HeroFrog_BDArr",          "HeroStone_BDArr",
        "CallPlayerEffect_BDArr",  "PlayerLevelUpEffect_BDArr", "PlayerTransferEffect_BDArr",
        "RainbowStandEffect_BDArr", "PlayerDieTomb_BDArr",    "PlayerDieEffect_BDArr",
        "PlayerRespawnEffect_BDArr", "WarriorSkillHitEffect_BDArr", "PriestBulletExplosion_BDArr",
        "MageBullet_BDArr",        "MageSkillBullet_BDArr",   "MarkBullet_BDArr",
        "MarkBulletExplosion_BDArr", "AddHpEffect_BDArr",     "HeroSkillWitchAnimation_BDArr",
        "HireHeroGuyAnmation_BDArr", "FireBall_BDArr",        "FireBallExplosion_BDArr",
        "ImmuneEffect_BDArr",      "DrinkBloodEffect_BDArr",  "SpeedUpEffect_BDArr",
        "FrozenCrackEffect_BDArr", "SkillBtnClickEffect_BDArr", "SkillBtnReadyEffect_BDArr",
    };
    return sets;
}

const std::vector<std::string_view>& Render::godHeroSets(int heroType) {
    // Indexed by hero type minus 4: type 7 gives entry 3, MoneyGirl with her bullet and its
    // explosion. A new row has to be added in type order, together with the upper bound in the
    // check below. Other types get the empty list, so callers can loop over the result without a
    // test.
    static const std::vector<std::vector<std::string_view>> parts = {
        {"GoldenWarrior_BDArr", "GoldenSwordAttackEffect_BDArr"},
        {"VikingWarrior_BDArr", "ThorThunderAttackEffect_BDArr"},
        {"BigHealer_BDArr"},
        {"MoneyGirl_BDArr", "GoldenBirdBullet_BDArr", "GoldenBirdBulletExplosion_BDArr"},
        {"ElementalMage_BDArr", "IceDropBulletExplosion_BDArr"},
        {"FrostMage_BDArr", "UrlIceBullet_BDArr"},
        {"MultiArcher_BDArr", "WeakBullet_BDArr", "WeakBulletExplosion_BDArr"},
        {"ForestRanger_BDArr", "PowerUpEffect_BDArr", "PowerUpPopEffect_BDArr"},
    };
    static const std::vector<std::string_view> none;
    if (heroType < 4 || heroType > 11) return none;
    return parts[static_cast<std::size_t>(heroType - 4)];
}

// Gives every set new empty lists instead of clearing the old ones, so an object still holding an
// old list goes on with its pictures. The work list, hero lists and label index are emptied
// because they point at the old records; they are filled again by prepare().
void Render::resetCache() {
    for (const auto& set : frameSets()) {
        *set.pictures = std::make_shared<PictureList>();
        *set.placements = std::make_shared<PlacementList>();
    }
    WarriorA_Labels = std::make_shared<MCLabels>();
    PriestA_Labels = std::make_shared<MCLabels>();
    MageA_Labels = std::make_shared<MCLabels>();
    ArcherA_Labels = std::make_shared<MCLabels>();
    GoldenWarrior_Labels = std::make_shared<MCLabels>();
    VikingWarrior_Labels = std::make_shared<MCLabels>();
    BigHealer_Labels = std::make_shared<MCLabels>();
    MoneyGirl_Labels = std::make_shared<MCLabels>();
    ElementalMage_Labels = std::make_shared<MCLabels>();
    FrostMage_Labels = std::make_shared<MCLabels>();
    MultiArcher_Labels = std::make_shared<MCLabels>();
    ForestRanger_Labels = std::make_shared<MCLabels>();
    HeroFrog_Labels = std::make_shared<MCLabels>();
    HeroStone_Labels = std::make_shared<MCLabels>();
    Enemy_BDArr = std::make_shared<PictureList>();
    Enemy_PSArr = std::make_shared<PlacementList>();
    Enemy_Labels = std::make_shared<MCLabels>();
    sharedPictures().clear();
    HeroBMPDArr.clear();
    HeroPSArr.clear();
    LabelsArr.clear();
    BMPDArr.clear();
    PSArr.clear();
    heroRendedArr = initialHeroRendedArr();
    AllRendDone = false;
    EnemyNeedRended = false;
    enemyIsRending = false;
}

// Appends to both lists together, since rending() pairs pictures and placements by index. Types 0
// to 3 are valid but add nothing, as their sets belong to the first pass. The done flag is cleared
// in each case, and rending() sets it again when it finds no entry left.
void Render::AddRendPart(std::vector<PictureListPtr>& bmpd, std::vector<PlacementListPtr>& ps, int heroType) {
    if (heroType < 0 || heroType > 11) {
        rt::trace("GameFunction AddRendPart needID=" + std::to_string(heroType) + " no that hero");
    } else {
        for (std::string_view name : godHeroSets(heroType)) {
            const FrameSetInfo* set = findSet(name);
            bmpd.push_back(*set->pictures);
            ps.push_back(*set->placements);
        }
    }
    AllRendDone = false;
}

// Counts a picture once however many frames or sets share it, at four bytes per pixel: one 100 x
// 50 picture used by eight frames counts 20000 bytes, not 160000.
std::size_t Render::pictureBytes() {
    std::unordered_set<const rt::BitmapData*> seen;
    std::size_t bytes = 0;
    auto count = [&](const PictureListPtr& list) {
        if (!list) return;
        for (const auto& p : *list)
            if (p && seen.insert(p.get()).second)
                bytes += static_cast<std::size_t>(p->width()) * static_cast<std::size_t>(p->height()) * 4;
    };
    for (const auto& set : frameSets()) count(*set.pictures);
    count(Enemy_BDArr);
    return bytes;
}

void Render::prepare() {
    // Being added to the stage again must not shift the texts a second time, add a second frame
    // listener or rebuild the work list.
    if (prepared_) return;
    prepared_ = true;
    auto& g = GM::s;
    // 1. Half the extra device height, in the screen's own units.
    const double down = g.tallerY / (2 * g.appScale);
    // tallerY is in device pixels, while the children are placed in units that are scaled by
    // appScale. With tallerY 120 and appScale 1.5 the shift is 120 / 3 = 40 units, which is 60
    // pixels on the device.
    if (caching_txt) caching_txt->y += down;
    if (LoadingBar_mc) LoadingBar_mc->y += down;
    // 2.
    if (caching_txt) caching_txt->setText("Caching 0%");
    // 3. The capture stage.
    rendContainer = rt::make<rt::Sprite>();
    rendContainer->name = "rendContainer";
    addChild(rendContainer);
    // 4.
    addEventListener(rt::EventType::ENTER_FRAME, this, "rending", [this](rt::Event&) { rending(); });
    // 5. The first pass and the label records by index.
    BMPDArr.clear();
    PSArr.clear();
    for (std::string_view name : firstPassSets()) {
        const FrameSetInfo* set = findSet(name);
        BMPDArr.push_back(*set->pictures);
        PSArr.push_back(*set->placements);
    }
    // The order must match the labelsN column of frameSets(), or a clip's labels would land in
    // another hero's record. The entries share the records with the named fields, so what a
    // capture writes shows up in both.
    LabelsArr = {WarriorA_Labels,      PriestA_Labels,      MageA_Labels,         ArcherA_Labels,
                 GoldenWarrior_Labels, VikingWarrior_Labels, BigHealer_Labels,    MoneyGirl_Labels,
                 ElementalMage_Labels, FrostMage_Labels,    MultiArcher_Labels,   ForestRanger_Labels,
                 HeroFrog_Labels,      HeroStone_Labels};
    // 6. Hero types already marked (only the class heroes at start, which add nothing).
    for (int t = 0; t < 12; ++t)
        if (heroRendedArr.size() > static_cast<std::size_t>(t) && heroRendedArr[static_cast<std::size_t>(t)])
            AddRendPart(BMPDArr, PSArr, t);
    // 7. Hero lists by type.
    const auto& sets = frameSets();
    // These lists are still empty here. They hold the same list objects that the captures fill, so
    // a hero's pictures appear in them without any further copying.
    HeroBMPDArr.clear();
    HeroPSArr.clear();
    for (std::size_t t = 0; t < 12; ++t) {
        HeroBMPDArr.push_back(*sets[t].pictures);
        HeroPSArr.push_back(*sets[t].placements);
    }
}

void Render::rending() {
    // 1. The enemy first, whatever the work list holds.
    if (EnemyNeedRended && !enemyIsRending) {
        // The capture runs to its end within this call, and saveEnemyBitMap() clears both flags.
        // enemyAnimation, when set, goes before the clip of the current enemy. With neither, the
        // clip is null, which saveEnemyBitMap() traces and counts as a failure.
        enemyIsRending = true;
        rt::MovieClipPtr clip;
        if (enemyAnimation) {
            clip = enemyAnimation();
        } else if (GM::s.enemy) {
            clip = GM::s.enemy->myAnimation;
        }
        saveEnemyBitMap(clip);
    }
    // 2.
    if (AllRendDone) return;
    // 3.
    renderTotal = static_cast<int>(BMPDArr.size());
    // 4. At most one entry per frame.
    if (renderInc < renderTotal) {
        if (onPreGameRending) {
            // Shows the share finished before this entry: with 30 entries, renderInc 7 gives 23
            // and the last entry shows 96. Clip frames count from 1, so the bar is held at frame 1
            // while the number is still 0.
            const int n = static_cast<int>(100.0 * renderInc / renderTotal);
            if (LoadingBar_mc) LoadingBar_mc->gotoAndStop(std::max(1, n));
            if (caching_txt) caching_txt->setText("Caching " + std::to_string(n) + "%");
        }
        AllRendDone = false;
        if (rendDone) {
            // Closed while an entry is being worked on. saveBitMap() opens it again and moves
            // renderInc on, whether or not the capture worked; the branch without a capture has to
            // do both itself.
            rendDone = false;
            const auto at = static_cast<std::size_t>(renderInc);
            const PictureListPtr& pictures = BMPDArr[at];
            // A placement list shorter than the picture list gives null here, and the entry is
            // then traced and passed over instead of being read out of range.
            const PlacementListPtr placements = at < PSArr.size() ? PSArr[at] : nullptr;
            const FrameSetInfo* set = findSet(pictures);
            if (!set || !placements) {
                rt::trace("no that type to rend" + std::to_string(renderInc));
                // Nothing to capture there: the entry is passed so the work goes on.
                ++renderInc;
                rendDone = true;
            } else {
                saveBitMap(rt::Library::create(set->clip), pictures, placements, set->labelsN);
            }
        }
        // The end is noticed one frame after the last entry. Since renderInc keeps its value,
        // entries appended later by AddRendPart() carry on from there and finished ones are not
        // captured again.
        return;
    }
    // 5. Every entry done.
    if (onPreGameRending) endFirstPass();
    AllRendDone = true;
}

// Runs for the first pass alone, because it clears the flag that rending() tests before the call.
// Work added afterwards ends by setting AllRendDone and does not ask for the main menu again.
void Render::endFirstPass() {
    onPreGameRending = false;
    if (lumaro_btn) lumaro_btn->ClearUp();
    if (jorvex_btn) jorvex_btn->ClearUp();
    lumaro_btn.reset();
    jorvex_btn.reset();
    gotoAndStop(3);
    GM::s.GamePageArr.emplace_back("addMainMenu");
}

void Render::ClickBtn(const std::string&) {}

// Works in three stages: the frames are drawn into a private table, possibly by several threads;
// the caller's lists are filled from it in frame order on this thread; the labels are read last. A
// failure in drawing is thrown again after the lists have been filled up with empty pictures, so
// the caller finds them complete either way.
void Render::capture(const rt::MovieClipPtr& clip, PictureList& pictures, PlacementList& placements, MCLabels* labels) {
    if (!clip) throw std::runtime_error("no clip to capture");
    // An enemy capture or a direct call can come before prepare() has made the container.
    if (!rendContainer) {
        rendContainer = rt::make<rt::Sprite>();
        addChild(rendContainer);
    }
    const double s = GM::s.appScale;
    const bool lessFrame = GM::s.lessFrame;
    const int frames = clip->totalFrames();
    sharedPictures().prune();

    // What each frame gives: its placement and its drawn part (none for a frame left out).
    struct Drawn {
        FramePlacement place;
        rt::BitmapDataPtr picture;
        bool done = false;
    };
    // Sized before the threads start and not resized while they run. Each frame number is handed
    // out once, so the threads write to separate entries and need no lock.
    std::vector<Drawn> drawn(static_cast<std::size_t>(frames));
    // Where the frame the clip is on goes: its drawn bounds scaled by s and rounded.
    auto placementOf = [s](const rt::MovieClip& c) -> FramePlacement {
        // With s = 1.5, a left edge at -10.3 gives -15.45 and rounds to -15, and a width of 20.2
        // gives 30.3 and rounds to 30. Sizes are at least 1, so a very thin frame still has a
        // raster to be drawn into.
        const rt::Rect b = c.getBounds(&c);
        if (b.isEmpty()) return {0, 0, 1, 1};
        return {roundHalfUp(s * b.x), roundHalfUp(s * b.y), std::max(1, roundHalfUp(s * b.width)),
                std::max(1, roundHalfUp(s * b.height))};
    };
    // Draws frame `frame` of `c`, which stands alone in `root` at scale s, into `whole`.
    auto drawFrame = [&](rt::MovieClip& c, const rt::DisplayObject& root, int frame, rt::BitmapData& whole) {
        auto& out = drawn[static_cast<std::size_t>(frame - 1)];
        c.gotoAndStop(frame);
        c.x = 0;
        c.y = 0;
        // A frame left out counts as done with no picture and an empty placement. If it did not,
        // the filling below would stop at frame 2 whenever lessFrame is on.
        out.done = lessFrame && frame % 2 == 0;
        if (out.done) return;
        if (out.place.empty()) out.place = placementOf(c);
        // Moves the clip so that the top left corner of its bounds falls on pixel 0, 0 of the
        // raster: a placement of -15 puts the clip at 15. The placement keeps the offset for
        // whoever shows the picture.
        c.x = -out.place[0];
        c.y = -out.place[1];
        // Drawn whole, then kept as its drawn part alone (the rest stays transparent).
        whole.reset(out.place[2], out.place[3]);
        rt::drawInto(whole, root);
        out.picture = whole.trimmed();
        out.done = true;
    };

    // The frames are shared out among the helper threads, each drawing a copy of the clip of
    // its own and taking the next frame not yet taken; this clip itself draws here. The lists
    // are filled afterwards, in frame order, as if the frames had been drawn one after another.
    const bool copies = rt::Library::instance().isPlainSymbol(clip->className());
    // The division drops the remainder, so a clip with fewer than kFramesPerDrawer frames gives 0
    // and is raised to one drawer. The upper limit is the helper threads plus the job that draws
    // the clip itself.
    const int drawers = copies ? std::clamp(frames / kFramesPerDrawer, 1, rt::workerCount() + 1) : 1;
    // The largest frames are drawn first, so that no thread is left with a large one at the end.
    std::vector<int> order(static_cast<std::size_t>(frames));
    for (int f = 1; f <= frames; ++f) order[static_cast<std::size_t>(f - 1)] = f;
    if (drawers > 1) {
        // (The placements found here serve the drawing too.)
        auto area = [&](int f) {
            const auto& p = drawn[static_cast<std::size_t>(f - 1)].place;
            return p.empty() ? 0.0 : static_cast<double>(p[2]) * p[3];
        };
        // Moves the clip itself through its frames, which is possible here because no job has
        // started yet.
        for (int f = 1; f <= frames; ++f) {
            if (lessFrame && f % 2 == 0) continue;
            clip->gotoAndStop(f);
            drawn[static_cast<std::size_t>(f - 1)].place = placementOf(*clip);
        }
        // Frames left out have area 0 and go to the end. The sort is stable, so equal areas stay
        // in frame order: areas 400, 900, 900 give the order 2, 3, 1.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return area(a) > area(b); });
    }
    // An index into order, not a frame number. Each drawer takes the old value and raises it in
    // one atomic step, so no frame is drawn twice and none is skipped between two threads.
    std::atomic<int> next{0};
    // The first frame that failed, and its failure.
    std::mutex failMutex;
    // One past the last frame, so whichever failure comes first is lower and is taken.
    int firstFailure = frames + 1;
    std::exception_ptr failure;
    auto drawAll = [&](rt::MovieClip& c, const rt::DisplayObject& root, rt::BitmapData& whole) {
        for (int i = next++; i < frames; i = next++) {
            const int frame = order[static_cast<std::size_t>(i)];
            try {
                drawFrame(c, root, frame, whole);
            } catch (...) {
                std::lock_guard lock(failMutex);
                // Threads can fail in any order of time. The lowest frame number wins, so the
                // error reported is the one of the earliest failed frame among those recorded.
                if (frame < firstFailure) {
                    firstFailure = frame;
                    // Kept as a pointer because the failure happens on a drawing thread and has to
                    // be thrown again on the calling one, after the lists are filled.
                    failure = std::current_exception();
                }
                return;  // the other threads draw what is left
            }
        }
    };
    std::vector<std::function<void()>> jobs;
    jobs.emplace_back([&] {
        // Drawn into a raster of this capture's own: one kept from capture to capture would stay
        // the size of the largest frame ever captured (a boss's).
        rt::BitmapData whole(1, 1);
        rendContainer->addChild(clip);
        clip->scaleX = s;
        clip->scaleY = s;
        drawAll(*clip, *rendContainer, whole);
    });
    for (int d = 1; d < drawers; ++d) {
        jobs.emplace_back([&] {
            if (next >= frames) return;  // every frame is taken already
            auto copy = rt::Library::create(clip->className());
            // A copy with another frame count would not match the frame numbers in order, so it is
            // not used.
            if (!copy || copy->totalFrames() != frames) return;  // the others draw its share
            auto root = rt::make<rt::Sprite>();
            root->addChild(copy);
            copy->scaleX = s;
            copy->scaleY = s;
            rt::BitmapData whole(1, 1);
            drawAll(*copy, *root, whole);
        });
    }
    // The jobs hold references to locals of this call, and the code below reads what they wrote
    // without a lock. Both rely on every job having ended when this returns.
    rt::runJobs(jobs);
    // The clip ends where drawing every frame in turn leaves it: on its last frame.
    if (!failure && clip->currentFrame() != frames) {
        clip->gotoAndStop(frames);
        const auto& last = drawn[static_cast<std::size_t>(frames - 1)].place;
        // A last frame that was left out has no placement, hence the size test; the clip then
        // stands at 0, as drawFrame() leaves it for such a frame.
        clip->x = last.size() == 4 ? -last[0] : 0;
        clip->y = last.size() == 4 ? -last[1] : 0;
    }
    // The container is drawn as a whole, so a clip left in it would show up in the frames of the
    // next capture.
    if (clip->parent() == rendContainer.get()) rendContainer->removeChild(clip.get());

    // The lists are filled here, frame by frame in order, up to the first frame that failed.
    // (Every frame is drawn unless a frame failed: then the lists hold the frames before the
    // first one not drawn.)
    int filled = 0;
    while (filled < frames && drawn[static_cast<std::size_t>(filled)].done) ++filled;
    // Placements cover all frames, while pictures grow only as far as the last frame drawn. For a
    // new set of 10 frames with lessFrame on, that is 10 placements and 9 picture entries, with
    // null at the even frames.
    if (placements.size() < static_cast<std::size_t>(frames)) placements.resize(static_cast<std::size_t>(frames));
    for (int frame = 1; frame <= filled; ++frame) {
        const auto at = static_cast<std::size_t>(frame - 1);
        placements[at] = std::move(drawn[at].place);
        if (!drawn[at].picture) continue;
        if (pictures.size() < at + 1) pictures.resize(at + 1);
        // Sharing happens here and not in the drawing jobs, so SharedPictures is used by this
        // thread alone and needs no lock.
        pictures[at] = sharedPictures().share(std::move(drawn[at].picture));
    }
    if (failure) {
        // Everything from the first frame not done is replaced, even frames another thread did
        // finish. If that is frame 6 of 10, frames 1 to 5 keep their pictures, and a drawn frame 8
        // is dropped for an empty one.
        fillMissing(pictures, placements, filled + 1, frames);
        std::rethrow_exception(failure);
    }
    // Reached after a full capture only, so a failed one leaves the label record as it was.
    if (labels) labels->setLabelFNumber(*clip);
}

// Runs one entry of the work list and turns a failure into a trace line and a false result. A
// negative labelsN means the clip has no label record, and the labels are then not read.
bool Render::saveBitMap(const rt::MovieClipPtr& clip, const PictureListPtr& pictures,
                        const PlacementListPtr& placements, int labelsN) {
    bool ok = true;
    try {
        if (!pictures || !placements) throw std::runtime_error("no lists to fill");
        MCLabels* labels = nullptr;
        if (labelsN >= 0) {
            // Checked before anything is drawn. LabelsArr is empty between resetCache() and the
            // next prepare(), and a hero set asked for in that time fails here with its lists
            // untouched.
            if (static_cast<std::size_t>(labelsN) >= LabelsArr.size() || !LabelsArr[static_cast<std::size_t>(labelsN)])
                throw std::runtime_error("no label record " + std::to_string(labelsN));
            labels = LabelsArr[static_cast<std::size_t>(labelsN)].get();
        }
        capture(clip, *pictures, *placements, labels);
    } catch (const std::exception& e) {
        rt::trace(std::string("a error when savebitMap in render") + e.what());
        ok = false;
    }
    // Done either way: a clip that cannot be captured must not hold up every later request.
    ++renderInc;
    // Lets rending() start the next entry on a later frame.
    rendDone = true;
    return ok;
}

// Leaves renderInc, rendDone and AllRendDone alone, so an enemy can be captured between two
// entries of the work list, or after its end, without disturbing the count.
bool Render::saveEnemyBitMap(const rt::MovieClipPtr& clip) {
    bool ok = true;
    try {
        if (!clip) throw std::runtime_error("no enemy clip");
        // There is one set of enemy lists, so each enemy is captured into the same list objects,
        // and whoever holds them sees the new pictures.
        capture(clip, *Enemy_BDArr, *Enemy_PSArr, Enemy_Labels.get());
    } catch (const std::exception& e) {
        rt::trace(std::string("a error when enemy save bitmap in render") + e.what());
        ok = false;
    }
    // Cleared either way, so the battle never waits for a capture that will not come.
    EnemyNeedRended = false;
    enemyIsRending = false;
    return ok;
}

} // namespace shell
