#pragma once
// The caching screen and the bitmap-frame cache. Units, shots and effects are authored as
// vector clips but drawn from pictures: every clip the battle shows many times is captured
// once, frame by frame at the device scale, into a picture list and a placement list that
// every object showing that animation shares. The screen captures one whole clip per frame,
// first the shared clips behind "Caching N%", then on demand: a god hero before it is first
// shown, the god heroes of a loaded game, and the enemy at the start of every room.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "shell/basic_object.hpp"
#include "shell/mc_labels.hpp"

namespace shell {

class ButtonMC;

class Render : public rt::MovieClip {
public:
    Render();
    ~Render() override;

    // ---- Frame sets: per cached clip its pictures, its placements and, for unit clips, its
    // label record. The lists are filled in place and live as long as the game runs.
    // Hero bodies and the frog and stone forms (with their label records).
    static inline PictureListPtr WarriorA_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr WarriorA_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr WarriorA_Labels = std::make_shared<MCLabels>();
    static inline PictureListPtr PriestA_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr PriestA_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr PriestA_Labels = std::make_shared<MCLabels>();
    static inline PictureListPtr MageA_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr MageA_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr MageA_Labels = std::make_shared<MCLabels>();
    static inline PictureListPtr ArcherA_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr ArcherA_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr ArcherA_Labels = std::make_shared<MCLabels>();
    static inline PictureListPtr GoldenWarrior_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr GoldenWarrior_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr GoldenWarrior_Labels = std::make_shared<MCLabels>();
    static inline PictureListPtr VikingWarrior_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr VikingWarrior_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr VikingWarrior_Labels = std::make_shared<MCLabels>();
    static inline PictureListPtr BigHealer_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr BigHealer_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr BigHealer_Labels = std::make_shared<MCLabels>();
    static inline PictureListPtr MoneyGirl_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr MoneyGirl_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr MoneyGirl_Labels = std::make_shared<MCLabels>();
    static inline PictureListPtr ElementalMage_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr ElementalMage_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr ElementalMage_Labels = std::make_shared<MCLabels>();
    static inline PictureListPtr FrostMage_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr FrostMage_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr FrostMage_Labels = std::make_shared<MCLabels>();
    static inline PictureListPtr MultiArcher_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr MultiArcher_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr MultiArcher_Labels = std::make_shared<MCLabels>();
    static inline PictureListPtr ForestRanger_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr ForestRanger_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr ForestRanger_Labels = std::make_shared<MCLabels>();
    static inline PictureListPtr HeroFrog_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr HeroFrog_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr HeroFrog_Labels = std::make_shared<MCLabels>();
    static inline PictureListPtr HeroStone_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr HeroStone_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr HeroStone_Labels = std::make_shared<MCLabels>();
    // Effects and shots.
    static inline PictureListPtr MarkBullet_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr MarkBullet_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr MarkBulletExplosion_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr MarkBulletExplosion_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr MageBullet_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr MageBullet_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr MageSkillBullet_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr MageSkillBullet_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr PriestBulletExplosion_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr PriestBulletExplosion_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr GoldenBirdBullet_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr GoldenBirdBullet_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr GoldenBirdBulletExplosion_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr GoldenBirdBulletExplosion_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr IceDropBulletExplosion_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr IceDropBulletExplosion_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr UrlIceBullet_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr UrlIceBullet_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr WeakBullet_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr WeakBullet_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr WeakBulletExplosion_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr WeakBulletExplosion_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr CallPlayerEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr CallPlayerEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr PlayerLevelUpEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr PlayerLevelUpEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr PlayerTransferEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr PlayerTransferEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr RainbowStandEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr RainbowStandEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr PlayerDieTomb_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr PlayerDieTomb_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr PlayerDieEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr PlayerDieEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr PlayerRespawnEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr PlayerRespawnEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr WarriorSkillHitEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr WarriorSkillHitEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr HeroSkillWitchAnimation_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr HeroSkillWitchAnimation_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr HireHeroGuyAnmation_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr HireHeroGuyAnmation_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr GoldenSwordAttackEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr GoldenSwordAttackEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr ThorThunderAttackEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr ThorThunderAttackEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr AddHpEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr AddHpEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr FireBall_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr FireBall_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr FireBallExplosion_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr FireBallExplosion_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr ImmuneEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr ImmuneEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr DrinkBloodEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr DrinkBloodEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr PowerUpEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr PowerUpEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr PowerUpPopEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr PowerUpPopEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr SpeedUpEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr SpeedUpEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr FrozenCrackEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr FrozenCrackEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr SkillBtnClickEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr SkillBtnClickEffect_PSArr = std::make_shared<PlacementList>();
    static inline PictureListPtr SkillBtnReadyEffect_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr SkillBtnReadyEffect_PSArr = std::make_shared<PlacementList>();
    // The current enemy's set, refilled in place for every new enemy clip (never emptied
    // first: entries past a shorter clip keep what a longer one left there).
    static inline PictureListPtr Enemy_BDArr = std::make_shared<PictureList>();
    static inline PlacementListPtr Enemy_PSArr = std::make_shared<PlacementList>();
    static inline MCLabelsPtr Enemy_Labels = std::make_shared<MCLabels>();

    // ---- Index tables, built when the screen is prepared: the same list objects as above.
    // Hero types 0-11.
    static inline std::vector<PictureListPtr> HeroBMPDArr;
    static inline std::vector<PlacementListPtr> HeroPSArr;
    // Hero types 0-11, then 12 the frog form and 13 the stone form.
    static inline std::vector<MCLabelsPtr> LabelsArr;

    // ---- The work list and the request flags.
    // Lists to fill, in capture order (only ever grows), and their placement lists.
    static inline std::vector<PictureListPtr> BMPDArr;
    static inline std::vector<PlacementListPtr> PSArr;
    // The hero types whose clips a new game has: the four class heroes.
    static std::vector<bool> initialHeroRendedArr() {
        return {true, true, true, true, false, false, false, false, false, false, false, false};
    }
    // Per hero type: its clips are captured or queued. Saved with the game.
    static inline std::vector<bool> heroRendedArr = initialHeroRendedArr();
    // Every entry of the work list is captured.
    static inline bool AllRendDone = false;
    // A new enemy clip waits for its capture (set by the enemy).
    static inline bool EnemyNeedRended = false;
    // The enemy capture has started and not finished.
    static inline bool enemyIsRending = false;
    // Where the enemy capture finds the clip to capture. Unset, it is the battle enemy's own
    // clip (its myAnimation); with no enemy or no clip a request is traced as a failed
    // capture and dropped.
    static inline std::function<rt::MovieClipPtr()> enemyAnimation;

    // Every list, record and flag back to its state at program start (a fresh game; tests).
    static void resetCache();

    // Appends the parts of a god hero (types 4-11) to the two work lists and clears
    // AllRendDone; types 0-3 append nothing, any other type is traced and appends nothing.
    static void AddRendPart(std::vector<PictureListPtr>& bmpd, std::vector<PlacementListPtr>& ps, int heroType);

    // What the cache knows of one set.
    struct FrameSetInfo {
        std::string_view name;  // its picture list's name
        std::string_view clip;  // the clip class captured into it
        PictureListPtr* pictures;
        PlacementListPtr* placements;
        int labelsN;            // index in LabelsArr, -1 for effects and shots
    };
    // The forty-eight sets: the fourteen unit sets in hero-type order, then effects and shots.
    static const std::vector<FrameSetInfo>& frameSets();
    // The set whose picture list is this very list, or none.
    static const FrameSetInfo* findSet(const PictureListPtr& pictures);
    // The set of a picture list's name ("WarriorA_BDArr"), or none.
    static const FrameSetInfo* findSet(std::string_view name);
    // The picture lists of the first pass, in capture order.
    static const std::vector<std::string_view>& firstPassSets();
    // The picture lists that AddRendPart appends for a hero type (empty for 0-3 and others).
    static const std::vector<std::string_view>& godHeroSets(int heroType);
    // Bytes held by every picture of the cache (each shared picture counted once).
    static std::size_t pictureBytes();

    // ---- The screen.
    // Layout parts (none when the layout lacks them).
    rt::MovieClipPtr LoadingBar_mc;
    std::shared_ptr<rt::TextField> caching_txt;
    std::shared_ptr<ButtonMC> lumaro_btn;
    std::shared_ptr<ButtonMC> jorvex_btn;
    // Entries of the work list done, and its length read at every step.
    int renderInc = 0;
    int renderTotal = 100;
    // The capture stage: an empty container at the screen's origin.
    std::shared_ptr<rt::Sprite> rendContainer;
    // No work-list capture is in progress.
    bool rendDone = true;
    // The first pass is under way.
    bool onPreGameRending = true;

    // The per-frame step: the enemy first, then at most one work-list entry.
    void rending();
    // Released buttons while the game state is "render": the screen shows none.
    void ClickBtn(const std::string& name);
    // Captures every frame of the clip into the lists (reading its labels into LabelsArr at
    // labelsN when that is 0 or more) and marks the current work-list entry done. A failed
    // capture is traced, its missing frames get 1 x 1 transparent pictures, and the entry is
    // marked done all the same, so the cache never stalls. False when it failed.
    bool saveBitMap(const rt::MovieClipPtr& clip, const PictureListPtr& pictures, const PlacementListPtr& placements,
                    int labelsN = -1);
    // Captures the enemy's clip into the enemy set and clears both enemy flags, also when the
    // capture failed (traced, missing frames filled as above). False when it failed.
    bool saveEnemyBitMap(const rt::MovieClipPtr& clip);

private:
    void prepare();
    void endFirstPass();
    // Captures into the lists; throws on failure after filling the frames it could not take.
    void capture(const rt::MovieClipPtr& clip, PictureList& pictures, PlacementList& placements, MCLabels* labels);
    // Frames of a clip for each thread that draws them, at the least, when the capture is shared out.
    static constexpr int kFramesPerDrawer = 3;
    bool prepared_ = false;
};

} // namespace shell
