// Turns the first save slot of a data folder into a late game, for the window walk:
//     late_slot DATA_DIR [ROOM]
// The slot's highest room and current room become ROOM (default 178), every room before it has
// a time, the purse is full and the squad is twelve god heroes at level 400. The slot must hold
// a game already (the walk plays one first); the record is read and written by the game's own
// storage and value code.
#include <cstdio>
#include <string>

#include "runtime/storage.hpp"
#include "runtime/value.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: late_slot DATA_DIR [ROOM]\n");
        return 2;
    }
    rt::SqliteStorage storage(argv[1]);
    const std::string name = "vdn1004_slot0";
    const rt::StoredBytes stored = storage.read(name);
    if (stored.state != rt::StoredBytes::State::Present) {
        std::fprintf(stderr, "late_slot: the first slot holds no game\n");
        return 1;
    }
    const auto decoded = rt::decodeValue(stored.bytes);
    if (!decoded.value || !decoded.value->isMap()) {
        std::fprintf(stderr, "late_slot: the first slot cannot be read\n");
        return 1;
    }
    rt::ValueMap slot = decoded.value->map();
    const int room = argc > 2 ? std::stoi(argv[2]) : 178;
    slot.set("maxRN", room);
    slot.set("roomN", room);
    slot.set("GoldCoin", 5e9);
    slot.set("DiamondN", 500);
    rt::Value::List times;
    for (int r = 0; r < 360; ++r) times.emplace_back(rt::Value::List{r < room ? 100 : 0, r < room ? "Eagle" : "empty"});
    slot.set("RoomTimeArr", times);
    // Seven values a hero: type, save id, level, experience, battle node, village node, nickname.
    rt::Value::List heroes;
    const int types[12] = {4, 5, 6, 7, 8, 9, 10, 11, 4, 5, 8, 9};
    for (int h = 0; h < 12; ++h) {
        for (int v : {types[h], 1000 + h, 400, 0, h, h}) heroes.emplace_back(v);
        heroes.emplace_back("Hero" + std::to_string(h));
    }
    slot.set("heroDataArr", heroes);
    const auto encoded = rt::encodeValue(rt::Value(slot));
    if (!encoded.bytes || !storage.write(name, *encoded.bytes)) {
        std::fprintf(stderr, "late_slot: the slot cannot be written\n");
        return 1;
    }
    return 0;
}
