// The notice that tells the player progress cannot be kept: over the title screen when the data
// folder or the database cannot be written at start, over the game the first time a save is
// refused; once per cause and start, closed by a press that reaches no screen, and the stored
// records as they were.
#include "services/save_notice.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "combat/game_function.hpp"
#include "runtime/library.hpp"
#include "runtime/storage.hpp"
#include "runtime/text.hpp"
#include "runtime/trace.hpp"
#include "screens/support/menus_fixture.hpp"
#include "services/translations.hpp"
#include "shell/support/save_fixture.hpp"
#include "support/ordinary_user.hpp"

namespace {

namespace fs = std::filesystem;
using services::SaveNotice;
using services::Translations;
using shell::GM;
using Cause = SaveNotice::Cause;

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int countLines(const rt::TraceCapture& trace, const std::string& text) {
    int n = 0;
    for (const std::string& line : trace.lines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

class SaveNoticeTest : public testing_support::MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        const auto errors = Translations::load(Translations::defaultPath());
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    void TearDown() override {
        MenusFixture::TearDown();
        shell::platform().storage = nullptr;
    }
    void useStorage(rt::Storage* storage) { shell::platform().storage = storage; }
    SaveNotice& notice() {
        auto n = std::dynamic_pointer_cast<SaveNotice>(stage->getChildAt(stage->numChildren() - 1));
        if (!n) throw std::runtime_error("no save notice on top of the stage");
        return *n;
    }
    std::string shownText(const char* field) {
        auto t = notice().plate() ? notice().plate()->childAs<rt::TextField>(field) : nullptr;
        return t ? t->text() : std::string();
    }
    // Saves the game in slot 3 as the frame loop does, `times` times, a few frames apart.
    void saveInSlot3(int times) {
        GM::s.curSlotN = 3;
        GM::s.useLocalSave = true;
        for (int i = 0; i < times; ++i) {
            run("saveGameData");
            step(5);
        }
    }
};

TEST_F(SaveNoticeTest, AFolderThatCannotBeWrittenIsToldOnTheTitleOnceAndThePressThatClosesItReachesNoScreen) {
    testing_support::TempFolder folder;
    // A folder under a regular file cannot be made, not even by the superuser.
    const fs::path blocker = fs::path(folder.path) / "not-a-folder";
    std::ofstream(blocker) << "x";
    rt::TraceCapture trace;
    rt::SqliteStorage storage((blocker / "Valdrun").string());
    ASSERT_FALSE(storage.writable());
    useStorage(&storage);
    start();
    // Not over the caching screen: the notice waits for the title screen.
    step(3);
    EXPECT_EQ(GM::s.GameState, "render");
    EXPECT_FALSE(notice().showing());
    startToTitle();
    ASSERT_EQ(notice().showing(), Cause::CannotWrite);
    EXPECT_TRUE(notice().visible);
    EXPECT_EQ(shownText("title_txt"), "Progress cannot be saved");
    EXPECT_EQ(shownText("body_txt"), Translations::NoticeEnglish[Translations::NoticeCannotWrite]);
    EXPECT_EQ(shownText("close_txt"), "Tap to close");

    // A press on Play closes the notice and opens nothing; once closed it takes no press.
    tap(496, 270);
    EXPECT_FALSE(notice().showing());
    EXPECT_FALSE(menu()->loginPanel);
    EXPECT_EQ(notice().numChildren(), 0);
    tap(496, 270);
    EXPECT_TRUE(menu()->loginPanel) << "the next press reaches the title screen";

    // The game plays on; its refused saves are the same fault and tell nothing more.
    saveInSlot3(3);
    EXPECT_GT(storage.refusals().other, 0);
    EXPECT_FALSE(notice().showing());
    EXPECT_EQ(notice().shownCount(), 1);
    EXPECT_EQ(countLines(trace, "notice: progress cannot be saved"), 1);
    EXPECT_EQ(fileBytes(blocker), "x");
}

TEST_F(SaveNoticeTest, AReadOnlyDatabaseIsToldOnTheTitleOnceAndItsRecordsStayAsTheyWere) {
    testing_support::TempFolder folder;
    fs::permissions(folder.path, fs::perms::all);
    const fs::path file = fs::path(folder.path) / rt::SqliteStorage::kFileName;
    {
        // A game kept earlier: slot 3 has reached room 40; the settings are stored.
        rt::SqliteStorage storage(folder.path);
        rt::Record slot(storage, "vdn1004_slot0");
        slot.set("firstLog", false);
        slot.set("maxRN", 40);
        ASSERT_TRUE(slot.flush());
        rt::Record settings(storage, "vdnSettings1041");
        settings.set("firstLog", false);
        ASSERT_TRUE(settings.flush());
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = fileBytes(file);
    int status = -1;
    const bool ran = testing_support::asOrdinaryUser(
        [&] {
            rt::SqliteStorage storage(folder.path);
            EXPECT_FALSE(storage.writable());
            useStorage(&storage);
            startToTitle();
            EXPECT_EQ(notice().showing(), Cause::CannotWrite);
            // The saves still load.
            EXPECT_FALSE(GM::s.NoSavedDataArr[3]);
            EXPECT_EQ(GM::s.maxRNArr[3], 40);
            tap(20, 20);
            EXPECT_FALSE(notice().showing());
            run("loadCookieToGame");
            GM::s.maxRN = 90;
            saveInSlot3(3);
            EXPECT_GT(storage.refusals().other, 0);
            EXPECT_FALSE(notice().showing());
            EXPECT_EQ(notice().shownCount(), 1);
            useStorage(nullptr);
        },
        status);
    if (!ran) GTEST_SKIP() << "no ordinary user to run as here, and file modes do not bind the superuser";
    EXPECT_EQ(status, 0) << "the check failed in the child (its output above)";
    EXPECT_TRUE(fileBytes(file) == before) << "the stored records changed";
}

TEST_F(SaveNoticeTest, ASaveRefusedDuringPlayIsToldOnceForEachCause) {
    testing_support::TempFolder folder;
    rt::SqliteStorage storage(folder.path);
    useStorage(&storage);
    startToTitle();
    EXPECT_FALSE(notice().showing()) << "nothing is wrong at start";
    saveInSlot3(1);
    const rt::ValueMap kept = rt::Record(storage, "vdn1004_slot0").data();
    ASSERT_FALSE(kept.empty());
    EXPECT_FALSE(notice().showing());

    // The disk fills: the database may not grow past the pages it holds now, and a game well
    // under way needs more of them.
    sqlite3* db = storage.connection();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &s, nullptr);
    sqlite3_step(s);
    const std::string limit = "PRAGMA max_page_count=" + std::to_string(sqlite3_column_int(s, 0));
    sqlite3_finalize(s);
    ASSERT_EQ(sqlite3_exec(db, limit.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    testing_support::SaveFixture::playLateGame(GM::s);
    // A press under way ends as the game expects: the notice waits for the release.
    stage->queuePointer(rt::PointerAction::Press, 20, 20);
    saveInSlot3(1);
    EXPECT_EQ(storage.refusals().diskFull, 1);
    EXPECT_FALSE(notice().showing());
    stage->queuePointer(rt::PointerAction::Release, 20, 20);
    step();
    ASSERT_EQ(notice().showing(), Cause::DiskFull);
    EXPECT_EQ(shownText("body_txt"), Translations::NoticeEnglish[Translations::NoticeDiskFull]);
    // It does not wait on the player: later saves are tried (and refused) while it shows.
    saveInSlot3(2);
    EXPECT_EQ(storage.refusals().diskFull, 3);
    tap(496, 270);
    saveInSlot3(2);
    EXPECT_FALSE(notice().showing()) << "a full disk is told once";

    // The database turns read-only: a cause of its own, told once too.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA query_only=1", nullptr, nullptr, nullptr), SQLITE_OK);
    saveInSlot3(1);
    ASSERT_EQ(notice().showing(), Cause::Refused);
    EXPECT_EQ(shownText("body_txt"), Translations::NoticeEnglish[Translations::NoticeRefused]);
    tap(496, 270);
    saveInSlot3(3);
    EXPECT_FALSE(notice().showing());
    EXPECT_EQ(notice().shownCount(), 2);
    EXPECT_EQ(rt::Record(storage, "vdn1004_slot0").data(), kept) << "the slot keeps the last game it took";
    useStorage(nullptr);
}

// Each text of the notice, in each language, lies within its field as the game lays it out,
// and each field within the plate.
TEST_F(SaveNoticeTest, EveryLanguageFitsThePlate) {
    auto clip = rt::Library::create("SaveNotice");
    ASSERT_TRUE(clip);
    auto plate = clip->getChildByName("plate_mc");
    ASSERT_TRUE(plate);
    const rt::Rect box = plate->getBounds(clip.get());
    for (const char* code : {"en", "zh-CN", "zh-TW", "fr", "es", "filipino"}) {
        GM::s.Language = code;
        combat::GameFunction::UpdateLanguageIndex();
        for (Cause cause : {Cause::CannotWrite, Cause::DiskFull, Cause::Refused}) {
            services::fillSaveNotice(*clip, cause);
            for (const char* name : {"title_txt", "body_txt", "close_txt"}) {
                SCOPED_TRACE(std::string(code) + " " + name + " cause " + std::to_string(static_cast<int>(cause)));
                auto field = clip->childAs<rt::TextField>(name);
                ASSERT_TRUE(field);
                EXPECT_FALSE(field->text().empty());
                EXPECT_EQ(field->unknownGlyphs(), 0);
                EXPECT_LE(field->textWidth(), field->boxWidth());
                EXPECT_LE(field->textHeight(), field->boxHeight()) << field->text();
                EXPECT_GE(field->x, box.x);
                EXPECT_GE(field->y, box.y);
                EXPECT_LE(field->x + field->boxWidth(), box.x + box.width);
                EXPECT_LE(field->y + field->boxHeight(), box.y + box.height);
                if (std::string(code) != "en") {
                    const int row = std::string(name) == "title_txt"   ? Translations::NoticeTitle
                                    : std::string(name) == "close_txt" ? Translations::NoticeClose
                                    : cause == Cause::CannotWrite      ? Translations::NoticeCannotWrite
                                    : cause == Cause::DiskFull         ? Translations::NoticeDiskFull
                                                                       : Translations::NoticeRefused;
                    EXPECT_NE(field->text(), Translations::NoticeEnglish[static_cast<std::size_t>(row)])
                        << "shows its own language";
                }
            }
        }
    }
}

} // namespace
