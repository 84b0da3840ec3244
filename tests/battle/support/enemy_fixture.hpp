#pragma once
// A battle stage for the enemy tests: the enemy table built, the battle's hooks installed,
// one enemy on the hero layer over the enemy frame cache, and heroes placed as plain battle
// units in heroSeq.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/enemy.hpp"
#include "battle/install.hpp"
#include "combat/enemy_list.hpp"
#include "combat/fight_data.hpp"
#include "combat/support/fx_fixture.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/render_cache.hpp"

namespace testing_support {

class EnemyFixture : public FxFixture {
protected:
    void SetUp() override {
        FxFixture::SetUp();
        combat::EnemyList::initEnemyList();
        battle::install();
        auto labels = shell::Render::Enemy_Labels;
        // The runs of a small enemy clip: idle 1-16, attack 17-32 (hit 8), break 33-42,
        // skill 43-52 (hit 4).
        labels->Fidle = 1;
        labels->FidleEnd = 16;
        labels->Fattack = 17;
        labels->FattackHit = 8;
        labels->FattackEnd = 32;
        labels->Fbreak = 33;
        labels->FbreakEnd = 42;
        labels->FskillAttack = 43;
        labels->FskillAttackHit = 4;
        labels->FskillAttackEnd = 52;
    }

    // The battle's enemy typed for the room, as the battle build makes it.
    std::shared_ptr<battle::Enemy> makeEnemy(int room, const std::string& mode = "normal") {
        auto& g = shell::GM::s;
        g.roomN = room;
        g.GameMode = mode;
        enemy = rt::make<battle::Enemy>();
        g.enemy = enemy;
        g.heroLayer->addChild(enemy);
        enemy->x = 492;
        enemy->y = 316;
        enemy->myID = 100;
        enemy->bmpDataArr = shell::Render::Enemy_BDArr;
        enemy->posiSizeArr = shell::Render::Enemy_PSArr;
        enemy->mcLabels = shell::Render::Enemy_Labels;
        enemy->rended = true;
        enemy->initBO();
        return enemy;
    }
    // A living hero of the squad at (x, y).
    std::shared_ptr<battle::Hero> addHero(double x, double y, int hp = 1000000000, int type = 0) {
        auto h = unitAt(x, y, "Warrior", type);
        h->maxHp = h->curHp = hp;
        h->armor = 0;
        h->elementState = "idle";
        shell::GM::s.heroLayer->addChild(h);
        shell::GM::s.heroSeq.push_back(h);
        return h;
    }
    // The enemy as a type of the table with its stats for the current room.
    void asType(const std::string& name) {
        for (auto* t : combat::EnemyList::allTypes())
            if (t->myName == name) shell::GM::s.curEnemyType = *t;
        combat::FightData::initUnitFightData(*enemy);
        enemy->elementState = "idle";
    }
    // How many heroes have lost health.
    static int hurt(const std::vector<std::shared_ptr<battle::Hero>>& heroes) {
        return static_cast<int>(std::count_if(heroes.begin(), heroes.end(),
                                              [](const auto& h) { return h->curHp < h->maxHp; }));
    }
    static int shotsOnLayer() {
        return shell::GM::s.bulletLayer->numChildren() + shell::GM::s.groundBulletLayer->numChildren();
    }
    // Whether a sound was asked for: a hit or interface word, or a unit sound written
    // "attackStart:NAME", "attack:NAME:KIND" or "die:NAME".
    static std::vector<std::string> requests() {
        std::vector<std::string> r = services::GameSound::soundRequests;
        for (const auto& u : services::GameSound::unitSoundRequests)
            r.push_back(u.handler + ":" + u.name + (u.handler == "attack" ? ":" + u.kind : ""));
        return r;
    }
    static bool requested(const std::string& sound) {
        const auto r = requests();
        return std::find(r.begin(), r.end(), sound) != r.end();
    }
    static int queued(const std::string& word) {
        const auto& q = shell::GM::s.GamePageArr;
        return static_cast<int>(std::count(q.begin(), q.end(), word));
    }
};

} // namespace testing_support
