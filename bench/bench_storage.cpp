// Flushing a slot-sized record (about 2,000 values) with full durability.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/storage.hpp"

namespace {

namespace fs = std::filesystem;
using rt::Value;

// A record shaped like a saved game: room times, tables of pairs, flat lists.
void fillSlot(rt::Record& r, double round) {
    Value::List roomTimes, surviveTimes, heroes, shop, items, skills, ach;
    for (int i = 0; i < 360; ++i) roomTimes.push_back(Value::List{90 + i + round, i % 5 ? "Eagle" : "Thunder"});
    for (int i = 0; i < 200; ++i) surviveTimes.push_back(Value::List{300 + i, "Turtle"});
    // Heroes are flattened, seven values each, so hero i starts at index 7 * i and the list ends
    // with 84 entries.
    for (int i = 0; i < 12; ++i)
        for (Value v : {Value(i % 4), Value(i + 100), Value(24), Value(55), Value(i), Value(-1), Value("Sigrun")})
            heroes.push_back(v);
    for (int i = 0; i < 24; ++i) shop.push_back(i % 6);
    for (int i = 0; i < 67; ++i) items.push_back(i % 3);
    for (int i = 0; i < 17; ++i) skills.push_back(Value::List{true, 81 + i});
    for (int i = 0; i < 69; ++i) ach.push_back(Value::List{i % 3, i * 10});
    r.set("firstLog", false);
    r.set("GoldCoin", 123456789.5 + round);
    r.set("DiamondN", 321);
    r.set("roomN", 178);
    r.set("maxRN", 179);
    r.set("normalPass", true);
    r.set("bestSurviveScore", 1200);
    r.set("RoomTimeArr", roomTimes);
    r.set("SurviveRoomTimeArr", surviveTimes);
    r.set("skillUnlcok", Value::List{1, 1, 1, 0, 0});
    r.set("heroRendedArr", Value::List(12, Value(true)));
    r.set("tipsArr", Value::List(8, Value("done")));
    r.set("shopDataArr", shop);
    r.set("itemDataArr", items);
    r.set("skillDataArr", skills);
    r.set("achDataArr", ach);
    r.set("heroDataArr", heroes);
}

// Counts a value and everything nested in it, containers included but map keys not: the pair {90,
// "Thunder"} counts 3, so the 360 room times make 360 * 3 + 1 = 1081.
std::size_t countValues(const Value& v) {
    std::size_t n = 1;
    for (const Value& e : v.list()) n += countValues(e);
    for (const auto& [k, e] : v.map()) n += countValues(e);
    return n;
}

void BM_FlushSlotRecord(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "valdrun-bench-XXXXXX").string();
    std::string dir = mkdtemp(tmpl.data());
    {
        // The record is built on the store, so both live in this block and are gone before the
        // folder is removed.
        rt::SqliteStorage store(dir);
        rt::Record r(store, "vdn1004_slot0");
        double round = 0;
        fillSlot(r, round);
        state.counters["values"] = static_cast<double>(countValues(Value(r.data())));
        for (auto _ : state) {
            // GoldCoin gets a new value each time, so no flush finds the record unchanged since
            // the last one.
            r.set("GoldCoin", ++round);
            if (!r.flush()) state.SkipWithError("flush failed");
        }
    }
    fs::remove_all(dir);
}
// Real time is used because waiting for the disk costs no CPU time. Each of the nine repetitions
// runs the function afresh in a new folder with 50 flushes, and "max" is the largest of the nine
// repetition averages, not the slowest single flush.
BENCHMARK(BM_FlushSlotRecord)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(50)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

} // namespace

BENCHMARK_MAIN();
