/*
 * Paints each item picture by the state of its row in GM::s.ItemArr, opens a description on a tap
 * and turns new items into seen ones. The picture names, picArr, the rows, the texts and the icon
 * frames all share one index, which carries a tap from instance name to description. create()
 * collects the children, placed() pauses the world and sets up the pointer, and initData() paints
 * and counts. ClearUp() stores the seen states, drops the listeners and gives the screen back to
 * the village.
 */
#include "screens/troops_panels/item_room_panel.hpp"

#include "runtime/events.hpp"
#include "runtime/filters.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "screens/troops_panels/panel_looks.hpp"
#include "services/game_sound.hpp"
#include "services/translations.hpp"
#include "shell/gm.hpp"

namespace screens {
namespace {
using shell::GM;
// The listener key; adding and removing must use the same one, or the roll-over listeners stay on
// the pictures.
constexpr const char* kRollOver = "itemRollOver";
} // namespace

// A name's position is its item row, so reordering the table would show another item's state, text
// and icon. The spelling must match the layout exactly, odd names included, because the pictures
// are looked up by it.
const std::array<std::string_view, ItemRoomPanel::kItems> ItemRoomPanel::pictureNames = {
    "diGoblinSword", "diToothNecklace", "diRubyRing", "diHowlingSword", "diGoldenSword", "diSwordOfHonor",
    "diConsecratedWand", "diLovelyNecklace", "diWandOfHappiness", "diDedicatorsNecklace", "diDiamondRing",
    "diCrystalNecklace", "diSeraphicWand",
    "diGoblinBoneWand", "diWizardMask", "diElvesWand", "diOldScroll", "diMoonstoneWand", "diRingOfEternalLight",
    "diIcefuryWand",
    "diHuntingBow", "diSkullsRing", "diElvesBow", "diRangerBow", "diEmeraldRing", "diWindrunnersBow",
    "diCrown", "diRainbowTotem", "diWizard", "diVictoryKey", "diAngelWings",
    "diDumbbell", "diBlessedGloves", "diDragonHeart", "diLostBook", "diLifeCrystal",
    "diApple", "diBanana", "diChef",
    "diTorch", "diReanimatedRing", "diNerverWitheringRose", "diPrincessBless", "diFrogPrince", "diPhoenixFeather",
    "diCraftedArmor", "diSkullShield", "diMysticalStone", "diWarlordsArmor", "diDarkCrystalHelm", "diDragonSkin",
    "diBlessedCoverings", "diPrescienceHat", "diEmbraceOfLove", "diSpringTiara", "diAmuletOfFlowingLight",
    "diVoidGorget", "diChillwindHat", "diFrostweaveTunic", "diIcecallerSuit",
    "diWillowVest", "diElementalistsSuit", "diRangerHat", "diWindchaserWrap", "diRacingGoggles",
    "diGreedyCoin", "diBusinessMan",
};

// One filter object is built on the first call and shared by all glowing pictures, so changing it
// would change every glow. Clearing a picture's filter list leaves the object intact.
const rt::FilterPtr& ItemRoomPanel::newItemGlow() {
    // Yellow, fully opaque, a soft edge of 4 by 4, strength 5, two passes, outside the picture.
    static const rt::FilterPtr glow = std::make_shared<rt::GlowFilter>(0xFFFF00, 1.0, 4.0, 4.0, 5.0, 2);
    return glow;
}

int ItemRoomPanel::rowOf(std::string_view name) {
    for (std::size_t i = 0; i < pictureNames.size(); ++i)
        if (pictureNames[i] == name) return static_cast<int>(i);
    return -1;
}

ItemRoomPanel::ItemRoomPanel() {
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "placed", [this](rt::Event& e) {
        if (e.target() == this) placed();
    });
}

ItemRoomPanel::~ItemRoomPanel() = default;

std::shared_ptr<ItemRoomPanel> ItemRoomPanel::create() {
    rt::Library::bind<ItemRoomPanel>("ItemRoomPanel");
    auto p = rt::Library::createAs<ItemRoomPanel>("ItemRoomPanel");
    if (!p) {
        rt::trace("the item shelf layout is missing");
        p = rt::make<ItemRoomPanel>();
    }
    p->stop();
    for (std::string_view n : pictureNames) {
        // A missing picture is still pushed, as null, so that later pictures keep their row index.
        auto pic = p->getChildByName(n);
        if (!pic) rt::trace("the item shelf lacks the picture " + std::string(n));
        p->picArr.push_back(pic);
    }
    p->itemDes_mc = p->childAs<rt::MovieClip>("itemDes_mc");
    if (p->itemDes_mc) {
        p->itemName_txt = p->itemDes_mc->childAs<rt::TextField>("itemName_txt");
        p->itemDes_txt = p->itemDes_mc->childAs<rt::TextField>("itemDes_txt");
        p->itemIcon_mc = p->itemDes_mc->childAs<rt::MovieClip>("itemIcon_mc");
    }
    p->title_mc = p->childAs<rt::MovieClip>("title_mc");
    if (p->title_mc)
        if (auto t = p->title_mc->childAs<rt::MovieClip>("txt_mc")) {
            p->collectN_txt = t->childAs<rt::TextField>("collectN_txt");
            p->collectN2_txt = t->childAs<rt::TextField>("collectN2_txt");
        }
    p->shelfBottom_mc = p->childAs<rt::MovieClip>("shelfBottom_mc");
    p->closeItemRoomBtn = p->childAs<shell::ButtonMC>("closeItemRoomBtn");
    // Holds the icon on one frame until a tap chooses the item's own.
    if (p->itemIcon_mc) p->itemIcon_mc->stop();
    return p;
}

void ItemRoomPanel::placed() {
    if (placed_) return;
    placed_ = true;
    GM::s.duringLevelProgressBar = true;
    noPointer(shelfBottom_mc);
    // Each picture answers the pointer as a whole, with the buttons' roll-over sound.
    for (const auto& pic : picArr) {
        if (!pic) continue;
        // The release must carry the picture's own name, which ClickBtn looks up; an inner part
        // would report a different one.
        if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(pic)) c->mouseChildren = false;
        pic->addEventListener(rt::EventType::ROLL_OVER, this, kRollOver,
                              [](rt::Event&) { services::GameSound::gameSoundHandler("mouseOverBtn"); });
    }
    if (itemDes_mc) {
        itemDes_mc->visible = false;
        // A tap anywhere in the box then reports "itemDes_mc", which closes it.
        itemDes_mc->mouseChildren = false;
    }
    // This clip is set by Chinese or not, rather than by LanguageIndex.
    if (title_mc) title_mc->gotoAndStop(chineseLanguage() ? 2 : 1);
}

// States below 1 are missing, 1 is new and anything higher is owned and seen. The loop stops at
// the shorter of pictures and rows, and getN starts from 0 so that a repeated call does not count
// twice.
void ItemRoomPanel::initData() {
    const auto& rows = GM::s.ItemArr;
    getN = 0;
    for (std::size_t i = 0; i < picArr.size() && i < rows.size(); ++i) {
        const auto& pic = picArr[i];
        if (!pic) continue;
        if (rows[i].state < 1) {
            // Full tint strength replaces the picture's colours completely and leaves only its
            // outline shape.
            pic->colorTransform = rt::tintTransform(kMissingTint, 1);
            pic->filters.clear();
        } else {
            // A default transform removes a tint left by an earlier call, in case the item has
            // been gained since.
            pic->colorTransform = rt::ColorTransform{};
            pic->mouseEnabled = true;
            if (rows[i].state == 1) pic->filters = {newItemGlow()};
            else pic->filters.clear();
            ++getN;
        }
    }
    // With 12 owned among 67 rows both fields read "12/67".
    const std::string count = std::to_string(getN) + "/" + std::to_string(rows.size());
    if (collectN_txt) collectN_txt->setText(count);
    if (collectN2_txt) collectN2_txt->setText(count);
}

void ItemRoomPanel::ClickBtn(const std::string& name) {
    if (name == "closeItemRoomBtn") {
        services::GameSound::gameSoundHandler("closeDoor");
        ClearUp();
        return;
    }
    if (name == "itemDes_mc") {
        if (itemDes_mc) itemDes_mc->visible = false;
        services::GameSound::gameSoundHandler("mouseClickBtn");
        return;
    }
    // Item names do not clash with the two names handled above. For example "diSwordOfHonor" is
    // row 5, which uses text 5 and icon frame 6, as frames count from 1. Missing items open their
    // description too.
    curItemN = rowOf(name);
    auto& rows = GM::s.ItemArr;
    // The second test covers a row list shorter than the name table.
    if (curItemN < 0 || static_cast<std::size_t>(curItemN) >= rows.size()) {
        // The background, the title, anything else: the box goes away without a sound.
        curItemN = -1;
        if (itemDes_mc) itemDes_mc->visible = false;
        return;
    }
    services::GameSound::gameSoundHandler("mouseClickBtn");
    if (itemDes_mc) itemDes_mc->visible = true;
    if (itemName_txt) itemName_txt->setText(services::Translations::itemName(curItemN));
    if (itemDes_txt) itemDes_txt->setText(services::Translations::itemText(curItemN));
    if (itemIcon_mc) itemIcon_mc->gotoAndStop(curItemN + 1);
    auto& row = rows[static_cast<std::size_t>(curItemN)];
    // The first tap on a new item ends its glow at once, without repainting the whole shelf.
    if (row.state == 1) {
        row.state = 2;
        if (const auto& pic = picArr[static_cast<std::size_t>(curItemN)]) pic->filters.clear();
    }
}

// Closing also marks new items that were never tapped, so a glow lasts for one opening of the
// shelf at most. The guard makes a second call harmless to the village queue and the pause flag.
void ItemRoomPanel::ClearUp() {
    if (closed_) return;
    closed_ = true;
    for (auto& row : GM::s.ItemArr)
        if (row.state == 1) row.state = 2;
    if (closeItemRoomBtn) closeItemRoomBtn->ClearUp();
    for (const auto& pic : picArr)
        if (pic) pic->removeEventListener(rt::EventType::ROLL_OVER, this, kRollOver);
    // Training steps wait for both the "empty" panel name set here and the cleared pause flag
    // below.
    handBackToVillage();
    removeFromParent();
    GM::s.duringLevelProgressBar = false;
}

} // namespace screens
